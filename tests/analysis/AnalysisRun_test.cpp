#include "AnalysisFixtures.h"
#include "analysis/AnalysisRun.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawStatistics.h"
#include "analysis/PeriodicLists.h"
#include "analysis/SkipTable.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using namespace AnalysisFixtures;

namespace {
// The results of the counting steps worked out draw by draw, straight from their definitions.
struct Expected {
    std::vector<int> counts, gaps, periodicCounts;
    std::vector<std::vector<int>> skipCounts;   // per number, per column 1 .. LongestSkip + 1
    int longest = 0;
};

Expected workOut(const std::vector<std::vector<int>>& draws, int low, int high)
{
    Expected e;
    const size_t size = size_t(high) + 1;
    e.counts.assign(size, 0);
    e.gaps.assign(size, 0);
    e.periodicCounts.assign(size, 0);
    e.skipCounts.assign(size, std::vector<int>(LongestSkip + 2, 0));
    auto inRange = [high](int v) { return v >= 0 && v <= high; };

    // Counts and gaps: draws without numbers do not count for the gaps.
    std::vector<int> lastDraw(size, -1);
    int withNumbers = 0;
    for (const auto& draw : draws) {
        for (int v : draw)
            if (inRange(v)) {
                ++e.counts[size_t(v)];
                lastDraw[size_t(v)] = withNumbers;
            }
        if (!draw.empty())
            ++withNumbers;
    }
    for (size_t n = 0; n < size; ++n)
        e.gaps[n] = lastDraw[n] < 0 ? withNumbers : withNumbers - 1 - lastDraw[n];

    for (int n = low; n <= high; ++n) {
        // Skip table: positions among the draws with numbers.
        std::vector<int> positions;   // of the skip table
        std::vector<int> records;     // of the periodic lists: every record is a position
        int position = 0;
        for (size_t r = 0; r < draws.size(); ++r) {
            if (!draws[r].empty())
                ++position;
            for (int v : draws[r])
                if (v == n) {
                    positions.push_back(position);
                    records.push_back(int(r) + 1);
                }
        }
        int last = 0;
        for (int p : positions) {
            e.longest = std::max(e.longest, p - last);
            ++e.skipCounts[size_t(n)][size_t(std::min(p - last, LongestSkip) + 1)];
            last = p;
        }
        std::vector<int> skips;
        last = 0;
        for (int p : records) {
            skips.push_back(p - last);
            last = p;
        }
        for (size_t i = 1; i < skips.size(); ++i)
            if (skips[i - 1] == skips.back() && skips[i] == e.gaps[size_t(n)] + 1)
                ++e.periodicCounts[size_t(n)];
    }
    return e;
}
}   // namespace

