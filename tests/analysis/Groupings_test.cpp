/*
 * Checks how draws are counted into number groups, with EVEN, ODD and SUM beside them, the totals
 * below and the hits per position. inputOf opens a game and builds the input, RunGroupings hands
 * the rows over in batches and returns the summary, and rowsOf gathers both for comparison. Small
 * histories are checked against figures worked out by hand. Random ones are counted a second time
 * by PlainTally, whose simple loops are the reference for GroupingsTally and for the position
 * tables. The random generators have fixed seeds, so a failing trial can be repeated.
 */
#include "AnalysisFixtures.h"
#include "analysis/Groupings.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

using namespace AnalysisFixtures;

namespace {
// The ranges are taken as given, overlaps and gaps included. Their order matters, because a number
// counts in the first group that holds it.
GroupSetup groupsOf(std::initializer_list<std::pair<int, int>> ranges)
{
    GroupSetup s;
    for (auto [lo, hi] : ranges)
        s.groups.push_back({lo, hi});
    return s;
}

GroupingsInput inputOf(const Shape& shape, const GroupSetup& groups, const std::vector<std::vector<int>>& draws,
                       const std::vector<std::vector<int>>& bonus = {}, bool withBonus = false)
{
    // ShapeOf reads CurrentGame, so the game has to be open before the input is built. The shape
    // stays open after the call.
    openGame(shape);
    return MakeGroupingsInput(windowOf(draws, bonus), ShapeOf(CurrentGame), groups, withBonus, DisplayNumberFormat{});
}

// The rows of a complete run, newest first, each as its counts.
std::vector<std::vector<int>> rowsOf(const GroupingsInput& in, GroupingsResult* result = nullptr)
{
    // Only the first in.columns() counts of a row are kept, so that a row compares equal to a
    // short list: three groups give 3 + 3 = 6 values.
    std::vector<std::vector<int>> rows;
    // The empty second argument means that nothing asks the run to stop. Batches are appended in
    // the order in which they arrive.
    const GroupingsResult r = RunGroupings(in, {}, [&](std::vector<GroupingsRow>&& batch, int) {
        for (const GroupingsRow& row : batch)
            rows.emplace_back(row.counts.begin(), row.counts.begin() + in.columns());
    });
    if (result)
        *result = r;
    return rows;
}

// A missing row reads as an empty list, so a summary that is too short fails the comparison
// instead of being indexed past its end.
QStringList cells(const std::vector<QStringList>& rows, size_t i) { return i < rows.size() ? rows[i] : QStringList(); }
}

