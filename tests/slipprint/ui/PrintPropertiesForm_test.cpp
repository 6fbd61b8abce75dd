/*
 * Drives the slip layout window, its distance edits and its skip list the way a user does, then
 * checks what is shown, stored and printed. A case first puts values in the settings through
 * writeLayout or in the one-row games table, then builds the window and makes its checks while the
 * modal loop runs. Slip printing goes to a PDF printer owned by the fixture, and the printing
 * cases render that file back to pixels. The game, the games table hook, the printer device, the
 * dialog links and the decimal separator are global state, so cases set them before the window
 * opens and TearDown or a destructor undoes the hooks.
 */
#include "../SlipPdfSupport.h"
#include "../SlipTestSupport.h"
#include "PrinterChoiceAnswer.h"
#include "UiChecks.h"
#include "ScriptedPrompt.h"

#include "data/GameSession.h"
#include "common/ui/WindowRoutines.h"
#include "data/GamesTable.h"
#include "data/table/Field.h"
#include "data/table/Table.h"
#include "slipprint/GameLayoutParams.h"
#include "slipprint/SlipLayoutEntry.h"
#include "slipprint/ui/NumEdit.h"
#include "slipprint/ui/PrintBoxesToSkip.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/PrintPropertiesForm.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
// The games table of the slip tests: one row for the open game, filled as a case needs.
struct ParamsTable {
    Table t;
    ParamsTable()
    {
        DefineGameParams(t);
        t.CreateDataSet();
        EnsureGameNameIndex(t);
        t.Append();
        t.FieldByName(QStringLiteral("GAMENAME")).SetAsString(QStringLiteral("LOTTO 649"));
        t.Post();
        // The hook hands out the address of this object's own table, so the object must stay where
        // it was built. The destructor puts an empty hook back before the table goes away.
        TheGameLayoutTable() = GamesTableForSlips([this] { return &t; });
    }
    ~ParamsTable() { TheGameLayoutTable() = GameLayoutTable(); }
    // The type of the variant picks the setter: 2 is stored as an integer, 15.5 as a float,
    // anything else as text. A distance is therefore passed as 40.0, not 40, to take the float
    // path.
    void set(const char* field, const QVariant& value)
    {
        // Finds the row anew before editing, because the code under test works on the same table
        // and may have moved its current record.
        t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 649")});
        t.Edit();
        Field& f = t.FieldByName(QString::fromLatin1(field));
        if (value.typeId() == QMetaType::Int)
            f.SetAsInteger(value.toInt());
        else if (value.typeId() == QMetaType::Double)
            f.SetAsFloat(value.toDouble());
        else
            f.SetAsString(value.toString());
        t.Post();
    }
    // The twelve print values of the 2 x 2 fixture, in millimetres.
    void setMeasured(double top = 38)
    {
        set("PNLSACROSS", 2);
        set("PNLSDOWN", 2);
        set("BOXSACROSS", 10);
        set("BOXSDOWN", 5);
        set("TOPMARGIN", top);
        set("LEFTMARGIN", 15.5);
        set("BOXWIDTH", 3.75);
        set("BOXHEIGHT", 1.75);
        set("BOXVPITCH", 3.875);
        set("BOXHPITCH", 6.35);
        set("PNLVPITCH", 25.0);
        set("PNLHPITCH", 70.0);
    }
    // A null field comes back as an invalid variant, so isValid() tells "never written" from an
    // empty text or 0. Floats come back as double and other types as text, which is why STARTROW
    // is read with toInt().
    QVariant value(const char* field)
    {
        t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 649")});
        const Field& f = t.FieldByName(QString::fromLatin1(field));
        if (f.IsNull())
            return {};
        if (f.DataType() == FieldType::Float)
            return f.AsFloat();
        return f.AsString();
    }
};

class PrintPropertiesFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        // The expected texts, such as "38.000", are written with a point, so the separator is
        // fixed here.
        DecimalSeparatorText = QStringLiteral(".");
        pdf.setOutputFormat(QPrinter::PdfFormat);
        // The resolution at which the printed page is rendered later, so one printer dot matches
        // one pixel when box places are compared.
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        folder = TestEnv::home() + QStringLiteral("pdf/");
        QDir().mkpath(folder);
        pdf.setOutputFileName(folder + QStringLiteral("test.pdf"));
        // The device is fully set up before it is handed over. The former one is kept for
        // TearDown, since a pointer to this fixture's printer must not outlive the case.
        previous = SetSlipPrinterDevice(&pdf);
        // Layouts are stored per game and printer name, so the cases must write them under the
        // name the window will look up for this device.
        printer = CurrentPrinterName(&pdf);
    }
    // Runs while the fixture's members still exist, so the global device pointer is replaced
    // before the PDF printer is destroyed. The dialog links are emptied because a case may have
    // put in a lambda that refers to its local variables.
    void TearDown() override
    {
        SetSlipPrinterDevice(previous);
        ThePrintDialogLinks() = PrintDialogLinks();
        DecimalSeparatorText.clear();
    }

    // Shows the window modally and runs `step` once it is up; the window is closed afterwards if still open.
    void showAndRun(TPrintPropertiesForm& w, const std::function<void()>& step)
    {
        // The timer can only fire once exec() runs the event loop, so the step finds the window
        // already shown. References captured here stay valid because exec() does not return before
        // the window closes. An ASSERT that fails in the step leaves just the step, and the reject
        // below still ends the loop.
        QTimer::singleShot(0, &w, [&] {
            step();
            if (w.isVisible())
                w.reject();
        });
        w.exec();
    }

    QPrinter pdf{QPrinter::HighResolution};
    QPrinter* previous = nullptr;
    QString printer;
    QString folder;
};

// Collects the distance texts in the order findChildren gives, which stays the same for one
// window, so two calls can be compared as whole lists.
QStringList distanceTexts(const TPrintPropertiesForm& w)
{
    QStringList texts;
    for (const TNumEdit* e : w.findChildren<TNumEdit*>())
        texts << e->text();
    return texts;
}
}

TEST_F(PrintPropertiesFormTest, AGameNeverMeasuredTakesTheGamesTableElseItsDefinition)
{
    struct Case {
        const char* name;
        bool tableComplete;
        int panelsAcross, panelsDown;
        const char *top, *left, *width, *height, *panelVPitch;
    };
    // In the second case the table holds a top margin of 40 and nothing else, yet 38.000 is
    // expected: an incomplete table is passed over as a whole, not mixed with the definition.
    const Case cases[] = {
        {"the games table's values", true, 2, 2, "40.000", "15.500", "3.750", "1.750", "25.000"},
        {"the definition's", false, 2, 5, "38.000", "15.500", "3.750", "1.750", "19.375"},
    };
    for (const Case& c : cases) {
        // Both passes start from a fresh game, so nothing from the first window can serve as saved
        // values for the second.
        resetGame();
        ParamsTable table;
        if (c.tableComplete)
            table.setMeasured(40);
        else
            table.set("TOPMARGIN", 40.0);
        // Set before the window is built, so the values are there whenever the window falls back
        // on the game's definition.
        CurrentGame.PanelRows = 10;
        CurrentGame.PanelCols = 5;
        ScriptedPrompt prompt;
        TPrintPropertiesForm w;
        showAndRun(w, [&] {
            EXPECT_EQ(prompt.messageTexts(), QStringList{NoSavedValuesMessage}) << c.name;
            EXPECT_EQ(prompt.beeps(), 1) << c.name;
            EXPECT_EQ(w.edPAcross->value(), c.panelsAcross) << c.name;
            EXPECT_EQ(w.edPDown->value(), c.panelsDown) << c.name;
            EXPECT_EQ(w.edBAcross->value(), 10) << c.name;
            EXPECT_EQ(w.edBTop->text(), QString::fromLatin1(c.top)) << c.name;
            EXPECT_EQ(w.edBLeft->text(), QString::fromLatin1(c.left)) << c.name;
            EXPECT_EQ(w.edBWidth->text(), QString::fromLatin1(c.width)) << c.name;
            EXPECT_EQ(w.edBHeight->text(), QString::fromLatin1(c.height)) << c.name;
            EXPECT_EQ(w.edPVPitch->text(), QString::fromLatin1(c.panelVPitch)) << c.name;
            EXPECT_EQ(w.edPAcross->minimum(), 1) << c.name;
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Ticket Printing Properties - Lotto 649 - ") + printer);
        });
    }
}

