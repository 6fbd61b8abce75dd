#include "../../slipprint/SlipPdfSupport.h"
#include "../../slipprint/SlipTestSupport.h"

#include "common/NumbersText.h"
#include "common/ui/WindowRoutines.h"
#include "slipprint/SlipRun.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/ui/TicketSlipPrinter.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/SystemFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace SlipTest;

// Rows 3 to 9 of an abbreviated system file printed to a PDF: one document, a page per slip, the panels marked
// with the file's combinations and the last slip's spare panel empty.
TEST(AbbrPrintPdf, ARangeOfASystemFileGoesToOneDocument)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftoppm.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "pdftoppm or pdfinfo (poppler-utils) is not installed: the printed slips cannot be read back";

    resetGame();
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    const QString folder = TestEnv::home() + QStringLiteral("DvkSystems/");
    QDir().mkpath(folder);
    const QString system = folder + QStringLiteral("Lotto 649_12No_ToHit_3.dvk");
    QStringList combinations;
    for (int i = 1; i <= 12; ++i)
        combinations << QStringLiteral("%1,%2,%3,%4,%5,%6")
                            .arg(i, 2, 10, QLatin1Char('0'))
                            .arg(i + 3, 2, 10, QLatin1Char('0'))
                            .arg(i + 11, 2, 10, QLatin1Char('0'))
                            .arg(i + 20, 2, 10, QLatin1Char('0'))
                            .arg(i + 30, 2, 10, QLatin1Char('0'))
                            .arg(i + 37, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(WriteSystemFile(system, AbbrSystemFileHeader({}, TSmallIntArray{1, 2, 3}, 3, 4), 12,
                                [&](qint64 i) { return combinations[int(i)]; }));

    const QString file = TestEnv::home() + QStringLiteral("abbr-run.pdf");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setResolution(300);
    pdf.setOutputFileName(file);
    QPrinter* previousDevice = SetSlipPrinterDevice(&pdf);
    writeLayout(Game, CurrentPrinterName(&pdf), StoredLayout());   // 2 x 2 panels
    TicketSlipPrinter slipPrinter;
    slipPrinter.choiceDialog().setContinuousFeed(true);

    SlipRun slips(&slipPrinter);
    RunInputs inputs = RunInputsFor({}, {});
    inputs.slipPanels = 4;
    TAbbrPrintRun run(inputs, std::make_unique<PrintFromSystemFile>(system, AbbrPrintRange{3, 9}, slips), slips);
    const QString refused = run.startPrint();
    ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
    QElapsedTimer timer;
    timer.start();
    while (!run.hasEnded() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(run.hasEnded());
    SetSlipPrinterDevice(previousDevice);
    EXPECT_TRUE(run.outcome().complete);

    QProcess info;
    info.start(pdfinfo, {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString infoText = QString::fromLatin1(info.readAllStandardOutput());
    ASSERT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << infoText.toStdString();
    QList<TSmallIntArray> printed;
    for (int pageNumber = 1; pageNumber <= 2; ++pageNumber) {
        const QImage page = renderPage(pdftoppm, file, pageNumber);
        ASSERT_FALSE(page.isNull()) << pageNumber;
        if (pageNumber == 2)
            page.save(TestEnv::outputFolder() + QStringLiteral("abbr-print-range-2.png"));
        printed << readPanels(page);
    }
    QList<TSmallIntArray> expected;
    for (int row = 3; row <= 9; ++row)
        expected << ParseNumberList(combinations[row - 1]);
    expected << TSmallIntArray();   // the last slip's empty panel
    ASSERT_EQ(printed.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i].toVector(), expected[i].toVector()) << "panel " << i + 1;
}