// The hand-worked fixture: six draws of a 3-of-9 game in the groups 1-3, 4-6, 7-9.
//   newest first: 1 2 4 | 3 4 8 | 1 2 7 | 2 4 6 | 1 4 5 | 1 2 3
TEST(Groupings, GoldenCountsTotalsSharesAndAverages)
{
    // smallDraws lists the oldest draw first, while the input and its rows run from the newest.
    const GroupingsInput in = inputOf(small9(), DefaultGroupSetup(3, 1, 9), smallDraws());
    ASSERT_EQ(in.groups.count(), 3);
    EXPECT_EQ(in.draws.front().dateText, QStringLiteral("day 6"));   // newest first

    GroupingsResult result;
    // The first row is the draw 1 2 4: two numbers in 1-3, one in 4-6, none in 7-9, two even, one
    // odd, sum 7.
    const auto rows = rowsOf(in, &result);
    //                                        1-3 4-6 7-9 EVEN ODD SUM
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{2, 1, 0, 2, 1, 7},
                                                   {1, 1, 1, 2, 1, 15},
                                                   {2, 0, 1, 1, 2, 10},
                                                   {1, 2, 0, 3, 0, 12},
                                                   {1, 2, 0, 1, 2, 10},
                                                   {3, 0, 0, 1, 2, 6}}));
    ASSERT_TRUE(result.complete);
    EXPECT_EQ(result.drawsCounted, 6);

    const GroupingsHeaders headers = MakeGroupingsHeaders(in);
    EXPECT_EQ(headers.groups, (QStringList{"DATE", "1 - 3", "4 - 6", "7 - 9", "EVEN", "ODD", "SUM"}));
    EXPECT_EQ(headers.positions, (QStringList{"NUMBER", "Hits-Pos1", "Hits-Pos2", "Hits-Pos3"}));

    // Totals 10 6 2 | 10 8 60 of a grand total of 18 grouped numbers, over 6 draws.
    const GroupingsSummary& s = result.summary;
    EXPECT_EQ(cells(s.groupRows, 0), (QStringList{"TOTALS", "======", "======", "======", "======", "======", "======"}));
    EXPECT_EQ(cells(s.groupRows, 1), (QStringList{"SUM", "10", "6", "2", "10", "8", "60"}));
    // Shares are taken of the 18 grouped numbers: 10 / 18 = 55.56% for the first group and
    // likewise for EVEN. SUM reads 100%.
    EXPECT_EQ(cells(s.groupRows, 2),
              (QStringList{"PERCENTAGE", "55.56%", "33.33%", "11.11%", "55.56%", "44.44%", "100%"}));
    // Averages are per draw: 10 / 6 = 1.67 for the first group and 60 / 6 = 10 for SUM.
    EXPECT_EQ(cells(s.groupRows, 3), (QStringList{"AVERAGE", "1.67", "1", "0.33", "1.67", "1.33", "10"}));
    // How often each group got 0 .. 3 numbers: 1-3 in 0/3/2/1 draws, 4-6 in 2/2/2/0, 7-9 in 4/2/0/0.
    EXPECT_EQ(cells(s.groupRows, 4), (QStringList{"0# hits/group", "0", "2", "4", "", "", ""}));
    // The row for h hits stands at 4 + h and its share of the draws at 8 + h, as k is 3 here.
    // EVEN, ODD and SUM have no distribution and stay blank.
    EXPECT_EQ(cells(s.groupRows, 5), (QStringList{"1# hits/group", "3", "2", "2", "", "", ""}));
    EXPECT_EQ(cells(s.groupRows, 7), (QStringList{"3# hits/group", "1", "0", "0", "", "", ""}));
    // These shares are of the six draws, not of the 18 numbers: 2 / 6 = 33.33% and 4 / 6 = 66.67%.
    EXPECT_EQ(cells(s.groupRows, 8), (QStringList{"0# hits/group %", "0%", "33.33%", "66.67%", "", "", ""}));
    EXPECT_EQ(cells(s.groupRows, 11), (QStringList{"3# hits/group %", "16.67%", "0%", "0%", "", "", ""}));
    EXPECT_EQ(s.groupRows.size(), 12u);   // with the draws and the header: DrawCount + 2k + 7 rows

    // The totals grid: the same values, with separator rows, 2k + 7 rows.
    ASSERT_EQ(s.totalsRows.size(), 13u);
    // This grid leaves out the TOTALS heading, so it starts with the SUM row. Separators at 3 and
    // 8 put the hit counts on rows 4 to 7 and their shares on rows 9 to 12.
    EXPECT_EQ(s.totalsRows[0], s.groupRows[1]);
    EXPECT_EQ(s.totalsRows[3], (QStringList{" ", " ", " ", " ", "", "", ""}));
    EXPECT_EQ(s.totalsRows[5], s.groupRows[5]);
    EXPECT_EQ(s.totalsRows[8], s.totalsRows[3]);
    EXPECT_EQ(s.totalsRows[12], s.groupRows[11]);
}

TEST(Groupings, GoldenPositionalHits)
{
    const GroupingsInput in = inputOf(small9(), DefaultGroupSetup(3, 1, 9), smallDraws());
    GroupingsResult result;
    // Only the summary matters here, so the returned rows are dropped.
    rowsOf(in, &result);
    const GroupingsSummary& s = result.summary;
    // Place 1 holds 1 four times, 2 and 3 once; place 2 holds 2 and 4 three times each; place 3 holds 3 .. 8.
    ASSERT_EQ(s.positionRows.size(), 9u);
    // A row holds the number and then its hits at each place, so number n stands on row n - 1 in
    // this game.
    EXPECT_EQ(s.positionRows[0], (QStringList{"01", "4", "0", "0"}));
    EXPECT_EQ(s.positionRows[1], (QStringList{"02", "1", "3", "0"}));
    EXPECT_EQ(s.positionRows[3], (QStringList{"04", "0", "3", "1"}));
    EXPECT_EQ(s.positionRows[8], (QStringList{"09", "0", "0", "0"}));
    EXPECT_EQ(s.sortedHeader, (QStringList{"SORTED BY HITS", "Pos1/#:Hits", "Pos2/#:Hits", "Pos3/#:Hits"}));
    // By hits, equal hits with the lower number first.
    EXPECT_EQ(s.sortedRows[0], (QStringList{"", "#01 : 4H", "#02 : 3H", "#03 : 1H"}));
    // At place 1 both 2 and 3 came once, so 2 takes this row and 3 the next. At place 2 the tie of
    // 2 and 4 at three hits is settled the same way.
    EXPECT_EQ(s.sortedRows[1], (QStringList{"", "#02 : 1H", "#04 : 3H", "#04 : 1H"}));
    EXPECT_EQ(s.sortedRows[2], (QStringList{"", "#03 : 1H", "#01 : 0H", "#05 : 1H"}));
    // At place 3 the six drawn numbers 3 to 8 fill rows 0 to 5. The numbers without a hit follow
    // in rising order, 1, 2 and 9, so 1 stands here.
    EXPECT_EQ(s.sortedRows[6], (QStringList{"", "#07 : 0H", "#07 : 0H", "#01 : 0H"}));
    EXPECT_EQ(s.sortedRows[8], (QStringList{"", "#09 : 0H", "#09 : 0H", "#09 : 0H"}));
}