TEST_F(PrintPropertiesFormTest, ANewPrinterTakesTheGamesTableMarginsAfterItsMessage)
{
    ParamsTable table;
    table.set("TOPMARGIN", 41.0);
    table.set("LEFTMARGIN", 0.0);   // not above 0: 0
    // The game has a layout, but under another printer's name. Box sizes and panel counts are
    // therefore known, while the two margins belong to a printer and must come from the games
    // table.
    writeLayout(Game, QStringLiteral("OtherJet"), StoredLayout());
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    showAndRun(w, [&] {
        EXPECT_EQ(prompt.messageTexts(), QStringList{MarginsNotDefinedMessage});
        EXPECT_EQ(w.edBTop->text(), QStringLiteral("41.000"));
        EXPECT_EQ(w.edBLeft->text(), QStringLiteral("0.000"));
        EXPECT_EQ(w.edBWidth->text(), QStringLiteral("3.750"));   // the game's own values stay
        EXPECT_EQ(w.edPAcross->value(), 2);
    });
}

TEST_F(PrintPropertiesFormTest, InchesAndBackKeepEveryValueAndOkSavesTheLayoutShown)
{
    ParamsTable table;
    StoredLayout s;
    // 6.35 mm is exactly a quarter inch, so the text expected after the switch to inches is 0.250
    // with no rounding.
    s.boxHPitch = QStringLiteral("6.35");
    // These two stored values show up below as the checked "go down" button and as a start row of
    // 3 in the current game.
    s.extra[QStringLiteral("BoxesGoDown")] = QStringLiteral("1");
    s.extra[QStringLiteral("FNameOffset")] = QStringLiteral("3");
    writeLayout(Game, printer, s);
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    showAndRun(w, [&] {
        EXPECT_TRUE(prompt.messageTexts().isEmpty());
        EXPECT_TRUE(w.rdoNumGoDown->isChecked());
        EXPECT_EQ(CurrentGame.StartRow, 3);   // the game follows the window
        // The texts in millimetres are kept to prove that the round trip loses nothing. Going by
        // the rounded text would fail: 1.496 inches times 25.4 is 37.998, not the 38.000 shown
        // before.
        const QStringList mm = distanceTexts(w);
        w.rdoInc->click();
        EXPECT_EQ(w.edBHPitch->text(), QStringLiteral("0.250"));
        EXPECT_EQ(w.edBTop->text(), QStringLiteral("1.496"));   // 38 / 25.4
        w.rdoMil->click();
        EXPECT_EQ(distanceTexts(w), mm);

        // A value typed in inches is kept to the last digit.
        w.rdoInc->click();
        w.edBTop->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        w.edBTop->selectAll();
        QTest::keyClicks(w.edBTop, QStringLiteral("1.625"));
        w.edPDown->setValue(1);
        w.OKButton->click();
    });
    // OK has closed the window by itself. Had it stayed open, showAndRun would have rejected it
    // and the result would differ.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const TSlipLayout l = ReadSlipLayout(RegSettings(), Game, printer);
    // The stored layout is in inches, so the typed 1.625 is compared directly and the untouched
    // left margin as 15.5 / 25.4.
    EXPECT_NEAR(l.Top, 1.625, 1e-12);
    EXPECT_NEAR(l.Left, 15.5 / 25.4, 1e-12);
    EXPECT_NEAR(l.BoxHPitch, 0.25, 1e-12);
    EXPECT_EQ(l.PanelsDown, 1);
    EXPECT_EQ(RegSettings().ReadInteger(GameSection(Game), QStringLiteral("MeasureType"), -1), 1);
    // The games table keeps its first (empty) values and takes the complete layout, in millimetres.
    EXPECT_FALSE(table.value("PREVPRNVAL").isValid());
    // The same margin in the table's unit: 1.625 x 25.4 = 41.275 mm.
    EXPECT_DOUBLE_EQ(table.value("TOPMARGIN").toDouble(), 41.275);
    EXPECT_EQ(table.value("STARTROW").toInt(), 3);

    // Shown again, the window remembers the unit.
    TPrintPropertiesForm again;
    showAndRun(again, [&] {
        EXPECT_TRUE(again.rdoInc->isChecked());
        EXPECT_EQ(again.edBTop->text(), QStringLiteral("1.625"));
    });
}

