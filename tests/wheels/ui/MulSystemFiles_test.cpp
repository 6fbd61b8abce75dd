// The multi-system window's files, print runs and hits window, driven offscreen.
#include "../../slipprint/SlipPdfSupport.h"
#include "MulSystemFixture.h"
#include "PrinterChoiceAnswer.h"
#include "UiChecks.h"

#include "PdfText.h"

#include "common/NumbersText.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/ui/TicketSlipPrinter.h"
#include "wheels/GeneratorRun.h"
#include "wheels/MulSystem.h"
#include "wheels/ui/FrmHitsAgainstNum.h"
#include "wheels/ui/HitsChart.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <numeric>

namespace {

// Drives the window through its buttons, menu commands and a few direct handler calls, and checks
// what reaches the table, the disk and the printer. A scripted answer is queued before the click
// that asks for it, and `rows()` is taken before and after a step to show whether the table
// changed. Rows appended straight to the table are followed, where the buttons matter, by
// `MemMulSysChange()`. Print jobs go on after the click returns, so a test waits for the job's end
// before it reads the printed file or the recorded slips.
class MulSystemFiles : public MulSystemFixture {
protected:
    // COMBS and B of every row, in table order.
    QStringList rows() const
    {
        // Reads the module's table, not the grid, so a view that has not been refreshed cannot
        // hide a change.
        Table& t = *module->TblMul;
        QStringList out;
        const int combs = t.FieldIndex(QStringLiteral("COMBS"));
        const int b = t.FieldIndex(QStringLiteral("B"));
        // A row reads "COMBS|B". An empty B and a table without a B column both leave nothing
        // after the bar, as in "01,02,03,04,05|".
        for (int r = 0; r < t.RecordCount(); ++r)
            out << t.ValueAt(r, combs).toString() + '|' + (b >= 0 ? t.ValueAt(r, b).toString() : QString());
        return out;
    }
    static QString folder() { return TestEnv::home() + QStringLiteral("MultiSystems/"); }
    // Returns void because ASSERT_TRUE needs a void function. A failed open leaves this helper
    // only; the calling test goes on after it.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        // QFile creates the file but not its folders, and a test may write here before the window
        // has saved anything.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when `f` goes out of scope, so the bytes are written out before the
        // caller clicks Open or Import.
        f.write(bytes);
    }
};

}   // namespace

TEST_F(MulSystemFiles, SaveThenOpenGivesTheSameRowsKAndPowerballs)
{
    // The game's bonus settings come before `open()`, which constructs the window.
    CurrentGame.Bonus = 1;
    CurrentGame.BonusIsPB = true;
    TFrmMulSystem& w = open(8);
    w.command(MulSysCmd::mnBonusCol)->setChecked(true);
    // The table is still empty here, so there is nothing to save; the same button is expected
    // enabled once the rows are in.
    EXPECT_FALSE(w.btnSave->isEnabled());
    MulSystemTable& t = w.mulTable();
    // The first combination is out of order on purpose. The saved rows are compared with the
    // reopened ones, so the test does not fix how the table arranges the numbers.
    ASSERT_TRUE(t.AppendMulCombination(QStringLiteral("09,03,44,12,01,05,30,31"), QStringLiteral("07")));
    ASSERT_TRUE(t.AppendMulCombination(QStringLiteral("01,02,03,04,05,06,07,08"), QStringLiteral("26")));
    ASSERT_TRUE(t.AppendMulCombination(QStringLiteral("49,48,47,46,45,44,43,42"), QStringLiteral("01")));
    // The rows went past the window's own commands, so it is told of them by hand before its
    // buttons are checked.
    w.MemMulSysChange();
    const QStringList saved = rows();
    ASSERT_TRUE(w.btnSave->isEnabled());
    // The answer has no extension, and the file is looked for as "Lotto 6_mine.mvn": the save adds
    // ".mvn".
    prompt.expectSaveFile(folder() + QStringLiteral("Lotto 6_mine"));
    w.btnSave->click();
    const QString file = folder() + QStringLiteral("Lotto 6_mine.mvn");
    ASSERT_TRUE(QFile::exists(file));

    // Another game's file is refused before the table changes.
    writeFile(folder() + QStringLiteral("Keno_1.mvn"), "Dravik Ternis\r\nx\r\ny\r\n1 - (6 Number Systems)\r\n\r\n"
                                                      "01,02,03,04,05,06\r\n");
    prompt.expectOpenFile(folder() + QStringLiteral("Keno_1.mvn"));
    w.btnOpen->click();
    EXPECT_EQ(prompt.messageTexts().last(), QStringLiteral("Current game and game Multi-system file must be the same!"));
    EXPECT_EQ(rows(), saved);

    // Clears the table and moves k to 6, so that the 8 and the three rows seen after the open can
    // come from nowhere but the file.
    w.btnClearAll->click();
    w.SpEdSelect->setValue(6);
    ASSERT_EQ(w.mulTable().MulCombinationCount(), 0);
    prompt.expectOpenFile(file);
    w.btnOpen->click();
    EXPECT_EQ(w.SpEdSelect->value(), 8);
    EXPECT_EQ(rows(), saved);
    EXPECT_EQ(w.lblSysCount->text(), QStringLiteral("3 - (8 Number Systems)"));
    ui_checks::expectReadable(w);
}

