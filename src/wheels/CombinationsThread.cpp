#include "wheels/CombinationsThread.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "slipprint/PrintRunState.h"
#include "slipprint/SlipBuffer.h"
#include "wheels/CombinationSink.h"
#include "wheels/CompSystemEnumerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <chrono>
#include <exception>

namespace {
// Rows go to the main thread in batches of at most this many, and at least every BatchMillis so the grid fills
// while a slow run goes on; at most MaxBatchesInFlight wait there, so a slow table holds the worker back
// instead of piling rows up in memory.
constexpr int BatchRows = 4096;
constexpr qint64 BatchMillis = 50;
constexpr int MaxBatchesInFlight = 4;
// A cancel flag set without cancel() still ends a pause within this time.
constexpr auto PausePoll = std::chrono::milliseconds(50);
}

QString CompRunOutcome::message() const
{
    if (!fileError.isEmpty())
        return QStringLiteral("The system file \"%1\" could not be written: %2").arg(systemFile, fileError);
    QString text;
    if (!complete && !cancelled)
        text = QStringLiteral("No combinations were generated: a system takes at most %1 variable numbers in a "
                              "combination.")
                   .arg(CompSystemEnumerator::MaxVariableDepth);
    if (!systemFile.isEmpty() && !fileWritten) {
        if (!text.isEmpty())
            text += ' ';
        text += QStringLiteral("The system file \"%1\" was not written, as the system is not complete.")
                    .arg(systemFile);
    }
    return text;
}

TCombinationsThread::TCombinationsThread(const TSmallIntArray& standard, const TSmallIntArray& variable,
                                         CombinationSink& sink, QObject* parent)
    : QThread(parent), standard_(standard), variable_(variable), sink_(sink)
{
    connect(this, &QThread::finished, this, &TCombinationsThread::onWorkerFinished, Qt::QueuedConnection);
}

TCombinationsThread::~TCombinationsThread()
{
    if (isRunning()) {
        DebugLog(QStringLiteral("ERROR: a complete/partial run was still going when its owner ended it"));
        cancel();
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;
        }
        wake_.notify_all();
        wait();
    }
    if (started_ && !ended_)
        releaseRun();
}

QString TCombinationsThread::startRun()
{
    if (started_)
        return QStringLiteral("This run has already been started.");

    shape_ = ShapeOf(CurrentGame);
    if (!PrintingSlips)
        CurrentGame.SlipPanels = CurrentGame.Panels;
    const bool slips = PrintingSlips || CurrentGame.CalculatedMode;
    if (slips && CurrentGame.SlipPanels <= 0) {
        PrintingSlips = false;
        CurrentGame.CalculatedMode = false;
        return QStringLiteral("The game has no panels on its bet slip: set its slip layout before printing.");
    }

    if (SaveToFileOn && !SaveFileName.isEmpty()) {
        writer_ = std::make_unique<SystemFileWriter>(SaveFileName);
        if (!writer_->open(SaveFileHeader)) {
            const QString reason = writer_->errorText();
            writer_.reset();
            PrintingSlips = false;
            CurrentGame.CalculatedMode = false;
            return QStringLiteral("The system file \"%1\" cannot be written: %2").arg(SaveFileName, reason);
        }
        outcome_.systemFile = SaveFileName;
    }

    pickSize_ = shape_.Selection;
    keepDuplicates_ = shape_.IsP34Type;
    digitLowest_ = shape_.IsP34Type ? std::optional<int>(shape_.MinValue) : std::nullopt;
    total_ = CompSystemEnumerator(standard_, variable_, pickSize_, keepDuplicates_, digitLowest_).total();
    outcome_.total = total_;

    CancelGeneration = false;
    CombinationsEmitted = 0;
    SlipPanelsTotal = total_;
    sink_.clear();
    if (slips) {
        StartSlipBuffers(shape_, CurrentGame.SlipPanels);
        slipBuffersOwned_ = true;
    }
    jobId_ = JobRegistry::instance().add(JobRegistry::Kind::Combinations, QStringLiteral("Complete/partial system"),
                                         [this] { cancel(); });
    started_ = true;
    start();
    return {};
}

void TCombinationsThread::pause() { pauseRequested_ = true; }

void TCombinationsThread::resume()
{
    {
        std::lock_guard lock(mutex_);
        pauseRequested_ = false;
    }
    wake_.notify_all();
}

void TCombinationsThread::cancel()
{
    PrintingSlips = false;
    {
        std::lock_guard lock(mutex_);
        CancelGeneration = true;
    }
    wake_.notify_all();
}