TEST_F(PrintPropertiesFormTest, ResetRestoresTheKeptValuesInEitherUnit)
{
    ParamsTable table;
    // The kept values are separated by bars: panels across and down, boxes across and down, then
    // the distances, with the top margin fifth and the panel's vertical pitch eleventh. They carry
    // decimal commas and must be read although the separator in use is a point.
    table.set("PREVPRNVAL", QStringLiteral("1|5|10|5|38,000|15,500|3,750|1,750|3,875|6,350|25,000|0,000|M|"));
    writeLayout(Game, printer, StoredLayout());
    for (const bool inches : {false, true}) {
        ScriptedPrompt prompt;
        // The answer must be scripted before the menu entry is triggered, since the reset asks its
        // question during that call.
        prompt.expectAsk(ResetDefaultsQuestion, mbYes);
        TPrintPropertiesForm w;
        showAndRun(w, [&] {
            (inches ? w.rdoInc : w.rdoMil)->click();
            // Moves two values away from the kept ones, so the checks below cannot pass on a reset
            // that does nothing.
            w.edBTop->SetAsMillimeter(50);
            w.edPAcross->setValue(2);
            w.mnResetDefaults->trigger();
            EXPECT_EQ(w.edPAcross->value(), 1);
            EXPECT_EQ(w.edPDown->value(), 5);
            EXPECT_EQ(w.edBAcross->value(), 10);
            // The edit holds the full value and not the one it shows: with inches chosen the text
            // is 1.496, which alone would give 37.998 mm.
            EXPECT_DOUBLE_EQ(w.edBTop->AsMillimeter(), 38);
            EXPECT_DOUBLE_EQ(w.edPVPitch->AsMillimeter(), 25);
            EXPECT_EQ(w.edBTop->text(), inches ? QStringLiteral("1.496") : QStringLiteral("38.000"));
        });
        EXPECT_EQ(prompt.beeps(), 1);
    }
}

TEST_F(PrintPropertiesFormTest, DistanceEditsTakeDigitsAndOneSeparatorAndRefuseWhatNoSlipHas)
{
    ScriptedPrompt prompt;
    TNumEdit e;
    e.show();
    e.setFocus();
    EXPECT_EQ(e.text(), QStringLiteral("0.000"));
    e.selectAll();
    // The letter, the second point, the comma and the minus are refused one by one while typing
    // goes on, so 1, 2, point, 5 and 7 remain.
    QTest::keyClicks(&e, QStringLiteral("1a2.5.,7-"));
    EXPECT_EQ(e.text(), QStringLiteral("12.57"));
    EXPECT_DOUBLE_EQ(e.AsMillimeter(), 12.57);
    EXPECT_DOUBLE_EQ(e.AsInch(), 12.57 / 25.4);

    e.setText(QStringLiteral("3,5"));   // pasted with the other separator
    EXPECT_EQ(e.text(), QStringLiteral("3.5"));
    EXPECT_DOUBLE_EQ(e.AsMillimeter(), 3.5);
    // Neither the refused keys nor the pasted comma may bring up a message; those are kept for
    // texts that cannot be used at all.
    EXPECT_TRUE(prompt.messages().empty());

    struct Case {
        const char* text;
        const char* says;
    };
    // The texts "1e19" and "nan" are forms that common number parsing accepts, so they must be
    // refused for their value and not for their letters.
    for (const Case& c : {Case{"abc", "not a valid floating point value"}, Case{"1e19", "longer than any slip"},
                          Case{"nan", "not a valid"}, Case{"2000", "longer than any slip"}}) {
        // A prompt of its own for each text, so the counts of messages and beeps start from zero.
        ScriptedPrompt quiet;
        e.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(e.text(), QStringLiteral("0")) << c.text;
        EXPECT_EQ(e.AsMillimeter(), 0) << c.text;
        ASSERT_EQ(quiet.messages().size(), 1u) << c.text;
        EXPECT_EQ(quiet.messages()[0].kind, MsgKind::Warning);
        EXPECT_TRUE(quiet.messages()[0].text.contains(QString::fromLatin1(c.says))) << c.text;
        EXPECT_EQ(quiet.beeps(), 1);
    }

    e.setText(QString());
    EXPECT_EQ(e.AsInch(), 0);
    e.SetUnitType(TUnitType::utInch);
    // The unit of the argument does not depend on the unit shown: 25.4 mm appears as 1.000 because
    // the edit was switched to inches.
    e.SetAsMillimeter(25.4);
    EXPECT_EQ(e.text(), QStringLiteral("1.000"));
    // A new precision formats the present value again at once, without a new value being set.
    e.SetEditPrecision(1);
    EXPECT_EQ(e.text(), QStringLiteral("1.0"));
}

