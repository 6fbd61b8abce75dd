/*
 * Tests when OfferMigration() starts the migration tool: the tool must be in the program folder
 * and the older edition must be installed. With false, as at a program start, it asks once and
 * records the folder; with true, as from the menu, it starts the tool without asking. The fixture
 * fakes the older edition with a settings file and a desktop entry, while ScriptedPrompt and
 * RecordingLauncher show what was asked and started.
 */
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsProgram.h"
#include "mainwindow/MigrationOffer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class MigrationOfferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        // Removed here and again in TearDown(), so that a test neither inherits an older edition
        // nor leaves one for the next.
        QFile::remove(olderFile());
        // Points the search for desktop entries at the temporary folder, so the test's own entry
        // is the one found there.
        qputenv("XDG_DATA_HOME", apps_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        QFile::remove(olderFile());
        qunsetenv("XDG_DATA_HOME");
    }

    static QString olderFile() { return EditionSettingsFile(QString::fromLatin1(OlderEditionName)); }
    // An empty file will do, because the tests look at the recorded launch. A failed ASSERT leaves
    // only this helper, not the test that called it.
    static void placeTool()
    {
        QFile tool(AppFolder() + QString::fromLatin1(MigrationToolName));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    }
    // The value AnyNumPie is what marks the edition as installed; the last test shows that another
    // value in the same section is not enough.
    static void installOlderEdition()
    {
        RegSettings older(olderFile());
        older.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QStringLiteral("0"));
        // Written out so that the separate settings object used by the code under test sees the
        // value.
        older.sync();
    }
    // The file is named after the installer id, and its Name line is the text that later appears
    // in the /TL: argument.
    void registerOlderEdition(const QString& displayName)
    {
        QDir(apps_.path()).mkpath(QStringLiteral("applications"));
        QFile entry(apps_.path() + QStringLiteral("/applications/") + QString::fromLatin1(OlderEditionInstallerId) +
                    QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(("[Desktop Entry]\nType=Application\nName=" + displayName + "\n").toUtf8());
    }
    // Uses a fresh settings object each time, so it reports what was stored and not what a test
    // holds.
    static QString recordedFolder()
    {
        RegSettings reg;
        return ReadDVKInstallDir(reg);
    }

    QTemporaryDir apps_;
};

const char* const Question = "It appears that you have a previous installed version of Dravik.";
}

TEST_F(MigrationOfferTest, WithoutTheToolNothingIsOfferedOrRecorded)
{
    // The older edition is present, which leaves the missing tool as the sole reason for the
    // refusal.
    installOlderEdition();
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    EXPECT_FALSE(OfferMigration(false));
    EXPECT_FALSE(OfferMigration(true));
    EXPECT_TRUE(launcher.programs.isEmpty());
    EXPECT_TRUE(prompt.askedTexts().isEmpty());
    EXPECT_TRUE(recordedFolder().isEmpty());
}

TEST_F(MigrationOfferTest, FirstRunAsksOnceThenTheMenuStartsWithoutAsking)
{
    placeTool();
    installOlderEdition();
    registerOlderEdition(QStringLiteral("Dravik Elmora PRO 3.2"));
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    prompt.expectAsk(QString::fromLatin1(Question), mbYes);
    EXPECT_TRUE(OfferMigration(false));
    ASSERT_EQ(launcher.programs.size(), 1);
    EXPECT_EQ(launcher.programs[0], AppFolder() + QString::fromLatin1(MigrationToolName));
    // An argument list: the name with blanks is one argument, no quotes needed.
    EXPECT_EQ(launcher.programArguments[0],
              (QStringList{QStringLiteral("/TL:Dravik Elmora PRO 3.2"), QStringLiteral("/TR:Dravik Ternis")}));
    // This record is what keeps the next start from asking again.
    EXPECT_EQ(recordedFolder(), AppFolder());

    // The next start: the folder is recorded, nothing is asked or started.
    EXPECT_FALSE(OfferMigration(false));
    EXPECT_EQ(launcher.programs.size(), 1);

    // The Help menu item starts the tool without a question.
    EXPECT_TRUE(OfferMigration(true));
    EXPECT_EQ(launcher.programs.size(), 2);
    // Still the one question from the first start, although the tool has now been started twice.
    EXPECT_EQ(prompt.askedTexts().size(), 1);
}

TEST_F(MigrationOfferTest, AnsweringNoStartsNothingButRecordsTheRun)
{
    placeTool();
    installOlderEdition();
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    prompt.expectAsk(QString::fromLatin1(Question), mbNo);
    EXPECT_FALSE(OfferMigration(false));
    EXPECT_TRUE(launcher.programs.isEmpty());
    // Recorded after a "no" as well, so the question does not come back at each start.
    EXPECT_EQ(recordedFolder(), AppFolder());
}

TEST_F(MigrationOfferTest, WithoutTheOlderEditionNothingIsOffered)
{
    // The tool is in place, so the missing edition alone decides, even for the menu item.
    placeTool();
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    EXPECT_FALSE(OfferMigration(false));
    EXPECT_FALSE(OfferMigration(true));
    EXPECT_TRUE(launcher.programs.isEmpty());
    // An older edition whose settings lack the marker value is not installed either.
    RegSettings older(olderFile());
    older.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("Other"), QStringLiteral("1"));
    older.sync();
    EXPECT_FALSE(OldEditionInstalled(QString::fromLatin1(OlderEditionName)));
    EXPECT_EQ(GetDisplayName(QString::fromLatin1(OlderEditionInstallerId)), QString());
}
