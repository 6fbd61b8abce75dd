/*
 * Counts groupings on a worker thread and brings rows and result back to the main thread.
 * GroupingsStarter takes a copy of the draws and passes it to GroupingsRunner, which launches one
 * TGroupThread at a time and holds at most one further input in queued_. Each run has a number,
 * and the runner passes on only what carries the number in shownRun_. The worker and the main
 * thread share the batch count, guarded by the mutex.
 */
#include "analysis/GroupThread.h"

#include "analysis/AnalysisRun.h"
#include "analysis/DrawTableAnalysis.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/JobRegistry.h"
#include "data/table/Table.h"

#include <chrono>
#include <exception>
#include <utility>

namespace {
constexpr int MaxBatchesInFlight = 4;
// An interruption also ends a wait for room within this time.
constexpr auto RoomPoll = std::chrono::milliseconds(50);
}

TGroupThread::TGroupThread(quint64 runId, GroupingsInput input, QObject* parent)
    : QThread(parent), runId_(runId), input_(std::move(input))
{
    setObjectName(QStringLiteral("TGroupThread"));
}

// An exception leaving run() would end the program, so both handlers turn it into an error result
// that replaces whatever was there.
void TGroupThread::run()
{
    GroupingsResult result;
    try {
        result = RunGroupings(
            input_, [this] { return isInterruptionRequested(); },
            [this](std::vector<GroupingsRow>&& rows, int done) {
                waitForRoom();
                // The thread object belongs to the thread that created it, not to the one it runs,
                // so the queued call is executed on the main thread.
                QMetaObject::invokeMethod(
                    this,
                    [this, rows = GroupingsRows{input_.draws, std::move(rows)}, done] {
                        // Makes room before the rows are handled, so the worker can go on
                        // meanwhile.
                        delivered();
                        emit rowsReady(runId_, rows, done);
                    },
                    Qt::QueuedConnection);
            });
    } catch (const std::exception& e) {
        result = {};
        result.error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        result = {};
        result.error = QStringLiteral("unknown error");
    }
    // Posted after the last rows and before the thread finishes, so onResult has set lastEnd_ by
    // the time onThreadFinished reports it.
    QMetaObject::invokeMethod(this, [this, result] { emit resultReady(runId_, result); }, Qt::QueuedConnection);
}

// With four batches waiting, the fifth is held until one is delivered. An interruption does not
// signal room_, hence the timed wait. The count goes up even when interrupted, because each posted
// batch takes one off again in delivered().
void TGroupThread::waitForRoom()
{
    std::unique_lock lock(mutex_);
    // Once interrupted the rows so far still go out, without waiting.
    while (batchesInFlight_ >= MaxBatchesInFlight && !isInterruptionRequested())
        room_.wait_for(lock, RoomPoll);
    ++batchesInFlight_;
}

void TGroupThread::delivered()
{
    {
        std::lock_guard lock(mutex_);
        --batchesInFlight_;
    }
    room_.notify_all();
}

GroupingsRunner::GroupingsRunner(QObject* parent)
    : QObject(parent)
{
}

GroupingsRunner::~GroupingsRunner()
{
    queued_.reset();
    if (thread_)
        thread_->requestInterruption();
}

bool GroupingsRunner::IsRunningFor(const QString& gameName) const
{
    return thread_ && !queued_ && shownRun_ != 0 && runningGame_.compare(gameName, Qt::CaseInsensitive) == 0;
}

// While a thread runs, the new input waits in queued_ and replaces one already there. If A runs
// and B and then C are started, B is dropped and C is launched when A's thread ends.
bool GroupingsRunner::Start(GroupingsInput input)
{
    if (input.draws.empty())
        return false;
    if (thread_) {
        if (IsRunningFor(input.shape.GameName))
            return false;
        // Another game (or grids cleared meanwhile): the running thread's rows no longer belong here.
        thread_->requestInterruption();
        if (shownRun_ != 0) {
            // Run numbers start at 1, so 0 matches no run and rows already posted are dropped.
            shownRun_ = 0;
            emit cleared();
        }
        queued_ = std::move(input);
        return true;
    }
    launch(std::move(input));
    return true;
}