TEST_F(PrintPropertiesFormTest, CountEditsTakeDigitsOnlyAndSlipsHoldTwentyPanels)
{
    writeLayout(Game, printer, StoredLayout());
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    showAndRun(w, [&] {
        w.edBAcross->setFocus();
        w.edBAcross->selectAll();
        QTest::keyClicks(w.edBAcross, QStringLiteral("1x2"));
        EXPECT_EQ(w.edBAcross->value(), 12);
        EXPECT_EQ(prompt.beeps(), 1);
        w.edPAcross->setValue(3);
        // The limit down follows from the panels across: 20 / 3 rounded down is 6, as 3 x 7 would
        // be 21 panels. With one panel across, the whole limit is available.
        EXPECT_EQ(w.edPDown->maximum(), 6);
        w.edPAcross->setValue(1);
        EXPECT_EQ(w.edPDown->maximum(), MaxSlipPanels);
    });
}

TEST_F(PrintPropertiesFormTest, TheSkipDialogDropsRowsThatAreNotWholeNumbers)
{
    ParamsTable table;
    ScriptedPrompt prompt;
    // The list is stored as number=count pairs separated by commas, which fill the first and
    // second column of the grid.
    RegSettings().WriteString(GameSection(Game), QStringLiteral("SetOfPrintBoxesToSkip"), QStringLiteral("18=1,42=4"));
    TfrmPrintBoxesToSkip dialog;
    dialog.loadList();
    QTableWidget* grid = dialog.ValueListEditor1;
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("42"));   // from the highest number down
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("1"));

    grid->setRowCount(0);
    // Just the first row has whole numbers that count. The others fail on a fraction, a letter, an
    // empty count and a negative number.
    const QStringList rows[] = {{"9", "2"}, {"30", "1.5"}, {"x", "3"}, {"40", ""}, {"-2", "1"}};
    for (const QStringList& r : rows) {
        // The row count is read before the insertion, so it is the index of the new last row.
        const int row = grid->rowCount();
        grid->insertRow(row);
        grid->setItem(row, 0, new QTableWidgetItem(r[0]));
        grid->setItem(row, 1, new QTableWidgetItem(r[1]));
    }
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The number is written with two digits, so the 9 typed above is stored as 09.
    EXPECT_EQ(RegSettings().ReadString(GameSection(Game), QStringLiteral("SetOfPrintBoxesToSkip"), QString()),
              QStringLiteral("09=2"));
    EXPECT_EQ(table.value("BOXESTOSKIP").toString(), QStringLiteral("09=2"));   // the first list saved

    // A number listed twice is said and nothing changes.
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("9")));
    // "9" and "09" differ as texts but are the same number, so the check for duplicates must
    // compare them as numbers.
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("09")));
    grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("4")));
    // Clears the Accepted left by the first accept(). A result that is still 0 afterwards shows
    // that the second one was refused.
    dialog.setResult(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(prompt.messageTexts().size(), 1);
    EXPECT_TRUE(prompt.messageTexts()[0].contains(QStringLiteral("09")));

    // Shown, it lists the stored list again.
    dialog.resize(420, 360);
    dialog.show();
    QTest::qWait(10);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("09"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Boxes to Advance in: Lotto 649"));
    ui_checks::expectReadable(dialog);
    dialog.grab().save(TestEnv::outputFolder() + QStringLiteral("slip-boxes-to-skip.png"));
}

TEST_F(PrintPropertiesFormTest, TestPrintToPdfMarksEveryBoxFromTheWindowsValues)
{
    // The printed page can only be checked as pixels, which takes this external tool; without it
    // the case is skipped and not failed.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the printed page cannot be read back";
    StoredLayout s;
    s.top = QStringLiteral("60");   // stored; the window's present value below is what prints
    writeLayout(Game, printer, s);
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    int asked = 0;
    // Takes the place of the print dialog. The first call returns false and the second true, so
    // one window goes through a cancelled and a confirmed print.
    w.confirmPrint = [&] {
        ++asked;
        return asked > 1;   // the first test print is cancelled in the print dialog
    };
    showAndRun(w, [&] {
        w.edBTop->SetAsMillimeter(38);
        w.cbxPrintTickNumber->setChecked(true);
        w.edbTopTickNo->SetAsMillimeter(80);
        w.edbLeftTickNo->SetAsMillimeter(30);
        w.btnTestPrint->click();
        // A cancelled print must not even create the file, which is checked before the second
        // click writes it.
        EXPECT_FALSE(QFile::exists(pdf.outputFileName()));
        w.btnTestPrint->click();
    });
    ASSERT_EQ(asked, 2);
    ASSERT_TRUE(QFile::exists(pdf.outputFileName()));
    QProcess render;
    // With -gray and -singlefile, pdftoppm adds .pgm to this stem and no page number, which gives
    // the name loaded below.
    const QString stem = folder + QStringLiteral("test");
    render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                            QStringLiteral("-singlefile"), pdf.outputFileName(), stem});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(stem + QStringLiteral(".pgm"));
    ASSERT_FALSE(page.isNull());
    page.save(TestEnv::outputFolder() + QStringLiteral("slip-layout-test-print.png"));
    int marked = 0;
    for (int pc = 0; pc < 2; ++pc)
        for (int pr = 0; pr < 2; ++pr)
            for (int c = 0; c < 10; ++c)
                for (int r = 0; r < 5; ++r) {
                    // A box counts as marked when its centre is dark. The second probe, 8 pixels
                    // or about 0.7 mm right of its edge, catches marks that are too wide or run
                    // together.
                    const QRect box = boxRect(pc, pr, c, r);
                    marked += qGray(page.pixel(box.center())) < 128;
                    // Between the boxes the slip stays white.
                    EXPECT_GT(qGray(page.pixel(box.right() + 8, box.center().y())), 128);
                }
    // 2 x 2 panels of 10 x 5 boxes.
    EXPECT_EQ(marked, 200);
    // Above the first box, where the stored 60 mm would have put nothing, and the ticket text in blue.
    EXPECT_GT(qGray(page.pixel(boxRect(0, 0, 0, 0).center() - QPoint(0, 60))), 128);
    bool text = false;
    // The search starts at the place set for the ticket text: 80 mm is 80 / 25.4 x 300 = 944
    // pixels down and 30 mm is 354 across. It stops at the first pixel darker than the paper.
    for (int y = 944; y < 1000 && !text; ++y)
        for (int x = 354; x < 500 && !text; ++x)
            text = qGray(page.pixel(x, y)) < 200;
    EXPECT_TRUE(text) << "\"1/1 (Test)\" at the ticket text place";
}

