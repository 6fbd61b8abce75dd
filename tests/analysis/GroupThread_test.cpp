#include "AnalysisFixtures.h"
#include "EventLoopWait.h"
#include "analysis/DrawTableAnalysis.h"
#include "analysis/GroupThread.h"
#include "common/JobRegistry.h"
#include "data/table/Table.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;
using test_support::waitFor;

namespace {
// What the grids would show: the rows of the shown run, the summary, how the run ended.
struct Recorder {
    explicit Recorder(GroupingsRunner& r)
    {
        QObject::connect(&r, &GroupingsRunner::runStarted, [this](const GroupingsHeaders& h, int total) {
            betweenRuns = false;
            headers = h;
            drawCount = total;
            rows.clear();
            dates.clear();
            summary.reset();
            ++starts;
        });
        QObject::connect(&r, &GroupingsRunner::rowsAdded, [this](const GroupingsRows& batch, int done, int) {
            if (betweenRuns)
                stray += int(batch.rows.size());
            rows.insert(rows.end(), batch.rows.begin(), batch.rows.end());
            for (const GroupingsRow& row : batch.rows)
                dates << batch.dateText(row);
            lastDone = done;
        });
        QObject::connect(&r, &GroupingsRunner::summaryReady,
                         [this](const GroupingsSummary& s) { summary = s; });
        QObject::connect(&r, &GroupingsRunner::runEnded, [this](GroupingsEnd e) {
            end = e;
            ++ends;
        });
        QObject::connect(&r, &GroupingsRunner::cleared, [this] {
            betweenRuns = true;
            rows.clear();
            dates.clear();
            summary.reset();
            ++clears;
        });
    }
    GroupingsHeaders headers;
    int drawCount = 0;
    std::vector<GroupingsRow> rows;
    QStringList dates;   // each row's date, from its batch's draws
    int lastDone = 0;
    std::optional<GroupingsSummary> summary;
    std::optional<GroupingsEnd> end;
    int starts = 0;
    int ends = 0;
    int clears = 0;
    bool betweenRuns = false;
    int stray = 0;   // rows that reached the grids after they were cleared and before the next run started
};

// A game's input of `n` draws whose dates start with the game's name.
GroupingsInput manyDraws(const QString& game, int n)
{
    openGame(small9(), 0, game);
    DrawWindow window;
    window.reserve(size_t(n));
    const auto small = windowOf(smallDraws());
    for (int i = 0; i < n; ++i) {
        const DrawWindow::Draw d = small[size_t(i % 6)];
        window.Append(game + QStringLiteral(" %1").arg(i), d.numbers, d.bonus);
    }
    return MakeGroupingsInput(window, ShapeOf(CurrentGame), DefaultGroupSetup(3, 1, 9), false, {});
}

bool allFrom(const QStringList& dates, const QString& game)
{
    return std::all_of(dates.begin(), dates.end(), [&](const QString& d) { return d.startsWith(game); });
}

class GroupThreadTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        JobRegistry::instance().cancelAllAndWait(10000);
        CurrentGame.GroupingRunning = false;
    }
};
}

TEST_F(GroupThreadTest, ARunListsItselfAndEndsWithItsSummary)
{
    GroupingsRunner runner;
    Recorder seen(runner);
    ASSERT_TRUE(runner.Start(manyDraws(QStringLiteral("A"), 3000)));
    EXPECT_TRUE(CurrentGame.GroupingRunning);
    EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::Groupings));
    EXPECT_EQ(seen.headers.groups.size(), 7);
    EXPECT_EQ(seen.drawCount, 3000);

    ASSERT_TRUE(waitFor([&] { return seen.ends == 1; }));
    EXPECT_EQ(seen.end, GroupingsEnd::Complete);
    EXPECT_EQ(seen.rows.size(), 3000u);
    EXPECT_EQ(seen.lastDone, 3000);
    EXPECT_EQ(seen.dates.front(), QStringLiteral("A 2999"));   // newest first
    EXPECT_EQ(seen.dates.back(), QStringLiteral("A 0"));
    ASSERT_TRUE(seen.summary.has_value());
    EXPECT_EQ(seen.summary->groupRows[1][1], QStringLiteral("5,000"));   // 10 of group 1-3 per six draws
    EXPECT_FALSE(CurrentGame.GroupingRunning);
    EXPECT_TRUE(waitFor([] { return !JobRegistry::instance().isRunning(JobRegistry::Kind::Groupings); }));
    EXPECT_FALSE(runner.IsRunning());

    // No draws: nothing starts.
    EXPECT_FALSE(runner.Start(manyDraws(QStringLiteral("A"), 0)));
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(GroupThreadTest, StoppingMidRunKeepsTheRowsSoFarAndShowsNoSummary)
{
    GroupingsRunner runner;
    Recorder seen(runner);
    // The worker runs at most a few batches ahead of the window, so the stop lands mid-run.
    QObject::connect(&runner, &GroupingsRunner::rowsAdded, &runner, [&] { runner.Terminate(); });
    ASSERT_TRUE(runner.Start(manyDraws(QStringLiteral("A"), 100000)));
    ASSERT_TRUE(waitFor([&] { return seen.ends == 1; }));
    EXPECT_EQ(seen.end, GroupingsEnd::Stopped);
    EXPECT_GT(seen.rows.size(), 0u);
    EXPECT_LT(seen.rows.size(), 100000u);
    EXPECT_EQ(int(seen.rows.size()), seen.lastDone);   // every row counted reached the grid
    EXPECT_FALSE(seen.summary.has_value());
    EXPECT_FALSE(CurrentGame.GroupingRunning);
}

