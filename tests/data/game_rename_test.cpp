/*
 * Checks that renaming a game moves its draw file, its row in the games table and its settings
 * together, or leaves all three as they were. The fixture sets up two games with Lotto A open, and
 * picture() records files, rows and settings so that a refused or failed RenameGame can be
 * compared before and after. After a successful rename the draws table is closed, and the caller
 * has to point it at the new file and open it. Plain tests cover the check of the typed name and
 * MoveSettingsSection by itself.
 */
#include "GamesFixture.h"
#include "ScriptedPrompt.h"

#include "common/platform/RegSettings.h"
#include "data/GameRename.h"
#include "data/SettingsGame.h"
#include "data/SettingsSections.h"

#include <QCryptographicHash>
#include <QFile>

using namespace gamesfixture;

namespace {
// A file that cannot be opened gives an empty array, while an empty file still gives the 20 bytes
// of its SHA-1, so the two do not compare equal.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Everything a rename may touch, to compare before and after.
struct Picture {
    QStringList files;
    QList<QByteArray> hashes;
    QStringList rows;
    QStringList sections;
    QStringList values;
    bool operator==(const Picture&) const = default;
};

class GameRenameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetFolder();
        params.SetFileName(GameParamsFile());
        EnsureGameNameIndex(params);
        addGame(params, lotto(QStringLiteral("Lotto A"), 6, 1));
        addGame(params, lotto(QStringLiteral("Lotto C"), 5, 0, 39));
        addDraws(QStringLiteral("Lotto A"), 7);
        // The game's settings and a printer subsection of them.
        reg.WriteInteger(GameSection(QStringLiteral("Lotto A")), QStringLiteral("AnyPairNo"), 6);
        reg.WriteString(GameSection(QStringLiteral("Lotto A")), QStringLiteral("NumbersStdCompSys"), QStringLiteral("01,02,03"));
        reg.WriteFloat(GamePrinterSection(QStringLiteral("Lotto A"), QStringLiteral("Office Laser")),
                       QStringLiteral("TOPMARGIN"), 12.5);
        reg.WriteInteger(GameSection(QStringLiteral("Lotto C")), QStringLiteral("AnyPairNo"), 3);
        // Writes the settings out now, because picture() and the checks after a rename read the
        // file through another RegSettings.
        reg.sync();
        // The open game is Lotto A: its draws table is open on its file.
        draws.SetFileName(DrawFilePath(QStringLiteral("Lotto A")));
        OpenDrawDataset(draws);
    }

    // Uses a Table and a RegSettings of its own, so taking a picture does not move the row
    // position of params. The lists keep the order of reading, and the comparison depends on it.
    Picture picture()
    {
        Picture p;
        p.files = drawFiles();
        for (const QString& f : p.files)
            p.hashes << fileHash(drawBase() + f);
        Table t;
        t.SetFileName(GameParamsFile());
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            p.rows << t.FieldByName(QStringLiteral("GAMENAME")).AsString();
        RegSettings fresh(TestEnv::settingsFile());
        p.sections = fresh.ReadSubSections({});
        for (const QString& s : p.sections)
            for (const QString& k : fresh.ReadSection({s}))
                p.values << s + QLatin1Char('/') + k + QLatin1Char('=') + fresh.ReadString({s}, k, QString());
        return p;
    }

    Table params;
    Table draws;
    RegSettings reg{TestEnv::settingsFile()};
};
}   // namespace