// Two kinds of trouble in a file: a NUL byte refuses the whole file and the row in the table
// stays, while lines that do not fit are left out and counted and the others replace the rows.
TEST_F(MulSystemFiles, ABadFileKeepsTheTableAndSkippedLinesAreCounted)
{
    TFrmMulSystem& w = open(6);
    w.mulTable().AppendMulCombination(QStringLiteral("01,02,03,04,05,06"));
    const QStringList before = rows();
    const QString bad = folder() + QStringLiteral("Lotto 6 bad.mvn");
    // The comma after `\0` ends the octal escape. Were the digits of 03 to follow directly, the
    // compiler would read `\003` as one byte and the file would hold no NUL.
    static const char withNul[] = "Dravik Ternis\r\nx\r\ny\r\n1 - (6 Number Systems)\r\n\r\n01,02\0,03";
    // The length is passed because a QByteArray made from a bare pointer ends at the first NUL,
    // which would cut the file off after "01,02".
    writeFile(bad, QByteArray(withNul, sizeof withNul - 1));   // the NUL inside, not the literal's end
    prompt.expectOpenFile(bad);
    w.btnOpen->click();
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(prompt.messageTexts().last().contains(QStringLiteral("binary")));

    const QString some = folder() + QStringLiteral("Lotto 6 some.mvn");
    // Four lines follow a header that says 3. "01,02,03" is too short and "45,46,47,48,50" goes
    // past 49, so two rows stay and the message counts two skipped lines.
    writeFile(some, "Dravik Ternis\r\nx\r\ny\r\n3 - (5 Number Systems)\r\n\r\n01,02,03,04,05\r\n01,02,03\r\n"
                    "45,46,47,48,49\r\n45,46,47,48,50\r\n");
    prompt.expectOpenFile(some);
    w.btnOpen->click();
    // The window was opened for k = 6; the 5 comes from the file's header.
    EXPECT_EQ(w.SpEdSelect->value(), 5);
    EXPECT_EQ(rows(), QStringList({"01,02,03,04,05|", "45,46,47,48,49|"}));
    EXPECT_EQ(prompt.messageTexts().last(),
              QStringLiteral("2 lines of the file were skipped: they do not hold 5 numbers of this game."));
}

