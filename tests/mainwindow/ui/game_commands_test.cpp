// The File menu's game commands through the real window and data module, with fixture games, the scripted
// prompt (questions and file dialogs) and the real game definition and rename dialogs.
#include "../../data/ui/DialogTestSupport.h"
#include "../FixtureGames.h"
#include "EventLoopWait.h"
#include "running_program.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/platform/RegSettings.h"
#include "common/ui/WindowRoutines.h"
#include "data/DataModule.h"
#include "data/GameSession.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "data/ui/NewGameForm.h"
#include "data/ui/RenameDlg.h"
#include "data/ui/ReopenMenu.h"
#include "data/ui/ShowDset.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/QuickPickPage.h"
#include "mainwindow/ui/gamecommands/GameCommands.h"
#include "mainwindow/ui/gamecommands/GameFiles.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/SlipLayout.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using dialogtest::onModal;

namespace {
// Drives the game commands through the real main window, from the menu action down to the files. A
// test starts from a fresh home folder with four games, queues the prompt's answers and handlers
// for the modal dialogs, and then triggers the action; the queueing has to come first, because the
// dialogs run inside trigger(). Afterwards it compares what the command left in the games table,
// draw files, settings sections, Reopen list and CurrentGame. CurrentGame, the session and the job
// registry are shared by the whole process, so tests that loop over cases rebuild the program for
// each round. The last test checks the path functions without a window.
const QString LottoA = QStringLiteral("Lotto A");
const QString LottoB = QStringLiteral("Lotto B");
const QString LottoC = QStringLiteral("Lotto C");
const QString Fortuna = QStringLiteral("Fortuna");

// Four games with draws, each with a value of its own in its settings section.
class GameCommandsTest : public ::testing::Test, protected RunningProgram {
protected:
    void SetUp() override
    {
        // The home folder comes first, because the games table, the draw files and the settings
        // below are written for the program that starts at the end of SetUp.
        TestEnv::resetHome();
        InitialiseGameState();
        // The registry is one instance for the whole process, so this value outlives the fixture
        // object until TearDown sets 30000 again.
        JobRegistry::instance().setPatience(2000);
        fixture::GameDef a{.name = LottoA, .bonus = 1};
        fixture::GameDef b{.name = LottoB, .maxNumber = 39, .selection = 5, .numsDrawn = 5};
        fixture::GameDef c{.name = LottoC};
        fixture::GameDef f{.name = Fortuna, .maxNumber = 39, .selection = 5, .numsDrawn = 5, .panels = 8};
        fixture::WriteGamesTable(fixture::GamesFile(), {a, b, c, f});
        // The four files hold 10, 4, 3 and 7 draws. As the counts differ, a later RecordCount()
        // also tells whose draws are open, and the remaining arguments follow the definitions
        // above: 5 numbers up to 39 for Lotto B and Fortuna.
        fixture::WriteDrawFile(fixture::DrawFile(LottoA), 6, 1, 10);
        fixture::WriteDrawFile(fixture::DrawFile(LottoB), 5, 0, 4, 39);
        fixture::WriteDrawFile(fixture::DrawFile(LottoC), 6, 0, 3);
        fixture::WriteDrawFile(fixture::DrawFile(Fortuna), 5, 0, 7, 39);
        RegSettings reg;
        // The marker makes a game's section exist before the game is ever opened, and its value
        // tells where the section came from: after the rename to Lotto Z it still reads "Lotto A".
        for (const QString& g : {LottoA, LottoB, LottoC, Fortuna})
            reg.WriteString(GameSection(g), QStringLiteral("Marker"), g);
        reg.sync();

        // A fatal assertion in a helper just leaves that helper; the macro makes SetUp stop as
        // well. The callback puts in a real ticket sheet and registers it, so that later tests can
        // ask it for its number of panels.
        ASSERT_NO_FATAL_FAILURE(startProgram([this] {
            auto* sheet = new TTicketSheet;
            form->quickPickPage()->setContent(sheet);
            form->setControl(FormControl::TicketSheet1, sheet);
        }));
        // The form is the context object, so the connection goes with it. Without a context, the
        // long-lived session would keep calling into a fixture that no longer exists.
        QObject::connect(&GameSession::instance(), &GameSession::opened, form.get(), [this] { ++opened; });
    }

    void TearDown() override
    {
        // The program is stopped while the short patience still holds; the longer one is put back
        // after that.
        stopProgram();
        JobRegistry::instance().setPatience(30000);
    }

    // The games table's names as stored (upper case), in table order.
    QStringList storedGames()
    {
        // A separate table reads the file afresh, so the result is what is stored on disk and not
        // what a table of the running program holds.
        Table t;
        t.SetFileName(fixture::GamesFile());
        t.Open();
        QStringList names;
        for (t.First(); !t.Eof(); t.Next())
            names << t.FieldByName(QStringLiteral("GAMENAME")).AsString();
        return names;
    }
    static bool hasDrawFile(const QString& game) { return QFile::exists(fixture::DrawFile(game)); }
    static bool hasSection(const QString& game) { return RegSettings().SectionExists(GameSection(game)); }
    QStringList reopenGames() const { return form->Reopen1()->list().games(); }
    Table& draws() const { return *module->TblGame; }
    QAction* command(Cmd id) const { return form->command(id); }

    // SetUp does not set this back to zero, and opening the first games counts too. Tests
    // therefore note the value before a command and compare the difference.
    int opened = 0;
};

// Keeps the given order, which matters to the callers: the delete command works through the chosen
// files from the last to the first.
QStringList drawFiles(const QStringList& games)
{
    QStringList files;
    for (const QString& g : games)
        files << fixture::DrawFile(g);
    return files;
}
}   // namespace

