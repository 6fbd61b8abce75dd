#pragma once
#include "common/JobRegistry.h"
#include "common/NumberList.h"
#include "wheels/CombinationSink.h"
#include "wheels/CombinationSource.h"
#include "wheels/RunInputs.h"
#include "wheels/SystemFile.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class SlipRun;

// How a generator run ended.
struct RunOutcome {
    qint64 total = 0;          // the rows the source announced (-1: not known)
    qint64 generated = 0;      // rows the source gave
    qint64 stored = 0;         // rows the sink took
    bool complete = false;     // the source gave every row and the system file, if any, was written
    bool cancelled = false;
    QString summary;           // the source's word at the end
    QString systemFile;        // the system file asked for; empty when none
    bool fileWritten = false;
    QString fileError;         // why the system file could not be written

    // What the window tells the user afterwards; empty when there is nothing to say.
    QString message() const;
};

// Where a run's rows go besides the system file named in its inputs. Both optional and not owned; they must
// outlive the run. The slips are fed while the SlipRun's PrintingSlips is set when the run starts, or with the
// calculated display of the inputs.
struct RunOutputs {
    CombinationSink* sink = nullptr;
    SlipRun* slips = nullptr;
};

// The machine every generator runs on: a worker thread takes rows from a CombinationSource and hands each one to
// the outputs: the sink (on the main thread, in batches of rows with back-pressure), the system file (written on
// the worker, put in place only when every row was written) and the slips (every full slip goes to the main
// thread to be printed, the worker waiting on a condition meanwhile). Pause is cooperative; cancel ends the run
// after the row in hand and keeps the rows given so far.
//
// One object per run, created and driven on the main thread, which must keep running its event loop while the
// run goes on. The window sees the run only through its signals. From its start to runEnded the run is a job of
// the JobRegistry of its kind.
class GeneratorRun : public QThread {
    Q_OBJECT
public:
    GeneratorRun(RunInputs inputs, std::unique_ptr<CombinationSource> source, RunOutputs outputs,
                 JobRegistry::Kind kind, QString jobName, QObject* parent = nullptr);
    // Runs no event loop. A run still going (its owner failed to stop it first, which is logged as an error) is
    // cancelled, released from every wait on the main thread and joined; rows it had not handed over are dropped
    // and no end is signalled.
    ~GeneratorRun() override;

    // Checks, prepares and starts the run: the source prepared, the system file opened, the sink emptied, the
    // slips started, the job registered. Returns empty when the run started, else the reason for a message box;
    // the sink and the old file are untouched then and the slips' printing flag cleared.
    QString startRun();

    void pause();
    void resume();
    bool isPaused() const { return pauseRequested_; }
    // Ends the run after the row in hand; the slips stop printing. A paused run ends too.
    void cancel();
    // A cancel was asked for (by cancel() or by the slips: a cancelled question, a slip not printed).
    bool cancelRequested() const;
    // Cancels and returns once the run has ended (runEnded emitted), running an event loop meanwhile. From inside
    // the run's own slip call (the slip printer, calculatedPage) it can only cancel, and returns false.
    bool stopAndWait();

    const RunInputs& inputs() const { return inputs_; }
    qint64 total() const { return total_; }
    qint64 rowsStored() const { return stored_; }
    bool hasEnded() const { return ended_; }
    // Complete once the run has ended.
    const RunOutcome& outcome() const { return outcome_; }

signals:
    // After every batch of rows stored (main thread).
    void progress(qint64 rowsStored, qint64 total);
    // The worker holds at a pause, every row given so far stored.
    void pauseReached();
    // One page of the calculated display; the run pauses until resume().
    void calculatedPage(const TSmallIntArray& numbers, const QString& statusText);
    // The run is over: every row is stored, the system file in place or abandoned, the slips released and the
    // job's entry gone.
    void runEnded(const RunOutcome& outcome);

protected:
    void run() override;
    CombinationSource& source() const { return *source_; }
    // Main thread, while the worker waits with a full slip: before the slip is handed over, and after its
    // per-slip question was answered (not called when no question was asked).
    virtual void slipComing() {}
    virtual void slipQuestionAnswered() {}

private:
    // Worker: writes the batch to the system file and hands it to the main thread, waiting while too many wait
    // there; `pending` is then empty for the next rows. False once the file failed or the run was abandoned.
    bool postRows(RowTexts& pending);
    // Main thread: the oldest batch handed over goes to the sink.
    void deliverRows();
    bool holdWhilePaused(RowTexts& pending);
    // Worker: has the main thread flush the slip and waits for it; false when the run was abandoned meanwhile.
    bool flushSlipAndWait();
    void flushSlipOnMain();
    void onWorkerFinished();
    // Main thread: what every end of a run puts back (the slips, the job's entry).
    void releaseRun();
    QString refuse(const QString& reason);

    RunInputs inputs_;
    std::unique_ptr<CombinationSource> source_;
    CombinationSink* sink_ = nullptr;
    SlipRun* slips_ = nullptr;
    bool feedsSlips_ = false;
    JobRegistry::Kind kind_;
    QString jobName_;
    std::unique_ptr<SystemFileWriter> writer_;
    bool started_ = false;
    bool inMainCall_ = false;
    bool ended_ = false;
    int jobId_ = 0;
    qint64 total_ = 0;
    qint64 stored_ = 0;
    RunOutcome outcome_;

    // Written by the worker, read on the main thread after it finished.
    std::atomic<qint64> generated_{0};
    bool fileFailed_ = false;   // the worker's alone

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> pauseRequested_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    int batchesInFlight_ = 0;           // guarded by mutex_: handed over, not yet stored
    std::deque<RowTexts> ready_;        // guarded by mutex_: handed over, not yet taken by the main thread
    std::vector<RowTexts> spare_;       // guarded by mutex_: stored batches, their storage for the worker
    bool slipFlushed_ = false;          // guarded by mutex_: the main thread has flushed the slip
    bool finalSlip_ = false;            // the slip being flushed holds the source's last row
    bool abandoned_ = false;            // guarded by mutex_: the owner is going; no wait may last
};
