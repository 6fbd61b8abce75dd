// Numbers replaced throughout a combination table, without the dialog.
#include "HitsFixture.h"
#include "common/NumbersText.h"
#include "wheels/CombinationText.h"
#include "data/table/Table.h"
#include "wheels/NumberReplacement.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <random>

using namespace hits_test;

namespace {

// Checks number replacement in a combination table, first on small hand-made tables, then on
// random ones held against a plain row-by-row model, and last on the list and range helpers. A
// table test fills the fixture's table, applies a mapping and reads the columns back, in one case
// also from the file on disk. The inherited shape decides how row text is read and written, so a
// test that needs another game calls switchGame before it fills the table.
class NumberReplacement : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the next line already uses module.
        ModuleTest::SetUp();
        ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
    }
    Table& table() { return *module->TblAbbr; }
    // The rows as the table's file holds them now.
    QStringList storedCombs()
    {
        // A second Table opened on the same file name shows what was saved, not the rows the first
        // one holds in memory.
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
    // Both pairs apply at once: 01,02,03 becomes 03,02,01. Applied one after the other they would
    // give 03,02,03 and then 01,02,01.
    const NumberMapping swap = mapping({{1, 3}, {3, 1}});
    EXPECT_EQ(FirstRowRepeatingNumber(table(), swap, shape), 0);
    // The result counts changed rows: the first and third hold a 1 or a 3, the middle one neither.
    EXPECT_EQ(ReplaceNumbersInTable(table(), swap, {}, shape), 2);
    const QStringList expected{"03,02,01", "04,05,06", "01,07,09"};
    EXPECT_EQ(column(table(), "COMBS"), expected);
    EXPECT_EQ(column(table(), "ROW"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(storedCombs(), expected);
}

TEST_F(NumberReplacement, AMappingUnderWhichARowRepeatsANumberIsFoundBeforeAnythingChanges)
{
    fill(table(), {QStringLiteral("04,05,06"), QStringLiteral("01,02,03"), QStringLiteral("01,04,09")});
    // Row 2 would become 02,02,03. The result is a row number counted from 1, and 0 means that no
    // row comes to repeat a number.
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 2}}), shape), 2);
    // With the way back added, row 2 becomes 02,01,03 and repeats nothing.
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 2}, {2, 1}}), shape), 0);
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 8}}), shape), 0);
    // Digit games repeat digits.
    EXPECT_EQ(FirstRowRepeatingNumber(table(), mapping({{1, 2}}), setGame(Kind::Pick3)), 0);
}

TEST_F(NumberReplacement, AnEmptyMappingLeavesTheTableAndItsFileAlone)
{
    fill(table(), {QStringLiteral("01,02,03")});
    // Saved first, so that the file's time and the unchanged state below have a known start.
    table().SaveToFile();
    const QDateTime saved = QFileInfo(table().FileName()).lastModified();
    EXPECT_EQ(ReplaceNumbersInTable(table(), NumberMapping(), NumberMapping(), shape), 0);
    // This mapping is not empty, but no row holds 40, so again nothing may be written.
    EXPECT_EQ(ReplaceNumbersInTable(table(), mapping({{40, 41}}), NumberMapping(), shape), 0);
    EXPECT_EQ(QFileInfo(table().FileName()).lastModified(), saved);
    EXPECT_FALSE(table().ChangedSinceSave());
}

TEST_F(NumberReplacement, BonusAndNumbersChangeInOneStep)
{
    switchGame(Kind::Powerball);
    fill(table(), {QStringLiteral("01,02,03,04,05"), QStringLiteral("06,07,08,09,10")},
         {QStringLiteral("05"), QStringLiteral("12")});
    // Each mapping keeps to its own column: row 1 turns its number 5 into 11 but keeps bonus 05,
    // and row 2 changes only its bonus. That makes two changed rows.
    EXPECT_EQ(ReplaceNumbersInTable(table(), mapping({{5, 11}}), mapping({{12, 20}}), shape), 2);
    EXPECT_EQ(column(table(), "COMBS"), (QStringList{"01,02,03,04,11", "06,07,08,09,10"}));
    EXPECT_EQ(column(table(), "B"), (QStringList{"05", "20"}));
}

