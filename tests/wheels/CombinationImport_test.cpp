// Combinations read from text files into the abbreviated systems table, without the dialog.
#include "HitsFixture.h"
#include "common/OutsideText.h"
#include "wheels/CombinationImport.h"
#include "wheels/CombinationText.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace hits_test;

namespace {

// Gives plain decimals without padding, so the expected lists of the parsing test say 3 and not
// 03.
QStringList texts(const TSmallIntArray& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << QString::number(list[i]);
    return out;
}

TEST(CombinationText, TokensAreReadWholeAndAnyBadTokenEmptiesTheList)
{
    const GameShape lotto = setGame(Kind::Lotto);
    const GameShape hundred = setGame(Kind::Hundred);
    struct Case {
        const char* text;
        bool sorted;
        QStringList expected;
        // Each case names its shape, as reading depends on the game: in the hundred game "00,05"
        // gives 100 and 5, which sort to 5, 100.
        const GameShape* shape;
    } cases[] = {
        {"12, 3,25", true, {"3", "12", "25"}, &lotto},
        {"12, 3,25", false, {"12", "3", "25"}, &lotto},
        {" 7 ", true, {"7"}, &lotto},
        {"1,2,123", true, {"1", "2", "123"}, &lotto},   // too big, seen as such: never cut to 12
        {"1,2,3x", true, {}, &lotto},
        {"1,,2", true, {}, &lotto},
        {"1.5,2", true, {}, &lotto},
        {"1;2;3", true, {}, &lotto},
        {"", true, {}, &lotto},
        {"3,3,4", true, {"3", "3", "4"}, &lotto},   // repeats kept for the caller to see
        {"00,05", true, {"5", "100"}, &hundred},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(ParseCombinationText(QString::fromLatin1(c.text), c.sorted, *c.shape)), c.expected) << c.text;
}

TEST(CombinationText, TheDelimiterOfTheBoxAndItsExamples)
{
    // The word is recognised at the start of the text and in either case, as tab is. Of other text
    // the first character is taken, so "|x" gives "|".
    EXPECT_TRUE(ImportDelimiter::fromText(QStringLiteral("none")).none);
    EXPECT_TRUE(ImportDelimiter::fromText(QStringLiteral("NONE of it")).none);
    EXPECT_EQ(ImportDelimiter::fromText(QStringLiteral("tab\t")).ch, QLatin1Char('\t'));
    EXPECT_EQ(ImportDelimiter::fromText(QStringLiteral("Tab")).ch, QLatin1Char('\t'));
    EXPECT_EQ(ImportDelimiter::fromText(QStringLiteral("|x")).ch, QLatin1Char('|'));
    EXPECT_FALSE(ImportDelimiter::fromText(QStringLiteral(",")).none);
}

// Runs the import against the module's TblAbbr table. read() and refusal() use whatever shape the
// fixture holds at that moment, so a test that needs another game has to change it before it
// reads.
class CombinationImport : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base call comes first: the next line already uses the module.
        ModuleTest::SetUp();
        ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
    }
    // The file's rows in one pass, checked against the reading in steps (each line prepared, then all checked
    // and split), which must agree with it.
    ImportedRows read(const QString& delimiter, const QStringList& lines)
    {
        // Both ways get the same lines, delimiter and shape. A test that looks only at the
        // returned rows still checks their agreement through the EXPECTs here.
        const ImportDelimiter d = ImportDelimiter::fromText(delimiter);
        const ImportedRows rows = ReadImportedRows(lines, d, shape);
        QStringList prepared;
        QString line;
        // Lines that PrepareImportLine turns down are left out before the check, so the average
        // count and the smallest and largest number come from the kept lines alone.
        for (const QString& l : lines)
            if (PrepareImportLine(l, d, shape, line))
                prepared << line;
        int average = 0;
        int smallest = 0;
        int largest = 0;
        const bool accepted = ValidateImportedLines(prepared, shape, average, smallest, largest);
        EXPECT_EQ(accepted, rows.accepted) << lines.join('|').toStdString();
        EXPECT_EQ(average, rows.averageCount);
        EXPECT_EQ(smallest, rows.smallest);
        EXPECT_EQ(largest, rows.largest);
        // A refused file has no rows to compare, so the split is checked only after acceptance.
        if (accepted) {
            QStringList numbers;
            QStringList bonuses;
            QString mainText;
            QString bonusText;
            for (const QString& p : prepared) {
                SplitMainAndBonus(p, shape, mainText, bonusText);
                numbers << mainText;
                bonuses << bonusText;
            }
            EXPECT_EQ(numbers, rows.numbers);
            // The list may be empty as a whole, and then there is nothing to compare. Otherwise it
            // has an entry for each row, empty text where the row has no bonus, so its indexes
            // match those of numbers.
            if (!rows.bonuses.isEmpty()) {
                EXPECT_EQ(bonuses, rows.bonuses);
            }
        }
        return rows;
    }
    QString refusal(const ImportedRows& rows, const QString& delimiter)
    {
        return ImportRefusalText(shape, rows, ImportDelimiter::fromText(delimiter));
    }
};