TEST_F(GroupThreadTest, AnotherGamesRunDropsTheOldRows)
{
    GroupingsRunner runner;
    Recorder seen(runner);
    ASSERT_TRUE(runner.Start(manyDraws(QStringLiteral("A"), 100000)));
    ASSERT_TRUE(waitFor([&] { return !seen.rows.empty(); }));

    // Refreshing the same game while its run goes on starts nothing; the grids keep that run.
    EXPECT_FALSE(runner.Start(manyDraws(QStringLiteral("a"), 10)));
    EXPECT_EQ(seen.starts, 1);

    // Game B while A's thread still runs: A is stopped and dropped, B follows once A has ended.
    ASSERT_TRUE(runner.Start(manyDraws(QStringLiteral("B"), 500)));
    EXPECT_EQ(seen.clears, 1);
    EXPECT_TRUE(seen.rows.empty());
    ASSERT_TRUE(waitFor([&] { return seen.ends == 1; }));
    EXPECT_EQ(seen.starts, 2);
    EXPECT_EQ(seen.stray, 0);                      // none of A's rows came after it was dropped
    EXPECT_EQ(seen.end, GroupingsEnd::Complete);   // A's end was not shown; this is B's
    EXPECT_EQ(seen.rows.size(), 500u);
    EXPECT_EQ(seen.dates.size(), 500);
    EXPECT_TRUE(allFrom(seen.dates, QStringLiteral("B")));
    ASSERT_TRUE(seen.summary.has_value());
    EXPECT_EQ(seen.drawCount, 500);
}

TEST_F(GroupThreadTest, ClosingTheGameCancelsThroughTheRegistry)
{
    GroupingsRunner runner;
    Recorder seen(runner);
    bool closed = false;
    QObject::connect(&runner, &GroupingsRunner::rowsAdded, &runner, [&] {
        // What closing or opening a game does: every job cancelled and waited for, with an event loop.
        if (!closed) {
            closed = true;
            EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(10000));
        }
    });
    ASSERT_TRUE(runner.Start(manyDraws(QStringLiteral("A"), 100000)));
    ASSERT_TRUE(waitFor([&] { return seen.ends == 1; }));
    EXPECT_EQ(seen.end, GroupingsEnd::Stopped);
    EXPECT_FALSE(seen.summary.has_value());
    EXPECT_FALSE(CurrentGame.GroupingRunning);
    EXPECT_FALSE(JobRegistry::instance().anyRunning());

    // The grids cleared while a run goes on: what it still hands over is dropped.
    Recorder later(runner);
    ASSERT_TRUE(runner.Start(manyDraws(QStringLiteral("C"), 100000)));
    ASSERT_TRUE(waitFor([&] { return !later.rows.empty(); }));
    runner.Clear();
    runner.Terminate();
    ASSERT_TRUE(waitFor([&] { return !runner.IsRunning(); }));
    test_support::spinFor(20);
    EXPECT_TRUE(later.rows.empty());
    EXPECT_EQ(later.ends, 0);
}

TEST_F(GroupThreadTest, EveryAnalysisRunStartsTheGroupingsOnTheDrawWindow)
{
    openGame(small9(), 3);
    Table t;
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 8);
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    t.FieldByName(QStringLiteral("DATE")).SetDisplayFormat(QStringLiteral("mm/dd/yy"));
    const auto draws = smallDraws();
    for (size_t i = 0; i < draws.size(); ++i) {
        TSmallIntArray l;
        for (int v : draws[i])
            l.Add(v);
        t.Append();
        t.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::encode(2024, 3, 1).addDays(qint64(i)));
        t.FieldByName(QStringLiteral("DRAW")).SetAsString(NumbersToText(l));
        t.Post();
    }
    {
        RegSettings reg;   // a stored set-up: two groups
        WriteGroupSetup(reg, CurrentGame.GameName, GroupSetup{{{1, 4}, {5, 9}}, false});
        reg.sync();
    }

    GroupingsRunner runner;
    Recorder seen(runner);
    t.SetRecNo(2);
    // The three most recent draws, as the draw filter sets them.
    AnalysisHooks hooks;
    hooks.startGroupings = GroupingsStarter(runner, [&t] { return &t; });
    hooks.applyDrawFilter = [&] {
        t.SetRange({QVariant::fromValue(DateTime::encode(2024, 3, 4))}, {QVariant::fromValue(DateTime::encode(2024, 3, 6))});
    };
    CurrentGame.RecentFilterOn = true;
    AnalyseDraws(t, false, hooks);
    EXPECT_EQ(t.RecNo(), 2);

    ASSERT_TRUE(waitFor([&] { return seen.ends == 1; }));
    EXPECT_EQ(seen.headers.groups, (QStringList{"DATE", "1 - 4", "5 - 9", "EVEN", "ODD", "SUM"}));
    ASSERT_EQ(seen.rows.size(), 3u);
    // Newest first: 1 2 4 | 3 4 8 | 1 2 7.
    EXPECT_EQ(seen.dates, (QStringList{"03/06/24", "03/05/24", "03/04/24"}));
    EXPECT_EQ(std::vector<int>(seen.rows[0].counts.begin(), seen.rows[0].counts.begin() + 5),
              (std::vector<int>{3, 0, 2, 1, 7}));
    EXPECT_EQ(std::vector<int>(seen.rows[1].counts.begin(), seen.rows[1].counts.begin() + 5),
              (std::vector<int>{2, 1, 2, 1, 15}));
    EXPECT_EQ(GroupCount, 2);

    // The thorough analysis does not start it.
    CurrentGame.AnalysisRunning = true;
    DrawWindowCount = 2;
    AnalyseDraws(t, false, hooks);
    CurrentGame.AnalysisRunning = false;
    test_support::spinFor(20);
    EXPECT_EQ(seen.starts, 1);
}