TEST(Groupings, WhereANumberCounts)
{
    struct Case {
        const char* name;
        GroupSetup groups;
        std::vector<int> draw;
        std::vector<int> row;
    };
    const Case cases[] = {
        // 4 lies in both groups and counts in the first only.
        {"overlapping groups", groupsOf({{1, 5}, {3, 9}}), {2, 4, 8}, {2, 1, 3, 0, 14}},
        // 4 lies in no group: it is neither even nor odd and adds nothing to SUM.
        {"a gap between groups", groupsOf({{1, 3}, {5, 9}}), {2, 4, 7}, {1, 1, 1, 1, 9}},
        {"nothing grouped", groupsOf({{8, 8}, {9, 9}}), {1, 2, 3}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a history of one draw, so the run must give exactly one row.
        EXPECT_EQ(rowsOf(inputOf(small9(), c.groups, {c.draw})), (std::vector<std::vector<int>>{c.row}));
    }

    // Nothing grouped at all: every share is "0%" (SUM keeps its 100%), never a division by zero.
    GroupingsResult r;
    rowsOf(inputOf(small9(), groupsOf({{8, 8}, {9, 9}}), {{1, 2, 3}, {4, 5, 6}}), &r);
    EXPECT_EQ(cells(r.summary.groupRows, 2), (QStringList{"PERCENTAGE", "0%", "0%", "0%", "0%", "100%"}));
}

TEST(Groupings, BonusNumbersAddPositionsAndDistributionRows)
{
    Shape shape = small9();
    shape.bonus = 1;
    // Draw 1 2 3 with bonus 9, draw 4 5 6 with bonus 1; the bonus joins the numbers in order.
    const GroupingsInput in =
        inputOf(shape, DefaultGroupSetup(3, 1, 9), {{1, 2, 3}, {4, 5, 6}}, {{9}, {1}}, true);
    // Three numbers drawn and one bonus number make four positions, and so also hit counts from 0
    // to 4.
    EXPECT_EQ(in.positions(), 4);
    GroupingsResult r;
    // The newest draw reads 1 4 5 6 once its bonus is joined: one number in 1-3, three in 4-6, two
    // even, two odd, sum 16.
    EXPECT_EQ(rowsOf(in, &r), (std::vector<std::vector<int>>{{1, 3, 0, 2, 2, 16}, {3, 0, 1, 1, 3, 15}}));
    EXPECT_EQ(MakeGroupingsHeaders(in).positions.size(), 5);
    EXPECT_EQ(r.summary.groupRows.size(), 4u + 2 * 5);   // counts 0 .. 4
    // The bonus 1 sorts to the front of 4 5 6, so number 1 is at place 1 in both draws, while the
    // bonus 9 ends up at place 4.
    EXPECT_EQ(r.summary.positionRows[0], (QStringList{"01", "2", "0", "0", "0"}));
    EXPECT_EQ(r.summary.positionRows[8], (QStringList{"09", "0", "0", "0", "1"}));

    // Without the option the bonus stays out.
    const GroupingsInput plain = inputOf(shape, DefaultGroupSetup(3, 1, 9), {{1, 2, 3}}, {{9}}, false);
    // The shape still has a bonus number; the option alone decides whether it is counted.
    EXPECT_EQ(plain.positions(), 3);
    EXPECT_EQ(rowsOf(plain), (std::vector<std::vector<int>>{{3, 0, 0, 1, 2, 6}}));
}

TEST(Groupings, AGroupWithMoreThanKNumbersIsMissingFromThatDrawsDistribution)
{
    Shape shape = small9();
    shape.numsDrawn = 2;   // k = 2, yet the draw holds three numbers of group 1
    GroupingsResult r;
    rowsOf(inputOf(shape, groupsOf({{1, 3}, {4, 9}}), {{1, 2, 3}}), &r);
    ASSERT_TRUE(r.complete);
    // Group 1 got three numbers, for which there is no row when k is 2, so its column reads 0 on
    // all three rows. Group 2 got none and is counted here.
    EXPECT_EQ(cells(r.summary.groupRows, 4), (QStringList{"0# hits/group", "0", "1", "", "", ""}));
    EXPECT_EQ(cells(r.summary.groupRows, 5), (QStringList{"1# hits/group", "0", "0", "", "", ""}));
    EXPECT_EQ(cells(r.summary.groupRows, 6), (QStringList{"2# hits/group", "0", "0", "", "", ""}));
}

TEST(Groupings, DigitGamesGroupColumnNumbersAndCountDigits)
{
    // Pick 3 from 0: digits 1 5 9 and 1 5 0 are the column numbers 1 15 29 and 1 15 20.
    const Shape pick3{0, 29, 3, 3, 0, false, true, false};
    // The draws are given as column numbers already: the digit d in column c, counted from 0, is
    // 10 * c + d, so 9 in the third column is 29.
    const GroupingsInput in = inputOf(pick3, DefaultGroupSetup(3, 0, 29), {{1, 15, 29}, {1, 15, 20}});
    EXPECT_EQ(MakeGroupingsHeaders(in).groups,
              (QStringList{"DATE", "C1: 0 - 9", "C2: 0 - 9", "C3: 0 - 9", "EVEN", "ODD", "SUM"}));
    GroupingsResult r;
    // SUM adds the column numbers, not the digits.
    EXPECT_EQ(rowsOf(in, &r), (std::vector<std::vector<int>>{{1, 1, 1, 1, 2, 36}, {1, 1, 1, 0, 3, 45}}));
    // There is a row for each digit, not for each of the 30 column numbers; the position columns
    // tell the game's columns apart.
    ASSERT_EQ(r.summary.positionRows.size(), 10u);
    EXPECT_EQ(r.summary.positionRows[0], (QStringList{"0", "0", "0", "1"}));
    EXPECT_EQ(r.summary.positionRows[1], (QStringList{"1", "2", "0", "0"}));
    EXPECT_EQ(r.summary.positionRows[5], (QStringList{"5", "0", "2", "0"}));
    EXPECT_EQ(r.summary.sortedRows[0], (QStringList{"", "#1 : 2H", "#5 : 2H", "#0 : 1H"}));

    // From 1: the digit 0 is column number 10 and counts on the last row, after 9.
    const Shape pick3From1{1, 30, 3, 3, 0, false, true, false};
    // From 1, the columns are 1-10, 11-20 and 21-30. 10 and 30 are both the digit 0, at places 1
    // and 3, and 15 is the digit 5 at place 2.
    const GroupingsInput in1 = inputOf(pick3From1, DefaultGroupSetup(3, 1, 30), {{10, 15, 30}});
    EXPECT_EQ(MakeGroupingsHeaders(in1).groups[1], QStringLiteral("C1: 1 - 0"));
    rowsOf(in1, &r);
    EXPECT_EQ(r.summary.positionRows[0], (QStringList{"1", "0", "0", "0"}));
    EXPECT_EQ(r.summary.positionRows[9], (QStringList{"0", "1", "0", "1"}));
}

TEST(Groupings, AStoppedRunKeepsItsRowsAndHasNoSummary)
{
    std::vector<std::vector<int>> draws;
    for (int i = 0; i < 50; ++i)
        draws.push_back(smallDraws()[size_t(i % 6)]);
    const GroupingsInput in = inputOf(small9(), DefaultGroupSetup(3, 1, 9), draws);
    int asked = 0;
    std::vector<int> batchSizes;
    int lastDone = 0;
    // The stop question is asked once before each draw. The 24th question is the first to get a
    // yes, so 23 draws are counted, and batches of 10 leave a last one of 3.
    const GroupingsResult r = RunGroupings(
        in, [&] { return ++asked > 23; },
        [&](std::vector<GroupingsRow>&& rows, int done) {
            batchSizes.push_back(int(rows.size()));
            lastDone = done;
        },
        10);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.drawsCounted, 23);
    EXPECT_EQ(batchSizes, (std::vector<int>{10, 10, 3}));   // the rows so far all handed over
    EXPECT_EQ(lastDone, 23);
    // Totals over part of the history are not handed out: both tables of the summary stay empty.
    EXPECT_TRUE(r.summary.groupRows.empty());
    EXPECT_TRUE(r.summary.positionRows.empty());
}

