/*
 * Checks the way from table rows to the text lines of an edit window and back, for combinations
 * and for draws. A test builds a table in memory, hands lines to TextToCombinations or
 * TextToDraws, and compares the rows, the refused lines, the rejects file and the messages.
 * CombTextChanged is shared by both sides: filling the draw lines clears it, and draws are
 * replaced only while it is set, so tests set it again before reading lines back. Replacing draws
 * also asks a question, whose answer must be scripted before the call.
 */
#include "DrawTestTables.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/platform/AppFolder.h"
#include "data/ClipboardLines.h"
#include "data/DrawImport.h"
#include "data/TableCommit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {

// Each test gets a new fixture object, so prompts, answers and opened documents do not pass from
// one test to the next. The format settings and CombTextChanged are global and have to be set here
// by hand.
class ClipboardLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        // The global settings are kept before they are replaced by default ones, so dates read the
        // same whatever ran earlier, and TearDown puts them back.
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
        // Tests start as if the user had edited the text; a test of unedited text clears the flag
        // itself.
        CombTextChanged = true;
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }

    // Opened without text mode, so the "\r\n" line ends stay visible to the comparisons. A file
    // that cannot be opened reads as empty text.
    static QString readText(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    // A combination table as the data module makes it: COMBS, B, HIT, ROW.
    static std::unique_ptr<Table> combsTable(int k)
    {
        auto t = std::make_unique<Table>();
        // Room for k numbers of two digits and the commas between them: six numbers need 3 * 6 - 1
        // = 17 characters.
        t->AddFieldDef("COMBS", FieldType::String, 3 * k - 1);
        t->AddFieldDef("B", FieldType::String, 2);
        t->AddFieldDef("HIT", FieldType::String, 4);
        t->AddFieldDef("ROW", FieldType::Integer);
        t->AddIndex("ROW", "ROW", ixPrimary | ixUnique);
        t->CreateDataSet();
        // Makes the view follow ROW, so combRows lists the combinations in the order they were
        // numbered.
        t->SetIndexName("ROW");
        return t;
    }

    // Each row as "COMBS|B|ROW". HIT, field 2, is left out, and an empty bonus shows as two bars
    // together, as in "07,08,09,10,11,12||3".
    static QStringList combRows(Table& t)
    {
        QStringList out;
        for (int r = 0; r < t.RecordCount(); ++r)
            out << t.ValueAt(r, 0).toString() + "|" + t.ValueAt(r, 1).toString() + "|" + t.ValueAt(r, 3).toString();
        return out;
    }

    ScriptedPrompt prompt;
    // Records the documents that would be opened, so a test can see that the rejects file was
    // shown to the user.
    RecordingLauncher launcher;
    FormatSettings saved_;
};

// The date format is the four-digit one unless a test changes it, and the Powerball pool stays as
// ClipboardGame sets it up.
ClipboardGame gameOf(const GameShape& shape)
{
    ClipboardGame g;
    g.shape = shape;
    g.drawDateFormat = "mm/dd/yyyy";
    g.prepareTable = [](Table&) { return false; };
    return g;
}

// Six numbers with a Powerball-style bonus from 1 to 42, so that a seventh number on a line can be
// the bonus.
GameShape pbSix()
{
    GameShape s = powerball();
    s.Selection = 6;
    s.NumsDrawn = 6;
    s.PBMaxVal = 42;
    return s;
}

}   // namespace

