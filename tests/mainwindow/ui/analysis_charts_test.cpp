// The Analysis page's chart: its twelve charts, the chart commands as one group, the top sets, printing, and
// the page at every size.
#include "analysis_fixture.h"
#include "OpenedWindows.h"

#include "analysis/TopSetsSearch.h"
#include "analysis/ui/AnyPairSets.h"
#include "analysis/ui/GroupingsGrids.h"
#include "mainwindow/ui/ToolBarPanel.h"
#include "mainwindow/ui/analysis/FrequencyGrids.h"
#include "mainwindow/ui/performance/PerformanceChart.h"

#include <QChart>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QPieSlice>
#include <QPieSeries>
#include <QPointer>
#include <QPrinter>
#include <QTableView>
#include <QTabBar>
#include <QTimer>
#include <array>

using namespace analysis_test;

namespace {
struct ChartCommandCase {
    int tag;
    Cmd item;
    Cmd button;
};
const ChartCommandCase ChartCommands[] = {
    {11, Cmd::Histogram1, Cmd::tbHistogram},          {12, Cmd::OverDueHist, Cmd::tbOverdue},
    {13, Cmd::TopTenHot1, Cmd::tbTopTenHot},          {14, Cmd::TopTenCold1, Cmd::tbTopTenCold},
    {15, Cmd::TopTenDue1, Cmd::tbTenOverdue},         {16, Cmd::TopPeriodicFreq1, Cmd::tbPeriodicFreq},
    {17, Cmd::TopPeriodicDue1, Cmd::tbPeriodicPattern}, {18, Cmd::TopTenMustPlay1, Cmd::tbPredictions},
    {19, Cmd::HitsFromGraphs1, Cmd::tbGraphHits},     {20, Cmd::MnPair, Cmd::tbPair},
    {21, Cmd::MnTriplePair, Cmd::tbTriplePair},       {22, Cmd::mnAnyPair, Cmd::tbAnyPair},
};

// The chart commands that are checked, by Tag ("i" an item, "b" a button).
QStringList checkedChartCommands(const TForm1& form)
{
    QStringList on;
    for (const ChartCommandCase& c : ChartCommands) {
        if (form.command(c.item)->isChecked())
            on << QStringLiteral("i%1").arg(c.tag);
        if (form.command(c.button)->isChecked())
            on << QStringLiteral("b%1").arg(c.tag);
    }
    return on;
}

// Clicks OK on every top-sets window once its search has a result; counts the windows.
class TopSetsWindowCloser : public QObject {
public:
    TopSetsWindowCloser()
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* w = qobject_cast<TfrmAnyPairSets*>(QApplication::activeModalWidget());
            if (w && w != opened_) {
                opened_ = w;
                opened_windows::expectOpenedWhole(*w);
            }
            if (!w || w->searching() || w->result().lines.isEmpty() || w == last_)
                return;
            last_ = w;
            ++windows;
            QTest::mouseClick(w->OKBtn, Qt::LeftButton);
        });
        timer_.start();
    }
    int windows = 0;

private:
    QTimer timer_;
    QPointer<TfrmAnyPairSets> last_;
    QPointer<TfrmAnyPairSets> opened_;
};

int pdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}
}

