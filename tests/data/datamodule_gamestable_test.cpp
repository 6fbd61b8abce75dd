/*
 * Checks the table of games and its exchange with text: lists merged into the table, and the text
 * that is rewritten after a post or a delete. On a first start the module leaves the starter games
 * as text, ImportPendingGameParams merges them into the empty table and deletes the text, and
 * ActivateParams makes the table ready for use; startedWithStarters() runs these steps in that
 * order. Other tests merge lists of their own, into the module's table or a bare one. Failures are
 * followed through return values, result counts and the messages and beeps collected by a
 * ScriptedPrompt. The tests at the end cover the token splitter and the starter text without a
 * module.
 */
#include "common/GameRecord.h"
#include "data/DataModule.h"
#include "data/GamesTable.h"
#include "data/StarterGames.h"
#include "data/table/Table.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Splits on CRLF and drops the one empty piece that follows the final line end, so "a\r\nb\r\n"
// gives two lines. A file that cannot be opened gives an empty list, the same as an empty file;
// where the difference matters, the tests check for existence separately.
QStringList textLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Replaces what the file held and writes the line ends as given, since the file is not opened in
// text mode. It is closed on return, so the code under test can read it at once. A failed ASSERT
// leaves this helper but not the calling test.
void writeText(const QString& file, const QString& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

class GamesTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
    }

    // A started module whose games table holds the starter games.
    std::unique_ptr<TDataModule2> startedWithStarters()
    {
        // EXPECT is used here because the ASSERT macros need a function that returns void. The
        // merge has to come before ActivateParams is checked, as the table starts out empty.
        auto dm = std::make_unique<TDataModule2>();
        EXPECT_TRUE(dm->DataModule2Create());
        dm->ImportPendingGameParams();
        EXPECT_TRUE(dm->ActivateParams());
        return dm;
    }

    // Returns a cell as text, with distinct markers for a missing game and for a null cell. Locate
    // ignores case and leaves the table on the row it finds, so a test can go on reading that row
    // through FieldByName.
    QString field(Table& t, const QString& game, const QString& name)
    {
        if (!t.Locate(QStringLiteral("GAMENAME"), {game}, loCaseInsensitive))
            return QStringLiteral("<no row>");
        return t.FieldByName(name).IsNull() ? QStringLiteral("<null>") : t.FieldByName(name).AsString();
    }
};