TEST_F(ClipboardLinesTest, CombinationLinesBecomeRowsAndWrongCountsAreListed)
{
    auto t = combsTable(6);
    // The second line holds the numbers of the first in another order: it is sorted and kept as a
    // row of its own, not dropped as a duplicate. The empty line gives neither a row nor a
    // refusal. The last line has seven numbers, and the first six are taken.
    const ClipboardResult r = TextToCombinations(
        t.get(), {"3 12 25 31 40 44", "44,3,12,25,31,40", "", "1 2 3 4 5", "1 2 3 4 5 60", "7;8;9;10;11;12;13"},
        gameOf(lotto649()));
    EXPECT_TRUE(r.replaced);
    // Row numbers count the stored lines only: the sixth line becomes row 3 because an empty line
    // and two refused ones came before it.
    EXPECT_EQ(combRows(*t), (QStringList{"03,12,25,31,40,44||1", "03,12,25,31,40,44||2", "07,08,09,10,11,12||3"}));
    // A wrong count quotes the numbers as they were read, padded and with commas; a number out of
    // range quotes the line as typed.
    EXPECT_EQ(r.refused, (QStringList{"[01,02,03,04,05] - Not added. Incorrect count (5 vs 6)",
                                      "[1 2 3 4 5 60] - Not added. number 60 is out of range (1 to 49)"}));
    EXPECT_EQ(r.rejectsFile, AppFolder() + CombsRejectsFile);
    // The file starts with two lines naming the game and its type, then repeats the refusals in
    // their order, each ended by "\r\n".
    EXPECT_EQ(readText(r.rejectsFile),
              "The following numbers were not added. They appear to be for a different game!\r\n"
              "Lotto 649 is a Pick 6 type game.\r\n"
              "[01,02,03,04,05] - Not added. Incorrect count (5 vs 6)\r\n"
              "[1 2 3 4 5 60] - Not added. number 60 is out of range (1 to 49)\r\n");
    EXPECT_EQ(launcher.documents, QStringList{r.rejectsFile});
}

// A rejects file that no program on the desktop opens is told with its place, not left unseen.
TEST_F(ClipboardLinesTest, ARejectsFileNoProgramOpensIsTold)
{
    auto t = combsTable(6);
    // Stands for a desktop where nothing opens the file. The message is then the only way for the
    // user to find it, so it must end with the full path in the system's own separators.
    launcher.opens = false;
    const ClipboardResult r = TextToCombinations(t.get(), {"1 2 3 4 5"}, gameOf(lotto649()));
    ASSERT_EQ(r.rejectsFile, AppFolder() + CombsRejectsFile);
    ASSERT_EQ(prompt.messageTexts().size(), 1);
    EXPECT_TRUE(prompt.messageTexts()[0].endsWith(QDir::toNativeSeparators(r.rejectsFile)))
        << prompt.messageTexts()[0].toStdString();
}

TEST_F(ClipboardLinesTest, PowerballBonusOfACombination)
{
    // An empty row means that the line must be refused.
    struct Case {
        const char* name;
        GameShape shape;
        QString line;
        QString row;
    };
    GameShape five = powerball();
    five.PBMaxVal = 42;
    // A bonus set apart by spaces is forgiving: 55 is beyond 42 and the pool's number is used. One
    // that follows the numbers directly is strict: 50 refuses the line. In the pbSix case the
    // first six numbers are sorted, the seventh, 1, becomes the bonus, and the 17 set apart is
    // passed over.
    const Case cases[] = {
        {"bonus after the separator", five, "01,02,03,04,05   17", "01,02,03,04,05|17|1"},
        {"a bonus beyond the range takes the pool's", five, "01,02,03,04,05   55", "01,02,03,04,05|09|1"},
        {"no bonus takes the pool's", five, "01,02,03,04,05", "01,02,03,04,05|09|1"},
        // The number after the first six where the line has it, not the highest.
        {"a seventh number is the bonus", pbSix(), "40 2 33 4 5 6 1   17", "02,04,05,06,33,40|01|1"},
        {"a sixth number is the bonus", five, "10 20 30 40 50 5", "10,20,30,40,50|05|1"},
        {"a sixth number beyond the range is refused", five, "10 20 30 40 5 50", ""},
    };
    for (const Case& c : cases) {
        auto t = combsTable(c.shape.Selection);
        ClipboardGame g = gameOf(c.shape);
        // The expected rows without a usable bonus show 09, the first number of this pool.
        g.pbPool = TSmallIntArray{9, 11};
        // Set for each case, so that none depends on what the call before left in the flag.
        CombTextChanged = true;
        const ClipboardResult r = TextToCombinations(t.get(), {c.line}, g);
        // A line is either stored or refused: the refusals must be empty exactly when a row is
        // expected.
        EXPECT_EQ(r.refused.isEmpty(), !c.row.isEmpty()) << c.name << ": " << r.refused.join('\n').toStdString();
        EXPECT_EQ(combRows(*t), c.row.isEmpty() ? QStringList() : QStringList{c.row}) << c.name;
        if (!r.refused.isEmpty()) {
            // The 50 is written out because only one case in the table is refused. Another refused
            // case would need its own text.
            EXPECT_EQ(r.refused[0], QStringLiteral("[") + c.line + "] - Not added. bonus 50 is out of range (1 to 42)") << c.name;
        }
    }
}

