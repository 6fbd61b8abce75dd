/*
 * Prints a listing line by line as a generator run, with progress and cancelling handled through
 * the source. Each call of next prints up to one counted line and reports it as a row.
 * TMulPaperRun closes the printer once the base run has returned, on the same thread that opened
 * it.
 */
#include "wheels/MulPaperRun.h"

#include "slipprint/TextPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>

namespace {
constexpr int ListingPointSize = 10;
constexpr int SmallestPointSize = 5;

// The listing's point size: 10, or less when its widest line would not fit the page's width (four columns of
// eight numbers do not). The blanks of a cell are half a digit wide in the default pitch, which keeps the columns
// in line.
int pointSizeToFit(QPagedPaintDevice& device, const ListingPages& pages)
{
    QFont font;
    font.setPointSize(ListingPointSize);
    const QFontMetrics listing(font, &device);
    const QString* widest = nullptr;
    int widestAdvance = 0;
    for (const QStringList& page : pages)
        for (const QString& line : page)
            if (const int advance = listing.horizontalAdvance(line); advance > widestAdvance) {
                widestAdvance = advance;
                widest = &line;
            }
    int size = ListingPointSize;
    // The line that is widest at 10 points stands for all the others while the size goes down. The
    // loop stops at 5 points even if that line still does not fit.
    while (widest && size > SmallestPointSize &&
           QFontMetrics(font, &device).horizontalAdvance(*widest) > device.width())
        font.setPointSize(--size);
    return size;
}
}

MulPaperSource::MulPaperSource(QPagedPaintDevice& device, ListingPages pages, int headerLines)
    : device_(device), pages_(std::move(pages)), headerLines_(std::max(0, headerLines))
{
    for (const QStringList& page : pages_)
        total_ += page.size();
    // Two pages of 60 and 20 lines with 3 header lines give 77 rows.
    total_ = std::max<qint64>(0, total_ - headerLines_);
}

// Defined here, where TextPrinter is a complete type, as the unique_ptr needs to delete it.
MulPaperSource::~MulPaperSource() = default;

bool MulPaperSource::fail()
{
    error_ = printer_->errorText();
    return false;
}

bool MulPaperSource::next(SourceRow& row)
{
    if (cancel_.load(std::memory_order_relaxed) || !error_.isEmpty())
        return false;
    if (!printer_)
        printer_ = std::make_unique<TextPrinter>(device_, pointSizeToFit(device_, pages_));
    while (page_ < pages_.size()) {
        const QStringList& page = pages_[page_];
        if (line_ == page.size()) {
            ++page_;
            line_ = 0;
            // A page is opened only when another one follows, so no blank page ends the listing.
            if (page_ < pages_.size() && !printer_->newPage())
                return fail();
            continue;
        }
        const QString& text = page[line_++];
        if (!printer_->writeLine(text))
            return fail();
        // Header lines are printed but not counted, which keeps printed_ in step with total_.
        if (page_ == 0 && line_ <= headerLines_)
            continue;
        printed_.fetch_add(1, std::memory_order_relaxed);
        row.numbers = &none_;
        row.text = text.isNull() ? QStringLiteral("") : text;
        return true;
    }
    done_ = true;
    return false;
}

void MulPaperSource::close()
{
    // An error from printing is kept over one from closing, since it came first.
    if (printer_ && !printer_->close() && error_.isEmpty())
        error_ = printer_->errorText();
    printer_.reset();
}

TMulPaperRun::TMulPaperRun(QPagedPaintDevice& device, ListingPages pages, int headerLines, QObject* parent)
    : GeneratorRun(RunInputs(), std::make_unique<MulPaperSource>(device, std::move(pages), headerLines),
                   RunOutputs{}, JobRegistry::Kind::Other, QStringLiteral("Multi-system printing on paper"), parent),
      paper_(static_cast<MulPaperSource&>(source()))
{
}

void TMulPaperRun::run()
{
    GeneratorRun::run();
    paper_.close();
}
