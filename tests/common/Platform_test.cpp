/*
 * Checks the platform layer against real files and the real process environment: where the data is
 * kept, how file names and settings keys are matched, how running copies are numbered and how
 * prompts are answered. What the tests write goes under TestEnv::home(), each in names of its own.
 * The environment is shared by the whole process, so the test that changes it also sets it back.
 * In the settings, slot and prompt tests the lifetime of an object is part of what is tested, so
 * their inner blocks matter.
 */
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/RunningCopies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <QProcess>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Platform, AppFolderFollowsDravikHome)
{
    EXPECT_EQ(AppFolder(), TestEnv::home());
}

TEST(Platform, DataRootOfNewAndExistingInstallations)
{
    const QByteArray home = qgetenv("DRAVIK_HOME");
    // A failed ASSERT returns from the test at once, so the destructor does the clearing up;
    // otherwise DRAVIK_HOME would stay unset for the tests that run later in this process.
    struct Restore {
        QByteArray home;
        ~Restore()
        {
            qputenv("DRAVIK_HOME", home);
            qunsetenv("XDG_DATA_HOME");
        }
    } restore{home};
    const QString program = TestEnv::home() + "program";
    QDir().mkpath(program);
    qputenv("XDG_DATA_HOME", (TestEnv::home() + "userdata").toLocal8Bit());
    qunsetenv("DRAVIK_HOME");

    // A new installation keeps its data in the user's data folder, made when missing, never beside the program.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + '/';
    // Must hold before DataRootFor runs, since that call makes the folder: if the redirection had
    // not taken effect, it would be made in the real user's data folder.
    ASSERT_TRUE(userData.startsWith(TestEnv::home() + "userdata/"));
    EXPECT_EQ(DataRootFor(program), userData);
    EXPECT_TRUE(QFileInfo(userData).isDir());
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + '/');

    // An installation whose games table lies beside the program keeps using that folder.
    QFile table(program + "/gameparams.CDS");
    // An empty file is enough, as its presence alone decides. The user's data folder exists by now
    // too, and the program's folder still goes first.
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.close();
    EXPECT_EQ(DataRootFor(program), program + '/');

    // DRAVIK_HOME wins over both.
    qputenv("DRAVIK_HOME", home);
    EXPECT_EQ(DataRootFor(program), TestEnv::home());
    EXPECT_EQ(ProgramFolder(), TestEnv::home());
}

TEST(Platform, DataFilesAreFoundIgnoringCase)
{
    QDir(TestEnv::home()).mkpath("DrawBase");
    QFile f(TestEnv::home() + "DrawBase/Lotto 6.cds");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Folder, file name and separator all differ from what is on disk, and the result has the
    // spelling on disk.
    EXPECT_EQ(ResolveDataPath(TestEnv::home() + "drawbase\\LOTTO 6.CDS"), TestEnv::home() + "DrawBase/Lotto 6.cds");
    EXPECT_TRUE(DataFileExists(TestEnv::home() + "DRAWBASE/lotto 6.cds"));
    EXPECT_FALSE(DataFileExists(TestEnv::home() + "DrawBase/Lotto 7.cds"));
}