// What the window writes and what it reads back: the same rows.
TEST_F(ClipboardLinesTest, DrawLinesReadBackUnchanged)
{
    struct Case {
        const char* name;
        GameShape shape;
        QStringList rows;
        QString dateFormat = QStringLiteral("mm/dd/yyyy");
    };
    GameShape threeADay = pick3();
    // Draws of one day are told apart by the minute of their date: 00:00, 00:01 and 00:02 are the
    // first, second and third.
    threeADay.DrawsPerDay = 3;
    GameShape twoBonus = lotto649();
    // With two bonus numbers the table has two bonus fields, and the second may stay empty, as in
    // the row ending "07|".
    twoBonus.Bonus = 2;
    GameShape unsorted = lotto649();
    // The numbers must come back in the order drawn, so any sorting on the way would change the
    // row.
    unsorted.Unsorted = true;
    GameShape cards = lotto649();
    // The bonus is a card such as 10H or KS, so it has to pass through as text and not as a
    // number.
    cards.BonusCard = true;
    GameShape hundred = lotto649();
    // Numbers have two digits in the lines, so 100 is written 00 and must read back as a number of
    // the game, not as a zero out of range.
    hundred.MaxNumber = 100;
    const Case cases[] = {
        {"three draws a day", threeADay,
         {"2010-03-01 00:00|1,2,3", "2010-03-01 00:01|4,5,6", "2010-03-01 00:02|7,8,9", "2010-03-02 00:00|0,0,1"}},
        {"two bonus numbers, the larger first", twoBonus,
         {"2005-01-15 00:00|03,12,25,31,40,44|09|07", "2005-01-22 00:00|01,02,03,04,05,06|07|"}},
        {"Pick 3 with a repeated digit", pick3(), {"2005-01-15 00:00|1,1,2", "2005-01-16 00:00|9,0,9"}},
        {"numbers in the drawn order", unsorted, {"2005-01-15 00:00|44,03,25,12,40,31|07"}},
        {"card bonus", cards, {"2005-01-15 00:00|03,12,25,31,40,44|10H", "2005-01-22 00:00|03,12,25,31,40,45|KS"}},
        {"Powerball", powerball(), {"2015-10-07 00:00|18,30,40,48,52|09", "2015-10-10 00:00|12,27,29,43,68|26"}},
        {"100 written as 00", hundred, {"1999-12-31 00:00|01,02,03,04,05,00|00"}},
        // Two-digit years in the game's format: the lines carry four, so a draw of 1900 does not come back as
        // one of 2000 and take that draw's place.
        {"two-digit years keep their century", lotto649(),
         {"1900-01-01 00:00|01,02,03,04,05,06|07", "1900-12-25 00:00|01,02,03,04,05,06|07",
          "1949-06-01 00:00|01,02,03,04,05,06|07", "2000-12-25 00:00|03,12,25,31,40,44|09",
          "2049-06-01 00:00|03,12,25,31,40,44|09", "2099-12-31 00:00|03,12,25,31,40,44|09"},
         QStringLiteral("mm/dd/yy")},
        {"month names, two-digit years, three draws a day", threeADay,
         {"1950-03-01 00:00|1,2,3", "1950-03-01 00:02|4,5,6", "2050-03-01 00:01|7,8,9"}, QStringLiteral("dd-mmm-yy")},
    };
    for (const Case& c : cases) {
        auto t = drawsTable(c.shape);
        addDraws(*t, c.rows);
        // Taken from the table before its rows are replaced, so the comparison is between what was
        // stored and what came back.
        const QStringList before = rowsOf(*t);
        ClipboardGame g = gameOf(c.shape);
        g.drawDateFormat = c.dateFormat;
        QStringList lines = FillDrawLines(*t, g);
        lines << QString();   // an empty line added in the window
        // Filling the window is not an edit, so it leaves the flag cleared.
        EXPECT_FALSE(CombTextChanged);
        CombTextChanged = true;   // as an edit of the window would
        // The answer has to be waiting before TextToDraws asks. This is the one place where the
        // whole question is checked; other tests give only its end.
        prompt.expectAsk(QStringLiteral("Draws will be updated to reflect your edits! Continue?"), mbYes);
        const ClipboardResult r = TextToDraws(t.get(), lines, g);
        EXPECT_TRUE(r.replaced) << c.name;
        EXPECT_TRUE(r.refused.isEmpty()) << c.name << ": " << r.refused.join('\n').toStdString();
        EXPECT_EQ(rowsOf(*t), before) << c.name << "\n" << lines.join('\n').toStdString();
        // After a replacement the text and the table agree again, so the flag is cleared.
        EXPECT_FALSE(CombTextChanged);
    }
    // The written form itself.
    auto t = drawsTable(lotto649());
    // Date, numbers and bonus are separated by three spaces. The year has four digits even when
    // the game's own format shows two, as the second check proves.
    addDraws(*t, {"2005-01-15|03,12,25,31,40,44|07"});
    EXPECT_EQ(FillDrawLines(*t, gameOf(lotto649())), QStringList{"01/15/2005   03,12,25,31,40,44   07"});
    ClipboardGame twoDigits = gameOf(lotto649());
    twoDigits.drawDateFormat = "mm/dd/yy";
    EXPECT_EQ(FillDrawLines(*t, twoDigits), QStringList{"01/15/2005   03,12,25,31,40,44   07"});
}