// A first line of five numbers refuses the file, while the same line further down is only dropped.
// The guess in the warning looks beyond that first line: counts of 5, 6, 6 and 6 name a Pick 6
// game. Without a delimiter, "010203040506" is cut into pairs, 01 to 06.
TEST_F(CombinationImport, TableOfFilesForASixOfFortyNineGame)
{
    struct Case {
        const char* name;
        QString delimiter;
        QStringList lines;
        QStringList rows;        // empty: refused
        QString refusalPart;     // in the warning when refused
    } cases[] = {
        {"two-digit numbers without a delimiter", "none", {"010203040506"}, {"01,02,03,04,05,06"}, {}},
        {"a line without the delimiter is skipped",
         ";",
         {"Numbers", "01;02;03;04;05;06", "07 08 09 10 11 12", "", "13;14;15;16;17;18"},
         {"01,02,03,04,05,06", "13,14,15,16,17,18"},
         {}},
        {"numbers are written ascending", ";", {"49;2;30;4;15;6"}, {"02,04,06,15,30,49"}, {}},
        {"comma text: blanks separate and quotes group",
         ",",
         {"1, 2, 3, 4, 5, 6", "\"7\",8 9,10,11,12"},
         {"01,02,03,04,05,06", "07,08,09,10,11,12"},
         {}},
        {"tab", "tab\t", {"1\t2\t3\t4\t5\t6\\"}, {"01,02,03,04,05,06"}, {}},
        {"a file of five-number lines", ";", {"1;2;3;4;5", "6;7;8;9;10"}, {}, "They could be for a Pick 5 game.\r\n"},
        {"a first line of five refuses six-number lines",
         ";",
         {"1;2;3;4;5", "1;2;3;4;5;6", "7;8;9;10;11;12", "13;14;15;16;17;18"},
         {},
         "They could be for another Pick 6 game.\r\n"},
        {"a later line of five is only dropped",
         ";",
         {"1;2;3;4;5;6", "7;8;9;10;11", "13;14;15;16;17;18"},
         {"01,02,03,04,05,06", "13,14,15,16,17,18"},
         {}},
        {"a 50 anywhere refuses the file",
         ";",
         {"1;2;3;4;5;6", "7;8;9;10;11;12", "13;14;15;16;17;50", "19;20;21;22;23;24"},
         {},
         "Largest number in file: 50.\r\nNumbers can not be greater than 49.\r\n"},
        {"a 0 refuses it too", ";", {"1;2;3;4;5;6", "0;8;9;10;11;12"}, {}, "Range of numbers in file: 0.\r\n"},
        {"both ends out of range", ";", {"0;2;3;4;5;6", "1;2;3;4;5;60"}, {}, "Range of numbers in file:[0..60]."},
        {"a number with a decimal mark is skipped and the import goes on",
         ";",
         {"1;2;1.5;3;4;5;6", "7;8;9;10;11;12"},
         {"01,02,03,04,05,06", "07,08,09,10,11,12"},
         {}},
        {"a line holding a number twice is no row", ";", {"1;2;3;4;5;6", "7;7;9;10;11;12"}, {"01,02,03,04,05,06"}, {}},
        {"a first line holding a number twice names it, not another game",
         ";",
         {"Numbers", "1;2;3;4;5;5", "7;8;9;10;11;12"},
         {},
         "game!\r\nThe line \"1;2;3;4;5;5\" holds 05 more than once.\r\nPlease"},
        {"a delimiter that no line holds is named with the first line",
         ";",
         {"", "01,02,03,04,05,06", "07,08,09,10,11,12"},
         {},
         "game!\r\nNo line of the file holds the delimiter \";\". Its first line reads:\r\n\"01,02,03,04,05,06\"\r\n"
         "Please"},
        {"a tab that no line holds", "tab", {"1;2;3;4;5;6"}, {}, "No line of the file holds the delimiter TAB."},
    };
    for (const Case& c : cases) {
        const ImportedRows rows = read(c.delimiter, c.lines);
        // Acceptance is derived from the expected rows, so a case cannot ask for a file that is
        // accepted with no rows.
        EXPECT_EQ(rows.accepted, !c.rows.isEmpty()) << c.name;
        if (c.rows.isEmpty()) {
            // A refused file hands out none of its rows, even if the lines before the bad one were
            // good.
            EXPECT_TRUE(rows.numbers.isEmpty()) << c.name;
            const QString text = refusal(rows, c.delimiter);
            // Only the middle of the warning differs from case to case; its fixed beginning and
            // end are checked below.
            EXPECT_TRUE(text.contains(c.refusalPart)) << c.name << "\n" << text.toStdString();
            EXPECT_TRUE(text.startsWith(QStringLiteral("The numbers in the file can not be for the Lotto 6 "
                                                       "game!\r\n")));
            EXPECT_TRUE(text.endsWith(
                QStringLiteral("Please, check your file and/or load the proper game and try again!")));
        } else {
            EXPECT_EQ(rows.numbers, c.rows) << c.name;
        }
    }
}

