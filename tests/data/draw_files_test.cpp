/*
 * Drives the draw-file and dataset helpers against real table files in a test home folder and
 * compares the files, texts and messages they leave behind. The tests share the global
 * CurrentGame, which the helpers read for number counts, bonus and draws per day, so a test
 * changes its fields before the call that depends on them. Tables get a file name, are opened
 * through OpenDrawDataset, filled with Append and Post, then exported or read back. Questions,
 * messages and launched documents are caught by ScriptedPrompt and RecordingLauncher objects,
 * which must be alive before the call under test.
 */
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "data/DatasetExport.h"
#include "data/DatasetUtils.h"
#include "data/DrawFiles.h"
#include "data/table/TableBatch.h"
#include "data/table/TableModel.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives each test an emptied home with a DrawBase folder and a known 6 of 49 game with one bonus
// number. CurrentGame is not put back afterwards; instead SetUp assigns the listed fields again,
// so a test that depends on another field has to set it itself.
class DrawFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        QDir().mkpath(TestEnv::home() + "DrawBase");
        CurrentGame.DrawBaseFolder = TestEnv::home() + "DrawBase/";
        CurrentGame.NumsDrawn = 6;
        CurrentGame.Bonus = 1;
        CurrentGame.DrawsPerDay = 1;
        CurrentGame.IsP34Type = false;
        CurrentGame.MaxNumber = 49;
        CurrentGame.Selection = 6;
        CurrentGame.Unsorted = false;
        CurrentGame.NumberFormat = "%.2d";
        CurrentGame.DateFormat = "mm/dd/yy";
        // DefaultFormatSettings() hands out the shared settings themselves, so the old value is
        // copied before a default-built one replaces it. This keeps the date texts expected below
        // independent of the machine's locale, and TearDown restores the copy.
        savedSettings_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
    }
    void TearDown() override { DefaultFormatSettings() = savedSettings_; }

    // Opens without text mode, so CR LF pairs reach the comparison unchanged. The check is an
    // EXPECT because ASSERT cannot be used in a function returning a value; a file that does not
    // open records a failure and yields an empty string.
    QString readFile(const QString& name)
    {
        QFile f(TestEnv::home() + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(f.readAll());
    }

    // A combination table as the data module makes it: COMBS, B, HIT, ROW.
    void makeCombs(Table& t, const QStringList& combs)
    {
        // Six two-digit numbers and five commas make 17 characters.
        t.AddFieldDef("COMBS", FieldType::String, 17);
        t.AddFieldDef("B", FieldType::String, 2);
        t.AddFieldDef("HIT", FieldType::String, 4);
        t.AddFieldDef("ROW", FieldType::Integer);
        t.CreateDataSet();
        // The batch addresses fields by position, so 0 and 3 below depend on the order of the
        // definitions above: COMBS first, ROW fourth. B and HIT stay unset, and ROW counts from 1.
        TableBatch batch(t);
        for (int i = 0; i < combs.size(); ++i) {
            batch.AddRow();
            batch.SetText(0, combs[i]);
            batch.SetInteger(3, i + 1);
        }
        batch.Commit();
    }

    FormatSettings savedSettings_;
};

// Puts name and size into one text per field, so that a single list comparison checks the number,
// order, names and widths of the fields. A date field shows size 0.
QStringList fieldSummary(Table& t)
{
    QStringList out;
    for (int f = 0; f < t.FieldCount(); ++f)
        out << QStringLiteral("%1:%2").arg(t.Fields(f).FieldName()).arg(t.Fields(f).Size());
    return out;
}

}   // namespace

