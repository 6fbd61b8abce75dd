#pragma once
#include "mainwindow/ui/analysis/ChartPrinting.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>

class GroupingsRunner;
class QTimer;
class TAnalysisChart;
class TForm1;
class TGroupingsPanel;
class TPositionHitsPanel;
class TRepeatingFrequencyPanel;
class ThoroughAnalysis;

// The Analysis mode of the main window: the chart `Chart1` with its twelve charts, the grids of the groupings,
// the repeating frequency and the positional hits, the chart commands (one radio group of buttons and menu
// items, by Tag), the top pairs, triples and sets, Refresh Graphs, the thorough statistical analysis with its
// gauge, chart printing, and the option dialogs of the analysis. It also draws the hits of the main panel's
// numbers against the top lists on the Performance page's chart (`Chart2`, pie and bars). It lives as long as
// the main window, places its controls and wires the window's commands for all of this.
class AnalysisMode : public QObject {
    Q_OBJECT
public:
    explicit AnalysisMode(TForm1& form);
    ~AnalysisMode() override;

    TAnalysisChart* Chart1() const { return chart1_; }
    GroupingsRunner* groupings() const { return groupings_; }
    // What an analysis of the draws calls to start the groupings on the draws table's range.
    const std::function<void()>& groupingsStarter() const { return startGroupings_; }
    TGroupingsPanel* groupingsPanel() const { return groupingsPanel_; }
    TPositionHitsPanel* positionHitsPanel() const { return positionHitsPanel_; }
    TRepeatingFrequencyPanel* frequencyPanel() const { return frequencyPanel_; }

    // The printer and print dialog of the chart commands (the program's by default).
    ChartPrintHooks printHooks;

    // --- Charts ---------------------------------------------------------------------------------------------
    // Every chart button and item (Tag 11 .. 19): checks its command, then shows chart Tag - 11.
    void Toolbar1Click(QObject* sender);
    // The chart command of `tag` (11 .. 22: its item and its button) checked, all other chart buttons released.
    void CheckChartCommand(int tag, bool on = true);
    void ReleaseChartButtons();
    // Chart `index` of Chart1 with its title and foot; the pie (8) reads the stored ratios and may offer to run
    // the thorough analysis.
    void ShowChart(int index);
    // The histogram selected and shown (a game opened, the top-list size changed).
    void ShowHistogram();
    // Top Pairs (Tag 20), Top Triples (21), Top Sets of k (22).
    void TopSetsCommand(int tag);
    // "Reset (Pairs-Triples)": the result of Tag 20, 21 or 22 forgotten.
    void ResetPairsClick(QObject* sender);
    void EnablePrintGraph(bool on);
    // Tag 1 prints Chart1, Tag 2 Chart2.
    void tbPrintGraphBClick(QObject* sender);
    void tbPrintReportofGraphsClick();
    void PageControl3Change();

    // --- Refresh and the thorough analysis --------------------------------------------------------------------
    void mnRefreshGraphsClick();
    void tbThoroughAnalysisClick();
    bool ThoroughRunning() const;
    // The running (or last) back-test; nullptr before the first.
    ThoroughAnalysis* thorough() const { return thorough_.get(); }

    // --- The hits against the top graphs (Chart2) -------------------------------------------------------------
    void tbGraphHit2Click();
    void mnViewasBarClick(QObject* sender);
    void mnAnyNumChartClick();

    // --- Option dialogs ---------------------------------------------------------------------------------------
    void mnPriorityClick();
    void mnBonusAnalysisClick();
    void TopGraphsMaxNumbersClick();
    void mnGrpOptionsClick();
    void mnRefreshOptionsClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The thorough analysis has ended (run to its end, cancelled or stopped).
    void thoroughEnded();

private:
    void buildPages();
    void wireCommands();
    void followGame();
    void gameClosed();
    void analysisDone();
    void thoroughStep();
    // The shown pie takes the values of its series: its rotation bar and printing follow its points.
    void refreshPie();
    void endThorough();
    void showChart2(int index);
    void enablePrintPerfGraph(bool on);
    bool gameLoaded() const;

    TForm1& form_;
    TAnalysisChart* chart1_ = nullptr;
    GroupingsRunner* groupings_ = nullptr;
    std::function<void()> startGroupings_;
    TGroupingsPanel* groupingsPanel_ = nullptr;
    TPositionHitsPanel* positionHitsPanel_ = nullptr;
    TRepeatingFrequencyPanel* frequencyPanel_ = nullptr;
    class QScrollBar* scrollBar2_ = nullptr;

    std::unique_ptr<ThoroughAnalysis> thorough_;
    QTimer* stepTimer_ = nullptr;
    QElapsedTimer lastShown_;         // when the gauge and the pie last followed the run
    bool restoreCheckPerf_ = false;   // tbGraphHit2 was up when the thorough analysis started
    bool newGame_ = true;             // the next analysis is the first of a game: it shows the histogram
};