TEST_F(GamesTableTest, FirstStartCreatesTheTableAndMergesTheStarterGames)
{
    // Created before the module so that a message shown during the start is caught too; the test
    // ends by checking that there was none.
    ScriptedPrompt prompt;
    TDataModule2 dm;
    ASSERT_TRUE(dm.DataModule2Create());
    EXPECT_TRUE(QFileInfo::exists(TestEnv::home() + QStringLiteral("GameParams.cds")));
    EXPECT_TRUE(QFileInfo::exists(TestEnv::home() + QStringLiteral("DrawBase")));
    ASSERT_TRUE(dm.TblParams->Active());
    EXPECT_EQ(dm.TblParams->RecordCount(), 0);   // created empty; the games come with the merge
    EXPECT_EQ(textLines(GameParamsTextFile()).size(), 4);

    const GameParamsMergeResult r = dm.ImportPendingGameParams();
    EXPECT_EQ(r.added, 4);
    EXPECT_EQ(r.failed, 0);
    EXPECT_FALSE(QFileInfo::exists(GameParamsTextFile()));   // merged and deleted
    ASSERT_TRUE(dm.ActivateParams());
    Table& t = *dm.TblParams;
    EXPECT_EQ(t.RecordCount(), 4);
    struct Expect {
        const char* game;
        const char* field;
        const char* value;
    };
    // The values are compared as text: a boolean reads as "True", and a column without a value as
    // the "<null>" marker from field().
    const Expect expected[] = {
        {"LOTTO 649", "MAXNUMBER", "49"}, {"LOTTO 649", "SELECTION", "6"},  {"LOTTO 649", "BONUS", "1"},
        {"LOTTO 539", "MAXNUMBER", "39"}, {"LOTTO 539", "NUMS_DRAWN", "5"}, {"LOTTO 539", "BONUS", "0"},
        {"PICK 3", "ISP34TYPE", "True"},  {"PICK 3", "MAXNUMBER", "29"},    {"PICK 3", "MINVALUE", "0"},
        {"PICK 4", "SELECTION", "4"},     {"PICK 4", "UNSORTED", "True"},   {"PICK 4", "BOXWIDTH", "<null>"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(field(t, QLatin1String(e.game), QLatin1String(e.field)), QLatin1String(e.value)) << e.game << ' ' << e.field;
    // The shipped games can be opened at once: each has its draw file.
    const QStringList files = QDir(CurrentGame.DrawBaseFolder).entryList({QStringLiteral("*.cds")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"Lotto 539.cds", "Lotto 649.cds", "Pick 3.cds", "Pick 4.cds"}));
    Table draws;
    draws.SetFileName(CurrentGame.DrawBaseFolder + QStringLiteral("Lotto 649.cds"));
    draws.Open();
    // Six two-digit numbers and five commas need 6 * 2 + 5 = 17 characters. The B column is there
    // because LOTTO 649 has BONUS 1.
    EXPECT_EQ(draws.Fields(1).Size(), 17);
    EXPECT_GE(draws.FieldIndex(QStringLiteral("B")), 0);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(GamesTableTest, LaterStartsKeepTheTableAndAddNothing)
{
    // The returned module is not kept, so it is destroyed at the end of this statement and has let
    // go of its files before the next one starts.
    startedWithStarters();
    TDataModule2 again;
    ASSERT_TRUE(again.DataModule2Create());
    EXPECT_FALSE(QFileInfo::exists(GameParamsTextFile()));
    EXPECT_EQ(again.ImportPendingGameParams().added, 0);
    ASSERT_TRUE(again.ActivateParams());
    EXPECT_EQ(again.TblParams->RecordCount(), 4);
}

TEST_F(GamesTableTest, TextIsRewrittenAfterInsertEditAndDelete)
{
    auto dm = startedWithStarters();
    Table& t = *dm->TblParams;
    // No export is called in this test: Post and Delete on the table have to bring the text up to
    // date by themselves.
    t.Append();
    t.FieldByName(QStringLiteral("GAMENAME")).SetAsString(QStringLiteral("KENO 20"));
    t.FieldByName(QStringLiteral("MAXNUMBER")).SetAsInteger(80);
    t.Post();
    QStringList lines = textLines(GameParamsTextFile());
    ASSERT_EQ(lines.size(), 5);
    // Searching a string list by regular expression needs a match of the whole string, hence the
    // closing ".*". The name and MAXNUMBER are the first two columns of a line.
    const int keno = lines.indexOf(QRegularExpression(QStringLiteral("^KENO 20;80;.*")));
    ASSERT_GE(keno, 0);
    EXPECT_EQ(lines[keno].count(QLatin1Char(';')), GameParamsFields().size() - 1);   // no trailing ";"

    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("keno 20")}, loCaseInsensitive));
    t.Edit();
    t.FieldByName(QStringLiteral("MAXNUMBER")).SetAsInteger(70);
    t.Post();
    lines = textLines(GameParamsTextFile());
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^KENO 20;70;.*"))));
    EXPECT_FALSE(lines.contains(QRegularExpression(QStringLiteral("^KENO 20;80;.*"))));

    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("PICK 3")}, 0));
    t.Delete();
    lines = textLines(GameParamsTextFile());
    EXPECT_EQ(lines.size(), 4);
    EXPECT_FALSE(lines.contains(QRegularExpression(QStringLiteral("^PICK 3;.*"))));

    // A refused post (a game that exists) changes neither the table nor the text.
    t.Append();
    // The stored name is LOTTO 649, so the refusal also shows that names differing just in case
    // count as the same game.
    t.FieldByName(QStringLiteral("GAMENAME")).SetAsString(QStringLiteral("Lotto 649"));
    EXPECT_THROW(t.Post(), TableError);
    // The refused record is still being inserted after the exception; Cancel drops it before the
    // table is used further.
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(textLines(GameParamsTextFile()), lines);
}