// Titles and foot texts of the twelve charts with the game's top-list size (7), its k (5) and its 30 draws;
// blanks at the end of a text stay.
TEST_F(AnalysisWindow, EachChartShowsItsTitleAndFootText)
{
    open(QStringLiteral("Lotto 6"));
    ASSERT_EQ(TopMax, 7);
    ASSERT_EQ(CurrentGame.AnyPairNo, 5);
    struct Case {
        int index;
        const char* title;
        const char* foot;
    };
    const Case cases[] = {
        {0, "Histogram", "Graph displays how many times a number was drawn in the last 30 draws"},
        {1, "Overdue Histogram", "Graph displays how many draws have passed since a number was drawn last"},
        {2, "Top 7 Hot", "Graph displays the TOP 7 most frequent numbers in the last 30 draws"},
        {3, "Top 7 Cold", "Graph displays the TOP 7 least frequent numbers in the last 30 draws"},
        {4, "Top 7 Overdue", "Graph displays the TOP 7 numbers with the longest elapsed draws since last drawn"},
        {5, "Top Periodic Frequency", "Graph displays the TOP numbers that are due because of their periodic frequency"},
        {6, "Top Periodic Pattern", "Graph displays the TOP numbers that are due because of their periodic pattern"},
        {7, "Top 7 Predictions", "Graph displays the TOP 7 numbers that Dravik Ternis predicts for the next draw"},
        {8, "Statistical Hits From Top Graphs",
         "Pie chart displays the percentage of numbers drawn from the TOP graphs          "},
        {9, "Top 7 Pairs", "Graph displays the TOP 7 most often drawn pairs in the last 30 draws"},
        {10, "Top 7 Triples", "Graph displays the TOP 7 most often drawn triples in the last 30 draws"},
        {11, "Top 7 Sets of 5 ", "Graph displays the TOP 7 most often drawn sets of 5 in the last 30 draws"},
    };
    form->resize(1280, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.index == 8)
            prompt.expectAsk(QStringLiteral("was never run"), mbNo);
        mode()->ShowChart(c.index);
        EXPECT_EQ(chart()->ShownIndex(), c.index);
        EXPECT_EQ(chart()->Title(), QString::fromLatin1(c.title));
        EXPECT_EQ(chart()->FootText(), QString::fromLatin1(c.foot));
        EXPECT_EQ(chart()->chart()->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(chart()->ShownFootText(), QString::fromLatin1(c.foot));   // nothing elided at this width
    }
    // The top lists hold TopMax bars; the histograms one per number.
    mode()->ShowChart(2);
    EXPECT_EQ(chart()->PointCount(), 7);
    mode()->ShowChart(0);
    EXPECT_EQ(chart()->PointCount(), 49);
    EXPECT_EQ(chart()->toolTip(), QStringLiteral("Every fifth line is of a different color for easier reading"));
    // A narrow chart elides the foot instead of widening the window.
    form->resize(640, 480);
    spinFor(50);
    EXPECT_LE(chart()->width(), 640);
    EXPECT_EQ(chart()->FootText(), QString::fromLatin1(cases[0].foot));
}

TEST_F(AnalysisWindow, ChartButtonsAndMenuItemsActAsOneGroup)
{
    open(QStringLiteral("Lotto 6"));
    // Opening the game chose the histogram.
    EXPECT_EQ(checkedChartCommands(*form), (QStringList{"i11", "b11"}));
    EXPECT_EQ(chart()->ShownIndex(), 0);
    for (const ChartCommandCase& c : ChartCommands) {
        if (c.tag > 19)
            continue;
        for (bool byButton : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.tag << (byButton ? " button" : " item"));
            if (c.tag == 19)
                prompt.expectAsk(QStringLiteral("was never run"), mbNo);
            if (byButton)
                QTest::mouseClick(button(c.button), Qt::LeftButton);
            else
                command(c.item)->trigger();
            EXPECT_EQ(checkedChartCommands(*form),
                      (QStringList{QStringLiteral("i%1").arg(c.tag), QStringLiteral("b%1").arg(c.tag)}));
            EXPECT_EQ(chart()->ShownIndex(), c.tag - 11);
            // Printing follows the points: a never-run pie has none.
            EXPECT_EQ(command(Cmd::tbPrintGraph)->isEnabled(), c.tag != 19);
            EXPECT_EQ(command(Cmd::MnPrintGraph)->isEnabled(), c.tag != 19);
            EXPECT_EQ(chart()->ScrollBar1()->isVisible(), false);
        }
    }
    // The top sets join the group.
    TopSetsWindowCloser closer;
    command(Cmd::tbTriplePair)->trigger();
    EXPECT_EQ(closer.windows, 1);
    EXPECT_EQ(checkedChartCommands(*form), (QStringList{"i21", "b21"}));
    command(Cmd::TopTenHot1)->trigger();
    EXPECT_EQ(checkedChartCommands(*form), (QStringList{"i13", "b13"}));
}

