#include "data/ui/FittedDocument.h"

#include "data/ui/PrinterChoice.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace {
// Words are never broken: a cell's text stays whole, so a table too wide for the page shows as wider.
void keepWordsWhole(QTextDocument& doc)
{
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
}

// The width the document takes when laid out `width` wide: more when a table cannot be narrowed that far.
double laidOutWidth(QTextDocument& doc, double width)
{
    doc.setTextWidth(width);
    return doc.size().width();
}
}   // namespace

void TurnPageForDocument(QTextDocument& doc, QPrinter& printer)
{
    keepWordsWhole(doc);
    doc.documentLayout()->setPaintDevice(&printer);
    const QPageLayout::Orientation asSet = printer.pageLayout().orientation();
    const QPageLayout::Orientation turned =
        asSet == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPageLayout kept = PaperPageLayout(printer, asSet);
    const QPageLayout other = PaperPageLayout(printer, turned);
    const int keptWidth = kept.paintRectPixels(printer.resolution()).width();
    const int otherWidth = other.paintRectPixels(printer.resolution()).width();
    const bool turn = laidOutWidth(doc, keptWidth) > keptWidth + 1 && otherWidth > keptWidth;
    printer.setPageLayout(turn ? other : kept);
}

bool PaintDocumentFitted(QTextDocument& doc, QPrinter& printer, bool pageNumbers)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const double footer = pageNumbers ? painter.fontMetrics().lineSpacing() * 2 : 0;
    // Laid out in the printer's pixels; a table wider than the page is laid out at its own width and the whole
    // document shrunk to the page.
    keepWordsWhole(doc);
    doc.documentLayout()->setPaintDevice(&printer);
    double width = page.width();
    for (int tries = 0; tries < 3; ++tries) {
        const double needed = laidOutWidth(doc, width);
        if (needed <= width + 1)
            break;
        width = needed;
    }
    const double scale = page.width() / width;
    const double pageHeight = (page.height() - footer) / scale;
    doc.setPageSize(QSizeF(width, pageHeight));
    const int pages = std::max(1, doc.pageCount());
    bool ok = true;
    for (int p = 0; p < pages && ok; ++p) {
        if (p > 0)
            ok = printer.newPage();
        if (!ok)
            break;
        painter.save();
        painter.scale(scale, scale);
        const QRectF clip(0, p * pageHeight, width, pageHeight);
        painter.translate(0, -clip.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        if (pageNumbers)
            painter.drawText(QRectF(0, page.height() - footer, page.width(), footer), Qt::AlignCenter,
                             QString::number(p + 1));
    }
    return painter.end() && ok;
}
