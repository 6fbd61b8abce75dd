/*
 * Moves rows from a source to a sink, a system file and slips, using one worker thread and the
 * main thread's event loop. The worker collects rows into a batch, writes it to the file and
 * queues it; a queued call on the main thread then stores it. A full slip goes the same way, but
 * the worker waits until it is flushed. The mutex guards the batch queue and the slip flag, and
 * the condition variable wakes the worker after a stored batch, a flush, a resume or a cancel. The
 * queued end handler releases the slips and the job last.
 */
#include "wheels/GeneratorRun.h"

#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "slipprint/SlipRun.h"
#include "wheels/CombinationSink.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <exception>

namespace {
// Rows go to the main thread in batches of at most this many, and at least every BatchMillis so the grid fills
// while a slow run goes on; at most MaxBatchesInFlight wait there, so a slow table holds the worker back
// instead of piling rows up in memory (a few megabytes at most), yet neither thread waits for the other at every
// batch.
constexpr int BatchRows = 16384;
// 16384 rows of 24 bytes make 393216 bytes a batch, so 16 batches in flight hold about 6.3 million
// bytes.
constexpr qsizetype BatchBytes = BatchRows * 24;   // the texts of a batch of six or seven numbers a row
constexpr qint64 BatchMillis = 50;
constexpr int MaxBatchesInFlight = 16;
// A cancel that reaches a paused worker without a wake still ends the pause within this time.
constexpr auto PausePoll = std::chrono::milliseconds(50);

const QString NoSlipPanelsText =
    QStringLiteral("The game has no panels on its bet slip: set its slip layout before printing.");
}

QString RunOutcome::message() const
{
    // A file error replaces the source's summary. Both texts go through one arg call, so a %2
    // inside the file name is not taken for a placeholder.
    if (!fileError.isEmpty())
        return QStringLiteral("The system file \"%1\" could not be written: %2").arg(systemFile, fileError);
    QString text = summary;
    if (!systemFile.isEmpty() && !fileWritten) {
        if (!text.isEmpty())
            text += ' ';
        text += QStringLiteral("The system file \"%1\" was not written, as the system is not complete.")
                    .arg(systemFile);
    }
    return text;
}

GeneratorRun::GeneratorRun(RunInputs inputs, std::unique_ptr<CombinationSource> source, RunOutputs outputs,
                           JobRegistry::Kind kind, QString jobName, QObject* parent)
    : QThread(parent),
      inputs_(std::move(inputs)),
      source_(std::move(source)),
      sink_(outputs.sink),
      slips_(outputs.slips),
      kind_(kind),
      jobName_(std::move(jobName))
{
    // The signal comes from the worker thread. Queued, its handler runs behind the deliverRows
    // calls already posted to this object, so the last batches are stored before the end is
    // reported.
    connect(this, &QThread::finished, this, &GeneratorRun::onWorkerFinished, Qt::QueuedConnection);
}