TEST(GameRenameChecks, NewNameIsCheckedBeforeAnyQuestion)
{
    struct Case {
        QString typed;
        NewNameCheck check;
        QString text;
    };
    const Case cases[] = {
        {"", NewNameCheck::Empty, "You did not give a new Name to the Game !"},
        {"   ", NewNameCheck::Empty, "You did not give a new Name to the Game !"},
        {"Lotto #2", NewNameCheck::RefusedCharacter, "Please, remove (#) and enter only alphanumeric ( Aa..Zz, 0..9  ) and/or \r\nunderscore characters ( _ ) and/or blank spaces inbetween them"},
        {"Lotto A", NewNameCheck::SameName, "Both names are the same! Close anyway"},
        {"lotto a", NewNameCheck::Ok, ""},   // the comparison is exact
        {"FileList", NewNameCheck::ReservedName, "The name FileList is reserved by the program. Please choose another name."},
        {"Lotto B", NewNameCheck::Ok, ""},
    };
    for (const Case& c : cases) {
        const NewNameVerdict v = CheckNewGameName(QStringLiteral("Lotto A"), c.typed);
        EXPECT_EQ(v.check, c.check) << c.typed.toStdString();
        // startsWith accepts every text when the expected start is empty, so the accepted names
        // need the separate test that no text came back.
        EXPECT_TRUE(c.text.isEmpty() ? v.text.isEmpty() : v.text.startsWith(c.text)) << v.text.toStdString();
    }
    // The question must show the name in its final form: " lotto b " is trimmed and each word gets
    // a capital, giving Lotto B, the same form that the rename below returns in newName.
    EXPECT_EQ(RenameQuestion(QStringLiteral("Lotto A"), QStringLiteral(" lotto b ")),
              QStringLiteral("Rename \"Lotto A\" to \"Lotto B\" ?"));
}

TEST_F(GameRenameTest, RenamesFileRowAndSettingsTogether)
{
    const QByteArray draws7 = fileHash(DrawFilePath(QStringLiteral("Lotto A")));
    const RenameResult r = RenameGame(params, draws, reg, QStringLiteral("Lotto A"), QStringLiteral("lotto b"));
    ASSERT_TRUE(r.renamed()) << r.message.toStdString();
    EXPECT_EQ(r.newName, QStringLiteral("Lotto B"));

    // The draw file moved whole.
    EXPECT_EQ(drawFiles(), (QStringList{QStringLiteral("Lotto B.cds"), QStringLiteral("Lotto C.cds")}));
    EXPECT_EQ(fileHash(drawBase() + QStringLiteral("Lotto B.cds")), draws7);
    // The row, as stored on disk.
    EXPECT_EQ(storedField(QStringLiteral("Lotto B"), QStringLiteral("NUMS_DRAWN")), QStringLiteral("6"));
    // The row keeps the name in upper case, while the draw file and the settings section use the
    // form Lotto B; a rename has to write both forms.
    EXPECT_EQ(storedField(QStringLiteral("Lotto B"), QStringLiteral("GAMENAME")), QStringLiteral("LOTTO B"));
    EXPECT_EQ(storedField(QStringLiteral("Lotto A"), QStringLiteral("GAMENAME")), QStringLiteral("<no row>"));
    // The settings with the printer subsection, read from the file by a fresh reader.
    RegSettings fresh(TestEnv::settingsFile());
    EXPECT_FALSE(fresh.SectionExists(GameSection(QStringLiteral("Lotto A"))));
    GameSettings s;
    ReadGameAnalysisSettings(fresh, QStringLiteral("Lotto B"), 6, s);
    EXPECT_EQ(s.AnyPairNo, 6);
    EXPECT_EQ(fresh.ReadString(GameSection(QStringLiteral("Lotto B")), QStringLiteral("NumbersStdCompSys"), QString()),
              QStringLiteral("01,02,03"));
    EXPECT_DOUBLE_EQ(fresh.ReadFloat(GamePrinterSection(QStringLiteral("Lotto B"), QStringLiteral("Office Laser")),
                                     QStringLiteral("TOPMARGIN"), 0),
                     12.5);
    // The same key in the other game's section was set to 3 in SetUp, so a move that took more
    // than Lotto A's sections would show here.
    EXPECT_EQ(fresh.ReadInteger(GameSection(QStringLiteral("Lotto C")), QStringLiteral("AnyPairNo"), 0), 3);

    // The draws table was saved, closed and left on the old name; the game opens under the new one.
    EXPECT_FALSE(draws.Active());
    EXPECT_EQ(FileBaseName(draws.FileName()), QStringLiteral("Lotto A"));
    // RenameGame does not reopen the table, so its caller sets the new file name from r.newName;
    // the 7 draws added in SetUp must then be there.
    draws.SetFileName(DrawFilePath(r.newName));
    OpenDrawDataset(draws);
    EXPECT_EQ(draws.RecordCount(), 7);
}