// --- Delete Game ------------------------------------------------------------------------------------------------

TEST_F(GameCommandsTest, DeleteWithAllRemovesThreeGamesWithoutFurtherQuestions)
{
    for (const QString& g : {LottoA, LottoB, LottoC, Fortuna})
        open(g);
    // The newest game leads the list. Fortuna was opened last, so it is the open game, and it is
    // not among those deleted below.
    ASSERT_EQ(reopenGames(), (QStringList{Fortuna, LottoC, LottoB, LottoA}));
    // Forgets what opening the games left in the prompt, so that the counts below belong to the
    // delete command alone.
    prompt.clear();

    // The chosen files are handled from the last: one question, answered All.
    prompt.expectOpenFiles(drawFiles({LottoA, LottoB, LottoC}), QStringLiteral("Select Games to Delete!"));
    prompt.expectAsk(QStringLiteral("Are you sure you want to delete Game \"Lotto C\" ?"), mbAll);
    command(Cmd::Delete1)->trigger();

    // The file dialog counts as one asked text and the question about Lotto C as the other. Lotto
    // B and Lotto A go without a question.
    EXPECT_EQ(prompt.askedTexts().size(), 2) << prompt.askedTexts().join('|').toStdString();
    // All silences the "deleted" message, even for the game whose question it answered. The beep
    // stays, once for each of the three games.
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('|').toStdString();
    EXPECT_EQ(prompt.beeps(), 3);
    for (const QString& g : {LottoA, LottoB, LottoC}) {
        EXPECT_FALSE(hasDrawFile(g)) << g.toStdString();
        EXPECT_FALSE(hasSection(g)) << g.toStdString();
    }
    EXPECT_EQ(storedGames(), QStringList{QStringLiteral("FORTUNA")});
    EXPECT_EQ(reopenGames(), QStringList{Fortuna});
    // The command gives the open dialog a title of its own and has to take it back, or the next
    // command using that dialog would show "Select Games to Delete!".
    EXPECT_TRUE(form->OpenDialog1().title.isEmpty());

    // The open game goes on as it was, and its draws are still written to its own file.
    EXPECT_TRUE(CurrentGame.GameLoaded);
    EXPECT_EQ(CurrentGame.GameName, Fortuna);
    ASSERT_TRUE(draws().Active());
    EXPECT_TRUE(SameDataFile(draws().FileName(), fixture::DrawFile(Fortuna)));
    // Fortuna began with 7 draws. Deleting the last and closing the table must leave 6 in the file
    // itself, which shows that the open table is still tied to its own file after the other games
    // went.
    draws().Last();
    draws().Delete();
    draws().Close();
    EXPECT_EQ(Table::FileRecordCount(fixture::DrawFile(Fortuna)), 6u);
    EXPECT_TRUE(hasSection(Fortuna));
}

// Yes deletes one game and reports it, No skips one and goes on, Cancel ends the command but
// leaves earlier deletions done, and All deletes the rest silently. In "Yes, then All" Lotto C
// goes with a message, then Lotto B and Lotto A without one.
TEST_F(GameCommandsTest, EachAnswerToTheDeleteQuestion)
{
    struct Case {
        const char* what;
        std::vector<MsgButton> answers;   // for Lotto C, B, A in this order
        QStringList deleted;
        QStringList messages;
    };
    const Case cases[] = {
        {"Yes, then Cancel", {mbYes, mbCancel}, {LottoC}, {GameDeletedText(LottoC)}},
        {"No, Yes, No", {mbNo, mbYes, mbNo}, {LottoB}, {GameDeletedText(LottoB)}},
        {"Cancel at once", {mbCancel}, {}, {}},
        {"Yes, then All", {mbYes, mbAll}, {LottoC, LottoB, LottoA}, {GameDeletedText(LottoC)}},
    };
    const QStringList games{LottoA, LottoB, LottoC};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Google Test calls SetUp once per test, so each case rebuilds the program by hand. It
        // must be stopped before SetUp resets the home folder under it, and the prompt is cleared
        // in between so that nothing from the last case is left in the queue.
        TearDown();
        prompt.clear();
        SetUp();
        open(Fortuna);
        prompt.clear();
        prompt.expectOpenFiles(drawFiles(games));
        const QStringList askedOrder{LottoC, LottoB, LottoA};
        for (size_t i = 0; i < c.answers.size(); ++i)
            prompt.expectAsk(DeleteGameQuestion(askedOrder[int(i)]), c.answers[i]);
        command(Cmd::Delete1)->trigger();
        // Catches a command that asks too little: "No, Yes, No" needs three questions, while "Yes,
        // then All" has to be done with two for the same three files.
        EXPECT_TRUE(prompt.allUsed());
        EXPECT_EQ(prompt.messageTexts(), c.messages);
        for (const QString& g : games) {
            const bool gone = c.deleted.contains(g);
            EXPECT_EQ(hasDrawFile(g), !gone) << g.toStdString();
            EXPECT_EQ(hasSection(g), !gone) << g.toStdString();
            EXPECT_EQ(storedGames().contains(g.toUpper()), !gone) << g.toStdString();
        }
        EXPECT_EQ(CurrentGame.GameName, Fortuna);
    }
}

