#include "../SlipPdfSupport.h"
#include "../SlipTestSupport.h"

#include "common/NumbersText.h"
#include "wheels/CombinationSink.h"
#include "wheels/CombinationsThread.h"
#include "slipprint/SlipRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
class TableSink final : public CombinationSink {
public:
    void clear() override { rows.clear(); }
    int appendRows(const QStringList& texts, TSmallIntArray*) override
    {
        rows << texts;
        return int(texts.size());
    }
    QStringList rows;
};
}

// A run printed to a file is one document with a page per slip: slips printed as jobs of their own would each
// overwrite the file, leaving the last one only.
TEST(SlipEndToEnd, TenCombinationsOnFourPanelSlipsGiveThreeSlips)
{
    resetGame();
    const QString folder = TestEnv::home() + QStringLiteral("slips/");
    QDir().mkpath(folder);
    PdfSlips pdf(folder + QStringLiteral("run.pdf"));
    if (pdf.toolsMissing())
        GTEST_SKIP() << "pdftoppm or pdfinfo (poppler-utils) is not installed: the printed slips cannot be read back";

    // 3 standard and 5 variable numbers: C(5, 3) = 10 combinations of 6.
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    SlipRun slips(&pdf.printer);
    slips.PrintingSlips = true;
    TableSink sink;
    RunInputs inputs = RunInputsFor({3, 17, 29}, {8, 21, 35, 44, 49});
    inputs.slipPanels = 4;
    TCombinationsThread run(inputs, sink, &slips);
    ASSERT_TRUE(run.startRun().isEmpty());
    QElapsedTimer timer;
    timer.start();
    while (!run.hasEnded() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(run.hasEnded());

    ASSERT_EQ(sink.rows.size(), 10);
    QList<TSmallIntArray> printed;
    ASSERT_TRUE(pdf.readPanels(3, printed, 1, QStringLiteral("slip-end-to-end-1.png")));
    QList<TSmallIntArray> expected;
    for (const QString& row : sink.rows)
        expected << ParseNumberList(row);
    expected << TSmallIntArray() << TSmallIntArray();   // the last slip's two empty panels
    ASSERT_EQ(printed.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i].toVector(), expected[i].toVector()) << "panel " << i + 1;
}
