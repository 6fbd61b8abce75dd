/*
 * Asks for the next blank slip during a print run and lets the user end that run. The printing
 * code calls askNextSlip, which returns at once under continuous feed and otherwise opens the
 * dialog over the given run. showEvent fills in the counts from that run. Ending it goes through
 * reject, which marks the answer as cancelled and sets the run's flags before the dialog closes.
 */
#include "slipprint/ui/OKPrintChoiceDlg.h"

#include "common/CommonRoutines.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/platform/UserPrompt.h"
#include "slipprint/SlipRun.h"
#include "slipprint/ui/PrintDialogLinks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

namespace {
const QString Caption = QStringLiteral("Dravik Ternis - Ticket Printing");
}

TOKPrintChoiceDlgFrm::TOKPrintChoiceDlgFrm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printing Status of bet slips"));
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("Bet slips"), this);
    SoFarLabel = new QLabel(this);
    TotalLabel = new QLabel(this);
    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(QStringLiteral("Printed so far:"), this), 0, 0);
    counts->addWidget(SoFarLabel, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("Total to Print:"), this), 1, 0);
    counts->addWidget(TotalLabel, 1, 1);

    CkBContinuous = new QCheckBox(QStringLiteral("Continuous Feed - Do not ask again!"), this);
    auto* reload = new QLabel(QStringLiteral("Reload and click OK"), this);
    QFont bold = reload->font();
    bold.setBold(true);
    reload->setFont(bold);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(counts);
    layout->addWidget(CkBContinuous);
    layout->addWidget(reload);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Goes to the class's own reject, which Escape and the window's close button also reach, so
    // every way of cancelling asks and ends the run alike.
    connect(CancelButton, &QPushButton::clicked, this, &TOKPrintChoiceDlgFrm::reject);
    connect(CkBContinuous, &QCheckBox::toggled, this, &TOKPrintChoiceDlgFrm::continuousFeedChanged);
}

bool TOKPrintChoiceDlgFrm::continuousFeed() const { return CkBContinuous->isChecked(); }

void TOKPrintChoiceDlgFrm::setContinuousFeed(bool on)
{
    // Without the blocker, toggled would send continuousFeedChanged back to the item that set the
    // box.
    const QSignalBlocker quiet(CkBContinuous);
    CkBContinuous->setChecked(on);
}

bool TOKPrintChoiceDlgFrm::askNextSlip(SlipRun& run)
{
    if (continuousFeed())
        return true;
    // The question serves `run` while it is open; a run may end and go before the dialog does.
    SlipRun* const served = std::exchange(run_, &run);
    // Clears the answer of an earlier question; only reject sets it again. Afterwards run_ goes
    // back to the run given by setRun, or to nullptr.
    cancelled_ = false;
    exec();
    run_ = served;
    return !cancelled_;
}

void TOKPrintChoiceDlgFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(Caption);
    showCounts();
}

void TOKPrintChoiceDlgFrm::showCounts()
{
    if (!run_) {
        SoFarLabel->clear();
        TotalLabel->clear();
        return;
    }
    const SlipRun& run = *run_;
    // At least 1, so a run without panels per slip does not divide by zero. With 5 panels per
    // slip, 10 printed panels show as 2 slips.
    const qint64 p = std::max(1, run.SlipPanels());
    SoFarLabel->setText(IntegerDisplayText(qRound64(double(run.SlipPanelsPrinted) / double(p))));

    const bool printRun = run.PrintingDisplayedRows || run.PrintingFromFile;
    if (CurrentGame.AbbrSystemRunning && !printRun) {
        TotalLabel->setText(QStringLiteral("Undetermined"));
    } else {
        // A print of a range of rows counts its slips from the range's first row; everything else from row 1.
        const qint64 first = printRun && run.PrintRangeFirstRow > 0 ? run.PrintRangeFirstRow.load() : 1;
        // Both ends of the range count: 100 panels in total from row 11 leave 100 - 11 + 1 = 90,
        // at 5 per slip 18 slips.
        TotalLabel->setText(
            IntegerDisplayText(CeilAtLeastOne(double(run.SlipPanelsTotal - first + 1) / double(p))));
    }
    repaint();
}

void TOKPrintChoiceDlgFrm::reject()
{
    const bool jobRunning = CurrentGame.CombinationsRunning || CurrentGame.AbbrSystemRunning;
    if (jobRunning) {
        const PrintDialogLinks& link = ThePrintDialogLinks();
        Beep();
        if (link.pauseRun)
            link.pauseRun(true);
        const bool yes = AskYesNo(Caption, QStringLiteral("Are you sure you want to Cancel"));
        // Let go after either answer: a job still held after Yes could not go on to notice
        // CancelGeneration.
        if (link.pauseRun)
            link.pauseRun(false);
        if (!yes)
            return;
    }
    // Cancel always ends the run, also when no generator thread runs (the multi-system window prints on the
    // main thread): a cancelled question must not print the next slip.
    cancelled_ = true;
    // Set before QDialog::reject ends exec, so the caller of askNextSlip finds the flags in place.
    // Without a run only the dialog's answer is recorded.
    if (run_) {
        run_->PrintingSlips = false;
        run_->CancelGeneration = true;
    }
    QDialog::reject();
}