TEST_F(GameRenameTest, RefusalsAndFailuresChangeNothing)
{
    // A stray draw file without a game.
    ASSERT_TRUE(CreateDrawFile(QStringLiteral("Stray"), 4, false, 0));
    addDraws(QStringLiteral("Stray"), 2);
    // The program's own options, which a game named after their section would take along.
    reg.WriteString(SettingsSection(), QStringLiteral("Game"), QStringLiteral("Lotto A"));
    reg.sync();
    // Taken after the stray file and the extra setting are in place, so both belong to what must
    // stay. One picture serves all the cases, as each has to leave everything as it was for the
    // next.
    const Picture before = picture();

    struct Case {
        const char* what;
        QString oldName, typed;
        RenameOutcome outcome;
        QString message;
    };
    // The messages use the proper form of the name, not the typed one: LOTTO c is reported as
    // Lotto C, stray as Stray.cds.
    const Case cases[] = {
        {"onto another game, in any case", "Lotto A", "LOTTO c", RenameOutcome::NameTaken, "A game named \"Lotto C\" already exists"},
        {"onto a draw file of no game", "Lotto A", "stray", RenameOutcome::FileExists, "A database of draws named \"Stray.cds\" already exists"},
        {"a game that is not there", "Lotto Z", "Lotto Y", RenameOutcome::GameNotFound, "Game to rename not found !"},
        {"onto the program's own section", "Lotto A", " settings ", RenameOutcome::NameReserved,
         "The name Settings is reserved by the program. Please choose another name."},
        // A name too long for a file name: the file cannot be renamed.
        {"a failed file rename", "Lotto A", QString(300, QLatin1Char('x')), RenameOutcome::FileRenameFailed,
         "The database of draws \"Lotto A.cds\" could not be renamed"},
    };
    for (const Case& c : cases) {
        const RenameResult r = RenameGame(params, draws, reg, c.oldName, c.typed);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_TRUE(r.message.startsWith(c.message)) << c.what << ": " << r.message.toStdString();
        EXPECT_TRUE(picture() == before) << c.what;
        // The open game's draws are still there to use.
        EXPECT_TRUE(draws.Active()) << c.what;
        EXPECT_EQ(draws.RecordCount(), 7) << c.what;
    }
}

TEST_F(GameRenameTest, SettingsThatCannotBeWrittenUndoTheRowAndTheFile)
{
    const Picture before = picture();
    // The settings "file" is a folder: nothing can be written there.
    const QString blocked = TestEnv::home() + QStringLiteral("settings-folder.ini");
    QDir().mkpath(blocked);
    RegSettings unwritable(blocked);
    // Pretend the game has settings there, so that they must move.
    ASSERT_FALSE(unwritable.SectionExists(GameSection(QStringLiteral("Lotto A"))));
    unwritable.WriteInteger(GameSection(QStringLiteral("Lotto A")), QStringLiteral("AnyPairNo"), 6);

    const RenameResult r = RenameGame(params, draws, unwritable, QStringLiteral("Lotto A"), QStringLiteral("Lotto B"));
    EXPECT_EQ(r.outcome, RenameOutcome::SettingsFailed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("nothing was renamed")));
    // picture() reads the fixture's normal settings file, not the blocked one, so here it shows
    // that the draw file and the row are as before.
    EXPECT_TRUE(picture() == before);
    // A successful rename leaves this table closed, but a failed one has to hand it back open,
    // since the game goes on under its old name.
    EXPECT_TRUE(draws.Active());
    // Looks in the open table itself, which picture() does not read: its row must carry the old
    // name again. The name is given in upper case, as stored, because no case-insensitive option
    // is passed.
    EXPECT_TRUE(params.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO A")}, 0));
}

