// The Analysis page's construction, its chart commands, the top sets, Refresh Graphs, printing and the option
// dialogs.
#include "mainwindow/ui/analysis/AnalysisMode.h"

#include "analysis/ChartSeries.h"
#include "analysis/DrawTableAnalysis.h"
#include "analysis/GroupThread.h"
#include "analysis/ThoroughAnalysis.h"
#include "analysis/TopSetsSearch.h"
#include "analysis/ui/AnyPairSets.h"
#include "analysis/ui/AskRefreshDlg.h"
#include "analysis/ui/FrmGrpOptions.h"
#include "analysis/ui/FrmPriority.h"
#include "analysis/ui/FrmTopMax.h"
#include "analysis/ui/GroupingsGrids.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/GameSession.h"
#include "data/SettingsGame.h"
#include "data/table/Table.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/analysis/AnalysisChart.h"
#include "mainwindow/ui/analysis/ChartDrawing.h"
#include "mainwindow/ui/analysis/FrequencyGrids.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "mainwindow/ui/performance/PerformanceChart.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QTableView>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <exception>

namespace {
constexpr int PieIndex = 8;

// One row ties a menu item to the tool bar button with the same Tag. The Tag also gives the
// series, as Tag - 11: 11 is series 0, 19 is the pie (8) and 22 is series 11.
struct ChartCommand {
    int tag;
    Cmd item;
    Cmd button;
};

// The chart commands by Tag: the Analysis menu's item and ToolBar1's button of each.
const ChartCommand ChartCommands[] = {
    {11, Cmd::Histogram1, Cmd::tbHistogram},         {12, Cmd::OverDueHist, Cmd::tbOverdue},
    {13, Cmd::TopTenHot1, Cmd::tbTopTenHot},         {14, Cmd::TopTenCold1, Cmd::tbTopTenCold},
    {15, Cmd::TopTenDue1, Cmd::tbTenOverdue},        {16, Cmd::TopPeriodicFreq1, Cmd::tbPeriodicFreq},
    {17, Cmd::TopPeriodicDue1, Cmd::tbPeriodicPattern}, {18, Cmd::TopTenMustPlay1, Cmd::tbPredictions},
    {19, Cmd::HitsFromGraphs1, Cmd::tbGraphHits},    {20, Cmd::MnPair, Cmd::tbPair},
    {21, Cmd::MnTriplePair, Cmd::tbTriplePair},      {22, Cmd::mnAnyPair, Cmd::tbAnyPair},
};

// Null while there is no GameTables object, so the refresh and the top sets search test the result
// before they use it.
Table* drawsTable()
{
    GameTables* tables = TheGameTables();
    return tables ? tables->DrawsTable() : nullptr;
}
}

void TForm1::mnRefreshGraphsClick()
{
    // The form can be asked for a refresh while it has no AnalysisMode; the call then does
    // nothing.
    if (analysisMode_)
        analysisMode_->mnRefreshGraphsClick();
}

AnalysisMode::AnalysisMode(TForm1& form)
    : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("AnalysisMode"));
    // The pages come first: the command handlers and the session's slots use chart1_, the panels
    // and scrollBar2_ without testing them for null.
    buildPages();
    wireCommands();
    followGame();
    stepTimer_ = new QTimer(this);
    stepTimer_->setInterval(0);   // one tested draw per turn of the event loop: the window stays responsive
    connect(stepTimer_, &QTimer::timeout, this, &AnalysisMode::thoroughStep);
}

AnalysisMode::~AnalysisMode()
{
    // A back-test still going ends without its end handling: the window is gone.
    thorough_.reset();
}

bool AnalysisMode::gameLoaded() const { return CurrentGame.GameLoaded; }

