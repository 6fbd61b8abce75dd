// The job machine with a stand-in job: its registry entry, pause and pause at a step, cancel, failure, a question
// asked from its worker, and an owner that frees it while it runs.
#include "EventLoopWait.h"
#include "ScriptedPrompt.h"

#include "common/JobRegistry.h"
#include "common/LongJob.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// Counts to `steps`, one step a checkpoint; may refuse to start, fail at a step, throw at a step or ask at a step.
class CountingJob final : public LongJob {
public:
    explicit CountingJob(qint64 steps) : LongJob(JobRegistry::Kind::Other, QStringLiteral("Counting")), steps_(steps) {}
    ~CountingJob() override { stopWorker(); }

    QString refusal;
    qint64 failAt = -1;
    qint64 throwAt = -1;
    qint64 askAt = -1;
    MsgButton answer = mbNone;
    bool concluded = false;
    qint64 counted = 0;   // worker, read after the end

protected:
    QString prepare() override
    {
        setTotal(steps_);
        return refusal;
    }
    bool work() override
    {
        for (qint64 i = 0; i < steps_; ++i) {
            if (!checkpoint(i))
                return false;
            if (i == failAt) {
                fail(QStringLiteral("step %1 failed").arg(i));
                return false;
            }
            if (i == throwAt)
                throw std::runtime_error("thrown");
            if (i == askAt)
                answer = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("Go on?"),
                                      mbYesNo, mbYes);
            ++counted;
        }
        return checkpoint(steps_) || counted == steps_;
    }
    void conclude(JobOutcome& outcome) override
    {
        concluded = true;
        outcome.made = QStringLiteral("%1 counted").arg(counted);
    }

private:
    qint64 steps_;
};

bool ended(const LongJob& job) { return test_support::waitFor([&job] { return job.hasEnded(); }, 20000); }

TEST(LongJob, RunsToItsEndListedInTheRegistryAndSaysWhatItMade)
{
    JobRegistry& jobs = JobRegistry::instance();
    CountingJob job(1000);
    QList<qint64> told;
    int endings = 0;
    QObject::connect(&job, &LongJob::progress, [&told](qint64 done, qint64) { told << done; });
    QObject::connect(&job, &LongJob::ended, [&endings] { ++endings; });
    ASSERT_EQ(job.startJob(), QString());
    EXPECT_TRUE(jobs.isRunning(JobRegistry::Kind::Other));
    EXPECT_TRUE(jobs.runningNames().contains(QStringLiteral("Counting")));
    EXPECT_EQ(job.startJob(), QStringLiteral("This job has already been started."));
    ASSERT_TRUE(ended(job));
    EXPECT_FALSE(jobs.anyRunning());
    const JobOutcome& o = job.outcome();
    EXPECT_TRUE(o.complete);
    EXPECT_FALSE(o.cancelled);
    EXPECT_EQ(o.total, 1000);
    EXPECT_EQ(o.done, 1000);
    EXPECT_EQ(o.made, QStringLiteral("1000 counted"));
    EXPECT_TRUE(job.concluded);
    EXPECT_EQ(endings, 1);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), 1000);   // the last word is the end's
}

// Paused before its start the work holds at its first checkpoint; held at step 10 it has done exactly ten; a
// cancel ends a held job with the steps done.
TEST(LongJob, PauseHoldsTheWorkAndCancelEndsItWithTheStepsDone)
{
    CountingJob job(1000);
    int holds = 0;
    QObject::connect(&job, &LongJob::pauseReached, [&holds] { ++holds; });
    job.pause();
    ASSERT_EQ(job.startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&holds] { return holds == 1; }));
    test_support::spinFor(60);
    EXPECT_EQ(job.done(), 0);
    EXPECT_TRUE(job.isPaused());

    job.pauseAt(10);
    ASSERT_TRUE(test_support::waitFor([&holds] { return holds == 2; }));
    EXPECT_EQ(job.done(), 10);
    EXPECT_EQ(job.counted, 10);
    EXPECT_TRUE(job.isGoing());

    job.cancel();
    ASSERT_TRUE(ended(job));
    EXPECT_TRUE(job.outcome().cancelled);
    EXPECT_FALSE(job.outcome().complete);
    EXPECT_EQ(job.outcome().done, 10);
    EXPECT_EQ(job.outcome().made, QStringLiteral("10 counted"));
    EXPECT_FALSE(JobRegistry::instance().anyRunning());

    // Resumed, a held job goes on to its end; the registry's stop is its cancel.
    CountingJob other(100000000);
    other.pauseAt(5);
    ASSERT_EQ(other.startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&other] { return other.done() == 5; }));
    other.resume();
    EXPECT_FALSE(other.isPaused());
    ASSERT_TRUE(test_support::waitFor([&other] { return other.done() > 5; }));
    EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(5000));
    EXPECT_TRUE(other.outcome().cancelled);
    EXPECT_GT(other.outcome().done, 5);
}

TEST(LongJob, ARefusalStartsNothingAndAFailureOrAThrowIsTheOutcomesError)
{
    CountingJob refused(10);
    refused.refusal = QStringLiteral("nothing to count");
    EXPECT_EQ(refused.startJob(), QStringLiteral("nothing to count"));
    EXPECT_FALSE(refused.isStarted());
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
    EXPECT_TRUE(refused.stopAndWait());

    const struct {
        qint64 failAt, throwAt;
        const char* error;
    } cases[] = {{3, -1, "step 3 failed"}, {-1, 4, "thrown"}};
    for (const auto& c : cases) {
        CountingJob job(10);
        job.failAt = c.failAt;
        job.throwAt = c.throwAt;
        ASSERT_EQ(job.startJob(), QString());
        ASSERT_TRUE(ended(job));
        EXPECT_EQ(job.outcome().error, QString::fromLatin1(c.error));
        EXPECT_FALSE(job.outcome().complete);
        EXPECT_FALSE(job.outcome().cancelled);
    }
}

// A question of the work is asked on the main thread through the installed prompt, the worker waiting for it.
TEST(LongJob, AQuestionFromTheWorkerIsAskedOnTheMainThread)
{
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("Go on?"), mbNo);
    CountingJob job(10);
    job.askAt = 2;
    ASSERT_EQ(job.startJob(), QString());
    ASSERT_TRUE(ended(job));
    EXPECT_EQ(job.answer, mbNo);
    EXPECT_TRUE(job.outcome().complete);
    EXPECT_TRUE(prompt.allUsed());
    ASSERT_EQ(prompt.askedTexts().size(), 1);
    EXPECT_TRUE(prompt.askedTexts()[0].endsWith(QStringLiteral("Go on?")));
}

// Stopped and waited for, a job has ended when the call returns; freed while it runs, it is joined without an
// event loop and its entry goes.
TEST(LongJob, StopAndWaitEndsItAndAnOwnerMayFreeItMidRun)
{
    auto job = std::make_unique<CountingJob>(100000000);
    ASSERT_EQ(job->startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&job] { return job->done() > 0; }));
    EXPECT_TRUE(job->stopAndWait());
    EXPECT_TRUE(job->hasEnded());
    EXPECT_TRUE(job->outcome().cancelled);

    job = std::make_unique<CountingJob>(100000000);
    job->pauseAt(3);
    ASSERT_EQ(job->startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&job] { return job->done() == 3; }));
    job.reset();
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
}

}   // namespace
