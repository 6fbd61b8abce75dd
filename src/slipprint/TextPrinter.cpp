/*
 * Prints text lines from the top of each page down, opening the painter on the first write and
 * turning the page when it is full. The first failure is stored and closes the printer, so later
 * writes return false and the original reason is kept. PrintListing runs a whole listing through
 * one printer.
 */
#include "slipprint/TextPrinter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
// In the default pitch a blank is made exactly half a digit wide: the listings pad a missing digit with two
// blanks, so their columns line up whatever the font.
QFont withHalfDigitBlanks(QFont font, QPaintDevice& device)
{
    font.setWordSpacing(0);
    if (font.fixedPitch())
        return font;
    const QFontMetricsF metrics(font, &device);
    // Word spacing is added to the blank's own width: a digit of 10 and a blank of 4 give +1, so
    // two blanks measure 10.
    font.setWordSpacing(metrics.horizontalAdvance(QLatin1Char('0')) / 2 - metrics.horizontalAdvance(QLatin1Char(' ')));
    return font;
}
}   // namespace

TextPrinter::TextPrinter(QPagedPaintDevice& device, int pointSize)
    : device_(device)
{
    font_.setPointSize(pointSize);
    font_ = withHalfDigitBlanks(font_, device_);
}

TextPrinter::~TextPrinter() { close(); }

void TextPrinter::setFixedPitch(bool fixed)
{
    QFont font = fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    font.setPointSize(font_.pointSize());
    font.setFixedPitch(fixed);
    font_ = withHalfDigitBlanks(font, device_);
    if (painter_)
        painter_->setFont(font_);
}

bool TextPrinter::fail(const QString& why)
{
    if (error_.isEmpty())
        error_ = why;
    close();
    return false;
}

bool TextPrinter::begin()
{
    if (!error_.isEmpty())
        return false;
    if (painter_)
        return true;
    if (closed_)
        return fail(QStringLiteral("The printer is closed."));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device_)) {
        painter_.reset();
        return fail(QStringLiteral("The printer could not be opened."));
    }
    painter_->setFont(font_);
    // The minimums of 1 keep the division valid and let a page lower than one line still take a
    // line.
    lineHeight_ = std::max(1, QFontMetrics(font_, &device_).lineSpacing());
    linesPerPage_ = std::max(1, device_.height() / lineHeight_);
    line_ = 0;
    pages_ = 1;
    return true;
}

bool TextPrinter::writeLine(const QString& text)
{
    if (!begin())
        return false;
    if (line_ >= linesPerPage_ && !newPage())
        return false;
    painter_->setFont(font_);
    const QFontMetrics metrics(font_, &device_);
    painter_->drawText(0, line_ * lineHeight_ + metrics.ascent(), text);
    ++line_;
    return true;
}

bool TextPrinter::newPage()
{
    if (!begin())
        return false;
    // A page nothing was written on is reused, so PrintListing may call this before its first
    // page, and an empty listing page adds no blank sheet.
    if (line_ == 0)
        return true;
    if (!device_.newPage())
        return fail(QStringLiteral("The printer could not start a new page."));
    line_ = 0;
    ++pages_;
    return true;
}

bool TextPrinter::close()
{
    if (closed_)
        return error_.isEmpty();
    closed_ = true;
    // Without a painter there is no job to complete, which counts as success unless an error is
    // stored.
    if (painter_ && !painter_->end() && error_.isEmpty())
        error_ = QStringLiteral("The printer could not complete the job.");
    painter_.reset();
    return error_.isEmpty();
}

bool PrintListing(QPagedPaintDevice& device, const ListingPages& pages, bool fixedPitch, QString* error)
{
    TextPrinter printer(device);
    printer.setFixedPitch(fixedPitch);
    bool ok = true;
    for (const QStringList& page : pages) {
        ok = printer.newPage();
        for (qsizetype i = 0; ok && i < page.size(); ++i)
            ok = printer.writeLine(page[i]);
        if (!ok)
            break;
    }
    // close() stands first so that it runs after a failure too; it returns false while an error is
    // stored.
    ok = printer.close() && ok;
    if (!ok && error)
        *error = printer.errorText();
    return ok;
}