TEST_F(AnalysisWindow, PairsAreSearchedOnceAndAgainAfterReset)
{
    open(QStringLiteral("Lotto 6"));
    TopSetsWindowCloser closer;
    command(Cmd::tbPair)->trigger();
    ASSERT_EQ(closer.windows, 1);
    EXPECT_TRUE(TopPairsTable[0].Filled);
    EXPECT_EQ(chart()->ShownIndex(), 9);
    EXPECT_EQ(chart()->PointCount(), 7);   // the top 7 pairs
    EXPECT_EQ(chart()->Title(), QStringLiteral("Top 7 Pairs"));
    EXPECT_TRUE(command(Cmd::tbPrintGraph)->isEnabled());
    const QString firstPair = Chart1Series[9].Point(0).label;
    EXPECT_EQ(firstPair.size(), 5) << firstPair.toStdString();   // "nn,nn"

    // Shown again without a search, by the item as by the button.
    command(Cmd::MnPair)->trigger();
    command(Cmd::tbPair)->trigger();
    EXPECT_EQ(closer.windows, 1);
    EXPECT_EQ(chart()->PointCount(), 7);

    // Reset forgets the pairs (and only them); the next command searches again.
    command(Cmd::tbTriplePair)->trigger();
    ASSERT_EQ(closer.windows, 2);
    command(Cmd::MnPairs)->trigger();
    EXPECT_FALSE(TopPairsTable[0].Filled);
    EXPECT_FALSE(CurrentGame.PairsUpdated);
    EXPECT_EQ(Chart1Series[9].Count(), 0);
    EXPECT_TRUE(TopTriplesTable[0].Filled);
    command(Cmd::tbPair)->trigger();
    EXPECT_EQ(closer.windows, 3);
    EXPECT_EQ(chart()->PointCount(), 7);
    EXPECT_EQ(Chart1Series[9].Point(0).label, firstPair);

    // Another game starts without results.
    open(QStringLiteral("Hundred"));
    EXPECT_FALSE(TopPairsTable[0].Filled);
    EXPECT_FALSE(TopTriplesTable[0].Filled);
    command(Cmd::tbPair)->trigger();
    EXPECT_EQ(closer.windows, 4);
}

TEST_F(AnalysisWindow, SetsOfKTakeTheGamesKAndStoreIt)
{
    open(QStringLiteral("Lotto 6"));
    TopSetsWindowCloser closer;
    command(Cmd::mnAnyPair)->trigger();
    ASSERT_EQ(closer.windows, 1);
    EXPECT_EQ(chart()->ShownIndex(), 11);
    EXPECT_EQ(chart()->Title(), QStringLiteral("Top 7 Sets of 5 "));
    ASSERT_GT(Chart1Series[11].Count(), 0);
    EXPECT_EQ(Chart1Series[11].Point(0).label.size(), 14);   // five numbers
    RegSettings reg;
    EXPECT_EQ(reg.ReadInteger(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("AnyPairNo"), 0), 5);
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
}

