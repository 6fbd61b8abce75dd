// The search on its worker thread: its result, the job registry, ConfirmCancelTopSets, closing the program while
// it runs, the results in the chart series and top tables, and the draws read from a draws table.
#include "AnalysisFixtures.h"
#include "EventLoopWait.h"
#include "ScriptedPrompt.h"
#include "TopSetsFixtures.h"

#include "analysis/TopSetsChart.h"
#include "analysis/TopSetsSearch.h"
#include "common/DateTime.h"
#include "common/JobRegistry.h"
#include "data/table/Table.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using TopSetsFixtures::kenoDraws;
using TopSetsFixtures::numbers;

// Sets of 8 in 3,000 draws of 20 of 80, one thread, the counters kept small: seconds of work, stopped long before.
TopSetsTuning endless()
{
    TopSetsTuning t;
    t.threads = 1;
    t.counting = TopSetsTuning::Counting::Hashed;
    t.large = TopSetsTuning::Large::EachDraw;
    t.memoryBudget = 1 << 20;
    return t;
}

// Keeps the result that a search delivers through its done signal. The connection holds a pointer
// to this object, so a Watch must live as long as its search can still emit.
struct Watch {
    std::optional<TopSetsResult> result;
    void on(TopSetsSearch* s)
    {
        QObject::connect(s, &TopSetsSearch::done, [this](const TopSetsResult& r) { result = r; });
    }
    // False means that the time ran out, which a test can also use to show that a search is still
    // going.
    bool wait(int ms = 30000)
    {
        return test_support::waitFor([this] { return result.has_value(); }, ms);
    }
};

class TopSetsSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnalysisFixtures::openGame(AnalysisFixtures::Shape{1, 80, 20, 10, 0, false, false, false});
        TopSetsRunning = false;
    }
    void TearDown() override
    {
        // The registry outlives a single test, so a search left behind by a failed assertion has
        // to end here before the next test starts.
        JobRegistry::instance().cancelAllAndWait(20000);
        TopSetsRunning = false;
    }
    const GameShape keno = TopSetsFixtures::shape(1, 80, 10);
};

TEST_F(TopSetsSearchTest, ASearchRunsAsAListedJobAndDeliversTheCount)
{
    const std::vector<TSmallIntArray> draws = kenoDraws(200, 3);
    Watch watch;
    // The search deletes itself when it is finished; the QPointer turns null then, where a plain
    // pointer would dangle.
    QPointer<TopSetsSearch> search = TopSetsSearch::launch(draws, 3, 10, keno);
    watch.on(search);
    EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::TopSets));
    EXPECT_EQ(TopSetsSearch::runningCount(), 1);
    ASSERT_TRUE(watch.wait());
    // A direct call with the same draws and settings gives the expected lines, so the worker
    // thread must not change the outcome.
    EXPECT_EQ(watch.result->lines, FindTopSets(draws, 3, 10, keno).lines);
    EXPECT_FALSE(watch.result->stopped);
    EXPECT_EQ(TopSetsSearch::runningCount(), 0);
    // The object can outlast the delivery of its result, so its deletion is waited for and not
    // expected at once.
    EXPECT_TRUE(test_support::waitFor([&] { return search.isNull(); }, 5000));   // it deleted itself
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::TopSets));
}

// ConfirmCancelTopSets returns true when nothing runs and also after No, and false after Yes. The
// result therefore tells whether the search was left alone, not whether it was cancelled.
TEST_F(TopSetsSearchTest, ConfirmCancelAsksOnlyWhileASearchRunsAndYesStopsIt)
{
    ScriptedPrompt prompt;
    EXPECT_TRUE(ConfirmCancelTopSets());   // nothing runs: no question
    EXPECT_TRUE(prompt.askedTexts().isEmpty());

    Watch watch;
    TopSetsSearch* search = TopSetsSearch::launch(kenoDraws(3000, 5), 8, 10, keno, endless());
    watch.on(search);
    TopSetsRunning = true;
    // Waits for the first progress so that the questions meet a search already at work.
    test_support::waitFor([&] { return search->progressDone() > 0; }, 10000);

    prompt.expectAsk(QStringLiteral("Cancel Top Sets search?"), mbNo);
    EXPECT_TRUE(ConfirmCancelTopSets());
    // Running into the 300 ms limit is the expected outcome: no result has arrived, so the search
    // was not stopped.
    EXPECT_FALSE(watch.wait(300));   // No: the search goes on
    EXPECT_FALSE(CurrentGame.StopRequest);

    prompt.expectAsk(QStringLiteral("Cancel Top Sets search?"), mbYes);
    EXPECT_FALSE(ConfirmCancelTopSets());
    EXPECT_TRUE(CurrentGame.StopRequest);
    // Yes only requests the stop; the worker still delivers a result, marked as stopped.
    ASSERT_TRUE(watch.wait(10000));
    EXPECT_TRUE(watch.result->stopped);
    EXPECT_EQ(prompt.askedTexts().size(), 2);
}

