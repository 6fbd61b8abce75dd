// The "Import Numbers" dialog over the program's data module, driven offscreen.
#include "../HitsFixture.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "common/platform/RegSettings.h"
#include "data/table/Table.h"
#include "wheels/ui/ImportNumbersDlg.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace hits_test;

namespace {

// Registry section that holds the dialog's remembered delimiter and file. The first test seeds it
// before building the dialog and reads it back after closing.
const RegSettings::Section ImportSection{QStringLiteral("Settings"), QStringLiteral("ImportNum")};

// Each test builds its own dialog over the module's TblAbbr, then either calls ImportNumbersFile
// directly or clicks the import button. Results are read from the table, the info label and the
// messages that ScriptedPrompt recorded.
class ImportNumbersDlg : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already uses the module. If
        // preparing the table fails, the fatal assertion keeps the test body from running.
        ModuleTest::SetUp();
        ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
    }
    QString writeFile(const QString& name, const QByteArray& text)
    {
        // The name is joined on without a separator, so home() has to end with one. The QFile
        // closes as it goes out of scope, which puts the text on disk before a dialog reads it. A
        // failed open marks the test as failed but still returns the path.
        const QString path = TestEnv::home() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
};

TEST_F(ImportNumbersDlg, RemembersItsDelimiterAndFileAndShowsTheExamples)
{
    const QString file = writeFile(QStringLiteral("packed.txt"), "010203040506\r\n");
    {
        // The settings must be written before the dialog exists, since the checks after show()
        // expect it to come up with these values already in place.
        RegSettings reg;
        reg.WriteString(ImportSection, QStringLiteral("LastDelimiter"), QStringLiteral("none"));
        reg.WriteString(ImportSection, QStringLiteral("LastFile"), file);
    }
    TfrmImportNumbers dialog(*module, *module->TblAbbr, shape);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Numbers"));
    EXPECT_EQ(dialog.cbxDelimiter()->currentText(), QStringLiteral("none"));
    EXPECT_EQ(dialog.edFile()->text(), file);
    EXPECT_TRUE(dialog.btnImport()->isEnabled());
    EXPECT_EQ(dialog.lblFormatExample()->text(), QStringLiteral("##########..."));
    EXPECT_TRUE(dialog.lblExpl()->text().endsWith(QStringLiteral("two digit format, i.e: \n0102030405...")));

    dialog.cbxDelimiter()->setCurrentText(QStringLiteral(";"));
    EXPECT_EQ(dialog.lblFormatExample()->text(), QStringLiteral("#;#;#;#;#;..."));
    EXPECT_TRUE(dialog.lblExpl()->text().endsWith(QStringLiteral("\n1;2;3;4;5;..."))) << dialog.lblExpl()->text().toStdString();
    // With the extra "x" the path names no file, so the import button must go dead although the
    // text is not empty.
    dialog.edFile()->setText(file + QStringLiteral("x"));
    EXPECT_FALSE(dialog.btnImport()->isEnabled());

    ScriptedPrompt prompt;
    // The answer is queued before the click, because mouseClick runs the button's handler before
    // it returns.
    prompt.expectOpenFile(file);
    QTest::mouseClick(dialog.btnFileSelect(), Qt::LeftButton);
    EXPECT_EQ(dialog.edFile()->text(), file);
    // The packed file holds no semicolon, so the delimiter goes back to "none", where every two
    // digits make a number: 010203040506 becomes 01,02,03,04,05,06.
    dialog.cbxDelimiter()->setCurrentText(QStringLiteral("none"));
    QTest::mouseClick(dialog.btnImport(), Qt::LeftButton);
    // The count is of stored combinations, not single numbers: six numbers on one line give 1.
    EXPECT_EQ(dialog.InfoLabel()->text(), QStringLiteral("1 numbers inserted  - Finished"));
    EXPECT_FALSE(dialog.ProgBar()->isVisible());
    EXPECT_EQ(column(*module->TblAbbr, "COMBS"), QStringList{QStringLiteral("01,02,03,04,05,06")});

    // This differs from both the seeded "none" and the ";" used above, so finding "|" in the
    // settings afterwards proves that the last choice was saved.
    dialog.cbxDelimiter()->setCurrentText(QStringLiteral("|"));
    QTest::mouseClick(dialog.btnClose(), Qt::LeftButton);
    const RegSettings reg;
    EXPECT_EQ(reg.ReadString(ImportSection, QStringLiteral("LastDelimiter"), {}), QStringLiteral("|"));
    EXPECT_EQ(reg.ReadString(ImportSection, QStringLiteral("LastFile"), {}), file);
}