TEST_F(AnalysisWindow, PrintingAChartGivesOnePageAndAFailureSaysSo)
{
    open(QStringLiteral("Lotto 6"));
    const QString pdf = TestEnv::outputFolder() + QStringLiteral("analysis-chart-print.pdf");
    QFile::remove(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    int dialogs = 0;
    mode()->printHooks.printer = &printer;
    mode()->printHooks.printDialog = [&dialogs](QPrinter&) {
        ++dialogs;
        return true;
    };
    command(Cmd::TopTenHot1)->trigger();
    const QBrush background = chart()->chart()->backgroundBrush();
    ASSERT_TRUE(command(Cmd::tbPrintGraph)->isEnabled());
    command(Cmd::tbPrintGraph)->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(chart()->chart()->backgroundBrush(), background);
    EXPECT_TRUE(prompt.messages().empty());

    // The dialog's Cancel prints nothing.
    QFile::remove(pdf);
    mode()->printHooks.printDialog = [](QPrinter&) { return false; };
    command(Cmd::MnPrintGraph)->trigger();
    EXPECT_FALSE(QFile::exists(pdf));

    // A printer that cannot start: a beep and the error box; the chart keeps its look.
    printer.setOutputFileName(TestEnv::home() + QStringLiteral("no/such/folder/chart.pdf"));
    mode()->printHooks.printDialog = [](QPrinter&) { return true; };
    const int beeps = prompt.beeps();
    command(Cmd::tbPrintGraph)->trigger();
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    ASSERT_EQ(prompt.messageTexts().size(), 1);
    EXPECT_TRUE(prompt.messageTexts()[0].startsWith(QStringLiteral("Error printing chart! \r\n")));
    EXPECT_EQ(chart()->chart()->backgroundBrush(), background);
}

// The page with a game open, every inner page, at the smallest, the program's and a large size: nothing overlaps,
// no text is cut, and the pictures are kept.
TEST_F(AnalysisWindow, ThePageAtEverySizeShowsEverythingWhole)
{
    open(QStringLiteral("Lotto 6"));
    command(Cmd::mnModeAnalysis)->trigger();
    const QSize sizes[] = {{640, 480}, {800, 580}, {1280, 1000}};
    const char* sheets[] = {"charts", "groupings", "frequency", "positions"};
    QTabWidget* inner = form->PageControl3();
    for (const QSize& size : sizes) {
        form->resize(size);
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " " << sheets[page]);
            inner->setCurrentIndex(page);
            spinFor(50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(form->size(), size);   // nothing of the page widens the window
            // The page's own content (the window frame and the tool bars' look are checked with the frame); the
            // tool bar and the chart beside each other, the inner page's tabs whole.
            QWidget* content = std::array<QWidget*, 4>{mode()->Chart1(), mode()->groupingsPanel(),
                                                       mode()->frequencyPanel(), mode()->positionHitsPanel()}[page];
            ui_checks::expectReadable(*content);
            EXPECT_EQ(content->mapTo(form.get(), QPoint()).x() >= 0, true);
            EXPECT_LE(content->mapTo(form.get(), QPoint(content->width(), 0)).x(), form->width());
            const QWidget* bar = form->analysisPage()->toolBar();
            EXPECT_FALSE(QRect(bar->mapTo(form.get(), QPoint()), bar->size())
                             .intersects(QRect(mode()->Chart1()->mapTo(form.get(), QPoint()), mode()->Chart1()->size())));
            for (int t = 0; t < inner->count(); ++t)
                EXPECT_GE(inner->tabBar()->tabRect(t).width(),
                          inner->tabBar()->fontMetrics().horizontalAdvance(inner->tabText(t)));
            ui_checks::save(*form, QStringLiteral("analysis-%1-%2x%3.png")
                                       .arg(QString::fromLatin1(sheets[page]))
                                       .arg(size.width())
                                       .arg(size.height()));
        }
    }
    inner->setCurrentIndex(0);
}