TEST_F(DrawFilesTest, NewDrawFilesHaveTheFieldsOfTheirGame)
{
    // The DRAW width follows from the numbers drawn, two characters each plus the commas between:
    // 5 give 14, 6 give 17, 3 give 8. One bonus is a field B, two are B1 and B2, and a card needs
    // three characters for a value such as 10H.
    const struct {
        const char* game;
        int drawn;
        bool card;
        int bonus;
        QStringList fields;
    } cases[] = {
        {"No Bonus", 5, false, 0, {"DATE:0", "DRAW:14"}},
        {"One Bonus", 6, false, 1, {"DATE:0", "DRAW:17", "B:2"}},
        {"Two Bonus", 5, false, 2, {"DATE:0", "DRAW:14", "B1:2", "B2:2"}},
        {"Card Bonus", 6, true, 1, {"DATE:0", "DRAW:17", "B:3"}},
        {"Pick 3", 3, false, 0, {"DATE:0", "DRAW:8"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(CreateDrawFile(c.game, c.drawn, c.card, c.bonus)) << c.game;
        Table t;
        t.SetFileName(DrawFilePath(c.game));
        EXPECT_EQ(t.FileName(), TestEnv::home() + "DrawBase/" + c.game + ".cds");
        OpenDrawDataset(t);
        ASSERT_TRUE(t.Active()) << c.game;
        EXPECT_EQ(fieldSummary(t), c.fields) << c.game;
        EXPECT_EQ(t.Fields(0).DataType(), FieldType::DateTime);
        ASSERT_EQ(t.IndexDefs().size(), 1);
        EXPECT_EQ(t.IndexDefs()[0].name, "DDATE");
        // The primary, unique index on the date is what later makes the second Post of the same
        // date fail.
        EXPECT_EQ(t.IndexDefs()[0].options, ixPrimary | ixUnique);
        EXPECT_EQ(t.IndexName(), "DDATE");
        EXPECT_EQ(t.RecordCount(), 0);
    }

    // A second draw with the same date and slot is refused by the file's own index.
    Table t;
    t.SetFileName(DrawFilePath("One Bonus"));
    OpenDrawDataset(t);
    for (int i = 0; i < 2; ++i) {
        t.Append();
        t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2024, 2, 3));
        t.FieldByName("DRAW").SetAsString("01,02,03,04,05,06");
        if (i == 0)
            t.Post();
        else
            EXPECT_THROW(t.Post(), TableError);
    }
    // Gives up the row whose Post threw before the table is closed; the count read from the file
    // afterwards is therefore 1.
    t.Cancel();
    t.Close();
    EXPECT_EQ(Table::FileRecordCount(DrawFilePath("One Bonus")), 1u);

    // Re-creating replaces the file (empty again); a failed creation leaves it alone.
    EXPECT_FALSE(CreateDrawFile("One Bonus", 0, false, 1));
    // Zero drawn numbers made the creation fail, and the stored draw is still counted.
    EXPECT_EQ(Table::FileRecordCount(DrawFilePath("One Bonus")), 1u);
    ASSERT_TRUE(CreateDrawFile("ONE BONUS", 6, false, 1));   // the existing file, found ignoring case
    EXPECT_EQ(Table::FileRecordCount(DrawFilePath("One Bonus")), 0u);
    // Still one file for each of the five cases: the upper-case name reused the existing file. On
    // a case-sensitive file system a sixth would show up here.
    EXPECT_EQ(QDir(TestEnv::home() + "DrawBase").entryList(QDir::Files).size(), 5);
}

TEST_F(DrawFilesTest, IndexHelpersFindOrAddTheIndex)
{
    // The table is saved without any index and closed, so the helper below has to open the file
    // and create the index itself.
    Table t;
    t.AddFieldDef("DATE", FieldType::DateTime);
    t.AddFieldDef("ROW", FieldType::Integer);
    t.CreateDataSet();
    t.SaveToFile(TestEnv::home() + "plain.cds");
    t.Close();
    t.SetFileName(TestEnv::home() + "plain.cds");

    SelectDateIndex(t, ixDescending);   // opens and adds "DDATE" with the options given
    ASSERT_TRUE(t.Active());
    EXPECT_EQ(t.IndexName(), "DDATE");
    EXPECT_EQ(t.IndexDefs()[0].options, ixDescending);
    // A field that has no index gets a unique one named after the field, whereas the index on DATE
    // is called DDATE.
    EnsureFieldIndex(t, "ROW");
    EXPECT_EQ(t.IndexName(), "ROW");
    EXPECT_TRUE(t.IndexDefs()[1].isUnique());
    EnsureDateIndex(t);   // the existing DATE index is selected, none added
    EXPECT_EQ(t.IndexName(), "DDATE");
    EXPECT_EQ(t.IndexDefs().size(), 2);

    Table missing;
    missing.SetFileName(TestEnv::home() + "nowhere.cds");
    OpenDrawDataset(missing);   // no exception: the table stays closed
    EXPECT_FALSE(missing.Active());
}

