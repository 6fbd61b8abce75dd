/*
 * Drives the draw import window and the clipboard editing window with real clicks, then checks the
 * table rows, the label texts, the stored settings and the messages raised. A test builds a table,
 * opens a window on it, sets the fields and presses a button. The fixture's prompt gives the
 * answers to questions and file pickers, so an answer must be queued before the click that needs
 * it. An import runs as a job while the event loop turns, so results may be read only once the
 * window reports that it is no longer running. The layout tests measure the child widgets at two
 * window sizes and save pictures of them.
 */
#include "../DrawTestTables.h"
#include "JobHold.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"

#include "common/GameRecord.h"
#include "data/SettingsSections.h"
#include "data/ui/ClipboardForm.h"
#include "data/ui/ImportDrawsForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {

// Each test gets its own fixture object and so its own prompt and temporary directory. The format
// settings are the exception: they are shared by the process, which is why they are saved and put
// back.
class ImportFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        // The function hands out the shared settings themselves, so they are copied before being
        // overwritten with defaults. Without the copy, a test that runs later in the same process
        // would see whatever this one left behind.
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }

    // Writes the bytes as given, so a test chooses its own line ends, and returns the full path.
    // The file goes away with dir_ when the fixture is destroyed.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    // Update, as a click starts it, and the event loop until the import has ended.
    static void clickUpdate(TfrmImportDraws& dlg)
    {
        // The click only starts the run, so the helper then waits for running() to turn false. A
        // failed ASSERT returns from this helper alone and the calling test carries on, so the
        // checks after it may fail as well.
        QTest::mouseClick(dlg.btnUpdate, Qt::LeftButton);
        ASSERT_TRUE(test_support::waitFor([&dlg] { return !dlg.running(); }));
    }

    static void showAndSettle(QWidget& w)
    {
        w.show();
        // Visibility and geometry are dependable only once the window is on screen, so tests call
        // this before they click, measure or take pictures.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

    // What a person would see wrong: visible widgets of the window that overlap, and texts cut short.
    static QStringList layoutFaults(QWidget& window)
    {
        // Returns one line of text for each fault and an empty list when the layout is good, so a
        // failing test can print the whole list. Only direct children are looked at, because their
        // geometry is in the window's own coordinates and can be compared without mapping. Hidden
        // widgets and menus take no room in the layout and are skipped.
        QStringList faults;
        QList<QWidget*> shown;
        for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !qobject_cast<QMenu*>(w))
                shown << w;
        // Starting j at i + 1 compares each pair once and no widget with itself. Widgets that
        // merely touch pass: one at x 0 with width 100 covers pixels 0 to 99, so a neighbour at x
        // 100 shares none with it.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    faults << QStringLiteral("%1 overlaps %2").arg(describe(shown[i]), describe(shown[j]));
        for (QWidget* w : shown) {
            // This case comes first because an eliding label may rightly be narrower than its
            // text; what counts is whether the text it shows is still the whole text.
            if (auto* e = qobject_cast<ElidedLabel*>(w)) {
                if (e->shownText() != e->text())
                    faults << QStringLiteral("%1 cut to \"%2\"").arg(describe(w), e->shownText());
            } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                const auto* label = qobject_cast<QLabel*>(w);
                // A label that wraps may be narrower than its size hint, since it can grow
                // downwards instead. Other labels and buttons need at least the hinted width to
                // show their text.
                if (!(label && label->wordWrap()) && w->width() < w->sizeHint().width())
                    faults << QStringLiteral("%1 narrower than its text").arg(describe(w));
            }
            if (!window.rect().contains(w->geometry()))
                faults << QStringLiteral("%1 outside the window").arg(describe(w));
        }
        return faults;
    }

    // Names a widget in a fault line as class, object name and text, in the form QLabel(name
    // "text"). The text stays empty for widgets that are neither labels nor buttons.
    static QString describe(const QWidget* w)
    {
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        return QStringLiteral("%1(%2 \"%3\")").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
    }

    ScriptedPrompt prompt;
    QTemporaryDir dir_;
    FormatSettings saved_;
};

}   // namespace