TEST(Groupings, DisplayNumbers)
{
    const DisplayNumberFormat us;
    // The decimal separator comes first and the thousands separator second; the default format has
    // a point and a comma.
    const DisplayNumberFormat de{QStringLiteral(","), QStringLiteral(".")};
    EXPECT_EQ(IntegerDisplay(0, us), QStringLiteral("0"));
    EXPECT_EQ(IntegerDisplay(999, us), QStringLiteral("999"));
    EXPECT_EQ(IntegerDisplay(1234567, us), QStringLiteral("1,234,567"));
    EXPECT_EQ(IntegerDisplay(1234567, de), QStringLiteral("1.234.567"));
    EXPECT_EQ(RealDisplay(0, us), QStringLiteral("0"));
    EXPECT_EQ(RealDisplay(12.5, us), QStringLiteral("12.5"));
    // Values are rounded to two decimals, and a closing zero is dropped, which is why 12.5 above
    // does not read 12.50.
    EXPECT_EQ(RealDisplay(100.0 / 3, us), QStringLiteral("33.33"));
    EXPECT_EQ(RealDisplay(2.0 / 3, de), QStringLiteral("0,67"));
    EXPECT_EQ(RealDisplay(12345.678, de), QStringLiteral("12.345,68"));
    // 0.4 hundredths round to none, so no decimals are written at all.
    EXPECT_EQ(RealDisplay(0.004, us), QStringLiteral("0"));
}

