// Running a complete/partial system: start, pause and continue, cancel, the end, and printing on bet slips.
#include "mainwindow/ui/performance/CompleteSystems.h"

#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "wheels/SystemFileChoice.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/performance/SheetCommands.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/SlipLayout.h"
#include "wheels/CombTableSink.h"
#include "wheels/CombinationsThread.h"
#include "wheels/RunInputs.h"
#include "common/IntegerDisplay.h"
#include "wheels/CountDisplay.h"
#include "wheels/SystemFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <exception>

using namespace sheet_commands;

namespace {
// A system is generated by a TCombinationsThread that writes through the table sink and, when
// printing, uses the shared slip state. Printing sets its flags first and then takes the same
// start path as a plain run; a start that fails is undone by abandonStart. Once started, the
// thread reports progress and its end by signals, and runEnded restores the idle controls through
// CombinationsDone. Pause, continue and cancel act on the run only while running() is true.
const QString NoSlipPanelsText =
    QStringLiteral("The game has no panels on its bet slip: set the panels of its bet slip before printing.");
}

// An ended run object is kept until the next start replaces it, so a non-null run_ alone does not
// mean that work is going on.
bool CompleteSystems::running() const { return run_ && !run_->hasEnded(); }

void CompleteSystems::CombButtonClick(QObject* sender)
{
    // From here on, each exit before the run has started goes through abandonStart, except when a
    // run is already going: the flags then belong to that run and must not be cleared.
    DumpGameSettings(QStringLiteral("Complete Combs"));
    if (running())
        return;
    if (!CurrentGame.GameLoaded) {
        abandonStart();
        return;
    }
    // One generator at a time: the runs share the slip printer and the game's running flags.
    if (JobRegistry::instance().isRunning(JobRegistry::Kind::Abbreviated)) {
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("An abbreviated system is being generated or printed: wait for it to end, "
                                        "or cancel it, before running a complete/partial system."));
        abandonStart();
        return;
    }
    // The panels per slip the run will use: a run that does not print takes all of the game's.
    const bool printing = slipRun_.PrintingSlips;
    const int slipPanels = printing ? SlipPanelsOfLayout(CurrentGame) : CurrentGame.Panels;
    if (printing && slipPanels <= 0) {
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), NoSlipPanelsText);
        abandonStart();
        return;
    }
    // combTable() also creates the sink that is dereferenced when the thread is built, so this
    // test has to come before it.
    if (!combTable()) {
        abandonStart();
        return;
    }
    RunInputs inputs = RunInputsFor(ticketPanel1_->Picks(), ticketPanel1_->VarPicks());
    inputs.slipPanels = slipPanels;
    // Printing rules out the calculated mode for this run, even when the member is set.
    inputs.calculatedMode = calculatedMode && !printing;
    const TSmallIntArray& standard = inputs.standard;
    const TSmallIntArray& variable = inputs.variable;
    if (saveToFile_ && saveToFile_->isChecked()) {
        const QString file = AskSystemFileName(SystemFileFilter(QStringLiteral("Abbreviated")),
                                               DefaultSystemFileName(standard.Count(), variable.Count()));
        // Giving no file name abandons the whole start; the run does not go on without the file.
        if (file.isEmpty()) {
            abandonStart();
            return;
        }
        inputs.systemFileName = file;
        inputs.systemFileHeader = SystemFileHeader(standard, variable);
    }

    // A start that comes from printing has another sender and leaves the smart commands as they
    // are.
    if (sender == command(form_, Cmd::CombButton) || sender == command(form_, Cmd::MnCombButton)) {
        enable(form_, Cmd::tbSmart, false);
        enable(form_, Cmd::mnSmart, enabled(form_, Cmd::tbSmart));
    }
    hint(form_, Cmd::TBStopComb, QStringLiteral("Pause Combinations"));

    // Assigning the new thread directly would build it before destroying the old one. Resetting
    // first makes sure that two runs never hold the same sink and slip state.
    run_.reset();   // the last run, long ended
    run_ = std::make_unique<TCombinationsThread>(inputs, *sink_, &slipRun_);
    // The signals are connected before startRun, so even a very short run cannot end unnoticed.
    connect(run_.get(), &TCombinationsThread::runEnded, this, &CompleteSystems::runEnded);
    connect(run_.get(), &TCombinationsThread::progress, this, &CompleteSystems::showProgress);
    connect(run_.get(), &TCombinationsThread::calculatedPage, this,
            [this](const TSmallIntArray& numbers, const QString& statusText) {
                // The callback is tested when a page arrives, not when connecting, so it may be
                // set or removed during a run.
                if (showCalculatedPage)
                    showCalculatedPage(numbers, statusText);
            });
    // An empty answer means the run has started; any other text is the reason for refusing and is
    // shown to the user.
    const QString refused = run_->startRun();
    if (!refused.isEmpty()) {
        // The refused run is dropped before the message opens, so running() is already false while
        // the user reads it.
        run_.reset();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), refused);
        abandonStart();
        return;
    }
    // The size comes from the run's own inputs, so the label describes the system being made and
    // not a later state of the board.
    totalCombLabel_->setText(SystemSizeText(run_->inputs().standard, run_->inputs().variable));
    showProgress(0, run_->total());

    show(form_, Cmd::TBStopComb, true);
    enable(form_, Cmd::TBStopComb, true);
    enable(form_, Cmd::TBGoComb, true);
    enable(form_, Cmd::tbCancelComb, true);
    enable(form_, Cmd::MnCancelComb, true);
    for (Cmd id : {Cmd::tbPrintComb, Cmd::mnPrintComb, Cmd::CombButton, Cmd::MnCombButton, Cmd::tbSave})
        enable(form_, id, false);
    check(form_, Cmd::CombButton, true);
    check(form_, Cmd::MnCombButton, true);
    enable(form_, Cmd::MnStopGoComb, true);
    // These commands are held back for the length of the run and given back by CombinationsDone;
    // an entry added to one list belongs in the other too.
    for (Cmd id : {Cmd::UpdateGame1, Cmd::Delete1, Cmd::MnRename, Cmd::mnPreview, Cmd::mnAdvPrevSGrid})
        enable(form_, id, false);
    // The grid takes the focus only while its sheet is in front, so a start does not pull the
    // focus from another page.
    if (form_.PageControl1()->currentWidget() == form_.performancePage() && form_.PageControl2()->currentIndex() == 0)
        combMemo_->setFocus();
}

