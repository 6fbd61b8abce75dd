#pragma once
#include "common/JobRegistry.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// How a job ended.
struct JobOutcome {
    qint64 total = -1;        // the steps announced; -1 when not known
    qint64 done = 0;          // the steps done, as the work last told its checkpoint
    bool complete = false;    // the work went to its end
    bool cancelled = false;   // a cancel ended it before its end
    QString error;            // why it failed; empty when it did not
    QString made;             // what it made for the user (a file's path); empty when nothing
};

// The machine of long work that is not a generator (hit reports, exports, imports, the migration's copy): a worker
// thread does the work and tells at its checkpoints how far it is; the main thread starts it, may pause, resume
// and cancel it, and hears of it only through its signals. From its start to `ended` the job is listed in the
// JobRegistry under its kind and name, with cancel() as the registry's stop. GeneratorRun keeps the same contract
// for the generators of combinations (rows handed over in batches, slips printed on the way).
//
// A job brings three parts: `prepare` (main thread, before the worker starts: what it copies, what it refuses),
// `work` (the worker: its loop, with a checkpoint between steps) and `conclude` (main thread, once the worker has
// ended: what it puts in place and says). The work reads only what the job holds, copies taken on the main thread,
// never a shown table, a widget or CurrentGame. A question the work asks through Prompt() is asked on the main
// thread while the worker waits.
//
// One object per run, created and driven on the main thread, which keeps running its event loop meanwhile. A
// job's own destructor calls stopWorker() first: the work uses the job's members until its worker has ended.
class LongJob : public QThread {
    Q_OBJECT
public:
    LongJob(JobRegistry::Kind kind, QString name, QObject* parent = nullptr);
    ~LongJob() override;

    // prepare(), the registry entry, the worker started. Empty when the job started, else why not (nothing runs).
    QString startJob();

    // The worker holds at its next checkpoint (paused before the start: at its first).
    void pause();
    // The worker holds at the first checkpoint where it has done `steps` steps or more.
    void pauseAt(qint64 steps);
    void resume();
    bool isPaused() const;
    // The work ends at its next checkpoint; a held worker ends too. Any thread.
    void cancel();
    bool cancelRequested() const { return cancelled_; }
    // Cancels and returns once the job has ended (`ended` sent), running an event loop meanwhile. From inside a
    // question the worker waits for, it can only cancel, and returns false.
    bool stopAndWait();

    bool isStarted() const { return started_; }
    bool hasEnded() const { return ended_; }
    bool isGoing() const { return started_ && !ended_; }
    qint64 total() const { return total_; }
    qint64 done() const { return done_; }
    // Complete once the job has ended.
    const JobOutcome& outcome() const { return outcome_; }
    const QString& jobName() const { return name_; }

signals:
    // How far the work is (main thread): at most every ProgressMs, when it holds, and once at its end.
    void progress(qint64 done, qint64 total);
    // The worker holds at a checkpoint.
    void pauseReached();
    // The job is over: what it made is in place and its registry entry gone.
    void ended(const JobOutcome& outcome);

protected:
    static constexpr int ProgressMs = 50;

    virtual QString prepare() { return {}; }
    // The worker's part: true when it went to its end. It calls checkpoint() between its steps and returns soon
    // after one said no.
    virtual bool work() = 0;
    virtual void conclude(JobOutcome& outcome) { Q_UNUSED(outcome); }

    // Worker: `done` steps are done. Holds while the job is paused; false when the work is to end (cancelled).
    bool checkpoint(qint64 done);
    void setTotal(qint64 total) { total_ = total; }
    // Worker: the work failed, for this reason (the outcome's error; the first reason given stays); the work then
    // returns false.
    void fail(const QString& error)
    {
        if (error_.isEmpty())
            error_ = error;
    }
    // Ends a worker still going before the members it uses are freed: cancels, releases every wait, joins. Runs no
    // event loop and sends nothing; the registry entry goes.
    void stopWorker();

private:
    class WorkerPrompt;
    void run() final;
    void onWorkerFinished();
    void postProgress();
    void holdWhilePaused();
    void release();
    // Worker: runs `call` on the main thread and waits for it; `fallback` when the job is abandoned meanwhile.
    template <class R> R onMainThread(std::function<R()> call, R fallback);

    JobRegistry::Kind kind_;
    QString name_;
    bool started_ = false;
    bool ended_ = false;
    int jobId_ = 0;
    int mainCalls_ = 0;   // questions of the worker open on the main thread
    JobOutcome outcome_;
    QString error_;               // written by the worker, read after it ended
    bool workComplete_ = false;   // likewise

    std::atomic<qint64> total_{-1};
    std::atomic<qint64> done_{0};
    std::atomic<qint64> holdAt_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> abandoned_{false};
    std::atomic<bool> progressPosted_{false};
    QElapsedTimer sinceProgress_;   // worker
    std::mutex mutex_;
    std::condition_variable wake_;
};
