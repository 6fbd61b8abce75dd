// The hits of the main panel's numbers against the top lists, on the Performance page's chart: a pie that turns
// with its bar, or horizontal bars.
#include "mainwindow/ui/analysis/AnalysisMode.h"

#include "analysis/ChartSeries.h"
#include "analysis/HitChart.h"
#include "common/GameRecord.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/analysis/ChartDrawing.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "mainwindow/ui/performance/PerformanceChart.h"
#include "panels/ui/TicketPanel.h"

#include <QAction>
#include <QScrollBar>

void AnalysisMode::enablePrintPerfGraph(bool on)
{
    form_.enableCommand(Cmd::tbPrintPerfGraph, on);
    form_.enableCommand(Cmd::mnPrintPerfGraph, on);
}

void AnalysisMode::showChart2(int index)
{
    PerformanceChart* chart2 = form_.completeSystems()->Chart2();
    chart2->ShowChart(index, PerformanceFootnote(index, form_.isChecked(Cmd::mnAnyNumChart)));
    // The pie gets the angle its bar already has, so a redraw does not turn it back. Index 2 shows
    // bars, which have no angle.
    if (index == 1)
        chart_drawing::RotatePie(*chart2->chart(), scrollBar2_->value());
}

void AnalysisMode::tbGraphHit2Click()
{
    if (!gameLoaded()) {
        // A click has already flipped the check marks; without a game they are taken back.
        form_.command(Cmd::tbGraphHit2)->setChecked(false);
        form_.command(Cmd::MnGraphHit2)->setChecked(false);
        return;
    }
    // The two click handlers hand over to each other by the state of mnViewasPie. It is unchecked
    // here, so mnViewasBarClick goes on to draw the bars and does not call back.
    if (!form_.isChecked(Cmd::mnViewasPie)) {
        QAction* bar = form_.command(Cmd::mnViewasBar);
        bar->setChecked(true);
        mnViewasBarClick(bar);
        return;
    }
    form_.command(Cmd::tbGraphHit2)->setIcon(form_.command(Cmd::tbGraphHits)->icon());
    // The hits check and this chart exclude each other, and Refresh Graphs reads these marks to
    // decide which one to redo.
    form_.command(Cmd::tbCheckPerf)->setChecked(false);
    form_.command(Cmd::MnCheckPrf)->setChecked(false);
    form_.command(Cmd::tbGraphHit2)->setChecked(true);
    form_.command(Cmd::MnGraphHit2)->setChecked(true);
    TTicketPanel* panel = form_.completeSystems()->TicketPanel1();
    // The picks are read from the panel at each call, and the series must be computed before its
    // points are counted below.
    HitsChart(panel->Picks(), panel->VarPicks(), form_.isChecked(Cmd::mnAnyNumChart));
    const bool points = Chart2Series[1].Count() > 0;
    scrollBar2_->setVisible(points);
    if (points)
        enablePrintPerfGraph(true);
    form_.completeSystems()->Chart2()->setEnabled(points);
    showChart2(1);
    scrollBar2_->raise();
}

void AnalysisMode::mnViewasBarClick(QObject* sender)
{
    // Choosing the item that is already checked would otherwise uncheck it. A sender that is no
    // action is passed over, and the view then follows the current marks.
    if (auto* item = qobject_cast<QAction*>(sender))
        item->setChecked(true);
    if (form_.isChecked(Cmd::mnViewasPie)) {
        tbGraphHit2Click();
        return;
    }
    // Tested after the item is checked, so the choice of view is kept even without a game.
    if (!gameLoaded())
        return;
    form_.command(Cmd::tbCheckPerf)->setChecked(false);
    form_.command(Cmd::MnCheckPrf)->setChecked(false);
    form_.command(Cmd::tbGraphHit2)->setChecked(true);
    form_.command(Cmd::MnGraphHit2)->setChecked(true);
    TTicketPanel* panel = form_.completeSystems()->TicketPanel1();
    HitsChart(panel->Picks(), panel->VarPicks(), form_.isChecked(Cmd::mnAnyNumChart));
    enablePrintPerfGraph(Chart2Series[2].Count() > 0);
    form_.command(Cmd::tbGraphHit2)->setIcon(form_.command(Cmd::tbPieBar)->icon());
    PerformanceChart* chart2 = form_.completeSystems()->Chart2();
    // Bars cannot be turned, so the chart takes no input and the rotation bar goes away; the pie's
    // path brings both back when it has points.
    chart2->setEnabled(false);
    scrollBar2_->hide();
    chart2->SetLeftAxisTitle(QString());
    showChart2(2);
}

void AnalysisMode::mnAnyNumChartClick()
{
    // The check mark flipped as the item was triggered; the foot texts follow it when the chart is drawn.
    if (gameLoaded() && form_.isChecked(Cmd::tbGraphHit2))
        tbGraphHit2Click();
}
