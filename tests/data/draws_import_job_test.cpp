// An import into a shown draws table as a job: the lines read against a copy on the job's worker, the rows the
// import changed put into the table in one step at its end; a cancel or a failed store changes nothing.
#include "DrawTestTables.h"
#include "EventLoopWait.h"
#include "JobHold.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "data/DrawImport.h"
#include "data/DrawsImportJob.h"
#include "data/ServerDraws.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace drawtest;

namespace {

QString serial(int y, int m, int d) { return QString::number(date(y, m, d).dayNumber()); }

class DrawsImportJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
        table_ = drawsTable(lotto649());
        addDraws(*table_, {"2005-01-01|01,02,03,04,05,06|07", "2005-01-08|11,12,13,14,15,16|17",
                           "2005-01-15|21,22,23,24,25,26|27"});
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }

    // A job merging these server lines; `merged` gets the merge's result.
    std::unique_ptr<DrawsImportJob> mergeJob(const QString& lines, bool overwrite,
                                             std::shared_ptr<ServerDrawsResult> merged)
    {
        return std::make_unique<DrawsImportJob>(
            *table_, QStringLiteral("test merge"),
            [lines, overwrite, merged](Table& copy, const DrawsImportJob::Checkpoint& checkpoint) {
                checkpoint(0, 1);
                *merged = MergeServerDraws(copy, lotto649(), lines, overwrite);
                return checkpoint(1, 1) && merged->stored() > 0;
            });
    }

    std::unique_ptr<Table> table_;
    FormatSettings saved_;
};

TEST_F(DrawsImportJobTest, TheRowsTheImportChangedGoIntoTheTableAtItsEnd)
{
    // A filter of the grid stays on; a date it hides still counts as stored.
    table_->SetFilter(QStringLiteral("DRAW = '01,02,03,04,05,06'"));
    table_->SetFiltered(true);
    auto merged = std::make_shared<ServerDrawsResult>();
    const QString lines = serial(2005, 1, 8) + QStringLiteral(";31,32,33,34,35,36;37\n") + serial(2005, 1, 22) +
                          QStringLiteral(";41,42,43,44,45,46;47\n") + serial(2005, 1, 29) +
                          QStringLiteral(";01,12,23,34,45,46;08\n");
    auto job = mergeJob(lines, true, merged);
    ASSERT_EQ(job->startJob(), QString());
    EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::Import));
    ASSERT_TRUE(test_support::waitFor([&job] { return job->hasEnded(); }));
    EXPECT_TRUE(job->outcome().complete) << job->outcome().error.toStdString();
    EXPECT_EQ(merged->inserted, 2);
    EXPECT_EQ(merged->overwritten, 1);
    EXPECT_EQ(job->rowsRewritten(), 1);
    EXPECT_EQ(job->rowsAdded(), 2);
    EXPECT_TRUE(table_->Filtered());
    table_->SetFiltered(false);
    EXPECT_EQ(rowsOf(*table_), (QStringList{"2005-01-01 00:00|01,02,03,04,05,06|07",
                                            "2005-01-08 00:00|31,32,33,34,35,36|37",
                                            "2005-01-15 00:00|21,22,23,24,25,26|27",
                                            "2005-01-22 00:00|41,42,43,44,45,46|47",
                                            "2005-01-29 00:00|01,12,23,34,45,46|08"}));
    // The new rows follow the stored ones in the order of appending, as the import made them.
    table_->SetIndexName(QString());
    EXPECT_EQ(table_->DisplayTextAt(3, 1), QStringLiteral("41,42,43,44,45,46"));
    EXPECT_EQ(table_->DisplayTextAt(4, 1), QStringLiteral("01,12,23,34,45,46"));

    // Lines that change nothing rewrite no row.
    const QStringList before = rowsOf(*table_);
    auto again = mergeJob(lines, false, merged);
    ASSERT_EQ(again->startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&again] { return again->hasEnded(); }));
    EXPECT_EQ(again->rowsRewritten(), 0);
    EXPECT_EQ(again->rowsAdded(), 0);
    EXPECT_EQ(rowsOf(*table_), before);
}

TEST_F(DrawsImportJobTest, ACancelOrARefusedStoreChangesNothing)
{
    const QStringList before = rowsOf(*table_);
    auto merged = std::make_shared<ServerDrawsResult>();
    auto job = mergeJob(serial(2005, 1, 22) + QStringLiteral(";41,42,43,44,45,46;47\n"), false, merged);
    job->pause();
    ASSERT_EQ(job->startJob(), QString());
    job->cancel();
    ASSERT_TRUE(test_support::waitFor([&job] { return job->hasEnded(); }));
    EXPECT_TRUE(job->outcome().cancelled);
    EXPECT_EQ(rowsOf(*table_), before);

    // A range hides the 15th: the file import reads it as a new date, which the table's unique index refuses.
    table_->SetRange({QVariant::fromValue(date(2005, 1, 1))}, {QVariant::fromValue(date(2005, 1, 8))});
    ScriptedPrompt prompt;
    const QString file = TestEnv::home() + QStringLiteral("draws.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01/15/2005,2,4,6,8,10,12,14\n01/22/2005,3,5,7,9,11,13,15\n");
    }
    auto result = std::make_shared<DrawImportResult>();
    DrawsImportJob import(*table_, QStringLiteral("test import"),
                          [file, result](Table& copy, const DrawsImportJob::Checkpoint&) {
                              DrawImportOptions options;
                              options.dateFormat = QStringLiteral("mm/dd/yyyy");
                              *result = DrawImport(copy, lotto649(), options).run(file);
                              return result->drawsChanged();
                          });
    ASSERT_EQ(import.startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&import] { return import.hasEnded(); }));
    EXPECT_EQ(result->inserted, 2);
    EXPECT_FALSE(import.storeError().isEmpty());
    EXPECT_EQ(import.outcome().error, import.storeError());
    EXPECT_FALSE(import.outcome().complete);
    table_->CancelRange();
    EXPECT_EQ(rowsOf(*table_), before);
}

// A question of the import (a date twice in a file for an empty table) is asked on the main thread, and its
// answer goes back to the import on the worker.
TEST_F(DrawsImportJobTest, TheImportsQuestionIsAskedOnTheMainThread)
{
    auto empty = drawsTable(lotto649());
    const QString file = TestEnv::home() + QStringLiteral("twice.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01/15/2005,2,4,6,8,10,12,14\n01/15/2005,3,5,7,9,11,13,15\n01/22/2005,3,5,7,9,11,13,15\n");
    }
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("Continue ?"), mbYes);
    auto result = std::make_shared<DrawImportResult>();
    DrawsImportJob import(*empty, QStringLiteral("test import"),
                          [file, result](Table& copy, const DrawsImportJob::Checkpoint&) {
                              DrawImportOptions options;
                              options.dateFormat = QStringLiteral("mm/dd/yyyy");
                              *result = DrawImport(copy, lotto649(), options).run(file);
                              return result->drawsChanged();
                          });
    ASSERT_EQ(import.startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&import] { return import.hasEnded(); }));
    EXPECT_TRUE(prompt.allUsed());
    EXPECT_TRUE(result->postError);
    EXPECT_EQ(result->inserted, 2);
    EXPECT_EQ(rowsOf(*empty),
              (QStringList{"2005-01-15 00:00|02,04,06,08,10,12|14", "2005-01-22 00:00|03,05,07,09,11,13|15"}));
}

}   // namespace
