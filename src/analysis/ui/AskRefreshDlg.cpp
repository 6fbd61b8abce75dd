/*
 * Decides whether graphs are refreshed, from a stored choice or by asking. CurrentGame.DrawRefresh
 * holds that choice: 1 refreshes without asking, 2 declines without asking, and other values open
 * the dialog. The dialog loads its boxes from it when shown and writes them back when it closes.
 */
#include "analysis/ui/AskRefreshDlg.h"

#include "common/GameRecord.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TAskRefreshDlg::TAskRefreshDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AskRefreshDlg"));
    setWindowTitle(QStringLiteral("Confirm"));
    setModal(true);

    auto* question = new QLabel(QStringLiteral("Refresh  Graphs ?"), this);
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);
    auto* again = new QLabel(QStringLiteral("Do not ask again!"), this);
    CboxRefresh = new QCheckBox(QStringLiteral("Always refresh"), this);
    CboxRefresh->setObjectName(QStringLiteral("CboxRefresh"));
    CBoxNoRefresh = new QCheckBox(QStringLiteral("Never refresh"), this);
    CBoxNoRefresh->setObjectName(QStringLiteral("CBoxNoRefresh"));
    YesBtn = new QPushButton(QStringLiteral("&Yes"), this);
    YesBtn->setDefault(true);
    NoBtn = new QPushButton(QStringLiteral("No"), this);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(CboxRefresh);
    boxes->addWidget(CBoxNoRefresh);
    boxes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(YesBtn);
    buttons->addWidget(NoBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(again);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // The two boxes exclude each other, and both may be off.
    connect(CboxRefresh, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking the other box fires its handler with false, which does nothing, so the two
        // cannot call each other in a loop.
        if (on)
            CBoxNoRefresh->setChecked(false);
    });
    connect(CBoxNoRefresh, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CboxRefresh->setChecked(false);
    });
    connect(YesBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(NoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAskRefreshDlg::showEvent(QShowEvent* event)
{
    // Signals are blocked so that loading the stored choice does not run the exclusion handlers.
    const QSignalBlocker a(CboxRefresh);
    const QSignalBlocker b(CBoxNoRefresh);
    CboxRefresh->setChecked(CurrentGame.DrawRefresh == 1);
    CBoxNoRefresh->setChecked(CurrentGame.DrawRefresh == 2);
    QDialog::showEvent(event);
}

// Accept, reject, Esc and the close box all end here, so a ticked box is stored even when the
// answer is No.
void TAskRefreshDlg::done(int result)
{
    CurrentGame.DrawRefresh = CboxRefresh->isChecked() ? 1 : CBoxNoRefresh->isChecked() ? 2 : 0;
    QDialog::done(result);
}

bool AskRefreshGraphs(QWidget* parent)
{
    switch (CurrentGame.DrawRefresh) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        break;
    }
    TAskRefreshDlg dlg(parent);
    const bool yes = dlg.exec() == QDialog::Accepted;
    // Yes with "Never refresh" ticked counts as no. No with "Always refresh" ticked returns false
    // this time, but stores 1, so the next call returns true without asking.
    return yes && !dlg.CBoxNoRefresh->isChecked();
}