void GroupingsRunner::launch(GroupingsInput input)
{
    const quint64 id = ++nextRun_;
    shownRun_ = id;
    // Stands unless onResult says otherwise.
    lastEnd_ = GroupingsEnd::Stopped;
    runningGame_ = input.shape.GameName;
    runningTotal_ = static_cast<int>(input.draws.size());
    // The name, the total and the headers are read before the input is moved into the thread.
    const GroupingsHeaders headers = MakeGroupingsHeaders(input);

    auto* t = new TGroupThread(id, std::move(input));
    connect(t, &TGroupThread::rowsReady, this, &GroupingsRunner::onRows);
    connect(t, &TGroupThread::resultReady, this, &GroupingsRunner::onResult);
    connect(t, &QThread::finished, this, [this, id] { onThreadFinished(id); });
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    thread_ = t;
    CurrentGame.GroupingRunning = true;
    // The registry's stop function may outlive the thread, which deletes itself; the guard is null
    // by then.
    QPointer<TGroupThread> guard(t);
    JobRegistry::instance().addThread(JobRegistry::Kind::Groupings, QStringLiteral("Groupings"), t, [guard] {
        if (guard)
            guard->requestInterruption();
    });
    emit runStarted(headers, runningTotal_);
    t->start(QThread::LowPriority);
}

void GroupingsRunner::Terminate()
{
    queued_.reset();
    if (thread_)
        thread_->requestInterruption();
}

void GroupingsRunner::Clear()
{
    shownRun_ = 0;
    emit cleared();
}

void GroupingsRunner::onRows(quint64 runId, const GroupingsRows& rows, int done)
{
    if (runId == shownRun_)
        emit rowsAdded(rows, done, runningTotal_);
}

void GroupingsRunner::onResult(quint64 runId, const GroupingsResult& result)
{
    // Logged before the run check, so the error of a dropped run is recorded too.
    if (!result.error.isEmpty())
        DebugLog(QStringLiteral("ERROR: TGroupThread: ") + result.error);
    if (runId != shownRun_)
        return;
    lastEnd_ = !result.error.isEmpty() ? GroupingsEnd::Failed
             : result.complete         ? GroupingsEnd::Complete
                                       : GroupingsEnd::Stopped;
    if (lastEnd_ == GroupingsEnd::Complete)
        emit summaryReady(result.summary);
}

void GroupingsRunner::onThreadFinished(quint64 runId)
{
    if (thread_ && thread_->runId() == runId)
        thread_ = nullptr;
    CurrentGame.GroupingRunning = false;
    if (runId == shownRun_)
        emit runEnded(lastEnd_);
    // A slot of runEnded may already have started a run, so thread_ is tested again.
    if (queued_ && !thread_) {
        GroupingsInput next = std::move(*queued_);
        // Emptied before the launch, whose runStarted signal may lead to another Start that fills
        // it.
        queued_.reset();
        launch(std::move(next));
    }
}

// A closed table gives an empty window, which Start refuses. The controls are switched on again on
// both paths, also when reading throws.
GroupingsInput TakeGroupingsInput(Table& draws)
{
    const GameShape shape = ShapeOf(CurrentGame);
    DrawWindow window;
    if (draws.Active()) {
        draws.DisableControls();
        const Bookmark here = draws.GetBookmark();
        try {
            window = ReadDrawWindow(draws, shape);
            if (draws.BookmarkValid(here))
                draws.GotoBookmark(here);
        } catch (...) {
            draws.EnableControls();
            throw;
        }
        draws.EnableControls();
    }
    return MakeGroupingsInput(std::move(window), shape, LoadGroupSetup(), AnalysisIncludesBonus,
                              CurrentDisplayNumberFormat());
}

std::function<void()> GroupingsStarter(GroupingsRunner& runner, std::function<Table*()> drawsTable)
{
    QPointer<GroupingsRunner> guard(&runner);
    return [guard, drawsTable = std::move(drawsTable)] {
        // Tested before the table is read, which spares copying the whole window for a run that
        // Start would refuse.
        if (!guard || !drawsTable || CurrentGame.DrawCount <= 0 || guard->IsRunningFor(CurrentGame.GameName))
            return;
        Table* draws = drawsTable();
        if (!draws)
            return;
        try {
            guard->Start(TakeGroupingsInput(*draws));
        } catch (const std::exception& e) {
            DebugLog(QStringLiteral("ERROR: StartGroupAnalysis: ") + QString::fromLocal8Bit(e.what()));
        }
    };
}