// Takes back what PrintClick and the pushed buttons set up before a start failed. Without it the
// next plain run would still find PrintingSlips set and would print.
void CompleteSystems::abandonStart()
{
    slipRun_.PrintingSlips = false;
    CurrentGame.JobTag.clear();
    check(form_, Cmd::CombButton, false);
    check(form_, Cmd::MnCombButton, false);
    check(form_, Cmd::tbPrintComb, false);
    hint(form_, Cmd::tbCancelComb, QStringLiteral("Cancel Combinations"));
}

void CompleteSystems::showProgress(qint64 rowsStored, qint64 total)
{
    // Done against total, in thousandths so that any count fits the bar.
    progress_->setRange(0, 1000);
    // With 2,500 of 10,000 rows the value is 250 of 1000. A total of 0 gives an empty bar instead
    // of a division by zero, and the upper limit holds the bar at full if more rows than the total
    // are reported.
    progress_->setValue(total > 0 ? int(std::min<qint64>(1000, rowsStored * 1000 / total)) : 0);
    progress_->setFormat(IntegerDisplayText(rowsStored) + QStringLiteral(" / ") + IntegerDisplayText(total));
    progress_->show();
}

void CompleteSystems::runEnded(const CompRunOutcome& outcome)
{
    // This comes first because it rewrites the size label through TicketPanel1Click; the count of
    // a cancelled run set below would otherwise be overwritten. The message also opens over
    // controls that are already idle.
    CombinationsDone();
    // A cancelled run shows what it made: the grid holds those rows, not the whole system.
    if (outcome.cancelled)
        totalCombLabel_->setText(IntegerDisplayText(outcome.stored) + QStringLiteral(" Combinations"));
    const QString message = outcome.message();
    if (message.isEmpty())
        return;
    // One message text serves both cases; a file error only changes how it is presented.
    if (!outcome.fileError.isEmpty())
        ShowError(message);
    else
        ShowMessage(message);
}

void CompleteSystems::CombinationsDone()
{
    // The flag must fall before CombMemoChange is called at the end, since that method returns at
    // once while it is set.
    CurrentGame.CombinationsRunning = false;
    progress_->hide();
    hint(form_, Cmd::TBGoComb, QStringLiteral("Continue Combinations"));
    // Enabled without looking at the picks; TicketPanel1Click below disables running and printing
    // again if the board makes no system.
    for (Cmd id : {Cmd::tbPrintComb, Cmd::mnPrintComb, Cmd::CombButton, Cmd::MnCombButton, Cmd::tbSmart, Cmd::mnSmart})
        enable(form_, id, true);
    check(form_, Cmd::CombButton, false);
    check(form_, Cmd::MnCombButton, false);
    check(form_, Cmd::tbPrintComb, false);
    show(form_, Cmd::TBGoComb, false);
    show(form_, Cmd::TBStopComb, true);
    for (Cmd id : {Cmd::TBStopComb, Cmd::TBGoComb, Cmd::tbCancelComb, Cmd::MnCancelComb})
        enable(form_, id, false);
    enable(form_, Cmd::MnStopGoComb, enabled(form_, Cmd::TBStopComb));
    enable(form_, Cmd::tbPreSelectedWheel, CurrentGame.GameLoaded);
    enable(form_, Cmd::tbRandomSys, CurrentGame.GameLoaded);
    CurrentGame.JobTag.clear();
    for (Cmd id : {Cmd::UpdateGame1, Cmd::Delete1, Cmd::MnRename, Cmd::mnPreview, Cmd::mnAdvPrevSGrid})
        enable(form_, id, true);
    hint(form_, Cmd::tbCancelComb, QStringLiteral("Cancel Combinations"));
    // Both modes hold for one run only. Left set, they would carry over into the next start.
    slipRun_.PrintingSlips = false;
    calculatedMode = false;
    TicketPanel1Click();
    CombMemoChange();
}

