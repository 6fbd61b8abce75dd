/*
 * Checks how winning numbers are counted against the rows of a combination table, and how system
 * files are read in for such a check. The table tests build a HitCounter from the shape and the
 * winning numbers, pass it with a criterion to ComputeTableHits, and compare the HIT column and
 * the totals with hits worked out by hand or row by row. The file tests write small files, read
 * them with ReadSystemFileForCheck and, where the rows matter, load the result into TblHits as a
 * second step. Shape, table and file must belong to the same game, so a test for another game
 * calls switchGame before anything else.
 */
#include "HitsFixture.h"
#include "common/NumbersText.h"
#include "wheels/HitCriteria.h"
#include "wheels/HitsTable.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace hits_test;

namespace {

// The comparison is strict: greaterThan(3) starts at four hits, and greaterThan(0) accepts one hit
// or more.
HitCriteria greaterThan(int m)
{
    HitCriteria c;
    c.RdoMatch = HitCriteria::GreaterThan;
    c.Match = m;
    return c;
}

class TableHits : public ModuleTest {};

TEST_F(TableHits, EveryRowGetsItsHitTextAndTheCountsAddUpToTheRows)
{
    Table& t = *module->TblComb;
    fill(t, {"01,02,03,04,05,06", "01,02,03,04,10,11", "01,02,03,10,11,12", "20,21,22,23,24,25", "01,02,03,04,05,07"});
    const HitCounter counter(shape, sorted({1, 2, 3, 4, 5, 6}), {}, false);
    const HitTotals totals = ComputeTableHits(t, counter, greaterThan(3));
    // The rows hit 6, 4, 3, 0 and 5 numbers. Three is not greater than 3, so the third row stays
    // blank just like the row without a hit.
    EXPECT_EQ(column(t, "HIT"), (QStringList{"6", "4", "", "", "5"}));
    // The index is the number of hits, 0 to 6. The criterion limits only the HIT text: the row
    // with three hits is blank above but still counted in slot 3.
    EXPECT_EQ(totals.counts, (std::vector<int>{1, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(totals.bonusCounts, std::vector<int>(7, 0));
    EXPECT_EQ(totals.rows, 5);
    EXPECT_TRUE(t.ChangedSinceSave());   // the HIT texts are kept with the table
}

TEST_F(TableHits, WithoutWinningNumbersEveryHitEmptiesAndAllRowsStandAtNoHit)
{
    Table& t = *module->TblComb;
    fill(t, {"01,02,03,04,05,06", "01,02,03,04,10,11", "07,08,09,10,11,12"});
    // This first check leaves texts in HIT, so the second one has something to clear.
    ComputeTableHits(t, HitCounter(shape, sorted({1, 2, 3, 4, 5, 6}), {}, false), greaterThan(0));
    ASSERT_EQ(column(t, "HIT"), (QStringList{"6", "4", ""}));
    const HitTotals totals = ComputeTableHits(t, HitCounter(shape, {}, {}, false), greaterThan(0));
    EXPECT_EQ(column(t, "HIT"), (QStringList{"", "", ""}));
    EXPECT_EQ(totals.counts[0], 3);
    // The sum equals the row count, so no row may be counted in a second slot besides slot 0.
    EXPECT_EQ(std::accumulate(totals.counts.begin(), totals.counts.end(), 0), 3);
}

TEST_F(TableHits, PowerballRowsCountTheirBonusFromB)
{
    switchGame(Kind::Powerball);
    Table& t = *module->TblComb;
    fill(t, {"01,02,03,10,11", "10,11,12,13,14", "01,02,03,04,05"}, {"07", "07", "26"});
    const HitCounter counter(shape, sorted({1, 2, 3, 4, 5}), sorted({7}), false);
    const HitTotals totals = ComputeTableHits(t, counter, greaterThan(2));
    // The first row has 01,02,03 and the bonus 07, hence "3+1". The second has only the bonus and
    // is written as "+1", although its total of 1 is not above 2. The third has five numbers and a
    // bonus of 26, which does not win.
    EXPECT_EQ(column(t, "HIT"), (QStringList{"3+1", "+1", "5"}));
    ASSERT_EQ(totals.counts.size(), 7u);   // 0 .. r + 1
    // A bonus hit adds one to the total, so "3+1" falls in slot 4 and "+1" in slot 1. The last
    // slot is for five numbers plus the bonus.
    EXPECT_EQ(totals.counts, (std::vector<int>{0, 1, 0, 0, 1, 1, 0}));
    // The rows of a total whose hits hold a bonus hit.
    EXPECT_EQ(totals.bonusCounts, (std::vector<int>{0, 1, 0, 0, 1, 0, 0}));
}

// Checks one after another over random rows (some not in the stored form), in games with and without bonus
// hits: every row's HIT is the text of its own count, and the totals are those counts.
TEST_F(TableHits, RandomChecksWriteEachRowsOwnTextAndCount)
{
    // The fixed seed gives the same rows and picks on each run with the same standard library, so
    // a failure can be repeated.
    std::mt19937 rng(1812);
    std::uniform_int_distribution<int> pick(0, 99);
    for (Kind kind : {Kind::Lotto, Kind::OneBonus, Kind::Powerball, Kind::Hundred}) {
        switchGame(kind);
        Table& t = *module->TblComb;
        QStringList rows, bonuses;
        for (int r = 0; r < 3000; ++r) {
            TSmallIntArray numbers = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
            // The list drops repeats, so the loop runs until enough different numbers are in. A
            // draw of 0 to 99 is just wide enough for the 100 numbers of Hundred.
            while (numbers.Count() < shape.Selection)
                numbers.Add(shape.MinValue + pick(rng) % (shape.MaxNumber - shape.MinValue + 1));
            QString text = NumbersToText(numbers, shape);
            // About one row in twenty gets blanks after or instead of its commas, so the count
            // must also cope with text that NumbersToText would not write.
            if (pick(rng) < 5)   // typed by hand
                text.replace(QLatin1Char(','), pick(rng) < 50 ? QStringLiteral(", ") : QStringLiteral(" "));
            rows << text;
            bonuses << (shape.BonusIsPB ? QString::number(1 + pick(rng) % 26) : QString());
        }
        fill(t, rows, bonuses);
        const int combs = t.FieldIndex(QStringLiteral("COMBS"));
        const int b = t.FieldIndex(QStringLiteral("B"));
        for (int check = 0; check < 6; ++check) {
            TSmallIntArray picks = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
            TSmallIntArray varPicks = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
            // Numbers come from the lowest twelve values, which makes hits frequent. Repeats are
            // dropped, so there may be fewer picks than Selection. The last check has no picks at
            // all.
            for (int i = check == 5 ? 0 : shape.Selection; i > 0; --i)
                picks.Add(shape.MinValue + pick(rng) % 12);
            // Odd checks get one bonus pick. Check 5 is odd, so it still has a winning number, and
            // the case with none at all is left to the test above.
            for (int i = check % 2; i > 0; --i)
                varPicks.Add(shape.MinValue + pick(rng) % 12);
            HitCriteria criteria;
            // The six checks pair RdoMatch 1, 2, 3, 1, 2, 3 with Match 0, 1, 2, 3, 0, 1. Each
            // check writes over the HIT texts of the one before, so a text left behind would show.
            criteria.RdoMatch = 1 + check % 3;
            criteria.Match = check % 4;
            const HitCounter counter(shape, picks, varPicks, false);
            const HitTotals totals = ComputeTableHits(t, counter, criteria);
            ASSERT_EQ(totals.rows, rows.size());
            std::vector<int> counts(totals.counts.size()), bonusCounts(totals.counts.size());
            const QStringList hits = column(t, "HIT");
            for (int r = 0; r < t.RecordCount(); ++r) {
                // The single-row count is the yardstick for the run over the whole table. B is
                // passed as an empty text when it is NULL.
                const RowHits h = counter.count(t.ValueAt(r, combs).toString(),
                                                t.IsNullAt(r, b) ? QString() : t.ValueAt(r, b).toString());
                ASSERT_EQ(hits[r], HitText(h, counter.anyWinning(), criteria)) << "check " << check << " row " << r;
                ++counts[size_t(h.total())];
                // A row with a bonus hit is counted in both lists, under the same total.
                if (h.bonus > 0)
                    ++bonusCounts[size_t(h.total())];
            }
            EXPECT_EQ(totals.counts, counts) << "check " << check;
            EXPECT_EQ(totals.bonusCounts, bonusCounts) << "check " << check;
        }
    }
}

TEST_F(TableHits, TheCursorStaysAndAPendingEditIsPostedFirst)
{
    Table& t = *module->TblComb;
    fill(t, {"01,02,03,04,05,06", "01,02,03,04,10,11", "07,08,09,10,11,12"});
    // Record numbers start at 1, so this is the row found at index 1 of the columns read below.
    t.SetRecNo(2);
    t.Edit();
    // The edit is left unposted. As stored, the row has four hits; with 05 in place of 10 and 12
    // in place of 11 it has five, so the "5" below shows that the new text was counted.
    t.FieldByName(QStringLiteral("COMBS")).SetAsString(QStringLiteral("01,02,03,04,05,12"));
    const HitTotals totals =
        ComputeTableHits(t, HitCounter(shape, sorted({1, 2, 3, 4, 5, 6}), {}, false), greaterThan(3));
    EXPECT_EQ(t.State(), TableState::Browse);
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(column(t, "COMBS")[1], QStringLiteral("01,02,03,04,05,12"));
    EXPECT_EQ(column(t, "HIT"), (QStringList{"6", "5", ""}));
    EXPECT_EQ(totals.counts[5], 1);
}

TEST_F(TableHits, AFilterOnHitIsWorkedOutAgainAfterTheCheck)
{
    Table& t = *module->TblComb;
    fill(t, {"01,02,03,04,05,06", "01,02,03,04,10,11", "07,08,09,10,11,12"});
    ComputeTableHits(t, HitCounter(shape, sorted({1, 2, 3, 4, 5, 6}), {}, false), greaterThan(3));
    t.SetFilter(QStringLiteral("HIT = '4'"));
    t.SetFiltered(true);
    ASSERT_EQ(t.RecordCount(), 1);
    // Other winning numbers: every row is checked, and the filter then shows the rows that hit four of them.
    const HitTotals totals =
        ComputeTableHits(t, HitCounter(shape, sorted({7, 8, 9, 10}), {}, false), greaterThan(3));
    // Only one row was visible before the check, yet all three are counted. They now hit 0, 1 and
    // 4 numbers, so the filter moves from the second row to the third.
    EXPECT_EQ(totals.rows, 3);
    EXPECT_EQ(totals.counts[0], 1);
    EXPECT_EQ(column(t, "COMBS"), QStringList{QStringLiteral("07,08,09,10,11,12")});
    EXPECT_TRUE(t.Filtered());
    t.SetFiltered(false);
    // With the filter off, the second row proves to have lost its old "4", though it was the
    // visible one when the check began.
    EXPECT_EQ(column(t, "HIT"), (QStringList{"", "", "4"}));
}

TEST_F(TableHits, AClosedTableIsOpenedAndOneThatCannotBeGivesZeroCounts)
{
    Table& t = *module->TblComb;
    fill(t, {"01,02,03,04,05,06"});
    t.Close();
    const HitTotals totals =
        ComputeTableHits(t, HitCounter(shape, sorted({1, 2, 3, 4, 5, 6}), {}, false), greaterThan(3));
    EXPECT_TRUE(t.Active());
    // The row outlives the closing, and the check reads it after opening the table itself.
    EXPECT_EQ(totals.counts[6], 1);

    Table broken;
    broken.SetFileName(TestEnv::home() + QStringLiteral("nothing/here.cds"));
    QFile::remove(broken.FileName());
    // QFile creates the file but not its folder, so the folder has to exist before the open.
    QDir().mkpath(TestEnv::home() + QStringLiteral("nothing"));
    QFile junk(broken.FileName());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a table");
    // Closing flushes the text to disk, so that the table finds a file it cannot read rather than
    // an empty one.
    junk.close();
    const HitTotals none = ComputeTableHits(broken, HitCounter(shape, sorted({1}), {}, false), greaterThan(3));
    EXPECT_FALSE(none.opened);
    // The counts keep their seven slots, sized for a pick of six, so a caller can index them even
    // when opened is false.
    EXPECT_EQ(none.counts, std::vector<int>(7, 0));
}

TEST_F(TableHits, FindMatchesStepsThroughTheRowsThatMeetTheCriterion)
{
    Table& t = *module->TblComb;
    fill(t, {"01,02,03,10,11,12", "01,02,03,04,10,11", "20,21,22,23,24,25", "01,02,03,04,05,07"});
    // HIT and ROW stand after B; neither may count as a bonus number.
    ComputeTableHits(t, HitCounter(shape, sorted({1, 2, 3, 4, 5, 6}), {}, false), greaterThan(0));
    const MatchCounter counter(shape, sorted({1, 2, 3, 4, 5, 6}), {}, false, true);
    const HitCriteria gt3 = greaterThan(3);
    int hits = -1;
    // Row indexes start at 0 here. The rows hit 3, 4, 0 and 5 numbers, and the search goes on from
    // one past the row last found: 0 gives 1, 2 gives 3, and 4 lies past the end and gives -1.
    EXPECT_EQ(NextMatchingRow(t, counter, gt3, 0, &hits), 1);
    EXPECT_EQ(hits, 4);
    EXPECT_EQ(NextMatchingRow(t, counter, gt3, 2, &hits), 3);
    EXPECT_EQ(hits, 5);
    EXPECT_EQ(NextMatchingRow(t, counter, gt3, 4, &hits), -1);

    // A bonus game whose rows' ROW numbers are 1..4: a winning 4 only hits where COMBS holds it.
    switchGame(Kind::OneBonus);
    fill(t, {"10,11,12,13,14,15", "10,11,12,13,14,16", "10,11,12,13,14,17", "04,11,12,13,14,18"});
    const MatchCounter four(shape, {}, sorted({4}), false, true);
    HitCriteria eq1;
    eq1.RdoMatch = HitCriteria::EqualTo;
    eq1.Match = 1;
    // The last row holds 04 and also has ROW 4. Counting both would make two hits, and a criterion
    // of exactly one would then miss it.
    EXPECT_EQ(NextMatchingRow(t, four, eq1, 0, &hits), 3);
}

// ---- System files for the check

class CheckFile : public ModuleTest {
protected:
    QString write(const QString& name, const QStringList& lines)
    {
        const QString path = TestEnv::home() + name;
        QFile f(path);
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. The
        // file is closed when f goes out of scope, so the returned path can be read at once.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return path;
    }
    static QStringList dvk(const QStringList& combinations)
    {
        return QStringList{"Dravik Ternis \u00A9 1/2/24 - Lotto 6", "2 Standard Numbers : 01,02",
                           "7 Variable Numbers : 03,04,05,06,07,08,09", "Combinations: ", ""} +
               combinations;
    }
};

TEST_F(CheckFile, ASystemFileIsReadFromLineSixWithItsNumberLines)
{
    const QString file = write(QStringLiteral("Lotto 6_7V_2S.dvk"),
                               dvk({"01,02,03,04,05,06", "01,02,03,04,05,07", "", "01,02,03,04,05,08"}));
    CheckFileContents c;
    ASSERT_EQ(ReadSystemFileForCheck(file, shape, c), CheckFileRefusal::None);
    EXPECT_EQ(c.standardNumbers, QStringLiteral("01,02"));
    EXPECT_EQ(c.variableNumbers, QStringLiteral("03,04,05,06,07,08,09"));
    EXPECT_EQ(c.combinations, (QStringList{"01,02,03,04,05,06", "01,02,03,04,05,07", "01,02,03,04,05,08"}));
    // The blank line between the combinations is passed over and does not count as skipped.
    EXPECT_EQ(c.skipped, 0);
    EXPECT_TRUE(SkippedLinesMessage(c, shape).isEmpty());
    EXPECT_EQ(LoadCheckFileIntoTable(*module, *module->TblHits, c), 3);
    EXPECT_EQ(column(*module->TblHits, "COMBS"), c.combinations);
    EXPECT_EQ(column(*module->TblHits, "ROW"), (QStringList{"1", "2", "3"}));

    // An abbreviated system has one header line more; ".mvn" files put their first combination on line 6.
    const QString abbr = write(
        QStringLiteral("lotto 6_ToHit_3.DVK"),
        {"Dravik Ternis", "0 Standard Numbers : ", "9 Variable Numbers : 01,02,03,04,05,06,07,08,09",
         "Numbers guarantee to Hit : 3 out of 6 - if all 6 numbers drawn, are found in the above group! ",
         "Combinations: ", "", "01,02,03,04,05,06"});
    ASSERT_EQ(ReadSystemFileForCheck(abbr, shape, c), CheckFileRefusal::None);
    EXPECT_EQ(c.combinations, QStringList{"01,02,03,04,05,06"});
    // The same contents object is used again, so the "01,02" of the first file must be gone.
    EXPECT_TRUE(c.standardNumbers.isEmpty());
    const QString mvn = write(QStringLiteral("Lotto 6_mine.mvn"),
                              {"Dravik Ternis", "Multi System Selection for [Lotto 6]", "Saved on : now",
                               "2 - (6 Number Systems)", "", "01,02,03,04,05,06", "07,08,09,10,11,12"});
    ASSERT_EQ(ReadSystemFileForCheck(mvn, shape, c), CheckFileRefusal::None);
    EXPECT_EQ(c.combinations.size(), 2);
}

TEST_F(CheckFile, RefusedFilesLeaveTblHitsAsItWas)
{
    Table& hits = *module->TblHits;
    fill(hits, {"01,02,03,04,05,06", "07,08,09,10,11,12"});
    struct Case {
        QString file;
        CheckFileRefusal refusal;
    };
    // The first two files have a good Lotto 6 body, so it is the name alone that gets them
    // refused: one begins with another game, the other has the wrong extension.
    const Case cases[] = {
        {write(QStringLiteral("Powerball_5V.dvk"), dvk({"01,02,03,04,05,06"})), CheckFileRefusal::OtherGame},
        {write(QStringLiteral("Lotto 6_list.txt"), dvk({"01,02,03,04,05,06"})), CheckFileRefusal::NotASystemFile},
        {TestEnv::home() + QStringLiteral("Lotto 6_gone.dvk"), CheckFileRefusal::Missing},
        {QString(), CheckFileRefusal::Missing},
    };
    for (const Case& c : cases) {
        CheckFileContents contents;
        EXPECT_EQ(ReadSystemFileForCheck(c.file, shape, contents), c.refusal) << c.file.toStdString();
        EXPECT_TRUE(contents.combinations.isEmpty());
        // Reading fills only the contents object. TblHits changes in the separate load step, which
        // a refused file does not reach.
        EXPECT_EQ(column(hits, "COMBS"), (QStringList{"01,02,03,04,05,06", "07,08,09,10,11,12"}));
    }
}

TEST_F(CheckFile, LinesOfAnotherCountAreSkippedWithOneSummary)
{
    // A seven-number multi-system, a line with a repeated number and one with a number out of range.
    const QString file = write(QStringLiteral("Lotto 6_mixed.dvk"),
                               dvk({"01,02,03,04,05,06,07", "01,02,03,04,05,06", "01,01,02,03,04,05",
                                    "01,02,03,04,05,50", "1, 2, 3, 4, 5, 9"}));
    CheckFileContents c;
    ASSERT_EQ(ReadSystemFileForCheck(file, shape, c), CheckFileRefusal::None);
    // Lines are stored in the table's own numbers text.
    EXPECT_EQ(c.combinations, (QStringList{"01,02,03,04,05,06", "01,02,03,04,05,09"}));
    EXPECT_EQ(c.skipped, 3);
    EXPECT_EQ(c.firstSkippedLine, 6);
    const QString message = SkippedLinesMessage(c, shape);
    EXPECT_TRUE(message.contains(QStringLiteral("3 line(s)"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("line 6"))) << message.toStdString();
}

TEST_F(CheckFile, PowerballLinesCarryTheirBonusAfterThreeBlanks)
{
    switchGame(Kind::Powerball);
    const QString file = write(QStringLiteral("Powerball_2V.dvk"),
                               {"Dravik Ternis", "0 Standard Numbers : ", "6 Variable Numbers : 01,02,03,04,05,06",
                                "Combinations: ", "", "01,02,03,04,05   07", "01,02,03,04,06   99",
                                "01,02,03,05,06"});
    CheckFileContents c;
    ASSERT_EQ(ReadSystemFileForCheck(file, shape, c), CheckFileRefusal::None);
    EXPECT_EQ(c.combinations, (QStringList{"01,02,03,04,05", "01,02,03,04,06", "01,02,03,05,06"}));
    // The list runs parallel to the combinations, with an empty entry where the bonus is missing
    // or, like 99, above 26. Such a line keeps its numbers and is not dropped.
    EXPECT_EQ(c.bonuses, (QStringList{"07", "", ""}));
    ASSERT_EQ(LoadCheckFileIntoTable(*module, *module->TblHits, c), 3);
    // A bonus out of the bonus range, or none, takes the pool's number as every appended row does.
    EXPECT_EQ(column(*module->TblHits, "B"), (QStringList{"07", "26", "26"}));
}

TEST_F(CheckFile, DigitGameLinesKeepTheirOrderAndRepeats)
{
    switchGame(Kind::Pick3);
    const QString file = write(QStringLiteral("Pick 3_sys.dvk"),
                               {"Dravik Ternis", "0 Standard Numbers : ", "3 Variable Numbers : 1,2,3",
                                "Combinations: ", "", "3,1,3", "1,12,23", "1,2"});
    CheckFileContents c;
    ASSERT_EQ(ReadSystemFileForCheck(file, shape, c), CheckFileRefusal::None);
    EXPECT_EQ(c.combinations, (QStringList{"3,1,3", "1,12,23"}));
    EXPECT_EQ(c.skipped, 1);
    ASSERT_EQ(LoadCheckFileIntoTable(*module, *module->TblHits, c), 2);
    // The table keeps digits, whichever way the file wrote them.
    EXPECT_EQ(column(*module->TblHits, "COMBS"), (QStringList{"3,1,3", "1,2,3"}));
}

}
