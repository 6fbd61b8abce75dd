#include "DrawTestTables.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "data/DrawImport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <string>

using namespace drawtest;

namespace {

class DrawImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }

    // Imports `text` (bytes as they stand in the file) into the table.
    DrawImportResult import(Table& t, const GameShape& shape, const QByteArray& text, const QString& delimiter,
                            const QString& format, bool overwrite = false)
    {
        const QString file = dir_.filePath(QStringLiteral("draws%1.txt").arg(++files_));
        writeBytes(file, text);
        DrawImportOptions o;
        o.delimiterText = delimiter;
        o.dateFormat = format;
        o.overwrite = overwrite;
        return DrawImport(t, shape, o).run(file);
    }

    static QStringList reasons(const DrawImportResult& r)
    {
        QStringList out;
        for (const ImportRefusal& f : r.refused)
            out << QStringLiteral("%1: %2").arg(f.line).arg(f.reason);
        return out;
    }

    ScriptedPrompt prompt;
    QTemporaryDir dir_;
    int files_ = 0;
    FormatSettings saved_;
};

GameShape cardGame()
{
    GameShape s = lotto649();
    s.BonusCard = true;
    return s;
}

GameShape twoBonus()
{
    GameShape s = lotto649();
    s.Bonus = 2;
    s.BonusFieldName = QStringLiteral("B1");
    return s;
}

GameShape unsortedGame()
{
    GameShape s = lotto649();
    s.Unsorted = true;
    return s;
}

GameShape hundredGame()
{
    GameShape s = lotto649();
    s.MaxNumber = 100;
    s.NumsDrawn = 5;
    s.Bonus = 0;
    return s;
}

}   // namespace

// The example line of the import window becomes the draw, its bonus and its date; importing it again skips it
// unless Overwrite is on.
TEST_F(DrawImportTest, ExampleLineIsStoredThenSkippedOrOverwritten)
{
    auto t = drawsTable(lotto649());
    DrawImportResult r = import(*t, lotto649(), "01/15/2005;3;12;25;31;40;44;7", ";", "mm/dd/yyyy");
    EXPECT_EQ(r.end, ImportEnd::Finished);
    EXPECT_EQ(r.infoText, QStringLiteral("1 draws updated  - Finished"));
    EXPECT_TRUE(r.drawsChanged());
    EXPECT_EQ(rowsOf(*t), QStringList{"2005-01-15 00:00|03,12,25,31,40,44|07"});

    r = import(*t, lotto649(), "01/15/2005;3;12;25;31;40;44;7", ";", "mm/dd/yyyy");
    EXPECT_EQ(r.updated(), 0);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_FALSE(r.drawsChanged());
    EXPECT_EQ(r.infoText, QStringLiteral("No new draws to update - Finished"));

    r = import(*t, lotto649(), "01/15/2005;4;12;25;31;40;45;8", ";", "mm/dd/yyyy", true);
    EXPECT_EQ(r.overwritten, 1);
    EXPECT_TRUE(r.drawsChanged());
    EXPECT_EQ(rowsOf(*t), QStringList{"2005-01-15 00:00|04,12,25,31,40,45|08"});
    EXPECT_TRUE(prompt.messageTexts().isEmpty()) << prompt.messageTexts().join('\n').toStdString();
}