TEST(Groupings, TheRealHistoryAddsUp)
{
    Shape shape = lotto649();
    shape.bonus = 1;
    openGame(shape);
    const DrawWindow history = lotto649History();
    ASSERT_EQ(history.size(), 3622u);
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "with bonus" : "without bonus");
        // The history is a draw window already, so the input is made from it directly and not
        // through inputOf.
        const GroupingsInput in =
            MakeGroupingsInput(history, ShapeOf(CurrentGame), DefaultGroupSetup(5, 1, 49), bonus, DisplayNumberFormat{});
        const int k = in.positions();
        GroupingsTally tally(in.shape, in.groups, k);
        // One array serves all draws. The sums checked for each row hold only if Count overwrites
        // what the last draw left there.
        std::array<int, MaxGroupingsColumns> row{};
        qint64 numbers = 0;
        // With five groups, columns 0 to 4 are the groups, 5 is EVEN and 6 is ODD.
        for (const GroupingsDraw& d : in.draws) {
            tally.Count(d.numbers, row);
            numbers += d.numbers.Count();
            // Every number of 1..49 lies in one group: a row's groups add up to its numbers, and so do EVEN + ODD.
            ASSERT_EQ(row[0] + row[1] + row[2] + row[3] + row[4], d.numbers.Count());
            ASSERT_EQ(row[5] + row[6], d.numbers.Count());
        }
        EXPECT_EQ(tally.grandTotal(), numbers);
        // A draw adds one to exactly one hit count of each group, so the counts from 0 to k must
        // add up to the number of draws.
        for (int g = 0; g < 5; ++g) {
            int draws = 0;
            for (int i = 0; i <= k; ++i)
                draws += tally.distribution(g, i);
            EXPECT_EQ(draws, 3622) << g;   // no group can get more than k numbers
        }
        for (int p = 0; p < k; ++p) {
            int hits = 0;
            for (int r = 0; r < tally.numberRows(); ++r)
                hits += tally.positionHits(r, p);
            EXPECT_EQ(hits, 3622) << p;   // every draw has a number at every place
        }
        // The newest draw (14 17 28 31 42 48, bonus 5) comes first.
        EXPECT_EQ(in.draws.front().numbers.toVector(),
                  bonus ? (std::vector<int>{5, 14, 17, 28, 31, 42, 48}) : (std::vector<int>{14, 17, 28, 31, 42, 48}));
    }
}

namespace {
// The counts of one draw as the rules read, written plainly: a number counts in the first group that holds it.
struct PlainTally {
    GameShape shape;
    GroupSetup groups;
    // The number of places counted, and also the highest hit count that the distribution has room
    // for.
    int k;
    // One total for each group, then EVEN, ODD and SUM.
    std::vector<qint64> totals;
    std::vector<int> distribution;   // group * (k + 1) + hits
    std::vector<int> positionHits;   // row * k + position

