// The long jobs that are not generators share one contract: listed in the registry under their kind while they
// run, held at a step, cancelled there or run to their end, and an outcome that says what they made. One table of
// the jobs, each going through both ways with its own data. (The migration runs to its end whatever is asked: its
// window test shows that.)
#include "EventLoopWait.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/LongJob.h"
#include "common/NumbersText.h"
#include "data/DatasetExport.h"
#include "data/DrawFiles.h"
#include "data/DrawsImportJob.h"
#include "data/ServerDraws.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "wheels/HitReport.h"

#include <QBuffer>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The same shape formats the combinations, parses the report's draws and guides the merge, so the
// number range agrees throughout.
GameShape lotto()
{
    GameShape s;
    s.GameName = QStringLiteral("Lotto 6");
    s.Selection = 6;
    s.NumsDrawn = 6;
    s.MaxNumber = 49;
    s.MinValue = 1;
    return s;
}

// Rows of six numbers: row i starts at i % 40 + 1.
void fillCombinations(Table& t, int rows)
{
    // Six two-digit numbers and five commas take 17 characters.
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    TableBatch batch(t);
    for (int r = 0; r < rows; ++r) {
        TSmallIntArray numbers;
        // Row 0 holds 1 to 6 and row 39 holds 40 to 45; row 40 starts again at 1. The wrap keeps
        // the 3000 rows within the 49 numbers.
        for (int k = 0; k < 6; ++k)
            numbers.Add(r % 40 + 1 + k);
        batch.AddRow();
        batch.SetText(0, NumbersToText(numbers, lotto()));
        batch.SetInteger(1, r + 1);
    }
    batch.Commit();
}

// The job is built by a function rather than stored, because each case runs twice and a job that
// has ended is not started again.
struct JobCase {
    const char* name;
    JobRegistry::Kind kind;
    qint64 holdAt;   // a step the job reaches before its end
    std::function<std::unique_ptr<LongJob>()> make;
    // What a finished (or cancelled) job left: checked against its outcome.
    std::function<void(const JobOutcome&)> check;
};

class LongJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        fillCombinations(combinations_, 3000);
        DefineDrawFields(draws_, 6, false, 0);
        draws_.CreateDataSet();
        // The first field rises by one per line, so the 2000 lines differ. The last number runs
        // from 6 to 45 and so never repeats one of the fixed 01 to 05.
        for (int d = 0; d < 2000; ++d)
            serverLines_ +=
                QStringLiteral("%1;01,02,03,04,05,%2\n").arg(38000 + d).arg(d % 40 + 6, 2, 10, QLatin1Char('0'));
    }

    // The functions capture the fixture, whose tables they use, so they must not be called after
    // it is gone.
    std::vector<JobCase> cases()
    {
        return {
            {"hit report", JobRegistry::Kind::HitReport, 10,
             [this] {
                 HitReportSetup setup;
                 setup.shape = lotto();
                 setup.gameName = QStringLiteral("Lotto 6");
                 setup.reportFolder = TestEnv::home() + QStringLiteral("ReportBase/");
                 for (int d = 0; d < 300; ++d) {
                     const QString numbers = QStringLiteral("01,02,03,04,05,%1").arg(d % 40 + 6);
                     setup.draws.push_back(ReportDraw{QString::number(d), ParseNumberList(numbers, lotto()), {}});
                 }
                 return std::make_unique<HitReportRun>(std::make_unique<ReportRows>(combinations_, lotto(), false),
                                                       std::move(setup));
             },
             [](const JobOutcome& o) {
                 // The report is made either way, with the draws done.
                 ASSERT_TRUE(QFileInfo(o.made).isFile());
                 // The report holds one record more than the draws done: stopping after 10 draws
                 // leaves 11 records. The check therefore holds for both endings.
                 EXPECT_EQ(Table::FileRecordCount(o.made), quint32(o.done + 1));
             }},
            {"export", JobRegistry::Kind::Export, 10,
             [this] {
                 return std::make_unique<ExportJob>(ExportLines::ofTable(combinations_, QStringLiteral(","), true),
                                                    TestEnv::home() + QStringLiteral("rows.csv"));
             },
             [](const JobOutcome& o) {
                 // Complete or not at all.
                 EXPECT_EQ(QFileInfo::exists(TestEnv::home() + QStringLiteral("rows.csv")), o.complete);
                 // A cancelled export must name no file, as it leaves none behind.
                 EXPECT_EQ(o.made, o.complete ? TestEnv::home() + QStringLiteral("rows.csv") : QString());
             }},
            {"draws import", JobRegistry::Kind::Import, 1,
             [this] {
                 // Copied so that the merge function holds its own text instead of reading the
                 // fixture's member while the job runs.
                 const QString lines = serverLines_;
                 return std::make_unique<DrawsImportJob>(
                     draws_, QStringLiteral("test merge"),
                     [lines](Table& copy, const DrawsImportJob::Checkpoint& checkpoint) {
                         // QBuffer reads from this array without owning it, so the array has to be
                         // declared first and outlive the buffer.
                         QByteArray bytes = lines.toUtf8();
                         QBuffer in(&bytes);
                         in.open(QIODevice::ReadOnly);
                         // The checkpoint is passed on into the merge, which is where this job can
                         // be held or cancelled. The result tells whether at least one draw was
                         // stored.
                         return MergeServerDraws(copy, lotto(), in, false, checkpoint).stored() > 0;
                     });
             },
             [this](const JobOutcome& o) {
                 // All the draws or none.
                 EXPECT_EQ(draws_.RecordCount(), o.complete ? 2000 : 0);
             }},
        };
    }

    Table combinations_;
    Table draws_;
    QString serverLines_;
    ScriptedPrompt prompt_;
};