TEST_F(ImportFormsTest, ImportWindowRemembersItsChoicesAndImports)
{
    // Three lines: a header, which cannot be read as a draw, and two draws. The counts expected
    // further down follow from this.
    const QString file = writeFile("draws.csv", "Date;N1;N2;N3;N4;N5;N6;B\r\n01/15/2005;3;12;25;31;40;44;7\r\n"
                                                "01/22/2005;5;6;7;8;9;10;11\r\n");
    {
        // The settings are written before the window is created, because the window takes its
        // starting choices from them. The inner block also ends this settings object first.
        RegSettings reg;
        reg.WriteString(SettingsSection(), "LastDelimiter", ";");
        reg.WriteString(SettingsSection(), "LastFile", file);
        reg.WriteString(SettingsSection(), "LastDTFormat", "mm/dd/yyyy");
    }
    auto table = drawsTable(lotto649());
    TfrmImportDraws dlg(*table, lotto649());
    QSignalSpy changed(&dlg, &TfrmImportDraws::drawsChanged);
    showAndSettle(dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Import Draws"));
    EXPECT_EQ(dlg.cbxDelimiter->currentText(), QStringLiteral(";"));
    EXPECT_EQ(dlg.edFile->text(), file);
    EXPECT_EQ(dlg.cbxDTFormat->currentText(), QStringLiteral("mm/dd/yyyy"));
    // The example joins a sample date in the chosen format and number marks with the chosen
    // delimiter, so it depends on both boxes.
    EXPECT_EQ(dlg.lblFormatExample->text(), QStringLiteral("12/31/2001;#;#;#;#;#;..."));
    EXPECT_TRUE(dlg.btnUpdate->isEnabled());
    EXPECT_FALSE(dlg.ProgBar->isVisible());

    // The example follows the choices; Update needs an existing file.
    dlg.cbxDelimiter->setEditText("tab\t");
    // The box now holds the word tab followed by a real tab character. Only the tab character
    // separates the fields here; the word does not show up in the example.
    EXPECT_EQ(dlg.lblFormatExample->text(), QStringLiteral("12/31/2001\t#\t#\t#\t#\t#\t..."));
    dlg.cbxDelimiter->setEditText(";");
    dlg.edFile->setText(dir_.filePath("missing.csv"));
    EXPECT_FALSE(dlg.btnUpdate->isEnabled());
    dlg.edFile->setText(file);
    ASSERT_TRUE(dlg.btnUpdate->isEnabled());

    clickUpdate(dlg);
    // The stored form differs from the file: 01/15/2005 with 3;12;25;31;40;44;7 becomes 2005-01-15
    // 00:00, the numbers padded to two digits and joined by commas, and the last number behind its
    // own bar as 07.
    EXPECT_EQ(rowsOf(*table), (QStringList{"2005-01-15 00:00|03,12,25,31,40,44|07", "2005-01-22 00:00|05,06,07,08,09,10|11"}));
    EXPECT_EQ(dlg.InfoLabel->text(), QStringLiteral("2 draws stored, 1 line refused - Finished"));
    EXPECT_TRUE(dlg.drawsUpdated());
    // The signal comes once for the run, not once for each of the two draws.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(prompt.messages().size(), 1u);   // the header line
    EXPECT_TRUE(prompt.messageTexts()[0].startsWith("1 line of the file was not imported:\nLine 1: Date;N1"));
    EXPECT_FALSE(dlg.ProgBar->isVisible());
    EXPECT_EQ(dlg.btnClose->text(), QStringLiteral("&Close"));

    // Again: nothing new; the window still counts as having stored draws.
    prompt.clear();
    clickUpdate(dlg);
    // The table already holds both dates, so the lines are counted as already stored and not as
    // refused. The header is refused again, and the signal count stays at 1 because nothing
    // changed.
    EXPECT_EQ(dlg.InfoLabel->text(), QStringLiteral("0 draws stored, 1 line refused, 2 dates already stored - Finished"));
    EXPECT_EQ(changed.count(), 1);

    const QString picked = writeFile("other.txt", "x");
    // Queued before the click, because the button asks for the file name at once and the answer
    // must be waiting.
    prompt.expectOpenFile(picked);
    QTest::mouseClick(dlg.btnFileSelect, Qt::LeftButton);
    EXPECT_EQ(dlg.edFile->text(), QDir::toNativeSeparators(picked));

    // Neither this format nor the picked file is ever imported. Finding them in the settings
    // afterwards shows that closing the window stores the choices, not a successful run.
    dlg.cbxDTFormat->setEditText("dd-mmm-yyyy");
    QTest::mouseClick(dlg.btnClose, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    RegSettings reg;
    EXPECT_EQ(reg.ReadString(SettingsSection(), "LastFile", ""), QDir::toNativeSeparators(picked));
    EXPECT_EQ(reg.ReadString(SettingsSection(), "LastDTFormat", ""), QStringLiteral("dd-mmm-yyyy"));
    EXPECT_EQ(reg.ReadString(SettingsSection(), "LastDelimiter", ""), QStringLiteral(";"));
}

// Close while a run goes on stops it, and the table is left as it was.
TEST_F(ImportFormsTest, CloseDuringARunCancelsIt)
{
    // The first field runs from 38000 to 40999, so no two lines share it, and seven numbers
    // follow. The format box is left empty to go with these plain numbers.
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += QStringLiteral("%1,1,2,3,4,5,6,7\n").arg(38000 + i).toLatin1();
    const QString file = writeFile("many.txt", lines);
    auto table = drawsTable(lotto649());
    addDraws(*table, {"2005-01-08|01,02,03,04,05,06|07"});
    // Taken after one draw has been put in, so the later comparison would notice a lost row as
    // well as an added one.
    const QStringList before = rowsOf(*table);
    TfrmImportDraws dlg(*table, lotto649());
    showAndSettle(dlg);
    dlg.cbxDelimiter->setEditText(",");
    dlg.cbxDTFormat->setEditText("");
    dlg.edFile->setText(file);
    // Held at its start, however fast its worker is: the click on Close meets it running.
    test_support::HoldJobAtStart hold([&dlg] { return dlg.importJob(); });
    // The click is made directly and not through clickUpdate, which would wait for the end of a
    // run that is being held at its start.
    QTest::mouseClick(dlg.btnUpdate, Qt::LeftButton);
    ASSERT_TRUE(hold.waitHeld());
    // Read into a variable now, because the button text, the bar and running() all change once the
    // run has been cancelled. The value is checked further down.
    const bool seenRunning =
        dlg.running() && dlg.btnClose->text() == QStringLiteral("&Cancel") && dlg.ProgBar->isVisible();
    QTest::mouseClick(dlg.btnClose, Qt::LeftButton);
    // The click on Close only asks the run to stop. The result, the table and the label are final
    // when running() is false, so they are read after this wait.
    ASSERT_TRUE(test_support::waitFor([&dlg] { return !dlg.running(); }));
    EXPECT_TRUE(seenRunning);
    EXPECT_EQ(dlg.lastResult().end, ImportEnd::Cancelled);
    EXPECT_EQ(rowsOf(*table), before);
    EXPECT_FALSE(dlg.drawsUpdated());
    EXPECT_TRUE(dlg.isVisible());   // the click stopped the run, not the window
    EXPECT_EQ(dlg.InfoLabel->text(), QStringLiteral("Updating was cancelled - no draws were changed"));
}

// The real 6-of-49 history ("June 12, 1982", quoted) with a format that does not fit: every line is refused, the
// reason names the date text and the format, the result line counts stored and refused lines, and the letters a
// format is written in are in sight, so "mmmm d, yyyy" can be found and then imports the file.
TEST_F(ImportFormsTest, RealHistoryWithTheWrongDateFormatSaysWhatDidNotMatch)
{
    // The separator is shared by the process, so it is saved here and put back on the last line of
    // the test. Setting it to a comma makes the counts read as 3,623 on any machine.
    const QString savedSeparator = ThousandSeparatorText;
    ThousandSeparatorText = QStringLiteral(",");
    auto table = drawsTable(lotto649());
    TfrmImportDraws dlg(*table, lotto649());
    showAndSettle(dlg);
    dlg.cbxDelimiter->setEditText(",");
    dlg.cbxDTFormat->setEditText("mm/dd/yyyy");
    dlg.edFile->setText(TestEnv::realData("lotto649-draws.csv"));
    EXPECT_TRUE(dlg.lblDateLetters->isVisible());
    // The label and the tool tip must both carry the example and the letters, so one loop checks
    // the two texts alike.
    for (const QString& help : {dlg.lblDateLetters->text(), dlg.cbxDTFormat->toolTip()}) {
        EXPECT_TRUE(help.contains("mmmm d, yyyy")) << help.toStdString();
        EXPECT_TRUE(help.contains("mmm mmmm: month name")) << help.toStdString();
    }

    clickUpdate(dlg);
    EXPECT_EQ(dlg.InfoLabel->text(), QStringLiteral("0 draws stored, 3,623 lines refused - Finished"));
    EXPECT_TRUE(rowsOf(*table).isEmpty());
    EXPECT_FALSE(dlg.drawsUpdated());
    // One message covers the whole run, however many lines were refused.
    ASSERT_EQ(prompt.messages().size(), 1u);
    const QString message = prompt.messages()[0].text;
    EXPECT_TRUE(message.startsWith("3,623 lines of the file were not imported:\nMost dates do not match the date format")) << message.toStdString();
    // The date contains the delimiter, but its quotes keep it in one field. The reason must
    // therefore name all of "June 12, 1982" and not stop at the comma.
    EXPECT_TRUE(message.contains("\nLine 2: \"June 12, 1982\",3,11,12,14,41,43,13  (date not readable: \"June 12, 1982\" "
                                 "does not match the format \"mm/dd/yyyy\")"))
        << message.toStdString();
    EXPECT_FALSE(message.contains("On format:"));
    ui_checks::expectReadable(dlg);
    ui_checks::save(dlg, QStringLiteral("import_draws_wrong_format.png"));
    {
        // The prompt only records the text, so a real message box is built from it here to get a
        // picture of how the long message looks.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Import Draws"), message, QMessageBox::Ok, &dlg);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        ui_checks::save(box, QStringLiteral("import_draws_wrong_format_message.png"));
    }

    // Drops the first run's message, so that the count of one further down belongs to the second
    // run alone.
    prompt.clear();
    dlg.cbxDTFormat->setEditText("mmmm d, yyyy");
    clickUpdate(dlg);
    // 3,621 stored and 2 refused add up to the 3,623 lines refused before. The first run stored
    // nothing, so the table's record count equals the stored count exactly.
    EXPECT_EQ(dlg.InfoLabel->text(), QStringLiteral("3,621 draws stored, 2 lines refused - Finished"));
    EXPECT_EQ(table->RecordCount(), 3621);
    // Two lines of 3,623 are not most: the message lists them and says nothing of the format.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith("2 lines of the file were not imported:\nLine "))
        << prompt.messages()[0].text.toStdString();
    EXPECT_FALSE(prompt.messages()[0].text.contains("Most dates")) << prompt.messages()[0].text.toStdString();
    ThousandSeparatorText = savedSeparator;
}

TEST_F(ImportFormsTest, ImportWindowLayout)
{
    auto table = drawsTable(lotto649());
    TfrmImportDraws dlg(*table, lotto649());
    showAndSettle(dlg);
    dlg.edFile->setText(dir_.filePath("a file with a long name that does not fit the box at all.csv"));
    dlg.InfoLabel->setText("2 draws updated  - Finished");
    // Both sizes are read when the list is built, before the first resize, so the first pass uses
    // the opening size and the second the smallest size the layout asks for.
    for (const QSize size : {dlg.size(), dlg.minimumSizeHint()}) {
        dlg.resize(size);
        // Lets the event loop carry out the pending layout; the geometry measured next would
        // otherwise still be the old one.
        QTest::qWait(20);
        EXPECT_TRUE(layoutFaults(dlg).isEmpty()) << layoutFaults(dlg).join('\n').toStdString();
        const QString png = TestEnv::outputFolder() + QStringLiteral("import_draws_%1x%2.png").arg(size.width()).arg(size.height());
        EXPECT_TRUE(dlg.grab().save(png)) << png.toStdString();
    }
    // Long texts elide instead of widening the window.
    const int width = dlg.width();
    // The window still has the minimum size from the last pass, so there is no spare room that
    // could hide a widening.
    dlg.cbxDTFormat->setEditText("dddd, mmmm d, yyyy \"at a very long literal text\" hh:nn:ss");
    dlg.InfoLabel->setText(QString(200, 'x'));
    QTest::qWait(20);
    EXPECT_EQ(dlg.width(), width);
    // The label must really have cut the 200 letters, and its tool tip must still give them in
    // full.
    EXPECT_NE(dlg.InfoLabel->shownText(), dlg.InfoLabel->text());
    EXPECT_EQ(dlg.InfoLabel->toolTip(), dlg.InfoLabel->text());
    // Measured while the long texts are set, so they must not raise the minimum either: the window
    // has to fit a 640 by 480 screen.
    EXPECT_LE(dlg.minimumSizeHint().width(), 640);
    EXPECT_LE(dlg.minimumSizeHint().height(), 480);
}

// Makes the same edit twice: first left with Cancel, which must leave the table alone, then with
// OK, which must replace the rows.
TEST_F(ImportFormsTest, ClipboardWindowEditsDraws)
{
    auto table = drawsTable(lotto649());
    addDraws(*table, {"2005-01-08|01,02,03,04,05,06|07", "2005-01-15|03,12,25,31,40,44|09"});
    ClipboardGame game;
    game.shape = lotto649();
    game.drawDateFormat = "mm/dd/yyyy";

    {
        TFrmCombClpBoard window(*table, TFrmCombClpBoard::Mode::Draws, game);
        showAndSettle(window);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Select/Copy Numbers"));
        // Each row becomes one line of date, numbers and bonus number with three spaces between
        // them, the date written in the format set in game.
        EXPECT_EQ(window.RedCombs->toPlainText(),
                  QStringLiteral("01/08/2005   01,02,03,04,05,06   07\n01/15/2005   03,12,25,31,40,44   09"));
        // The flag is shared and not a member of the window. Filling the editor on opening must
        // not count as an edit; only the later change of text sets it.
        EXPECT_FALSE(CombTextChanged);

        // The context menu offers what can be done.
        window.pMenClipBoardPopup();
        // The menu entries are brought up to date by the popup handler, which is why it is called
        // again after each change. With nothing selected there is nothing to cut or copy.
        EXPECT_FALSE(window.mnCut->isEnabled());
        EXPECT_FALSE(window.mnCopy->isEnabled());
        EXPECT_TRUE(window.mnSelectAll->isEnabled());
        EXPECT_FALSE(window.mnDelete->isVisible());
        window.mnSelectAll->trigger();
        window.pMenClipBoardPopup();
        EXPECT_TRUE(window.mnCut->isEnabled());
        window.mnCopy->trigger();
        window.pMenClipBoardPopup();
        // Compared with the real clipboard and not with a fixed answer, so the check also holds
        // where the copy left the clipboard empty.
        EXPECT_EQ(window.mnPaste->isEnabled(), !QApplication::clipboard()->text().isEmpty());

        window.RedCombs->setPlainText("01/08/2005   01,02,03,04,05,06   07\n01/22/2005   05,06,07,08,09,10   11\n");
        EXPECT_TRUE(CombTextChanged);
        // The text ends in a line break, so the editor holds a third, empty line; it is not
        // counted.
        EXPECT_EQ(window.lblRowCount->text(), QStringLiteral("2 Lines"));
        QTest::mouseClick(window.CancelBtn, Qt::LeftButton);
        EXPECT_FALSE(window.result().replaced);
    }
    EXPECT_EQ(table->RecordCount(), 2);
    // Rows count from 0, so row 1 is the second draw, 2005-01-15, still with its old numbers.
    EXPECT_EQ(table->ValueAt(1, 1).toString(), QStringLiteral("03,12,25,31,40,44"));

    TFrmCombClpBoard window(*table, TFrmCombClpBoard::Mode::Draws, game);
    QSignalSpy replaced(&window, &TFrmCombClpBoard::rowsReplaced);
    showAndSettle(window);
    window.RedCombs->setPlainText("01/08/2005   01,02,03,04,05,06   07\n01/22/2005   05,06,07,08,09,10   11\n");
    prompt.expectAsk(QStringLiteral("Draws will be updated to reflect your edits! Continue?"), mbYes);
    QTest::mouseClick(window.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(window.result().replaced);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_FALSE(window.isVisible());
    // The text replaces the table's content and is not merged into it: 2005-01-15 is missing from
    // the edited text and so is gone from the table.
    EXPECT_EQ(rowsOf(*table), (QStringList{"2005-01-08 00:00|01,02,03,04,05,06|07", "2005-01-22 00:00|05,06,07,08,09,10|11"}));
}

TEST_F(ImportFormsTest, ClipboardWindowLayout)
{
    auto table = drawsTable(lotto649());
    QStringList rows;
    // Stopping at 28 keeps every date valid, since February 2005 has 28 days.
    for (int i = 1; i <= 28; ++i)
        rows << QStringLiteral("2005-02-%1|01,02,03,04,05,06|07").arg(i);
    addDraws(*table, rows);
    ClipboardGame game;
    game.shape = lotto649();
    TFrmCombClpBoard window(*table, TFrmCombClpBoard::Mode::Draws, game);
    showAndSettle(window);
    window.RedCombs->appendPlainText("01/08/2005 3 12 25 31 40 44 7");
    // The 28 draws and the appended line make 29. The new line has single spaces and unpadded
    // numbers, and it counts like the others.
    EXPECT_EQ(window.lblRowCount->text(), QStringLiteral("29 Lines"));
    for (const QSize size : {window.size(), window.minimumSizeHint()}) {
        window.resize(size);
        QTest::qWait(20);
        EXPECT_TRUE(layoutFaults(window).isEmpty()) << layoutFaults(window).join('\n').toStdString();
        const QString png = TestEnv::outputFolder() + QStringLiteral("clipboard_%1x%2.png").arg(size.width()).arg(size.height());
        EXPECT_TRUE(window.grab().save(png)) << png.toStdString();
    }
}
