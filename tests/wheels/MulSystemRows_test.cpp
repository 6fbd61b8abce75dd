// The multi-system generators give, for the same seed and inputs, exactly the rows of a plain loop: the random and
// the suggested-numbers generators draw, drop what is not k numbers, short of the suggested numbers, already
// stored or failing the filter, and stop at the amount or a full table; the full wheel gives the complete
// system's rows of k numbers that pass the filter. ROW and the Powerball pool's B follow the table.
#include "MulTableFixture.h"

#include "analysis/NumberGroups.h"
#include "common/Combinatorics.h"
#include "common/NumbersText.h"
#include "common/platform/Random.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/CombinationFilter.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/MulSystem.h"
#include "wheels/MulSystemRun.h"
#include "wheels/MulSystemSettings.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace wheels_test;

namespace {

using Filter = std::function<bool(const TSmallIntArray&)>;

// What one run or one reference loop produced, in a form that can be compared list by list. Index
// i in the three lists is the same row.
struct Made {
    QStringList combs;   // the rows added, as stored
    QStringList rows;    // their ROW
    QStringList bonus;   // their B
    qint64 tries = 0;         // random: candidates drawn
    qint64 combinations = 0;  // wheel: combinations made, passing or not
};

class MulSystemRows : public MulTableFixture {
protected:
    // The rows after the first `before`.
    Made added(int before) const
    {
        // Relies on new rows being appended: everything from index `before` on belongs to the run,
        // and the rows a case stored beforehand are cut off.
        Made m;
        m.combs = column(*module->TblMul, QStringLiteral("COMBS")).mid(before);
        m.rows = column(*module->TblMul, QStringLiteral("ROW")).mid(before);
        m.bonus = column(*module->TblMul, QStringLiteral("B")).mid(before);
        return m;
    }

    // Runs to its end; what it added.
    Made runToEnd(TMulSystemRun& run)
    {
        // Has to be read before the start, since afterwards the run's own rows would be counted as
        // old ones.
        const int before = table->MulCombinationCount();
        const QString refused = run.startGeneration();
        EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        EXPECT_TRUE(waitFor([&] { return run.hasEnded(); }));
        // hasEnded is also true after a cancel; `complete` tells that the run came to its natural
        // end.
        EXPECT_TRUE(run.outcome().complete);
        Made m = added(before);
        m.tries = run.tries();
        m.combinations = run.outcome().generated;
        EXPECT_EQ(run.outcome().stored, m.combs.size());
        return m;
    }

    // The generator under test, seeded.
    Made generate(const MulGeneration& g, std::uint64_t seed)
    {
        // The generator's state is shared by everything that draws, so it is seeded right before
        // the run. A draw in between would shift the sequence away from the reference loop's.
        SeedRandom(seed);
        TMulSystemRun run(*table, g);
        return runToEnd(run);
    }

