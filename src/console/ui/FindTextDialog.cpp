/*
 * Builds a small find box that searches nothing itself: a click on Find Next hands the typed text,
 * even an empty one, to whoever is connected to findNext, and the box stays open for the next
 * search.
 */
#include "console/ui/FindTextDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FindTextDialog::FindTextDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find"));
    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    edFind = new QLineEdit(this);
    edFind->setObjectName(QStringLiteral("edFind"));
    label->setBuddy(edFind);
    btnFindNext = new QPushButton(QStringLiteral("&Find Next"), this);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    // As the default button it is also pressed by Enter in the edit.
    btnFindNext->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);

    // The text beside "Find Next", Cancel under it.
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(edFind, 0, 1);
    layout->addWidget(btnFindNext, 0, 2);
    layout->addWidget(cancel, 1, 2);
    layout->setColumnStretch(1, 1);
    // The empty third row takes the spare height.
    layout->setRowStretch(2, 1);

    connect(btnFindNext, &QPushButton::clicked, this, [this] { emit findNext(edFind->text()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}
