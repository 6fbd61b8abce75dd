#include "wheels/MulPaperRun.h"

#include "slipprint/TextPrinter.h"

MulPaperSource::MulPaperSource(QPagedPaintDevice& device, ListingPages pages, int headerLines)
    : device_(device), pages_(std::move(pages)), headerLines_(std::max(0, headerLines))
{
    for (const QStringList& page : pages_)
        total_ += page.size();
    total_ = std::max<qint64>(0, total_ - headerLines_);
}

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
    if (!printer_) {
        printer_ = std::make_unique<TextPrinter>(device_);
        printer_->setFixedPitch(true);
    }
    while (page_ < pages_.size()) {
        const QStringList& page = pages_[page_];
        if (line_ == page.size()) {
            ++page_;
            line_ = 0;
            if (page_ < pages_.size() && !printer_->newPage())
                return fail();
            continue;
        }
        const QString& text = page[line_++];
        if (!printer_->writeLine(text))
            return fail();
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