void AnalysisMode::buildPages()
{
    AnalysisPage* page = form_.analysisPage();
    chart1_ = new TAnalysisChart;
    page->setContent(chart1_);
    QLinearGradient gradient(0, 0, 0, 1);
    // In this mode the points are fractions of the painted area, so (0, 0) to (0, 1) runs from top
    // to bottom at whatever size the chart has.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, form_.chartLook().gradientStart);
    gradient.setColorAt(1, form_.chartLook().gradientEnd);
    chart1_->chart()->setBackgroundBrush(gradient);
    chart1_->chart()->setTitleBrush(form_.chartLook().title);
    form_.setControl(FormControl::Chart1, chart1_);
    form_.setControl(FormControl::GaugeBar1, chart1_->GaugeBar1());
    form_.setControl(FormControl::ScrollBar1, chart1_->ScrollBar1());

    // One runner serves both the groupings panel and the positional hits panel, so it must exist
    // before either of them is built.
    groupings_ = new GroupingsRunner(this);
    groupingsPanel_ = new TGroupingsPanel(*groupings_);
    page->setSheetContent(AnalysisSheet::Groupings, groupingsPanel_);
    frequencyPanel_ = new TRepeatingFrequencyPanel;
    page->setSheetContent(AnalysisSheet::RepeatingFrequency, frequencyPanel_);
    form_.setControl(FormControl::lblXsGrid, frequencyPanel_->lblXsGrid);
    form_.setControl(FormControl::sGridFrqMax, frequencyPanel_->sGridFrqMax);
    positionHitsPanel_ = new TPositionHitsPanel(*groupings_);
    page->setSheetContent(AnalysisSheet::PositionalHits, positionHitsPanel_);
    // Every analysis of the draws starts the groupings on the draws table's range.
    startGroupings_ = GroupingsStarter(*groupings_, [] { return drawsTable(); });
    connect(page->pageControl3(), &QTabWidget::currentChanged, this, &AnalysisMode::PageControl3Change);

    // The pie of the Performance page's chart turns with its own bar.
    PerformanceChart* chart2 = form_.completeSystems()->Chart2();
    // Chart2 is the parent and so owns the bar. It is also the context of the connection below,
    // which therefore ends with the chart whose pointer the lambda holds.
    scrollBar2_ = new QScrollBar(Qt::Vertical, chart2);
    scrollBar2_->setObjectName(QStringLiteral("ScrollBar2"));
    scrollBar2_->setProperty("Tag", 2);
    scrollBar2_->setRange(0, 360);
    scrollBar2_->setToolTip(QStringLiteral("Rotate the Pie-chart"));
    scrollBar2_->hide();
    connect(scrollBar2_, &QScrollBar::valueChanged, chart2,
            [chart2](int angle) { chart_drawing::RotatePie(*chart2->chart(), angle); });
    form_.setControl(FormControl::ScrollBar2, scrollBar2_);
    // Chart2 belongs to the Performance page, so its resizes are watched from outside to keep the
    // bar at its right edge; see eventFilter.
    chart2->installEventFilter(this);
}

bool AnalysisMode::eventFilter(QObject* watched, QEvent* event)
{
    // As the window's layout places it (a hidden page is laid out only when it shows).
    if (event->type() == QEvent::Resize && watched == form_.completeSystems()->Chart2()) {
        const QWidget* chart2 = form_.completeSystems()->Chart2();
        // The bar is 16 pixels wide and starts 17 from the right, which leaves one pixel at the
        // edge: on a chart 400 wide it covers 383 to 398.
        scrollBar2_->setGeometry(chart2->width() - 17, 2, 16, chart2->height() - 2);
    }
    // The base class returns false, so Chart2 still receives the resize and does its own layout.
    return QObject::eventFilter(watched, event);
}

