// The top-sets window driven offscreen: the search on show, the grid, info texts, the chart, stopping, closing
// while a search runs, changing k, the modal entry point and what a person sees at the smallest window size.
#include "../AnalysisFixtures.h"
#include "../TopSetsFixtures.h"
#include "EventLoopWait.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "analysis/TopSetsChart.h"
#include "analysis/TopSetsSearch.h"
#include "analysis/ui/AnyPairSets.h"
#include "analysis/ui/SetsChart.h"
#include "common/DateTime.h"
#include "common/JobRegistry.h"
#include "data/table/Table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace TopSetsFixtures;

namespace {

// Counting is held to one thread and a small budget of 1048576 so that a search over 3000 keno
// draws for sets of 8 is still running when a test clicks Cancel or changes k. Tests that only
// need a result leave the tuning at its default.
TopSetsTuning endless()
{
    TopSetsTuning t;
    t.threads = 1;
    t.counting = TopSetsTuning::Counting::Hashed;
    t.large = TopSetsTuning::Large::EachDraw;
    t.memoryBudget = 1 << 20;
    return t;
}

// Reads the model instead of the painted rows, so lines scrolled out of view count too.
QStringList gridLines(TfrmAnyPairSets& w)
{
    QStringList out;
    QAbstractItemModel* m = w.grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

// Visible children of one parent that overlap, by name.
QStringList overlaps(QWidget* parent)
{
    QStringList found;
    QList<QWidget*> kids;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !w->isWindow())
            kids << w;
    // Each pair is compared once. QRect treats neighbours as separate: a widget ending at x = 99
    // does not intersect one starting at x = 100.
    for (int i = 0; i < kids.size(); ++i) {
        for (int j = i + 1; j < kids.size(); ++j)
            if (kids[i]->geometry().intersects(kids[j]->geometry()))
                found << kids[i]->objectName() + QStringLiteral(" / ") + kids[j]->objectName();
        // geometry() is relative to the parent, so only siblings can be compared directly. Deeper
        // levels are checked by recursing into each child.
        found << overlaps(kids[i]);
    }
    return found;
}

class AnyPairSetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnalysisFixtures::openGame(AnalysisFixtures::lotto649(), 10, QStringLiteral("Lotto 649"));
        // The running flag, the three top tables and the chart series are globals that outlive a
        // test. Clearing them here keeps rows of an earlier search from satisfying or breaking the
        // Filled and Count() checks.
        TopSetsRunning = false;
        for (auto* t : {&TopPairsTable, &TopTriplesTable, &TopSetsTable})
            t->fill(PairRec{});
        for (ChartSeries& s : Chart1Series)
            s.Clear();
    }
    void TearDown() override
    {
        // The window goes first, then any job still counting gets a bounded time to end, and only
        // then is the shared flag lowered for the next test.
        window.reset();
        JobRegistry::instance().cancelAllAndWait(20000);
        TopSetsRunning = false;
    }

    // Replaces the window of an earlier call, so a reference returned before dangles after the
    // next open() or window.reset(). The tuning has to be set before show(), because showing is
    // what leads to the search.
    TfrmAnyPairSets& open(std::vector<TSmallIntArray> draws, int k, int top, int series,
                          const GameShape& shape = TopSetsFixtures::shape(1, 49, 6), const TopSetsTuning& tuning = {})
    {
        window = std::make_unique<TfrmAnyPairSets>(std::move(draws), shape, k, top, series);
        window->setTuning(tuning);
        window->resize(640, 440);
        window->show();
        return *window;
    }
    // The spy counts from its creation, so a second search on the same window is awaited with
    // count = 2. Creating the spy after open() is early enough: the search is started by a timer,
    // which cannot fire before the event loop runs.
    bool finished(TfrmAnyPairSets& w, QSignalSpy& spy, int count = 1)
    {
        return test_support::waitFor([&] { return spy.count() >= count && !w.searching(); }, 30000);
    }
    // A gauge above zero shows that counting has advanced, not merely that the search was
    // requested.
    bool searchUnderWay(TfrmAnyPairSets& w)
    {
        return test_support::waitFor([&] { return w.searching() && w.GaugTopSets->value() > 0; }, 10000);
    }

    // Declared before the window, so it is constructed first and destroyed after it.
    ScriptedPrompt prompt;
    std::unique_ptr<TfrmAnyPairSets> window;
};