TEST_F(DrawFilesTest, DrawsExportHeaderAndLines)
{
    ASSERT_TRUE(CreateDrawFile("Lotto", 6, false, 1));
    Table t;
    t.SetFileName(DrawFilePath("Lotto"));
    OpenDrawDataset(t);
    const struct {
        int y, m, d;
        const char* draw;
        const char* bonus;
    } rows[] = {{2024, 1, 3, "01,02,03,04,05,06", "07"}, {2024, 1, 6, "11,12,13,14,15,16", ""}};
    for (const auto& r : rows) {
        t.Append();
        t.FieldByName("DATE").SetAsDateTime(DateTime::encode(r.y, r.m, r.d));
        t.FieldByName("DRAW").SetAsString(r.draw);
        t.FieldByName("B").SetAsString(r.bonus);
        t.Post();
    }
    // The single DRAW field is spread over one column per drawn number, and B is headed B1 here.
    // The combination table further down keeps the heading B.
    EXPECT_EQ(TextHeaderLine(t, ","), "DATE,N1,N2,N3,N4,N5,N6,B1");
    // Puts the cursor on a known record, so the RecNo check after the export can show that walking
    // through the rows did not move it.
    t.First();
    ExportDatasetText(t, "Draws_Lotto.csv", ",", true);
    // With one draw a day the date has no time and no leading zeros, although the game's
    // DateFormat is mm/dd/yy. The empty bonus of the second draw still gets its separator, so both
    // lines have eight fields.
    EXPECT_EQ(readFile("Draws_Lotto.csv"),
              "DATE,N1,N2,N3,N4,N5,N6,B1\r\n1/3/2024,01,02,03,04,05,06,07\r\n1/6/2024,11,12,13,14,15,16,\r\n");
    EXPECT_EQ(t.RecNo(), 1);   // the current record is kept

    // Several draws a day: the date with the draw's slot as time.
    CurrentGame.DrawsPerDay = 2;
    t.Last();
    t.Edit();
    // One minute stands for one slot: the first draw of a day is at 00:00, the second at 00:01.
    t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2024, 1, 6).addMinutes(1));
    t.Post();
    // The export is not handed this object, so it has to exist before the call for the opened
    // document to be recorded.
    RecordingLauncher launcher;
    ExportDatasetAndOpen(t, "Draws_Lotto.csv", ";");
    // The year is written whole: a two-digit year could not be read back to the same draw.
    EXPECT_EQ(readFile("Draws_Lotto.csv").split("\r\n").value(2), "01/06/2024 00:01;11,12,13,14,15,16;");
    EXPECT_EQ(launcher.documents, QStringList({TestEnv::home() + "Draws_Lotto.csv"}));
}