TEST_F(MulSystemFiles, AnImportIsSavedUnderANewNameAndReopensWhole)
{
    TFrmMulSystem& w = open(6);
    const QString source = TestEnv::home() + QStringLiteral("lotto 6 picks.txt");
    // The third line carries an extra number after a gap. The row expected from it has the first
    // six numbers and an empty B.
    writeFile(source, "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n13,14,15,16,17,18   3\r\n");
    // The same source is imported twice. The first pass takes the plain name, the second finds
    // that file there and gets "_1". The source begins with a small "lotto" and the saved name
    // with the game's own "Lotto".
    for (const QString& name : {QStringLiteral("Lotto 6 picks.mvn"), QStringLiteral("Lotto 6 picks_1.mvn")}) {
        prompt.expectOpenFile(source);
        w.btnImport->click();
        EXPECT_EQ(prompt.messageTexts().last(), QStringLiteral("File \"lotto 6 picks.txt\"\r\nimported successfully as "
                                                               "\r\n\"") + name + '"');
        EXPECT_TRUE(QFile::exists(folder() + name));
    }
    // Three rows after two imports of three lines: an import replaces the rows and does not add to
    // them.
    const QStringList imported = rows();
    EXPECT_EQ(imported, QStringList({"01,02,03,04,05,06|", "07,08,09,10,11,12|", "13,14,15,16,17,18|"}));

    // The table is emptied first, so the rows compared below must have been read from the second
    // file.
    w.btnClearAll->click();
    prompt.expectOpenFile(folder() + QStringLiteral("Lotto 6 picks_1.mvn"));
    w.btnOpen->click();
    EXPECT_EQ(rows(), imported);

    // A refused import leaves the table.
    const QString wrong = TestEnv::home() + QStringLiteral("five.txt");
    // Five numbers a line while the window stands at k = 6.
    writeFile(wrong, "1,2,3,4,5\r\n");
    prompt.expectOpenFile(wrong);
    w.btnImport->click();
    EXPECT_TRUE(prompt.messageTexts().last().startsWith(
        QStringLiteral("The numbers in the file can not be for a set of 6 numbers !\r\nThey could be for a Pick 5")));
    EXPECT_EQ(rows(), imported);
}

// "Import" of one of the window's own files says to open it (its header is no numbers); a first line holding a
// number twice is named with that number.
TEST_F(MulSystemFiles, AnImportOfAMultiSystemFileOrOfARepeatedNumberSaysWhat)
{
    TFrmMulSystem& w = open(6);
    // The file to import is made by the window's own Save, so the test follows the format if that
    // changes.
    ASSERT_TRUE(w.mulTable().AppendMulCombination(QStringLiteral("01,02,03,04,05,06")));
    w.MemMulSysChange();
    prompt.expectSaveFile(folder() + QStringLiteral("Lotto 6_mine"));
    w.btnSave->click();
    const QStringList before = rows();
    prompt.expectOpenFile(folder() + QStringLiteral("Lotto 6_mine.mvn"));
    w.btnImport->click();
    EXPECT_EQ(prompt.messageTexts().last(),
              QStringLiteral("\"Lotto 6_mine.mvn\" is a multi-system file: open it with \"Open\"."));

    const QString twice = TestEnv::home() + QStringLiteral("twice.txt");
    // The first line alone decides: it holds 5 twice and the message writes it as 05. The good
    // second line does not get the file accepted.
    writeFile(twice, "1,2,3,4,5,5\r\n7,8,9,10,11,12\r\n");
    prompt.expectOpenFile(twice);
    w.btnImport->click();
    EXPECT_EQ(prompt.messageTexts().last(),
              QStringLiteral("The numbers in the file can not be for a set of 6 numbers !\r\nThe line \"1,2,3,4,5,5\" "
                             "holds 05 more than once.\r\nPlease, check your file and/or load the proper game and "
                             "try again!"));
    EXPECT_EQ(rows(), before);
    // Neither refused import left a file behind; the folder holds just the one saved above.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("Lotto 6_mine.mvn")});
}

