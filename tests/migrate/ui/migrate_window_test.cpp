/*
 * Runs the migration window on real files in temporary folders, from the first listing to the
 * final report. The fixture builds an old installation with a good table, a broken one, a .dvk
 * file and a setting; a test opens the form, scripts the answers in ScriptedPrompt, clicks Start
 * and waits until running() is false. An answer must be scripted before the click that asks for
 * it. Later tests follow the result further: the program's offer to migrate, a game defined to
 * keep the migrated draws, and the built tool started as a process of its own.
 */
#include "JobHold.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/RunningCopies.h"
#include "common/GameRecord.h"
#include "data/DrawFiles.h"
#include "data/GameDefinition.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"
#include "mainwindow/MigrationOffer.h"
#include "migrate/Migration.h"
#include "migrate/MigrationJob.h"
#include "migrate/ParadoxWriter.h"
#include "migrate/ui/MigrateForm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Creates missing parent folders first, so a test can name a file in DrawBase or DvkSystems
// without preparing it. An existing file is replaced.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << QFileInfo(list->item(i)->text()).fileName();
    return out;
}

class MigrateWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        // No installation entries and no Wine drives but the test's own.
        qputenv("XDG_DATA_HOME", nowhere_.path().toLocal8Bit());
        qputenv("WINEPREFIX", nowhere_.path().toLocal8Bit());
        // Both roots end in a slash because names are appended to them directly and the window
        // shows folders in that form.
        oldRoot_ = old_.path() + QLatin1Char('/');
        newRoot_ = new_.path() + QLatin1Char('/');
        writeBytes(oldRoot_ + QStringLiteral("Dravik_Elmora.exe"), "MZ");
        QDir(oldRoot_).mkpath(QStringLiteral("DrawBase"));
        std::vector<pxtest::Row> rows;
        // Twenty draws on successive days from 3 March 2004, the sixth number running from 10 to
        // 29 and the last column from 0 to 19. The row count is checked again after the migration.
        for (int i = 0; i < 20; ++i)
            rows.push_back({QDate(2004, 3, 3).addDays(i), QStringLiteral("01 02 03 04 05 %1").arg(10 + i), i});
        ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("DrawBase/Lotto A.db"), pxtest::drawColumns(), 1, rows));
        // The .dvk file lies outside DrawBase and makes the listing cover a second folder. With
        // the two .db files it gives the "3 Files" the tests expect; the .exe is not counted.
        writeBytes(oldRoot_ + QStringLiteral("DvkSystems/Lotto A_1.dvk"), "01 02 03\r\n");
        // Text under a table's name: it is listed like a good table but fails in the migration,
        // and the report has to name it.
        writeBytes(oldRoot_ + QStringLiteral("DrawBase/Broken.db"), "not a table");
        // Written under the older edition's name, so finding it later through a plain RegSettings
        // shows that settings were carried over, too.
        RegSettings older(EditionSettingsPath(QString::fromLatin1(OldEditionName)));
        older.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QStringLiteral("1"));
        older.sync();
    }
    void TearDown() override
    {
        QFile::remove(EditionSettingsPath(QString::fromLatin1(OldEditionName)));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("WINEPREFIX");
    }
    // Titles and folders are all given, so nothing has to be searched for. The titles turn up
    // again in the window title and in Question, which must be changed along with them.
    QStringList arguments() const
    {
        return {QStringLiteral("/TL:Dravik Elmora PRO 3"), QStringLiteral("/TR:Dravik Ternis"),
                QStringLiteral("/DL:") + oldRoot_, QStringLiteral("/DR:") + newRoot_};
    }

    QTemporaryDir nowhere_;
    QTemporaryDir old_;
    QTemporaryDir new_;
    QString oldRoot_;
    QString newRoot_;
};

const QString Question = QStringLiteral("You are about to migrate files and settings from Dravik Elmora PRO 3 to "
                                        "Dravik Ternis! \r\nNote: Your existing Dravik Ternis settings and draw files "
                                        "will be replaced by Dravik Elmora PRO 3!\r\nProceed?");
}   // namespace