    Made wheel(const TSmallIntArray& standard, const TSmallIntArray& variable, int k, const Filter& passes)
    {
        // No seed here: a wheel goes through its combinations in a fixed order and draws nothing.
        TMulSystemRun run(*table, MulWheel{standard, variable, k, ShapeOf(CurrentGame), passes});
        return runToEnd(run);
    }

};

// The rows a plain loop makes from the same draws: the reference of every generator run.
Made referenceGeneration(const MulGeneration& g, std::uint64_t seed, const QStringList& stored, int firstRow)
{
    // Starts with the rows already in the table, so a draw that equals one of them is dropped just
    // like a repeat within the run.
    std::set<QString> seen(stored.begin(), stored.end());
    const double total = double(CombinationCount(g.highest - g.lowest + 1, g.k));
    Made m;
    SeedRandom(seed);
    // Ends at the amount or when no new row is left. For three of ten there are C(10, 3) = 120
    // rows; with 3 stored the loop stops after 117 new ones, though 1000 were asked for. Without
    // the second condition it would draw duplicates forever.
    while (m.combs.size() < g.amount && double(stored.size() + m.combs.size()) < total) {
        // Counted before any check, so dropped draws are included. That makes the number
        // comparable with the run's tries().
        ++m.tries;
        const TSmallIntArray c = g.draw();
        if (c.Count() != g.k)
            continue;
        // The row needs at least half of k, rounded down, from the suggested numbers: 4 of them
        // for k = 8.
        if (g.vornNumbers && CountCommonNumbers(c, *g.vornNumbers) < g.k / 2)
            continue;
        const QString text = NumbersToText(c, g.shape);
        if (seen.count(text) || (g.passes && !g.passes(c)))
            continue;
        // Only rows that are kept go into the set. One that failed the filter is simply tested
        // again if it is drawn once more.
        seen.insert(text);
        m.combs << text;
    }
    for (int i = 0; i < m.combs.size(); ++i) {
        m.rows << QString::number(firstRow + i);
        // The Powerball goes by the row's index from 0 in the whole table, stored rows included,
        // while ROW counts from 1. After one stored row the first new one has ROW 2 and index 1.
        m.bonus << (CurrentGame.BonusIsPB ? PowerballOfRow(CurrentGame, int(stored.size()) + i) : QString());
    }
    return m;
}

Made referenceWheel(const TSmallIntArray& standard, const TSmallIntArray& variable, int k, const Filter& passes,
                    int storedBefore)
{
    Made m;
    // Beyond this depth the expected result is empty, with no combinations counted either, so the
    // run must end without adding a row.
    if (k - standard.Count() > MaxWheelDepth)
        return m;
    // The enumerator is also part of the code the run builds on. This reference therefore checks
    // what the run does with the combinations, such as filtering, numbering and storing, and not
    // the enumeration itself.
    CompSystemEnumerator e(standard, variable, k, false);
    while (e.next()) {
        // Counts every combination, also those that the test for k or the filter drops below; the
        // run's `generated` is held against it.
        ++m.combinations;
        if (e.combination().Count() == k && (!passes || passes(e.combination())))
            m.combs << NumbersToText(e.combination(), ShapeOf(CurrentGame));
    }
    for (int i = 0; i < m.combs.size(); ++i) {
        m.rows << QString::number(storedBefore + 1 + i);
        m.bonus << (CurrentGame.BonusIsPB ? PowerballOfRow(CurrentGame, storedBefore + i) : QString());
    }
    return m;
}

// Sets just k and the shape, and callers switch on the tests they want. The shape is read from
// CurrentGame at the time of the call, so the game has to be set up first.
SysFilterCriteria criteriaFor(int k)
{
    SysFilterCriteria c;
    c.k = k;
    c.shape = ShapeOf(CurrentGame);
    return c;
}

void expectSame(const Made& made, const Made& expected)
{
    EXPECT_EQ(made.combs, expected.combs);
    EXPECT_EQ(made.rows, expected.rows);
    EXPECT_EQ(made.bonus, expected.bonus);
}

}   // namespace

