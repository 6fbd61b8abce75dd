// Running a complete/partial system: start, pause and continue, cancel, the end, and printing on bet slips.
#include "mainwindow/ui/performance/CompleteSystems.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "mainwindow/performance/SystemFileChoice.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/performance/SheetCommands.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/SlipLayout.h"
#include "wheels/CombTableSink.h"
#include "wheels/CombinationsThread.h"
#include "wheels/CountDisplay.h"
#include "slipprint/PrintRunState.h"
#include "wheels/SystemFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <exception>

using namespace sheet_commands;

namespace {
const QString NoSlipPanelsText =
    QStringLiteral("The game has no panels on its bet slip: set the panels of its bet slip before printing.");
}

bool CompleteSystems::running() const { return run_ && !run_->hasEnded(); }

void CompleteSystems::CombButtonClick(QObject* sender)
{
    DumpGameSettings(QStringLiteral("Complete Combs"));
    if (running())
        return;
    if (!CurrentGame.GameLoaded) {
        abandonStart();
        return;
    }
    // The panels per slip the run will use: a run that does not print takes all of the game's.
    const int slipPanels = PrintingSlips ? CurrentGame.SlipPanels.load() : CurrentGame.Panels;
    if ((PrintingSlips || CurrentGame.CalculatedMode) && slipPanels <= 0) {
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), NoSlipPanelsText);
        abandonStart();
        return;
    }
    if (!combTable()) {
        abandonStart();
        return;
    }
    const TSmallIntArray standard = ticketPanel1_->Picks();
    const TSmallIntArray variable = ticketPanel1_->VarPicks();

    SaveToFileOn = false;
    if (saveToFile_ && saveToFile_->isChecked()) {
        const QString file = AskSystemFileName(SystemFileFilter(QStringLiteral("Abbreviated")),
                                               DefaultSystemFileName(standard.Count(), variable.Count()));
        if (file.isEmpty()) {
            abandonStart();
            return;
        }
        SaveFileName = file;
        SaveToFileOn = true;
        SaveFileHeader = SystemFileHeader(standard, variable);
    }

    if (sender == command(form_, "CombButton") || sender == command(form_, "MnCombButton")) {
        enable(form_, "tbSmart", false);
        enable(form_, "mnSmart", enabled(form_, "tbSmart"));
    }
    hint(form_, "TBStopComb", QStringLiteral("Pause Combinations"));

    run_.reset();   // the last run, long ended
    run_ = std::make_unique<TCombinationsThread>(standard, variable, *sink_);
    connect(run_.get(), &TCombinationsThread::runEnded, this, &CompleteSystems::runEnded);
    const QString refused = run_->startRun();
    if (!refused.isEmpty()) {
        run_.reset();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), refused);
        abandonStart();
        return;
    }
    totalCombLabel_->setText(CombinationsLabelText(standard.Count(), variable.Count(), CurrentGame.Selection));

    show(form_, "TBStopComb", true);
    enable(form_, "TBStopComb", true);
    enable(form_, "TBGoComb", true);
    enable(form_, "tbCancelComb", true);
    enable(form_, "MnCancelComb", true);
    for (const char* name : {"tbPrintComb", "mnPrintComb", "CombButton", "MnCombButton", "tbSave"})
        enable(form_, name, false);
    check(form_, "CombButton", true);
    check(form_, "MnCombButton", true);
    enable(form_, "MnStopGoComb", true);
    for (const char* name : {"UpdateGame1", "Delete1", "MnRename", "mnPreview", "mnAdvPrevSGrid"})
        enable(form_, name, false);
    if (form_.PageControl1()->currentWidget() == form_.performancePage() && form_.PageControl2()->currentIndex() == 0)
        combMemo_->setFocus();
}

void CompleteSystems::abandonStart()
{
    PrintingSlips = false;
    CurrentGame.CalculatedMode = false;
    CurrentGame.JobTag.clear();
    check(form_, "CombButton", false);
    check(form_, "MnCombButton", false);
    check(form_, "tbPrintComb", false);
    hint(form_, "tbCancelComb", QStringLiteral("Cancel Combinations"));
}

void CompleteSystems::runEnded(const CompRunOutcome& outcome)
{
    CombinationsDone();
    const QString message = outcome.message();
    if (message.isEmpty())
        return;
    if (!outcome.fileError.isEmpty())
        ShowError(message);
    else
        ShowMessage(message);
}