// "Test Print" as the window comes: the program's printer choice, which offers a PDF file, before the slip.
TEST_F(PrintPropertiesFormTest, TestPrintGoesThroughThePrinterChoiceToAPdfFile)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the printed page cannot be read back";
    writeLayout(Game, printer, StoredLayout());
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    const QString file = folder + QStringLiteral("test print.pdf");
    bool answered = false;
    showAndRun(w, [&] {
        // Must exist before the click, because the printer choice opens and is answered while
        // click() is still running.
        test_support::PdfPrinterChoice choice(file, QStringLiteral("printer-choice-slip-test-print"));
        w.btnTestPrint->click();
        answered = choice.answered();
    });
    EXPECT_TRUE(answered);
    // The chosen file replaces the name given in SetUp on the same printer object.
    EXPECT_EQ(pdf.outputFileName(), file);
    const QList<TSmallIntArray> panels = SlipTest::readPanels(SlipTest::renderPage(pdftoppm, file, 1));
    ASSERT_EQ(panels.size(), 4);
    for (const TSmallIntArray& panel : panels)
        EXPECT_EQ(panel.Count(), 50) << "every box marked";
    EXPECT_TRUE(prompt.messageTexts().isEmpty());
}

TEST_F(PrintPropertiesFormTest, ThePreviewAndTheLinkedGameFollowTheWindow)
{
    writeLayout(Game, printer, StoredLayout());
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    showAndRun(w, [&] {
        const SlipPreviewGeometry& g = w.PrintPrevPanel->preview();
        // The preview page keeps the proportions of A4: 243 x 297 / 210 is 343.7, rounded to 344.
        EXPECT_EQ(g.page, QRect(8, 8, 243, 344));
        EXPECT_EQ(g.boxes.size(), 200u);
        w.edBDown->setValue(4);
        // Four panels of 10 x 4 boxes. The geometry is fetched again because the change of the
        // count rebuilds it.
        EXPECT_EQ(w.PrintPrevPanel->preview().boxes.size(), 160u);
        EXPECT_FALSE(w.cbxPrnLinkedGame->isEnabled());   // no linked game
        EXPECT_TRUE(w.Timer1->isActive());
        // A control's hint shows in the information label.
        QStatusTipEvent tip(w.edBWidth->statusTip());
        QCoreApplication::sendEvent(&w, &tip);
        EXPECT_EQ(w.lbInfo->text(), QStringLiteral("The width of a box."));
        EXPECT_TRUE(w.LblHoldtkt->text().contains(QStringLiteral("top right corner")));
    });
    // Checked after exec() has returned: the timer runs while the window is open and stops with
    // it.
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(PrintPropertiesFormTest, ThePrinterButtonSavesAndLoadsTheOtherPrintersValues)
{
    writeLayout(Game, printer, StoredLayout());
    QString chosen = printer;
    // Stands in for the printer setup dialog. It changes the variable that currentPrinter reads,
    // so the window sees another printer once the button's call returns.
    ThePrintDialogLinks().printerSetup = [&] { chosen = QStringLiteral("OtherJet"); };
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    w.currentPrinter = [&] { return chosen; };
    showAndRun(w, [&] {
        w.edBWidth->SetAsMillimeter(4);
        w.edBTop->SetAsMillimeter(39);
        w.btnPrinter->click();
        EXPECT_EQ(prompt.messageTexts(), QStringList{MarginsNotDefinedMessage});
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Ticket Printing Properties - Lotto 649 - OtherJet"));
        EXPECT_EQ(w.edBWidth->text(), QStringLiteral("4.000"));   // saved for the game before the change
        EXPECT_EQ(w.edBTop->text(), QStringLiteral("0.000"));     // the new printer's margin is not known
        EXPECT_EQ(PrinterSection, (QStringList{Game, QStringLiteral("OtherJet")}));
    });
    // The first printer's margin was saved by the button, before the change, and is stored in
    // inches like the box width.
    EXPECT_NEAR(ReadSlipLayout(RegSettings(), Game, printer).Top, 39 / 25.4, 1e-12);
    EXPECT_NEAR(ReadSlipLayout(RegSettings(), Game, printer).BoxWidth, 4 / 25.4, 1e-12);
    EXPECT_FALSE(ReadSlipLayout(RegSettings(), Game, QStringLiteral("OtherJet")).usable());   // closed unsaved

    // The same printer chosen again loads nothing anew.
    ScriptedPrompt quiet;
    TPrintPropertiesForm same;
    // A setup that changes nothing. It also replaces the earlier link, so the window keeps its
    // printer and the unsaved 5 mm must survive the click.
    ThePrintDialogLinks().printerSetup = [] {};
    showAndRun(same, [&] {
        same.edBWidth->SetAsMillimeter(5);
        same.btnPrinter->click();
        EXPECT_EQ(same.edBWidth->text(), QStringLiteral("5.000"));
    });
    EXPECT_TRUE(quiet.messageTexts().isEmpty());
}

TEST_F(PrintPropertiesFormTest, TheWindowAtItsSmallestAndUsualSizesShowsEverythingWhole)
{
    writeLayout(Game, printer, StoredLayout());
    ScriptedPrompt prompt;
    TPrintPropertiesForm w;
    showAndRun(w, [&] {
        for (const QSize size : {QSize(640, 480), QSize(780, 560), QSize(1024, 700)}) {
            w.resize(size);
            // Lets the layout and the scroll bar settle before they are measured.
            QTest::qWait(20);
            const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            // A layout with a larger minimum width would widen the window beyond the size asked
            // for, so this fails when a control no longer fits.
            EXPECT_LE(w.width(), size.width()) << tag.toStdString();
            // The form scrolls down, never across.
            const auto* area = w.findChild<QScrollArea*>(QStringLiteral("FormArea"));
            ASSERT_NE(area, nullptr);
            EXPECT_LE(area->widget()->width(), area->viewport()->width()) << tag.toStdString();
            // Options below the fold are announced until the form is scrolled to its end.
            auto* cue = area->findChild<QLabel*>(QStringLiteral("MoreBelowCue"));
            ASSERT_NE(cue, nullptr);
            const QScrollBar* bar = area->verticalScrollBar();
            EXPECT_EQ(cue->isVisible(), bar->maximum() > 0 && bar->value() < bar->maximum()) << tag.toStdString();
            // The form scrolls at the smallest size; its sheet shows every caption whole.
            ui_checks::expectReadable(w, {}, tag.toStdString());
            w.grab().save(TestEnv::outputFolder() + QStringLiteral("slip-layout-window-") + tag + QStringLiteral(".png"));
            if (bar->maximum() > 0) {
                area->verticalScrollBar()->setValue(bar->maximum());
                EXPECT_FALSE(cue->isVisible()) << tag.toStdString();
                // Back to the top, so the next size again starts with the cue's condition at its
                // beginning.
                area->verticalScrollBar()->setValue(0);
            }
        }
    });
}

// A slip print of a game never measured says so once, opens the installed layout window and, after its OK,
// prints with the layout just saved; after its Cancel it says that it stopped and why.
TEST_F(PrintPropertiesFormTest, PrintingAGameNeverMeasuredOpensTheWindowThenPrintsOrSaysWhyNot)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the printed slip cannot be read back";
    InstallSlipLayoutWindow(nullptr);
    TPrintPropertiesForm* w = SlipLayoutWindow();
    ASSERT_NE(w, nullptr);
    // Cancel comes first, and resetGame clears the way for each pass, so the OK pass also starts
    // from a game without a layout.
    for (const bool ok : {false, true}) {
        resetGame();
        QDir().mkpath(folder);
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool shown = false;
        // Here the print itself opens the window, so showAndRun cannot be used. The timer is set
        // first and fires inside the modal loop that PrintNumbersOnTickets starts.
        QTimer::singleShot(0, w, [&] {
            shown = w->isVisible();
            if (ok) {
                // The user enters the boxes of a panel, as measured, and saves.
                w->edBAcross->setValue(10);
                w->edBDown->setValue(5);
                ui_checks::checkAndShoot(*w, QStringLiteral("slip-layout-window-opened-by-a-print"));
                QTest::mouseClick(w->OKButton, Qt::LeftButton);
            } else {
                QTest::mouseClick(w->CancelButton, Qt::LeftButton);
            }
        });
        ScriptedPrompt prompt;
        TSmallIntArray main{1, 2, 3, 4, 5, 6};
        // Removes what an earlier pass may have left, so the file's existence afterwards tells
        // whether this pass printed.
        QFile::remove(pdf.outputFileName());
        EXPECT_EQ(PrintNumbersOnTickets(main, nullptr, QString()), ok);
        EXPECT_TRUE(shown);
        QStringList said{NoPrintingValuesMessage};
        // After Cancel a second message must follow the first, naming the game and the printer
        // that lack a layout.
        if (!ok)
            said << SlipLayoutMissingText(QString::fromLatin1(Game), printer);
        EXPECT_EQ(prompt.messageTexts(), said);
        ASSERT_EQ(QFile::exists(pdf.outputFileName()), ok);
        if (ok) {
            // The slip bears the six marks of its first panel.
            const QImage page = SlipTest::renderPage(pdftoppm, pdf.outputFileName(), 1);
            ASSERT_FALSE(page.isNull());
            int dark = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    dark += qGray(page.pixel(x, y)) < 128;
            EXPECT_GT(dark, 0);
        }
    }
    // The window was created without a parent, so the case deletes it. SlipLayoutWindow must then
    // return null instead of a dangling pointer, which the signal sent last relies on.
    delete w;
    EXPECT_EQ(SlipLayoutWindow(), nullptr);
    emit GameSession::instance().slipLayoutWanted();   // a closed program's window is not shown
}