TEST_F(MulSystemRows, RandomAndSuggestedRowsAreThoseOfThePlainLoop)
{
    // Each case names only the fields it needs; the defaults give a plain 6 of 49 draw with no
    // stored rows, filter, groups or Powerball.
    struct Case {
        const char* name = "";
        int highest = 49;
        int k = 6;
        int amount = 0;
        QStringList stored = {};   // rows there before the run
        bool byGroups = false;
        std::optional<TSmallIntArray> vorn = {};
        std::function<SysFilterCriteria(int k)> filter = {};
        bool powerball = false;
    };
    const TSmallIntArray vorn{3, 8, 12, 17, 21, 26, 30, 35, 41, 44};
    const std::vector<Case> cases = {
        {.name = "six of twenty", .highest = 20, .k = 6, .amount = 500},
        {.name = "every row of three of ten, some stored", .highest = 10, .k = 3, .amount = 1000,
         .stored = {"01,02,03", "04,07,09", "02,05,10"}},
        {.name = "a sum range and no runs of three", .highest = 49, .k = 8, .amount = 300,
         .filter =
             [](int k) {
                 SysFilterCriteria c = criteriaFor(k);
                 // Eight numbers from 1 to 49 average a sum of 200, so a range of 150 to 250 lets
                 // many rows through while still dropping some.
                 c.useSums = true;
                 c.sumMin = 150;
                 c.sumMax = 250;
                 c.removeConsecutive = true;
                 c.consecutiveLimit = 3;
                 return c;
             }},
        {.name = "suggested numbers", .highest = 49, .k = 8, .amount = 100, .vorn = vorn},
        {.name = "by groups, three odd numbers at most", .highest = 49, .k = 6, .amount = 200, .byGroups = true,
         .filter =
             [](int k) {
                 SysFilterCriteria c = criteriaFor(k);
                 c.useOddEven = true;
                 c.bothRanges = true;
                 c.oddEven = {0, 3, 0, 6};
                 return c;
             }},
        {.name = "a Powerball pool", .highest = 30, .k = 5, .amount = 50, .stored = {"01,02,03,04,05"},
         .powerball = true},
    };
    std::uint64_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CurrentGame is read by ShapeOf, by the criteria and for the Powerball, so it must be
        // complete before any of them is used for this case.
        CurrentGame.MaxNumber = c.highest;
        CurrentGame.BonusIsPB = c.powerball;
        CurrentGame.PBPool = c.powerball ? TSmallIntArray{5, 12, 20} : TSmallIntArray();
        CurrentGame.PBAlter = 2;
        // Clears the rows of the case before; left in place they would count as stored, and the
        // reference knows only c.stored.
        table->DeleteMulTableFile();
        ASSERT_TRUE(table->PrepareMulTable(c.k));
        for (const QString& row : c.stored)
            ASSERT_TRUE(table->AppendMulCombination(row));
        MulGeneration g;
        g.k = c.k;
        g.lowest = 1;
        g.highest = c.highest;
        g.amount = c.amount;
        g.shape = ShapeOf(CurrentGame);
        // Copied into locals so that the draw lambda keeps its own values and doesn't depend on
        // the loop's case.
        const int k = c.k, highest = c.highest;
        if (c.byGroups) {
            GroupGrid grid = GroupGridOf(DefaultGroupSetup(5, 1, highest));
            // One demand for each of the five groups, 2 + 1 + 1 + 1 + 1 = 6, which matches this
            // case's k.
            grid.demands = {2, 1, 1, 1, 1};
            g.draw = [k, grid] { return GetQuickPickNumbersbyGroups(k, grid); };
        } else {
            g.draw = [k, highest] { return RandomDistinctNumbers(k, 1, highest); };
        }
        g.vornNumbers = c.vorn;
        if (c.filter) {
            // Built once and then captured by value, since the filter is called for every
            // candidate and must not build the criteria each time.
            const SysFilterCriteria criteria = c.filter(c.k);
            g.passes = [criteria](const TSmallIntArray& n) { return CombinationPassesFilter(criteria, n, 0); };
        }
        // The reference never writes to the table, so it can go first. Both sides seed for
        // themselves and share the same draw and filter, so the draws are identical.
        const Made expected = referenceGeneration(g, seed, c.stored, int(c.stored.size()) + 1);
        // Two empty results would compare as equal and prove nothing.
        ASSERT_FALSE(expected.combs.isEmpty());
        const Made made = generate(g, seed);
        expectSame(made, expected);
        // Equal tries show that the run stopped at the same draw as the loop, which the rows alone
        // would not reveal.
        EXPECT_EQ(made.tries, expected.tries);
        ++seed;
    }
    // CurrentGame is not local to the test, so the Powerball setting of the last case is taken
    // back.
    CurrentGame.BonusIsPB = false;
}

