// Numbers replaced throughout a combination table, without the dialog.
#include "HitsFixture.h"
#include "data/table/Table.h"
#include "wheels/NumberReplacement.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace hits_test;

namespace {

class NumberReplacement : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
    }
    Table& table() { return *module->TblAbbr; }
    // The rows as the table's file holds them now.
    QStringList storedCombs()
    {
        Table copy;
        copy.SetFileName(table().FileName());
        copy.Open();
        return column(copy, "COMBS");
    }
    static NumberMapping mapping(std::initializer_list<std::pair<int, int>> pairs)
    {
        NumberMapping m;
        for (auto [from, to] : pairs)
            m.add(from, to);
        return m;
    }
};

TEST_F(NumberReplacement, ASwapRewritesRowsInPlaceWithoutSortingAndSavesTheTable)
{
    fill(table(), {QStringLiteral("01,02,03"), QStringLiteral("04,05,06"), QStringLiteral("03,07,09")});
    const NumberMapping swap = mapping({{1, 3}, {3, 1}});
    EXPECT_EQ(FirstRowRepeatingNumber(table(), swap, shape), 0);
    EXPECT_EQ(ReplaceNumbersInTable(table(), swap, {}, shape), 2);
    const QStringList expected{"03,02,01", "04,05,06", "01,07,09"};
    EXPECT_EQ(column(table(), "COMBS"), expected);
    EXPECT_EQ(column(table(), "ROW"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(storedCombs(), expected);
}

TEST_F(NumberReplacement, AMappingUnderWhichARowRepeatsANumberIsFoundBeforeAnythingChanges)
{
    fill(table(), {QStringLiteral("04,05,06"), QStringLiteral("01,02,03"), QStringLiteral("01,04,09")});
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 2}}), shape), 2);
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 2}, {2, 1}}), shape), 0);
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 8}}), shape), 0);
    // Digit games repeat digits.
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 2}}), setGame(Kind::Pick3)), 0);
}

TEST_F(NumberReplacement, AnEmptyMappingLeavesTheTableAndItsFileAlone)
{
    fill(table(), {QStringLiteral("01,02,03")});
    table().SaveToFile();
    const QDateTime saved = QFileInfo(table().FileName()).lastModified();
    EXPECT_EQ(ReplaceNumbersInTable(table(), NumberMapping(), NumberMapping(), shape), 0);
    EXPECT_EQ(ReplaceNumbersInTable(table(), mapping({{40, 41}}), NumberMapping(), shape), 0);
    EXPECT_EQ(QFileInfo(table().FileName()).lastModified(), saved);
    EXPECT_FALSE(table().ChangedSinceSave());
}

TEST_F(NumberReplacement, BonusAndNumbersChangeInOneStep)
{
    switchGame(Kind::Powerball);
    fill(table(), {QStringLiteral("01,02,03,04,05"), QStringLiteral("06,07,08,09,10")},
         {QStringLiteral("05"), QStringLiteral("12")});
    EXPECT_EQ(ReplaceNumbersInTable(table(), mapping({{5, 11}}), mapping({{12, 20}}), shape), 2);
    EXPECT_EQ(column(table(), "COMBS"), (QStringList{"01,02,03,04,11", "06,07,08,09,10"}));
    EXPECT_EQ(column(table(), "B"), (QStringList{"05", "20"}));
}

TEST_F(NumberReplacement, OneHundredIsWrittenAsDoubleZeroBothWays)
{
    switchGame(Kind::Hundred);
    fill(table(), {QStringLiteral("00,05,10"), QStringLiteral("07,08,09")});
    EXPECT_EQ(ReplaceNumbersInTable(table(), mapping({{100, 7}, {7, 100}}), {}, shape), 2);
    EXPECT_EQ(column(table(), "COMBS"), (QStringList{"07,05,10", "00,08,09"}));
}

TEST(NumberReplacementLists, PanelListsAreMappedAndAnEmptyOneStaysEmpty)
{
    setGame(Kind::Lotto);
    TSmallIntArray standard = TSmallIntArray::sortedList();
    standard.Add(5);
    standard.Add(9);
    TSmallIntArray variable = TSmallIntArray::sortedList();
    NumberMapping m;
    m.add(5, 12);
    ReplacePanelNumbers(standard, variable, m);
    ASSERT_EQ(standard.Count(), 2);
    EXPECT_EQ(standard[0], 9);
    EXPECT_EQ(standard[1], 12);
    EXPECT_EQ(variable.Count(), 0);
    EXPECT_EQ(ClampReplacement(60, 1, 49), 49);
    EXPECT_EQ(ClampReplacement(0, 1, 49), 1);
    struct Case {
        Kind kind;
        bool bonus;
        int lo;
        int hi;
    } cases[] = {{Kind::Lotto, false, 1, 49}, {Kind::Powerball, true, 1, 26}, {Kind::Powerball, false, 1, 69},
                 {Kind::Pick3, false, 0, 9}};
    for (const Case& c : cases) {
        int lo = -1;
        int hi = -1;
        ReplacementRange(setGame(c.kind), c.bonus, lo, hi);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

}   // namespace
