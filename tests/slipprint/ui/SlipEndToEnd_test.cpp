#include "../SlipTestSupport.h"

#include "common/NumbersText.h"
#include "common/ui/WindowRoutines.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/ui/TicketSlipPrinter.h"
#include "wheels/CombinationSink.h"
#include "wheels/CombinationsThread.h"
#include "slipprint/PrintRunState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
class TableSink final : public CombinationSink {
public:
    void clear() override { rows.clear(); }
    int appendRows(const QStringList& texts) override
    {
        rows << texts;
        return int(texts.size());
    }
    QStringList rows;
};

// Every slip is its own print job, so every job gets its own PDF file.
class PdfPerSlip final : public SlipPrinter {
public:
    PdfPerSlip(TicketSlipPrinter& real, QPrinter& pdf, const QString& folder)
        : real_(real), pdf_(pdf), folder_(folder)
    {
        previous_ = SetSlipPrinter(this);
    }
    ~PdfPerSlip() override { SetSlipPrinter(previous_); }
    bool AskNextSlip() override { return real_.AskNextSlip(); }
    bool PrintSlipBuffers(const SlipJob& job) override
    {
        files << folder_ + QStringLiteral("slip%1.pdf").arg(files.size() + 1);
        pdf_.setOutputFileName(files.last());
        return real_.PrintSlipBuffers(job);
    }
    QStringList files;

private:
    TicketSlipPrinter& real_;
    QPrinter& pdf_;
    QString folder_;
    SlipPrinter* previous_ = nullptr;
};

QImage renderPage(const QString& pdfTool, const QString& pdfFile)
{
    const QString stem = pdfFile.chopped(4);
    QProcess render;
    render.start(pdfTool, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                           QStringLiteral("-singlefile"), pdfFile, stem});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".pgm"));
}

// The numbers marked on each panel of a page of the 2 x 2 fixture, in panel order.
QList<TSmallIntArray> readPanels(const QImage& page)
{
    const QPoint panels[] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
    QList<TSmallIntArray> read;
    for (const QPoint& panel : panels) {
        TSmallIntArray numbers = TSmallIntArray::sortedList();
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 5; ++r)
                if (qGray(page.pixel(boxRect(panel.x(), panel.y(), c, r).center())) < 128)
                    numbers.Add((9 - c) * 5 + r + 1);
        read << numbers;
    }
    return read;
}
}

TEST(SlipEndToEnd, TenCombinationsOnFourPanelSlipsGiveThreeSlips)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the printed slips cannot be read back";

    resetGame();
    ResetPrintRunState();
    const QString folder = TestEnv::home() + QStringLiteral("slips/");
    QDir().mkpath(folder);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setResolution(300);
    QPrinter* previousDevice = SetSlipPrinterDevice(&pdf);
    writeLayout(Game, CurrentPrinterName(&pdf), StoredLayout());   // 2 x 2 panels

    TicketSlipPrinter slipPrinter;
    slipPrinter.choiceDialog().setContinuousFeed(true);
    PdfPerSlip perSlip(slipPrinter, pdf, folder);

    // 3 standard and 5 variable numbers: C(5, 3) = 10 combinations of 6.
    CurrentGame.SlipPanels = 4;
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    PrintingSlips = true;
    TableSink sink;
    TCombinationsThread run({3, 17, 29}, {8, 21, 35, 44, 49}, sink);
    ASSERT_TRUE(run.startRun().isEmpty());
    QElapsedTimer timer;
    timer.start();
    while (!run.hasEnded() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(run.hasEnded());
    SetSlipPrinterDevice(previousDevice);

    ASSERT_EQ(sink.rows.size(), 10);
    ASSERT_EQ(perSlip.files.size(), 3);
    QList<TSmallIntArray> printed;
    for (const QString& file : perSlip.files) {
        const QImage page = renderPage(pdftoppm, file);
        ASSERT_FALSE(page.isNull()) << file.toStdString();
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
