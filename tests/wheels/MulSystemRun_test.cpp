// Each multi-system generation (random, suggested numbers, full wheel) as a job without a window: held at a pause
// with its rows stored, cancelled with the rows made so far kept, and stopped by the close of the game before
// the game's tables go. The outcome says what was made.
#include "MulTableFixture.h"

#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/MulSystem.h"
#include "wheels/MulSystemRun.h"

#include <memory>

using namespace wheels_test;

namespace {

enum class Kind { Random, Suggested, Wheel };

struct Case {
    const char* name;
    Kind kind;
};

const Case Cases[] = {{"random", Kind::Random}, {"suggested numbers", Kind::Suggested}, {"full wheel", Kind::Wheel}};

class MulSystemRunJob : public MulTableFixture {
protected:
    // A run of the kind: `big` ones go on for many seconds unless stopped, the others end soon.
    std::unique_ptr<TMulSystemRun> make(Kind kind, bool big)
    {
        const GameShape shape = ShapeOf(CurrentGame);
        if (kind == Kind::Wheel) {
            MulWheel w;
            w.variable = range(1, big ? 45 : 20);
            w.k = 6;
            w.shape = shape;
            w.passes = [](const TSmallIntArray& c) { return SumOfNumbers(c) % 3 != 1; };
            k = 6;
            return std::make_unique<TMulSystemRun>(*table, std::move(w));
        }
        MulGeneration g;
        g.k = k = 8;
        g.highest = 49;
        g.amount = big ? 5000000 : 3000;
        g.shape = shape;
        g.draw = [] { return RandomDistinctNumbers(8, 1, 49); };
        if (kind == Kind::Suggested)
            g.vornNumbers = TSmallIntArray{3, 8, 12, 17, 21, 26, 30, 35, 41, 44};
        return std::make_unique<TMulSystemRun>(*table, std::move(g));
    }

    // The table's rows are the outcome's, every one of k numbers and none twice.
    void expectRowsOf(const RunOutcome& outcome)
    {
        const QStringList rows = column(*module->TblMul, QStringLiteral("COMBS"));
        EXPECT_EQ(rows.size(), outcome.stored);
        QStringList distinct = rows;
        distinct.removeDuplicates();
        EXPECT_EQ(distinct.size(), rows.size());
        for (const QString& row : rows)
            ASSERT_EQ(ParseNumberList(row).Count(), k) << row.toStdString();
    }

    int k = 0;
};

}   // namespace

TEST_F(MulSystemRunJob, APauseHoldsWithItsRowsStoredAndResumeRunsToTheEnd)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        table->DeleteMulTableFile();
        auto run = make(c.kind, false);
        int pauses = 0;
        int rowsAtPause = -1;
        QObject::connect(run.get(), &GeneratorRun::pauseReached, [&] {
            ++pauses;
            rowsAtPause = table->MulCombinationCount();
        });
        run->pause();   // held after its first row
        ASSERT_TRUE(run->startGeneration().isEmpty());
        ASSERT_TRUE(waitFor([&] { return pauses == 1; }));
        EXPECT_TRUE(JobRegistry::instance().anyRunning());
        spinFor(60);
        EXPECT_FALSE(run->hasEnded());
        EXPECT_EQ(rowsAtPause, 1);
        EXPECT_EQ(table->MulCombinationCount(), rowsAtPause);
        run->resume();
        ASSERT_TRUE(waitFor([&] { return run->hasEnded(); }));
        const RunOutcome& outcome = run->outcome();
        EXPECT_TRUE(outcome.complete);
        EXPECT_FALSE(outcome.cancelled);
        if (c.kind == Kind::Wheel) {
            EXPECT_EQ(outcome.generated, 38760);   // C(20, 6), passing or not
            EXPECT_LT(outcome.stored, outcome.generated);
        } else {
            EXPECT_EQ(outcome.stored, 3000);
            EXPECT_GE(run->tries(), 3000);
        }
        expectRowsOf(outcome);
        EXPECT_FALSE(JobRegistry::instance().anyRunning());
    }
}

TEST_F(MulSystemRunJob, ACancelKeepsTheRowsMadeSoFar)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        table->DeleteMulTableFile();
        auto run = make(c.kind, true);
        ASSERT_TRUE(run->startGeneration().isEmpty());
        ASSERT_TRUE(waitFor([&] { return table->MulCombinationCount() > 0; }));
        run->cancel();
        ASSERT_TRUE(waitFor([&] { return run->hasEnded(); }));
        const RunOutcome& outcome = run->outcome();
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_FALSE(outcome.complete);
        EXPECT_GT(outcome.stored, 0);
        EXPECT_LT(outcome.stored, c.kind == Kind::Wheel ? 8145060 : 5000000);
        expectRowsOf(outcome);
    }
}

// Closing the game stops every job and waits: the run ends at once with its rows in TblMul, before the game's
// tables go.
TEST_F(MulSystemRunJob, ClosingTheGameStopsItBeforeTheTablesGo)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        if (!module)
            openModule();
        table->DeleteMulTableFile();
        auto run = make(c.kind, true);
        ASSERT_TRUE(run->startGeneration().isEmpty());
        ASSERT_TRUE(waitFor([&] { return table->MulCombinationCount() > 0; }));

        EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(10000));   // what the window does before it closes
        ASSERT_TRUE(run->hasEnded());
        EXPECT_TRUE(run->outcome().cancelled);
        expectRowsOf(run->outcome());
        table.reset();
        module.reset();
        run.reset();
    }
}