void CompleteSystems::CombinationsDone()
{
    CurrentGame.CombinationsRunning = false;
    hint(form_, "TBGoComb", QStringLiteral("Continue Combinations"));
    for (const char* name : {"tbPrintComb", "mnPrintComb", "CombButton", "MnCombButton", "tbSmart", "mnSmart"})
        enable(form_, name, true);
    check(form_, "CombButton", false);
    check(form_, "MnCombButton", false);
    check(form_, "tbPrintComb", false);
    show(form_, "TBGoComb", false);
    show(form_, "TBStopComb", true);
    for (const char* name : {"TBStopComb", "TBGoComb", "tbCancelComb", "MnCancelComb"})
        enable(form_, name, false);
    enable(form_, "MnStopGoComb", enabled(form_, "TBStopComb"));
    enable(form_, "tbPreSelectedWheel", CurrentGame.GameLoaded);
    enable(form_, "tbRandomSys", CurrentGame.GameLoaded);
    CurrentGame.JobTag.clear();
    for (const char* name : {"UpdateGame1", "Delete1", "MnRename", "mnPreview", "mnAdvPrevSGrid"})
        enable(form_, name, true);
    hint(form_, "tbCancelComb", QStringLiteral("Cancel Combinations"));
    PrintingSlips = false;
    CurrentGame.CalculatedMode = false;
    TicketPanel1Click();
    CombMemoChange();
}

void CompleteSystems::TBStopCombClick()
{
    if (!running()) {
        show(form_, "TBGoComb", false);
        enable(form_, "TBGoComb", false);
        show(form_, "TBStopComb", true);
        enable(form_, "TBStopComb", false);
    } else if (shown(form_, "TBStopComb")) {
        run_->pause();
        show(form_, "TBStopComb", false);
        show(form_, "TBGoComb", true);
    } else {
        run_->resume();
        show(form_, "TBGoComb", false);
        show(form_, "TBStopComb", true);
    }
    enable(form_, "MnStopGoComb", enabled(form_, "TBStopComb"));
}

void CompleteSystems::SuspendCombinations(bool on)
{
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
    const bool wasPaused = run->isPaused();
    run->pause();
    const QString what = PrintingSlips ? QStringLiteral("Printing") : QStringLiteral("Combinations");
    const bool yes = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                  QStringLiteral("Cancel ") + what + QStringLiteral(" of the wheeling system?"),
                                  mbYesNo, mbNo) == mbYes;
    if (yes) {
        CurrentGame.CalculatedMode = false;
        // The run may have ended while the question was open; a paused one ends at once.
        if (!run->hasEnded())
            run->cancel();
        run->resume();
        if (auto* sheet = form_.findChild<TTicketSheet*>(QStringLiteral("TicketSheet1")))
            sheet->ClearAll();
        show(form_, "TBStopComb", true);
        show(form_, "TBGoComb", false);
    } else if (!wasPaused) {
        run->resume();
    }
    form_.ShowDrawCount();
}

void CompleteSystems::finishCancelledRun()
{
    if (running())
        run_->stopAndWait();   // its end handling runs as it ends
    else
        CombinationsDone();
}

void CompleteSystems::stopRun()
{
    if (running())
        run_->stopAndWait();
}

void CompleteSystems::PrintClick(QObject* sender)
{
    if (running())
        return;
    if (!CurrentGame.GameLoaded || !confirmPrint || !confirmPrint()) {
        check(form_, "tbPrintComb", false);
        return;
    }
    PrintingSlips = true;
    check(form_, "tbPrintComb", true);
    check(form_, "CombButton", true);
    CurrentGame.CalculatedMode = false;
    CurrentGame.JobTag = QStringLiteral("Print Combinations");
    hint(form_, "tbCancelComb", QStringLiteral("Cancel Printing"));
    LoadTicketLayout(CurrentGame);
    CombButtonClick(sender);
}

void CompleteSystems::LoadTicketLayout(TGame& game)
{
    try {
        RegSettings reg;
        // Without panels on its slip a game has nothing to print on: the run refuses it.
        game.SlipPanels = game.Panels > 0 ? TicketLayoutPanels(reg, game) : 0;
    } catch (const std::exception&) {
        game.SlipPanels = game.Panels;
    }
}
