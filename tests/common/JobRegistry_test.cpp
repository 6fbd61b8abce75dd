/*
 * Checks the registry of running jobs: a job enters with a cancel callback and leaves when its
 * thread ends or finish() is called with its id. The tests share one registry instance, so each
 * has to end its own jobs before it returns, or the next would find them still running.
 */
#include "common/JobRegistry.h"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// A worker that takes its time to notice a cancel.
class SlowWorker : public QThread {
public:
    std::atomic<bool> stop{false};
    int lingerMs = 0;
    void run() override
    {
        while (!stop)
            msleep(1);
        msleep(static_cast<unsigned long>(lingerMs));
    }
};

TEST(JobRegistry, CancelAllWaitsForAWorkerThatEndsLate)
{
    auto& jobs = JobRegistry::instance();
    SlowWorker worker;
    worker.lingerMs = 200;
    worker.start();
    jobs.addThread(JobRegistry::Kind::Combinations, QStringLiteral("slow"), &worker, [&] { worker.stop = true; });
    EXPECT_TRUE(jobs.isRunning(JobRegistry::Kind::Combinations));
    EXPECT_TRUE(jobs.cancelAllAndWait(5000));
    EXPECT_TRUE(worker.isFinished());
    EXPECT_FALSE(jobs.anyRunning());
}

TEST(JobRegistry, AJobThatIgnoresItsCancelIsReportedStillRunning)
{
    auto& jobs = JobRegistry::instance();
    int cancels = 0;
    const int id = jobs.add(JobRegistry::Kind::TopSets, QStringLiteral("stubborn"), [&] { ++cancels; });
    EXPECT_FALSE(jobs.cancelAllAndWait(100));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(jobs.runningNames(), QStringList{QStringLiteral("stubborn")});
    // The job has no thread, so its end comes from this timer, which fires while waitAll keeps the
    // event loop turning.
    QTimer::singleShot(50, [&] { jobs.finish(id); });
    EXPECT_TRUE(jobs.waitAll(5000));
}

TEST(JobRegistry, JobsChangedFollowsAddAndFinish)
{
    auto& jobs = JobRegistry::instance();
    int changes = 0;
    const auto conn = QObject::connect(&jobs, &JobRegistry::jobsChanged, [&] { ++changes; });
    const int id = jobs.add(JobRegistry::Kind::Other, QStringLiteral("x"), {});
    jobs.finish(id);
    jobs.finish(id);   // a second report of the same end changes nothing
    // The registry outlives this test, while the connected lambda holds a reference to the local
    // counter.
    QObject::disconnect(conn);
    EXPECT_EQ(changes, 2);
}

}