    // rows() is called while positionHits is being set up and reads shape. This works because
    // shape is declared first and members are initialised in order of declaration; keep it ahead
    // of positionHits.
    PlainTally(const GameShape& s, const GroupSetup& g, int positions)
        : shape(s), groups(g), k(positions), totals(size_t(g.count() + 3)),
          distribution(size_t(g.count() * (positions + 1))), positionHits(size_t(rows() * positions))
    {
    }
    int rows() const { return shape.IsP34Type ? 10 : shape.MaxNumber - shape.MinValue + 1; }
    // Gives the row of a number in the position table, or -1 when the number has none and must not
    // be counted there.
    int rowOf(int v) const
    {
        // The digit is shifted by the lowest value and wrapped into 0 to 9. From 1, column number
        // 15 gives row 4 and column number 10 gives (0 - 1 + 10) % 10 = 9, the last row.
        if (shape.IsP34Type)   // column numbers, by their digit
            return v <= std::max(shape.MaxNumber, 10 * (shape.Selection + 1))
                       ? ((v % 10 - shape.MinValue) % 10 + 10) % 10
                       : -1;
        return v >= shape.MinValue && v <= shape.MaxNumber ? v - shape.MinValue : -1;
    }
    // Returns the draw's own row and adds the draw to the running totals, so every draw must be
    // passed exactly once.
    std::vector<int> count(const std::vector<int>& draw)
    {
        const int n = groups.count();
        std::vector<int> row(size_t(n + 3));
        for (int v : draw)
            for (int g = 0; g < n; ++g)
                if (v >= groups.groups[size_t(g)].min && v <= groups.groups[size_t(g)].max) {
                    ++row[size_t(g)];
                    // Even numbers go to column n and odd ones to n + 1. This needs numbers of
                    // zero or more, as -3 % 2 is -1 and would hit the last group.
                    ++row[size_t(n + v % 2)];
                    row[size_t(n + 2)] += v;
                    // Without this a number in two overlapping groups would count twice, in EVEN,
                    // ODD and SUM as well.
                    break;
                }
        // More than k hits have no slot of their own: with k = 2, three hits in group 0 would give
        // index 3, which is the zero slot of group 1.
        for (int g = 0; g < n; ++g)
            if (row[size_t(g)] <= k)
                ++distribution[size_t(g * (k + 1) + row[size_t(g)])];
        for (size_t c = 0; c < row.size(); ++c)
            totals[c] += row[c];
        // Places depend only on the order in the draw, so a number outside all groups still counts
        // here. Short draws end early, and numbers past k are passed over.
        for (int p = 0; p < std::min(k, int(draw.size())); ++p)
            if (const int r = rowOf(draw[size_t(p)]); r >= 0)
                ++positionHits[size_t(r * k + p)];
        return row;
    }
};
}