// Seven rows at five panels a slip need two slips, the second with rows 6 and 7. The first
// question goes through the scripted prompt, the one between the slips through the recording
// printer.
TEST_F(MulSystemFiles, PrintCouponsPutsEveryRowOnAPanelAndAsksBeforeTheSecondSlip)
{
    CurrentGame.Panels = 5;
    // Stands in for the print dialog and accepts at once. It is set before `open()`, which passes
    // `links` to the window.
    links.printDialog = [](QPrinter&) { return true; };
    TFrmMulSystem& w = open(6);
    EXPECT_FALSE(w.btnPrintCoupons->isEnabled());
    for (int i = 1; i <= 7; ++i)
        w.mulTable().AppendMulCombination(QString::asprintf("%02d,%02d,%02d,%02d,%02d,%02d", i, i + 1, i + 2, i + 3,
                                                            i + 4, i + 5));
    w.MemMulSysChange();
    ASSERT_TRUE(w.btnPrintCoupons->isEnabled());
    wheels_test::RecordingSlipPrinter printer;
    bool runningWhilePrinting = false;
    // Looks at the window from inside a print, when it must count as busy. Each slip assigns the
    // flag anew, so after the run it holds what was seen at the last slip.
    printer.onPrint = [&](int) { runningWhilePrinting = w.JobRunning() && w.Printing() && !w.btnSave->isEnabled(); };
    prompt.expectAsk(QStringLiteral("Insert your Lotto 6 tickets into the printer. \r\n(Lowest number at bottom left "
                                    "corner)"),
                     mbOK);
    w.btnPrintCoupons->click();
    // The click only starts the run; the recorded events are complete once the job has ended.
    ASSERT_TRUE(finished(w));
    EXPECT_TRUE(runningWhilePrinting);
    // The printer is asked between the two slips and not before the first, which the prompt's
    // question has already covered.
    EXPECT_EQ(printer.events, QStringList({"print", "ask", "print"}));
    ASSERT_EQ(printer.slips.size(), 2u);
    EXPECT_EQ(printer.slips[0].statusText, QStringLiteral("Tickets(1 / 2) - Panels(1-5 / 7)"));
    EXPECT_EQ(printer.slips[1].statusText, QStringLiteral("Tickets(2 / 2) - Panels(6-7 / 7)"));
    EXPECT_FALSE(w.JobRunning());
    EXPECT_FALSE(w.Printing());
    EXPECT_TRUE(w.btnPrintCoupons->isEnabled());

    // Cancel on the first question prints nothing.
    printer.events.clear();
    // Nothing is waited for here: a cancelled question must leave the recorded events empty when
    // the click returns.
    prompt.expectAsk(QStringLiteral("Insert your Lotto 6 tickets"), mbCancel);
    w.btnPrintCoupons->click();
    EXPECT_TRUE(printer.events.isEmpty());
}