// The real 6-of-49 history and a draw of 1925 in a game whose dates show two-digit years: OK with an empty line
// added gives back every draw, the one of 1925 included (it came back as 2025 and could take that day's draw).
TEST_F(ClipboardLinesTest, TheRealHistoryRoundTripsWithTwoDigitYears)
{
    auto t = drawsTable(lotto649());
    DrawImportOptions o;
    // The history file has commas between its fields and dates with the month written out.
    o.delimiterText = ",";
    o.dateFormat = "mmmm d, yyyy";
    // Stops the test if the history did not load in full, because a round trip of fewer draws
    // would prove little.
    ASSERT_EQ(DrawImport(*t, lotto649(), o).run(TestEnv::realData("lotto649-draws.csv")).inserted, 3621);
    // With two-digit years both draws would be written 11/19/25, and the unique index on the date
    // could hold only one of them once they were read back.
    addDraws(*t, {"1925-11-19|01,02,03,04,05,06|07"});   // 2025-11-19 is the history's last draw
    const QStringList before = rowsOf(*t);
    ClipboardGame g = gameOf(lotto649());
    g.drawDateFormat = "mm/dd/yy";
    QStringList lines = FillDrawLines(*t, g);
    lines << QString();
    CombTextChanged = true;
    prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
    const ClipboardResult r = TextToDraws(t.get(), lines, g);
    EXPECT_TRUE(r.refused.isEmpty()) << r.refused.join('\n').toStdString();
    EXPECT_EQ(rowsOf(*t), before);
    // A message would mean that the number of draws before and after differ.
    EXPECT_TRUE(prompt.messages().empty());   // the count did not change
}

