/*
 * Runs one long job on its own thread and brings its outcome back to the thread that owns the
 * object. startJob prepares, registers and starts; run calls work on the worker, and checkpoint is
 * where the worker reports its count, holds for a pause and learns of a cancel. Questions raised
 * by the worker travel through onMainThread and block it until answered or abandoned. When the
 * thread finishes, onWorkerFinished calls conclude, takes the job off the registry and emits
 * ended. Pause, cancel and abandon state is shared between both threads through atomics, a mutex
 * and a condition variable.
 */
#include "common/LongJob.h"

#include "common/DebugLog.h"
#include "common/platform/UserPrompt.h"

#include <QEventLoop>
#include <QPointer>
#include <chrono>
#include <exception>
#include <limits>
#include <memory>

namespace {
// Means no pause is set: a real step count stays below this limit, so the test in checkpoint does
// not hold the worker.
constexpr qint64 NoHold = std::numeric_limits<qint64>::max();
// A cancel or an abandon that reaches a waiting worker without a wake still ends the wait within this time.
constexpr auto WaitPoll = std::chrono::milliseconds(50);

// Picks the most dismissive button on offer: Yes, No and Cancel give mbCancel, Yes and No give
// mbNo. Without any of the three it is mbOK.
MsgButton cancelAnswer(MsgButtons buttons)
{
    for (MsgButton b : {mbCancel, mbNo, mbAbort})
        if (buttons & b)
            return b;
    return mbOK;
}
}   // namespace

// The worker's questions go to the prompt of the main thread, one at a time, while the worker waits; a job
// abandoned meanwhile gets the answer of a dismissed box.
class LongJob::WorkerPrompt final : public UserPrompt {
public:
    explicit WorkerPrompt(LongJob& job) : job_(job) {}
    MsgButton ask(MsgKind kind, const QString& caption, const QString& text, MsgButtons buttons,
                  MsgButton defaultButton) override
    {
        // Prompt() is called inside the lambda so that it resolves on the main thread; on the
        // worker it would find this object again. Captures are copies because the worker may have
        // left before the question runs.
        return job_.onMainThread<MsgButton>(
            [=] { return Prompt().ask(kind, caption, text, buttons, defaultButton); }, cancelAnswer(buttons));
    }
    void message(MsgKind kind, const QString& caption, const QString& text) override
    {
        job_.onMainThread<bool>(
            [=] {
                Prompt().message(kind, caption, text);
                return true;
            },
            false);
    }
    bool inputQuery(const QString& caption, const QString& label, QString& value) override
    {
        const QString given = value;
        const QString answer = job_.onMainThread<QString>(
            [=] {
                QString v = given;
                return Prompt().inputQuery(caption, label, v) ? v : QString();
            },
            QString());
        // Null means refused or abandoned and leaves value untouched; an empty text that is not
        // null counts as an answer.
        if (answer.isNull())
            return false;
        value = answer;
        return true;
    }
    int chooseItem(const QString& caption, const QString& label, const QStringList& items, int current) override
    {
        return job_.onMainThread<int>([=] { return Prompt().chooseItem(caption, label, items, current); }, -1);
    }
    QString openFileName(const FileDialogRequest& request) override
    {
        return job_.onMainThread<QString>([=] { return Prompt().openFileName(request); }, QString());
    }
    QStringList openFileNames(const FileDialogRequest& request) override
    {
        return job_.onMainThread<QStringList>([=] { return Prompt().openFileNames(request); }, QStringList());
    }
    QString saveFileName(const FileDialogRequest& request) override
    {
        return job_.onMainThread<QString>([=] { return Prompt().saveFileName(request); }, QString());
    }
    QString existingFolder(const QString& caption, const QString& folder) override
    {
        return job_.onMainThread<QString>([=] { return Prompt().existingFolder(caption, folder); }, QString());
    }
    void beep() override
    {
        job_.onMainThread<bool>(
            [] {
                Prompt().beep();
                return true;
            },
            false);
    }

private:
    LongJob& job_;
};

LongJob::LongJob(JobRegistry::Kind kind, QString name, QObject* parent)
    : QThread(parent), kind_(kind), name_(std::move(name)), holdAt_(NoHold)
{
    // Queued, so the handler runs in the event loop of the object's thread and not on the worker
    // that emits the signal.
    connect(this, &QThread::finished, this, &LongJob::onWorkerFinished, Qt::QueuedConnection);
}

LongJob::~LongJob() { stopWorker(); }

QString LongJob::startJob()
{
    if (started_)
        return QStringLiteral("This job has already been started.");
    // A refusal leaves started_ false and nothing registered, so startJob may be called again.
    if (const QString refused = prepare(); !refused.isEmpty())
        return refused;
    // Listed before the thread starts, so that the worker never runs unregistered.
    jobId_ = JobRegistry::instance().add(kind_, name_, [this] { cancel(); });
    started_ = true;
    start();
    return {};
}

void LongJob::pause() { pauseAt(0); }

// The limit is an absolute step count: with 500 the worker holds at checkpoint(500), and raising
// it to 501 lets it go on to 501. It is stored under the mutex so that the change cannot fall
// between the worker's test and its wait, which would lose the wake.
void LongJob::pauseAt(qint64 steps)
{
    {
        std::lock_guard lock(mutex_);
        holdAt_ = steps;
    }
    wake_.notify_all();
}

