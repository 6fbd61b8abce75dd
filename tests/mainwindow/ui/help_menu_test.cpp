// The Help menu and the about box: the help file or the message that it is missing, the installation's two web
// pages, the print preview's help, and what the about box shows.
#include "program_window.h"

#include "ModalDialogs.h"
#include "common/platform/RegSettings.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/URLLabel.h"
#include "data/SettingsSections.h"
#include "mainwindow/ui/AboutBox.h"
#include "mainwindow/MigrationOffer.h"
#include "mainwindow/ui/HelpMenu.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace program_window;

namespace {

// The one byte only makes the file exist; its content plays no part in the checks. The QFile
// closes when it goes out of scope, so the file is complete before a command looks for it. A
// failed ASSERT_TRUE returns from this helper only: the calling test is marked failed but runs on.
void touch(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Adds nothing to the fixture; it gives these tests a suite name of their own. The form, the
// scripted prompt, the launcher and command() come from ProgramWindow, while the AboutBox tests
// need no window and use plain TEST.
class HelpCommands : public ProgramWindow {};

}   // namespace

// The facts are filled in by hand, so the expected texts do not depend on the computer running the
// test. The colour depth is not among them, which is why only its ending is compared.
TEST(AboutBox, ShowsTheProductAndTheComputer)
{
    ui_checks::NoIconTheme bare;
    SystemFacts facts;
    facts.computerName = QStringLiteral("desk-7");
    facts.os = QStringLiteral("Debian GNU/Linux 12 (bookworm) (linux 6.1.0)");
    // The kB figures are divided by 1000, not 1024: 500000 kB reads 500.00 MB, where 1024 would
    // give 488.28. The first line of the result is the physical memory, the second the swap space.
    facts.memory = MemoryStatusText(ParseMemInfo(QStringLiteral("MemTotal: 500000 kB\nMemAvailable: 125000 kB\n"
                                                                "SwapTotal: 2048000 kB\nSwapFree: 2048000 kB\n")));
    facts.processor = QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz, (1800 MHz)");
    // Shown with two decimals, so 1799.512 becomes 1799.51.
    facts.cpuSpeed = CpuSpeedText(1799.512);
    TAboutBox box(facts);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Dravik Ternis ®"));
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Dravik Ternis ® TM"));
    EXPECT_EQ(box.VerLabel->text(), QStringLiteral("Version 4.05"));
    EXPECT_EQ(box.Copyright->text().count(QLatin1Char('\n')), 1);   // two lines
    EXPECT_EQ(box.PhysMem->text(), QStringLiteral("500.00 MB (available 125.00 MB)\n2048.00 MB (available 2048.00 MB)"));
    EXPECT_EQ(box.ComputerNameLabel->text(), QStringLiteral("desk-7"));
    EXPECT_EQ(box.lblSys->text(), QStringLiteral("1799.51 MHz (reported by the system)"));
    EXPECT_TRUE(box.lblColorDepth->text().endsWith(QStringLiteral("-Bit")));
    EXPECT_EQ(box.lblBlink->text(), QStringLiteral("The Next Generation Lottery Software"));
    // The maker's address lies under the domain reserved for examples.
    EXPECT_TRUE(box.urlbl->URL().contains(QStringLiteral("example.com")));
    EXPECT_EQ(box.urlbl->toolTip(), box.urlbl->URL());

    box.resize(box.sizeHint());
    ui_checks::checkAndShoot(box, QStringLiteral("about_box"));
    EXPECT_TRUE(box.TimBlink->isActive());
    EXPECT_EQ(box.TimBlink->interval(), 750);
    box.resize(420, box.sizeHint().height());   // the narrowest: long values shorten, nothing is cut
    // Delivers what the resize left queued, so that the check below sees the settled layout at 420
    // pixels.
    QApplication::processEvents();
    ui_checks::expectReadable(box, {}, "narrow");

    // The slogan blinks black, aqua, black.
    EXPECT_EQ(box.sloganColour(), QColor(Qt::black));
    // The timer's handler is called directly instead of waiting 750 ms for each step. The test
    // processes no events between these lines, so a real tick cannot slip in and swap the colours.
    box.TimBlinkTimer();
    EXPECT_EQ(box.sloganColour(), QColor(Qt::cyan));
    box.TimBlinkTimer();
    EXPECT_EQ(box.sloganColour(), QColor(Qt::black));

    // The box is never handed this object, so it has to exist before the click: its list is where
    // the address is expected to arrive.
    RecordingLauncher launcher;
    box.urlbl->Click();
    EXPECT_EQ(launcher.documents, QStringList{box.urlbl->URL()});
    box.OKButton->click();
    EXPECT_FALSE(box.TimBlink->isActive());   // closing stops the blinking
}

TEST(AboutBox, MissingSystemFilesLeaveTheirValuesEmpty)
{
    // Paths are built by plain appending here and below, which relies on home() ending with a
    // separator.
    const QString none = TestEnv::home() + QStringLiteral("missing/");
    TAboutBox box(CollectSystemFacts(none + QStringLiteral("meminfo"), none + QStringLiteral("cpuinfo")));
    EXPECT_EQ(box.PhysMem->text(), QString());
    EXPECT_EQ(box.ProcessorLabel->text(), QString());
    EXPECT_EQ(box.lblSys->text(), QString());
    // The system's name does not come from the two missing files, so it is still filled in.
    EXPECT_FALSE(box.OS->text().isEmpty());
}

TEST_F(HelpCommands, AboutOpensTheBoxModally)
{
    // Has to be set up before the trigger, which does not return until the modal box closes. The
    // OK click in here is what ends it; answered() then proves that a box did appear.
    test_support::ModalAnswer<TAboutBox> answer([](TAboutBox& box) {
        EXPECT_TRUE(box.isModal());
        box.OKButton->click();
    });
    command(Cmd::About1)->trigger();
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(form->findChildren<TAboutBox*>().isEmpty());   // freed when it closed
}

TEST_F(HelpCommands, AMissingHelpFileIsNamedWithTheProgramFolder)
{
    command(Cmd::Contents1)->trigger();
    ASSERT_EQ(prompt.messages().size(), 1u);
    const auto& m = prompt.messages().front();
    EXPECT_EQ(m.kind, MsgKind::Confirmation);   // the question icon
    EXPECT_EQ(m.caption, QStringLiteral("Error Message"));
    // Compared to the letter, including the \r\n breaks and the double spaces before and after the
    // quoted folder. The folder keeps its trailing separator.
    EXPECT_EQ(m.text, QStringLiteral("Help file \"Dravik_Help.chm\" not found !\r\n"
                                     "Check to see that the file exists on your hard disk.\r\n"
                                     "If it does, move it to the  \"") +
                          QDir::toNativeSeparators(TestEnv::home()) +
                          QStringLiteral("\"  folder, otherwise you need to reinstall it."));
    EXPECT_TRUE(launcher.documents.isEmpty());
}

TEST_F(HelpCommands, AHelpFileInTheProgramFolderIsOpened)
{
    touch(TestEnv::home() + QStringLiteral("dravik_help.CHM"));   // names are found ignoring case
    command(Cmd::Contents1)->trigger();
    EXPECT_TRUE(prompt.messages().empty());
    // The launcher gets the name as it is spelt on disk, not as the message above spells it; on a
    // case-sensitive file system the other spelling would not be found.
    EXPECT_EQ(launcher.documents, QStringList{TestEnv::home() + QStringLiteral("dravik_help.CHM")});

    launcher.opens = false;   // a desktop that cannot open it says so
    command(Cmd::Contents1)->trigger();
    // The first trigger left no message, so this one belongs to the failed opening.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages().front().text.startsWith(QStringLiteral("Could not open file \r")));
}

TEST_F(HelpCommands, WebPagesComeFromTheSettingsAndAreOffNowhere)
{
    // None set: both items disabled, and a trigger opens nothing.
    EXPECT_FALSE(command(Cmd::mnTechSupp)->isEnabled());
    EXPECT_FALSE(command(Cmd::mnDownloadHelpFile1)->isEnabled());
    // Calls the handler directly, past the disabled items, to show that it launches nothing by
    // itself when no address is set.
    form->findChild<HelpMenu*>()->Contents1Click(2);
    EXPECT_TRUE(launcher.documents.isEmpty());

    RegSettings reg;
    reg.WriteString(SettingsSection(), HelpMenu::SupportPageSetting(), QStringLiteral("https://support.example.com/"));
    reg.WriteString(SettingsSection(), HelpMenu::UserGuideSetting(), QStringLiteral("https://example.com/guide.pdf"));
    reg.sync();
    QMenu* help = form->menuOf(Cmd::Help1);
    // Stands in for the user opening the menu. The items take up the new settings at this point,
    // so the values must be written before it.
    emit help->aboutToShow();
    ASSERT_TRUE(command(Cmd::mnTechSupp)->isEnabled());
    ASSERT_TRUE(command(Cmd::mnDownloadHelpFile1)->isEnabled());
    command(Cmd::mnTechSupp)->trigger();
    command(Cmd::mnDownloadHelpFile1)->trigger();
    EXPECT_EQ(launcher.documents,
              (QStringList{QStringLiteral("https://support.example.com/"), QStringLiteral("https://example.com/guide.pdf")}));
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(HelpCommands, ThePreviewHelpOpensWhenItIsThere)
{
    EXPECT_FALSE(command(Cmd::mnHelpAdvPreview)->isEnabled());
    // The file appears while the window is already up; the item takes notice of it when the menu
    // is about to show.
    touch(TestEnv::home() + QStringLiteral("PD_USER.HLP"));
    emit form->menuOf(Cmd::Help1)->aboutToShow();
    ASSERT_TRUE(command(Cmd::mnHelpAdvPreview)->isEnabled());
    command(Cmd::mnHelpAdvPreview)->trigger();
    EXPECT_EQ(launcher.documents, QStringList{TestEnv::home() + QStringLiteral("PD_USER.HLP")});
}

// "Migrate Files from a Previous Dravik..." never ends without a word: it says what is missing, the tool or the
// older edition. (At start the same offer stays silent.)
TEST_F(HelpCommands, MigrateFilesSaysWhyNothingStarts)
{
    // Both are removed first, whatever an earlier test left; remove() just returns false if there
    // is no file. With both missing, the tool is the one reported, as it is looked for first.
    QFile::remove(EditionSettingsFile(QString::fromLatin1(OlderEditionName)));
    const QString tool = TestEnv::home() + QString::fromLatin1(MigrationToolName);
    QFile::remove(tool);
    command(Cmd::mnMigrateFiles)->trigger();
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The migration tool \"Migrate_DVK_ELFI_To_Ternis\" is not in the program folder \"") +
                  QDir::toNativeSeparators(TestEnv::home()) + QStringLiteral("\": reinstall the program to get it."));

    // The tool now exists but the older edition's settings file still does not, so the second
    // message is reached. An empty shell of a tool will do, since no program gets started.
    touch(tool);
    command(Cmd::mnMigrateFiles)->trigger();
    ASSERT_EQ(prompt.messages().size(), 2u);
    EXPECT_EQ(prompt.messages()[1].text, QStringLiteral("No previous Dravik (Dravik Elmora PRO) is installed for this "
                                                        "user: there are no files or settings to migrate."));
    EXPECT_TRUE(launcher.programs.isEmpty());

    // At start: nothing to say.
    form->mnMigrateFilesClick(form.get());
    EXPECT_EQ(prompt.messages().size(), 2u);
}
