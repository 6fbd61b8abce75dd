#pragma once
#include "EventLoopWait.h"

#include "common/JobRegistry.h"
#include "common/LongJob.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace test_support {

// Holds the next job that an owner starts, before its worker runs: the moment the job is listed in the registry,
// the owner's job (as `job` gives it) is paused at `steps` steps. For tests that must find a run still going,
// however fast its worker is.
class HoldJobAtStart {
public:
    explicit HoldJobAtStart(std::function<LongJob*()> job, qint64 steps = 0)
    {
        conn_ = QObject::connect(&JobRegistry::instance(), &JobRegistry::jobsChanged, [this, job, steps] {
            LongJob* j = job();
            if (!j || j->isStarted() || job_)
                return;
            job_ = j;
            QObject::connect(j, &LongJob::pauseReached, [this] { held_ = true; });
            j->pauseAt(steps);
        });
    }
    ~HoldJobAtStart() { QObject::disconnect(conn_); }
    HoldJobAtStart(const HoldJobAtStart&) = delete;
    HoldJobAtStart& operator=(const HoldJobAtStart&) = delete;

    // Runs the event loop until the job holds; false when it ended first or the time is up.
    bool waitHeld(int timeoutMs = 60000)
    {
        return waitFor([this] { return held_ || (job_ && job_->hasEnded()); }, timeoutMs) && held_;
    }
    LongJob* job() const { return job_; }

private:
    QMetaObject::Connection conn_;
    QPointer<LongJob> job_;
    bool held_ = false;
};

// Runs the event loop until no job of the kind is listed (what their ends do on the main thread done too); false
// when the time is up first.
inline bool jobsEnded(JobRegistry::Kind kind, int timeoutMs = 60000)
{
    return waitFor([kind] { return !JobRegistry::instance().isRunning(kind); }, timeoutMs);
}

}   // namespace test_support
