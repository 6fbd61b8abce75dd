// Multi-system rows printed to PDF: on the measured slip (8 marks in a panel of a 6-number game) and on paper.
#include "../../slipprint/SlipPdfSupport.h"
#include "../../slipprint/SlipTestSupport.h"

#include "EventLoopWait.h"
#include "PdfText.h"

#include "common/NumbersText.h"
#include "slipprint/SlipRun.h"
#include "wheels/MulPrint.h"
#include "wheels/MulPaperRun.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace SlipTest;
using test_support::havePdfToText;
using test_support::pdfLines;

// Prints rows through the run classes without the window and reads the finished PDF back: the slip
// as marks in its panels, the paper listing as text. Each test builds its rows, starts a run, lets
// the event loop carry it to its end and only then opens the file. An empty text from a check or a
// start means that nothing stood in the way. A test skips itself when the tools that read the PDF
// are not installed.
TEST(MulSystemPrintPdf, RowsOfEightGiveEightMarksAPanel)
{
    resetGame();
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    PdfSlips pdf(TestEnv::home() + QStringLiteral("mul-slips.pdf"));
    if (pdf.toolsMissing())
        GTEST_SKIP() << "pdftoppm or pdfinfo (poppler-utils) is not installed: the printed slips cannot be read back";
    std::vector<AbbrPrintRow> rows;
    QList<TSmallIntArray> expected;
    // Each row is the list of steps moved up by i: the first is 1,4,12,21,28,31,38,41 and the
    // third ends at 43, so all stay within 49 and differ from panel to panel.
    for (int i = 1; i <= 3; ++i) {
        TSmallIntArray row;
        for (int step : {0, 3, 11, 20, 27, 30, 37, 40})
            row.Add(i + step);
        rows.push_back({NumbersToText(row), QString()});
        expected << row;
    }
    expected << TSmallIntArray();   // the padded panel
    SlipRun slips(&pdf.printer);
    // The same rows, k = 8 and four panels a slip go to the check and to the run, so what is
    // checked is what gets printed.
    ASSERT_TRUE(CheckMulSlipRows(rows, 8, 4, ShapeOf(CurrentGame)).isEmpty());
    TMulSlipRun run(ShapeOf(CurrentGame), 4, rows, 8, false, slips);
    ASSERT_TRUE(run.startPrint().isEmpty());
    ASSERT_TRUE(test_support::waitFor([&] { return run.hasEnded(); }));
    // Three rows fit on the four panels of one slip.
    EXPECT_EQ(run.slipsPrinted(), 1);
    QList<TSmallIntArray> printed;
    ASSERT_TRUE(pdf.readPanels(1, printed, 1, QStringLiteral("mul-slip-8-numbers.png")));
    ASSERT_EQ(printed.size(), expected.size());
    // Compared panel by panel, so a row printed in the wrong place fails even if its marks are
    // right.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i].toVector(), expected[i].toVector()) << "panel " << i + 1;
}

// A page takes 61 lines, three of them the header, so a column has 58 rows and four columns hold
// 232. The other 68 of the 300 rows go to a second page.
TEST(MulSystemPrintPdf, ThreeHundredRowsOnPaperMakeTwoPages)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QStringList numbers;
    for (int i = 1; i <= 300; ++i)
        numbers << QString::asprintf("%02d,%02d,%02d,%02d,%02d,%02d", i % 44 + 1, i % 44 + 2, i % 44 + 3, i % 44 + 4,
                                     i % 44 + 5, i % 44 + 6);
    // The empty third entry is the blank line under the header. It counts as a header line in the
    // size passed to the run.
    const QStringList header = {"Multi System Selection for [Lotto 6]", "300 - (6 Number Systems)", ""};
    const ListingPages pages = MulPaperPages(header, numbers, 6, 61, true);
    ASSERT_EQ(pages.size(), 2u);
    const QString file = TestEnv::home() + QStringLiteral("mul-paper.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    TMulPaperRun run(printer, pages, int(header.size()));
    ASSERT_TRUE(run.startRun().isEmpty());
    ASSERT_TRUE(test_support::waitFor([&] { return run.hasEnded(); }));
    EXPECT_TRUE(run.outcome().complete);
    // A complete run has printed as many lines as its outcome gives as the total.
    EXPECT_EQ(run.linesPrinted(), run.outcome().total);
    ASSERT_TRUE(run.printError().isEmpty()) << run.printError().toStdString();
    const QStringList first = pdfLines(file, 1);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first[0], header[0]);
    EXPECT_EQ(first[1], header[1]);
    const QStringList second = pdfLines(file, 2);
    ASSERT_FALSE(second.isEmpty());
    // Combinations repeat every 44 rows, so the row number is searched for with the text. Page 3
    // must then be empty.
    EXPECT_TRUE(second.join('\n').contains(numbers[299] + " 300")) << second.join('\n').toStdString();
    EXPECT_TRUE(pdfLines(file, 3).isEmpty());
}

// Every column of a page is on the paper: the listing's font fits its widest line to the page (four columns of
// eight numbers do not fit at 10 points).
TEST(MulSystemPrintPdf, EveryColumnOfAPageIsOnThePaper)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const int k : {6, 8}) {
        SCOPED_TRACE(k);
        QStringList numbers;
        // The steps of 5 reach at most 35, less than 49, so a row never holds a number twice: row
        // 1 with k = 8 is 2,7,12,17,22,27,32,37. Rows 49 apart are equal and told apart by their
        // row number.
        for (int i = 1; i <= 232; ++i) {
            QStringList row;
            for (int j = 0; j < k; ++j)
                row << QString::asprintf("%02d", (i + 5 * j) % 49 + 1);
            numbers << row.join(',');
        }
        const QStringList header = {"Multi System Selection for [Lotto 6]", "232 - (8 Number Systems)", ""};
        const ListingPages pages = MulPaperPages(header, numbers, k, 61, true);
        ASSERT_EQ(pages.size(), 1u);   // four columns of 58 rows
        const QString file = TestEnv::home() + QStringLiteral("mul-paper-%1.pdf").arg(k);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        TMulPaperRun run(printer, pages, int(header.size()));
        ASSERT_TRUE(run.startRun().isEmpty());
        ASSERT_TRUE(test_support::waitFor([&] { return run.hasEnded(); }));
        const QString page = pdfLines(file, 1).join('\n');
        // The top row of each of the four columns (1, 59, 117, 175) and the very last. A column
        // pushed off the right edge would be missing from the text.
        for (int r : {1, 59, 117, 175, 232})
            EXPECT_TRUE(page.contains(numbers[r - 1] + " " + QString::number(r))) << "row " << r;
    }
}
