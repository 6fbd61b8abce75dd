/*
 * Builds the printing-status dialog and turns its buttons into calls on the shared print-dialog
 * links and on the SlipRun given to setRun(). Showing or activating the window goes through
 * prepareShow(), which keeps or resets the row range by comparing PrintRangeGame with the current
 * game. Print checks the printer, sets the run's flags, loads the layout and then starts the run.
 * PrintingSlips is the state shared with the run: printing() reads it, and reject() and done()
 * clear it to end the printing.
 */
#include "slipprint/ui/PrnStatusDlg.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/WindowRoutines.h"
#include "data/ui/PrinterChoice.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/SlipPrinter.h"
#include "slipprint/SlipRun.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString Caption = QStringLiteral("Printing Status");

// Starts at 1, the value checkRange() takes for an end row that is still unset on the first show.
QSpinBox* rowSpin(QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setRange(1, 23000000);
    s->setValue(1);
    return s;
}
}

TPrnStatusDlg::TPrnStatusDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Caption);

    LblPrn = new QLabel(this);
    auto* range = new QGroupBox(QStringLiteral("Print:"), this);
    rdoAll = new QRadioButton(QStringLiteral("ALL"), range);
    rdoAll->setChecked(true);
    rdoFrom = new QRadioButton(QStringLiteral("Numbers from row"), range);
    speStart = rowSpin(range);
    speEnd = rowSpin(range);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(rdoAll, 0, 0);
    rangeLayout->addWidget(rdoFrom, 1, 0);
    rangeLayout->addWidget(speStart, 1, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("to"), range), 1, 2);
    rangeLayout->addWidget(speEnd, 1, 3);

    StatLabel = new QLabel(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);

    PrintBtn = new QPushButton(QStringLiteral("Print"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    PrinterBtn = new QPushButton(QStringLiteral("Printer..."), this);
    PrinterBtn->setToolTip(QStringLiteral("Select the printer to print"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(PrinterBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblPrn);
    layout->addWidget(range);
    layout->addWidget(new QLabel(QStringLiteral("Printing Status"), this));
    layout->addWidget(StatLabel);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    connect(PrintBtn, &QPushButton::clicked, this, &TPrnStatusDlg::printClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPrnStatusDlg::reject);
    connect(PrinterBtn, &QPushButton::clicked, this, &TPrnStatusDlg::printerClick);
    // Connected after rowSpin() has set the values, so building the dialog leaves ALL checked.
    // From here on a change made by code ticks the row option too, which is why prepareShow() and
    // checkRange() block signals around their own changes.
    for (QSpinBox* s : {speStart, speEnd}) {
        connect(s, &QSpinBox::valueChanged, this, [this] { rdoFrom->setChecked(true); });
        connect(s, &QSpinBox::editingFinished, this, &TPrnStatusDlg::checkRange);
    }
}

void TPrnStatusDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    prepareShow();
}

bool TPrnStatusDlg::event(QEvent* event)
{
    // Coming back to the window repeats the setup, so a game or printer changed meanwhile is
    // picked up.
    if (event->type() == QEvent::WindowActivate && isVisible())
        prepareShow();
    return QDialog::event(event);
}

void TPrnStatusDlg::prepareShow()
{
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
        move(main->frameGeometry().topLeft());
    // An empty name means no show or close has been recorded yet and takes the other branch. For
    // another game the choice falls back to ALL with start row 1, and done() records the new name.
    if (!PrintRangeGame.isEmpty() && PrintRangeGame != CurrentGame.GameName) {
        const QSignalBlocker quiet(speStart);
        speStart->setValue(1);
        rdoAll->setChecked(true);
    } else {
        PrintRangeGame = CurrentGame.GameName;
        checkRange();
    }
    PrintBtn->setFocus();
    // Has to follow checkRange(), which fills in the end row only while this is set.
    PrintRangeFirstShow = false;
    showPrinterName();
    PrinterBtn->setEnabled(true);
}

void TPrnStatusDlg::checkRange()
{
    // Without the blockers, filling in the end row would tick "Numbers from row" although the user
    // chose nothing.
    const QSignalBlocker quietStart(speStart);
    const QSignalBlocker quietEnd(speEnd);
    // With a maximum of 500, a first show turns the range 1 to 1 into 1 to 500. On later shows an
    // end row of 1 is kept as entered.
    if (PrintRangeFirstShow && speEnd->value() == 1)
        speEnd->setValue(speEnd->maximum());
    if (speStart->value() > speStart->maximum())
        speStart->setValue(speStart->maximum());
    else if (speStart->value() <= 0)
        speStart->setValue(1);
}

void TPrnStatusDlg::showPrinterName()
{
    LblPrn->setText(QStringLiteral("Selected Printer: (") + PrinterChoiceText(SlipPrinterDevice()) +
                    QStringLiteral(")"));
}

void TPrnStatusDlg::printClick()
{
    // The run uses the printer chosen before: one that cannot print is said now, not after a silent end.
    if (const QString problem = run_ ? run_->printer().CannotPrint() : QString(); !problem.isEmpty()) {
        SayCannotPrint(QStringLiteral("The slips cannot be printed"), problem);
        return;
    }
    // Any link may be unset, so each is tested before its call.
    const PrintDialogLinks& link = ThePrintDialogLinks();
    if (link.enableTabPrint)
        link.enableTabPrint(false);
    // Set before the run starts. "PrintFromMemo" turns on PrintingDisplayedRows, "PrintFromFile"
    // turns on PrintingFromFile, and another tag makes both false, which also clears what an
    // earlier run left.
    if (run_) {
        run_->PrintingSlips = true;
        run_->PrintingDisplayedRows = CurrentGame.JobTag == QLatin1String("PrintFromMemo");
        run_->PrintingFromFile = CurrentGame.JobTag == QLatin1String("PrintFromFile");
    }
    if (link.loadTicketLayout)
        link.loadTicketLayout();
    if (link.startAbbrRun)
        link.startAbbrRun();
    if (link.enableTabPrint)
        link.enableTabPrint(true);
    // Stays off until prepareShow() runs again, on the next show or activation.
    PrinterBtn->setEnabled(false);
}

bool TPrnStatusDlg::printing() const { return run_ && run_->PrintingSlips; }

// Escape and the close box arrive here too, through QDialog. When nothing is printing, the base
// class closes the dialog by way of done().
void TPrnStatusDlg::reject()
{
    if (!printing()) {
        QDialog::reject();
        return;
    }
    const PrintDialogLinks& link = ThePrintDialogLinks();
    // The run is held while the question is open and released after either answer. A yes clears
    // the flag before the release, so the run resumes with it already false.
    if (link.pauseRun)
        link.pauseRun(true);
    Beep();
    if (AskYesNo(Caption, QStringLiteral("Cancel Printing?")) && run_)
        run_->PrintingSlips = false;
    if (link.pauseRun)
        link.pauseRun(false);
}

// Clears the flag here as well, so closing by accept() or a direct done() leaves no run marked as
// printing. The game recorded here lets the next show keep the range.
void TPrnStatusDlg::done(int result)
{
    if (run_)
        run_->PrintingSlips = false;
    StatLabel->clear();
    ProgressBar1->setValue(0);
    PrintRangeGame = CurrentGame.GameName;
    QDialog::done(result);
}

void TPrnStatusDlg::printerClick()
{
    // An installed setup link replaces the standard chooser. The label is read again either way,
    // whether or not the choice changed.
    if (ThePrintDialogLinks().printerSetup)
        ThePrintDialogLinks().printerSetup();
    else
        ChoosePrinter(SlipPrinterDevice(), this, QString(), PrinterChoiceKind::Setup);
    showPrinterName();
}