// How the fields of a line become a draw: quoting, dates holding the delimiter, several numbers in one field,
// text around the numbers, the order of the numbers and the bonus numbers.
TEST_F(DrawImportTest, LinesAsPeopleWriteThem)
{
    struct Case {
        const char* name;
        GameShape shape;
        QByteArray line;
        QString delimiter, format;
        QString row;
    };
    const Case cases[] = {
        {"one field with three numbers", lotto649(), "01/15/2005,05 12 23,31,40,44,7", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|05,12,23,31,40,44|07"},
        {"numbers and bonus in bars", powerball(), "10/07/2015,18|30|40|48|52,9,3X", ",", "mm/dd/yyyy",
         "2015-10-07 00:00|18,30,40,48,52|09"},
        {"quoted date holding the delimiter", lotto649(), "\"June 12, 1982\",3,11,12,14,41,43,13", ",",
         "mmmm d, yyyy", "1982-06-12 00:00|03,11,12,14,41,43|13"},
        {"unquoted date holding the delimiter", lotto649(), "June 12, 1982,3,11,12,14,41,43,13", ",",
         "mmmm d, yyyy", "1982-06-12 00:00|03,11,12,14,41,43|13"},
        {"a date shorter than its format keeps the first number", lotto649(), "1-5-2005-3-12-25-31-40-44-7", "-",
         "dd-mm-yyyy", "2005-05-01 00:00|03,12,25,31,40,44|07"},
        {"quoted numbers, blanks and tabs", lotto649(), "\"01/15/2005\";\" 3\";\"12 \";25;31; 40 ;44;\"7\"", ";",
         "mm/dd/yyyy", "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"tab delimiter", lotto649(), "01/15/2005\t3\t12\t25\t31\t40\t44\t7", "tab\t", "mm/dd/yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"non-breaking spaces and a trailing backslash", lotto649(),
         "01/15/2005,\xC2\xA0" "3,12\\,25,31,40,44,7\xC2\xA0", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"numbers sorted as the game stores them", lotto649(), "01/15/2005,44,3,25,12,40,31,7", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"unsorted game keeps the drawn order", unsortedGame(), "01/15/2005,44,3,25,12,40,31,7", ",",
         "mm/dd/yyyy", "2005-01-15 00:00|44,03,25,12,40,31|07"},
        {"six numbers: no bonus", lotto649(), "01/15/2005,3,12,25,31,40,44", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|"},
        {"values beyond numbers and bonus are dropped", lotto649(), "01/15/2005,3,12,25,31,40,44,7,99,98", ",",
         "mm/dd/yyyy", "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"two bonus numbers keep their order", twoBonus(), "01/15/2005,3,12,25,31,40,44,9,7", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|09|07"},
        {"card bonus 10H keeps its suit", cardGame(), "01/15/2005,3,12,25,31,40,44,10H", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|10H"},
        {"card bonus in lower case", cardGame(), "01/15/2005,3,12,25,31,40,44,kd", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|KD"},
        {"digit game with a repeated digit", pick3(), "01/15/2005,1,1,2", ",", "mm/dd/yyyy",
         "2005-01-15 00:00|1,1,2"},
        {"digit game written as one number", pick3(), "01/15/2005;312", ";", "mm/dd/yyyy", "2005-01-15 00:00|3,1,2"},
        {"100 written as 00 in a game up to 100", hundredGame(), "01/15/2005,100,5,00,99,1", ",", "mm/dd/yyyy",
         ""},
        {"day number without a date format", lotto649(), "38367,3,12,25,31,40,44,7", ",", "",
         "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"locale date without a date format", lotto649(), "2005-01-15;3;12;25;31;40;44;7", ";", "",
         "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"month names", lotto649(), "15-Jan-2005,3,12,25,31,40,44,7", ",", "dd-mmm-yyyy",
         "2005-01-15 00:00|03,12,25,31,40,44|07"},
        {"a time of day in a one-draw game is dropped", lotto649(), "01/15/2005 20:30,3,12,25,31,40,44,7", ",",
         "mm/dd/yyyy hh:nn", "2005-01-15 00:00|03,12,25,31,40,44|07"},
    };
    for (const Case& c : cases) {
        auto t = drawsTable(c.shape);
        const DrawImportResult r = import(*t, c.shape, c.line, c.delimiter, c.format);
        if (QByteArray(c.name).startsWith("100 written")) {
            // 100 and 00 are one number: the line repeats it.
            EXPECT_EQ(reasons(r), QStringList{"1: number 100 is repeated"}) << c.name;
            const DrawImportResult ok = import(*t, c.shape, "01/15/2005,100,5,98,99,1", ",", "mm/dd/yyyy");
            EXPECT_EQ(ok.inserted, 1);
            EXPECT_EQ(rowsOf(*t), QStringList{"2005-01-15 00:00|01,05,98,99,00"}) << c.name;
            continue;
        }
        EXPECT_TRUE(r.refused.isEmpty()) << c.name << ": " << reasons(r).join(", ").toStdString();
        EXPECT_EQ(rowsOf(*t), QStringList{c.row}) << c.name;
    }
}

// A line that does not give a draw of the game is refused with its line number and reason; every other line is
// stored.
TEST_F(DrawImportTest, BadLinesAreReportedTheOthersStored)
{
    auto t = drawsTable(lotto649());
    const QByteArray file = "Date,N1,N2,N3,N4,N5,N6,B\r\n"
                            "01/15/2005,3,12,25,31,40,44,7\r\n"
                            "01/22/2005,3,12,25,31,40,50,7\r\n"     // 50 is beyond 49
                            "01/29/2005,3,12,25,31,40\r\n"          // five numbers and a bonus
                            "02/05/2005,3,12,12,31,40,44,7\r\n"     // 12 twice
                            "02/12/2005,3,12,25,31,40,44,0\r\n"     // bonus 0
                            "02/30/2005,3,12,25,31,40,44,7\r\n"     // no such day
                            "02/19/2005,1,2,3,4,5,6,7\r\n"
                            ",,,,,,,\r\n"
                            ",3,12,25,31,40,44,7\r\n";           // no date
    const DrawImportResult r = import(*t, lotto649(), file, ",", "mm/dd/yyyy");
    EXPECT_EQ(r.end, ImportEnd::Finished);
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(rowsOf(*t), (QStringList{"2005-01-15 00:00|03,12,25,31,40,44|07", "2005-02-19 00:00|01,02,03,04,05,06|07"}));
    const QStringList got = reasons(r);
    ASSERT_EQ(got.size(), 8) << got.join('\n').toStdString();
    EXPECT_TRUE(got[0].startsWith("1: date not readable")) << got[0].toStdString();
    EXPECT_EQ(got[1], "3: number 50 is out of range (1 to 49)");
    EXPECT_EQ(got[2], "4: 4 numbers instead of 6");
    EXPECT_EQ(got[3], "5: number 12 is repeated");
    EXPECT_EQ(got[4], "6: bonus 0 is out of range (1 to 49)");
    EXPECT_TRUE(got[5].startsWith("7: date not readable")) << got[5].toStdString();
    EXPECT_EQ(got[6], "9: no fields");
    EXPECT_EQ(got[7], "10: date not readable: The line has no date");
    EXPECT_EQ(r.refused[2].text, QStringLiteral("01/29/2005,3,12,25,31,40"));
}

// A date that reads but lies outside 1900-01-01 .. 2099-12-31 is a misread text, never a draw: refused and told.
TEST_F(DrawImportTest, DrawDatesOutsideTheTwoCenturiesAreRefused)
{
    struct Case {
        const char* format;
        const char* file;
        QStringList rows;
        QStringList reasons;
    };
    const Case cases[] = {
        {"mm/dd/yyyy", "12/31/1899,1,2,3,4,5,6\n01/01/1900,1,2,3,4,5,6\n12/31/2099,1,2,3,4,5,7\n01/01/2100,1,2,3,4,5,6\n",
         {"1900-01-01 00:00|01,02,03,04,05,06|", "2099-12-31 00:00|01,02,03,04,05,07|"},
         {"1: the date 1899-12-31 is not between 1900-01-01 and 2099-12-31",
          "4: the date 2100-01-01 is not between 1900-01-01 and 2099-12-31"}},
        {"", "-5,1,2,3,4,5,6\n340000,1,2,3,4,5,6\n2,1,2,3,4,5,6\n",
         {"1900-01-01 00:00|01,02,03,04,05,06|"},
         {"1: the date 1899-12-25 is not between 1900-01-01 and 2099-12-31",
          "2: the date 2830-11-19 is not between 1900-01-01 and 2099-12-31"}},
        {"mm/dd/yy", "12/31/99,1,2,3,4,5,6\n", {"1999-12-31 00:00|01,02,03,04,05,06|"}, {}},
    };
    for (const Case& c : cases) {
        auto t = drawsTable(lotto649());
        const DrawImportResult r = import(*t, lotto649(), c.file, ",", c.format);
        EXPECT_EQ(rowsOf(*t), c.rows) << c.format;
        EXPECT_EQ(reasons(r), c.reasons) << c.format;
    }
}

// The reason names the first wrong number in the order of the line, however the numbers are put in order.
TEST_F(DrawImportTest, ReasonNamesTheFirstWrongNumberOfTheLine)
{
    auto t = drawsTable(lotto649());
    const QByteArray file = "03/05/2005,60,12,25,31,40,55,7\r\n"
                            "03/12/2005,7,12,25,31,0,44,7\r\n"
                            "03/19/2005,44,12,25,31,40,3,7\r\n";
    const DrawImportResult r = import(*t, lotto649(), file, ",", "mm/dd/yyyy");
    EXPECT_EQ(reasons(r), (QStringList{"1: number 60 is out of range (1 to 49)", "2: number 0 is out of range (1 to 49)"}));
    EXPECT_EQ(rowsOf(*t), QStringList{"2005-03-19 00:00|03,12,25,31,40,44|07"});
}

TEST_F(DrawImportTest, CardAndPowerballBonusesAreChecked)
{
    struct Case {
        GameShape shape;
        QByteArray line;
        QString reason;
    };
    const Case cases[] = {
        {cardGame(), "01/15/2005,3,12,25,31,40,44,10", "1: bonus \"10\" is not a card"},
        {cardGame(), "01/15/2005,3,12,25,31,40,44,11H", "1: bonus \"11H\" is not a card"},
        {cardGame(), "01/15/2005,3,12,25,31,40,44,zh", "1: bonus \"ZH\" is not a card"},
        {cardGame(), "01/15/2005,KH,3,12,25,31,40,44", "1: \"KH\" is not a number"},
        {powerball(), "01/15/2005,3,12,25,31,40,27", "1: bonus 27 is out of range (1 to 26)"},
        {pick3(), "01/15/2005,1,1", "1: 2 numbers instead of 3"},
    };
    for (const Case& c : cases) {
        auto t = drawsTable(c.shape);
        const DrawImportResult r = import(*t, c.shape, c.line, ",", "mm/dd/yyyy");
        EXPECT_EQ(reasons(r), QStringList{c.reason}) << c.line.constData();
        EXPECT_EQ(t->RecordCount(), 0) << c.line.constData();
    }
}

// Draws of a day in a game with several draws a day: the k-th line of a date is draw k of the day.
TEST_F(DrawImportTest, SeveralDrawsADayTakeTheirSlots)
{
    GameShape s = pick3();
    s.DrawsPerDay = 3;
    auto t = drawsTable(s);
    DrawImportResult r = import(*t, s, "03/01/2010,1,2,3\n03/01/2010,4,5,6\n03/01/2010,7,8,9\n03/01/2010,0,0,0\n",
                                ",", "mm/dd/yyyy");
    EXPECT_EQ(r.inserted, 3);
    EXPECT_EQ(reasons(r), QStringList{"4: no free draw slot on that day"});
    EXPECT_EQ(rowsOf(*t), (QStringList{"2010-03-01 00:00|1,2,3", "2010-03-01 00:01|4,5,6", "2010-03-01 00:02|7,8,9"}));

    // An extended file imported again adds only the missing draws, in their slots.
    auto u = drawsTable(s);
    r = import(*u, s, "03/01/2010,1,2,3\n03/01/2010,4,5,6\n", ",", "mm/dd/yyyy");
    EXPECT_EQ(r.inserted, 2);
    r = import(*u, s, "03/01/2010,1,2,3\n03/01/2010,4,5,6\n03/01/2010,7,8,9\n03/02/2010,1,1,1\n", ",",
               "mm/dd/yyyy");
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(rowsOf(*u), (QStringList{"2010-03-01 00:00|1,2,3", "2010-03-01 00:01|4,5,6", "2010-03-01 00:02|7,8,9",
                                       "2010-03-02 00:00|1,1,1"}));
}

// The lines of a day take its slots in file order whether the file lists its days rising, falling, or in no
// order (a day coming back after others); checked against a plain count of the lines of each day.
TEST_F(DrawImportTest, SlotsOfADayFollowItsLinesInAnyOrderOfDays)
{
    GameShape s = pick3();
    s.DrawsPerDay = 3;
    std::mt19937 rng(44);
    for (const char* layout : {"rising", "falling", "shuffled", "rising, then an earlier day"}) {
        std::vector<int> days;
        for (int d = 0; d < 40; ++d)
            for (int n = int(rng() % 5); n > 0; --n)
                days.push_back(d);
        if (std::string(layout) == "falling")
            std::reverse(days.begin(), days.end());
        else if (std::string(layout) == "shuffled")
            std::shuffle(days.begin(), days.end(), rng);
        else if (std::string(layout) != "rising")
            days.push_back(days[days.size() / 2]);
        QByteArray text;
        std::map<int, QStringList> expected;   // day -> its stored rows, in slot order
        int refused = 0;
        for (int d : days) {
            const DateTime date = DateTime::encode(2010, 3, 1).addDays(d);
            int y = 0, m = 0, dd = 0;
            date.decode(y, m, dd);
            const QString numbers = QStringLiteral("%1,%2,%3").arg(1 + rng() % 9).arg(1 + rng() % 9).arg(1 + rng() % 9);
            text += QStringLiteral("%1/%2/%3,%4\n")
                        .arg(m, 2, 10, QLatin1Char('0'))
                        .arg(dd, 2, 10, QLatin1Char('0'))
                        .arg(y)
                        .arg(numbers)
                        .toLatin1();
            QStringList& rows = expected[d];
            if (rows.size() == 3) {
                ++refused;
                continue;
            }
            rows << FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), date.addMinutes(int(rows.size()))) +
                        QLatin1Char('|') + numbers;
        }
        auto t = drawsTable(s);
        const DrawImportResult r = import(*t, s, text, ",", "mm/dd/yyyy");
        QStringList all;
        for (const auto& [day, rows] : expected)
            all << rows;
        EXPECT_EQ(rowsOf(*t), all) << layout;
        EXPECT_EQ(r.refused.size(), refused) << layout;
    }
}

// Files as they come: byte-order mark, Latin-1 text, CR, CR LF and LF line ends, blank lines at the end.
TEST_F(DrawImportTest, EncodingsLineEndsAndTrailingBlankLines)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString header;   // the refused first line as read
    };
    const Case cases[] = {
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "Datum \xC3\xA9,N\r\n01/15/2005,3,12,25,31,40,44,7\r\n\r\n\r\n",
         QStringLiteral("Datum \u00E9,N")},
        {"Latin-1", "Datum \xE9,N\n01/15/2005,3,12,25,31,40,44,7\n\n", QStringLiteral("Datum \u00E9,N")},
        {"CR line ends", "Datum,N\r01/15/2005,3,12,25,31,40,44,7\r   \r", QStringLiteral("Datum,N")},
    };
    for (const Case& c : cases) {
        auto t = drawsTable(lotto649());
        const DrawImportResult r = import(*t, lotto649(), c.bytes, ",", "mm/dd/yyyy");
        EXPECT_EQ(r.end, ImportEnd::Finished) << c.name;
        ASSERT_EQ(r.refused.size(), 1) << c.name;
        EXPECT_EQ(r.refused[0].text, c.header) << c.name;
        EXPECT_EQ(rowsOf(*t), QStringList{"2005-01-15 00:00|03,12,25,31,40,44|07"}) << c.name;
    }
}

