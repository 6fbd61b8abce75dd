#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "wheels/SystemFile.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

class CombinationSink;

// How a complete/partial run ended.
struct CompRunOutcome {
    qint64 total = 0;          // C(n, k)
    qint64 generated = 0;      // combinations generated
    qint64 stored = 0;         // rows the table took
    bool complete = false;     // every combination was generated
    bool cancelled = false;
    QString systemFile;        // the system file asked for; empty when none
    bool fileWritten = false;
    QString fileError;         // why the system file could not be written

    // What the window tells the user afterwards; empty when there is nothing to say.
    QString message() const;
};

// Generates a complete or partial system on a worker thread: every combination of the game's pick size r that
// holds all standard numbers and r - f of the variable ones (see CompSystemEnumerator). Each combination becomes
// a row of the sink (handed to the main thread in batches), a line of the system file when SaveToFileOn was set
// with a SaveFileName, and, while printing or in the calculated display, a feed into the slip buffer; every full
// slip goes to the slip printer through a blocking call on the main thread, which the worker waits for.
//
// One object per run, created and driven on the main thread, which must keep running its event loop while the
// run goes on (the worker waits for it). Pause is cooperative; cancel ends the run after the combination in hand
// and keeps the rows generated so far. The system file is put in place only when every combination was written.
//
// The run takes a copy of the game's shape when it starts and never reads CurrentGame from its thread. It is a
// job of the JobRegistry (kind Combinations) from its start until runEnded, which keeps
// CurrentGame.CombinationsRunning set meanwhile.
class TCombinationsThread : public QThread {
    Q_OBJECT
public:
    // `standard` and `variable` are the panel's picks in panel order; the sink is not owned and must outlive the
    // run.
    TCombinationsThread(const TSmallIntArray& standard, const TSmallIntArray& variable, CombinationSink& sink,
                        QObject* parent = nullptr);
    // Runs no event loop. A run still going (its owner failed to stop it first, which is logged as an error) is
    // cancelled, released from every wait on the main thread and joined; rows it had not handed over are dropped
    // and no end is signalled.
    ~TCombinationsThread() override;

    // Checks, prepares and starts the run: copies the game's shape, opens the system file (SaveToFileOn,
    // SaveFileName, SaveFileHeader), empties the sink, clears CancelGeneration and the counters, registers the
    // job and, when printing (PrintingSlips, with CurrentGame.SlipPanels set) or in the calculated display,
    // creates the slip buffers. Returns empty when the run started, else the reason for a message box; the sink
    // and the old file are untouched then and the print flags cleared.
    QString startRun();

    void pause();
    void resume();
    bool isPaused() const { return pauseRequested_; }
    // CancelGeneration set and PrintingSlips cleared; a paused run ends too.
    void cancel();
    // Cancels and returns once the run has ended (runEnded emitted), running an event loop meanwhile. From inside
    // the run's own slip call (the slip printer, calculatedPage) it can only cancel, and returns false.
    bool stopAndWait();

    qint64 total() const { return total_; }
    qint64 rowsStored() const { return stored_; }
    bool hasEnded() const { return ended_; }
    // Complete once the run has ended.
    const CompRunOutcome& outcome() const { return outcome_; }

signals:
    // After every batch of rows stored (main thread).
    void progress(qint64 rowsStored, qint64 total);
    // The worker holds at a pause, every row generated so far stored.
    void pauseReached();
    // One page of the calculated display; the run pauses until resume().
    void calculatedPage(const TSmallIntArray& numbers, const QString& statusText);
    // The run is over: every row is stored, the system file in place or abandoned, the buffers released and
    // CombinationsRunning, PrintingSlips and CalculatedMode cleared.
    void runEnded(const CompRunOutcome& outcome);

protected:
    void run() override;

private:
    void postRows(QStringList& pending);
    void deliverRows(const QStringList& rows);
    void holdWhilePaused(QStringList& pending);
    // Worker: has the main thread flush the slip and waits for it; false when the run was abandoned meanwhile.
    bool flushSlipAndWait();
    void flushSlipOnMain();
    void onWorkerFinished();
    // Main thread: what every end of a run puts back (slip buffers, print flags, the job's entry).
    void releaseRun();

    TSmallIntArray standard_;
    TSmallIntArray variable_;
    CombinationSink& sink_;
    std::unique_ptr<SystemFileWriter> writer_;
    GameShape shape_;   // the game as it stood when the run started
    int pickSize_ = 0;
    bool keepDuplicates_ = false;
    std::optional<int> digitLowest_;   // a digit game's lowest number: its rows keep one digit a column
    bool slipBuffersOwned_ = false;
    bool started_ = false;
    bool inMainCall_ = false;
    bool ended_ = false;
    int jobId_ = 0;
    qint64 total_ = 0;
    qint64 stored_ = 0;
    CompRunOutcome outcome_;

    // Written by the worker, read on the main thread after it finished.
    std::atomic<qint64> generated_{0};

    std::atomic<bool> pauseRequested_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    int batchesInFlight_ = 0;           // guarded by mutex_
    QList<QStringList> storedBatches_;   // guarded by mutex_: handed back to the worker to be freed
    bool slipFlushed_ = false;          // guarded by mutex_: the main thread has flushed the slip
    bool abandoned_ = false;            // guarded by mutex_: the owner is going; no wait may last
};