TEST_F(GamesTableTest, ExportedTextMergesBackIntoAnEmptyTableWithEveryColumn)
{
    auto dm = startedWithStarters();
    Table& t = *dm->TblParams;
    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 649")}, 0));
    t.Edit();
    t.FieldByName(QStringLiteral("BOXWIDTH")).SetAsFloat(4.25);
    // The value holds both the separator and quotes, so it survives only if the export quotes it
    // and the merge undoes that.
    t.FieldByName(QStringLiteral("LINKEDGAMES")).SetAsString(QStringLiteral("Bonus; \"extra\""));
    t.FieldByName(QStringLiteral("BOXESTOSKIP")).SetAsString(QStringLiteral("42=4,45=2"));   // the last column
    t.Post();
    const QString saved = TestEnv::home() + QStringLiteral("saved.txt");
    // The merge reads a copy, which keeps the module's own text out of the test.
    ASSERT_TRUE(QFile::copy(GameParamsTextFile(), saved));

    // A bare table without a module: the columns are defined first, then the data set is created,
    // then the index that keeps game names unique is added.
    Table fresh;
    DefineGameParams(fresh);
    fresh.CreateDataSet();
    EnsureGameNameIndex(fresh);
    const GameParamsMergeResult r = MergeGameParamsText(fresh, saved, CurrentGame.DrawBaseFolder);
    EXPECT_EQ(r.added, 4);
    EXPECT_TRUE(r.newGames.isEmpty());   // every game has its draw file
    // Walks the column definitions instead of a fixed list, so a column added later is covered as
    // well. Values are compared as text, nulls included.
    for (const FieldDef& f : GameParamsFields())
        EXPECT_EQ(field(fresh, QStringLiteral("LOTTO 649"), f.name), field(t, QStringLiteral("LOTTO 649"), f.name)) << f.name.toStdString();
    EXPECT_EQ(field(fresh, QStringLiteral("LOTTO 649"), QStringLiteral("LINKEDGAMES")), QStringLiteral("Bonus; \"extra\""));
}

