#include "../SlipPdfSupport.h"
#include "../SlipTestSupport.h"

#include "common/NumbersText.h"
#include "common/ui/WindowRoutines.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/ui/TicketSlipPrinter.h"
#include "wheels/CombinationSink.h"
#include "wheels/CombinationsThread.h"
#include "slipprint/SlipRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftoppm.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "pdftoppm or pdfinfo (poppler-utils) is not installed: the printed slips cannot be read back";

    resetGame();
    const QString folder = TestEnv::home() + QStringLiteral("slips/");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("run.pdf");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setResolution(300);
    pdf.setOutputFileName(file);
    QPrinter* previousDevice = SetSlipPrinterDevice(&pdf);
    writeLayout(Game, CurrentPrinterName(&pdf), StoredLayout());   // 2 x 2 panels

    TicketSlipPrinter slipPrinter;
    slipPrinter.choiceDialog().setContinuousFeed(true);

    // 3 standard and 5 variable numbers: C(5, 3) = 10 combinations of 6.
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    SlipRun slips(&slipPrinter);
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
    SetSlipPrinterDevice(previousDevice);

    ASSERT_EQ(sink.rows.size(), 10);
    QProcess info;
    info.start(pdfinfo, {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString infoText = QString::fromLatin1(info.readAllStandardOutput());
    ASSERT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << infoText.toStdString();
    QList<TSmallIntArray> printed;
    for (int pageNumber = 1; pageNumber <= 3; ++pageNumber) {
        const QImage page = renderPage(pdftoppm, file, pageNumber);
        ASSERT_FALSE(page.isNull()) << pageNumber;
        if (printed.isEmpty())
            page.save(TestEnv::outputFolder() + QStringLiteral("slip-end-to-end-1.png"));
        printed << readPanels(page);
    }
    QList<TSmallIntArray> expected;
    for (const QString& row : sink.rows)
        expected << ParseNumberList(row);
    expected << TSmallIntArray() << TSmallIntArray();   // the last slip's two empty panels
    ASSERT_EQ(printed.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i].toVector(), expected[i].toVector()) << "panel " << i + 1;
}