TEST_F(DrawFilesTest, CombinationExportFollowsVisibleFields)
{
    Table t;
    makeCombs(t, {"01,02,03,04,05,06", "01,02,03,04,05,07"});
    // Hiding a field takes it out of both the header and the lines; the combination itself is
    // spread over N1 to N6 like a draw.
    t.FieldByName("HIT").SetVisible(false);
    t.FieldByName("ROW").SetVisible(false);
    EXPECT_EQ(TextHeaderLine(t, ","), "N1,N2,N3,N4,N5,N6,B");
    t.FieldByName("ROW").SetVisible(true);
    t.FieldByName("B").SetVisible(false);
    ExportDatasetText(t, "Full-Complete_Lotto.csv", ",", true);
    EXPECT_EQ(readFile("Full-Complete_Lotto.csv"),
              "N1,N2,N3,N4,N5,N6,ROW\r\n01,02,03,04,05,06,1\r\n01,02,03,04,05,07,2\r\n");

    // The games list text: no header, ";" between fields; a value holding the separator is quoted.
    Table games;
    games.AddFieldDef("GAMENAME", FieldType::String, 30);
    games.AddFieldDef("DRAWDATE", FieldType::String, 20);
    games.CreateDataSet();
    games.Append();
    games.FieldByName("GAMENAME").SetAsString("LOTTO");
    games.FieldByName("DRAWDATE").SetAsString("2;4");
    games.Post();
    ExportDatasetText(games, "GameParams.db.txt", ";", false);
    EXPECT_EQ(readFile("GameParams.db.txt"), "LOTTO;\"2;4\"\r\n");

    // A file that cannot be written is reported to the caller.
    QDir().mkpath(TestEnv::home() + "taken.csv");
    // A folder already has this name, so no file can be opened for writing there.
    EXPECT_THROW(ExportDatasetText(games, "taken.csv", ",", true), ExportError);
}

// An export that no program of the desktop opens is not left unsaid: a message tells where the file is.
TEST_F(DrawFilesTest, AnExportNoProgramOpensTellsWhereItIs)
{
    Table t;
    makeCombs(t, {"01,02,03,04,05,06"});
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    launcher.opens = false;
    ExportDatasetAndOpen(t, "Multi-System_Lotto 649.csv", ",");
    ExportGridAndOpen(GridCells{{"A", "B"}, {"1"}}, "Draw-Groupings_Lotto 649.csv", ",");
    EXPECT_EQ(launcher.documents, QStringList({TestEnv::home() + "Multi-System_Lotto 649.csv",
                                               TestEnv::home() + "Draw-Groupings_Lotto 649.csv"}));
    // Starts with the closing quote of the file name, which is put in front of it for each message
    // below.
    const QString where =
        QStringLiteral("\" was written, but no program on this desktop opens it.\r\nIt is stored as:\r\n");
    EXPECT_EQ(prompt.messageTexts(),
              QStringList({"\"Multi-System_Lotto 649.csv" + where +
                               QDir::toNativeSeparators(TestEnv::home() + "Multi-System_Lotto 649.csv"),
                           "\"Draw-Groupings_Lotto 649.csv" + where +
                               QDir::toNativeSeparators(TestEnv::home() + "Draw-Groupings_Lotto 649.csv")}));

    launcher.opens = true;   // opened: nothing to say
    // Drops the two messages collected above; otherwise the emptiness check would see them.
    prompt.clear();
    ExportDatasetAndOpen(t, "Multi-System_Lotto 649.csv", ",");
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(DrawFilesTest, GridExportAsksToTransposeWideGrids)
{
    GridCells grid;
    QStringList titles, values;
    for (int c = 0; c < 300; ++c) {
        titles << QStringLiteral("C%1").arg(c);
        values << QString::number(c);
    }
    // These three values each need quoting for a different reason: the separator, a quote
    // character, which is doubled, and a line break.
    values[1] = "3,4";
    values[2] = "say \"hi\"";
    values[3] = "two\nlines";
    grid << titles << values;
    {
        ScriptedPrompt prompt;
        RecordingLauncher launcher;
        // The answer has to be lined up before the export asks. A part of the question is enough
        // to match it, as the shorter text in the next block shows.
        prompt.expectAsk("Would you like to traspose the grid?", mbNo);
        ExportGridAndOpen(grid, "Draw-Groupings_Lotto.csv", ",");
        EXPECT_EQ(prompt.beeps(), 1);
        // Lines end in CR LF, so splitting on that pair leaves the single LF inside the quoted
        // value alone and two lines remain.
        const QStringList lines = readFile("Draw-Groupings_Lotto.csv").split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].startsWith("0,\"3,4\",\"say \"\"hi\"\"\",\"two\nlines\",4,"));
        EXPECT_TRUE(prompt.askedTexts().value(0).contains(
            "Although all columns will be exported, Excel will not be able to display columns greater than 256!\r\n"
            "You can use another editor to view the entire \"Draw-Groupings_Lotto.csv\" file or traspose the grid. "));
        EXPECT_EQ(launcher.documents, QStringList({TestEnv::home() + "Draw-Groupings_Lotto.csv"}));
    }
    {
        ScriptedPrompt prompt;
        RecordingLauncher launcher;
        prompt.expectAsk("traspose", mbYes);
        ExportGridAndOpen(grid, "Draw-Groupings_Lotto.csv", ",");
        const QStringList lines = readFile("Draw-Groupings_Lotto.csv").split("\r\n", Qt::SkipEmptyParts);
        // Transposed, each of the 300 columns becomes a line of title and value, so the quoted 3,4
        // now stands second on the line of C1.
        ASSERT_EQ(lines.size(), 300);
        EXPECT_EQ(lines[0], "C0,0");
        EXPECT_EQ(lines[1], "C1,\"3,4\"");
    }
    {
        ScriptedPrompt prompt;   // a narrow grid asks nothing
        RecordingLauncher launcher;
        ExportGridAndOpen(GridCells{{"A", "B"}, {"1"}}, "small.csv", ",");
        // The second row has one cell less than the first and is filled up with an empty one,
        // hence the comma after 1.
        EXPECT_EQ(readFile("small.csv"), "A,B\r\n1,\r\n");
        EXPECT_EQ(prompt.beeps(), 0);
    }
}