TEST_F(GamesTableTest, MergeAddsNewGamesAndTouchesKnownOnesOnlyForAMissingSlipLayout)
{
    auto dm = startedWithStarters();
    Table& t = *dm->TblParams;
    // LOTTO 539 gets a complete layout of its own; LOTTO 649 stays without.
    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 539")}, 0));
    // The last two arguments are the start column and the start row; STARTROW is expected to read
    // 3 further down.
    ASSERT_TRUE(StorePrintValues(t, {5, 1, 5, 8, 10, 12, 4, 3, 6, 5, 80, 40}, 2, 3));

    // Builds one line of a games list in the column order of the table. A layout value is placed
    // by its field's position in PrintFieldNames; indexOf gives -1 for other fields, and the size
    // check leaves print fields beyond the given values empty, like the remaining columns.
    auto line = [](const QString& name, const QString& maxNumber, const QStringList& layout) {
        QStringList cells;
        for (const FieldDef& f : GameParamsFields()) {
            const int p = PrintFieldNames().indexOf(f.name);
            if (f.name == QLatin1String("GAMENAME"))
                cells << name;
            else if (f.name == QLatin1String("MAXNUMBER"))
                cells << maxNumber;
            else if (f.name == QLatin1String("NUMS_DRAWN"))
                cells << QStringLiteral("7");
            else if (p >= 0 && p < layout.size())
                cells << layout[p];
            else
                cells << QString();
        }
        return cells.join(QLatin1Char(';'));
    };
    // "11,5" is written with a decimal comma on purpose; it has to arrive as 11.5 below.
    const QStringList full = {"4", "2", "6", "9", "11,5", "13.5", "4.5", "3.5", "6.5", "5.5", "90", "45"};
    // A single empty value, the seventh, is enough to make a layout incomplete.
    const QStringList partial = {"4", "2", "6", "9", "11.5", "13.5", "", "3.5", "6.5", "5.5", "90", "45"};
    const QString list = line(QStringLiteral("LOTTO 649"), QStringLiteral("50"), full) + QStringLiteral("\r\n") +
                         line(QStringLiteral("LOTTO 539"), QStringLiteral("50"), full) + QStringLiteral("\r\n") +
                         line(QStringLiteral("\"EURO 7\""), QStringLiteral("50"), partial) + QStringLiteral("\r\n") +
                         line(QStringLiteral("PICK 3"), QStringLiteral("50"), partial) + QStringLiteral("\r\n");
    const QString file = TestEnv::home() + QStringLiteral("gameparams.txt");
    writeText(file, list);
    // The import is given a closed table. The reference t stays valid, as the module keeps the
    // same Table object, and ActivateParams opens it again before the checks.
    dm->TblParams->Close();

    const GameParamsMergeResult r = dm->ImportGameParameters(file);
    EXPECT_TRUE(r.fileFound);
    // Of the four lines, EURO 7 is added and LOTTO 649 takes the layout. LOTTO 539 has a complete
    // one already, and the line for PICK 3 offers an incomplete one, so neither is counted.
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.layoutsTaken, 1);
    EXPECT_EQ(r.newGames, QStringList{"GAMENAME=EURO 7,NUMS_DRAWN=7,BONUS=,BONUSCARD="});
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_TRUE(dm->ActivateParams());
    // A known game's definition never changes; an incomplete layout takes the list's complete one.
    EXPECT_EQ(field(t, QStringLiteral("LOTTO 649"), QStringLiteral("MAXNUMBER")), QStringLiteral("49"));
    // Reads from the row that field() located on the line before; moving this check would read
    // another game.
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("TOPMARGIN")).AsFloat(), 11.5);
    EXPECT_EQ(field(t, QStringLiteral("LOTTO 649"), QStringLiteral("PNLSACROSS")), QStringLiteral("4"));
    // This 1 does not come from the list, as no value in its layout is 1.
    EXPECT_EQ(field(t, QStringLiteral("LOTTO 649"), QStringLiteral("STARTCOL")), QStringLiteral("1"));
    // A complete layout of its own stays.
    EXPECT_EQ(field(t, QStringLiteral("LOTTO 539"), QStringLiteral("PNLSACROSS")), QStringLiteral("5"));
    EXPECT_EQ(field(t, QStringLiteral("LOTTO 539"), QStringLiteral("STARTROW")), QStringLiteral("3"));
    EXPECT_EQ(field(t, QStringLiteral("LOTTO 539"), QStringLiteral("MAXNUMBER")), QStringLiteral("39"));
    // An incomplete list layout changes nothing of a known game.
    EXPECT_EQ(field(t, QStringLiteral("PICK 3"), QStringLiteral("PNLSACROSS")), QStringLiteral("<null>"));
    // The new game came in whole, its quotes removed.
    EXPECT_EQ(field(t, QStringLiteral("EURO 7"), QStringLiteral("MAXNUMBER")), QStringLiteral("50"));
    // An empty cell is stored as null, not as 0.
    EXPECT_EQ(field(t, QStringLiteral("EURO 7"), QStringLiteral("BOXWIDTH")), QStringLiteral("<null>"));
    // The games table's own text follows the merge.
    EXPECT_TRUE(textLines(GameParamsTextFile()).contains(QRegularExpression(QStringLiteral("^EURO 7;50;.*"))));
}

