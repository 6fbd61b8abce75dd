#pragma once
#include "slipprint/PaperListings.h"
#include "wheels/GeneratorRun.h"

#include <atomic>
#include <memory>

class QPagedPaintDevice;
class TextPrinter;

// The pages of a paper listing (MulPaperPages) as a run's source: each line of the listing printed in the
// default pitch, at 10 points or as small as its widest line needs to fit the page, is a row, the header's lines
// going out with the first; a new page for every page after the first. The printer is opened with the first line,
// on the run's thread, and must be closed there (close()).
class MulPaperSource final : public CombinationSource {
public:
    MulPaperSource(QPagedPaintDevice& device, ListingPages pages, int headerLines);
    ~MulPaperSource() override;

    qint64 total() const override { return total_; }
    bool next(SourceRow& row) override;
    bool exhausted() const override { return done_ && error_.isEmpty(); }
    void cancel() override { cancel_ = true; }

    // Run's thread, at the end: ends the print job (what was printed is sent, also after a cancel).
    void close();
    // Why the printer failed; empty when it did not. Read once the run has ended.
    const QString& error() const { return error_; }
    qint64 linesPrinted() const { return printed_.load(std::memory_order_relaxed); }

private:
    bool fail();

    QPagedPaintDevice& device_;
    ListingPages pages_;
    int headerLines_;
    qint64 total_ = 0;
    std::unique_ptr<TextPrinter> printer_;
    size_t page_ = 0;
    qsizetype line_ = 0;
    bool done_ = false;
    QString error_;
    TSmallIntArray none_;
    std::atomic<bool> cancel_{false};
    std::atomic<qint64> printed_{0};
};

// The multi-system window's listing on paper as a run of its own job, on its own thread: progress by lines
// printed, a cancel ends it after the line in hand, and the job is closed (sent to the printer) on every way it
// ends. The device must not be used elsewhere while the run goes.
class TMulPaperRun final : public GeneratorRun {
public:
    TMulPaperRun(QPagedPaintDevice& device, ListingPages pages, int headerLines, QObject* parent = nullptr);

    qint64 linesPrinted() const { return paper_.linesPrinted(); }
    // Once the run has ended: why the printer failed; empty when it did not.
    QString printError() const { return paper_.error(); }

protected:
    void run() override;

private:
    MulPaperSource& paper_;
};