// Random windows with what real files hold now and then: draws without numbers, a number twice in a draw of an
// unsorted game, numbers outside the game (passed over after Yes to All), bonus numbers. Every count of the
// histogram, the gaps, the skip table and the periodic lists is the one worked out draw by draw.
TEST(AnalysisRun, EveryNumberFollowedThroughTheWindowCountsAsDrawByDraw)
{
    std::mt19937 rng(4711);
    struct Case {
        const char* name;
        Shape shape;
        int draws;
        bool odd;   // empty draws, repeats and numbers out of range
        bool bonus;
    };
    const Case cases[] = {
        {"6 of 49", lotto649(), 400, false, false},
        {"6 of 49 with odd draws", {1, 49, 6, 6, 0, true, false, false}, 400, true, false},
        {"3 of 9 from 0 with odd draws", {0, 9, 3, 3, 0, true, false, false}, 700, true, false},
        {"5 of 50 with bonus", {1, 50, 5, 5, 1, false, false, false}, 300, false, true},
        {"1 of 80, skips beyond the table", {1, 80, 1, 1, 0, false, false, false}, 3000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openGame(c.shape, 5);
        WrongNumberAnswer = WrongNumberYesToAll;
        std::vector<std::vector<int>> draws, bonus;
        for (int d = 0; d < c.draws; ++d) {
            std::vector<int> draw;
            if (!(c.odd && rng() % 10 == 0)) {
                for (int k = 0; k < c.shape.numsDrawn; ++k)
                    draw.push_back(c.shape.minValue + int(rng() % unsigned(c.shape.maxNumber - c.shape.minValue + 1)));
                if (c.odd && rng() % 7 == 0)
                    draw.push_back(draw.front());
                if (c.odd && rng() % 9 == 0)
                    draw.push_back(c.shape.maxNumber + 1 + int(rng() % 5));
            }
            draws.push_back(draw);
            bonus.push_back(c.bonus ? std::vector<int>{1 + int(rng() % 50)} : std::vector<int>{});
        }
        const DrawWindow window = windowOf(draws, bonus);
        // The draws as the window holds them (sorted without repeats unless the game is unsorted).
        std::vector<std::vector<int>> held;
        for (size_t i = 0; i < window.size(); ++i)
            held.push_back(window.NumberList(i, c.bonus).toVector());

        AnalyseDrawWindow(window, c.bonus);
        const int low = c.shape.minValue, high = c.shape.maxNumber;
        const Expected e = workOut(held, low, high);
        const double drawCount = c.draws;
        ASSERT_EQ(Chart1Series[0].Count(), high - low + 1);
        for (int n = low; n <= high; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(Chart1Series[0].Point(n - low).value, e.counts[size_t(n)]);
            EXPECT_EQ(Chart1Series[1].Point(n - low).value, e.gaps[size_t(n)]);
            EXPECT_EQ(PeriodicPatterns[size_t(n)].Count, e.periodicCounts[size_t(n)]);
            const SkipRow& row = SkipTable[size_t(n)];
            int appearances = 0;
            for (int col = 1; col <= LongestSkip + 1; ++col) {
                const int count = e.skipCounts[size_t(n)][size_t(col)];
                appearances += count;
                ASSERT_EQ(row[size_t(col)], count / drawCount) << "column " << col;
            }
            EXPECT_EQ(row[0], appearances);
        }
        EXPECT_EQ(MaxSkip, std::min(e.longest, LongestSkip));
    }
    WrongNumberAnswer = 0;
}

// The index of the records holding each number, for a window read whole (counted as it was read) and for the
// first part of one (counted on its own), against a count draw by draw.
TEST(AnalysisRun, RecordsHoldingEachNumberAsDrawByDraw)
{
    std::mt19937 rng(2044);
    openGame({1, 49, 6, 6, 1, true, false, false});
    std::vector<std::vector<int>> draws, bonus;
    for (int d = 0; d < 500; ++d) {
        std::vector<int> draw;
        if (rng() % 10 != 0)
            for (int k = 0; k < 6; ++k)
                draw.push_back(rng() % 15 == 0 ? 50 + int(rng() % 300) : 1 + int(rng() % 49));
        draws.push_back(draw);
        bonus.push_back(rng() % 2 ? std::vector<int>{1 + int(rng() % 49)} : std::vector<int>{});
    }
    const DrawWindow window = windowOf(draws, bonus);
    for (const bool part : {false, true})
        for (const bool withBonus : {false, true}) {
            SCOPED_TRACE(std::to_string(part) + std::to_string(withBonus));
            CurrentGame.AnalysisRunning = part;
            DrawWindowCount = 199;
            AnalysisIncludesBonus = withBonus;
            const AnalysisRun run(window);
            const int records = part ? 200 : int(window.size());
            ASSERT_EQ(run.ReadCount(), records);
            std::vector<std::vector<int>> holding(size_t(run.High) + 1);
            bool inRange = true;
            int withNumbers = 0;
            for (int r = 0; r < records; ++r) {
                const std::vector<int> read = window.NumberList(size_t(r), withBonus).toVector();
                for (int v : read) {
                    if (v >= 0 && v <= run.High)
                        holding[size_t(v)].push_back(r);
                    else
                        inRange = false;
                }
                withNumbers += read.empty() ? 0 : 1;
                ASSERT_EQ(run.DrawPosition(r), withNumbers);
            }
            EXPECT_EQ(run.AllInRange(), inRange);
            EXPECT_EQ(run.DrawsWithNumbers(), withNumbers);
            for (int n = 0; n <= run.High; ++n) {
                const std::span<const int> got = run.RecordsHolding(n);
                EXPECT_EQ(std::vector<int>(got.begin(), got.end()), holding[size_t(n)]) << n;
            }
        }
    CurrentGame.AnalysisRunning = false;
    AnalysisIncludesBonus = false;
}