TEST_F(MigrateWindowTest, StartAnsweredYesMigratesEverythingAndReportsTheFailures)
{
    ScriptedPrompt prompt;
    uMain::TForm1 form(arguments());
    form.resize(800, 600);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Migration of Files and Settings from Dravik Elmora PRO 3 to Dravik Ternis"));
    ui_checks::checkAndShoot(form, QStringLiteral("migrate_window_before"));
    EXPECT_EQ(items(form.oldList()), (QStringList{QStringLiteral("Broken.db"), QStringLiteral("Lotto A.db"),
                                                  QStringLiteral("Lotto A_1.dvk")}));
    EXPECT_EQ(form.oldCount()->text(), QStringLiteral("3 Files"));
    EXPECT_EQ(form.newCount()->text(), QStringLiteral("0 Files"));
    ASSERT_TRUE(form.startButton()->isEnabled());

    // A file that appears after the listing is migrated too.
    writeBytes(oldRoot_ + QStringLiteral("late.csv"), "a;b\r\n");
    prompt.expectAsk(Question, mbYes);
    {
        // While the files go over the window takes no second start and does not close.
        test_support::HoldJobAtStart hold([&form] { return form.migration(); }, 1);
        // The hold stops the job at its start, so the checks that follow meet a running migration
        // however fast the machine is.
        QTest::mouseClick(form.startButton(), Qt::LeftButton);
        ASSERT_TRUE(hold.waitHeld());
        EXPECT_TRUE(form.running());
        EXPECT_FALSE(form.startButton()->isEnabled());
        EXPECT_FALSE(form.closeButton()->isEnabled());
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::Migration));
        // A cancel is not taken: the migration goes to its end.
        form.migration()->cancel();
        form.migration()->resume();
    }
    ASSERT_TRUE(test_support::waitFor([&form] { return !form.running(); }));
    // `complete` tells that the run went to its end, in spite of the cancel and of the table that
    // failed. Failures of single files appear in the report.
    EXPECT_TRUE(form.migration()->outcome().complete);
    ASSERT_EQ(prompt.messages().size(), 1u);
    const QString report = prompt.messages()[0].text;
    EXPECT_TRUE(report.contains(QStringLiteral("Broken.db: "))) << report.toStdString();
    EXPECT_FALSE(report.startsWith(QStringLiteral("Finished!")));
    // The good table arrives as .cds, the other files keep their names, and Broken.db leaves
    // nothing behind. Four files were in the old folder, so three remain.
    EXPECT_EQ(items(form.newList()), (QStringList{QStringLiteral("Lotto A.cds"), QStringLiteral("Lotto A_1.dvk"),
                                                  QStringLiteral("late.csv")}));
    EXPECT_EQ(form.newCount()->text(), QStringLiteral("3 Files"));
    EXPECT_EQ(Table::FileRecordCount(newRoot_ + QStringLiteral("DrawBase/Lotto A.cds")), 20u);
    EXPECT_EQ(RegSettings().ReadString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QString()),
              QStringLiteral("1"));
    EXPECT_TRUE(form.startButton()->isEnabled());
    EXPECT_TRUE(form.closeButton()->isEnabled());
    ui_checks::checkAndShoot(form, QStringLiteral("migrate_window_after"));

    // Without the failing table the same run says "Finished!", and how to use the draws of a game that no games
    // table defines.
    QFile::remove(oldRoot_ + QStringLiteral("DrawBase/Broken.db"));
    prompt.expectAsk(Question, mbYes);
    QTest::mouseClick(form.startButton(), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitFor([&form] { return !form.running(); }));
    // Messages add up over the test: the first run left one, this run the second.
    ASSERT_EQ(prompt.messages().size(), 2u);
    // The old folder has no games table, so "Lotto A" counts as undefined. The shape named in the
    // text fits the rows of SetUp, six numbers and one bonus column.
    EXPECT_EQ(prompt.messages()[1].text,
              QStringLiteral("Finished!\r\nFiles and settings have been migrated\r\nThe draws of \"Lotto A\" were "
                             "migrated, but no game of that name is defined: to use them, define the game with File > "
                             "New... (6 numbers drawn, 1 bonus number) and keep its draws when asked."));
}

TEST_F(MigrateWindowTest, NoMigratesNothingAndARunningDravikRefusesStart)
{
    ScriptedPrompt prompt;
    uMain::TForm1 form(arguments());
    form.show();
    QApplication::processEvents();
    prompt.expectAsk(Question, mbNo);
    QTest::mouseClick(form.startButton(), Qt::LeftButton);
    EXPECT_TRUE(QDir(newRoot_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Takes a running copy's place in the new folder under the name "Dravik". Slot 0 shows that
    // the place was really taken; without it the refusal below would prove nothing.
    RunningCopySlot dravik(newRoot_, QStringLiteral("Dravik"));
    ASSERT_EQ(dravik.slot(), 0);
    // No answer is scripted for this click: the refusal has to come before the question.
    QTest::mouseClick(form.startButton(), Qt::LeftButton);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("Please close Dravik Ternis first")));
    EXPECT_FALSE(QFile::exists(newRoot_ + QStringLiteral("DrawBase")));
}