TEST(Groupings, TheTallyAgreesWithThePlainRulesOnRandomDraws)
{
    std::mt19937 rng(4711);
    // Both ends are included.
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    struct Game {
        const char* name;
        int minValue, maxNumber, drawn;
        bool digits;
    };
    const Game games[] = {{"6 of 49", 1, 49, 6, false},   {"20 of 80", 1, 80, 20, false},
                          {"5 of 90 from 0", 0, 90, 5, false}, {"3 of 100", 1, 100, 3, false},
                          {"pick 3", 0, 30, 3, true},     {"pick 4 from 1", 1, 50, 4, true}};
    for (const Game& game : games) {
        GameShape shape;
        shape.MinValue = game.minValue;
        shape.MaxNumber = game.maxNumber;
        shape.NumsDrawn = shape.Selection = game.drawn;
        shape.IsP34Type = game.digits;
        // Digit games go one column past those drawn, for pick 3 up to 10 * 4 = 40, which is the
        // limit that rowOf allows as well.
        const int top = game.digits ? 10 * (game.drawn + 1) : game.maxNumber;
        for (int trial = 0; trial < 60; ++trial) {
            SCOPED_TRACE(testing::Message() << game.name << ", trial " << trial);
            // Default groups, or random ones that may overlap, leave gaps or reach past the numbers.
            GroupSetup groups = DefaultGroupSetup(uniform(2, 10), game.minValue, top);
            // Every third trial keeps the default groups.
            if (trial % 3 != 0) {
                groups.groups.clear();
                for (int g = uniform(2, 10); g > 0; --g) {
                    const int lo = uniform(0, top + 5);
                    // For 6 of 49 a group starts between 0 and 54 and is at most 24 longer, so it
                    // can lie partly or wholly above 49.
                    groups.groups.push_back({lo, lo + uniform(0, top / 2)});
                }
            }
            // k beside the numbers drawn: bonus numbers counted, and one beyond what 16-bit columns hold.
            const int k = trial == 7 ? 700 : game.drawn + uniform(0, 2);
            GroupingsTally tally(shape, groups, k);
            PlainTally plain(shape, groups, k);
            std::array<int, MaxGroupingsColumns> row{};
            for (int d = 0; d < 300; ++d) {
                // Mostly k numbers; some draws shorter, longer (past k) or empty, some numbers outside the game.
                const int roll = uniform(0, 19);
                // One draw in twenty is empty, one has a random length up to k, one is longer than
                // k, and the other seventeen have exactly k numbers.
                const int n = roll == 0 ? 0 : roll == 1 ? uniform(1, k) : roll == 2 ? k + uniform(1, 5) : k;
                std::vector<int> draw;
                // Numbers are drawn independently, so repeats occur. About one in ten comes from
                // the wider range, which can pass the top by up to 8.
                for (int i = 0; i < n; ++i)
                    draw.push_back(uniform(0, 9) == 0 ? uniform(0, top + 8) : uniform(game.minValue, top));
                // The other trials keep the random order, so the counts cannot depend on numbers
                // that rise.
                if (trial % 2 == 0)
                    std::sort(draw.begin(), draw.end());
                // The run is built from a pointer and a length, so the numbers are copied to its
                // element type and kept alive through the call.
                const std::vector<TSmallIntArray::value_type> values(draw.begin(), draw.end());
                tally.Count(NumberRun(values.data(), values.size()), row);
                const std::vector<int> expected = plain.count(draw);
                // Compared after each draw, so a failure names the first draw on which the two
                // counts part.
                ASSERT_EQ(std::vector<int>(row.begin(), row.begin() + tally.columns()), expected) << "draw " << d;
            }
            qint64 grand = 0;
            for (int c = 0; c < tally.columns(); ++c) {
                EXPECT_EQ(tally.total(c), plain.totals[size_t(c)]) << "column " << c;
                // The grand total takes the group columns only; EVEN and ODD would count the same
                // numbers again.
                if (c < groups.count())
                    grand += plain.totals[size_t(c)];
            }
            EXPECT_EQ(tally.grandTotal(), grand);
            for (int g = 0; g < groups.count(); ++g)
                for (int h = 0; h <= k; ++h)
                    ASSERT_EQ(tally.distribution(g, h), plain.distribution[size_t(g * (k + 1) + h)]) << g << "/" << h;
            ASSERT_EQ(tally.numberRows(), plain.rows());
            for (int r = 0; r < plain.rows(); ++r)
                for (int p = 0; p < k; ++p)
                    ASSERT_EQ(tally.positionHits(r, p), plain.positionHits[size_t(r * k + p)]) << r << "/" << p;
        }
    }
}