void AnalysisMode::wireCommands()
{
    // Commands that share a handler are told apart by the sender's Tag. Those listed here go
    // through Toolbar1Click, while the three top sets have a handler of their own because they may
    // first have to run a search.
    form_.setCommandHandler({Cmd::Histogram1, Cmd::OverDueHist, Cmd::TopTenHot1, Cmd::TopTenCold1, Cmd::TopTenDue1,
                             Cmd::TopPeriodicFreq1, Cmd::TopPeriodicDue1, Cmd::TopTenMustPlay1, Cmd::HitsFromGraphs1,
                             Cmd::tbHistogram, Cmd::tbOverdue, Cmd::tbTopTenHot, Cmd::tbTopTenCold, Cmd::tbTenOverdue,
                             Cmd::tbPeriodicFreq, Cmd::tbPeriodicPattern, Cmd::tbPredictions, Cmd::tbGraphHits},
                            [this](QObject* s) { Toolbar1Click(s); });
    form_.setCommandHandler({Cmd::MnPair, Cmd::tbPair, Cmd::MnTriplePair, Cmd::tbTriplePair, Cmd::mnAnyPair,
                             Cmd::tbAnyPair},
                            [this](QObject* s) { TopSetsCommand(Tag(s)); });
    form_.setCommandHandler({Cmd::MnPairs, Cmd::MnTriples, Cmd::mnTopSetsof},
                            [this](QObject* s) { ResetPairsClick(s); });
    form_.setCommandHandler({Cmd::tbPrintGraph, Cmd::MnPrintGraph, Cmd::tbPrintPerfGraph, Cmd::mnPrintPerfGraph},
                            [this](QObject* s) { tbPrintGraphBClick(s); });
    form_.setCommandHandler({Cmd::tbPrintReportofGraphs}, [this](QObject*) { tbPrintReportofGraphsClick(); });
    form_.setCommandHandler({Cmd::mnRefreshGraphs}, [this](QObject*) { mnRefreshGraphsClick(); });
    form_.setCommandHandler({Cmd::tbThoroughAnalysis, Cmd::mnThoroughAnalysis},
                            [this](QObject*) { tbThoroughAnalysisClick(); });

    form_.setCommandHandler({Cmd::tbGraphHit2, Cmd::MnGraphHit2, Cmd::tbPieBar},
                            [this](QObject*) { tbGraphHit2Click(); });
    form_.setCommandHandler({Cmd::mnViewasPie, Cmd::mnViewasBar}, [this](QObject* s) { mnViewasBarClick(s); });
    form_.setCommandHandler({Cmd::mnAnyNumChart}, [this](QObject*) { mnAnyNumChartClick(); });
    // The performance hits hide the pie's rotation bar (the sheet draws them itself).
    for (Cmd id : {Cmd::tbCheckPerf, Cmd::MnCheckPrf})
        connect(form_.command(id), &QAction::triggered, this, [this] {
            if (gameLoaded())
                scrollBar2_->hide();
        });

    form_.setCommandHandler({Cmd::mnPriority}, [this](QObject*) { mnPriorityClick(); });
    form_.setCommandHandler({Cmd::TopGraphsMaxNumbers1}, [this](QObject*) { TopGraphsMaxNumbersClick(); });
    form_.setCommandHandler({Cmd::mnGrpOptions}, [this](QObject*) { mnGrpOptionsClick(); });
    form_.setCommandHandler({Cmd::mnRefreshOptions}, [this](QObject*) { mnRefreshOptionsClick(); });
    form_.setCommandHandler({Cmd::mnBonusAnalysis}, [this](QObject*) { mnBonusAnalysisClick(); });
}

void AnalysisMode::followGame()
{
    GameSession& session = GameSession::instance();
    connect(&session, &GameSession::closed, this, &AnalysisMode::gameClosed);
    connect(&session, &GameSession::analysisDone, this, &AnalysisMode::analysisDone);
    // Calling the click handler again recomputes the hits for the game just opened; it picks pie
    // or bars by the checked view item.
    connect(&session, &GameSession::opened, this, [this] {
        // The performance chart of a game shows the hits against the top graphs while that button is down.
        if (gameLoaded() && form_.isChecked(Cmd::tbGraphHit2))
            tbGraphHit2Click();
    });
}

void AnalysisMode::gameClosed()
{
    // Makes the next analysisDone start with the histogram instead of redrawing the chart shown
    // before.
    newGame_ = true;
    for (ChartSeries& s : Chart1Series)
        s.Clear();
    // Entries 1 and 2 hold the hits against the top graphs, as pie and as bars.
    Chart2Series[1].Clear();
    Chart2Series[2].Clear();
    chart1_->EmptyChart();
    chart1_->ScrollBar1()->hide();
    scrollBar2_->hide();
    EnablePrintGraph(false);
    frequencyPanel_->Clear();
    groupings_->Clear();
    // Comes after the grids are cleared, because the preview commands are enabled by the column
    // counts the grids have at this moment.
    PageControl3Change();
}