// The progress counts the lines up to the last that is not blank, whatever ends them, for a file as for a text.
TEST_F(DrawImportTest, ProgressCountsTheLinesUpToTheLastThatIsNotBlank)
{
    const QByteArray draw = "01/15/2005,3,12,25,31,40,44,7", next = "01/22/2005,3,12,25,31,40,44,7";
    struct Case {
        const char* name;
        QByteArray bytes;
        int lines;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"only blanks", " \r\n\t\\\n\x0b\x0c\r\r", 0},
        {"no end at the end", draw, 1},
        {"CR LF", draw + "\r\n" + next + "\r\n", 2},
        {"CR", draw + "\r" + next + "\r\r", 2},
        {"LF CR is two ends", draw + "\n\r" + next + "\n", 3},
        {"blank lines inside", "\n\r\n \n" + draw + "\r\n\r\n" + next + "\n  \\\n\t\r\n", 6},
        {"blank lines then a backslash line", draw + "\r\n\r\n\\x\r\n", 3},
        {"byte-order mark", "\xEF\xBB\xBF" + draw + "\n\n", 1},
        {"a line end next to every other", QByteArray("\r\n\n\r\r\n").repeated(7) + "x", 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir_.filePath(QStringLiteral("count.txt"));
        writeBytes(file, c.bytes);
        int fileTotal = -1, textTotal = -1;
        auto t = drawsTable(lotto649());
        DrawImportOptions o;
        o.dateFormat = QStringLiteral("mm/dd/yyyy");
        DrawImport fromFile(*t, lotto649(), o);
        fromFile.progress = [&](int, int total) { fileTotal = total; return true; };
        fromFile.run(file);
        QString text = QString::fromLatin1(c.bytes);
        if (text.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
            text = QString::fromUtf8(c.bytes).mid(1);
        auto t2 = drawsTable(lotto649());
        DrawImport fromText(*t2, lotto649(), o);
        fromText.progress = [&](int, int total) { textTotal = total; return true; };
        fromText.runText(text);
        EXPECT_EQ(fileTotal, c.lines);
        EXPECT_EQ(textTotal, c.lines);
        prompt.clear();
    }
}

// A file of ASCII is read as its bytes, any other text as decoded text. Both readings give the same result line
// for line: the same rows, the same refusals with the same reasons and line texts, the same stop. And the quick
// reading of plain lines gives what the full reading gives, which every line with its date in quotes gets. Lines
// are made up at random from what matters to the reading: digits, the delimiter, quotes, blanks, tabs,
// backslashes, letters, every line end; each case runs with a byte-order mark too.
TEST_F(DrawImportTest, AsciiFilesReadAsTheirBytesGiveWhatTheirTextGives)
{
    struct Setup {
        const char* name;
        GameShape shape;
        QString delimiter, format;
    };
    GameShape hundred = hundredGame();
    hundred.Bonus = 1;
    const Setup setups[] = {
        {"6 of 49, commas", lotto649(), ",", "mm/dd/yyyy"},
        {"6 of 49, semicolons, month names", lotto649(), ";", "dd-mmm-yyyy"},
        {"powerball, tabs", powerball(), "tab", "yyyy/mm/dd"},
        {"up to 100", hundred, ",", "m/d/yyyy"},
        {"unsorted", unsortedGame(), ",", "mm/dd/yyyy"},
        {"digits", pick3(), ",", "mm/dd/yyyy"},
        {"cards", cardGame(), ",", "mm/dd/yyyy"},
        {"no date format", lotto649(), ",", ""},
    };
    const char* const pieces[] = {"7", "12", "49", "100", "0", "00", "050", "1234", "", " ", "\t", "\"", "\\", "x",
                                  "KH", "10H", "5 6", "-"};
    const char* const ends[] = {"\n", "\r\n", "\r"};
    std::mt19937 rng(99);
    for (const Setup& s : setups) {
        const QChar d = ImportDelimiter(s.delimiter);
        for (int round = 0; round < 12; ++round) {
            QByteArray file, quoted;
            for (int line = 0; line < 40; ++line) {
                // Dates of their own, so that no line asks about a date already read; some written wrong.
                const DateTime day = DateTime::encode(2001, 1, 1).addDays(line);
                QString date = s.format.isEmpty() ? QString::number(day.dayNumber()) : FormatDateTime(s.format, day);
                if (rng() % 12 == 0)
                    date = rng() % 2 ? QStringLiteral("13/45/2001") : QString();
                QByteArray text = date.toLatin1();
                QByteArray rest;
                const int fields = int(rng() % 9);
                for (int f = 0; f < fields; ++f) {
                    rest += char(d.unicode());
                    if (rng() % 5 == 0)
                        rest += pieces[rng() % std::size(pieces)];
                    else
                        rest += QByteArray::number(1 + int(rng() % 49));
                }
                QByteArray inQuotes = text.isEmpty() ? text : "\"" + text + "\"";
                if (rng() % 15 == 0)
                    text = inQuotes = rest = rng() % 2 ? QByteArray("no delimiter here") : QByteArray();
                const char* end = ends[rng() % (round % 3 == 0 ? 1 : 3)];
                file += text + rest + end;
                quoted += inQuotes + rest + end;
            }
            if (round % 4 == 1) {
                file += "\r\n \r\n";
                quoted += "\r\n \r\n";
            }
            for (bool mark : {false, true}) {
                SCOPED_TRACE(testing::Message() << s.name << ", round " << round << (mark ? ", with mark" : ""));
                const QByteArray bytes = mark ? "\xEF\xBB\xBF" + file : file;
                prompt.clear();
                auto fromBytes = drawsTable(s.shape);
                addDraws(*fromBytes, {"1990-01-01|01,02,03,04,05,06|07"});   // not empty: no question
                const DrawImportResult a = import(*fromBytes, s.shape, bytes, s.delimiter, s.format);
                const QStringList aMessages = prompt.messageTexts();

                prompt.clear();
                auto fromText = drawsTable(s.shape);
                addDraws(*fromText, {"1990-01-01|01,02,03,04,05,06|07"});
                DrawImportOptions o;
                o.delimiterText = s.delimiter;
                o.dateFormat = s.format;
                const DrawImportResult b = DrawImport(*fromText, s.shape, o).runText(QString::fromLatin1(file));

                EXPECT_EQ(a.end, b.end);
                EXPECT_EQ(a.stopLine, b.stopLine);
                EXPECT_EQ(a.inserted, b.inserted);
                EXPECT_EQ(a.skipped, b.skipped);
                EXPECT_EQ(a.infoText, b.infoText);
                EXPECT_EQ(reasons(a), reasons(b));
                ASSERT_EQ(a.refused.size(), b.refused.size());
                for (qsizetype i = 0; i < a.refused.size(); ++i)
                    EXPECT_EQ(a.refused[i].text, b.refused[i].text) << a.refused[i].line;
                EXPECT_EQ(aMessages, prompt.messageTexts());
                EXPECT_EQ(rowsOf(*fromBytes), rowsOf(*fromText));

                auto fullReading = drawsTable(s.shape);
                addDraws(*fullReading, {"1990-01-01|01,02,03,04,05,06|07"});
                const DrawImportResult c = import(*fullReading, s.shape, quoted, s.delimiter, s.format);
                EXPECT_EQ(a.end, c.end);
                EXPECT_EQ(a.stopLine, c.stopLine);
                EXPECT_EQ(a.inserted, c.inserted);
                EXPECT_EQ(reasons(a), reasons(c));
                EXPECT_EQ(rowsOf(*fromBytes), rowsOf(*fullReading));
            }
        }
    }
}

// Lines of many values (more than the quick reading takes at once) keep what the full reading gives them: the
// values the game draws, the rest dropped.
TEST_F(DrawImportTest, LinesOfManyValuesReadAsTheFullReadingReadsThem)
{
    QByteArray plain, quoted;
    int day = 1;
    for (int values : {7, 63, 64, 65, 70, 200}) {
        QByteArray rest;
        for (int v = 0; v < values; ++v)
            rest += "," + QByteArray::number(1 + (v * 7 + day) % 49);
        const QByteArray date = QStringLiteral("01/%1/2003").arg(day++, 2, 10, QLatin1Char('0')).toLatin1();
        plain += date + rest + "\r\n";
        quoted += "\"" + date + "\"" + rest + "\r\n";
    }
    auto a = drawsTable(lotto649());
    const DrawImportResult ra = import(*a, lotto649(), plain, ",", "mm/dd/yyyy");
    auto b = drawsTable(lotto649());
    const DrawImportResult rb = import(*b, lotto649(), quoted, ",", "mm/dd/yyyy");
    EXPECT_EQ(reasons(ra), reasons(rb));
    EXPECT_EQ(ra.inserted, rb.inserted);
    EXPECT_EQ(rowsOf(*a), rowsOf(*b));
    EXPECT_EQ(rowsOf(*a).size(), 6) << reasons(ra).join(u'|').toStdString();
}

// A file is read a block at a time: line ends split between two blocks, a line longer than a block and a byte
// outside ASCII far into the file (which has the whole file read as decoded text) change nothing.
TEST_F(DrawImportTest, LargeFilesReadInBlocksGiveWhatTheirTextGives)
{
    std::mt19937 rng(5);
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int round = 0; round < 6; ++round) {
        QByteArray file = round % 2 ? "\xEF\xBB\xBF" : "";
        DateTime day = DateTime::encode(1990, 1, 1);
        for (int line = 0; line < 5000; ++line) {
            if (rng() % 3 == 0) {
                file += "x,1";   // short lines, refused: many line ends, some split between blocks
            } else {
                file += FormatDateTime(QStringLiteral("mm/dd/yyyy"), day).toLatin1();
                for (int k = 0; k < 7; ++k)
                    file += "," + QByteArray::number(1 + int(rng() % 49));
                day = day.addDays(1);
            }
            if (line == 3000 && round >= 2)
                file += "," + QByteArray("1,").repeated(50000);   // a line longer than a block
            file += ends[rng() % (round >= 4 ? 2 : 3)];
        }
        if (round == 5)
            file += "\xE9,1\n";   // Latin-1 at the very end: the whole file is decoded text
        SCOPED_TRACE(round);
        auto fromFile = drawsTable(lotto649());
        const DrawImportResult a = import(*fromFile, lotto649(), file, ",", "mm/dd/yyyy");

        auto fromText = drawsTable(lotto649());
        DrawImportOptions o;
        o.delimiterText = ",";
        o.dateFormat = "mm/dd/yyyy";
        QString text = round == 5 ? QString::fromLatin1(file) : QString::fromUtf8(file);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        const DrawImportResult b = DrawImport(*fromText, lotto649(), o).runText(text);
        EXPECT_GT(a.inserted, 1500);
        EXPECT_EQ(a.inserted, b.inserted);
        EXPECT_EQ(reasons(a), reasons(b));
        ASSERT_EQ(a.refused.size(), b.refused.size());
        for (qsizetype i = 0; i < a.refused.size(); ++i)
            ASSERT_EQ(a.refused[i].text, b.refused[i].text) << a.refused[i].line;
        EXPECT_EQ(rowsOf(*fromFile), rowsOf(*fromText));
    }

    // Short CR LF lines shifted one byte at a time: whatever the size of a block, one of the files has a CR as
    // the last byte of a block and its LF as the first of the next.
    for (int shift = 0; shift < 5; ++shift) {
        SCOPED_TRACE(shift);
        QByteArray file = QByteArray("x").repeated(shift + 1) + ",1\r\n";
        for (int line = 0; line < 14000; ++line) {
            if (line % 1000 == 500) {
                const DateTime day = DateTime::encode(1990, 1, 1).addDays(line / 1000);
                file += FormatDateTime(QStringLiteral("mm/dd/yyyy"), day).toLatin1() + ",1,2,3,4,5,6,7\r\n";
            } else {
                file += "x,1\r\n";
            }
        }
        auto t = drawsTable(lotto649());
        const DrawImportResult r = import(*t, lotto649(), file, ",", "mm/dd/yyyy");
        EXPECT_EQ(r.refused.size(), 14001 - 14);
        ASSERT_FALSE(r.refused.isEmpty());
        EXPECT_EQ(r.refused.back().line, 14001);   // no line end counted twice
        EXPECT_EQ(r.inserted, 14);
    }
}