// Lines whose date is not a draw's are refused and listed, never stored somewhere else: a date without its year,
// a time of day that is no draw of the day, a date outside 1900-01-01 .. 2099-12-31. Typed two-digit years of the
// game's own format still read.
TEST_F(ClipboardLinesTest, DrawLineDatesAreReadWholeOrRefused)
{
    // Three draws a day allow the minutes 0 to 2, which makes 00:02 the last time accepted.
    GameShape threeADay = lotto649();
    threeADay.DrawsPerDay = 3;
    struct Case {
        const char* name;
        GameShape shape;
        const char* format;
        QString line;
        QString row;       // stored, or empty
        QString reason;    // in the refusal
    };
    // The same valid numbers follow every date, so a refusal can only come from the date.
    const QString nums = "   03,12,25,31,40,44   07";
    // The first reason names "mm/dd/yyyy" though the game has "mm/dd/yy": lines are matched
    // against the four-digit form first of all, and typed two-digit years are read as well, 04
    // becoming 2004.
    const Case cases[] = {
        {"a date without a year", lotto649(), "mm/dd/yy", "01/03" + nums, "",
         "Unreadable date: \"01/03\" does not match the format \"mm/dd/yyyy\""},
        {"the game's two-digit year", lotto649(), "mm/dd/yy", "01/03/04" + nums, "2004-01-03 00:00|03,12,25,31,40,44|07", ""},
        {"a time of day in a game with one draw a day", lotto649(), "yyyy-mm-dd", "2003-01-02 13:45" + nums, "",
         "Unreadable date"},
        {"minute 5 is no draw of three", threeADay, "yyyy-mm-dd", "2003-01-02 00:05" + nums, "",
         "The time of day 00:05 is no draw of the day (00:00 to 00:02)"},
        {"13:45 is no draw either", threeADay, "yyyy-mm-dd", "2003-01-02 13:45" + nums, "", "The time of day 13:45"},
        {"the third draw of the day", threeADay, "yyyy-mm-dd", "2003-01-02 00:02" + nums, "2003-01-02 00:02|03,12,25,31,40,44|07", ""},
        {"a date alone is the first draw", threeADay, "yyyy-mm-dd", "2003-01-02" + nums, "2003-01-02 00:00|03,12,25,31,40,44|07", ""},
        {"before 1900", lotto649(), "mm/dd/yyyy", "12/25/1899" + nums, "",
         "The date 1899-12-25 is not between 1900-01-01 and 2099-12-31"},
        {"after 2099", lotto649(), "mm/dd/yyyy", "01/01/2100" + nums, "", "The date 2100-01-01 is not between"},
        {"seconds are no draw", lotto649(), "mm/dd/yyyy hh:nn:ss", "01/01/2010 00:00:30" + nums, "", "A time of day"},
    };
    for (const Case& c : cases) {
        auto t = drawsTable(c.shape);
        ClipboardGame g = gameOf(c.shape);
        g.drawDateFormat = QString::fromLatin1(c.format);
        CombTextChanged = true;
        // The question comes even when the only line turns out to be refused, so each case needs
        // its answer.
        prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
        const ClipboardResult r = TextToDraws(t.get(), {c.line}, g);
        EXPECT_EQ(rowsOf(*t), c.row.isEmpty() ? QStringList() : QStringList{c.row}) << c.name;
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(r.refused.isEmpty()) << c.name << ": " << r.refused.join('\n').toStdString();
        } else {
            // The size is asserted first because the next check reads element 0.
            ASSERT_EQ(r.refused.size(), 1) << c.name;
            EXPECT_TRUE(r.refused[0].contains(c.reason)) << c.name << ": " << r.refused[0].toStdString();
        }
        // Messages and answers of this case must not reach the next one.
        prompt.clear();
    }
}

