#pragma once
// Reading printed slips back from a PDF of the 2 x 2 fixture (SlipTestSupport.h): poppler's pdftoppm renders a
// page, the marked boxes give the numbers.
#include "SlipTestSupport.h"

#include "common/NumberList.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>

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

}