// A run that stops before its end leaves the table as it was: a line without the delimiter, No to
// "Continue ?", a cancel, a missing file.
TEST_F(DrawImportTest, AStoppedRunChangesNothing)
{
    const QStringList before{"2005-01-08 00:00|01,02,03,04,05,06|07"};
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-08|01,02,03,04,05,06|07"});

    DrawImportResult r = import(*t, lotto649(), "01/15/2005,3,12,25,31,40,44,7\n\n01/22/2005,3,12,25,31,40,44,7\n",
                                ",", "mm/dd/yyyy");
    EXPECT_EQ(r.end, ImportEnd::NoDelimiter);
    EXPECT_EQ(r.stopLine, 2);
    EXPECT_EQ(prompt.messageTexts(), QStringList{"Delimiter \",\" could not be found!"});
    EXPECT_EQ(rowsOf(*t), before);

    prompt.clear();
    DrawImportOptions o;
    DrawImport cancelled(*t, lotto649(), o);
    cancelled.progress = [](int done, int) { return done == 0; };
    r = cancelled.runText(QStringLiteral("01/15/2005,3,12,25,31,40,44,7\n").repeated(600));
    EXPECT_EQ(r.end, ImportEnd::Cancelled);
    EXPECT_EQ(rowsOf(*t), before);

    r = DrawImport(*t, lotto649(), o).run(dir_.filePath("none.txt"));
    EXPECT_EQ(r.end, ImportEnd::FileMissing);
    EXPECT_EQ(prompt.messageTexts(), QStringList{"Selected file does not exist! \"" + dir_.filePath("none.txt") + "\""});
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(rowsOf(*t), before);
}

