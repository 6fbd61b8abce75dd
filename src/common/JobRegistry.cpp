/*
 * Keeps the list of running jobs and derives the record's running flags from it. An addition or
 * removal changes the list first, then the flag, and emits jobsChanged last, so a listener finds
 * both up to date. Cancelling just makes the calls that the jobs supplied; an entry stays listed
 * until finish is called for it, and waitAll runs a local event loop so that this can happen
 * meanwhile.
 */
#include "common/JobRegistry.h"

#include "common/GameRecord.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace {
// Kinds without a flag, such as Import, give null, and updateFlag then does nothing.
std::atomic<bool>* flagOf(JobRegistry::Kind kind)
{
    switch (kind) {
    case JobRegistry::Kind::Combinations:
        return &CurrentGame.CombinationsRunning;
    case JobRegistry::Kind::Abbreviated:
        return &CurrentGame.AbbrSystemRunning;
    case JobRegistry::Kind::Wheel:
        return &CurrentGame.WheelRunning;
    case JobRegistry::Kind::Groupings:
        return &CurrentGame.GroupingRunning;
    case JobRegistry::Kind::ThoroughAnalysis:
        return &CurrentGame.AnalysisRunning;
    default:
        return nullptr;
    }
}
}

JobRegistry& JobRegistry::instance()
{
    static JobRegistry registry;
    return registry;
}

int JobRegistry::add(Kind kind, const QString& name, std::function<void()> cancel)
{
    const int id = nextId_++;
    jobs_.push_back(Job{id, kind, name, std::move(cancel)});
    updateFlag(kind);
    emit jobsChanged();
    return id;
}

void JobRegistry::finish(int id)
{
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
    if (it == jobs_.end())
        return;
    // Kept aside because erasing invalidates the iterator.
    const Kind kind = it->kind;
    jobs_.erase(it);
    updateFlag(kind);
    emit jobsChanged();
}

void JobRegistry::updateFlag(Kind kind)
{
    // Recomputed from the list instead of simply cleared: with two Wheel jobs listed, ending one
    // leaves the flag true.
    if (std::atomic<bool>* flag = flagOf(kind))
        *flag = isRunning(kind);
}

int JobRegistry::addThread(Kind kind, const QString& name, QThread* thread, std::function<void()> cancel)
{
    const int id = add(kind, name, std::move(cancel));
    // Connected before the test below, so a thread that ends in between is not missed. If both
    // paths call finish, the second finds no entry and returns.
    connect(thread, &QThread::finished, this, [this, id] { finish(id); });
    if (thread->isFinished() && !thread->isRunning())
        finish(id);
    return id;
}

bool JobRegistry::isRunning(Kind kind) const
{
    return std::any_of(jobs_.begin(), jobs_.end(), [kind](const Job& j) { return j.kind == kind; });
}

QStringList JobRegistry::runningNames() const
{
    QStringList names;
    for (const Job& j : jobs_)
        names << j.name;
    return names;
}

void JobRegistry::cancel(Kind kind)
{
    // A cancel may end its job at once and change the list: work from a copy of the calls.
    std::vector<std::function<void()>> cancels;
    for (const Job& j : jobs_)
        if (j.kind == kind && j.cancel)
            cancels.push_back(j.cancel);
    for (auto& c : cancels)
        c();
}

bool JobRegistry::cancelAllAndWait(int patienceMs)
{
    std::vector<std::function<void()>> cancels;
    for (const Job& j : jobs_)
        if (j.cancel)
            cancels.push_back(j.cancel);
    for (auto& c : cancels)
        c();
    // A negative value picks the registry's patience; 0 is passed on as it is.
    return waitAll(patienceMs < 0 ? patienceMs_ : patienceMs);
}

bool JobRegistry::waitAll(int patienceMs)
{
    if (jobs_.empty())
        return true;
    QEventLoop loop;
    const auto conn = connect(this, &JobRegistry::jobsChanged, &loop, [this, &loop] {
        if (jobs_.empty())
            loop.quit();
    });
    // With the loop as context, the timer cannot fire into it after an early return.
    QTimer::singleShot(patienceMs, &loop, &QEventLoop::quit);
    // Workers hand results over through queued calls; a few ms of polling covers jobs that end without a signal.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (jobs_.empty())
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    disconnect(conn);
    // Read afresh, since a timeout also ends the loop and must give false.
    return jobs_.empty();
}