// The grids of the other inner pages follow the game: the groupings and positional hits of its draws, and the
// skip counts of the last analysis.
TEST_F(AnalysisWindow, TheGridPagesShowTheGamesAnalysis)
{
    open(QStringLiteral("Lotto 6"));
    const auto* groupings = mode()->groupingsPanel();
    ASSERT_TRUE(waitFor([this] { return !mode()->groupings()->IsRunning(); }));
    EXPECT_EQ(groupings->groupModel()->drawRows(), 30);
    EXPECT_EQ(mode()->positionHitsPanel()->hitsModel()->rowCount() > 0, true);

    const TRepeatingFrequencyPanel* frequency = mode()->frequencyPanel();
    ASSERT_EQ(frequency->countsModel()->rowCount(), 49);
    EXPECT_EQ(frequency->countsModel()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("#1"));
    EXPECT_EQ(frequency->countsModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_EQ(frequency->maxModel()->rowCount(), 49);
    EXPECT_EQ(frequency->countsModel()->columnCount(), frequency->maxModel()->columnCount());
    // Number 1 is in the fixture's draws 1, 15, 22 and 29: skips of 1, 14, 7 and 7 draws.
    auto cell = [frequency](int skip) {
        return frequency->countsModel()->data(frequency->countsModel()->index(0, skip - 1), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(cell(1), QStringLiteral("1"));
    EXPECT_EQ(cell(2), QStringLiteral("-"));
    EXPECT_EQ(cell(7), QStringLiteral("2"));
    EXPECT_EQ(cell(14), QStringLiteral("1"));
    // No skips of 2 for the first number: no example.
    EXPECT_TRUE(frequency->PnlXYexample->text().isEmpty());
    EXPECT_EQ(frequency->lblXsGrid, form->control(FormControl::lblXsGrid));

    // Another game: its own rows only.
    open(QStringLiteral("Five"));
    ASSERT_TRUE(waitFor([this] { return !mode()->groupings()->IsRunning(); }));
    EXPECT_EQ(groupings->groupModel()->drawRows(), 5);
}

// The histogram of the real 6-of-49 history, Top Hot, the thorough analysis' pie and the top pairs, as pictures
// for a person to look at.
TEST_F(AnalysisWindow, RealHistoryCharts)
{
    importRealHistory();
    storeGameValue(QStringLiteral("Lotto 649"), QStringLiteral("DrawsToAnalyze"), QStringLiteral("30"));
    open(QStringLiteral("Lotto 649"));
    EXPECT_EQ(CurrentGame.DrawCount, 3621);
    command(Cmd::mnModeAnalysis)->trigger();
    form->resize(1000, 760);
    spinFor(50);
    auto picture = [this](const QString& name) {
        spinFor(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui_checks::expectReadable(*chart());
        ui_checks::save(*chart(), QStringLiteral("analysis-real-%1.png").arg(name));
    };

    command(Cmd::Histogram1)->trigger();
    EXPECT_EQ(chart()->PointCount(), 49);
    EXPECT_EQ(chart()->FootText(), QStringLiteral("Graph displays how many times a number was drawn in the last 3621 draws"));
    picture(QStringLiteral("histogram"));

    command(Cmd::tbTopTenHot)->trigger();
    EXPECT_EQ(chart()->PointCount(), 10);
    picture(QStringLiteral("top-hot"));
    command(Cmd::tbTopTenCold)->trigger();
    EXPECT_EQ(chart()->PointCount(), 10);
    picture(QStringLiteral("top-cold"));

    prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?"), mbYes);
    command(Cmd::tbThoroughAnalysis)->trigger();
    ASSERT_TRUE(waitFor([this] { return !mode()->ThoroughRunning(); }));
    command(Cmd::HitsFromGraphs1)->trigger();
    EXPECT_EQ(chart()->ShownIndex(), 8);
    EXPECT_EQ(chart()->PointCount(), 7);
    EXPECT_TRUE(chart()->ScrollBar1()->isVisible());
    EXPECT_TRUE(command(Cmd::tbPrintGraph)->isEnabled());
    picture(QStringLiteral("pie"));
    // The bar turns the pie.
    chart()->ScrollBar1()->setValue(90);
    auto* pie = qobject_cast<QPieSeries*>(chart()->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->pieStartAngle(), 90);

    TopSetsWindowCloser closer;
    command(Cmd::tbPair)->trigger();
    ASSERT_EQ(closer.windows, 1);
    EXPECT_EQ(chart()->PointCount(), 10);
    picture(QStringLiteral("pairs"));
}

// The texts a chart shows: its title, foot, axis titles and labels, bar values and slice labels.
static QStringList shownTexts(QChartView& view)
{
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items()) {
        if (!item->isVisible())
            continue;
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item); t && !t->text().isEmpty())
            texts << t->text();
        else if (auto* g = dynamic_cast<QGraphicsTextItem*>(item); g && !g->toPlainText().isEmpty())
            texts << g->toPlainText();
    }
    return texts;
}

// A chart shows only its own series: the Statistical Hits charts opened right after a top-sets search (and the
// hits of the Performance page after its bars) keep none of the axes, labels or titles of the chart before.
TEST_F(AnalysisWindow, TheStatisticalHitsChartShowsNothingOfTheChartBefore)
{
    open(QStringLiteral("Lotto 6"));
    command(Cmd::mnModeAnalysis)->trigger();
    form->resize(900, 640);
    {
        TopSetsWindowCloser closer;
        command(Cmd::tbAnyPair)->trigger();
        ASSERT_EQ(closer.windows, 1);
    }
    ASSERT_EQ(chart()->ShownIndex(), 11);
    spinFor(50);
    ASSERT_FALSE(shownTexts(*chart()).filter(QStringLiteral(",")).isEmpty());   // the sets' labels

    prompt.expectAsk(QStringLiteral("Thorough Statistical Analysis was never run"), mbNo);
    command(Cmd::tbGraphHits)->trigger();
    spinFor(50);
    EXPECT_EQ(chart()->ShownIndex(), 8);
    EXPECT_EQ(chart()->PointCount(), 0);
    EXPECT_TRUE(chart()->chart()->axes().isEmpty());
    QStringList own{chart()->Title(), chart()->ShownFootText()};
    for (const QString& text : shownTexts(*chart()))
        EXPECT_TRUE(own.contains(text)) << text.toStdString();
    ui_checks::save(*chart(), QStringLiteral("analysis-stat-hits-after-sets.png"));

    // The Performance page: its bars, then the hits against the top graphs of an empty panel.
    command(Cmd::mnModePerformance)->trigger();
    QChartView* chart2 = form->completeSystems()->Chart2();
    command(Cmd::tbCheckPerf)->trigger();
    spinFor(50);
    ASSERT_FALSE(chart2->chart()->axes().isEmpty());
    command(Cmd::tbGraphHit2)->trigger();
    spinFor(50);
    own = QStringList{chart2->chart()->title()};
    for (const QString& text : shownTexts(*chart2))
        EXPECT_TRUE(own.contains(text) || text.startsWith(QStringLiteral("Standard Numbers picked")))
            << text.toStdString();
    ui_checks::save(*chart2, QStringLiteral("performance-stat-hits-after-bars.png"));

    // Run, the pie holds the top graphs' shares only.
    command(Cmd::mnModeAnalysis)->trigger();
    command(Cmd::tbAnyPair)->trigger();
    ASSERT_EQ(chart()->ShownIndex(), 11);
    prompt.expectAsk(QStringLiteral("Thorough Statistical Analysis was never run"), mbYes);
    prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?"), mbYes);
    command(Cmd::tbGraphHits)->trigger();
    ASSERT_TRUE(waitFor([this] { return !mode()->ThoroughRunning() && chart()->PointCount() > 0; }));
    spinFor(50);
    EXPECT_EQ(chart()->ShownIndex(), 8);
    EXPECT_EQ(chart()->chart()->series().size(), 1);
    auto* pie = qobject_cast<QPieSeries*>(chart()->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    for (QPieSlice* slice : pie->slices())
        EXPECT_FALSE(slice->label().contains(QLatin1Char(','))) << slice->label().toStdString();
    EXPECT_TRUE(chart()->chart()->axes().isEmpty());
    for (const QString& text : shownTexts(*chart()))
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << text.toStdString();
    ui_checks::save(*chart(), QStringLiteral("analysis-stat-hits-run-after-sets.png"));
}

// "Include Bonus Numbers In Analysis" in a 6-of-49 game with one bonus: the item can be used, the game keeps
// its state, and the histogram counts the bonus numbers while it is checked.
TEST_F(AnalysisWindow, TheBonusNumbersJoinTheAnalysisOfAGameWithABonus)
{
    importRealHistory();
    open(QStringLiteral("Lotto 649"));
    command(Cmd::mnModeAnalysis)->trigger();
    QAction* bonus = command(Cmd::mnBonusAnalysis);
    ASSERT_TRUE(bonus->isEnabled());
    ASSERT_FALSE(bonus->isChecked());
    auto histogramTotal = [] {
        double total = 0;
        for (const ChartPoint& p : Chart1Series[0].points())
            total += p.value;
        return total;
    };
    EXPECT_EQ(histogramTotal(), 6.0 * CurrentGame.DrawCount);

    bonus->trigger();
    ASSERT_TRUE(waitFor([] { return !CurrentGame.GroupingRunning; }));
    EXPECT_TRUE(bonus->isChecked());
    EXPECT_EQ(histogramTotal(), 7.0 * CurrentGame.DrawCount);
    EXPECT_EQ(chart()->ShownIndex(), 0);
    EXPECT_EQ(RegSettings().ReadString(GameSection(QStringLiteral("Lotto 649")), QStringLiteral("AnalyzeBonus"), {}),
              QStringLiteral("1"));

    // Opened again, the game takes its stored state; a game without a bonus cannot use the item.
    open(QStringLiteral("Lotto 6"));
    EXPECT_FALSE(command(Cmd::mnBonusAnalysis)->isEnabled());
    EXPECT_FALSE(command(Cmd::mnBonusAnalysis)->isChecked());
    open(QStringLiteral("Lotto 649"));
    EXPECT_TRUE(command(Cmd::mnBonusAnalysis)->isChecked());
    EXPECT_EQ(histogramTotal(), 7.0 * CurrentGame.DrawCount);

    command(Cmd::mnBonusAnalysis)->trigger();
    ASSERT_TRUE(waitFor([] { return !CurrentGame.GroupingRunning; }));
    EXPECT_EQ(histogramTotal(), 6.0 * CurrentGame.DrawCount);
    EXPECT_EQ(RegSettings().ReadString(GameSection(QStringLiteral("Lotto 649")), QStringLiteral("AnalyzeBonus"), {}),
              QStringLiteral("0"));
}