GeneratorRun::~GeneratorRun()
{
    if (isRunning()) {
        DebugLog(QStringLiteral("ERROR: %1: the run was still going when its owner ended it").arg(jobName_));
        cancel();
        {
            // The waits for a free batch place and for a slip flush look at this flag and not at
            // the cancel. Without it wait() could block forever, since the main thread delivers
            // nothing while it is here.
            std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        wake_.notify_all();
        wait();
    }
    // Also reached when the worker has finished but its queued end handler has not run and now
    // never will.
    if (started_ && !ended_)
        releaseRun();
}

QString GeneratorRun::refuse(const QString& reason)
{
    writer_.reset();
    if (slips_) {
        slips_->PrintingSlips = false;
        slips_->CalculatedMode = false;
    }
    return reason;
}

QString GeneratorRun::startRun()
{
    if (started_)
        return QStringLiteral("This run has already been started.");

    const bool printing = slips_ && slips_->PrintingSlips;
    const bool calculated = slips_ && inputs_.calculatedMode;
    feedsSlips_ = printing || calculated;
    if (feedsSlips_ && inputs_.slipPanels <= 0)
        return refuse(NoSlipPanelsText);

    if (const QString why = source_->prepare(inputs_); !why.isEmpty())
        return refuse(why);

    if (inputs_.savesToFile()) {
        writer_ = std::make_unique<SystemFileWriter>(inputs_.systemFileName);
        if (!writer_->open(inputs_.systemFileHeader)) {
            return refuse(QStringLiteral("The system file \"%1\" cannot be written: %2")
                              .arg(inputs_.systemFileName, writer_->errorText()));
        }
        outcome_.systemFile = inputs_.systemFileName;
    }

    total_ = source_->total();
    outcome_.total = total_;
    if (sink_) {
        sink_->clear();
        if (total_ > 0)
            sink_->reserve(total_);
    }
    if (feedsSlips_) {
        slips_->start(inputs_.shape, inputs_.slipPanels);
        slips_->CalculatedMode = calculated;
        if (const qint64 slipTotal = source_->slipPanelsTotal(); slipTotal >= 0)
            slips_->SlipPanelsTotal = slipTotal;
        slips_->setCalculatedPageHandler([this](const TSmallIntArray& numbers, const QString& statusText) {
            // Pausing comes before the signal, so a slot that resumes at once is not overridden by
            // a later pause.
            pause();
            emit calculatedPage(numbers, statusText);
        });
    }
    jobId_ = JobRegistry::instance().add(kind_, jobName_, [this] { cancel(); });
    started_ = true;
    start();
    return {};
}

void GeneratorRun::pause() { pauseRequested_ = true; }

void GeneratorRun::resume()
{
    {
        // Cleared under the lock, so the change cannot fall between the worker's test and its
        // sleep and lose the wake.
        std::lock_guard lock(mutex_);
        pauseRequested_ = false;
    }
    wake_.notify_all();
}

void GeneratorRun::cancel()
{
    source_->cancel();
    if (feedsSlips_) {
        slips_->PrintingSlips = false;
        slips_->CancelGeneration = true;
    }
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wake_.notify_all();
}

bool GeneratorRun::cancelRequested() const { return cancelled_ || (feedsSlips_ && slips_->CancelGeneration); }

bool GeneratorRun::stopAndWait()
{
    if (!started_)
        return true;
    cancel();
    if (inMainCall_)
        return false;   // the worker waits for the very call this was reached from
    // This test and the end handler both run on the main thread, so the end cannot slip in between
    // the test and the connection.
    if (!ended_) {
        QEventLoop loop;
        connect(this, &GeneratorRun::runEnded, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void GeneratorRun::run()
{
    const NumbersTextBytes texts(inputs_.shape);
    RowTexts pending;
    pending.reserve(BatchRows, BatchBytes);
    QElapsedTimer sinceBatch;
    sinceBatch.start();

    qint64 generated = 0;
    SourceRow row;
    while (!cancelled_.load(std::memory_order_relaxed)) {
        row.lastOfRun = false;
        if (!source_->next(row))
            break;
        if (row.text.isNull()) {
            pending.appendNumbers(*row.numbers, texts);
        } else {
            pending.append(row.text.toUtf8());
            // Back to null, or a source that sets only numbers next time would have this row's
            // text written again.
            row.text = QString();
        }
        ++generated;

        if (feedsSlips_ && slips_->feed(*row.numbers, row.lastOfRun)) {
            finalSlip_ = row.lastOfRun;
            if (!postRows(pending))   // a Powerball bonus reaches the slip with its row
                break;
            // The rows were queued first, so the main thread stores them before it flushes the
            // slip they fill.
            if (!flushSlipAndWait())
                break;
            if (slips_->CancelGeneration.load())
                cancelled_ = true;
        }
        // The clock is read at every 64th row only: a source giving one row a millisecond posts
        // its batch at row 64, since 64 ms exceed 50.
        if (pending.size() >= BatchRows || (generated % 64 == 0 && sinceBatch.elapsed() >= BatchMillis)) {
            if (!postRows(pending))
                break;
            sinceBatch.restart();
        }
        if (pauseRequested_.load(std::memory_order_relaxed) && !holdWhilePaused(pending))
            break;
    }
    // Sends the last, partly filled batch, also after a cancel; an empty one is skipped.
    postRows(pending);
    generated_ = generated;

    const bool cancelled = cancelled_.load();
    bool fileFailed = fileFailed_;
    const bool complete = !fileFailed && source_->exhausted();
    if (writer_) {
        // Only a source that ran dry gets its file committed. The error text must be taken before
        // the writer is dropped.
        if (complete && !writer_->commit())
            fileFailed = true;
        if (fileFailed)
            outcome_.fileError = writer_->errorText();
        outcome_.fileWritten = complete && !fileFailed;
        writer_.reset();
    }
    outcome_.complete = complete;
    outcome_.summary = source_->summary(cancelled);
}

bool GeneratorRun::postRows(RowTexts& pending)
{
    if (pending.isEmpty())
        return !fileFailed_;
    // The system file gets the batch before the table: what is stored has been written.
    if (writer_ && !fileFailed_ && !writer_->writeLines(pending.lines()))
        fileFailed_ = true;
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return batchesInFlight_ < MaxBatchesInFlight || abandoned_; });
        if (abandoned_)
            return false;
        // Counted from here until the sink has taken the rows, so a batch being stored still holds
        // its place.
        ++batchesInFlight_;
        ready_.push_back(std::move(pending));
        // The storage of a batch the sink has read is filled again: no allocation a batch.
        if (!spare_.empty()) {
            pending = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    pending.clear();
    pending.reserve(BatchRows, BatchBytes);
    QMetaObject::invokeMethod(this, [this] { deliverRows(); }, Qt::QueuedConnection);
    return !fileFailed_;
}

void GeneratorRun::deliverRows()
{
    RowTexts rows;
    {
        std::lock_guard lock(mutex_);
        if (ready_.empty())
            return;
        rows = std::move(ready_.front());
        ready_.pop_front();
    }
    try {
        if (sink_) {
            TSmallIntArray* bonuses = feedsSlips_ ? slips_->SlipBonusNumbers.get() : nullptr;
            stored_ += sink_->appendBatch(rows, bonuses);
        }
    } catch (const std::exception& e) {
        // The worker waits for this batch to be counted off, so nothing may escape here.
        DebugLog(QStringLiteral("ERROR: %1: rows not stored: ").arg(jobName_) + QString::fromUtf8(e.what()));
    }
    {
        std::lock_guard lock(mutex_);
        --batchesInFlight_;
        spare_.push_back(std::move(rows));
    }
    wake_.notify_all();
    emit progress(stored_, total_);
}

bool GeneratorRun::holdWhilePaused(RowTexts& pending)
{
    if (!postRows(pending))
        return false;
    // Queued behind the batch just posted, so its rows have gone to the sink when the signal
    // comes.
    QMetaObject::invokeMethod(this, [this] { emit pauseReached(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    while (pauseRequested_ && !cancelled_ && !abandoned_)
        wake_.wait_for(lock, PausePoll);
    return true;
}

bool GeneratorRun::flushSlipAndWait()
{
    // Not a blocking queued call: the wait must end when the owner goes without running the event loop.
    {
        // Reset before the call is queued; afterwards it could wipe out a flush already reported
        // and leave the worker waiting.
        std::lock_guard lock(mutex_);
        slipFlushed_ = false;
    }
    QMetaObject::invokeMethod(this, [this] { flushSlipOnMain(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return slipFlushed_ || abandoned_; });
    return !abandoned_;
}

void GeneratorRun::flushSlipOnMain()
{
    inMainCall_ = true;
    slipComing();
    // finalSlip_ needs no lock: the worker sets it before queuing this call and then waits until
    // the flush is over.
    slips_->flush(source_->slipStatusText(), finalSlip_ && source_->asksBeforeFinalSlip(),
                  [this] { slipQuestionAnswered(); });
    inMainCall_ = false;
    {
        std::lock_guard lock(mutex_);
        slipFlushed_ = true;
    }
    wake_.notify_all();
}

void GeneratorRun::releaseRun()
{
    if (feedsSlips_) {
        slips_->setCalculatedPageHandler({});
        slips_->release();
    }
    ended_ = true;
    JobRegistry::instance().finish(jobId_);
}

void GeneratorRun::onWorkerFinished()
{
    if (ended_)
        return;
    outcome_.generated = generated_;
    outcome_.stored = stored_;
    // A cancel that came after the source's last row does not turn a complete run into a cancelled
    // one.
    outcome_.cancelled = !outcome_.complete && cancelRequested();
    releaseRun();
    emit runEnded(outcome_);
}
