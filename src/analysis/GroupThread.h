#pragma once
#include "analysis/Groupings.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class Table;

enum class GroupingsEnd { Complete, Stopped, Failed };

// The groupings worker: counts its own copy of the draws (RunGroupings) and hands rows and the result to the
// main thread through queued calls, tagged with its run. It tests its interruption per draw. At most a few
// batches wait on the main thread at a time: a busy window holds the worker back instead of piling rows up.
// Created by GroupingsRunner; it frees itself once it has ended.
class TGroupThread : public QThread {
    Q_OBJECT
public:
    TGroupThread(quint64 runId, GroupingsInput input, QObject* parent = nullptr);
    quint64 runId() const { return runId_; }
    int drawCount() const { return static_cast<int>(input_.draws.size()); }

signals:
    // Main thread, in order: batches of rows, then the result.
    void rowsReady(quint64 runId, const GroupingsRows& rows, int done);
    void resultReady(quint64 runId, const GroupingsResult& result);

protected:
    void run() override;

private:
    void waitForRoom();
    void delivered();

    const quint64 runId_;
    const GroupingsInput input_;
    std::mutex mutex_;
    std::condition_variable room_;
    int batchesInFlight_ = 0;   // guarded by mutex_
};

// Runs the groupings for the Analysis page (main thread). One run at a time: CurrentGame.GroupingRunning is
// set from its start until its thread has ended, and the job registry lists it (Kind::Groupings) with its stop.
// Rows reach the grids tagged with their run: once a run is stopped for another game or the grids are cleared,
// whatever it still hands over is dropped, so a game never shows another game's rows.
class GroupingsRunner : public QObject {
    Q_OBJECT
public:
    explicit GroupingsRunner(QObject* parent = nullptr);
    // A running thread is told to stop and frees itself; nothing waits here.
    ~GroupingsRunner() override;

    // Starts a run over the input. Nothing without draws; nothing while a run of the same game goes on (its
    // grids stay). A run of another game is stopped and its rows dropped, and this one starts once it has
    // ended. False when nothing was started or queued.
    bool Start(GroupingsInput input);
    // The running thread ends after the draw in hand: the rows so far stay, no summary follows. A queued run
    // is dropped.
    void Terminate();
    // Empties the grids; rows still coming from a run are dropped.
    void Clear();

    bool IsRunning() const { return !thread_.isNull(); }
    // A run of this game goes on and no other waits: starting another would do nothing.
    bool IsRunningFor(const QString& gameName) const;
    // The run whose rows the grids show (0: none).
    quint64 shownRun() const { return shownRun_; }

signals:
    // A run starts: the grids are set up with its headers for `drawCount` draws.
    void runStarted(const GroupingsHeaders& headers, int drawCount);
    void rowsAdded(const GroupingsRows& rows, int done, int total);
    void summaryReady(const GroupingsSummary& summary);
    // The shown run's thread has ended: every draw counted, stopped early (its rows stay, no summary), or failed
    // (written to the debug log).
    void runEnded(GroupingsEnd end);
    void cleared();

private:
    void launch(GroupingsInput input);
    void onRows(quint64 runId, const GroupingsRows& rows, int done);
    void onResult(quint64 runId, const GroupingsResult& result);
    void onThreadFinished(quint64 runId);

    QPointer<TGroupThread> thread_;
    QString runningGame_;
    int runningTotal_ = 0;
    quint64 nextRun_ = 0;
    quint64 shownRun_ = 0;
    GroupingsEnd lastEnd_ = GroupingsEnd::Stopped;
    std::optional<GroupingsInput> queued_;
};

// The copy a run takes on the main thread from the open game's draws table as its range stands (the draw
// window): the draws newest first (with the bonus numbers when AnalysisIncludesBonus is set), the game's
// shape, its group set-up (LoadGroupSetup) and the display format. The table's cursor stays where it was.
GroupingsInput TakeGroupingsInput(Table& draws);

// What an analysis run calls to start the groupings (AnalysisHooks::startGroupings): TakeGroupingsInput on the
// table that `drawsTable` gives (none: nothing starts) and Start on the runner, with draws and unless the runner
// already runs for the open game. The runner may go first; the starter then does nothing.
std::function<void()> GroupingsStarter(GroupingsRunner& runner, std::function<Table*()> drawsTable);