TEST_F(GameCommandsTest, AMissingFileIsSaidAndKeepsItsRow)
{
    struct Case {
        const char* what;
        MsgButton answer;
        bool nextDeleted;   // Lotto A, chosen before the missing one
    };
    // Lotto B is chosen last and so handled first, and its file is gone. With Yes the error ends
    // the command before Lotto A is reached; with All the command reports the error and still
    // deletes Lotto A.
    for (const Case& c : {Case{"after Yes the command ends", mbYes, false}, Case{"after All it goes on", mbAll, true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        prompt.clear();
        SetUp();
        open(LottoB);   // in the Reopen list
        open(Fortuna);
        // Removed once Fortuna is open. Lotto B had to be opened to get into the Reopen list, but
        // its file must not be the one the open table uses when it disappears.
        ASSERT_TRUE(QFile::remove(fixture::DrawFile(LottoB)));
        prompt.clear();
        prompt.expectOpenFiles(drawFiles({LottoA, LottoB}));
        prompt.expectAsk(DeleteGameQuestion(LottoB), c.answer);   // after Yes, Lotto A is not asked about
        command(Cmd::Delete1)->trigger();

        ASSERT_FALSE(prompt.messages().empty());
        EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Game to be deleted not found !"));
        EXPECT_TRUE(storedGames().contains(QStringLiteral("LOTTO B")));
        EXPECT_TRUE(hasSection(LottoB));
        EXPECT_TRUE(reopenGames().contains(LottoB));
        EXPECT_EQ(hasDrawFile(LottoA), !c.nextDeleted);
        EXPECT_EQ(storedGames().contains(QStringLiteral("LOTTO A")), !c.nextDeleted);
    }
}

// An older games table may hold a game whose name is one of the program's own sections: deleting it takes its
// row and draws but never the program's settings.
TEST_F(GameCommandsTest, DeletingAGameNamedLikeTheProgramsSectionKeepsTheProgramsSettings)
{
    const QString settings = QStringLiteral("Settings");
    fixture::WriteGamesTable(fixture::GamesFile(), {fixture::GameDef{.name = settings}, fixture::GameDef{.name = Fortuna}});
    fixture::WriteDrawFile(fixture::DrawFile(settings), 6, 0, 3);
    // This value is the probe. If the deletion took the program's section along, the read at the
    // end would return its empty default instead of "70".
    RegSettings().WriteString(SettingsSection(), QStringLiteral("PrintLines"), QStringLiteral("70"));
    RegSettings().sync();

    prompt.expectOpenFiles(drawFiles({settings}));
    prompt.expectAsk(DeleteGameQuestion(settings), mbYes);
    command(Cmd::Delete1)->trigger();

    EXPECT_FALSE(hasDrawFile(settings));
    EXPECT_EQ(RegSettings().ReadString(SettingsSection(), QStringLiteral("PrintLines"), QString()), QStringLiteral("70"));
}

TEST_F(GameCommandsTest, OnlyGameFilesOfTheDrawsFolderCanBeDeleted)
{
    QDir().mkpath(TestEnv::home() + QStringLiteral("Elsewhere"));
    fixture::WriteDrawFile(TestEnv::home() + QStringLiteral("Elsewhere/Lotto A.cds"), 6, 1, 2);
    QFile notes(TestEnv::home() + QStringLiteral("DrawBase/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // These paths fail for different reasons: the games table and the copy of Lotto A lie outside
    // the folder, and the notes have the wrong extension. The last one begins with the folder's
    // path but leads out of it through "..", so comparing the beginning of the text would not be
    // enough.
    const QStringList outsiders{fixture::GamesFile(), TestEnv::home() + QStringLiteral("Elsewhere/Lotto A.cds"),
                                TestEnv::home() + QStringLiteral("DrawBase/notes.txt"),
                                TestEnv::home() + QStringLiteral("DrawBase/../GameParams.cds")};
    for (const QString& outsider : outsiders) {
        SCOPED_TRACE(outsider.toStdString());
        prompt.clear();
        // Chosen with a game file: nothing is asked and nothing goes.
        prompt.expectOpenFiles({fixture::DrawFile(LottoC), outsider});
        command(Cmd::Delete1)->trigger();
        // The one asked text is the file dialog. A question about Lotto C, which is a valid choice
        // by itself, would make it two.
        EXPECT_EQ(prompt.askedTexts().size(), 1);
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Warning);
        EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("Only game files (*.cds) of the folder")));
        EXPECT_TRUE(QFile::exists(outsider));
        EXPECT_TRUE(hasDrawFile(LottoC));
    }
    EXPECT_EQ(storedGames().size(), 4);

    // A game chosen by its name alone is its ".cds" file.
    prompt.clear();
    prompt.expectOpenFiles({TestEnv::home() + QStringLiteral("DrawBase/Lotto C")});
    prompt.expectAsk(DeleteGameQuestion(LottoC), mbYes);
    command(Cmd::Delete1)->trigger();
    EXPECT_FALSE(hasDrawFile(LottoC));
    EXPECT_EQ(prompt.messageTexts(), QStringList{GameDeletedText(LottoC)});
}

// Deleting the open game stops its jobs first, closes it (what it writes at closing goes too) and runs the
// start-up showing again: the stored game, else the newest game of the Reopen list, else no game.
TEST_F(GameCommandsTest, DeletingTheOpenGameFallsBackToTheStoredOrLastGameOrNone)
{
    struct Case {
        const char* what;
        QString stored;          // "Game" of the settings, with Save Settings on Exit
        QStringList openFirst;   // opened before Lotto A, in order
        QString reopened;        // empty: no game
    };
    // In the second case the stored name is the deleted game itself. The list reads Lotto A, Lotto
    // B, Lotto C from the newest, so with Lotto A gone Lotto B leads it and is opened. In the
    // third case Lotto A was the only entry, and nothing remains to open.
    const Case cases[] = {
        {"the stored game", LottoC, {LottoB, LottoC}, LottoC},
        {"the stored game was deleted: the newest of the list", LottoA, {LottoC, LottoB}, LottoB},
        {"nothing stored, nothing listed", QString(), {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        prompt.clear();
        SetUp();
        for (const QString& g : c.openFirst)
            open(g);
        open(LottoA);
        RegSettings reg;
        // The stored name counts together with SaveOnExit, so an empty name switches both off.
        // They are written after the games were opened, just before the command reads them.
        reg.WriteBool(SettingsSection(), QStringLiteral("SaveOnExit"), !c.stored.isEmpty());
        reg.WriteString(SettingsSection(), QStringLiteral("Game"), c.stored);
        reg.sync();
        prompt.clear();

        // A job of the open game: it must have ended before the game's file goes.
        bool fileThereAtCancel = false;
        JobRegistry& jobs = JobRegistry::instance();
        // Declared ahead of add() because the callback captures it by reference. When the command
        // cancels the job, finish() needs the number that add() has returned by then.
        int job = 0;
        job = jobs.add(JobRegistry::Kind::Groupings, QStringLiteral("stand-in groupings"), [&] {
            // Looked up at the moment of cancelling: a command that deleted the file first and
            // stopped the jobs afterwards would store false here.
            fileThereAtCancel = hasDrawFile(LottoA);
            jobs.finish(job);
        });
        // Closing the game writes its values: they must not survive it.
        QObject context;
        // The context object ends the connection with each round. Otherwise the handlers would
        // pile up on the session, which lives on, and keep writing LastNumbers in later rounds and
        // tests.
        QObject::connect(&GameSession::instance(), &GameSession::aboutToClose, &context, [] {
            RegSettings().WriteString(GameSection(CurrentGame.GameName), QStringLiteral("LastNumbers"),
                                      QStringLiteral("1,2,3"));
        });

        prompt.expectOpenFiles(drawFiles({LottoA}));
        prompt.expectAsk(DeleteGameQuestion(LottoA), mbYes);
        command(Cmd::Delete1)->trigger();

        EXPECT_TRUE(fileThereAtCancel);
        // The game opened in its place starts its own groupings, which end in the event loop.
        test_support::waitFor([&jobs] { return !jobs.anyRunning(); });
        EXPECT_FALSE(jobs.anyRunning()) << jobs.runningNames().join(',').toStdString();
        EXPECT_FALSE(hasDrawFile(LottoA));
        EXPECT_FALSE(hasSection(LottoA));
        EXPECT_FALSE(storedGames().contains(QStringLiteral("LOTTO A")));
        EXPECT_FALSE(reopenGames().contains(LottoA));
        EXPECT_EQ(prompt.messageTexts(), QStringList{GameDeletedText(LottoA)});
        if (c.reopened.isEmpty()) {
            EXPECT_FALSE(CurrentGame.GameLoaded);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Dravik Ternis v4.05 - No Game Selected"));
            EXPECT_FALSE(command(Cmd::mnProperties)->isEnabled());
            EXPECT_FALSE(command(Cmd::mnAnalysis)->isEnabled());
        } else {
            EXPECT_TRUE(CurrentGame.GameLoaded);
            EXPECT_EQ(CurrentGame.GameName, c.reopened);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Dravik Ternis v4.05 - ") + c.reopened);
            EXPECT_TRUE(SameDataFile(draws().FileName(), fixture::DrawFile(c.reopened)));
            // value(0) gives an empty string for an empty list, so a missing entry shows as a
            // failed comparison instead of an index out of range.
            EXPECT_EQ(reopenGames().value(0), c.reopened);
        }
        // Nothing wrote the deleted game's draws back.
        draws().Close();
        EXPECT_FALSE(hasDrawFile(LottoA));
    }
}

// --- Rename Game ------------------------------------------------------------------------------------------------

TEST_F(GameCommandsTest, RenamingTheOpenGameReopensItUnderTheNewName)
{
    open(LottoB);
    open(LottoA);
    {
        // Puts values into both kinds of section a game has, its own and one per printer, since
        // the rename has to move both.
        RegSettings reg;
        reg.WriteString(GamePrinterSection(LottoA, QStringLiteral("Laser")), QStringLiteral("edBLeft"),
                        QStringLiteral("12.5"));
        // Written while Lotto A is already open. CurrentGame shows the 4 below because the game is
        // loaded again from the section that was moved.
        reg.WriteInteger(GameSection(LottoA), QStringLiteral("AnyPairNo"), 4);
        reg.sync();
    }
    QObject context;
    // At this moment CurrentGame still has the old name, so the value lands in Lotto A's section.
    // Finding it under Lotto Z below shows that the sections move after the close; moved earlier,
    // this write would bring the old section back.
    QObject::connect(&GameSession::instance(), &GameSession::aboutToClose, &context, [] {
        RegSettings().WriteString(GameSection(CurrentGame.GameName), QStringLiteral("LastNumbers"),
                                  QStringLiteral("1,2,3"));
    });
    const int openedBefore = opened;
    prompt.clear();

    prompt.expectOpenFile(fixture::DrawFile(LottoA));
    // The dialog gets "lotto z" typed, but the question already shows the capitalised form, and
    // that form names the draw file, the sections and the open game afterwards.
    prompt.expectAsk(QStringLiteral("Rename \"Lotto A\" to \"Lotto Z\" ?"), mbYes);
    onModal<TRenameFrm>([](TRenameFrm& d) {
        EXPECT_EQ(d.OldNameEdit->text(), LottoA);
        QTest::keyClicks(d.NewNameEdit, QStringLiteral("lotto z"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    // A second modal window, the viewer, opens during the same command. It needs a handler of its
    // own, because trigger() does not return while a modal window stays open.
    onModal<TfrmShowDset>([](TfrmShowDset& viewer) { QTest::mouseClick(viewer.btnClose, Qt::LeftButton); });
    command(Cmd::MnRename)->trigger();

    EXPECT_EQ(prompt.messageTexts(), QStringList{GameRenamedText(LottoA, QStringLiteral("Lotto Z"))});
    EXPECT_EQ(opened, openedBefore + 1);
    ASSERT_TRUE(CurrentGame.GameLoaded);
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Lotto Z"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dravik Ternis v4.05 - Lotto Z"));
    EXPECT_EQ(CurrentGame.AnyPairNo, 4);
    ASSERT_TRUE(draws().Active());
    EXPECT_TRUE(SameDataFile(draws().FileName(), fixture::DrawFile(QStringLiteral("Lotto Z"))));
    EXPECT_EQ(draws().RecordCount(), 10);
    EXPECT_FALSE(hasDrawFile(LottoA));
    // The new name stands first, where Lotto A was: the row is changed in place, not deleted and
    // added at the end.
    EXPECT_EQ(storedGames(), (QStringList{"LOTTO Z", "LOTTO B", "LOTTO C", "FORTUNA"}));

    // The settings and the printer margins moved; what the closing wrote went to the new name.
    RegSettings reg;
    EXPECT_FALSE(reg.SectionExists(GameSection(LottoA)));
    EXPECT_EQ(reg.ReadString(GamePrinterSection(QStringLiteral("Lotto Z"), QStringLiteral("Laser")),
                             QStringLiteral("edBLeft"), QString()),
              QStringLiteral("12.5"));
    // Reads the margin once more through the slip layout's own reader, so the moved value is also
    // found the way the program looks it up. The check asks just for a value above zero, not for a
    // converted 12.5.
    EXPECT_GT(ReadSlipLayout(reg, CurrentGame.GameName, QStringLiteral("Laser")).Left, 0.0);
    EXPECT_EQ(reg.ReadString(GameSection(QStringLiteral("Lotto Z")), QStringLiteral("Marker"), QString()), LottoA);
    EXPECT_EQ(reg.ReadString(GameSection(QStringLiteral("Lotto Z")), QStringLiteral("LastNumbers"), QString()),
              QStringLiteral("1,2,3"));

    EXPECT_EQ(reopenGames(), (QStringList{QStringLiteral("Lotto Z"), LottoB}));
    // The stored list counts from 0, so key "1" is the second entry, the one after Lotto Z.
    EXPECT_EQ(RegSettings().ReadString(FileListSection(), QStringLiteral("1"), QString()), LottoB);
}

TEST_F(GameCommandsTest, RenamingAnotherGameKeepsTheOpenOne)
{
    open(LottoB);
    open(LottoA);
    const int openedBefore = opened;
    prompt.clear();
    prompt.expectOpenFile(fixture::DrawFile(LottoB));
    prompt.expectAsk(QStringLiteral("Rename \"Lotto B\" to \"Lotto Y\" ?"), mbYes);
    onModal<TRenameFrm>([](TRenameFrm& d) {
        QTest::keyClicks(d.NewNameEdit, QStringLiteral("Lotto Y"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    onModal<TfrmShowDset>([](TfrmShowDset& viewer) { QTest::mouseClick(viewer.btnClose, Qt::LeftButton); });
    command(Cmd::MnRename)->trigger();

    EXPECT_EQ(prompt.messageTexts(), QStringList{GameRenamedText(LottoB, QStringLiteral("Lotto Y"))});
    // The count must not move: renaming a game that is not open neither closes nor opens anything.
    EXPECT_EQ(opened, openedBefore);
    EXPECT_EQ(CurrentGame.GameName, LottoA);
    ASSERT_TRUE(draws().Active());
    EXPECT_TRUE(SameDataFile(draws().FileName(), fixture::DrawFile(LottoA)));
    EXPECT_TRUE(hasDrawFile(QStringLiteral("Lotto Y")));
    EXPECT_FALSE(hasSection(LottoB));
    // Lotto B's entry goes and Lotto Y does not take its place. In the rename of the open game the
    // new name was listed because that game was opened again.
    EXPECT_EQ(reopenGames(), QStringList{LottoA});

    // A change of case only keeps the game in the Reopen list.
    prompt.expectOpenFile(fixture::DrawFile(LottoA));
    // "LOTTO A" is capitalised back to "Lotto A", so both names in the question are equal. Old and
    // new then mean the same file and section, and clearing away the old name after the rename
    // would take the game itself.
    prompt.expectAsk(QStringLiteral("Rename \"Lotto A\" to \"Lotto A\" ?"), mbYes);
    onModal<TRenameFrm>([](TRenameFrm& d) {
        QTest::keyClicks(d.NewNameEdit, QStringLiteral("LOTTO A"));
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    onModal<TfrmShowDset>([](TfrmShowDset& viewer) { QTest::mouseClick(viewer.btnClose, Qt::LeftButton); });
    command(Cmd::MnRename)->trigger();
    EXPECT_EQ(CurrentGame.GameName, LottoA);
    EXPECT_EQ(reopenGames(), QStringList{LottoA});
    EXPECT_TRUE(draws().Active());
}

// --- New, Properties, Update Game -------------------------------------------------------------------------------

TEST_F(GameCommandsTest, NewGameIsCreatedAndOpens)
{
    onModal<TNewGameForm>([](TNewGameForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dravik Ternis - New Game"));
        // Typed in lower case on purpose: the message, the draw file and the later open() use
        // "Keno Mini", while the games table stores "KENO MINI".
        d.NameEdit->setText(QStringLiteral("keno mini"));
        d.FieldsMEdit->setValue(40);
        d.PanelRowMEdit->setValue(8);
        // The boxes count from 0 and the stored days from 1, so ticking box 3 gives the DrawDays
        // "4" checked at the end.
        d.CkBDays[3]->setChecked(true);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    command(Cmd::New1)->trigger();
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("New Game Keno Mini successfully created")});
    EXPECT_TRUE(storedGames().contains(QStringLiteral("KENO MINI")));
    EXPECT_TRUE(hasDrawFile(QStringLiteral("Keno Mini")));
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
    EXPECT_FALSE(CurrentGame.GameLoaded);   // a new game is opened by the user

    prompt.clear();
    open(QStringLiteral("Keno Mini"));
    EXPECT_EQ(CurrentGame.MaxNumber, 40);
    EXPECT_EQ(CurrentGame.DrawCount, 0);
    EXPECT_EQ(CurrentGame.DrawDays, QStringLiteral("4"));
}

TEST_F(GameCommandsTest, NewGameOverTheOpenGameOpensItAgain)
{
    open(LottoA);
    const int openedBefore = opened;
    prompt.clear();
    prompt.expectAsk(QStringLiteral("Overwrite existing settings of \"Lotto A\" ?"), mbYes);
    // The second question is about the draws of the existing game. Yes leaves the draw file alone,
    // so no "created" message follows and the 10 draws are still there; No, further down, replaces
    // the file with an empty one.
    prompt.expectAsk(QStringLiteral("Keep them ?"), mbYes);
    onModal<TNewGameForm>([](TNewGameForm& d) {
        EXPECT_EQ(d.NameEdit->text(), LottoA);   // the open game is the template
        d.PanelsMEdit->setValue(9);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    command(Cmd::New1)->trigger();
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('|').toStdString();   // no file made
    EXPECT_EQ(opened, openedBefore + 1);
    EXPECT_EQ(CurrentGame.Panels, 9);
    // The new number of panels has to reach the ticket sheet on the form as well as CurrentGame.
    EXPECT_EQ(form->control<TTicketSheet>(FormControl::TicketSheet1)->MaxPanels(), 9);
    ASSERT_TRUE(draws().Active());
    EXPECT_EQ(draws().RecordCount(), 10);

    // No to keeping the draws: a new empty draw file, and the game opens again on it.
    prompt.expectAsk(QStringLiteral("Overwrite existing settings of \"Lotto A\" ?"), mbYes);
    prompt.expectAsk(QStringLiteral("Keep them ?"), mbNo);
    onModal<TNewGameForm>([](TNewGameForm& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); });
    command(Cmd::New1)->trigger();
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("New Game Lotto A successfully created")});
    ASSERT_TRUE(CurrentGame.GameLoaded);
    ASSERT_TRUE(draws().Active());
    EXPECT_EQ(draws().RecordCount(), 0);
    // Counted in the file as well as in the open table, since a table still holding the ten old
    // draws would not match the new file.
    EXPECT_EQ(Table::FileRecordCount(fixture::DrawFile(LottoA)), 0u);
}

TEST_F(GameCommandsTest, PropertiesOfTheOpenGameOpenItAgain)
{
    EXPECT_FALSE(command(Cmd::mnProperties)->isEnabled());
    open(LottoA);
    EXPECT_TRUE(command(Cmd::mnProperties)->isEnabled());
    const int openedBefore = opened;
    prompt.clear();

    // Cancel at the question keeps the dialog; the dialog's Cancel then changes nothing.
    prompt.expectAsk(QStringLiteral("Update existing parameters of \"Lotto A\" ?"), mbCancel);
    // No file dialog is scripted for this command, because it works on the open game. The handler
    // runs while the dialog is modal, so it has to end the dialog itself on every path.
    onModal<TNewGameForm>([](TNewGameForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dravik Ternis - Properties"));
        d.PanelsMEdit->setValue(7);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        // The click on OK has already run the question to its end. Its Cancel refuses the update
        // without closing the dialog, so the entries can still be changed, and a click on the
        // dialog's own Cancel is needed to leave.
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.CancelButton, Qt::LeftButton);
    });
    command(Cmd::mnProperties)->trigger();
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_EQ(opened, openedBefore);
    // 10 is what Lotto A has from the fixture, whose definition names no panels. The 7 typed
    // before cancelling must reach neither the loaded game nor, with nothing opened again, the
    // ticket sheet.
    EXPECT_EQ(CurrentGame.Panels, 10);

    prompt.expectAsk(QStringLiteral("Update existing parameters of \"Lotto A\" ?"), mbYes);
    onModal<TNewGameForm>([](TNewGameForm& d) {
        d.PanelsMEdit->setValue(7);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    command(Cmd::mnProperties)->trigger();
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("Game \"Lotto A\" successfully updated")});
    EXPECT_EQ(opened, openedBefore + 1);
    EXPECT_EQ(CurrentGame.GameName, LottoA);
    EXPECT_EQ(CurrentGame.Panels, 7);
    EXPECT_EQ(form->control<TTicketSheet>(FormControl::TicketSheet1)->MaxPanels(), 7);
    ASSERT_TRUE(draws().Active());
    EXPECT_EQ(draws().RecordCount(), 10);
    EXPECT_TRUE(form->OpenDialog1().title.isEmpty());
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
}

TEST_F(GameCommandsTest, UpdateGameOfTheOpenGameAsksToReload)
{
    // A file that is not there: said, and no dialog.
    prompt.expectOpenFile(TestEnv::home() + QStringLiteral("DrawBase/Nothing"));
    command(Cmd::UpdateGame1)->trigger();
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("\"Nothing\" does not exist!")});

    open(LottoA);
    // No has to come before Yes. It stores 8 but leaves the loaded game at 10, which is what its
    // round checks; after a Yes the loaded game would have 6 and that check could not hold.
    for (MsgButton reload : {mbNo, mbYes}) {
        SCOPED_TRACE(reload == mbYes ? "Yes" : "No");
        const int openedBefore = opened;
        // Each round types its own value. Reading 6 after Yes therefore means this round's update
        // was loaded, not the 8 stored in the round before.
        const int panels = reload == mbYes ? 6 : 8;
        prompt.clear();
        // Chosen without its extension: the ".cds" file of that name.
        prompt.expectOpenFile(TestEnv::home() + QStringLiteral("DrawBase/Lotto A"));
        prompt.expectAsk(QStringLiteral("Update existing parameters of \"Lotto A\" ?"), mbYes);
        prompt.expectAsk(QStringLiteral("\"Lotto A\" has been updated, reload ?"), reload);
        onModal<TNewGameForm>([panels](TNewGameForm& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Dravik Ternis - Update Game"));
            d.PanelsMEdit->setValue(panels);
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
        });
        command(Cmd::UpdateGame1)->trigger();
        EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("Game \"Lotto A\" successfully updated")});
        ASSERT_TRUE(CurrentGame.GameLoaded);
        EXPECT_EQ(CurrentGame.GameName, LottoA);
        EXPECT_EQ(opened, openedBefore + (reload == mbYes ? 1 : 0));
        // No keeps the game as it was loaded, on the same draw file.
        EXPECT_EQ(CurrentGame.Panels, reload == mbYes ? 6 : 10);
        ASSERT_TRUE(draws().Active());
        EXPECT_TRUE(SameDataFile(draws().FileName(), fixture::DrawFile(LottoA)));
        // Updating the parameters must leave the draws alone, whether or not the game is loaded
        // again.
        EXPECT_EQ(draws().RecordCount(), 10);
    }

    // Another game: stored, nothing asked about reloading, the open game untouched.
    prompt.clear();
    prompt.expectOpenFile(fixture::DrawFile(LottoC));
    prompt.expectAsk(QStringLiteral("Update existing parameters of \"Lotto C\" ?"), mbYes);
    onModal<TNewGameForm>([](TNewGameForm& d) {
        d.PanelsMEdit->setValue(4);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    command(Cmd::UpdateGame1)->trigger();
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("Game \"Lotto C\" successfully updated")});
    EXPECT_EQ(CurrentGame.GameName, LottoA);
    EXPECT_TRUE(draws().Active());
}

// --- Held by running jobs ---------------------------------------------------------------------------------------

TEST_F(GameCommandsTest, FileCommandsWaitWhileARunOrAWheelRuns)
{
    open(LottoA);
    // These commands choose a game file and then change, delete or rename that game, so they are
    // held while a combinations run or a wheel is going. The commands in the next list stay
    // usable.
    const Cmd held[] = {Cmd::UpdateGame1, Cmd::Delete1, Cmd::MnRename};
    const Cmd free[] = {Cmd::New1, Cmd::Open1, Cmd::mnProperties, Cmd::MnPrinterSetup};
    JobRegistry& jobs = JobRegistry::instance();
    for (JobRegistry::Kind kind : {JobRegistry::Kind::Combinations, JobRegistry::Kind::Wheel}) {
        // The job is just an entry in the registry with an empty cancel callback; no work runs
        // behind it. It counts as running until finish() is called, which makes the held state
        // exact and free of timing.
        const int job = jobs.add(kind, QStringLiteral("stand-in"), [] {});
        for (Cmd id : held)
            EXPECT_FALSE(command(id)->isEnabled()) << CommandName(id).toStdString();
        for (Cmd id : free)
            EXPECT_TRUE(command(id)->isEnabled()) << CommandName(id).toStdString();
        // Reached some other way, they still do nothing: no file dialog comes.
        form->gameCommands()->Delete1Click();
        // These direct calls go past the disabled actions, so the handlers must check for running
        // jobs themselves. No answer is scripted for a file dialog here.
        form->gameCommands()->MnRenameClick();
        form->gameCommands()->UpdateGame1Click();
        if (kind == JobRegistry::Kind::Wheel) {
            QMenu* file = form->menuOf(Cmd::File1);
            file->popup(form->mapToGlobal(QPoint(0, 0)));
            // Gives the event loop a moment to show and paint the menu before it is grabbed. The
            // picture is saved for looking at; the test checks that saving works and compares no
            // pixels.
            QTest::qWait(20);
            EXPECT_TRUE(file->grab().save(TestEnv::outputFolder() + QStringLiteral("gamecommands_file_menu_held.png")));
            file->hide();
        }
        jobs.finish(job);
        // Checked straight after finish(), with no waiting for the event loop: the actions have to
        // follow the registry at once.
        for (Cmd id : held)
            EXPECT_TRUE(command(id)->isEnabled()) << CommandName(id).toStdString();
    }
    // A job of another kind holds nothing.
    const int groupings = jobs.add(JobRegistry::Kind::Groupings, QStringLiteral("stand-in"), [] {});
    for (Cmd id : held)
        EXPECT_TRUE(command(id)->isEnabled());
    jobs.finish(groupings);
}

// --- Printer set-up ---------------------------------------------------------------------------------------------

TEST_F(GameCommandsTest, PrinterSetupUpdatesThePrinterSectionAndTheHints)
{
    GameCommands* commands = form->gameCommands();
    QPrinter chosen;
    // The call hands back the former device, and the last line of the test puts it back. `chosen`
    // is a local object, so the program must not keep its address after the test ends.
    QPrinter* programPrinter = SetSlipPrinterDevice(&chosen);
    int shown = 0;
    bool accept = true;
    // Takes the place of the system's printer dialog, which a test could not answer. `accept` is
    // captured by reference, so the same function first refuses and later accepts.
    commands->printerSetupDialog = [&](QPrinter& printer) {
        ++shown;
        EXPECT_EQ(&printer, &chosen);   // the program's printer
        return accept;
    };
    open(LottoA);
    // A made-up value that no real set-up would write. It must still be there after the refused
    // dialog and be replaced after the accepted one.
    PrinterSection = {QStringLiteral("Unchanged")};
    accept = false;
    command(Cmd::MnPrinterSetup)->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PrinterSection, (QStringList{QStringLiteral("Unchanged")}));

    accept = true;
    // The tip is spoiled first, so the check below proves that the command writes it anew and does
    // not pass on a text that was already right.
    command(Cmd::tbPrintGraph)->setStatusTip(QStringLiteral("stale"));
    command(Cmd::MnPrinterSetup)->trigger();
    EXPECT_EQ(shown, 2);
    // The name depends on the machine and its printers, so the expected texts are built from what
    // the program itself reports for this device.
    const QString printerName = CurrentPrinterName(&chosen);
    EXPECT_EQ(PrinterSection, (QStringList{LottoA, printerName}));
    EXPECT_EQ(SlipLayout.PrinterName, printerName);
    // Four backslashes in the source are two in the string. For a printer called Laser the tip
    // would read: Print displayed graph (\\Laser)
    EXPECT_EQ(command(Cmd::tbPrintGraph)->statusTip(),
              QStringLiteral("Print displayed graph (\\\\") + printerName + QStringLiteral(")"));

    // The print dialogs and the slip layout window reach the same set-up.
    ASSERT_TRUE(ThePrintDialogLinks().printerSetup);
    ThePrintDialogLinks().printerSetup();
    // The count rises to 3 because the link runs the same replaceable dialog function as the menu
    // command.
    EXPECT_EQ(shown, 3);

    // A failure: a beep and its own text.
    commands->printerSetupDialog = [](QPrinter&) -> bool { throw std::runtime_error("No printers are installed"); };
    prompt.clear();
    // The exception must be caught inside the command, since Qt does not support exceptions
    // leaving a slot. Its text becomes the error message unchanged.
    command(Cmd::MnPrinterSetup)->trigger();
    EXPECT_EQ(prompt.beeps(), 1);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("No printers are installed"));
    SetSlipPrinterDevice(programPrinter);
}

// --- The game files ---------------------------------------------------------------------------------------------

TEST(GameFiles, OnlyCdsFilesRightInTheDrawsFolderAreGameFiles)
{
    TestEnv::resetHome();
    const QString base = TestEnv::home() + QStringLiteral("DrawBase/");
    // The subfolder exists for the paths that go through it. No "Lotto 6" file is created, so the
    // answers have to come from the path and not from a file being there.
    QDir().mkpath(base + QStringLiteral("Sub"));
    struct Case {
        QString path;
        bool game;
    };
    // The ".." cases come in a pair: "Sub/../Lotto 6.cds" leads back into the folder and counts,
    // "../GameParams.cds" leads out and does not. A bare ".cds" has no name before its extension
    // and an empty path names nothing, so both are refused.
    const Case cases[] = {
        {base + QStringLiteral("Lotto 6.cds"), true},
        {base + QStringLiteral("Lotto 6.CDS"), true},
        {TestEnv::home() + QStringLiteral("drawbase/Lotto 6.cds"), true},   // folder case, as Windows had it
        {base + QStringLiteral("Sub/../Lotto 6.cds"), true},
        {base + QStringLiteral("Lotto 6"), false},
        {base + QStringLiteral("Lotto 6.txt"), false},
        {base + QStringLiteral(".cds"), false},
        {base + QStringLiteral("Sub/Lotto 6.cds"), false},
        {TestEnv::home() + QStringLiteral("GameParams.cds"), false},
        {base + QStringLiteral("../GameParams.cds"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGameFileInDrawBase(c.path, base), c.game) << c.path.toStdString();

    // A name chosen without an extension stands for its ".cds" file; another extension is no game.
    EXPECT_EQ(GameFileOf(base + QStringLiteral("Lotto 6")), base + QStringLiteral("Lotto 6.cds"));
    // An extension that is already there keeps its spelling. The bare "Lotto 6" fails the check
    // above but passes it once completed here, so a chosen name has to go through GameFileOf
    // first.
    EXPECT_EQ(GameFileOf(base + QStringLiteral("Lotto 6.Cds")), base + QStringLiteral("Lotto 6.Cds"));
    // The empty result means "no game", and the folder check above answers false for an empty
    // path, so the two functions fit together.
    EXPECT_EQ(GameFileOf(base + QStringLiteral("notes.txt")), QString());
}