TEST_F(TopSetsSearchTest, ClosingTheProgramStopsARunningSearchAndWaitsForIt)
{
    Watch watch;
    TopSetsSearch* search = TopSetsSearch::launch(kenoDraws(3000, 9), 8, 10, keno, endless());
    watch.on(search);
    test_support::waitFor([&] { return search->progressDone() > 0; }, 10000);
    EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(10000));
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::TopSets));
    // The job has left the registry by now, but its result may still have to come through the
    // event loop, so it is waited for separately.
    ASSERT_TRUE(watch.wait(5000));
    EXPECT_TRUE(watch.result->stopped);
}

TEST_F(TopSetsSearchTest, ResultsFillTheSeriesAndTheTopTableOfTheirIndex)
{
    struct Case {
        int series;
        std::array<PairRec, 100>* table;
        unsigned colour;
    };
    const Case cases[] = {{9, &TopPairsTable, ChartColour::PairBar},
                          {10, &TopTriplesTable, ChartColour::clOlive},
                          {11, &TopSetsTable, ChartColour::clGray}};
    // The first draw gives 6 pairs, the second adds 3 with the 5, and the third adds 2 with the 6:
    // 11 pairs, one more than the limit of 10. Only 01,02 is in all three draws, so it leads with
    // a count of 3.
    const std::vector<TSmallIntArray> draws = {numbers({1, 2, 3, 4}), numbers({1, 2, 3, 5}), numbers({1, 2, 6})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        StoreTopSetsResult(FindTopSets(draws, 2, 10, keno), c.series);
        const ChartSeries& s = Chart1Series[size_t(c.series)];
        ASSERT_EQ(s.Count(), 10);   // 11 pairs in all
        EXPECT_EQ(s.Point(0).label, QStringLiteral("01,02"));
        EXPECT_EQ(s.Point(0).value, 3);
        EXPECT_EQ(s.Point(0).colour, c.colour);
        EXPECT_EQ((*c.table)[0].SetText, QStringLiteral("01,02"));
        EXPECT_EQ((*c.table)[0].Count, 3);
        EXPECT_TRUE((*c.table)[9].Filled);
        // Ten lines fill the entries 0 to 9; the first one after them must be marked as unused.
        EXPECT_FALSE((*c.table)[10].Filled);

        // A shorter result (k = 1 after pairs) leaves nothing of the longer one behind.
        StoreTopSetsResult(FindTopSets({numbers({7})}, 1, 10, keno), c.series);
        ASSERT_EQ(s.Count(), 1);
        EXPECT_EQ(s.Point(0).label, QStringLiteral("07"));
        EXPECT_EQ((*c.table)[0].SetText, QStringLiteral("07"));
        EXPECT_FALSE((*c.table)[1].Filled);
        // Entry 8 was filled by the ten pairs, so its empty text shows that old entries are
        // cleared and not just the one after the new end.
        EXPECT_TRUE((*c.table)[8].SetText.isEmpty());
    }
    // Another index fills its series only.
    const PairRec before = TopSetsTable[0];
    StoreTopSetsResult(FindTopSets(draws, 1, 10, keno), 3);
    // The three draws contain the numbers 1 to 6, so sets of one give six points.
    EXPECT_EQ(Chart1Series[3].Count(), 6);
    EXPECT_EQ(TopSetsTable[0].SetText, before.SetText);
}

TEST_F(TopSetsSearchTest, DrawsAreReadFromTheTablesViewWithTheBonusAsStored)
{
    CurrentGame.NumsDrawn = 3;
    CurrentGame.Bonus = 1;
    Table t;
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 8);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    const char* draws[][2] = {{"01,02,03", "09"}, {"04,05,06", "10"}, {"07,08,11", "12"}};
    for (int i = 0; i < 3; ++i) {
        t.Append();
        t.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::encode(2024, 3, 1).addDays(i));
        t.FieldByName(QStringLiteral("DRAW")).SetAsString(QString::fromLatin1(draws[i][0]));
        t.FieldByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(draws[i][1]));
        t.Post();
    }
    // The draw filter's range: the last two draws.
    t.SetIndexName(QStringLiteral("DDATE"));
    // Both ends of the range belong to it, which leaves the draws of 2 and 3 March; row 1 is then
    // the draw 04,05,06.
    t.SetRange({QVariant::fromValue(DateTime::encode(2024, 3, 2))},
               {QVariant::fromValue(DateTime::encode(2024, 3, 3))});
    t.SetRecNo(1);

    // With nothing stored for this game the option is off; storing "1" below turns it on.
    EXPECT_FALSE(TopSetsBonusOption(CurrentGame.GameName, CurrentGame.Selection));
    std::vector<TSmallIntArray> read = ReadTopSetsDraws(t, false);
    ASSERT_EQ(read.size(), 2u);
    // The stored bonus 10 stays out because the second argument is false.
    EXPECT_EQ(read[0].toVector(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(t.RecNo(), 1);   // the cursor stays

    AnalysisFixtures::storeGameValue(QStringLiteral("AnalyzeBonus"), QStringLiteral("1"));
    EXPECT_TRUE(TopSetsBonusOption(CurrentGame.GameName, CurrentGame.Selection));
    read = ReadTopSetsDraws(t, true);
    ASSERT_EQ(read.size(), 2u);
    // The bonus 12 from its own field follows the three drawn numbers.
    EXPECT_EQ(read[1].toVector(), (std::vector<int>{7, 8, 11, 12}));
}

}
