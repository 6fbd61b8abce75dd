#pragma once
// Reading printed slips back from a PDF of the 2 x 2 fixture (SlipTestSupport.h): poppler's pdftoppm renders a
// page, the marked boxes give the numbers.
#include "SlipTestSupport.h"

#include "common/NumberList.h"
#include "common/ui/WindowRoutines.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/ui/TicketSlipPrinter.h"

#include <QImage>
#include <QList>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

namespace SlipTest {

// Page `page` (from 1) of the file as a 300 dpi grey image.
inline QImage renderPage(const QString& pdfTool, const QString& pdfFile, int page)
{
    const QString stem = pdfFile.chopped(4) + QStringLiteral("-%1").arg(page);
    const QString number = QString::number(page);
    QProcess render;
    render.start(pdfTool, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                           QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"),
                           pdfFile, stem});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".pgm"));
}

// The numbers marked on each panel of a page of the 2 x 2 fixture, in panel order.
inline QList<TSmallIntArray> readPanels(const QImage& page)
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


// While it lives, the slip printer's device is the PDF file `file` with the fixture's layout (2 x 2 panels) stored
// for it, and `printer` prints there without the per-slip question. Make it after resetGame().
class PdfSlips {
public:
    explicit PdfSlips(const QString& file)
        : file_(file),
          pdftoppm_(QStandardPaths::findExecutable(QStringLiteral("pdftoppm"))),
          pdfinfo_(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")))
    {
        pdf_.setOutputFormat(QPrinter::PdfFormat);
        pdf_.setResolution(300);
        pdf_.setOutputFileName(file);
        previous_ = SetSlipPrinterDevice(&pdf_);
        writeLayout(Game, CurrentPrinterName(&pdf_), StoredLayout());
        printer.choiceDialog().setContinuousFeed(true);
    }
    ~PdfSlips() { SetSlipPrinterDevice(previous_); }
    PdfSlips(const PdfSlips&) = delete;
    PdfSlips& operator=(const PdfSlips&) = delete;

    // poppler-utils is not installed: the printed slips cannot be read back.
    bool toolsMissing() const { return pdftoppm_.isEmpty() || pdfinfo_.isEmpty(); }

    // The file has `pages` pages; `panels` gets the numbers marked on each panel of each, in panel order. The
    // page `savePage` (from 1) is kept as `saveAs` in the test output folder.
    ::testing::AssertionResult readPanels(int pages, QList<TSmallIntArray>& panels, int savePage = 0,
                                          const QString& saveAs = {}) const
    {
        QProcess info;
        info.start(pdfinfo_, {file_});
        if (!info.waitForFinished(60000))
            return ::testing::AssertionFailure() << "pdfinfo did not finish";
        const QString infoText = QString::fromLatin1(info.readAllStandardOutput());
        if (!infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))))
            return ::testing::AssertionFailure() << "not " << pages << " pages: " << infoText.toStdString();
        for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
            const QImage page = renderPage(pdftoppm_, file_, pageNumber);
            if (page.isNull())
                return ::testing::AssertionFailure() << "page " << pageNumber << " could not be rendered";
            if (pageNumber == savePage)
                page.save(TestEnv::outputFolder() + saveAs);
            panels << SlipTest::readPanels(page);
        }
        return ::testing::AssertionSuccess();
    }

    TicketSlipPrinter printer;

private:
    QString file_;
    QString pdftoppm_;
    QString pdfinfo_;
    QPrinter pdf_{QPrinter::HighResolution};
    QPrinter* previous_ = nullptr;
};
}