void LongJob::resume() { pauseAt(NoHold); }

// True as soon as a limit is set, even while the worker is still on its way to it.
bool LongJob::isPaused() const { return holdAt_ != NoHold; }

void LongJob::cancel()
{
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wake_.notify_all();
}

bool LongJob::stopAndWait()
{
    if (!started_)
        return true;
    cancel();
    if (mainCalls_ > 0)
        return false;   // the worker waits for the very call this was reached from
    if (!ended_) {
        // The ended signal comes out of a queued call, which this loop delivers; blocking the
        // thread instead would keep it from arriving.
        QEventLoop loop;
        connect(this, &LongJob::ended, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool LongJob::checkpoint(qint64 done)
{
    // Stored before the pause test, because holdWhilePaused compares done_ with the limit.
    done_.store(done, std::memory_order_relaxed);
    if (cancelled_.load(std::memory_order_relaxed))
        return false;
    if (done >= holdAt_.load(std::memory_order_relaxed))
        holdWhilePaused();
    if (sinceProgress_.elapsed() >= ProgressMs) {
        sinceProgress_.restart();
        postProgress();
    }
    // Read again, as a cancel may have ended the hold; false tells the worker to stop.
    return !cancelled_.load(std::memory_order_relaxed);
}

void LongJob::holdWhilePaused()
{
    postProgress();
    QMetaObject::invokeMethod(this, [this] { emit pauseReached(); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    // Tested again after each wake or timeout, since neither proves that the limit has moved.
    while (done_ >= holdAt_ && !cancelled_ && !abandoned_)
        wake_.wait_for(lock, WaitPoll);
}

void LongJob::postProgress()
{
    // One report on its way at a time: a slow main thread gets the latest count, not a queue of old ones.
    if (progressPosted_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a count reported while listeners run can be posted
            // anew. The values are read on delivery, not when posted.
            progressPosted_ = false;
            if (!ended_)
                emit progress(done_, total_);
        },
        Qt::QueuedConnection);
}

// Queues the call to the object's thread and blocks the worker until the result is there or the
// job is abandoned. It must not be used on the object's own thread, which would wait for an event
// it cannot deliver.
template <class R> R LongJob::onMainThread(std::function<R()> call, R fallback)
{
    // The answer lives as long as either side needs it: the worker leaves an abandoned wait, and the call may end
    // after the job did (a question open while the program closes).
    struct Exchange {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        R result{};
    };
    auto exchange = std::make_shared<Exchange>();
    QPointer<LongJob> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, exchange, call = std::move(call)] {
            ++self->mainCalls_;
            R result = call();
            // Tested again because the call may run an event loop in which the job is destroyed.
            if (self)
                --self->mainCalls_;
            {
                std::lock_guard lock(exchange->mutex);
                exchange->result = std::move(result);
                exchange->done = true;
            }
            exchange->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(exchange->mutex);
    while (!exchange->done && !abandoned_)
        exchange->answered.wait_for(lock, WaitPoll);
    // An answer that has arrived wins over the fallback, even when the job was abandoned at the
    // same moment.
    return exchange->done ? exchange->result : fallback;
}

void LongJob::run()
{
    sinceProgress_.start();
    WorkerPrompt prompt(*this);
    UserPrompt* const previous = SetThreadPrompt(&prompt);
    bool complete = false;
    try {
        complete = work();
    } catch (const std::exception& e) {
        error_ = QString::fromUtf8(e.what());
    }
    // The prompt lives on this stack frame, so the thread must not keep pointing to it.
    SetThreadPrompt(previous);
    workComplete_ = complete && error_.isEmpty();
}

void LongJob::onWorkerFinished()
{
    // After stopWorker has released the job, a finish still in the queue must not conclude it a
    // second time.
    if (ended_ || !started_)
        return;
    outcome_.total = total_;
    outcome_.done = done_;
    outcome_.error = error_;
    outcome_.complete = workComplete_;
    // A cancel that comes after the work was completed does not count: the outcome is then
    // complete and not cancelled.
    outcome_.cancelled = !workComplete_ && cancelled_;
    try {
        conclude(outcome_);
    } catch (const std::exception& e) {
        outcome_.complete = false;
        outcome_.error = QString::fromUtf8(e.what());
        DebugLog(QStringLiteral("ERROR: %1: ").arg(name_) + outcome_.error);
    }
    // Released before the signals, so their listeners find the job ended and off the list.
    release();
    emit progress(outcome_.done, outcome_.total);
    emit ended(outcome_);
}

void LongJob::release()
{
    // Set first, because finish emits jobsChanged at once and its listeners may look at this job.
    ended_ = true;
    JobRegistry::instance().finish(jobId_);
}

// Ends the job without conclude or the ended signal. Setting abandoned_ frees a worker that waits
// for an answer from this thread; otherwise wait() would block both for good. Its wait has a
// condition variable of its own that wake_ does not reach, so it notices within WaitPoll.
void LongJob::stopWorker()
{
    if (isRunning()) {
        if (!cancelled_)
            DebugLog(QStringLiteral("ERROR: %1: the job was still going when its owner ended it").arg(name_));
        cancel();
        abandoned_ = true;
        wake_.notify_all();
        wait();
    }
    // Also covers a worker that has finished while its queued onWorkerFinished is still
    // undelivered.
    if (started_ && !ended_)
        release();
}