bool TCombinationsThread::stopAndWait()
{
    if (!started_)
        return true;
    cancel();
    if (inMainCall_)
        return false;   // the worker waits for the very call this was reached from
    if (!ended_) {
        QEventLoop loop;
        connect(this, &TCombinationsThread::runEnded, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void TCombinationsThread::run()
{
    CompSystemEnumerator combinations(standard_, variable_, pickSize_, keepDuplicates_, digitLowest_);
    QStringList pending;
    pending.reserve(BatchRows);
    QElapsedTimer sinceBatch;
    sinceBatch.start();

    bool fileFailed = false;
    while (!CancelGeneration.load(std::memory_order_relaxed) && combinations.next()) {
        const TSmallIntArray& combination = combinations.combination();
        const QString text = NumbersToText(combination, shape_);
        pending.append(text);
        const qint64 generated = ++generated_;

        if (writer_ && !writer_->writeLine(text)) {
            fileFailed = true;
            break;
        }
        if (slipBuffersOwned_ && FeedSlipBuffer(combination)) {
            postRows(pending);   // a Powerball bonus reaches the slip with its row
            if (!flushSlipAndWait())
                break;
        }
        if (pending.size() >= BatchRows || (generated % 64 == 0 && sinceBatch.elapsed() >= BatchMillis)) {
            postRows(pending);
            sinceBatch.restart();
        }
        if (pauseRequested_.load(std::memory_order_relaxed))
            holdWhilePaused(pending);
    }
    postRows(pending);

    const bool complete = !fileFailed && generated_ == combinations.total();
    if (writer_) {
        if (complete && !writer_->commit())
            fileFailed = true;
        if (fileFailed)
            outcome_.fileError = writer_->errorText();
        outcome_.fileWritten = complete && !fileFailed;
        writer_.reset();
    }
    outcome_.complete = complete;
}

void TCombinationsThread::postRows(QStringList& pending)
{
    if (pending.isEmpty())
        return;
    QList<QStringList> done;
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return batchesInFlight_ < MaxBatchesInFlight || abandoned_; });
        if (abandoned_)
            return;
        ++batchesInFlight_;
        done.swap(storedBatches_);
    }
    done.clear();   // the rows the sink has copied are freed here, where they were made
    QStringList rows;
    rows.swap(pending);
    pending.reserve(BatchRows);
    QMetaObject::invokeMethod(this, [this, rows] { deliverRows(rows); }, Qt::QueuedConnection);
}

void TCombinationsThread::deliverRows(const QStringList& rows)
{
    try {
        stored_ += sink_.appendRows(rows);
    } catch (const std::exception& e) {
        // The worker waits for this batch to be counted off, so nothing may escape here.
        DebugLog(QStringLiteral("ERROR: complete/partial rows not stored: ") + QString::fromUtf8(e.what()));
    }
    {
        std::lock_guard lock(mutex_);
        --batchesInFlight_;
        storedBatches_.append(rows);
    }
    wake_.notify_all();
    emit progress(stored_, total_);
}

void TCombinationsThread::holdWhilePaused(QStringList& pending)
{
    postRows(pending);
    QMetaObject::invokeMethod(this, [this] { emit pauseReached(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    while (pauseRequested_ && !CancelGeneration && !abandoned_)
        wake_.wait_for(lock, PausePoll);
}

bool TCombinationsThread::flushSlipAndWait()
{
    // Not a blocking queued call: the wait must end when the owner goes without running the event loop.
    {
        std::lock_guard lock(mutex_);
        slipFlushed_ = false;
    }
    QMetaObject::invokeMethod(this, [this] { flushSlipOnMain(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return slipFlushed_ || abandoned_; });
    return !abandoned_;
}

void TCombinationsThread::flushSlipOnMain()
{
    inMainCall_ = true;
    FlushSlip([this](const TSmallIntArray& numbers, const QString& statusText) {
        pause();
        emit calculatedPage(numbers, statusText);
    });
    inMainCall_ = false;
    {
        std::lock_guard lock(mutex_);
        slipFlushed_ = true;
    }
    wake_.notify_all();
}

void TCombinationsThread::releaseRun()
{
    if (slipBuffersOwned_)
        ReleaseSlipBuffers();
    PrintingSlips = false;
    CurrentGame.CalculatedMode = false;
    ended_ = true;
    JobRegistry::instance().finish(jobId_);   // clears CombinationsRunning
}

void TCombinationsThread::onWorkerFinished()
{
    if (ended_)
        return;
    outcome_.generated = generated_;
    outcome_.stored = stored_;
    outcome_.cancelled = !outcome_.complete && CancelGeneration;
    releaseRun();
    emit runEnded(outcome_);
}