// An empty table and a file holding one date twice: the second row cannot be stored and the user is asked.
TEST_F(DrawImportTest, ADateTwiceInAFileAsksWhetherToGoOn)
{
    const QByteArray file = "01/15/2005,3,12,25,31,40,44,7\n01/15/2005,4,12,25,31,40,44,7\n01/22/2005,5,12,25,31,40,44,7\n";
    {
        auto t = drawsTable(lotto649());
        prompt.expectAsk(QStringLiteral("Continue ?"), mbYes);
        const DrawImportResult r = import(*t, lotto649(), file, ",", "mm/dd/yyyy");
        EXPECT_EQ(r.end, ImportEnd::Finished);
        EXPECT_TRUE(r.postError);
        EXPECT_EQ(r.infoText, QStringLiteral("2 draws stored, 1 line refused"));   // a refused line is told
        EXPECT_EQ(reasons(r), QStringList{"2: the date is already in the file"});
        EXPECT_EQ(rowsOf(*t), (QStringList{"2005-01-15 00:00|03,12,25,31,40,44|07", "2005-01-22 00:00|05,12,25,31,40,44|07"}));
        EXPECT_TRUE(prompt.askedTexts().at(0).contains("\nError: Key violation")) << prompt.askedTexts().at(0).toStdString();
    }
    prompt.clear();
    {
        auto t = drawsTable(lotto649());
        prompt.expectAsk(QStringLiteral("Continue ?"), mbNo);
        const DrawImportResult r = import(*t, lotto649(), file, ",", "mm/dd/yyyy");
        EXPECT_EQ(r.end, ImportEnd::Aborted);
        EXPECT_EQ(prompt.messageTexts(), QStringList{"Updating was aborted!"});
        EXPECT_EQ(t->RecordCount(), 0);
    }
}