TEST_F(DrawFilesTest, LongExportsWarnAboutTheSpreadsheetLimit)
{
    Table t;
    QStringList combs;
    // One row more than the 65536 of the limit, the smallest count that goes beyond it. The export
    // below writes no header, so the file has exactly as many line ends as the table has rows.
    for (int i = 0; i < 65537; ++i)
        combs << "01,02,03,04,05,06";
    makeCombs(t, combs);
    ScriptedPrompt prompt;
    ExportDatasetText(t, "Abbreviated_Lotto.csv", ",", false);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Information);
    EXPECT_EQ(prompt.messages()[0].text,
              "Although all rows will be exported, Excel will only display up to 65536 rows! \r\n"
              "Use another editor to view the entire \"Abbreviated_Lotto.csv\" file");
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(readFile("Abbreviated_Lotto.csv").count("\r\n"), 65537);
}

TEST_F(DrawFilesTest, DrawTextsAndNumbersUsed)
{
    ASSERT_TRUE(CreateDrawFile("Cards", 5, true, 2));
    // The file has two bonus fields while SetUp left the game with one; the calls without a shape
    // take the bonus count from CurrentGame.
    CurrentGame.Bonus = 2;
    Table t;
    t.SetFileName(DrawFilePath("Cards"));
    OpenDrawDataset(t);
    t.Append();
    t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2024, 3, 1));
    t.FieldByName("DRAW").SetAsString("03,14,15,26,35");
    t.FieldByName("B1").SetAsString("AH");
    t.FieldByName("B2").SetAsString("09");
    t.Post();
    EXPECT_EQ(BonusText(t), "09");   // a card is no number
    EXPECT_EQ(CurrentDrawText(t, true), "03,14,15,26,35,09");
    EXPECT_EQ(CurrentDrawText(t, false), "03,14,15,26,35");
    t.Edit();
    t.FieldByName("B2").Clear();
    t.Post();
    EXPECT_EQ(CurrentDrawText(t, true), "03,14,15,26,35");   // no trailing comma

    CurrentGame.IsP34Type = true;   // digits become column numbers
    CurrentGame.Selection = 3;
    CurrentGame.MinValue = 0;
    CurrentGame.NumberFormat = "%.1d";
    t.Edit();
    t.FieldByName("DRAW").SetAsString("0,5,9");
    t.Post();
    // Each place has its own ten columns, so digit d at place k, counted from 0, becomes 10 * k +
    // d: 0 stays 0, 5 becomes 15 and 9 becomes 29.
    EXPECT_EQ(CurrentDrawText(t, false), "0,15,29");
    // Back to two-digit numbers before the combinations are counted.
    CurrentGame.IsP34Type = false;
    CurrentGame.NumberFormat = "%.2d";

    Table c;
    makeCombs(c, {"05,01,09", "01,02,03,04,05,06", "07,08"});
    c.SetRecNo(3);
    QList<NumberCount> counts;
    // A limit of 0 reads all rows. The numbers 1 and 5 occur in the first two rows and lead the
    // counts with 2 each, the lower number first; the keys are padded to three digits.
    const TSmallIntArray sorted = NumbersUsedInCombs(c, true, 0, counts);
    EXPECT_EQ(sorted.toVector(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(counts.size(), 9);
    EXPECT_EQ(counts[0].key, "001");
    EXPECT_EQ(counts[0].count, 2);
    EXPECT_EQ(counts[1].key, "005");
    EXPECT_EQ(counts[1].count, 2);
    EXPECT_EQ(c.RecNo(), 3);   // the current record is kept
    // The first row gives three numbers, below the limit of 6; the second brings the total to
    // seven, so 7 and 8 from the third are not reached. Rows add their new numbers in table order,
    // with 05,01,09 coming out as 1,5,9. The counts list is filled anew, not extended.
    const TSmallIntArray firstSeen = NumbersUsedInCombs(c, false, 6, counts);   // stops after the 6-number row
    EXPECT_EQ(firstSeen.toVector(), std::vector<int>({1, 5, 9, 2, 3, 4, 6}));
    EXPECT_EQ(counts.size(), 7);
    Table closed;
    EXPECT_TRUE(NumbersUsedInCombs(closed, true, 0, counts).IsEmpty());
}

TEST_F(DrawFilesTest, DatasetUtilities)
{
    EXPECT_EQ(WithCdsExtension("Lotto.CDS"), "Lotto.CDS");
    EXPECT_EQ(WithCdsExtension("Lotto"), "Lotto.cds");
    // The check looks at the end of the name: a .cds inside the folder part does not count.
    EXPECT_EQ(WithCdsExtension("dir.cds/Lotto.txt"), "dir.cds/Lotto.txt.cds");

    Table c;
    makeCombs(c, {"01", "02", "03", "04", "05"});
    EXPECT_TRUE(DatasetHasField("hit", c));
    EXPECT_FALSE(DatasetHasField("DRAW", c));
    EXPECT_EQ(IsBinaryField(c.FieldByName("COMBS")), false);
    EXPECT_EQ(FieldTextWidth(c.FieldByName("COMBS")), 17);
    // Eleven characters are enough for -2147483648, sign included.
    EXPECT_EQ(FieldTextWidth(c.FieldByName("ROW")), 11);
    QStringList first;
    FirstFieldToList(c, first);
    EXPECT_EQ(first, QStringList({"01", "02", "03", "04", "05"}));

    // Deleting the rows selected in a grid.
    TableModel grid(&c);
    // Grid rows count from 0, so these are the combinations 01, 03 and 05. The selection refers to
    // positions before any deletion, and the rows that stay must be 02 and 04 even though each
    // deletion moves later rows up.
    for (int row : {0, 2, 4})
        grid.setRowSelected(row, true);
    DeleteSelectedRows(c, grid);
    // The list still holds the five earlier values; the result of two shows that it is replaced,
    // not appended to.
    FirstFieldToList(c, first);
    EXPECT_EQ(first, QStringList({"02", "04"}));
    EXPECT_EQ(grid.selectedCount(), 0);

    // Filters from text; a bad one says so and puts the cursor on the first record.
    ApplyDatasetFilter(c, "ROW > 3");
    // The remaining rows keep their ROW values 2 and 4, so just the second passes the filter.
    EXPECT_EQ(DatasetRecordCount(c), 1);
    {
        ScriptedPrompt prompt;
        ApplyDatasetFilter(c, "ROW >> 3");
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
        EXPECT_TRUE(prompt.messages()[0].text.startsWith("Invalid filter condition.\r\n"));
        // The fixed first line with its line end takes 27 characters, so a longer text means that
        // a description of the error follows it.
        EXPECT_GT(prompt.messages()[0].text.size(), 30);
        EXPECT_EQ(prompt.beeps(), 1);
    }
    EXPECT_EQ(c.RecNo(), 1);
    ApplyDatasetFilter(c, "");
    EXPECT_FALSE(c.Filtered());
    EXPECT_EQ(DatasetRecordCount(c), 2);
    ClearDataset(c);
    EXPECT_EQ(DatasetRecordCount(c), 0);

    // .cds files of a folder and its subfolders, any case; record counts from the header.
    QDir().mkpath(TestEnv::home() + "list/sub");
    // The table is empty by now, which does not matter here because the listing looks at file
    // names.
    c.SaveToFile(TestEnv::home() + "list/a.cds");
    c.SaveToFile(TestEnv::home() + "list/sub/B.CDS");
    QFile(TestEnv::home() + "list/notes.txt").open(QIODevice::WriteOnly);
    QStringList files;
    ListCdsFiles(TestEnv::home() + "list", files);
    // The names come without their folder, and the one from the subfolder keeps its upper case.
    EXPECT_EQ(files, QStringList({"a.cds", "B.CDS"}));
    ASSERT_TRUE(CreateDrawFile("Counted", 6, false, 0));
    Table counted;
    counted.SetFileName(DrawFilePath("Counted"));
    OpenDrawDataset(counted);
    counted.Append();
    counted.FieldByName("DATE").SetAsDateTime(DateTime::encode(2024, 1, 1));
    counted.Post();
    // Closed first, since the count below is read from the file and not from the open table.
    counted.Close();
    EXPECT_EQ(CdsFileRecordCount(DrawFilePath("Counted"), "Counted"), 1);
    // Without a game name the count is 0 although the file holds a draw.
    EXPECT_EQ(CdsFileRecordCount(DrawFilePath("Counted"), ""), 0);
    EXPECT_EQ(CdsFileRecordCount(TestEnv::home() + "list/notes.txt", "x"), 0);
}

// A draw read for a copy of a game's shape follows that shape whatever game is open: its bonus count and its digit
// columns.
TEST_F(DrawFilesTest, DrawTextsFollowTheShapeTheyAreGiven)
{
    ASSERT_TRUE(CreateDrawFile("Digits", 3, false, 2));
    Table t;
    t.SetFileName(DrawFilePath("Digits"));
    OpenDrawDataset(t);
    t.Append();
    t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2024, 3, 1));
    t.FieldByName("DRAW").SetAsString("0,5,9");
    t.FieldByName("B1").SetAsString("04");
    t.FieldByName("B2").SetAsString("07");
    t.Post();

    CurrentGame.Bonus = 0;   // the open game: no bonus, no digits
    CurrentGame.IsP34Type = false;
    // A copy taken after the open game was set up: changing the shape from here on leaves
    // CurrentGame as it is, so both readings can be compared on the same row.
    GameShape shape = ShapeOf(CurrentGame);
    shape.Bonus = 2;
    EXPECT_EQ(BonusText(t), "");
    EXPECT_EQ(BonusText(t, shape), "04,07");
    EXPECT_EQ(CurrentDrawText(t, true, shape), "0,5,9,04,07");
    shape.Bonus = 1;
    // With a bonus count of 1 the value comes from B1, although the file also has B2.
    EXPECT_EQ(BonusText(t, shape), "04");

    shape.IsP34Type = true;   // the digits become column numbers for the digit game's shape only
    shape.Selection = 3;
    shape.MinValue = 0;
    EXPECT_EQ(CurrentDrawText(t, false, shape), "0,15,29");
    // The stored text is unchanged; the conversion to column numbers takes place while reading,
    // according to the shape in use.
    EXPECT_EQ(CurrentDrawText(t, false), "0,5,9");
}