// With 1 to 6 picked, the five rows hold 6, 3, 0, 2 and 1 of the numbers. That is one row each for
// 0, 1, 2, 3 and 6 hits, and none for 4 and 5.
TEST_F(MulSystemFiles, HitsWindowChartsRowsPerHitCountAndHidingDropsTheFilter)
{
    TFrmMulSystem& w = open(6);
    const QStringList combos = {"01,02,03,04,05,06", "01,02,03,10,11,12", "20,21,22,23,24,25", "01,02,30,31,32,33",
                                "01,40,41,42,43,44"};
    for (const QString& c : combos)
        w.mulTable().AppendMulCombination(c);
    Table& t = *module->TblMul;
    const int hit = t.FieldIndex(QStringLiteral("HIT"));
    // A stale HIT from an earlier check.
    t.Open();
    // Puts a 6 into the first row by hand. Opening the hits window must empty it, or an old result
    // would pass for a new one.
    t.First();
    t.Edit();
    t.FieldByName(QStringLiteral("HIT")).SetAsString(QStringLiteral("6"));
    t.Post();
    w.MemMulSysChange();
    // The menu brings its commands up to date as it is about to show; emitting the signal does
    // that without opening a popup.
    emit w.PopMenTxt->aboutToShow();
    ASSERT_TRUE(w.command(MulSysCmd::mnCheckNumbers)->isEnabled());
    w.command(MulSysCmd::mnCheckNumbers)->trigger();
    TFrmHitsAgainstNum& hits = *w.FrmHitsAgainstNum;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hits));
    EXPECT_TRUE(t.FindField(QStringLiteral("HIT"))->Visible());
    // Checked before any number is picked, so the "6" expected in the first row further down can
    // come only from the new count.
    for (int r = 0; r < t.RecordCount(); ++r)
        EXPECT_TRUE(t.ValueAt(r, hit).toString().isEmpty()) << r;

    hits.TPnlNumHits->SetPicks(TSmallIntArray{1, 2, 3, 4, 5, 6});
    const std::vector<int> expected = {1, 1, 1, 1, 0, 0, 1};   // rows with 0 .. 6 hits
    EXPECT_EQ(hits.hitCounts(), expected);
    EXPECT_EQ(hits.Chart3->labels(), QStringList({"00", "01", "02", "03", "04", "05", "06"}));
    std::vector<double> bars = hits.Chart3->values();
    // The bars add up to the five rows, each counted once. The start value is 0.0 because a plain
    // 0 would make `accumulate` add in int.
    EXPECT_EQ(std::accumulate(bars.begin(), bars.end(), 0.0), 5.0);
    EXPECT_EQ(t.ValueAt(0, hit).toString(), QStringLiteral("6"));
    QTest::qWait(50);   // the chart lays its axes out on the next event round
    ui_checks::checkAndShoot(hits, QStringLiteral("hits_against_numbers"));

    // The performance chart refills both.
    hits.tbGraphPerf->click();
    EXPECT_FALSE(hits.Chart3->values().empty());
    hits.tbGraphHits->click();

    // A value with a quote is filtered on with the quote doubled; hiding drops the filter and HIT.
    hits.MemMulSys->setCurrentIndex(hits.MemMulSys->model()->index(0, 0));
    // The filter takes its value from the current cell, so the index is set first. Only the first
    // row matches, and RecordCount follows the filter: 1 now, 5 again after the close.
    hits.mnFilterOnValueClick();
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(t.RecordCount(), 1);
    hits.close();
    EXPECT_FALSE(t.Filtered());
    EXPECT_FALSE(t.FindField(QStringLiteral("HIT"))->Visible());
    EXPECT_EQ(t.RecordCount(), 5);
}