TEST_F(GameRenameTest, AChangeOfCaseOnlyRenamesTheFile)
{
    draws.Close();
    ASSERT_TRUE(QFile::rename(DrawFilePath(QStringLiteral("Lotto A")), drawBase() + QStringLiteral("lotto a.cds")));
    // Old and new name are the same game when case is ignored, so the check for a name already
    // taken must not stop on the game's own row. The row reads LOTTO A before and after; what
    // changes is the file, from lotto a.cds to Lotto A.cds.
    const RenameResult r = RenameGame(params, draws, reg, QStringLiteral("lotto a"), QStringLiteral("LOTTO A"));
    ASSERT_TRUE(r.renamed()) << r.message.toStdString();
    EXPECT_EQ(drawFiles(), (QStringList{QStringLiteral("Lotto A.cds"), QStringLiteral("Lotto C.cds")}));
    EXPECT_EQ(storedField(QStringLiteral("Lotto A"), QStringLiteral("GAMENAME")), QStringLiteral("LOTTO A"));
    EXPECT_EQ(reg.ReadInteger(GameSection(QStringLiteral("Lotto A")), QStringLiteral("AnyPairNo"), 0), 6);
    EXPECT_EQ(drawCount(QStringLiteral("Lotto A")), 7);
}

TEST(SettingsSectionMove, SubsectionsMoveAndOthersStay)
{
    RegSettings reg(TestEnv::home() + QStringLiteral("move.ini"));
    reg.WriteString({QStringLiteral("Old Game")}, QStringLiteral("A"), QStringLiteral("1,2,3"));
    // The path is a list, so Printer/One is one section name that holds a slash, not two levels.
    // It has to come through the move as it is, together with the section below it.
    reg.WriteString({QStringLiteral("Old Game"), QStringLiteral("Printer/One")}, QStringLiteral("B"), QStringLiteral("x"));
    reg.WriteString({QStringLiteral("Old Game"), QStringLiteral("Printer/One"), QStringLiteral("Deep")},
                    QStringLiteral("C"), QStringLiteral("y"));
    reg.WriteString({QStringLiteral("Settings")}, QStringLiteral("Game"), QStringLiteral("Old Game"));
    ASSERT_TRUE(MoveSettingsSection(reg, QStringLiteral("OLD GAME"), QStringLiteral("New Game")));
    EXPECT_FALSE(reg.SectionExists({QStringLiteral("Old Game")}));
    EXPECT_EQ(reg.ReadString({QStringLiteral("New Game")}, QStringLiteral("A"), QString()), QStringLiteral("1,2,3"));
    EXPECT_EQ(reg.ReadString({QStringLiteral("New Game"), QStringLiteral("Printer/One")}, QStringLiteral("B"), QString()),
              QStringLiteral("x"));
    EXPECT_EQ(reg.ReadString({QStringLiteral("New Game"), QStringLiteral("Printer/One"), QStringLiteral("Deep")},
                             QStringLiteral("C"), QString()),
              QStringLiteral("y"));
    // This is a value that happens to equal the old section name; the move changes section names
    // and leaves values in other sections alone.
    EXPECT_EQ(reg.ReadString({QStringLiteral("Settings")}, QStringLiteral("Game"), QString()), QStringLiteral("Old Game"));
    // Onto itself (any case) and from nothing: no change.
    EXPECT_TRUE(MoveSettingsSection(reg, QStringLiteral("new game"), QStringLiteral("NEW GAME")));
    EXPECT_EQ(reg.ReadString({QStringLiteral("New Game")}, QStringLiteral("A"), QString()), QStringLiteral("1,2,3"));
    // A missing source counts as success, and no empty target section may be left behind.
    EXPECT_TRUE(MoveSettingsSection(reg, QStringLiteral("Nothing"), QStringLiteral("Else")));
    EXPECT_FALSE(reg.SectionExists({QStringLiteral("Else")}));
}

// The rename checks what keeps the files and the settings safe itself, whoever calls it: a path, a control
// character or nothing at all renames nothing.
TEST_F(GameRenameTest, ANameThatIsAPathOrHoldsAControlCharacterRenamesNothing)
{
    const Picture before = picture();
    // A path that leads out of the folder, a tab inside the name, and blanks alone.
    // CheckNewGameName tells blanks from refused characters, but RenameGame answers NameRefused to
    // all three, each with a text.
    for (const QString& typed : {QStringLiteral("../Lotto B"), QStringLiteral("Lotto\tB"), QStringLiteral("  ")}) {
        const RenameResult r = RenameGame(params, draws, reg, QStringLiteral("Lotto A"), typed);
        EXPECT_EQ(r.outcome, RenameOutcome::NameRefused) << typed.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_TRUE(picture() == before) << typed.toStdString();
    }
}