TEST_F(AnyPairSetsTest, TheSearchOnShowFillsTheGridTheSeriesAndTheTopTable)
{
    const std::vector<TSmallIntArray> draws = lotto649Draws();
    TfrmAnyPairSets& w = open(draws, 2, 10, 9);
    QSignalSpy spy(&w, &TfrmAnyPairSets::searchFinished);
    EXPECT_TRUE(w.searching() || spy.count() == 0);   // started by the timer shortly after showing
    ASSERT_TRUE(finished(w, spy));

    // The same search called directly, with default tuning, gives the reference; the window has to
    // show exactly these lines in this order.
    const QStringList expected = FindTopSets(draws, 2, 10, TopSetsFixtures::shape(1, 49, 6)).lines;
    EXPECT_EQ(gridLines(w), expected);
    EXPECT_EQ(w.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TOP SETS OF 2"));
    EXPECT_EQ(w.pnlHeader->text(), QStringLiteral("Top 10 Number Sets of 2"));
    EXPECT_FALSE(w.spedAmtSet->isEnabled());   // the pairs view keeps k = 2
    EXPECT_TRUE(w.OKBtn->isEnabled());
    EXPECT_FALSE(w.CancelBtn->isEnabled());
    EXPECT_FALSE(w.GaugTopSets->isVisible());
    EXPECT_FALSE(TopSetsRunning);

    // The series number selects the view: 9 goes with TopPairsTable, 10 with TopTriplesTable and
    // 11 with TopSetsTable. Only the last lets the user change k.
    ASSERT_EQ(Chart1Series[9].Count(), 10);
    QString set;
    int count = 0;
    // Splits a grid line into its parts through the two out parameters: "3  :  05" gives the set
    // "05" and the count 3.
    ASSERT_TRUE(SplitTopSetsLine(expected[0], set, count));
    EXPECT_EQ(Chart1Series[9].Point(0).label, set);
    EXPECT_EQ(Chart1Series[9].Point(0).value, count);
    EXPECT_EQ(TopPairsTable[0].SetText, set);
    EXPECT_EQ(TopPairsTable[0].Count, count);
    EXPECT_TRUE(TopPairsTable[9].Filled);
    // Ten results fill rows 0 to 9, so row 10 is the first that must stay empty.
    EXPECT_FALSE(TopPairsTable[10].Filled);

    // A click on a row tells what it means.
    const QModelIndex second = w.grid->model()->index(1, 0);
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates
    // as well.
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->visualRect(second).center());
    ASSERT_TRUE(SplitTopSetsLine(expected[1], set, count));
    EXPECT_EQ(w.pnlInfo->text(), QStringLiteral("Numbers [%1] were drawn together %2 times - (double-click to view "
                                                "graph or right-click to preview)")
                                     .arg(set)
                                     .arg(count));
    // The arrow keys do the same.
    QTest::keyClick(w.grid, Qt::Key_Down);
    // The click left row 1 current, so Down moves to row 2 and the text must describe expected[2].
    ASSERT_TRUE(SplitTopSetsLine(expected[2], set, count));
    EXPECT_TRUE(w.pnlInfo->text().startsWith(QStringLiteral("Numbers [%1] were drawn together").arg(set)))
        << w.pnlInfo->text().toStdString();
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(AnyPairSetsTest, KOneAfterALongerResultLeavesNoStaleRows)
{
    // Five numbers in all: ten pairs but only five single numbers.
    const std::vector<TSmallIntArray> draws = {numbers({1, 2, 3}), numbers({2, 3, 4}), numbers({3, 4, 5}),
                                               numbers({1, 4, 5}), numbers({1, 2, 5})};
    TfrmAnyPairSets& w = open(draws, 2, 10, 11);
    QSignalSpy spy(&w, &TfrmAnyPairSets::searchFinished);
    ASSERT_TRUE(finished(w, spy));
    EXPECT_EQ(gridLines(w).size(), 10);
    ASSERT_TRUE(w.spedAmtSet->isEnabled());

    // Changing the value is enough to start the second search; no button is pressed. The wait
    // below therefore asks for the second signal.
    w.spedAmtSet->setValue(1);
    ASSERT_TRUE(finished(w, spy, 2));
    EXPECT_EQ(w.amountSet(), 1);
    // Each number occurs in three of the five draws, so every count is 3 and this also fixes the
    // order of ties: the higher number comes first.
    EXPECT_EQ(gridLines(w), QStringList({QStringLiteral("3  :  05"), QStringLiteral("3  :  04"),
                                         QStringLiteral("3  :  03"), QStringLiteral("3  :  02"),
                                         QStringLiteral("3  :  01")}));
    EXPECT_EQ(w.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("TOP SETS OF 1"));
    EXPECT_EQ(w.pnlHeader->text(), QStringLiteral("Top 10 Number Sets of 1"));
    EXPECT_EQ(Chart1Series[11].Count(), 5);
    // The pairs filled rows 0 to 9, while the single numbers need only 0 to 4. Row 5 must have
    // been emptied, not left with a pair.
    EXPECT_FALSE(TopSetsTable[5].Filled);

    // A single number reads "was drawn".
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                      w.grid->visualRect(w.grid->model()->index(0, 0)).center());
    EXPECT_TRUE(w.pnlInfo->text().startsWith(QStringLiteral("Number [05] was drawn 3 times - ")));

    // OK keeps the new k for the Top Sets command.
    QSignalSpy changed(&w, &TfrmAnyPairSets::anyPairNoChanged);
    // OK does three things checked below: it stores k in CurrentGame.AnyPairNo, emits
    // anyPairNoChanged once with the new k, and hides the window.
    QTest::mouseClick(w.OKBtn, Qt::LeftButton);
    EXPECT_EQ(CurrentGame.AnyPairNo, 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_FALSE(w.isVisible());
}

// The grid's field is as wide as the longest line: a count of six digits does not cut the set off.
TEST_F(AnyPairSetsTest, ACountOfManyDigitsKeepsItsWholeLine)
{
    // Every draw holds the one pair 01,02, so the result is a single row with the count 100000,
    // although ten were asked for.
    const std::vector<TSmallIntArray> draws(100000, numbers({1, 2}));
    TfrmAnyPairSets& w = open(draws, 2, 10, 11);
    QSignalSpy spy(&w, &TfrmAnyPairSets::searchFinished);
    ASSERT_TRUE(finished(w, spy));
    EXPECT_EQ(gridLines(w), QStringList({QStringLiteral("100000  :  01,02")}));
}

// Cancel while a search runs: Yes stops it and keeps the window with the sets counted so far; No closes the
// window, which first stops the search and waits for it.
TEST_F(AnyPairSetsTest, CancelWhileSearchingStopsTheSearch)
{
    struct Case {
        const char* what;
        MsgButton answer;
        bool staysOpen;
    };
    const Case cases[] = {{"Yes", mbYes, true}, {"No", mbNo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmAnyPairSets& w = open(kenoDraws(3000, 21), 8, 10, 11, TopSetsFixtures::shape(1, 80, 10), endless());
        QSignalSpy spy(&w, &TfrmAnyPairSets::searchFinished);
        ASSERT_TRUE(searchUnderWay(w));
        EXPECT_TRUE(TopSetsRunning);
        EXPECT_TRUE(w.CancelBtn->isEnabled());
        EXPECT_FALSE(w.OKBtn->isEnabled());
        EXPECT_TRUE(w.GaugTopSets->isVisible());

        // The answer must be queued before the click, since the question is asked while the click
        // is being handled.
        prompt.expectAsk(QStringLiteral("Cancel Top Sets search?"), c.answer);
        QTest::mouseClick(w.CancelBtn, Qt::LeftButton);
        // A stopped search also emits searchFinished, in both cases, so the same wait works for a
        // window that stays and for one that closes.
        ASSERT_TRUE(finished(w, spy));
        EXPECT_TRUE(w.result().stopped);
        EXPECT_EQ(w.isVisible(), c.staysOpen);
        // Only an upper bound can be checked: how many sets were found depends on how far the
        // search got.
        EXPECT_LE(gridLines(w).size(), 10);
        EXPECT_FALSE(TopSetsRunning);
        EXPECT_TRUE(w.OKBtn->isEnabled());
        // The job may leave the registry a little after the window reports the end, so this is
        // waited for, not checked at once.
        EXPECT_TRUE(test_support::waitFor(
            [] { return !JobRegistry::instance().isRunning(JobRegistry::Kind::TopSets); }, 5000));
        // TearDown runs only after both cases, so each pass removes its own window before the next
        // one opens.
        window.reset();
    }
}

TEST_F(AnyPairSetsTest, ChangingKWhileSearchingAsksAndPutsThePreviousValueBack)
{
    TfrmAnyPairSets& w = open(kenoDraws(3000, 23), 8, 10, 11, TopSetsFixtures::shape(1, 80, 10), endless());
    QSignalSpy spy(&w, &TfrmAnyPairSets::searchFinished);
    ASSERT_TRUE(searchUnderWay(w));
    prompt.expectAsk(QStringLiteral("Cancel Top Sets search?"), mbNo);
    // The question comes up inside setValue(). With No the search goes on, and both the spin box
    // and amountSet() must be at 8 again when the call returns.
    w.spedAmtSet->setValue(7);
    EXPECT_EQ(w.spedAmtSet->value(), 8);
    EXPECT_EQ(w.amountSet(), 8);
    EXPECT_TRUE(w.searching());

    // Closing the program stops the search and waits for it; the window shows what was counted.
    EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(10000));
    // The job has ended by now, but the window still has to take in the result, which needs the
    // event loop that this wait runs.
    ASSERT_TRUE(finished(w, spy));
    EXPECT_TRUE(w.result().stopped);
    EXPECT_TRUE(w.isVisible());
    // Exactly one signal: the refused value 7 did not start a search of its own.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(AnyPairSetsTest, DoubleClickShowsTheChartOfTheList)
{
    TfrmAnyPairSets& w = open(lotto649Draws(), 3, 10, 10);
    QSignalSpy spy(&w, &TfrmAnyPairSets::searchFinished);
    ASSERT_TRUE(finished(w, spy));

    QString title, caption;
    // Stays at -1 if the chart never opens, which tells that case from a chart without bars.
    int bars = -1;
    unsigned colour = 0;
    // Set up before the double click, because the modal chart blocks that call until it is closed.
    // The values are copied out since the chart is not there to be asked afterwards.
    test_support::onModal<TfrmSetsChart>([&](TfrmSetsChart& chart) {
        title = chart.chartTitle();
        caption = chart.windowTitle();
        bars = chart.bars().Count();
        colour = bars > 0 ? chart.bars().Point(0).colour : 0;
        // Ends the modal loop, which lets the mouseDClick() below return.
        chart.reject();
    });
    const QRect row = w.grid->visualRect(w.grid->model()->index(2, 0));
    // The view pairs a double click with the press before it.
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(bars, 10);
    EXPECT_EQ(title, QStringLiteral("Top 10 Number Sets Drawn - (Sets of 3)"));
    EXPECT_EQ(caption, QStringLiteral("Sets Game - Top 10 Number Sets Drawn - (Sets of 3)"));
    EXPECT_EQ(colour, ChartColour::clOlive);
}

TEST_F(AnyPairSetsTest, ShowTopSetsSearchesTheDrawsTableModally)
{
    // ShowTopSets() gets no shape argument, unlike the window's constructor, so the current game
    // has to agree with the shape(1, 49, 6) used for the expected result.
    CurrentGame.NumsDrawn = 6;
    Table draws;
    draws.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    draws.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 17);
    draws.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    draws.CreateDataSet();
    const std::vector<TSmallIntArray> history = lotto649Draws();
    for (size_t i = 0; i < 500; ++i) {
        draws.Append();
        // One day apart in the order of the history, so the DDATE index reads the draws back in
        // that same order.
        draws.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::encode(2000, 1, 1).addDays(int(i)));
        draws.FieldByName(QStringLiteral("DRAW")).SetAsString(NumbersToText(history[i]));
        draws.Post();
    }
    draws.SetIndexName(QStringLiteral("DDATE"));
    draws.First();

    bool sawWindow = false;
    QTimer poll;
    // ShowTopSets() returns only when its window closes, so the test acts from a timer that fires
    // inside the modal loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TfrmAnyPairSets*>(QApplication::activeModalWidget());
        // Before the search starts, searching() is false as well. Requiring lines keeps the click
        // on OK from coming before there is a result.
        if (!w || w->searching() || w->result().lines.isEmpty())
            return;
        sawWindow = true;
        QTest::mouseClick(w->OKBtn, Qt::LeftButton);
    });
    poll.start(20);
    int changes = 0;
    const ChartSeries series = ShowTopSets(draws, 3, 10, 10, nullptr, [&](int) { ++changes; });
    poll.stop();
    EXPECT_TRUE(sawWindow);
    const std::vector<TSmallIntArray> first500(history.begin(), history.begin() + 500);
    const TopSetsResult expected = FindTopSets(first500, 3, 10, TopSetsFixtures::shape(1, 49, 6));
    ASSERT_EQ(series.Count(), 10);
    EXPECT_EQ(series.Point(0).label, expected.sets[0].setText);
    EXPECT_EQ(series.Point(9).value, expected.sets[9].count);
    EXPECT_EQ(TopTriplesTable[0].SetText, expected.sets[0].setText);
    EXPECT_EQ(changes, 0);   // the triples view cannot change k
    // The search has to read the whole table, yet the caller finds the cursor on the first record,
    // where it was.
    EXPECT_EQ(draws.RecNo(), 1);
}