// Each run follows the same path: set the hold step, start, wait for the hold, then cancel or
// resume, wait for the end and compare the outcome with what was left behind.
TEST_F(LongJobs, EachJobIsListedHeldCancelledOrRunToItsEndAndSaysWhatItMade)
{
    JobRegistry& jobs = JobRegistry::instance();
    for (JobCase& c : cases()) {
        // The cancelled run has to come first. A completed export leaves its file and a completed
        // import leaves 2000 draws, and either would fail the check of a cancelled run that
        // followed.
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? ", cancelled" : ", to its end"));
            std::unique_ptr<LongJob> job = c.make();
            // Counted rather than flagged, so that a second ended signal would be noticed.
            int endings = 0;
            bool held = false;
            QObject::connect(job.get(), &LongJob::ended, [&endings] { ++endings; });
            QObject::connect(job.get(), &LongJob::pauseReached, [&held] { held = true; });
            // Set before the start; otherwise a quick job could pass the step or finish before the
            // hold was asked for.
            job->pauseAt(c.holdAt);
            // An empty text means that the job started.
            ASSERT_EQ(job->startJob(), QString());
            EXPECT_TRUE(jobs.isRunning(c.kind));
            ASSERT_TRUE(test_support::waitFor([&held] { return held; }));
            // At least, not exactly: the job may have moved past the requested step by the time it
            // holds.
            EXPECT_GE(job->done(), c.holdAt);
            // A held job still counts as going, and the registry lists it until it ends.
            EXPECT_TRUE(job->isGoing());
            if (cancel)
                job->cancel();
            else
                job->resume();
            ASSERT_TRUE(test_support::waitFor([&job] { return job->hasEnded(); }));
            EXPECT_FALSE(jobs.isRunning(c.kind));
            EXPECT_EQ(endings, 1);
            const JobOutcome& o = job->outcome();
            EXPECT_EQ(o.cancelled, cancel);
            EXPECT_EQ(o.complete, !cancel);
            EXPECT_EQ(o.error, QString());
            // Only a full run has to reach its total.
            if (!cancel) {
                EXPECT_EQ(o.done, o.total);
            }
            c.check(o);
        }
    }
}

}   // namespace