TEST_F(GamesTableTest, LinesThatCannotBeStoredAreCountedAsFailed)
{
    Table t;
    DefineGameParams(t);
    t.CreateDataSet();
    EnsureGameNameIndex(t);
    const QString file = TestEnv::home() + QStringLiteral("list.txt");
    // Into an empty table every line is appended: the other two LOTTOs repeat the first; a blank line ends the
    // list.
    writeText(file, QStringLiteral("LOTTO;49;6\r\nlotto;40;5\r\n\"Lotto\";10\r\nKENO;80\r\n\r\nAFTER;1\r\n"));
    ScriptedPrompt prompt;
    const GameParamsMergeResult r = MergeGameParamsText(t, file, CurrentGame.DrawBaseFolder);
    // LOTTO and KENO go in; "lotto" and the quoted "Lotto" fail on the name index, which ignores
    // case. The lines stop after two or three cells, so a short line is no failure.
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(field(t, QStringLiteral("LOTTO"), QStringLiteral("MAXNUMBER")), QStringLiteral("49"));
    EXPECT_EQ(field(t, QStringLiteral("AFTER"), QStringLiteral("MAXNUMBER")), QStringLiteral("<no row>"));
    // One beep for each failed line. The merge must also enable the table's controls again
    // although some posts failed.
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_FALSE(t.ControlsDisabled());
}

TEST_F(GamesTableTest, AGamesTableThatCannotBeReadIsNeverReplaced)
{
    writeText(TestEnv::home() + QStringLiteral("GameParams.cds"), QStringLiteral("not a table"));
    writeText(GameParamsTextFile(), QStringLiteral("LOTTO;49;6\r\n"));
    TDataModule2 dm;
    // An unreadable table does not make the start fail. It shows in the inactive table and in
    // ActivateParams returning false.
    ASSERT_TRUE(dm.DataModule2Create());
    EXPECT_FALSE(dm.TblParams->Active());
    EXPECT_FALSE(dm.ActivateParams());
    const GameParamsMergeResult r = dm.ImportPendingGameParams();
    EXPECT_EQ(r.added, 0);
    // The list waits for a table that can take it; the bad file is left for the user.
    EXPECT_TRUE(QFileInfo::exists(GameParamsTextFile()));
    QFile f(TestEnv::home() + QStringLiteral("GameParams.cds"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a table"));
}

TEST_F(GamesTableTest, AMissingDrawsFolderThatCannotBeMadeIsReported)
{
    // The parent folders are missing too, which is what makes creation fail; DrawBase directly
    // under the home folder is created without trouble in the first test.
    CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("no/such/DrawBase/");
    ScriptedPrompt prompt;
    TDataModule2 dm;
    EXPECT_FALSE(dm.DataModule2Create());
    // Has to be fatal, because the next line takes the first message. Just the start of its text
    // is compared, so what follows may vary.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("Unable to connect to the database of draws!\r\n")));
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST(NextQuotedToken, SplitsLikeTheGamesList)
{
    struct Case {
        const char* line;
        QStringList tokens;
    };
    const Case cases[] = {
        {"A;B;C", {"A", "B", "C"}},
        {"A;;C", {"A", "", "C"}},
        {"\"A;1\";B", {"A;1", "B"}},
        {"\"say \"\"hi\"\"\";x", {"say \"hi\"", "x"}},
        {"\"open;end", {"open;en"}},   // no closing quote: without its first and last characters
        {"\"last\"", {"last"}},
    };
    for (const Case& c : cases) {
        QString line = QLatin1String(c.line);
        QStringList got;
        // NextQuotedToken cuts the token and its separator off the front of line, which is how the
        // loop comes to an end. For "A;;C" that leaves ";C" and then "C", giving A, an empty token
        // and C. Within quotes a separator is plain text and a doubled quote stands for one.
        while (!line.isEmpty())
            got << NextQuotedToken(line, QLatin1Char(';'));
        EXPECT_EQ(got, c.tokens) << c.line;
    }
}

TEST(StarterGames, TextHasOneLinePerGameInTheTableOrder)
{
    // Skipping empty parts drops the piece after a final line end, so the number of lines can be
    // compared with the number of names.
    const QStringList lines = StarterGamesText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), StarterGameNames().size());
    for (int i = 0; i < lines.size(); ++i) {
        // A plain split is enough as long as no starter value contains a semicolon; a quoted one
        // would make the cell count differ from the column count.
        const QStringList cells = lines[i].split(QLatin1Char(';'));
        EXPECT_EQ(cells.size(), GameParamsFields().size());
        EXPECT_EQ(cells[0], StarterGameNames()[i]);
    }
}

}   // namespace