// Lines that clash, or lines gone: the user is told how many draws there were and are, and the clashing line is
// listed, never merged into the other.
TEST_F(ClipboardLinesTest, AChangedCountOfDrawsIsTold)
{
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-08|01,02,03,04,05,06|07", "2005-01-15|03,12,25,31,40,44|09"});
    const ClipboardGame g = gameOf(lotto649());
    QStringList lines = FillDrawLines(*t, g);
    // Both lines now carry 01/08/2005. The first keeps the date, and the second goes to the
    // rejects file.
    lines[1] = "01/08/2005   03,12,25,31,40,44   09";   // the second line now has the first one's date
    CombTextChanged = true;
    prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
    const ClipboardResult r = TextToDraws(t.get(), lines, g);
    EXPECT_EQ(rowsOf(*t), QStringList{"2005-01-08 00:00|01,02,03,04,05,06|07"});
    // Before counts the draws that were replaced and stored those that took their place, the two
    // numbers the message gives.
    EXPECT_EQ(r.before, 2);
    EXPECT_EQ(r.stored, 1);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text,
              "2 draws before, 1 draw now.\r\n1 line was not stored: see " + AppFolder() + DrawsRejectsFile);

    // The same count: nothing to tell.
    prompt.clear();
    // The lines are filled again from the single draw left, so one draw replaces one.
    lines = FillDrawLines(*t, g);
    CombTextChanged = true;
    prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
    TextToDraws(t.get(), lines, g);
    EXPECT_TRUE(prompt.messages().empty());

    // A line of the date of a draw the grid's range hides: the replacement is refused whole and said so.
    addDraws(*t, {"2005-01-22|01,02,03,04,05,06|07"});
    // The range ends on January 15, so the draw of January 22 is still in the table but not in the
    // view, and FillDrawLines does not write it.
    t->SetRange({QVariant::fromValue(date(2005, 1, 1))}, {QVariant::fromValue(date(2005, 1, 15))});
    lines = FillDrawLines(*t, g);
    // The date is free among the rows shown but taken by the hidden draw, and the index DDATE
    // allows a date once in the whole table.
    lines << "01/22/2005   03,12,25,31,40,44   09";
    CombTextChanged = true;
    // Clears first and scripts the answer afterwards; the other way round the answer could be
    // lost.
    prompt.clear();
    prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
    EXPECT_FALSE(TextToDraws(t.get(), lines, g).replaced);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith("The rows could not be replaced: ")) << prompt.messages()[0].text.toStdString();
    // rowsOf reads the view, so the range must go before the hidden draw can be checked. Both old
    // draws are still there and unchanged.
    t->CancelRange();
    EXPECT_EQ(rowsOf(*t), (QStringList{"2005-01-08 00:00|01,02,03,04,05,06|07", "2005-01-22 00:00|01,02,03,04,05,06|07"}));
}

TEST_F(ClipboardLinesTest, CombinationLinesReadBackUnchanged)
{
    // Rows are given as "numbers" or "numbers|bonus".
    struct Case {
        const char* name;
        GameShape shape;
        QStringList rows;
    };
    GameShape five = powerball();
    five.PBMaxVal = 42;
    const Case cases[] = {
        {"6 of 49", lotto649(), {"01,02,03,04,05,06", "07,12,25,31,40,49"}},
        {"digits", pick3(), {"1,1,2", "0,9,0"}},
        {"Powerball", five, {"01,02,03,04,05|17", "05,06,07,08,09|02"}},
    };
    for (const Case& c : cases) {
        auto t = combsTable(c.shape.Selection);
        {
            // The block ends the batch before the table is read and filled again below.
            TableBatch batch(*t);
            for (int i = 0; i < c.rows.size(); ++i) {
                const QStringList f = c.rows[i].split('|');
                batch.AddRow();
                batch.SetText(0, f[0]);
                if (f.size() > 1)
                    batch.SetText(1, f[1]);
                // ROW counts from 1 as TextToCombinations numbers its rows; with any other
                // numbering the comparison of before and after would fail.
                batch.SetInteger(3, i + 1);
            }
            batch.Commit();
        }
        const QStringList before = combRows(*t);
        const ClipboardGame g = gameOf(c.shape);
        const QStringList lines = FillCombinationLines(*t, g);
        CombTextChanged = true;
        // No question is scripted: unlike draws, combinations are replaced without asking.
        const ClipboardResult r = TextToCombinations(t.get(), lines, g);
        EXPECT_TRUE(r.refused.isEmpty()) << c.name;
        EXPECT_EQ(combRows(*t), before) << c.name;
    }
}