// With Overwrite on, a later line of a date rewrites what it gives, for a new draw as for a stored one; the
// cursor ends on the last new draw.
TEST_F(DrawImportTest, LaterLinesOfADateRewriteWhatTheyGive)
{
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-08|01,02,03,04,05,06|07"});
    const QByteArray lines = "01/15/2005,3,12,25,31,40,44,7\n"
                             "01/08/2005,9,12,25,31,40,44,8\n"
                             "01/15/2005,4,12,25,31,40,45\n"
                             "01/08/2005,10,12,25,31,40,44\n"
                             "01/22/2005,5,12,25,31,40,44,9\n";
    const DrawImportResult r = import(*t, lotto649(), lines, ",", "mm/dd/yyyy", true);
    EXPECT_EQ(r.end, ImportEnd::Finished);
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(r.overwritten, 3);
    EXPECT_EQ(rowsOf(*t), (QStringList{"2005-01-08 00:00|10,12,25,31,40,44|08", "2005-01-15 00:00|04,12,25,31,40,45|07",
                                       "2005-01-22 00:00|05,12,25,31,40,44|09"}));
    EXPECT_EQ(t->RecNo(), 3);
    EXPECT_TRUE(prompt.messageTexts().isEmpty()) << prompt.messageTexts().join('\n').toStdString();
}