TEST_F(ImportNumbersDlg, ARefusedFileIsExplainedAndAddsNothing)
{
    // One record is already there, so a count that stays at 1 shows that a refused file neither
    // adds rows nor clears old ones.
    fill(*module->TblAbbr, {QStringLiteral("01,02,03,04,05,06")});
    // Both lines hold five numbers where the game needs six, which is what leads the warning to
    // suggest a Pick 5 game.
    const QString file = writeFile(QStringLiteral("five.txt"), "1;2;3;4;5\n6;7;8;9;10\n");
    TfrmImportNumbers dialog(*module, *module->TblAbbr, shape);
    dialog.show();
    dialog.cbxDelimiter()->setCurrentText(QStringLiteral(";"));
    ScriptedPrompt prompt;
    EXPECT_EQ(dialog.ImportNumbersFile(file), 0);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Warning);
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The numbers in the file can not be for the Lotto 6 game!\r\nThey could be for a Pick 5 "
                             "game.\r\nPlease, check your file and/or load the proper game and try again!"));
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(dialog.InfoLabel()->text(), QStringLiteral("No numbers to insert - Finished"));
    EXPECT_EQ(module->TblAbbr->RecordCount(), 1);

    // Forgets the first warning, so that the comparison below sees only the message about the
    // missing file.
    prompt.clear();
    const QString missing = TestEnv::home() + QStringLiteral("missing.txt");
    EXPECT_EQ(dialog.ImportNumbersFile(missing), 0);
    EXPECT_EQ(prompt.messageTexts(),
              QStringList{QStringLiteral("Selected file does not exist! \"") + missing + QStringLiteral("\"")});
    EXPECT_FALSE(dialog.ProgBar()->isVisible());
    EXPECT_EQ(module->TblAbbr->RecordCount(), 1);
}

// The file read with another delimiter than its own, then a file whose first row repeats a number: the warning
// says what was read, not that the numbers could be for another game.
TEST_F(ImportNumbersDlg, AWrongDelimiterOrARepeatedNumberIsNamed)
{
    const QString commas = writeFile(QStringLiteral("commas.txt"), "01,02,03,04,05,06\r\n07,08,09,10,11,12\r\n");
    // The first row has the six fields the game needs but only five different numbers. The message
    // names the repeat as 05, padded to two digits, while quoting the line as written. The second
    // row is valid, yet the table must stay empty: one bad row refuses the whole file.
    const QString twice = writeFile(QStringLiteral("twice.txt"), "1;2;3;4;5;5\r\n7;8;9;10;11;12\r\n");
    TfrmImportNumbers dialog(*module, *module->TblAbbr, shape);
    dialog.show();
    ScriptedPrompt prompt;
    dialog.cbxDelimiter()->setCurrentText(QStringLiteral(";"));
    // Both files go through the same dialog and prompt without a clear between them, so the
    // messages pile up and are compared in this order.
    for (const QString& file : {commas, twice}) {
        dialog.edFile()->setText(file);
        QTest::mouseClick(dialog.btnImport(), Qt::LeftButton);
    }
    EXPECT_EQ(prompt.messageTexts(),
              (QStringList{QStringLiteral("The numbers in the file can not be for the Lotto 6 game!\r\n"
                                          "No line of the file holds the delimiter \";\". Its first line reads:\r\n"
                                          "\"01,02,03,04,05,06\"\r\n"
                                          "Please, check your file and/or load the proper game and try again!"),
                           QStringLiteral("The numbers in the file can not be for the Lotto 6 game!\r\n"
                                          "The line \"1;2;3;4;5;5\" holds 05 more than once.\r\n"
                                          "Please, check your file and/or load the proper game and try again!")}));
    EXPECT_EQ(module->TblAbbr->RecordCount(), 0);
}

TEST_F(ImportNumbersDlg, AnErrorWhileStoringAsksAndNoStops)
{
    // The file itself is valid for a six-number game, so the failure can only come from the
    // storing step, not from the checks on the file's contents.
    const QString file = writeFile(QStringLiteral("six.txt"), "1;2;3;4;5;6\n");
    TfrmImportNumbers dialog(*module, *module->TblAbbr, shape);
    dialog.show();
    dialog.cbxDelimiter()->setCurrentText(QStringLiteral(";"));
    // The table's folder is a file now: the combination table cannot be made again for another pick size.
    CurrentGame.Selection = 0;
    ScriptedPrompt prompt;
    // Answering No to the question ends the import: it returns 0 and reports the abort.
    prompt.expectAsk(QStringLiteral("Continue ?"), mbNo);
    EXPECT_EQ(dialog.ImportNumbersFile(file), 0);
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("Updating was aborted!")});
    // The text lacks the " - Finished" that a refused file ends with, which tells an aborted run
    // from one that ran to its end.
    EXPECT_EQ(dialog.InfoLabel()->text(), QStringLiteral("No numbers to insert"));
}

TEST_F(ImportNumbersDlg, LooksRightAtItsSizeAndAt800By600)
{
    TfrmImportNumbers dialog(*module, *module->TblAbbr, shape);
    dialog.show();
    // The path only fills the field with a longer text containing spaces; nothing is imported
    // here.
    dialog.edFile()->setText(TestEnv::home() + QStringLiteral("systems/my lotto system.txt"));
    // Set by hand, because no scan runs in this test and the layout should be checked with a busy
    // message showing.
    dialog.InfoLabel()->setText(QStringLiteral("Please wait.  Scanning file..."));
    ui_checks::checkAndShoot(dialog, QStringLiteral("import-numbers"));
    // The same dialog keeps its texts and is checked a second time, so the layout has to follow a
    // resize while it is open.
    dialog.resize(800, 600);
    ui_checks::checkAndShoot(dialog, QStringLiteral("import-numbers-800x600"));
}

}   // namespace
