/*
 * Checks which rows CompSystemEnumerator makes, in what order and how many, and the texts that
 * show such counts. A row is the standard numbers plus variable numbers chosen by position, with
 * the positions stepping in lexicographic order and the finished row sorted. next() has to succeed
 * before combination() and runningNumber() are read, while total() can be asked at any time.
 * Expected rows are written out by hand, or built by a plain second implementation in the test.
 * Lotto games drop a repeated number and digit games keep it.
 */
#include "WheelsFixture.h"

#include "common/Combinatorics.h"
#include "common/NumbersText.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/CountDisplay.h"

using namespace wheels_test;

namespace {
// The pick size is passed in, but the digit-game flag comes from CurrentGame, so the game has to
// be set up before the call.
QStringList allRows(const TSmallIntArray& standard, const TSmallIntArray& variable, int r)
{
    CompSystemEnumerator e(standard, variable, r, CurrentGame.IsP34Type);
    QStringList rows;
    while (e.next()) {
        // Read before the row is appended, so the first row must be number 1.
        EXPECT_EQ(e.runningNumber(), rows.size() + 1);
        rows << NumbersToText(e.combination());
    }
    return rows;
}
}

TEST(CompSystem, WorkedExampleInOrder)
{
    setLotto();
    const QStringList rows = allRows(numbers({7}), numbers({3, 11, 19, 25, 40, 44}), 6);
    // One standard number leaves five places for six variable numbers, so each row leaves out one
    // of them: the first row lacks 44, the last lacks 3.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first(), QStringLiteral("03,07,11,19,25,40"));
    EXPECT_EQ(rows.last(), QStringLiteral("07,11,19,25,40,44"));
    EXPECT_EQ(rows[1], QStringLiteral("03,07,11,19,25,44"));   // the last position moves fastest
}

// Traced for 30, 10, 20 with pick 2: positions 0,1 give 30 and 10, positions 0,2 give 30 and 20,
// positions 1,2 give 10 and 20. Sorting works within a row and never reorders the rows.
TEST(CompSystem, PositionsFollowThePanelOrderAndRowsComeOutAscending)
{
    setLotto();
    // A panel that keeps click order: positions choose, the row is sorted.
    EXPECT_EQ(allRows({}, numbers({30, 10, 20}), 2),
              (QStringList{QStringLiteral("10,30"), QStringLiteral("20,30"), QStringLiteral("10,20")}));
}

TEST(CompSystem, EveryRowHoldsTheStandardNumbersOnce)
{
    setLotto();
    const TSmallIntArray standard = numbers({5, 17});
    const QStringList rows = allRows(standard, range(20, 29), 6);
    ASSERT_EQ(rows.size(), 210);
    // Putting the rows in a set exposes a repeated one, which the count of 210 alone would not.
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), 210);
    for (const QString& row : rows) {
        const TSmallIntArray n = ParseNumberList(row);
        ASSERT_EQ(n.Count(), 6) << row.toStdString();
        EXPECT_TRUE(n.Contains(5) && n.Contains(17)) << row.toStdString();
    }
}