TEST_F(ClipboardLinesTest, RefusedDrawLinesAreListedAndTheRestStored)
{
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-08|01,02,03,04,05,06|07"});
    CombTextChanged = true;
    prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
    // One line for each outcome: stored, five numbers instead of six, a month 13, a date already
    // used by the first line, numbers with no separators, and blanks only. The blank line is
    // skipped and not listed.
    const ClipboardResult r = TextToDraws(t.get(),
                                          {"01/15/2005   03,12,25,31,40,44   07", "01/22/2005   03,12,25,31,40   07",
                                           "13/45/2005   03,12,25,31,40,44   07", "01/15/2005   04,12,25,31,40,44   07",
                                           "01/29/2005 3 12 25 31 40 44 7", "   "},
                                          gameOf(lotto649()));
    EXPECT_TRUE(r.replaced);
    // Without separators the numbers beyond those drawn, the highest, are the bonus.
    EXPECT_EQ(rowsOf(*t), (QStringList{"2005-01-15 00:00|03,12,25,31,40,44|07", "2005-01-29 00:00|03,07,12,25,31,40|44"}));
    ASSERT_EQ(r.refused.size(), 3);
    EXPECT_EQ(r.refused[0], "[03,12,25,31,40] - Not added. Incorrect count (5 vs 6)");
    EXPECT_TRUE(r.refused[1].startsWith("[13/45/2005   03,12,25,31,40,44   07] - Not added. Unreadable date"));
    // The refusal names the line that took the date by number and text, so the user can find the
    // clash.
    EXPECT_EQ(r.refused[2], "[01/15/2005   04,12,25,31,40,44   07] - Not added. A draw of this date was added before: "
                            "line 1, 01/15/2005   03,12,25,31,40,44   07");
    const QString text = readText(AppFolder() + DrawsRejectsFile);
    EXPECT_TRUE(text.startsWith("The following numbers were not added. They appear to be for a different game!\r\n"
                                "Lotto 649 is a Pick 6 type game.\r\n[03,12,25,31,40] - Not added."));
    // The rejects file is opened once, not once for each of the three refusals.
    EXPECT_EQ(launcher.documents, QStringList{AppFolder() + DrawsRejectsFile});
}

// No to the question, nothing edited, or a table that cannot take the rows: the draws stay as they were.
TEST_F(ClipboardLinesTest, DrawsStayWhenNotReplaced)
{
    const QStringList rows{"2005-01-08|01,02,03,04,05,06|07", "2005-01-15|03,12,25,31,40,44|09"};
    auto t = drawsTable(lotto649());
    addDraws(*t, rows);
    const QStringList before = rowsOf(*t);

    // The new line is valid, so only the answer No keeps the old draws.
    prompt.expectAsk(QStringLiteral("Continue?"), mbNo);
    ClipboardResult r = TextToDraws(t.get(), {"01/22/2005   03,12,25,31,40,44   07"}, gameOf(lotto649()));
    EXPECT_FALSE(r.replaced);
    EXPECT_EQ(rowsOf(*t), before);

    // With nothing edited the call returns before it asks, so no answer is scripted here.
    CombTextChanged = false;
    r = TextToDraws(t.get(), {"01/22/2005   03,12,25,31,40,44   07"}, gameOf(lotto649()));
    EXPECT_FALSE(r.replaced);
    EXPECT_EQ(rowsOf(*t), before);

    // The draw file cannot be written: the old draws come back.
    QTemporaryDir dir;
    // The folder does not exist, so saving fails after the question was answered with Yes. The old
    // rows then have to be put back in the table, and the cause is given both in the result and in
    // a message.
    t->SetFileName(dir.filePath("missing folder/Lotto.cds"));
    CombTextChanged = true;
    prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
    r = TextToDraws(t.get(), {"01/22/2005   03,12,25,31,40,44   07"}, gameOf(lotto649()));
    EXPECT_FALSE(r.replaced);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(rowsOf(*t), before);
    EXPECT_TRUE(prompt.messageTexts().last().startsWith("The rows could not be replaced: "));
}