TEST_F(MigrateWindowTest, WithoutAnOlderInstallationStartStaysOffUntilAFolderIsChosen)
{
    ScriptedPrompt prompt;
    uMain::TForm1 form({QStringLiteral("/DR:") + newRoot_});
    form.resize(640, 480);
    ui_checks::checkAndShoot(form, QStringLiteral("migrate_window_no_old"));
    EXPECT_EQ(form.oldFolderEdit()->text(), QStringLiteral("[Please select the path to your old Dravik here]"));
    EXPECT_FALSE(form.startButton()->isEnabled());
    EXPECT_EQ(form.oldCount()->text(), QStringLiteral("0 Files"));

    // The folder browser: the chosen folder is listed and Start comes on. The same folder twice keeps it off.
    prompt.expectFolder(old_.path());
    form.btnOpen1Click();
    EXPECT_EQ(form.oldFolderEdit()->text(), oldRoot_);
    EXPECT_EQ(form.oldCount()->text(), QStringLiteral("3 Files"));
    EXPECT_TRUE(form.startButton()->isEnabled());
    // The new folder is now DrawBase inside the old one. The two are no longer separate, so Start
    // goes off again although both folders exist.
    prompt.expectFolder(old_.path() + QStringLiteral("/DrawBase"));
    form.btnOpen2Click();
    EXPECT_FALSE(form.startButton()->isEnabled());
}

// A game whose draws the older games table does not define: its draws come over in the draw file's layout, the
// final message says how to use them, and a game defined anew with that shape keeps them, bonus numbers written
// as the game writes them. The program's next start offers the migration no more.
TEST_F(MigrateWindowTest, DrawsOfAnUndefinedGameAreKeptByTheGameDefinedForThem)
{
    std::vector<pxtest::Row> rows;
    // Twelve draws a week apart, their numbers parted by commas where the table of SetUp uses
    // blanks. 6 + i % 3 gives the bonus numbers 6, 7, 8, 6 and so on; the first two are checked at
    // the end.
    for (int i = 0; i < 12; ++i)
        rows.push_back({QDate(2010, 1, 2).addDays(7 * i), QStringLiteral("03,11,17,28,36,%1").arg(40 + i), 6 + i % 3});
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("DrawBase/Good Lotto.db"), pxtest::drawColumns(), 1, rows));
    // The old games table defines "Lotto A" alone, so the report has to name "Good Lotto" and must
    // not name "Lotto A".
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("GameParams.db"),
                                   {{"GAMENAME", pxfAlpha, 40}, {"MAXNUMBER", pxfShort, 2}, {"NUMS_DRAWN", pxfShort, 2},
                                    {"BONUS", pxfShort, 2}},
                                   1, {{QStringLiteral("Lotto A"), 49, 6, 1}}));
    QFile::remove(oldRoot_ + QStringLiteral("DrawBase/Broken.db"));
    {
        // The current installation's games table, as the program's first start leaves it.
        Table games;
        DefineGameParams(games);
        games.CreateDataSet();
        games.SaveToFile(newRoot_ + QStringLiteral("GameParams.cds"));
    }

    // The first start of the program offers the migration, which starts the tool.
    {
        // An empty file will do: it stands where the tool is looked for, and the launcher below
        // just records the start.
        QFile tool(AppFolder() + QString::fromLatin1(MigrationToolName));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    }
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    prompt.expectAsk(QStringLiteral("It appears that you have a previous installed version of Dravik."), mbYes);
    ASSERT_TRUE(OfferMigration(false));

    uMain::TForm1 form(arguments());
    form.show();
    QApplication::processEvents();
    prompt.expectAsk(Question, mbYes);
    QTest::mouseClick(form.startButton(), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitFor([&form] { return !form.running(); }));
    ASSERT_EQ(prompt.messages().size(), 1u);
    const QString report = prompt.messages()[0].text;
    EXPECT_TRUE(report.startsWith(QStringLiteral("Finished!\r\nFiles and settings have been migrated"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(
        "\r\nThe draws of \"Good Lotto\" were migrated, but no game of that name is defined: to use them, define the "
        "game with File > New... (6 numbers drawn, 1 bonus number) and keep its draws when asked.")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("\"Lotto A\""))) << report.toStdString();   // defined
    const QString drawFile = newRoot_ + QStringLiteral("DrawBase/Good Lotto.cds");
    EXPECT_TRUE(DrawFileFits(drawFile, 6, 1, false));

    // The next start: the migration is done, nothing is asked.
    EXPECT_FALSE(OfferMigration(false));
    EXPECT_EQ(launcher.programs.size(), 1);

    // File > New... "Good Lotto", 6 of 49 with one bonus number, keeping the draws found.
    const QString savedFolder = CurrentGame.DrawBaseFolder;
    CurrentGame.DrawBaseFolder = newRoot_ + QStringLiteral("DrawBase/");
    Table params;
    params.SetFileName(newRoot_ + QStringLiteral("GameParams.cds"));
    EnsureGameNameIndex(params);
    Table draws;
    GameDefinition game;
    // The name must equal the draw file's, so that the existing draws are found. Ten rows of five
    // give 50 places for 49 numbers, and the count of numbers drawn stays at the struct's default.
    game.name = QStringLiteral("Good Lotto");
    game.maxNumber = 49;
    game.panelRows = 10;
    game.panelCols = 5;
    game.bonus = 1;
    game.drawDays = QStringLiteral("7");
    ASSERT_TRUE(ValidateGameDefinition(game).ok());
    prompt.expectAsk(QStringLiteral("Click YES if you want to keep the existing draw"), mbYes);
    const GameStoreResult stored = StoreNewGame(params, draws, game);
    CurrentGame.DrawBaseFolder = savedFolder;
    EXPECT_TRUE(stored.stored);
    EXPECT_FALSE(stored.drawFileCreated);
    EXPECT_EQ(prompt.messages().size(), 1u) << prompt.messages().back().text.toStdString();   // no "do not fit"
    Table kept;
    kept.SetFileName(drawFile);
    OpenDrawDataset(kept);
    ASSERT_EQ(kept.RecordCount(), 12);
    kept.First();
    // The first two rows: 40 + 0 closes the first draw, and the bonus values 6 and 7 come back as
    // text with two digits.
    EXPECT_EQ(kept.FieldByName(QStringLiteral("DRAW")).AsString(), QStringLiteral("03,11,17,28,36,40"));
    EXPECT_EQ(kept.FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("06"));
    kept.Next();
    EXPECT_EQ(kept.FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("07"));
}

