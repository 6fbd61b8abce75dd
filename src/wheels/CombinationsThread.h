#pragma once
#include "common/NumberList.h"
#include "wheels/SystemFile.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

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
class TCombinationsThread : public QThread {
    Q_OBJECT
public:
    // `standard` and `variable` are the panel's picks in panel order; the sink is not owned and must outlive the
    // run.
    TCombinationsThread(const TSmallIntArray& standard, const TSmallIntArray& variable, CombinationSink& sink,
                        QObject* parent = nullptr);
    // A running run is cancelled and waited for (events keep being processed meanwhile).
    ~TCombinationsThread() override;

    // Checks, prepares and starts the run: opens the system file (SaveToFileOn, SaveFileName, SaveFileHeader),
    // empties the sink, clears CancelGeneration and the counters, sets CurrentGame.CombinationsRunning and, when
    // printing (PrintingSlips, with CurrentGame.SlipPanels set) or in the calculated display, creates the slip
    // buffers. Returns empty when the run started, else the reason for a message box; the sink and the old file
    // are untouched then and the print flags cleared.
    QString startRun();

    void pause();
    void resume();
    bool isPaused() const { return pauseRequested_; }
    // CancelGeneration set and PrintingSlips cleared; a paused run ends too.
    void cancel();
    // Cancels and returns once the run has ended (runEnded emitted), processing events meanwhile. Closing the
    // program and opening or deleting a game call it before they free what the run uses. From inside the run's
    // own slip call (the slip printer, calculatedPage) it can only cancel, and returns false.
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
    void flushSlipOnMain();
    void onWorkerFinished();

    TSmallIntArray standard_;
    TSmallIntArray variable_;
    CombinationSink& sink_;
    std::unique_ptr<SystemFileWriter> writer_;
    int pickSize_ = 0;
    bool keepDuplicates_ = false;
    bool slipBuffersOwned_ = false;
    bool started_ = false;
    bool inMainCall_ = false;
    bool ended_ = false;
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
};