TEST(CompSystem, ShapesThatGiveOneOrNoRow)
{
    setLotto();
    // rows and total are separate because they differ for a system that is too deep: 23
    // combinations are counted but none is made.
    struct Case {
        const char* name;
        TSmallIntArray standard;
        TSmallIntArray variable;
        int pick;
        int rows;
        qint64 total;
    };
    const Case cases[] = {
        {"f = r: the standard numbers alone", numbers({1, 2, 3, 4, 5, 6}), range(10, 14), 6, 1, 1},
        {"fewer numbers than the pick size", numbers({1}), range(10, 13), 6, 0, 0},
        {"more standard numbers than the pick size", range(1, 7), range(10, 13), 6, 0, 0},
        {"more than 21 variable numbers a combination", {}, range(1, 23), 22, 0, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentGame.Selection = c.pick;
        CompSystemEnumerator e(c.standard, c.variable, c.pick, false);
        // Asked of a fresh enumerator, so the total can't depend on having walked through the
        // rows.
        EXPECT_EQ(e.total(), c.total);
        EXPECT_EQ(allRows(c.standard, c.variable, c.pick).size(), c.rows);
    }
    // Standard numbers given in descending order still come out ascending, and none of 10 to 14
    // gets in because no place is left.
    EXPECT_EQ(allRows(numbers({6, 5, 4, 3, 2, 1}), range(10, 14), 6), QStringList{"01,02,03,04,05,06"});
}

TEST(CompSystem, DigitGameKeepsADigitPickedTwice)
{
    setLotto();
    // Makes the enumerator keep duplicates. The standard 3 joins the variable pairs 3,5 and 3,8
    // and 5,8, so the first two rows hold the digit 3 twice.
    CurrentGame.IsP34Type = true;
    CurrentGame.MinValue = 0;
    CurrentGame.MaxNumber = 9;
    CurrentGame.Selection = 3;
    CurrentGame.NumberFormat = QStringLiteral("%.1d");
    EXPECT_EQ(allRows(numbers({3}), numbers({3, 5, 8}), 3),
              (QStringList{QStringLiteral("3,3,5"), QStringLiteral("3,3,8"), QStringLiteral("3,5,8")}));
}

// Column numbers of a digit game (ten to a column from the lowest number): a row takes one number of each
// column, so its digits stay in their columns, and the total counts those rows.
TEST(CompSystem, DigitColumnsKeepOneDigitEachAndTheTotalCountsThem)
{
    setLotto();
    CurrentGame.IsP34Type = true;
    CurrentGame.NumberFormat = QStringLiteral("%.1d");
    struct Case {
        const char* name;
        // A number's column is (number - lowest) / 10 in whole numbers. With lowest 1, the number
        // 10 falls in column 0 and 11 and 20 in column 1, so 10 can be paired with either.
        int lowest;
        int pick;
        TSmallIntArray standard;
        TSmallIntArray variable;
        std::vector<std::vector<int>> rows;
    };
    const Case cases[] = {
        {"the third column varies", 0, 3, numbers({1, 12}), numbers({23, 24, 25, 27}),
         {{1, 12, 23}, {1, 12, 24}, {1, 12, 25}, {1, 12, 27}}},
        {"variables only in a fixed column", 0, 3, numbers({1, 12}), numbers({3, 4, 5, 7}), {}},
        {"two columns vary", 0, 3, numbers({1}), numbers({13, 14, 23, 24}),
         {{1, 13, 23}, {1, 13, 24}, {1, 14, 23}, {1, 14, 24}}},
        {"a complete system over columns", 0, 2, {}, numbers({1, 2, 13}), {{1, 13}, {2, 13}}},
        {"two standard numbers in one column", 0, 3, numbers({1, 2}), numbers({23}), {}},
        {"lowest number 1: 10 is the first column's 0", 1, 2, numbers({10}), numbers({11, 20}), {{10, 11}, {10, 20}}},
        {"the standard numbers alone", 0, 3, numbers({1, 12, 23}), numbers({24}), {{1, 12, 23}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompSystemEnumerator e(c.standard, c.variable, c.pick, true, c.lowest);
        std::vector<std::vector<int>> rows;
        while (e.next()) {
            EXPECT_EQ(e.runningNumber(), qint64(rows.size()) + 1);
            rows.push_back(e.combination().toVector());
        }
        EXPECT_EQ(rows, c.rows);
        // Counting plain choices would be wrong here: with 1 fixed and 13, 14, 23, 24 variable,
        // two of four makes 6, but one from each column makes 2 x 2 = 4.
        EXPECT_EQ(e.total(), qint64(c.rows.size()));
    }
}

// Every row as its definition makes it: the variable numbers at the positions, in lexicographic order of the
// positions, then the standard numbers, all put into an ascending list of the enumerator's duplicate policy.
// Panels in order and out of order, with and without standard numbers (some among the variable ones), digit
// games keeping a digit twice.
TEST(CompSystem, RowsAreTheDefinitionsRowsWhateverThePanelOrder)
{
    struct Case {
        const char* name;
        TSmallIntArray standard;
        TSmallIntArray variable;
        int pick;
        bool keepDuplicates;
    };
    const Case cases[] = {
        {"complete, in order", {}, range(1, 12), 5, false},
        {"complete, one from each", {}, range(3, 9), 1, false},
        {"complete, all at once", {}, range(3, 9), 7, false},
        {"complete, out of order", {}, numbers({30, 4, 17, 9, 22, 1, 45, 13}), 4, false},
        {"partial, in order", numbers({40, 7}), range(10, 20), 6, false},
        {"partial, standard numbers out of order", numbers({44, 2, 19}), range(10, 18), 6, false},
        {"partial, out of order", numbers({5}), numbers({33, 12, 48, 1, 27, 6, 39}), 6, false},
        {"standard among the variable numbers", numbers({12, 15}), range(10, 17), 5, false},
        {"digit game keeps a digit twice", numbers({3, 5}), numbers({1, 3, 5, 7, 9}), 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The places left for variable numbers. A new case must not have more standard numbers
        // than its pick size, since a negative k would turn into a huge vector size.
        const int k = c.pick - c.standard.Count();
        const int n = c.variable.Count();
        std::vector<std::vector<int>> expected;
        std::vector<int> at(static_cast<size_t>(k));
        for (int j = 0; j < k; ++j)
            at[size_t(j)] = j;
        // With more places than variable numbers the loop is never entered, because even the first
        // set of positions would run past the list.
        for (bool more = k <= n; more;) {
            // The policy decides the row's length when a standard number is also variable. With 12
            // and 15 standard, the choice 10, 11, 12 gives the four numbers 10, 11, 12, 15, and
            // such short rows still count.
            TSmallIntArray row = TSmallIntArray::sortedList(c.keepDuplicates ? TDuplicates::dupAccept
                                                                             : TDuplicates::dupIgnore);
            for (int j = 0; j < k; ++j)
                row.Add(c.variable[at[size_t(j)]]);
            for (int v : c.standard)
                row.Add(v);
            expected.push_back(row.toVector());
            int j = k - 1;
            // Looks from the right for a position that can still move; position j can go no higher
            // than n - k + j. For n = 12, k = 5 and positions 0,1,2,10,11 it passes 11 and 10 and
            // stops at the 2.
            while (j >= 0 && at[size_t(j)] == n - k + j)
                --j;
            // j falls to -1 when all positions stand at their highest, which was the last row.
            more = j >= 0;
            if (more) {
                ++at[size_t(j)];
                // The positions to the right restart directly behind the moved one, so 0,1,2,10,11
                // becomes 0,1,3,4,5 and no choice is skipped.
                for (int i = j + 1; i < k; ++i)
                    at[size_t(i)] = at[size_t(i) - 1] + 1;
            }
        }
        CompSystemEnumerator e(c.standard, c.variable, c.pick, c.keepDuplicates);
        std::vector<std::vector<int>> rows;
        while (e.next()) {
            EXPECT_EQ(e.runningNumber(), qint64(rows.size()) + 1);
            rows.push_back(e.combination().toVector());
        }
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(e.total(), qint64(expected.size()));
        EXPECT_FALSE(e.next());   // and it stays at its end
    }
}

TEST(CompSystem, LabelShowsTheCountOfTheSystem)
{
    setLotto();
    ThousandSeparatorText = QStringLiteral(",");
    // The arguments are the count of standard numbers, the count of variable numbers and the pick
    // size: 10 over 4 is 210.
    EXPECT_EQ(CombinationsLabelText(2, 10, 6), QStringLiteral("210 Combinations"));
    EXPECT_EQ(CombinationsLabelText(1, 3, 6), QStringLiteral("0 Combinations"));
    EXPECT_EQ(CombinationsLabelText(6, 9, 6), QStringLiteral("1 Combinations"));
    EXPECT_EQ(CombinationsLabelText(0, 30, 6), QStringLiteral("593,775 Combinations"));
    // Beyond 64 bits the count stays exact.
    EXPECT_EQ(CombinationsLabelText(0, 100, 50),
              QStringLiteral("100,891,344,545,564,193,334,812,497,256 Combinations"));
    // The minus sign is not counted as a digit when grouping.
    EXPECT_EQ(IntegerDisplayText(-1234), QStringLiteral("-1,234"));
}
