/*
 * Counts the numbers in a table's combinations, lists them in a modal dialog and, if the user asks
 * for it, merges them into a number panel. ShowNumbersUsed does the counting before it builds the
 * dialog, which only displays the text and holds the check box. The panel is reached through its
 * callbacks, after the dialog has closed.
 */
#include "data/ui/DlgNoUsed.h"

#include "data/DatasetUtils.h"
#include "data/TextListing.h"
#include "data/table/Table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgNoUsed::TDlgNoUsed(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Numbers found in the system"));
    setModal(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    cbxAddToPanel = new QCheckBox(QStringLiteral("Add Number to the Number-Panel"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbxAddToPanel, 1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 300);
}

bool ShowNumbersUsed(Table& dataset, const NumberPanelPicks& panel, bool sorted, int limit, QWidget* parent)
{
    QList<NumberCount> counts;
    const TSmallIntArray found = NumbersUsedInCombs(dataset, sorted, limit, counts);
    TDlgNoUsed dialog(parent);
    dialog.Memo1->setPlainText(NumbersUsedLines(found, counts).join(QLatin1Char('\n')));
    // OK with the box unchecked ends like Cancel: the panel stays as it was.
    if (dialog.exec() != QDialog::Accepted || !dialog.cbxAddToPanel->isChecked())
        return false;
    // The current variable picks are read and the merged list is written back, so both callbacks
    // must be set; calling an empty std::function throws.
    if (!panel.varPicks || !panel.setVarPicks)
        return false;
    // picks may be unset; the list of standard numbers is then empty.
    const TSmallIntArray standard = panel.picks ? panel.picks() : TSmallIntArray();
    panel.setVarPicks(VariableNumbersWithUsed(panel.varPicks(), found, standard));
    return true;
}