TEST_F(NumberReplacement, OneHundredIsWrittenAsDoubleZeroBothWays)
{
    switchGame(Kind::Hundred);
    fill(table(), {QStringLiteral("00,05,10"), QStringLiteral("07,08,09")});
    // The text 00 is read as 100, so the first row gets 07 in its place, while the 07 of the
    // second row becomes 100 and is written 00.
    EXPECT_EQ(ReplaceNumbersInTable(table(), mapping({{100, 7}, {7, 100}}), {}, shape), 2);
    EXPECT_EQ(column(table(), "COMBS"), (QStringList{"07,05,10", "00,08,09"}));
}

// Each row read, mapped and written again through the general number lists: what the table must come to hold.
struct Expected {
    QStringList combs;
    QStringList bonus;
    // Rows changed in their numbers, their bonus or both; a row with both counts once.
    int changed = 0;
    // First row, counted from 1, that the mapping makes repeat a number; 0 if there is none.
    int repeatingRow = 0;
};

QString mappedText(const QString& text, const NumberMapping& mapping, const GameShape& shape, bool& changes)
{
    GameShape asStored = shape;
    // Keeps the written order, so that a rewritten row is not sorted and the comparison below goes
    // position by position.
    asStored.Unsorted = true;
    const TSmallIntArray before = ParseNumberList(text, asStored);
    const TSmallIntArray after = MapNumbers(before, mapping);
    changes = false;
    for (int i = 0; i < before.Count(); ++i)
        changes = changes || after[i] != before[i];
    // A row the mapping does not touch returns its own text, so spacing or missing zeros typed by
    // hand survive.
    return changes ? NumbersToText(after, asStored) : text;
}

Expected expectedAfter(const QStringList& combs, const QStringList& bonus, const NumberMapping& numbers,
                       const NumberMapping& bonusMapping, const GameShape& shape)
{
    Expected e;
    for (int r = 0; r < combs.size(); ++r) {
        bool changesCombs = false;
        bool changesBonus = false;
        e.combs << (numbers.isEmpty() ? combs[r] : mappedText(combs[r], numbers, shape, changesCombs));
        if (r < bonus.size())
            e.bonus << (bonusMapping.isEmpty() ? bonus[r] : mappedText(bonus[r], bonusMapping, shape, changesBonus));
        e.changed += (changesCombs || changesBonus) ? 1 : 0;
        const TSmallIntArray before = ParseNumberList(combs[r], shape);
        // Only the first such row is kept. Digit games are exempt, and so is a row that already
        // reads with a repeat before the mapping.
        if (!e.repeatingRow && !shape.IsP34Type && !numbers.isEmpty() && !HasRepeatedNumber(before) &&
            HasRepeatedNumber(MapNumbers(before, numbers)))
            e.repeatingRow = r + 1;
    }
    return e;
}