// What a person sees at the smallest main window (640 x 480): pictures to look at, and nothing overlapping or cut.
TEST_F(AnyPairSetsTest, ScreenshotsAtTheSmallestSize)
{
    TfrmAnyPairSets& w = open(lotto649Draws(), 4, 10, 11);
    QSignalSpy spy(&w, &TfrmAnyPairSets::searchFinished);
    ASSERT_TRUE(finished(w, spy));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {},
                      w.grid->visualRect(w.grid->model()->index(0, 0)).center());
    QApplication::processEvents();
    const QString file = TestEnv::outputFolder() + QStringLiteral("top-sets-window.png");
    ASSERT_TRUE(w.grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);

    EXPECT_TRUE(overlaps(&w).isEmpty()) << overlaps(&w).join(QStringLiteral(", ")).toStdString();
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // The info and header panels are left out here and measured on their own further down.
        if (!c->isVisible() || c == w.pnlInfo || c == w.pnlHeader)
            continue;
        if (qobject_cast<QLabel*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<QSpinBox*>(c)) {
            EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString();
        }
    }
    // The grid's one column shows its lines whole; the long info text is elided inside its panel.
    EXPECT_GE(w.grid->columnWidth(0), w.grid->fontMetrics().horizontalAdvance(gridLines(w).value(0)));
    EXPECT_LE(w.pnlInfo->geometry().right(), w.width());
    EXPECT_GE(w.pnlHeader->contentsRect().width(), w.pnlHeader->fontMetrics().horizontalAdvance(w.pnlHeader->text()));
    // Still at the requested width: no child's minimum size has pushed the window wider.
    EXPECT_EQ(w.width(), 640);

    {   // the chart goes before its window
        // The chart is a local object with the window as its parent. Were the window deleted
        // first, it would delete the chart too, so the block ends before open() below replaces the
        // window.
        TfrmSetsChart chart(*w.cdsAnyPairSets, w.cdsAnyPairSets->Fields(0).FieldName(), QStringLiteral("Lotto 649"),
                            &w);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
        EXPECT_EQ(chart.size(), w.size());
        EXPECT_EQ(chart.bars().Count(), 10);
        const QString chartFile = TestEnv::outputFolder() + QStringLiteral("top-sets-chart.png");
        ASSERT_TRUE(chart.grab().save(chartFile));
        EXPECT_GT(QFileInfo(chartFile).size(), 0);
        // Ten bars have room: the chart fits without scrolling; the most frequent set stands on top.
        EXPECT_LE(chart.chartView()->minimumHeight(), chart.height());
        QBarCategoryAxis* sets = nullptr;
        for (QAbstractAxis* a : chart.chartView()->chart()->axes(Qt::Vertical))
            sets = sets ? sets : qobject_cast<QBarCategoryAxis*>(a);
        ASSERT_NE(sets, nullptr);
        // The first set in the result has the highest count. It must be the last category to be
        // drawn at the top.
        EXPECT_EQ(sets->categories().last(), w.result().sets[0].setText);   // categories run from the bottom up
    }

    // A search under way shows its progress as done / total and can be stopped.
    TfrmAnyPairSets& busy = open(kenoDraws(3000, 25), 8, 10, 11, TopSetsFixtures::shape(1, 80, 10), endless());
    QSignalSpy busySpy(&busy, &TfrmAnyPairSets::searchFinished);
    ASSERT_TRUE(searchUnderWay(busy));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&busy));
    EXPECT_TRUE(busy.GaugTopSets->isVisible());
    EXPECT_EQ(busy.GaugTopSets->maximum(), 3002);   // the draws and two steps more
    EXPECT_TRUE(busy.GaugTopSets->text().endsWith(QStringLiteral(" / 3002"))) << busy.GaugTopSets->text().toStdString();
    EXPECT_TRUE(overlaps(&busy).isEmpty()) << overlaps(&busy).join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(busy.grab().save(TestEnv::outputFolder() + QStringLiteral("top-sets-searching.png")));
    // Stopping the search here also covers the way out of the busy state, and leaves no long count
    // for TearDown to wait on.
    prompt.expectAsk(QStringLiteral("Cancel Top Sets search?"), mbYes);
    QTest::mouseClick(busy.CancelBtn, Qt::LeftButton);
    ASSERT_TRUE(finished(busy, busySpy));
}

}