TEST_F(MulSystemRows, FullWheelRowsAreTheCompleteSystemsThatPass)
{
    struct Case {
        const char* name = "";
        TSmallIntArray standard = {};
        TSmallIntArray variable = {};
        int k = 0;
        Filter passes = {};
        QStringList stored = {};
        bool powerball = false;
    };
    // Deliberately not in ascending order, so the cases also cover picks given in mixed order.
    const TSmallIntArray ten{1, 12, 23, 34, 45, 2, 13, 24, 35, 46};
    // Five numbers from 1 to 20 have sums from 15 to 90, so the range 40 to 60 cuts rows off at
    // both ends.
    const SysFilterCriteria sums = [] {
        SysFilterCriteria c = criteriaFor(5);
        c.useSums = true;
        c.sumMin = 40;
        c.sumMax = 60;
        return c;
    }();
    const Filter oddSums = [](const TSmallIntArray& c) { return SumOfNumbers(c) % 2 != 0; };
    // With one standard number and k = 4, three of the ten variable ones are chosen: C(10, 3) =
    // 120 combinations. Other cases sit at the edges: a number picked as both kinds, k met by the
    // standard numbers alone, too few numbers to reach k, and more standard numbers than k.
    const std::vector<Case> cases = {
        {.name = "one standard, ten variable, four a row", .standard = {7}, .variable = ten, .k = 4},
        {.name = "odd sums only", .standard = {7}, .variable = ten, .k = 4, .passes = oddSums},
        {.name = "a number picked both ways", .standard = {5}, .variable = {5, 6, 7}, .k = 2},
        {.name = "the standard numbers alone", .standard = {4, 9, 2}, .variable = {10, 11}, .k = 3,
         .stored = {"01,02,03"}},
        {.name = "twenty variable numbers through the filter's sum range", .variable = range(1, 20), .k = 5,
         .passes = [sums](const TSmallIntArray& c) { return CombinationPassesFilter(sums, c, 0); }},
        {.name = "too few variable numbers", .standard = {1}, .variable = {2, 3}, .k = 4},
        {.name = "more standard numbers than k", .standard = {1, 2, 3, 4, 5}, .variable = {6, 7}, .k = 4},
        {.name = "a Powerball pool", .standard = {3, 17}, .variable = {20, 25, 31, 40, 44, 48}, .k = 6,
         .stored = {"01,02,03,04,05,06"}, .powerball = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentGame.BonusIsPB = c.powerball;
        CurrentGame.PBPool = c.powerball ? TSmallIntArray{4, 11} : TSmallIntArray();
        CurrentGame.PBAlter = 1;
        table->DeleteMulTableFile();
        ASSERT_TRUE(table->PrepareMulTable(c.k));
        for (const QString& row : c.stored)
            ASSERT_TRUE(table->AppendMulCombination(row));
        // The stored rows enter only by their count, which shifts ROW and the Powerball index; for
        // the Powerball case the first new row has ROW 2.
        const Made expected = referenceWheel(c.standard, c.variable, c.k, c.passes, int(c.stored.size()));
        const Made made = wheel(c.standard, c.variable, c.k, c.passes);
        expectSame(made, expected);
        // Checked even where both lists are empty, as it shows whether the run went through the
        // same combinations before dropping them.
        EXPECT_EQ(made.combinations, expected.combinations);
    }
    CurrentGame.BonusIsPB = false;
}

// A digit game keeps its rows as digits, one a column: two draws of other column numbers with the same digits are
// the same row, and the second is a duplicate however close after the first it comes.
TEST_F(MulSystemRows, ADigitGameNeverStoresTheSameDigitsTwice)
{
    // A reference, not a copy: the settings below change the game that the table and the run see.
    TGame& game = CurrentGame;
    game.GameName = QStringLiteral("Pick 3");
    game.Selection = game.NumsDrawn = 3;
    game.MinValue = 0;
    game.MaxNumber = 29;
    game.IsP34Type = true;
    game.Unsorted = true;
    game.NumberFormat = QStringLiteral("%.1d");
    MulGeneration g;
    g.k = 3;
    g.lowest = 0;
    g.highest = 29;
    // C(30, 3) = 4060 draws fall onto at most 10 * 10 * 10 = 1000 digit rows, so repeats turn up
    // often on the way to 400, yet enough different rows exist to get there.
    g.amount = 400;
    g.shape = ShapeOf(game);
    g.draw = [] { return RandomDistinctNumbers(3, 0, 29); };
    // Unlike the tests above, this one doesn't prepare the table after deleting it; the run is
    // started straight away.
    table->DeleteMulTableFile();
    const Made made = generate(g, 21);
    // Fatal, because first() below needs a list that isn't empty.
    ASSERT_EQ(made.combs.size(), 400);
    EXPECT_EQ(made.combs.first().size(), 5);   // "d,d,d"
    // A set drops equal texts, so a size of 400 means that no digit row was stored twice.
    EXPECT_EQ(std::set<QString>(made.combs.begin(), made.combs.end()).size(), 400u);
}