void CompleteSystems::TBStopCombClick()
{
    // Pause, continue and the menu item share this handler, and the visible button tells which is
    // meant: pause shown means the run is working, pause hidden means it is waiting. Without a run
    // the buttons go back to their idle look.
    if (!running()) {
        show(form_, Cmd::TBGoComb, false);
        enable(form_, Cmd::TBGoComb, false);
        show(form_, Cmd::TBStopComb, true);
        enable(form_, Cmd::TBStopComb, false);
    } else if (shown(form_, Cmd::TBStopComb)) {
        run_->pause();
        show(form_, Cmd::TBStopComb, false);
        show(form_, Cmd::TBGoComb, true);
    } else {
        run_->resume();
        show(form_, Cmd::TBGoComb, false);
        show(form_, Cmd::TBStopComb, true);
    }
    // The item follows the pause button, which stays enabled while it gives its place to continue.
    enable(form_, Cmd::MnStopGoComb, running());
}

void CompleteSystems::SuspendCombinations(bool on)
{
    // Holds or releases the run without touching the pause and continue buttons, unlike the
    // handler above.
    if (!running())
        return;
    if (on)
        run_->pause();
    else
        run_->resume();
}

void CompleteSystems::tbCancelCombClick()
{
    if (!CurrentGame.CombinationsRunning || !running())
        return;
    TCombinationsThread* run = run_.get();
    // The run is held while the question is open, so the earlier state is remembered: answering no
    // to a run the user had paused leaves it paused.
    const bool wasPaused = run->isPaused();
    run->pause();
    const QString what = slipRun_.PrintingSlips ? QStringLiteral("Printing") : QStringLiteral("Combinations");
    const bool yes = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                  QStringLiteral("Cancel ") + what + QStringLiteral(" of the wheeling system?"),
                                  mbYesNo, mbNo) == mbYes;
    if (yes) {
        // The run may have ended while the question was open; a paused one ends at once.
        calculatedMode = false;
        // The cancel request goes in before the resume, so that a waiting thread wakes up to find
        // it and does not go on making rows.
        if (!run->hasEnded())
            run->cancel();
        run->resume();
        if (auto* sheet = form_.control<TTicketSheet>(FormControl::TicketSheet1))
            sheet->ClearAll();
        show(form_, Cmd::TBStopComb, true);
        show(form_, Cmd::TBGoComb, false);
    } else if (!wasPaused) {
        run->resume();
    }
    form_.ShowDrawCount();
}

void CompleteSystems::finishCancelledRun()
{
    // With a live run the clean-up comes from its own end; without one there is no end to wait
    // for, so the controls are reset directly.
    if (running())
        run_->stopAndWait();   // its end handling runs as it ends
    else
        CombinationsDone();
}

void CompleteSystems::PrintClick(QObject* sender)
{
    if (running())
        return;
    // A missing confirmPrint callback counts as a refusal, and the button that the click pushed
    // down is released.
    if (!CurrentGame.GameLoaded || !confirmPrint || !confirmPrint()) {
        check(form_, Cmd::tbPrintComb, false);
        return;
    }
    // The flag, the job tag and the hint must be set before the call below, which reads the flag
    // to choose the panels per slip. If the start fails, abandonStart resets them.
    slipRun_.PrintingSlips = true;
    check(form_, Cmd::tbPrintComb, true);
    check(form_, Cmd::CombButton, true);
    CurrentGame.JobTag = QStringLiteral("Print Combinations");
    hint(form_, Cmd::tbCancelComb, QStringLiteral("Cancel Printing"));
    CombButtonClick(sender);
}

int CompleteSystems::SlipPanelsOfLayout(const TGame& game)
{
    try {
        RegSettings reg;
        // Without panels on its slip a game has nothing to print on: the run refuses it.
        return game.Panels > 0 ? TicketLayoutPanels(reg, game) : 0;
    } catch (const std::exception&) {
        // If the layout cannot be read, the game's own panel count is used, so printing does not
        // depend on stored layout settings.
        return game.Panels;
    }
}

// Before the first run there is no object to ask, and the answer is false.
bool CompleteSystems::cancelRequested() const { return run_ && run_->cancelRequested(); }