TEST(Platform, SettingsRoundTripAndCase)
{
    const QString file = TestEnv::home() + "settings-test.ini";
    {
        // The writer's block ends before the second object is made, so the values read below have
        // outlived their writer.
        RegSettings s(file);
        s.WriteInteger({"Settings"}, "PrintLines", 61);
        s.WriteBool({"Settings"}, "SaveOnExit", true);
        s.WriteFloat({"Settings"}, "Margin", 2.5);
        s.WriteString({"Settings"}, "Days", "1,4");
        // Slash, backslash and a nested section must stay distinct keys: 12 and 13 are read back
        // separately below.
        s.WriteString({"Lotto/6"}, "TopMax", "12");
        s.WriteString({"Lotto\\6"}, "TopMax", "13");
        s.WriteString({"Lotto 6", "HP LaserJet"}, "LeftMargin", "3");
        s.WriteString({"Settings", "ImportNum"}, "Delimiter", ";");
    }
    RegSettings s(file);
    EXPECT_EQ(s.ReadInteger({"settings"}, "printlines", 0), 61);
    EXPECT_TRUE(s.ReadBool({"Settings"}, "SaveOnExit", false));
    EXPECT_EQ(s.ReadString({"Settings"}, "SaveOnExit", ""), "1");
    EXPECT_DOUBLE_EQ(s.ReadFloat({"Settings"}, "Margin", 0), 2.5);
    EXPECT_EQ(s.ReadString({"Settings"}, "Days", ""), "1,4");
    EXPECT_EQ(s.ReadString({"Lotto/6"}, "TopMax", ""), "12");
    EXPECT_EQ(s.ReadString({"Lotto\\6"}, "TopMax", ""), "13");
    EXPECT_EQ(s.ReadString({"LOTTO 6", "HP LaserJet"}, "LeftMargin", ""), "3");
    // Nothing was written to this section itself; it exists through the printer's section inside
    // it.
    EXPECT_TRUE(s.SectionExists({"lotto 6"}));
    EXPECT_TRUE(s.SectionExists({"Settings", "ImportNum"}));
    EXPECT_EQ(s.ReadInteger({"Settings"}, "Missing", 7), 7);
    s.WriteString({"Settings"}, "Bad", "x1");
    // Text that is no number or truth value gives the caller's default, here 9 and true.
    EXPECT_EQ(s.ReadInteger({"Settings"}, "Bad", 9), 9);
    EXPECT_TRUE(s.ReadBool({"Settings"}, "Bad", true));
    s.WriteString({"Settings"}, "Comma", "2,75");
    EXPECT_DOUBLE_EQ(s.ReadFloat({"Settings"}, "Comma", 0), 2.75);
    // Erasing takes the nested section along, while the similarly named "Lotto/6" keeps its 12.
    s.EraseSection({"Lotto 6"});
    EXPECT_FALSE(s.SectionExists({"Lotto 6"}));
    EXPECT_EQ(s.ReadString({"Lotto/6"}, "TopMax", ""), "12");
}

TEST(Platform, RunningCopySlots)
{
    const QString folder = TestEnv::home() + "locks";
    auto first = std::make_unique<RunningCopySlot>(folder, "Dravik");
    EXPECT_EQ(first->slot(), 0);
    {
        RunningCopySlot second(folder, "Dravik");
        EXPECT_EQ(second.slot(), 1);
    }
    // Gives slot 0 back before the next copy asks; the lowest free number is then handed out
    // again.
    first.reset();
    RunningCopySlot again(folder, "Dravik");
    EXPECT_EQ(again.slot(), 0);
}

TEST(Platform, ScriptedPromptAnswersInOrderAndFailsOnSurprises)
{
    {
        ScriptedPrompt prompt;
        // The scripted answer differs from the default mbYes passed below, so getting mbNo proves
        // that the script answered.
        prompt.expectAsk("Continue ?", mbNo).expectInput("Name", "Lotto 7");
        EXPECT_EQ(Prompt().ask(MsgKind::Confirmation, "Import", "Continue ?", mbYesNo, mbYes), mbNo);
        QString value = "x";
        EXPECT_TRUE(Prompt().inputQuery("Rename", "Name", value));
        EXPECT_EQ(value, "Lotto 7");
        ShowMessage("Done");
        Beep();
        EXPECT_EQ(prompt.messageTexts(), QStringList{"Done"});
        EXPECT_EQ(prompt.beeps(), 1);
    }
    // The macro passes only if its statement raises exactly one non-fatal failure containing this
    // text.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt prompt;
            Prompt().ask(MsgKind::Confirmation, "Delete", "Delete the game?", mbYesNo, mbNo);
        },
        "unexpected question");
    // The unused expectation is reported when the prompt is destroyed, so its whole life has to
    // lie inside the macro's braces.
    EXPECT_NONFATAL_FAILURE({ ScriptedPrompt prompt; prompt.expectAsk("Overwrite?", mbYes); }, "never asked");
}
