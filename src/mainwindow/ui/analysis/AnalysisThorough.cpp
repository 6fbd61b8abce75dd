// The thorough statistical analysis on the main window: its questions, its gauge, one tested draw per turn of
// the event loop, and its end.
#include "mainwindow/ui/analysis/AnalysisMode.h"

#include "analysis/ThoroughAnalysis.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/analysis/AnalysisChart.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"

#include <QAction>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <exception>

namespace {
void warn(const QString& text)
{
    Beep();
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), text);
}

// The callbacks keep the form by reference and the panel as a bare pointer, so both must stay
// alive for as long as the run can call them.
ThoroughAnalysis::Links runLinks(TForm1& form, TTicketPanel* panel)
{
    ThoroughAnalysis::Links links;
    links.applyDrawFilter = [&form] { emit form.drawFilterApply(); };
    links.emptyCombinations = [] {
        // Without a data module the combination table is left as it is and the run hears nothing
        // of it.
        if (DataModule2)
            DataModule2->EmptyCombTable(*DataModule2->TblComb);
    };
    links.appendCombination = [](const QString& numbers) {
        if (DataModule2)
            DataModule2->AppendCombination(*DataModule2->TblComb, numbers, QString());
    };
    links.showDraw = [panel](int, const TSmallIntArray& standard, const TSmallIntArray& variable) {
        if (!panel)
            return;
        panel->ClearPicks();
        panel->SetPicks(standard);
        panel->SetVarPicks(variable);
    };
    return links;
}
}

// endThorough() keeps the finished object, so a set pointer does not yet mean a run: Running()
// decides.
bool AnalysisMode::ThoroughRunning() const { return thorough_ && thorough_->Running(); }

// One command both starts and cancels. The checks go from the cheapest to the dearest, and nothing
// on the window changes until the last question is answered with yes, so an early return has
// nothing to undo.
void AnalysisMode::tbThoroughAnalysisClick()
{
    if (CurrentGame.GroupingRunning) {
        warn(QStringLiteral("Please, wait until the calculation of the groups is done!"));
        return;
    }
    if (ThoroughRunning()) {
        Beep();
        // The question runs an event loop, so steps may go on behind it and the run may even end
        // there. endThorough() does not delete the object, which keeps the pointer usable when the
        // answer comes.
        if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("Cancel Thorough Analysis ?"),
                         mbYesNo, mbNo) == mbYes)
            thorough_->Cancel();
        return;
    }
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    // A draw count of 0 passes this test; the minimum number of rows below then decides, with a
    // message.
    if (!gameLoaded() || CurrentGame.DrawCount < 0 || !draws)
        return;
    // Both runs would write the combination table that the back-test fills.
    if (CurrentGame.CombinationsRunning || CurrentGame.AbbrSystemRunning) {
        warn(QStringLiteral("Please, wait until the combinations are done!"));
        return;
    }
    TTicketPanel* panel = form_.completeSystems()->TicketPanel1();
    // The new run stays local until the user agrees: a refusal or a failed plan destroys it and
    // leaves the object of an earlier run in place.
    auto run = std::make_unique<ThoroughAnalysis>(*draws, form_.isChecked(Cmd::mnBonusAnalysis),
                                                  form_.isChecked(Cmd::mnAnyNumChart), runLinks(form_, panel));
    ThoroughPlan plan;
    // Planning may throw. That is logged, and the command ends before a check mark or the gauge
    // has been touched.
    try {
        plan = run->Plan();
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: thorough analysis: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (plan.rows < ThoroughMinimumDraws) {
        warn(TooFewDrawsForThoroughText());
        return;
    }
    Beep();
    if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                     QStringLiteral("Run Thorough Statistical Analysis?\r\nThis may take a few minutes !"), mbYesNo,
                     mbNo) != mbYes)
        return;

    // Remembers which of the two modes to bring back and must be read before the loop below clears
    // the marks. With tbGraphHit2 checked this is false, and endThorough() checks tbGraphHit2 and
    // MnGraphHit2 again.
    restoreCheckPerf_ = !form_.isChecked(Cmd::tbGraphHit2);
    for (Cmd id : {Cmd::tbCheckPerf, Cmd::MnCheckPrf, Cmd::tbGraphHit2, Cmd::MnGraphHit2})
        form_.command(id)->setChecked(false);
    thorough_ = std::move(run);
    thorough_->Start();
    QProgressBar* gauge = chart1_->GaugeBar1();
    // A QProgressBar with the range 0 to 0 shows a busy bar without an end, so the top is at least
    // 1.
    gauge->setRange(0, std::max(1, thorough_->Total()));
    gauge->setValue(0);
    chart1_->showGauge(true);
    // An invalid timer lets the first step paint at once instead of after 100 ms.
    lastShown_.invalidate();
    stepTimer_->start();
}

// Does one step and then either arms the timer for the next or ends the run. An exception leaves
// `stepped` false, so a failure takes the same way out as a run that has finished.
void AnalysisMode::thoroughStep()
{
    // A question inside the step (a wrong number in the draws) runs an event loop: no step may start meanwhile.
    stepTimer_->stop();
    bool stepped = false;
    try {
        stepped = thorough_ && thorough_->Step();
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: thorough analysis: ") + QString::fromUtf8(e.what()));
    }
    if (!stepped) {
        endThorough();
        return;
    }
    // Armed before the painting is considered: the early return below would otherwise leave the
    // run standing still.
    stepTimer_->start();
    // The gauge, the draw count and the pie follow the run ten times a second: painting them after every step
    // would cost more than the steps.
    if (lastShown_.isValid() && lastShown_.elapsed() < 100)
        return;
    lastShown_.restart();
    chart1_->GaugeBar1()->setValue(thorough_->Done());
    form_.setStatusText(1, ThoroughDrawCountText(CurrentGame.DrawCount, thorough_->Rows()));
    refreshPie();
}

// Pie number 8 is the one that follows the run; with another graph shown there is nothing to
// repaint.
void AnalysisMode::refreshPie()
{
    if (chart1_->ShownIndex() != 8)
        return;
    chart1_->RefreshPie();
    const bool points = chart1_->PointCount() > 0;
    chart1_->ScrollBar1()->setVisible(points && gameLoaded());
    // isHidden() tells what setVisible() asked for, even while a parent is not on screen;
    // isVisible() would be false then and disable the chart.
    chart1_->setEnabled(!chart1_->ScrollBar1()->isHidden());
    EnablePrintGraph(points);
}

void AnalysisMode::endThorough()
{
    stepTimer_->stop();
    if (!thorough_)
        return;
    chart1_->showGauge(false);
    // The pie's rotation bar belongs to the pie only.
    if (chart1_->ShownIndex() != 8)
        chart1_->ScrollBar1()->hide();
    const Cmd restored[2] = {restoreCheckPerf_ ? Cmd::tbCheckPerf : Cmd::tbGraphHit2,
                             restoreCheckPerf_ ? Cmd::MnCheckPrf : Cmd::MnGraphHit2};
    for (Cmd id : restored)
        form_.command(id)->setChecked(true);
    // A stop from outside (the window closing, another game) leaves the graphs to what follows.
    const bool aborted = thorough_->Aborted();
    // The abort flag is read before End(), so the choice below does not depend on what End() does
    // to the run's state.
    thorough_->End();
    form_.completeSystems()->TicketPanel1()->ClearPanel();
    if (!aborted)
        mnRefreshGraphsClick();
    refreshPie();
    // Sent last, so a listener finds the gauge hidden, the check marks restored and the ticket
    // panel cleared.
    emit thoroughEnded();
}