TEST_F(CombinationImport, RowsGoAfterThoseInTheTableWithTheirRowNumbers)
{
    fill(*module->TblAbbr, {QStringLiteral("01,02,03,04,05,06"), QStringLiteral("02,03,04,05,06,07")});
    const ImportedRows rows = read(QStringLiteral(";"), {QStringLiteral("10;11;12;13;14;15"),
                                                        QStringLiteral("20;21;22;23;24;25"),
                                                        QStringLiteral("30;31;32;33;34;35")});
    ASSERT_TRUE(rows.accepted);
    int batches = 0;
    // Three rows in batches of 2 make two batches, 2 + 1, and the last callback runs once for
    // each. Row numbers go on from the two rows already there, so the new ones are 3, 4 and 5.
    const AppendOutcome outcome = AppendImportedRows(*module, *module->TblAbbr, rows, 2, {}, [&](int) { ++batches; });
    EXPECT_EQ(outcome.appended, 3);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(batches, 2);
    Table& t = *module->TblAbbr;
    EXPECT_EQ(column(t, "COMBS"), (QStringList{"01,02,03,04,05,06", "02,03,04,05,06,07", "10,11,12,13,14,15",
                                               "20,21,22,23,24,25", "30,31,32,33,34,35"}));
    EXPECT_EQ(column(t, "ROW"), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(CombinationImport, ABatchThatCannotBeStoredAsksAndNoStopsTheImport)
{
    const ImportedRows rows = read(QStringLiteral(";"), {QStringLiteral("10;11;12;13;14;15"),
                                                        QStringLiteral("20;21;22;23;24;25")});
    ASSERT_TRUE(rows.accepted);
    // Without a game the combination table cannot be made: nothing is stored.
    CurrentGame.Selection = 0;
    QList<int> asked;
    // The callback gets the first and last row of the batch that failed, counted from 1. With
    // batches of 1 that is 1 and 1, and returning false keeps the second row from being tried.
    const AppendOutcome outcome = AppendImportedRows(*module, *module->TblAbbr, rows, 1, [&](int from, int to) {
        asked << from << to;
        return false;
    });
    EXPECT_EQ(outcome.appended, 0);
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(asked, (QList<int>{1, 1}));
}

// Main numbers and the Powerball-style bonus are read apart: a bonus smaller than the numbers stays the bonus.
TEST_F(CombinationImport, PowerballLinesKeepTheirBonusApartFromTheRow)
{
    switchGame(Kind::Powerball);
    // The lines hold no bonus, one in range, one too high and one below the main numbers. The 27
    // is dropped without losing its row, and the 03 is not sorted in front of the 10.
    const ImportedRows rows = read(QStringLiteral(";"), {QStringLiteral("1;2;3;4;5"),
                                                        QStringLiteral("10;20;30;40;69;05"),
                                                        QStringLiteral("10;20;30;40;69;27"),
                                                        QStringLiteral("10;20;30;40;45;03")});
    ASSERT_TRUE(rows.accepted);
    EXPECT_EQ(rows.numbers, (QStringList{"01,02,03,04,05", "10,20,30,40,69", "10,20,30,40,69", "10,20,30,40,45"}));
    EXPECT_EQ(rows.bonuses, (QStringList{"", "05", "", "03"}));
    // Batches of 3 split the four rows into 3 + 1; each bonus has to stay with its own row across
    // that boundary, as column B shows.
    EXPECT_EQ(AppendImportedRows(*module, *module->TblAbbr, rows, 3).appended, 4);
    // Rows without a bonus of their own take the pool's (26).
    EXPECT_EQ(column(*module->TblAbbr, "B"), (QStringList{"26", "05", "26", "03"}));
    EXPECT_EQ(column(*module->TblAbbr, "COMBS")[1], QStringLiteral("10,20,30,40,69"));

    // A main number above 69 refuses the file even beside a good bonus; a bonus of 70 is only dropped.
    EXPECT_FALSE(read(QStringLiteral(";"), {QStringLiteral("10;20;30;40;70;05")}).accepted);
    // The place decides: here 70 comes sixth, as the bonus, so the row survives, while in the line
    // before it is the fifth main number.
    EXPECT_TRUE(read(QStringLiteral(";"), {QStringLiteral("10;20;30;40;50;70")}).accepted);
}

TEST_F(CombinationImport, SplitMainAndBonusKeepsOnlyAPowerballInItsRange)
{
    switchGame(Kind::Powerball);
    QString main;
    QString bonus;
    // Three blanks set the bonus apart from the main numbers. The 7 comes out with two digits, as
    // the main numbers are written.
    SplitMainAndBonus(QStringLiteral("01,02,03,04,05   7"), shape, main, bonus);
    EXPECT_EQ(main, QStringLiteral("01,02,03,04,05"));
    EXPECT_EQ(bonus, QStringLiteral("07"));
    // bonus still holds 07 from the call before, so this also shows that a bonus out of range is
    // replaced by empty text and not left alone.
    SplitMainAndBonus(QStringLiteral("01,02,03,04,05   27"), shape, main, bonus);
    EXPECT_EQ(bonus, QString());
    SplitMainAndBonus(QStringLiteral("01,02,03,04,05   1.5"), shape, main, bonus);
    EXPECT_EQ(bonus, QString());
    SplitMainAndBonus(QStringLiteral("01,02,03,04,05"), shape, main, bonus);
    EXPECT_EQ(main, QStringLiteral("01,02,03,04,05"));
    EXPECT_EQ(bonus, QString());
    // A game whose bonus is drawn from the main numbers keeps no bonus with the row.
    shape = setGame(Kind::OneBonus);
    // The game takes six numbers and one bonus from the same range: the seventh number neither
    // joins the row nor gets the file refused for its count.
    const ImportedRows rows = read(QStringLiteral(","), {QStringLiteral("1,2,3,4,5,6,7")});
    ASSERT_TRUE(rows.accepted);
    EXPECT_EQ(rows.numbers, QStringList{QStringLiteral("01,02,03,04,05,06")});
}

TEST_F(CombinationImport, TheRealPowerballHistoryImportsEveryDraw)
{
    switchGame(Kind::Powerball);
    QStringList source;
    QString error;
    ASSERT_TRUE(ReadOutsideLines(TestEnv::realData(QStringLiteral("powerball-draws.csv")), source, error));
    // "date,18|30|40|48|52,9,3X" -> "18;30;40;48;52;9"
    const QString file = TestEnv::home() + QStringLiteral("powerball.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QStringList mains;
    QStringList bonuses;
    // The first line is skipped as a heading. Each draw goes into the file and, beside it, into
    // mains and bonuses as the table should hold it; these are built without the import code, so
    // they can check it.
    for (const QString& line : source.mid(1)) {
        const QStringList cells = line.split(QLatin1Char(','));
        ASSERT_EQ(cells.size(), 4);
        out.write((cells[1].split(QLatin1Char('|')).join(QLatin1Char(';')) + QLatin1Char(';') + cells[2] + "\r\n")
                      .toLatin1());
        QStringList numbers = cells[1].split(QLatin1Char('|'));
        // Compares by value, because as text "9" would come after "10"; padding follows the sort.
        // The file keeps the order of the source, which leaves the sorting to the import.
        std::sort(numbers.begin(), numbers.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        for (QString& n : numbers)
            n = QString::asprintf("%.2d", n.toInt());
        mains << numbers.join(QLatin1Char(','));
        bonuses << QString::asprintf("%.2d", cells[2].toInt());
    }
    // Closing writes out what is still buffered; without it the reading below could miss the last
    // draws.
    out.close();
    ASSERT_EQ(mains.size(), 1390);

    QStringList lines;
    ASSERT_TRUE(ReadOutsideLines(file, lines, error));
    const ImportedRows rows = read(QStringLiteral(";"), lines);
    ASSERT_TRUE(rows.accepted);
    // Batches of 500 take the 1390 rows as 500, 500 and 390.
    EXPECT_EQ(AppendImportedRows(*module, *module->TblAbbr, rows, 500).appended, 1390);
    const QStringList combs = column(*module->TblAbbr, "COMBS");
    const QStringList b = column(*module->TblAbbr, "B");
    // Ends the test before the fixed indexes below can run past a short list.
    ASSERT_EQ(combs.size(), 1390);
    // The first, a middle and the last draw are compared alone, so a failure names a row before
    // the full lists are compared.
    for (int i : {0, 695, 1389}) {
        EXPECT_EQ(combs[i], mains[i]) << i;
        EXPECT_EQ(b[i], bonuses[i]) << i;
    }
    EXPECT_EQ(combs, mains);
    EXPECT_EQ(b, bonuses);
}

}   // namespace