// The draws are saved to the draw file in one step; when the file cannot be written the table keeps its rows.
TEST_F(DrawImportTest, SavedWithTheFileOrNotAtAll)
{
    const QString file = dir_.filePath("Lotto 649.cds");
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-15|01,02,03,04,05,06|07"});
    t->SaveToFile(file);
    t->SetFileName(file);

    const QByteArray lines = "01/15/2005,3,12,25,31,40,44,7\n01/22/2005,5,12,25,31,40,44,8\n";
    DrawImportResult r = import(*t, lotto649(), lines, ",", "mm/dd/yyyy", true);
    EXPECT_EQ(r.updated(), 2);
    Table onDisk;
    onDisk.LoadFromFile(file);
    onDisk.SetIndexName("DDATE");
    EXPECT_EQ(rowsOf(onDisk), rowsOf(*t));
    EXPECT_EQ(onDisk.RecordCount(), 2);

    // A file that cannot be written: the rewritten and the new draws go back.
    const QStringList before = rowsOf(*t);
    t->SetFileName(dir_.filePath("no such folder/Lotto 649.cds"));
    r = import(*t, lotto649(), "01/15/2005,9,12,25,31,40,44,7\n01/29/2005,6,12,25,31,40,44,8\n", ",", "mm/dd/yyyy",
               true);
    EXPECT_EQ(r.end, ImportEnd::Failed);
    EXPECT_FALSE(r.drawsChanged());
    EXPECT_EQ(rowsOf(*t), before);
    ASSERT_EQ(prompt.messageTexts().size(), 1);
    EXPECT_TRUE(prompt.messageTexts()[0].startsWith("The draws could not be stored: "));
}