// The old folder chosen again with the browse button is judged again: what it holds may have changed.
TEST_F(MigrateWindowTest, ChoosingTheOldFolderAgainJudgesItAgain)
{
    const QString program = oldRoot_ + QStringLiteral("Dravik_Elmora.exe");
    QFile::remove(program);
    ScriptedPrompt prompt;
    uMain::TForm1 form(arguments());
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.startButton()->isEnabled());
    EXPECT_EQ(form.startButton()->toolTip(), QStringLiteral("The old folder does not hold Dravik_Elmora.exe."));

    writeBytes(program, "MZ");
    // The same path is chosen, so the field's text does not change; the new judgement has to come
    // from the choice itself.
    prompt.expectFolder(old_.path());
    auto* browse = form.findChild<QToolButton*>(QStringLiteral("btnOpen1"));
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(form.oldFolderEdit()->text(), oldRoot_);
    EXPECT_TRUE(form.startButton()->isEnabled());
    EXPECT_TRUE(form.startButton()->toolTip().isEmpty());
}

TEST(MigrationToolLaunch, TheHelpMenuFindsAndStartsTheBuiltTool)
{
    TestEnv::resetHome();
    RegSettings older(EditionSettingsFile(QString::fromLatin1(OlderEditionName)));
    older.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QStringLiteral("1"));
    older.sync();
    // The program's own folder, as when it runs from the build: the tool is built beside it.
    const QByteArray home = qgetenv("DRAVIK_HOME");
    // With DRAVIK_HOME gone the tool is looked for beside the test program. The path and the offer
    // are worked out before the variable returns, and the checks wait until after the cleanup, so
    // a failing ASSERT cannot leave the environment changed.
    qunsetenv("DRAVIK_HOME");
    const QString tool = MigrationToolPath();
    RecordingLauncher launcher;
    const bool started = OfferMigration(true);
    qputenv("DRAVIK_HOME", home);
    QFile::remove(EditionSettingsFile(QString::fromLatin1(OlderEditionName)));
    EXPECT_EQ(tool, QCoreApplication::applicationDirPath() + QStringLiteral("/Migrate_DVK_ELFI_To_Ternis"));
    ASSERT_TRUE(started);
    ASSERT_EQ(launcher.programs, QStringList{tool});

    // The tool itself starts with those arguments and stays up with its window.
    QTemporaryDir scratch;
    QProcess process;
    // A copy of this process's environment with changes for the child alone: a platform plugin
    // that needs no screen, and scratch folders for home, settings, data and Wine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DRAVIK_HOME"), scratch.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.path());
    env.insert(QStringLiteral("WINEPREFIX"), scratch.path());
    process.setProcessEnvironment(env);
    process.start(tool, launcher.programArguments[0]);
    ASSERT_TRUE(process.waitForStarted(10000));
    // Still running after 1.5 seconds is the success here: a true result would mean that the tool
    // had ended early, and its error output is then shown.
    EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
    // The tool would stay up by itself, so it is killed, and waiting for its end keeps QProcess
    // from being destroyed with a running child.
    process.kill();
    process.waitForFinished(5000);
}
