#include "WheelsFixture.h"

#include "common/NumbersText.h"
#include "common/platform/Random.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "wheels/CombinationFilter.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using wheels_test::numbers;

namespace {

GroupGrid fiveGroups(std::vector<int> demands = {})
{
    return GroupGridOf(DefaultGroupSetup(5, 1, 49), demands);   // 1-10, 11-20, 21-30, 31-40, 41-49
}

SysFilterCriteria lottoCriteria()
{
    wheels_test::setLotto();
    SysFilterCriteria c;
    c.k = 6;
    c.shape = ShapeOf(CurrentGame);
    c.groups = fiveGroups({1, 1, 1, 1, 2});
    c.sumMin = 116;
    c.sumMax = 172;
    return c;
}

struct Verdict {
    bool passes;
    QString reasons;
    QStringList lines;
};

Verdict test(const SysFilterCriteria& c, const TSmallIntArray& combination, int row = 1)
{
    Verdict v;
    v.passes = CombinationPassesFilter(c, combination, row, {&v.reasons, &v.lines});
    // The multi-system window's run, without reasons and lines, reaches the same verdict.
    EXPECT_EQ(CombinationPassesFilter(c, combination, row), v.passes);
    // The lines as the report file holds them are the same lines.
    FilterFailureLines text;
    EXPECT_EQ(CombinationPassesFilter(c, combination, row, {nullptr, nullptr, &text}), v.passes);
    EXPECT_EQ(text.count, v.lines.size());
    EXPECT_EQ(QString::fromUtf8(text.text), v.lines.isEmpty() ? QString() : v.lines.join("\r\n") + "\r\n");
    return v;
}

// Under OR the groups' verdict replaces the verdict so far: not a logical OR.
TEST(CombinationFilter, LaterOrTestBecomesTheVerdict)
{
    SysFilterCriteria c = lottoCriteria();
    c.useSums = true;
    c.useGroups = true;
    c.groupsOr = true;
    const TSmallIntArray goodSumGoodGroups = numbers({1, 11, 21, 31, 41, 42});   // sum 147
    const TSmallIntArray badSum = numbers({1, 11, 21, 31, 41, 45});
    ASSERT_TRUE(test(c, goodSumGoodGroups).passes);

    c.sumMin = 160;   // 150 fails the sum, the groups pass
    const Verdict failedSum = test(c, badSum, 7);
    EXPECT_TRUE(failedSum.passes);
    EXPECT_EQ(failedSum.reasons, QStringLiteral("Failed on Sum = [150]"));
    // The sum's line stays although the combination passed.
    EXPECT_EQ(failedSum.lines, QStringList{"Row: 7 [01,11,21,31,41,45] : Failed on Sum!  [Sum = 150]"});

    c.sumMin = 21;   // the sum passes, the groups fail
    const Verdict failedGroups = test(c, numbers({1, 2, 21, 31, 41, 45}), 2);
    EXPECT_FALSE(failedGroups.passes);
    EXPECT_EQ(failedGroups.reasons, QStringLiteral("Failed on Groups! "));
    EXPECT_EQ(failedGroups.lines,
              QStringList{"Row: 2 [01,02,21,31,41,45] : Failed on Groups!  [Count by Group = 02,00,01,01,02]"});

    c.groupsOr = false;   // AND: a failed sum ends it before the groups
    c.sumMin = 160;
    const Verdict and_ = test(c, badSum);
    EXPECT_FALSE(and_.passes);
    EXPECT_EQ(and_.lines.size(), 1);
}

TEST(CombinationFilter, ReasonsAndLinesOfEachTest)
{
    SysFilterCriteria c = lottoCriteria();
    c.removeConsecutive = true;
    c.consecutiveLimit = 3;
    const Verdict run = test(c, numbers({1, 2, 3, 4, 5, 6}), 3);
    EXPECT_FALSE(run.passes);
    EXPECT_EQ(run.reasons, QStringLiteral("Failed on Consecutives = [6]"));
    EXPECT_EQ(run.lines, QStringList{"Row: 3 [01,02,03,04,05,06] : Failed on Consecutives!  [Consec. Numbers = 6]"});
    EXPECT_TRUE(test(c, numbers({1, 2, 4, 5, 7, 8})).passes);

    c.removeConsecutive = false;
    c.useOddEven = true;
    c.bothRanges = true;
    c.oddEven = {2, 4, 2, 4};
    const Verdict oddEven = test(c, numbers({1, 3, 5, 7, 9, 10}), 4);
    EXPECT_FALSE(oddEven.passes);
    EXPECT_EQ(oddEven.reasons, QStringLiteral("Failed on Odd/Even! "));
    EXPECT_EQ(oddEven.lines, QStringList{"Row: 4 [01,03,05,07,09,10] : Failed on Odd/Even!  [Odd = 5, Even = 1]"});
    c.bothRanges = false;   // either range
    c.oddEven = {5, 6, 2, 4};
    EXPECT_TRUE(test(c, numbers({1, 3, 5, 7, 9, 10})).passes);

    // Every test failing: one reason per line, joined by CR LF.
    c = lottoCriteria();
    c.useSums = true;
    c.useGroups = true;
    c.groupsOr = true;
    c.useOddEven = true;
    c.oddEvenOr = true;
    c.bothRanges = true;
    c.oddEven = {3, 3, 3, 3};
    const Verdict all = test(c, numbers({1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(all.reasons, QStringLiteral("Failed on Sum = [22]\r\nFailed on Groups! \r\nFailed on Odd/Even! "));
    EXPECT_EQ(all.lines.size(), 3);
}

// A digit game's runs are runs of the digits picked, and its lines name the digits, not the panel's columns
// (9,0,5,5 are the columns 9, 10, 25, 35 of a Pick 4 panel: a run there means nothing to the player).
TEST(CombinationFilter, DigitGamesTestTheDigitsForRuns)
{
    SysFilterCriteria c;
    c.k = 4;
    c.shape.GameName = QStringLiteral("Pick 4");
    c.shape.Selection = 4;
    c.shape.NumsDrawn = 4;
    c.shape.MinValue = 0;
    c.shape.MaxNumber = 9;
    c.shape.IsP34Type = true;
    c.shape.Unsorted = true;
    c.shape.NumberFormat = QStringLiteral("%.1d");
    c.removeConsecutive = true;
    c.consecutiveLimit = 2;
    struct Case {
        const char* digits;
        bool passes;
        const char* reasons;
        const char* line;
    };
    const Case cases[] = {
        {"9,0,5,5", true, "", ""},
        {"1,2,3,4", false, "Failed on Consecutives = [4]",
         "Row: 5 [1,2,3,4] : Failed on Consecutives!  [Consec. Numbers = 4]"},
        {"7,3,8,7", false, "Failed on Consecutives = [2]",
         "Row: 5 [7,3,8,7] : Failed on Consecutives!  [Consec. Numbers = 2]"},
        {"0,9,0,9", true, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.digits);
        TSmallIntArray list = ParseNumberList(QString::fromLatin1(k.digits), c.shape);
        DigitsToColumnNumbers(list, c.shape);   // as the filter reads a table's row
        const Verdict v = test(c, list, 5);
        EXPECT_EQ(v.passes, k.passes);
        EXPECT_EQ(v.reasons, QString::fromLatin1(k.reasons));
        EXPECT_EQ(v.lines, *k.line ? QStringList{QString::fromLatin1(k.line)} : QStringList());
    }

    // A table of digit rows: the questions name the runs of the digits.
    Table table;
    table.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 7);
    table.CreateDataSet();
    for (const Case& k : cases) {
        table.Append();
        table.FieldByName(QStringLiteral("COMBS")).SetAsString(QString::fromLatin1(k.digits));
        table.Post();
    }
    QStringList asked;
    FilterFailureLines lines;
    const FilterTableResult r = FilterCombinationRows(
        table, c, c.shape,
        [&asked](const QString& q) {
            asked << q;
            return FilterAnswer::Yes;
        },
        lines);
    EXPECT_EQ(r.removed, 2);
    EXPECT_EQ(asked, QStringList({"\"1,2,3,4\" did not pass the filter.  Remove?\r\nFailed on Consecutives = [4]",
                                  "\"7,3,8,7\" did not pass the filter.  Remove?\r\nFailed on Consecutives = [2]"}));
    EXPECT_EQ(QString::fromUtf8(lines.text),
              QStringLiteral("Row: 2 [1,2,3,4] : Failed on Consecutives!  [Consec. Numbers = 4]\r\n"
                             "Row: 3 [7,3,8,7] : Failed on Consecutives!  [Consec. Numbers = 2]\r\n"));
}

TEST(CombinationFilter, NumberSetFailureTellsNothing)
{
    SysFilterCriteria c = lottoCriteria();
    c.useNumberSet = true;
    c.numberSet = numbers({1, 2, 3, 4, 5, 6, 7, 8});
    c.useSums = true;
    c.sumMin = 100;   // would fail too
    const Verdict outside = test(c, numbers({1, 2, 3, 4, 5, 9}));
    EXPECT_FALSE(outside.passes);
    EXPECT_TRUE(outside.reasons.isEmpty());
    EXPECT_TRUE(outside.lines.isEmpty());
    c.useSums = false;
    EXPECT_TRUE(test(c, numbers({1, 2, 3, 4, 5, 8})).passes);
}

TEST(CombinationFilter, OverlappingGroupsCountANumberInEach)
{
    GroupGrid grid;
    grid.groups = {{1, 20}, {11, 30}, {31, 49}};
    grid.demands = {3, 3, GroupGrid::AnyCount};
    TSmallIntArray counts;
    const TSmallIntArray comb = numbers({5, 12, 15, 25, 40, 41});
    EXPECT_TRUE(CombinationMatchesGroups(grid, true, comb, &counts));   // 3 and 3: 12 and 15 count twice
    EXPECT_EQ(counts.toVector(), (std::vector<int>{3, 3, 2}));
    grid.demands = {2, 2, GroupGrid::AnyCount};
    EXPECT_TRUE(CombinationMatchesGroups(grid, true, comb));    // at least, with overlap allowed
    EXPECT_FALSE(CombinationMatchesGroups(grid, false, comb));  // exactly, without
}

TEST(CombinationFilter, DefaultsForSixOfFortyNine)
{
    const SumRanges s = SumRangesFor(49, 6, 5, false);
    EXPECT_EQ(s.min1, 21);
    EXPECT_EQ(s.max1, 192);
    EXPECT_EQ(s.min2, 72);
    EXPECT_EQ(s.max2, 279);
    EXPECT_EQ(s.value1, 116);
    EXPECT_EQ(s.value2, 172);

    GroupGrid grid = fiveGroups();
    FillGroupDemands(grid, 6);
    EXPECT_EQ(grid.demands, (std::vector<int>{1, 1, 1, 1, 2}));
    grid.demands = {0, 3, GroupGrid::AnyCount, 2, 1};   // adds up to 6: kept
    FillGroupDemands(grid, 6);
    EXPECT_EQ(grid.demands, (std::vector<int>{0, 3, GroupGrid::AnyCount, 2, 1}));
    GroupGrid three = GroupGridOf(DefaultGroupSetup(3, 1, 49));
    FillGroupDemands(three, 5);
    EXPECT_EQ(three.demands, (std::vector<int>{2, 2, 2}));   // 2 a group for 5 numbers: the OK check refuses them
    EXPECT_EQ(SumGroupDemands(three, 2), 4);
}

TEST(CombinationFilter, OddEvenCoupling)
{
    OddEvenLimits l{0, 3, 0, 3};
    l.minOdd = 4;
    CoupleOddEven(l, 6, OddEvenEdit::MinOdd, true);
    EXPECT_EQ(l.maxOdd, 4);    // the maximum follows the raised minimum
    EXPECT_EQ(l.maxEven, 2);   // odd + even = 6 stays reachable
    l = {0, 3, 0, 3};
    l.minOdd = 4;
    CoupleOddEven(l, 6, OddEvenEdit::MinOdd, false);
    EXPECT_EQ(l.maxEven, 3);   // OR: no coupling
    l = {3, 5, 0, 3};
    l.maxOdd = 2;
    CoupleOddEven(l, 6, OddEvenEdit::MaxOdd, false);
    EXPECT_EQ(l.minOdd, 2);    // the minimum follows the lowered maximum
}

TEST(QuickPickByGroups, DrawsTheDemandedCountsAndAlwaysEnds)
{
    SeedRandom(11);
    const GroupGrid grid = fiveGroups({1, 1, 1, 1, 2});
    for (int i = 0; i < 500; ++i) {
        const TSmallIntArray pick = GetQuickPickNumbersbyGroups(6, grid);
        ASSERT_EQ(pick.Count(), 6);
        ASSERT_TRUE(CombinationMatchesGroups(grid, false, pick)) << NumbersToText(pick).toStdString();
        for (int j = 1; j < pick.Count(); ++j)
            ASSERT_LT(pick[j - 1], pick[j]);
    }
    // Empty cells share what is left, the last of them takes the rest.
    const GroupGrid open = fiveGroups({2, GroupGrid::AnyCount, 0, GroupGrid::AnyCount, 0});
    for (int i = 0; i < 100; ++i) {
        TSmallIntArray counts;
        const TSmallIntArray pick = GetQuickPickNumbersbyGroups(7, open);
        ASSERT_EQ(pick.Count(), 7);
        CombinationMatchesGroups(open, false, pick, &counts);
        ASSERT_EQ(counts.toVector(), (std::vector<int>{2, 2, 0, 3, 0}));
    }

    // Counts that cannot be met end at once with a short list.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(GetQuickPickNumbersbyGroups(12, fiveGroups({11, 1, 0, 0, 0})).Count(), 11);
    GroupGrid overlapping;
    overlapping.groups = {{1, 5}, {3, 7}};
    overlapping.demands = {5, 5};   // the second group has only 2 numbers left
    EXPECT_EQ(GetQuickPickNumbersbyGroups(10, overlapping).Count(), 7);
    EXPECT_EQ(GetQuickPickNumbersbyGroups(8, fiveGroups({1, 1, 1, 1, 1})).Count(), 5);
    EXPECT_LT(clock.elapsed(), 5000);
}

}   // namespace