TEST_F(NumberReplacement, RandomTablesComeOutAsRowsMappedOneByOne)
{
    // The fixed seed draws the same tables on each run, so a failure can be repeated.
    std::mt19937 random(40);
    // Both ends can be drawn: pick(0, 9) has ten outcomes, so a test for 0 holds about one time in
    // ten.
    const auto pick = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); };
    // A number game read in the order written, too: there a row that already repeats a number is not refused.
    const std::pair<Kind, bool> games[] = {{Kind::Lotto, false},
                                           {Kind::Lotto, true},
                                           {Kind::Hundred, false},
                                           {Kind::Pick3, false},
                                           {Kind::Powerball, false}};
    for (const auto& [kind, unsorted] : games) {
        switchGame(kind);
        shape.Unsorted = shape.Unsorted || unsorted;
        int lo = 0;
        int hi = 0;
        ReplacementRange(shape, false, lo, hi);
        const bool hasBonus = kind == Kind::Powerball;
        for (int round = 0; round < 12; ++round) {
            QStringList rows;
            QStringList bonuses;
            for (int r = 0; r < 60; ++r) {
                TSmallIntArray numbers;
                // Drawn independently, so a row may repeat a number from the start.
                for (int k = 0; k < shape.Selection; ++k)
                    numbers.Add(pick(lo, hi));
                QString text = NumbersToText(numbers, shape);
                // Now and then a text as people type it, or no numbers at all.
                if (pick(0, 9) == 0)
                    text = text.replace(QLatin1Char(','), QStringLiteral(", ")).remove(QLatin1Char('0'));
                else if (pick(0, 19) == 0)
                    text.clear();
                rows << text;
                if (hasBonus)
                    bonuses << QStringLiteral("%1").arg(pick(shape.PBMinVal, shape.PBMaxVal), 2, 10, QLatin1Char('0'));
            }
            NumberMapping numbers;
            NumberMapping bonus;
            // With 0 pairs the number mapping stays empty, which covers a change of the bonus
            // alone or of nothing.
            const int pairs = pick(0, 3);
            // Often an end of the range: 100, written "00", comes in and goes out.
            const auto number = [&] { return pick(0, 2) == 0 ? (pick(0, 1) ? lo : hi) : pick(lo, hi); };
            for (int i = 0; i < pairs; ++i) {
                const int from = number();
                const int to = number();
                numbers.add(from, to);
                // Half of the pairs also get their way back, which makes a swap.
                if (pick(0, 1))
                    numbers.add(to, from);
            }
            if (hasBonus && pick(0, 1))
                bonus.add(pick(shape.PBMinVal, shape.PBMaxVal), pick(shape.PBMinVal, shape.PBMaxVal));
            SCOPED_TRACE(
                QStringLiteral("game %1 (%2), round %3").arg(int(kind)).arg(unsorted).arg(round).toStdString());

            fill(table(), rows, bonuses);
            // Read back after the fill, so the model starts from what the table really holds.
            const QStringList combs = column(table(), "COMBS");
            const QStringList stored = hasBonus ? column(table(), "B") : QStringList();
            const Expected e = expectedAfter(combs, stored, numbers, bonus, shape);
            EXPECT_EQ(FirstRowRepeatingNumber(table(), numbers, shape), e.repeatingRow);

            // Starts at -1, so the check below fails if the call leaves it unset, even where 0 is
            // expected.
            int repeatingRow = -1;
            const int changed = ReplaceNumbersInTable(table(), numbers, bonus, shape, repeatingRow);
            EXPECT_EQ(repeatingRow, e.repeatingRow);
            // A repeat in one row refuses the whole replacement: the other rows stay as they were
            // too.
            if (e.repeatingRow) {
                EXPECT_EQ(changed, 0);
                EXPECT_EQ(column(table(), "COMBS"), combs);
            } else {
                EXPECT_EQ(changed, e.changed);
                EXPECT_EQ(column(table(), "COMBS"), e.combs);
            }

            // Without the check every row is rewritten, also one that comes to repeat a number.
            fill(table(), rows, bonuses);
            // This needs the freshly filled rows: on a table already replaced, a swap would undo
            // itself.
            EXPECT_EQ(ReplaceNumbersInTable(table(), numbers, bonus, shape), e.changed);
            EXPECT_EQ(column(table(), "COMBS"), e.combs);
            if (hasBonus) {
                EXPECT_EQ(column(table(), "B"), e.bonus);
            }
        }
    }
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
    // The list is sorted, so 12, which took the place of 5, now stands after 9.
    EXPECT_EQ(standard[0], 9);
    EXPECT_EQ(standard[1], 12);
    EXPECT_EQ(variable.Count(), 0);
    // A value outside the range moves to its nearer end.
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
        // No case expects -1, so a limit left unset shows; a start at 0 would hide it for Pick3,
        // whose lowest number is 0.
        int lo = -1;
        int hi = -1;
        ReplacementRange(setGame(c.kind), c.bonus, lo, hi);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

}   // namespace