void AnalysisMode::analysisDone()
{
    // The grid is filled before PageControl3Change looks at its columns; in the other order the
    // preview commands would follow the previous run.
    frequencyPanel_->ShowLastRun();
    PageControl3Change();
    if (newGame_) {
        newGame_ = false;
        ShowHistogram();
        return;
    }
    // The same chart with the new values; the pie keeps what it shows.
    const int shown = chart1_->ShownIndex();
    // Nothing is redrawn after EmptyChart (-1) or for the pie (8). Series 3, for example, is drawn
    // again with its new values, title and foot.
    if (shown >= 0 && shown != PieIndex) {
        chart1_->ShowSeries(shown, Chart1Title(shown), Chart1Footnote(shown),
                            shown >= 9 ? QString() : QStringLiteral("Numbers"));
        // A new analysis can leave the shown series without points, so printing is decided again
        // here.
        EnablePrintGraph(chart1_->PointCount() > 0);
    }
}

// --- Charts ----------------------------------------------------------------------------------------------------

void AnalysisMode::Toolbar1Click(QObject* sender)
{
    const int tag = Tag(sender);
    // Chart Tags start at 11; a lower one would give a negative series index.
    if (tag <= 10)
        return;
    // The buttons are set before the chart is drawn, because ShowChart can stop at a question for
    // the pie and they should already show the choice by then.
    CheckChartCommand(tag);
    ShowChart(tag - 11);
}

void AnalysisMode::ReleaseChartButtons()
{
    for (Cmd id : {Cmd::tbHistogram, Cmd::tbOverdue, Cmd::tbTopTenHot, Cmd::tbTopTenCold, Cmd::tbTenOverdue,
                   Cmd::tbPeriodicFreq, Cmd::tbPeriodicPattern, Cmd::tbPredictions, Cmd::tbGraphHits, Cmd::tbPair,
                   Cmd::tbTriplePair})
        form_.command(id)->setChecked(false);
}

void AnalysisMode::CheckChartCommand(int tag, bool on)
{
    // The release comes first so that the wanted pair is set last. A tag without a row in the
    // table gets only the release. setChecked does not emit triggered, so changing the marks here
    // does not count as a click.
    ReleaseChartButtons();
    for (const ChartCommand& c : ChartCommands) {
        if (c.tag != tag)
            continue;
        form_.command(c.item)->setChecked(on);
        form_.command(c.button)->setChecked(on);
    }
}

void AnalysisMode::ShowHistogram()
{
    CheckChartCommand(11);
    ShowChart(0);
}

void AnalysisMode::EnablePrintGraph(bool on)
{
    form_.enableCommand(Cmd::tbPrintGraph, on);
    form_.enableCommand(Cmd::MnPrintGraph, on);
}

void AnalysisMode::ShowChart(int index)
{
    if (index < 0 || index >= Chart1SeriesCount)
        return;
    const QString hint =
        index <= 1 ? QStringLiteral("Every fifth line is of a different color for easier reading") : QString();
    chart1_->setToolTip(hint);
    chart1_->setStatusTip(hint);
    bool neverRun = false;
    // While the back-test runs the pie shows its shares so far, not the stored ones.
    if (index == PieIndex && gameLoaded() && !ThoroughRunning())
        neverRun = !LoadStatHitPercentages();
    const QString numbersAxis = index >= 9 ? QString() : QStringLiteral("Numbers");
    chart1_->ShowSeries(index, Chart1Title(index), Chart1Footnote(index), numbersAxis);
    const bool points = chart1_->PointCount() > 0;
    EnablePrintGraph(points);
    // The rotation bar appears only for a pie that has slices and belongs to a loaded game.
    chart1_->ScrollBar1()->setVisible(index == PieIndex && gameLoaded() && points);
    // isHidden() tells what was set on the bar itself, while isVisible() would also be false
    // whenever the page is not on screen. The chart thus takes input only while it shows a pie
    // that can be turned, and is disabled for bars.
    chart1_->setEnabled(!chart1_->ScrollBar1()->isHidden());
    chart1_->update();
    // The question comes last, so the chart and its commands are already up to date while the
    // dialog is open.
    if (neverRun) {
        Beep();
        const MsgButton answer = Prompt().ask(
            MsgKind::Confirmation, QStringLiteral("Confirm"),
            QStringLiteral("Thorough Statistical Analysis was never run !\r\nTo obtain percentage of hits from Top "
                           "Graphs, you must run it !\r\nDo you want to run it now ?"),
            mbYesNo, mbNo);
        // The run starts once the chart switch has finished.
        if (answer == mbYes)
            QTimer::singleShot(0, this, &AnalysisMode::tbThoroughAnalysisClick);
    }
}

