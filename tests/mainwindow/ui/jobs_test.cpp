// Jobs against the game's life: closing the program and opening another game wait for every job, are held
// back while one does not end, and never let a job's rows reach another game's tables.
#include "performance_fixture.h"

#include "LogCapture.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"

#include <QThread>
#include <atomic>

using namespace performance_test;

namespace {
// A worker that notices its cancel only after a while, then hands one last row to the combination table on the
// main thread (as a generator hands its rows over) and ends.
class StubbornWorker : public QThread {
public:
    StubbornWorker(TDataModule2& module, int lingerMs)
        : module_(module)
        , lingerMs_(lingerMs)
    {
    }
    ~StubbornWorker() override { wait(); }

    void start()
    {
        QThread::start();
        JobRegistry::instance().addThread(JobRegistry::Kind::Other, QStringLiteral("Stubborn job"), this,
                                          [this] { cancelled_ = true; });
    }

protected:
    void run() override
    {
        while (!cancelled_)
            msleep(2);
        msleep(static_cast<unsigned long>(lingerMs_));
        QMetaObject::invokeMethod(
            &module_, [this] { module_.AppendCombination(*module_.TblComb, QStringLiteral("01,02,03,04,05,06"), {}); },
            Qt::QueuedConnection);
    }

private:
    TDataModule2& module_;
    int lingerMs_;
    std::atomic<bool> cancelled_{false};
};

class Jobs : public PerformanceSheet {
protected:
    void SetUp() override
    {
        PerformanceSheet::SetUp();
        JobRegistry::instance().setPatience(200);
    }
    void TearDown() override
    {
        JobRegistry::instance().setPatience(30000);
        PerformanceSheet::TearDown();
    }
};
}

TEST_F(Jobs, AJobThatIgnoresItsCancelHoldsBackClosingAndSwitchingWithoutFreeingATable)
{
    open(QStringLiteral("Lotto 6"));
    ASSERT_EQ(comb().RecordCount(), 0);
    LogCapture log;
    StubbornWorker worker(*module, 1500);
    worker.start();

    // Closing: held back and said; the tables stay open.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(CurrentGame.Closing);
    EXPECT_TRUE(module->TblGame->Active());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, QStringLiteral("Jobs still running"));
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("Stubborn job")));
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("Closing")));
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR: jobs still running")));

    // Opening another game: held back before the open dialog; the open game and its tables stay.
    form->command(Cmd::Open1)->trigger();
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Lotto 6"));
    EXPECT_TRUE(CurrentGame.GameLoaded);
    EXPECT_TRUE(module->TblGame->Active());
    ASSERT_EQ(prompt.messages().size(), 2u);
    EXPECT_TRUE(prompt.messages()[1].text.contains(QStringLiteral("Opening another game")));

    // The job ends at last: its row reaches the table it was made for, which is still there.
    ASSERT_TRUE(waitFor([] { return !JobRegistry::instance().anyRunning(); }));
    EXPECT_EQ(comb().RecordCount(), 1);

    // Now the other game opens and the program closes.
    open(QStringLiteral("Tiny"));
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Tiny"));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(CurrentGame.Closing);
    EXPECT_EQ(prompt.messages().size(), 2u);
}

TEST_F(Jobs, OpeningAnotherGameWhileARunGoesOnShowsOnlyTheNewGamesRows)
{
    open(QStringLiteral("Lotto 6"));
    pick({}, range(1, 30));   // 593,775 combinations of numbers up to 30
    command(Cmd::CombButton)->trigger();
    ASSERT_TRUE(waitFor([this] { return comb().RecordCount() > 0; }));

    prompt.expectAsk(QStringLiteral("Cancel Combinations"), mbYes);
    open(QStringLiteral("Tiny"));
    // Nothing of the old game runs on; the new game's analysis may have started its own groupings.
    JobRegistry& jobs = JobRegistry::instance();
    EXPECT_EQ(jobs.count(), jobs.isRunning(JobRegistry::Kind::Groupings) ? 1 : 0)
        << jobs.runningNames().join(", ").toStdString();
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
    spinFor(200);   // nothing of the old run arrives late
    EXPECT_EQ(comb().RecordCount(), 0);
    EXPECT_EQ(gridRows(), 0);

    // Tiny is 6 of 8: its complete system of 8 numbers has 28 rows, and the table holds those only.
    pick({}, range(1, 8));
    runToEnd();
    ASSERT_EQ(comb().RecordCount(), 28);
    EXPECT_EQ(gridRows(), 28);
    const int field = comb().FieldIndex(QStringLiteral("COMBS"));
    for (int row = 0; row < comb().RecordCount(); ++row)
        for (int v : ParseNumberList(comb().DisplayTextAt(row, field)))
            ASSERT_LE(v, 8) << row;
}
