#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/RunningCopies.h"
#include "data/table/Table.h"
#include "mainwindow/MigrationOffer.h"
#include "migrate/Migration.h"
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
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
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
        oldRoot_ = old_.path() + QLatin1Char('/');
        newRoot_ = new_.path() + QLatin1Char('/');
        writeBytes(oldRoot_ + QStringLiteral("Dravik_Elmora.exe"), "MZ");
        QDir(oldRoot_).mkpath(QStringLiteral("DrawBase"));
        std::vector<pxtest::Row> rows;
        for (int i = 0; i < 20; ++i)
            rows.push_back({QDate(2004, 3, 3).addDays(i), QStringLiteral("01 02 03 04 05 %1").arg(10 + i), i});
        ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("DrawBase/Lotto A.db"), pxtest::drawColumns(), 1, rows));
        writeBytes(oldRoot_ + QStringLiteral("DvkSystems/Lotto A_1.dvk"), "01 02 03\r\n");
        writeBytes(oldRoot_ + QStringLiteral("DrawBase/Broken.db"), "not a table");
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
    QTest::mouseClick(form.startButton(), Qt::LeftButton);
    ASSERT_EQ(prompt.messages().size(), 1u);
    const QString report = prompt.messages()[0].text;
    EXPECT_TRUE(report.contains(QStringLiteral("Broken.db: "))) << report.toStdString();
    EXPECT_FALSE(report.startsWith(QStringLiteral("Finished!")));
    EXPECT_EQ(items(form.newList()), (QStringList{QStringLiteral("Lotto A.cds"), QStringLiteral("Lotto A_1.dvk"),
                                                  QStringLiteral("late.csv")}));
    EXPECT_EQ(form.newCount()->text(), QStringLiteral("3 Files"));
    EXPECT_EQ(Table::FileRecordCount(newRoot_ + QStringLiteral("DrawBase/Lotto A.cds")), 20u);
    EXPECT_EQ(RegSettings().ReadString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QString()),
              QStringLiteral("1"));
    EXPECT_TRUE(form.startButton()->isEnabled());
    EXPECT_TRUE(form.closeButton()->isEnabled());
    ui_checks::checkAndShoot(form, QStringLiteral("migrate_window_after"));

    // Without the failing table the same run says "Finished!" alone.
    QFile::remove(oldRoot_ + QStringLiteral("DrawBase/Broken.db"));
    prompt.expectAsk(Question, mbYes);
    QTest::mouseClick(form.startButton(), Qt::LeftButton);
    ASSERT_EQ(prompt.messages().size(), 2u);
    EXPECT_EQ(prompt.messages()[1].text, QStringLiteral("Finished!\r\nFiles and settings have been migrated"));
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

    RunningCopySlot dravik(newRoot_, QStringLiteral("Dravik"));
    ASSERT_EQ(dravik.slot(), 0);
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
    prompt.expectFolder(old_.path() + QStringLiteral("/DrawBase"));
    form.btnOpen2Click();
    EXPECT_FALSE(form.startButton()->isEnabled());
}

TEST(MigrationToolLaunch, TheHelpMenuFindsAndStartsTheBuiltTool)
{
    TestEnv::resetHome();
    RegSettings older(EditionSettingsFile(QString::fromLatin1(OlderEditionName)));
    older.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QStringLiteral("1"));
    older.sync();
    // The program's own folder, as when it runs from the build: the tool is built beside it.
    const QByteArray home = qgetenv("DRAVIK_HOME");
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DRAVIK_HOME"), scratch.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.path());
    env.insert(QStringLiteral("WINEPREFIX"), scratch.path());
    process.setProcessEnvironment(env);
    process.start(tool, launcher.programArguments[0]);
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished(5000);
}