// Both real histories: every line the import cannot read is reported, all others are stored.
TEST_F(DrawImportTest, RealHistories)
{
    struct Case {
        const char* file;
        GameShape shape;
        QString format;
        int lines;                  // lines of the file
        QList<int> unreadable;      // the header, and a month name misspelt in the published file
        QString first, middle, last;
    };
    const Case cases[] = {
        {"lotto649-draws.csv", lotto649(), "mmmm d, yyyy", 3623, {1, 3366}, "1982-06-12 00:00|03,11,12,14,41,43|13",
         "2004-12-08 00:00|05,11,25,28,35,49|46", "2025-11-19 00:00|14,17,28,31,42,48|05"},
        {"powerball-draws.csv", powerball(), "mm/dd/yyyy", 1391, {1}, "2015-10-07 00:00|18,30,40,48,52|09",
         "2022-03-07 00:00|10,43,55,59,67|02", "2026-08-05 00:00|14,20,59,60,61|25"},
    };
    for (const Case& c : cases) {
        auto t = drawsTable(c.shape);
        DrawImportOptions o;
        o.delimiterText = ",";
        o.dateFormat = c.format;
        const DrawImportResult r = DrawImport(*t, c.shape, o).run(TestEnv::realData(c.file));
        EXPECT_EQ(r.end, ImportEnd::Finished) << c.file;
        QList<int> refused;
        for (const ImportRefusal& f : r.refused) {
            refused << f.line;
            EXPECT_TRUE(f.reason.startsWith("date not readable")) << c.file << ": " << f.reason.toStdString();
        }
        EXPECT_EQ(refused, c.unreadable) << c.file;
        const int draws = c.lines - int(c.unreadable.size());
        EXPECT_EQ(r.inserted, draws) << c.file;
        const QStringList rows = rowsOf(*t);
        ASSERT_EQ(rows.size(), draws) << c.file;
        EXPECT_EQ(rows.first(), c.first) << c.file;
        EXPECT_TRUE(rows.contains(c.middle)) << c.file;
        EXPECT_EQ(rows.last(), c.last) << c.file;
    }
}

TEST_F(DrawImportTest, DelimiterExampleAndLooseNumbers)
{
    EXPECT_EQ(ImportDelimiter(QStringLiteral(";")), QChar(';'));
    EXPECT_EQ(ImportDelimiter(QStringLiteral("tab\t")), QChar('\t'));
    EXPECT_EQ(ImportDelimiter(QStringLiteral("Tab")), QChar('\t'));
    EXPECT_EQ(ImportDelimiter(QString()), QChar());
    EXPECT_EQ(ImportExampleLine(";", "mm/dd/yyyy"), QStringLiteral("12/31/2001;#;#;#;#;#;..."));
    EXPECT_EQ(ImportExampleLine(",", ""), QStringLiteral("Date,#,#,#,#,#,..."));
    EXPECT_EQ(ImportExampleLine("tab", "dd-mmm-yyyy"), QStringLiteral("31-Dec-2001\t#\t#\t#\t#\t#\t..."));

    const std::pair<QString, double> numbers[] = {{"", 0}, {"38367", 38367}, {"38367.5", 38367.5},
                                                  {"38367,5", 38367.5}, {" 1 5 ", 15}};
    for (const auto& [text, value] : numbers)
        EXPECT_DOUBLE_EQ(ParseLooseFloat(text), value) << text.toStdString();
    EXPECT_THROW(ParseLooseFloat("12a"), std::invalid_argument);
    EXPECT_TRUE(IsPlainNumberText("38367.5"));
    EXPECT_FALSE(IsPlainNumberText("38367,5"));
    EXPECT_FALSE(IsPlainNumberText(""));
}