void AnalysisMode::TopSetsCommand(int tag)
{
    if (tag < 20 || tag > 22)
        return;
    // While a search is going, a click on any of the three commands offers to cancel it; no second
    // search is started and the chart stays as it is.
    if (TopSetsRunning) {
        ConfirmCancelTopSets();
        return;
    }
    if (!gameLoaded())
        return;
    // Tags 20, 21 and 22 give series 9, 10 and 11.
    const int series = tag - 11;
    // Shows what the series holds so far, so the right chart is up before a search begins.
    ShowChart(series);
    std::array<PairRec, 100>* results = TopSetsTableOf(series);
    Table* draws = drawsTable();
    // Filled in the first record stands for the whole table. It is set once ShowTopSets returns,
    // so later clicks only draw the kept result until ResetPairsClick clears the mark.
    if (results && draws && !(*results)[0].Filled) {
        // The size of the sets: 2 for pairs, 3 for triples, and for Tag 22 the number kept in the
        // game's record.
        const int k = tag == 20 ? 2 : tag == 21 ? 3 : CurrentGame.AnyPairNo;
        ShowTopSets(*draws, k, TopMax, series, &form_, [this](int) { form_.UpdateSetsCaptions(); });
        // The chart was drawn before the search, so it is drawn again from the points the series
        // has now.
        ShowChart(series);
        CurrentGame.JobTag.clear();
        (*results)[0].Filled = true;
        if (tag == 22)
            form_.SaveGameAnalysisSettings(&form_);
    }
    // Reached with a kept result as well as after a search, so the button and the item end up
    // checked in both cases; the early returns above leave the marks alone.
    CheckChartCommand(tag);
}

void AnalysisMode::ResetPairsClick(QObject* sender)
{
    const int tag = Tag(sender);
    const int series = tag - 11;
    std::array<PairRec, 100>* results = TopSetsTableOf(series);
    if (!results || tag < 20 || tag > 22)
        return;
    (*results)[0].Filled = false;
    // Pairs and triples each have a further flag in the game's record, which has to fall together
    // with the table's mark. For Tag 22 only the mark is cleared.
    if (tag == 20)
        CurrentGame.PairsUpdated = false;
    else if (tag == 21)
        CurrentGame.TriplesUpdated = false;
    // The drawn points go too, otherwise the old result would stay visible until the next search.
    // The search itself waits for the next click on the command.
    Chart1Series[static_cast<size_t>(series)].Clear();
    // Another chart on display is left alone.
    if (chart1_->ShownIndex() == series)
        ShowChart(series);
}

void AnalysisMode::tbPrintGraphBClick(QObject* sender)
{
    QChartView* chart = nullptr;
    // A Tag other than 1 or 2 leaves the pointer null and nothing is printed.
    if (Tag(sender) == 1)
        chart = chart1_;
    else if (Tag(sender) == 2)
        chart = form_.completeSystems()->Chart2();
    if (chart)
        PrintChart(*chart, printHooks, &form_);
}

void AnalysisMode::tbPrintReportofGraphsClick()
{
    // The report goes line by line to the debug log, not to a printer. An exception is turned into
    // a message here because it must not leave a slot and reach Qt's event loop.
    try {
        for (const QString& text : GraphValuesReport())
            DebugLog(text);
    } catch (const std::exception& e) {
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("Error printing chart! \r\n") + QString::fromUtf8(e.what()));
    }
}

