/*
 * Writes a system file of twelve rows, prints part of it through a print run into a PDF, and reads
 * the marked panels back from the pages. The file source and the print run work on the same
 * SlipRun, which is tied to the PDF printer. The run goes on in the event loop after startPrint(),
 * so its end is awaited before the pages are read.
 */
#include "../../slipprint/SlipPdfSupport.h"
#include "../../slipprint/SlipTestSupport.h"

#include "EventLoopWait.h"

#include "common/NumbersText.h"
#include "slipprint/SlipRun.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/SystemFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace SlipTest;

// Rows 3 to 9 of an abbreviated system file printed to a PDF: one document, a page per slip, the panels marked
// with the file's combinations and the last slip's spare panel empty.
TEST(AbbrPrintPdf, ARangeOfASystemFileGoesToOneDocument)
{
    resetGame();
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    PdfSlips pdf(TestEnv::home() + QStringLiteral("abbr-run.pdf"));
    if (pdf.toolsMissing())
        GTEST_SKIP() << "pdftoppm or pdfinfo (poppler-utils) is not installed: the printed slips cannot be read back";

    const QString folder = TestEnv::home() + QStringLiteral("DvkSystems/");
    QDir().mkpath(folder);
    const QString system = folder + QStringLiteral("Lotto 649_12No_ToHit_3.dvk");
    QStringList combinations;
    for (int i = 1; i <= 12; ++i) {
        TSmallIntArray row;
        // Row i is these steps added to i: row 1 is 1,4,12,21,31,38 and row 12 is
        // 12,15,23,32,42,49, so no number goes above 49.
        for (int step : {0, 3, 11, 20, 30, 37})
            row.Add(i + step);
        combinations << NumbersToText(row);
    }
    ASSERT_TRUE(WriteSystemFile(system, AbbrSystemFileHeader({}, TSmallIntArray{1, 2, 3}, 3, 4), 12,
                                [&](qint64 i) { return combinations[int(i)]; }));

    SlipRun slips(&pdf.printer);
    RunInputs inputs = RunInputsFor({}, {});
    inputs.slipPanels = 4;
    TAbbrPrintRun run(inputs, std::make_unique<PrintFromSystemFile>(system, AbbrPrintRange{3, 9}, slips), slips);
    const QString refused = run.startPrint();
    ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
    ASSERT_TRUE(test_support::waitFor([&] { return run.hasEnded(); }, 60000));
    EXPECT_TRUE(run.outcome().complete);

    QList<TSmallIntArray> printed;
    ASSERT_TRUE(pdf.readPanels(2, printed, 2, QStringLiteral("abbr-print-range-2.png")));
    QList<TSmallIntArray> expected;
    // Rows count from 1 and the list from 0, hence the - 1. Both ends of the range are printed,
    // which makes seven rows for eight panels.
    for (int row = 3; row <= 9; ++row)
        expected << ParseNumberList(combinations[row - 1]);
    expected << TSmallIntArray();   // the last slip's empty panel
    ASSERT_EQ(printed.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i].toVector(), expected[i].toVector()) << "panel " << i + 1;
}