TEST(Groupings, PositionTablesAgreeWithThePlainRulesOnRandomDraws)
{
    std::mt19937 rng(1234);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::pair<const char*, Shape> games[] = {{"6 of 49", lotto649()},
                                                   {"20 of 80", {1, 80, 20, 20, 0, false, false, false}},
                                                   {"3 of 9 from 0", small9From0()},
                                                   {"pick 3 from 1", {1, 30, 3, 3, 0, false, true, false}},
                                                   {"pick 4 from 0", {0, 39, 4, 4, 0, false, true, false}}};
    for (const auto& [name, game] : games) {
        SCOPED_TRACE(name);
        std::vector<std::vector<int>> draws;
        for (int d = 0; d < 200; ++d) {
            std::vector<int> draw;
            if (game.digits) {   // a digit per column, as its column number
                for (int c = 0; c < game.numsDrawn; ++c)
                    draw.push_back(10 * c + uniform(game.minValue, game.minValue + 9));
            } else {
                // Taking the front of a shuffled pool gives numbers without repeats, which are
                // then sorted.
                std::vector<int> pool(size_t(game.maxNumber - game.minValue + 1));
                std::iota(pool.begin(), pool.end(), game.minValue);
                std::shuffle(pool.begin(), pool.end(), rng);
                draw.assign(pool.begin(), pool.begin() + game.numsDrawn);
                std::sort(draw.begin(), draw.end());
            }
            draws.push_back(draw);
        }
        const GroupingsInput in = inputOf(game, DefaultGroupSetup(3, game.minValue, game.maxNumber), draws);
        GroupingsResult r;
        rowsOf(in, &r);
        ASSERT_TRUE(r.complete);

        const int k = game.numsDrawn;
        PlainTally plain(in.shape, in.groups, k);
        // The input holds the draws in the opposite order, which makes no difference to sums.
        for (const auto& draw : draws)
            plain.count(draw);
        const int rows = plain.rows();
        // The number shown on a row: in a digit game from 1, row 9 shows (1 + 9) % 10 = 0.
        auto numberOf = [&](int row) { return game.digits ? (game.minValue + row) % 10 : game.minValue + row; };
        ASSERT_EQ(r.summary.positionRows.size(), size_t(rows));
        ASSERT_EQ(r.summary.sortedRows.size(), size_t(rows));
        // Each row starts with an empty cell, which stands under the heading SORTED BY HITS.
        std::vector<QStringList> sorted(size_t(rows), QStringList{QString()});
        for (int p = 0; p < k; ++p) {
            std::vector<int> order(static_cast<size_t>(rows));
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const int ha = plain.positionHits[size_t(a * k + p)];
                const int hb = plain.positionHits[size_t(b * k + p)];
                // Ties go by the number shown, not by the row. In a digit game from 1, the digit 0
                // has the last row but comes first among equal hits.
                return ha != hb ? ha > hb : numberOf(a) < numberOf(b);
            });
            for (int i = 0; i < rows; ++i) {
                const int at = order[size_t(i)];
                sorted[size_t(i)] << QStringLiteral("#%1 : %2H")
                                         .arg(NumberText(numberOf(at), in.shape))
                                         .arg(plain.positionHits[size_t(at * k + p)]);
            }
        }
        for (int row = 0; row < rows; ++row) {
            QStringList expected{NumberText(numberOf(row), in.shape)};
            for (int p = 0; p < k; ++p)
                expected << QString::number(plain.positionHits[size_t(row * k + p)]);
            EXPECT_EQ(r.summary.positionRows[size_t(row)], expected) << row;
            EXPECT_EQ(r.summary.sortedRows[size_t(row)], sorted[size_t(row)]) << row;
        }
        // A row has k + 1 cells, 0 to k, so this is the first one outside it; such a cell reads as
        // an empty string.
        EXPECT_EQ(r.summary.positionRows.cell(0, k + 1), QString());   // past the row
        EXPECT_EQ(r.summary.sortedRows.cell(size_t(rows), 1), QString());
    }
}

TEST(Groupings, SharesReadAsTheirPlainFormulaGivesThem)
{
    // The formula spelled out: the whole part grouped by three, then up to two decimals without a trailing zero.
    auto plain = [](double value, const DisplayNumberFormat& f) {
        const qint64 hundredths = std::llround(value * 100.0);
        // The sign is taken off here and put back at the end. Otherwise -0.5 would lose it, as its
        // whole part is 0, while -0.004 rounds to 0 and gets none.
        const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
        QString text = IntegerDisplay(magnitude / 100, f);
        if (magnitude % 100 != 0) {
            // Padding keeps 5 hundredths as "05"; without it 3.05 would read 3.5. One chop is
            // enough, because "00" never gets here.
            QString decimals = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
            if (decimals.endsWith(QLatin1Char('0')))
                decimals.chop(1);
            text += f.decimalSeparator + decimals;
        }
        return hundredths < 0 ? QStringLiteral("-") + text : text;
    };
    std::mt19937 rng(99);
    // An empty thousands separator and a decimal separator of several letters show that neither is
    // taken to be one character.
    const DisplayNumberFormat formats[] = {{}, {QStringLiteral(","), QStringLiteral(".")},
                                           {QStringLiteral("."), QString()}, {QStringLiteral("dec"), QStringLiteral("'")}};
    for (const DisplayNumberFormat& f : formats)
        for (int i = 0; i < 3000; ++i) {
            // Sizes run from thousandths, where most values round to 0 or 0.01 hundredfold steps,
            // up to a billion with several thousands separators.
            const double scale = std::pow(10.0, std::uniform_int_distribution<int>(-3, 9)(rng));
            const double value = std::uniform_real_distribution<double>(-1.0, 1.0)(rng) * scale;
            ASSERT_EQ(RealDisplay(value, f), plain(value, f)) << value;
        }
}