void AnalysisMode::PageControl3Change()
{
    const int page = form_.PageControl3()->currentIndex();
    // The groupings grid needs more than one column to count as filled, the frequency grid at
    // least one. On the other sheets both preview commands are off. Besides a change of tab,
    // gameClosed and analysisDone call this, since they change the grids under an unchanged tab.
    const bool grid = (page == static_cast<int>(AnalysisSheet::Groupings) &&
                       groupingsPanel_->groupModel()->columnCount() > 1) ||
                      (page == static_cast<int>(AnalysisSheet::RepeatingFrequency) &&
                       frequencyPanel_->countsModel()->columnCount() > 0);
    form_.enableCommand(Cmd::mnPreview, grid);
    form_.enableCommand(Cmd::mnAdvPrevSGrid, grid);
}

// --- Refresh Graphs --------------------------------------------------------------------------------------------

void AnalysisMode::mnRefreshGraphsClick()
{
    // The back-test analyses windows of the draws itself; a refresh meanwhile would mix its windows up.
    if (!gameLoaded() || ThoroughRunning())
        return;
    if (Table* draws = drawsTable()) {
        // A failed analysis is only logged. The status text and the signals below still go out, so
        // the views follow whatever state the data is in.
        try {
            AnalysisHooks hooks;
            hooks.applyDrawFilter = [this] { emit form_.drawFilterApply(); };
            hooks.showLastDrawDate = [this] { form_.ShowLastDrawDate(); };
            // The same starter that groupingsStarter() hands out, so the groupings begin in the
            // same way whoever runs the analysis.
            hooks.startGroupings = startGroupings_;
            AnalyseDraws(*draws, form_.isChecked(Cmd::mnBonusAnalysis), hooks);
        } catch (const std::exception& e) {
            DebugLog(QStringLiteral("AnalyseDraws: ") + QString::fromUtf8(e.what()));
        }
    }
    form_.setStatusText(1, CurrentGame.DrawCountText);
    // Emitted on the session so that its other listeners hear of it too. This object's own
    // analysisDone is connected to the signal and redraws Chart1 and the grids before the lines
    // below run.
    emit GameSession::instance().analysisDone();
    // At most one view of the performance chart is brought up to date, and the check of the hits
    // goes first. With neither button down the chart is left as it is.
    if (form_.isChecked(Cmd::tbCheckPerf))
        form_.completeSystems()->tbCheckPerfClick();
    else if (form_.isChecked(Cmd::tbGraphHit2))
        tbGraphHit2Click();
    emit form_.drawsViewRefresh();
}

// The item flips itself when triggered; the game keeps its state for the next time it is opened.
void AnalysisMode::mnBonusAnalysisClick()
{
    if (!gameLoaded())
        return;
    RegSettings reg;
    // Stored before the refresh, so the choice is kept even when the refresh returns at once
    // because a back-test is running. The refresh reads the check mark itself, not the stored
    // value.
    WriteAnalyzeBonus(reg, CurrentGame.GameName, form_.isChecked(Cmd::mnBonusAnalysis));
    reg.sync();
    mnRefreshGraphsClick();
}

// --- Option dialogs ----------------------------------------------------------------------------------------------

void AnalysisMode::mnPriorityClick()
{
    TFrmPriority dialog(&form_);
    // The dialog lives on the stack and exec() blocks, so the refresh runs while it is still open,
    // and the connection ends with it.
    connect(&dialog, &TFrmPriority::priorityChanged, this, &AnalysisMode::mnRefreshGraphsClick);
    dialog.exec();
}

void AnalysisMode::TopGraphsMaxNumbersClick()
{
    TFrmTopMax dialog(&form_);
    connect(&dialog, &TFrmTopMax::topMaxChanged, this, [this](int) {
        // The refresh alone would draw the current chart again; ShowHistogram then switches to
        // series 0. The captions are renewed last, for the top lists and the sets alike.
        mnRefreshGraphsClick();
        ShowHistogram();
        form_.UpdateTopCaptions();
        form_.UpdateSetsCaptions();
    });
    dialog.exec();
}

void AnalysisMode::mnGrpOptionsClick()
{
    TFrmGrpOptions dialog(&form_);
    connect(&dialog, &TFrmGrpOptions::groupsChanged, this, &AnalysisMode::mnRefreshGraphsClick);
    dialog.exec();
}

void AnalysisMode::mnRefreshOptionsClick()
{
    // No signal is connected: closing this dialog does not start a refresh from here.
    TAskRefreshDlg dialog(&form_);
    dialog.exec();
}