// The rows have eight numbers while the chart goes from 0 to 6 hits. The three rows score 8, 6 and
// 0, so the counts add up to 2, and a count of 8 must not reach past the seven bars.
TEST_F(MulSystemFiles, RowsWithMoreHitsThanTheGamePicksGetNoBar)
{
    TFrmMulSystem& w = open(8);
    w.mulTable().AppendMulCombination(QStringLiteral("01,02,03,04,05,06,07,08"));
    w.mulTable().AppendMulCombination(QStringLiteral("01,02,03,04,05,06,20,21"));
    w.mulTable().AppendMulCombination(QStringLiteral("30,31,32,33,34,35,36,37"));
    w.MemMulSysChange();
    w.mnCheckNumbersClick();
    TFrmHitsAgainstNum& hits = *w.FrmHitsAgainstNum;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hits));
    // Raised after the hits window is up, together with the panel's limit, so that eight numbers
    // can be picked. The chart is still expected to have seven bars.
    CurrentGame.NumsDrawn = 8;
    hits.TPnlNumHits->SetMaxSelected(8);
    hits.TPnlNumHits->SetPicks(TSmallIntArray{1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<int> expected = {1, 0, 0, 0, 0, 0, 1};   // the row of 8 hits has no bar
    EXPECT_EQ(hits.hitCounts(), expected);
    EXPECT_EQ(hits.Chart3->values().size(), 7u);

    // It goes with the multi-system window, and does not show without it.
    w.hide();
    EXPECT_FALSE(hits.isVisible());
    hits.show();
    // Lets the events of the show be handled before the window is checked; it must be hidden by
    // then.
    QTest::qWait(20);
    EXPECT_FALSE(hits.isVisible());
}

TEST_F(MulSystemFiles, PrintNumbersListsTheRowsOnPaperAndCancelStopsIt)
{
    CurrentGame.MulPrintLines = true;
    CurrentGame.PrintLines = 61;
    links.printDialog = [](QPrinter&) { return true; };
    TFrmMulSystem& w = open(6);
    QStringList texts;
    // The remainder is at most 43, so the last number is at most 49. Combinations repeat after 44
    // rows, which is why the checks below look for the row number too.
    for (int i = 0; i < 300; ++i)
        texts << QString::asprintf("%02d,%02d,%02d,%02d,%02d,%02d", i % 44 + 1, i % 44 + 2, i % 44 + 3, i % 44 + 4,
                                   i % 44 + 5, i % 44 + 6);
    ASSERT_EQ(w.mulTable().AppendMulCombinations(texts), 300);
    w.MemMulSysChange();
    // The same rows are printed twice, once to the end and once cancelled, each time to a file of
    // its own ("paper-0.pdf" and "paper-1.pdf").
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "whole");
        const QString file = TestEnv::home() + QStringLiteral("paper-%1.pdf").arg(cancel);
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file);
        // `pdf` lives for one pass of the loop, so the previous device is put back before the pass
        // ends; otherwise the global would point at a destroyed printer.
        QPrinter* previous = SetSlipPrinterDevice(&pdf);
        if (cancel) {
            // Held after its first line (the header goes with it), then cancelled.
            prompt.expectAsk(QStringLiteral("Printing in progress! Cancel?"), mbYes);
            // Pauses the run as it starts and presses Cancel when the pause is reached. The cancel
            // thus falls at a fixed point of the run and does not depend on how fast the machine
            // prints.
            w.setRunStarting([&w](GeneratorRun& run) {
                run.pause();
                QObject::connect(&run, &GeneratorRun::pauseReached, &w, [&w] { w.btnCancel->click(); });
            });
        }
        w.btnPrintNumbers->click();
        // The click has returned and the job is still going, with its button locked; after the
        // wait the same three checks are turned round.
        EXPECT_TRUE(w.JobRunning());
        EXPECT_TRUE(w.Printing());
        EXPECT_FALSE(w.btnPrintNumbers->isEnabled());
        ASSERT_TRUE(finished(w));
        w.setRunStarting({});
        SetSlipPrinterDevice(previous);
        EXPECT_FALSE(w.JobRunning());
        EXPECT_FALSE(w.Printing());
        EXPECT_TRUE(w.btnPrintNumbers->isEnabled());
        // Without the tool only the reading of the file is left out. `continue` keeps the second
        // pass and its job checks, which a skip would drop.
        if (!test_support::havePdfToText())
            continue;
        const QStringList first = test_support::pdfLines(file, 1);
        ASSERT_GE(first.size(), 2);
        EXPECT_EQ(first[0], QStringLiteral("Multi System Selection for [Lotto 6]"));
        EXPECT_EQ(first[1], QStringLiteral("300 - (6 Number Systems)"));
        const QStringList second = test_support::pdfLines(file, 2);
        // A cancelled print has no second page and only a few lines on the first. The whole one
        // must reach its last row, found by its text and the number 300 together.
        if (cancel) {
            EXPECT_TRUE(second.isEmpty());
            EXPECT_LT(first.size(), 10);
        } else {
            EXPECT_TRUE(second.join('\n').contains(texts[299] + QStringLiteral(" 300")));
        }
    }
}