// A filter on the grid: only the rows shown are replaced, the hidden ones stay.
TEST_F(ClipboardLinesTest, OnlyTheRowsShownAreReplaced)
{
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-08|01,02,03,04,05,06|07", "2005-01-15|03,12,25,31,40,44|09",
                  "2005-01-22|03,12,25,31,40,45|10"});
    // The bonus is text, but its two padded digits compare in number order: 09 and 10 pass, 07 is
    // hidden.
    t->SetFilter("B >= '09'");
    t->SetFiltered(true);
    // Without a working filter the rest would replace every row and test something else.
    ASSERT_EQ(t->RecordCount(), 2);
    CombTextChanged = true;
    prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
    const ClipboardResult r = TextToDraws(t.get(), {"01/29/2005   03,12,25,31,40,46   11"}, gameOf(lotto649()));
    EXPECT_TRUE(r.replaced);
    // The filter is taken off before reading, since the draw with bonus 07 would not appear
    // otherwise. It stayed although no line named it, while the two rows shown gave way to the one
    // new line.
    t->SetFiltered(false);
    EXPECT_EQ(rowsOf(*t), (QStringList{"2005-01-08 00:00|01,02,03,04,05,06|07", "2005-01-29 00:00|03,12,25,31,40,46|11"}));
}

// A line never loses numbers to fit: numbers beyond those drawn are the bonus only where the line gives none apart
// and the game has room for them; any others refuse the line. A Powerball-style bonus is stored as the game writes
// it ("009" is 09), never cut to the field's width.
TEST_F(ClipboardLinesTest, DrawLinesWithMoreNumbersThanTheGameTakesAreRefused)
{
    // With no bonus there is no room for a seventh number, so the line is refused and not cut to
    // six.
    GameShape noBonus = lotto649();
    noBonus.Bonus = 0;
    noBonus.BonusFieldName.clear();
    struct Case {
        const char* name;
        GameShape shape;
        const char* line;
        const char* row;   // empty: refused as a miscount
    } cases[] = {
        {"seven numbers in a game without a bonus", noBonus, "01/15/2005 3 12 25 31 40 44 7", ""},
        {"eight numbers in a game with one bonus", lotto649(), "01/15/2005 3 12 25 31 40 44 7 9", ""},
        {"numbers beyond those drawn beside a bonus apart", lotto649(), "01/15/2005   03,12,25,31,40,44,45   07", ""},
        {"a Powerball line of seven numbers and a bonus apart", powerball(), "01/15/2005   18,30,40,01,02,03,52   009", ""},
        {"a Powerball bonus written with three digits", powerball(), "01/15/2005   01,02,03,18,30   009",
         "2005-01-15 00:00|01,02,03,18,30|09"},
    };
    // In the second case eight numbers less the six drawn leave two, but the game takes one bonus.
    // In the third the bonus is already given apart, so the extra 45 has no place.
    for (const Case& c : cases) {
        auto t = drawsTable(c.shape);
        CombTextChanged = true;
        prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
        const ClipboardResult r = TextToDraws(t.get(), {QString::fromLatin1(c.line)}, gameOf(c.shape));
        // An empty row text begins with its closing zero, so this is true only for the case that
        // must be stored.
        if (*c.row) {
            EXPECT_TRUE(r.refused.isEmpty()) << c.name << ": " << r.refused.join('\n').toStdString();
            EXPECT_EQ(rowsOf(*t), QStringList{QString::fromLatin1(c.row)}) << c.name;
        } else {
            // The table started empty, so no rows means that not even a shortened form of the line
            // was stored.
            EXPECT_TRUE(rowsOf(*t).isEmpty()) << c.name;
            ASSERT_EQ(r.refused.size(), 1) << c.name;
            EXPECT_TRUE(r.refused[0].contains(QStringLiteral("Incorrect count"))) << c.name << ": "
                                                                                  << r.refused[0].toStdString();
        }
        // Both recorders belong to the fixture and outlive the loop's table, so they are emptied
        // for the next case.
        prompt.clear();
        launcher.documents.clear();
    }
}