// Both prints of the window as it comes (no print dialog of the test's), on a machine with no printer: the
// printer choice offers a PDF file; the rows come out on the slip's panels and on paper, the paper inside its
// margins with a column beside one-digit row numbers as straight as beside longer ones.
TEST_F(MulSystemFiles, BothPrintsGoThroughThePrinterChoiceToPdfFiles)
{
    // Asked before any global is changed, so a skipped test leaves the printer settings as they
    // were.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty() || !test_support::havePdfToText())
        GTEST_SKIP() << "poppler-utils is not installed: the printed files cannot be read back";
    SlipTest::writeLayout(QStringLiteral("Lotto 6"), QStringLiteral("Default"), SlipTest::StoredLayout());
    QPrinter fresh(QPrinter::HighResolution);
    // Both the device and the slip printer are locals of this test. The former ones are kept here
    // and put back before these objects go.
    QPrinter* previous = SetSlipPrinterDevice(&fresh);
    TicketSlipPrinter slips;
    slips.choiceDialog().setContinuousFeed(true);
    SlipPrinter* previousSlips = SetSlipPrinter(&slips);
    CurrentGame.MulPrintLines = true;
    CurrentGame.PrintLines = 61;
    TFrmMulSystem& w = open(6);
    QStringList texts;
    for (int i = 0; i < 120; ++i)
        texts << QString::asprintf("%02d,%02d,%02d,%02d,%02d,%02d", i % 44 + 1, i % 44 + 2, i % 44 + 3, i % 44 + 4,
                                   i % 44 + 5, i % 44 + 6);
    ASSERT_EQ(w.mulTable().AppendMulCombinations(texts), 120);
    w.MemMulSysChange();

    const QString paper = TestEnv::home() + QStringLiteral("multi-systems.pdf");
    {
        // Made before the click, as it has to answer the dialog that the click opens. The scope
        // ends it before the next print sets up its own.
        test_support::PdfPrinterChoice choice(paper, QStringLiteral("printer-choice-multi-system"));
        w.btnPrintNumbers->click();
        EXPECT_TRUE(choice.answered());
    }
    ASSERT_TRUE(test_support::waitFor([&w] { return !w.JobRunning(); }));
    // Rows 1 to 58 in the first column, 59 on in the second: each second-column row starts where the others do.
    const QRegularExpression combination(QStringLiteral("^\\d\\d(,\\d\\d){5}$"));
    // Tops are rounded to a tenth, so combinations printed on one line share a key in spite of
    // tiny differences.
    QMap<double, QList<double>> lines;   // top -> left of each combination on the first page
    for (const test_support::PdfWord& word : test_support::pdfWords(paper)) {
        EXPECT_GE(word.left, 35.5) << word.text.toStdString();
        // Keeps words of exactly six two-digit numbers, which leaves out the headings and the row
        // numbers beside the combinations.
        if (word.page == 1 && combination.match(word.text).hasMatch())
            lines[std::round(word.top * 10) / 10] << word.left;
    }
    QList<double> second;
    for (QList<double> xs : lines) {
        std::sort(xs.begin(), xs.end());
        // After sorting, the second entry is the left edge of the second column. The 120 rows fill
        // two columns of 58 and put 4 in a third, so 58 lines have such an entry.
        if (xs.size() >= 2)
            second << xs[1];
    }
    ASSERT_EQ(second.size(), 58);
    for (double x : second)
        EXPECT_NEAR(x, second.first(), 0.5);

    // Three rows on the slip's four panels.
    w.btnClearAll->click();
    // Three rows on four panels make one slip whose last panel stays empty, which is checked at
    // the end.
    for (int i = 0; i < 3; ++i)
        w.mulTable().AppendMulCombination(texts[i]);
    w.MemMulSysChange();
    const QString coupons = TestEnv::home() + QStringLiteral("multi-system slips.pdf");
    prompt.expectAsk(QStringLiteral("Insert your Lotto 6 tickets into the printer. \r\n(Lowest number at bottom left "
                                    "corner)"),
                     mbOK);
    {
        test_support::PdfPrinterChoice choice(coupons);
        w.btnPrintCoupons->click();
        EXPECT_TRUE(choice.answered());
    }
    ASSERT_TRUE(test_support::waitFor([&w] { return !w.JobRunning(); }));
    SetSlipPrinter(previousSlips);
    SetSlipPrinterDevice(previous);
    // Reads the marks back from an image of the page, so the test checks what is on the paper and
    // not what was sent to the printer.
    const QList<TSmallIntArray> panels = SlipTest::readPanels(SlipTest::renderPage(pdftoppm, coupons, 1));
    ASSERT_EQ(panels.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panels[i].toVector(), ParseNumberList(texts[i]).toVector()) << "panel " << i + 1;
    EXPECT_TRUE(panels[3].IsEmpty());
}
