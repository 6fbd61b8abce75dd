#include "WheelsFixture.h"

#include "common/JobRegistry.h"
#include "wheels/CombinationSource.h"
#include "wheels/GeneratorRun.h"

#include <memory>

using namespace wheels_test;

namespace {
// A stand-in generator: `count` rows of six numbers, row i starting at i; with `lastAt`, it says that row is its
// last, as a search that ends early does. Its summary tells how it ended.
class CountingSource final : public CombinationSource {
public:
    explicit CountingSource(qint64 count, qint64 lastAt = 0) : count_(count), lastAt_(lastAt) {}
    QString prepare(const RunInputs& inputs) override
    {
        pickSize_ = inputs.shape.Selection;
        return {};
    }
    qint64 total() const override { return lastAt_ > 0 ? -1 : count_; }
    bool next(SourceRow& row) override
    {
        if (given_ == count_ || (lastAt_ > 0 && given_ == lastAt_))
            return false;
        ++given_;
        numbers_.Clear();
        for (int k = 0; k < pickSize_; ++k)
            numbers_.Add(int(given_ % 40) + 1 + k);
        row.numbers = &numbers_;
        row.lastOfRun = given_ == lastAt_;
        return true;
    }
    bool exhausted() const override { return given_ == count_ || given_ == lastAt_; }
    QString summary(bool cancelled) const override
    {
        return (cancelled ? QStringLiteral("stopped after %1") : QStringLiteral("found %1")).arg(given_);
    }

private:
    qint64 count_;
    qint64 lastAt_;
    qint64 given_ = 0;
    int pickSize_ = 0;
    TSmallIntArray numbers_;
};

RunInputs fourPanelInputs()
{
    RunInputs inputs = RunInputsFor({}, {});
    inputs.slipPanels = 4;
    return inputs;
}

std::unique_ptr<GeneratorRun> fakeRun(std::unique_ptr<CombinationSource> source, RecordingSink& sink,
                                      SlipRun* slips)
{
    return std::make_unique<GeneratorRun>(fourPanelInputs(), std::move(source), RunOutputs{&sink, slips},
                                          JobRegistry::Kind::Combinations, QStringLiteral("Counting"));
}
}

// The machine alone, no window: a pause holds the rows back, the per-slip question is asked from the second
// slip on, and a No there ends the run with the rows made so far.
TEST(GeneratorRun, AFakeSourceGoesThroughPauseQuestionAndCancel)
{
    setLotto();
    RecordingSlipPrinter printer;
    printer.onPrint = [&printer](int slip) {
        if (slip == 2)
            printer.answerAsk = false;   // the user cancels at the third slip's question
    };
    SlipRun slips(&printer);
    slips.PrintingSlips = true;
    RecordingSink sink;
    auto run = fakeRun(std::make_unique<CountingSource>(40), sink, &slips);
    bool reached = false;
    QObject::connect(run.get(), &GeneratorRun::pauseReached, [&reached] { reached = true; });
    run->pause();
    ASSERT_TRUE(run->startRun().isEmpty());
    EXPECT_TRUE(CurrentGame.CombinationsRunning);
    ASSERT_TRUE(waitFor([&reached] { return reached; }));
    EXPECT_EQ(sink.rows.size(), 1);   // held after its first row, that row stored
    spinFor(100);
    EXPECT_EQ(sink.rows.size(), 1);

    run->resume();
    ASSERT_TRUE(waitFor([&run] { return run->hasEnded(); }));
    const RunOutcome& outcome = run->outcome();
    EXPECT_EQ(printer.events, (QStringList{"print", "ask", "print", "ask"}));
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(outcome.generated, 12);
    EXPECT_EQ(sink.rows.size(), 12);
    EXPECT_EQ(outcome.summary, QStringLiteral("stopped after 12"));
    EXPECT_EQ(slips.CombinationsEmitted, 12);
    EXPECT_EQ(slips.SlipPanelsPrinted, 8);
    EXPECT_FALSE(slips.PrintingSlips);
    EXPECT_FALSE(slips.SlipMainNumbers);   // released with the run
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
}

TEST(GeneratorRun, CancelEndsAPausedRunAndASearchEndsItsSlipItself)
{
    setLotto();
    {
        RecordingSink sink;
        auto run = fakeRun(std::make_unique<CountingSource>(10000000), sink, nullptr);
        bool reached = false;
        QObject::connect(run.get(), &GeneratorRun::progress, [&run] { run->pause(); });
        QObject::connect(run.get(), &GeneratorRun::pauseReached, [&reached] { reached = true; });
        ASSERT_TRUE(run->startRun().isEmpty());
        ASSERT_TRUE(waitFor([&reached] { return reached; }));
        run->cancel();
        ASSERT_TRUE(waitFor([&run] { return run->hasEnded(); }));
        EXPECT_TRUE(run->outcome().cancelled);
        EXPECT_EQ(run->outcome().stored, sink.rows.size());
        EXPECT_TRUE(run->outcome().summary.startsWith(QStringLiteral("stopped after")));
    }
    {
        // Six rows found, the sixth the last: the second slip is padded and printed at once.
        RecordingSlipPrinter printer;
        SlipRun slips(&printer);
        slips.PrintingSlips = true;
        RecordingSink sink;
        auto run = fakeRun(std::make_unique<CountingSource>(100, 6), sink, &slips);
        ASSERT_TRUE(run->startRun().isEmpty());
        ASSERT_TRUE(waitFor([&run] { return run->hasEnded(); }));
        EXPECT_TRUE(run->outcome().complete);
        EXPECT_EQ(run->outcome().message(), QStringLiteral("found 6"));
        EXPECT_EQ(printer.events, (QStringList{"print", "ask", "print"}));
        ASSERT_EQ(printer.slips.size(), 2u);
        EXPECT_EQ(printer.slips[1].mainNumbers.Count(), 4 * 6);
        EXPECT_EQ(printer.slips[1].mainNumbers[2 * 6], 0);   // an empty panel
    }
}

// Two complete systems printing at once, each on its own print run: neither sees the other's counts.
TEST(GeneratorRun, TwoRunsWithTheirOwnSlipRunsKeepTheirOwnCounters)
{
    setLotto();
    RecordingSlipPrinter printerA;
    RecordingSlipPrinter printerB;
    SlipRun slipsA(&printerA);
    SlipRun slipsB(&printerB);
    slipsA.PrintingSlips = true;
    slipsB.PrintingSlips = true;
    RecordingSink sinkA;
    RecordingSink sinkB;
    RunInputs inputsA = RunInputsFor({1, 2, 3}, {10, 11, 12, 13, 14});   // 10 rows, 4 panels a slip
    inputsA.slipPanels = 4;
    RunInputs inputsB = RunInputsFor({1, 2, 3}, {20, 21, 22, 23, 24, 25});   // 20 rows, 3 panels a slip
    inputsB.slipPanels = 3;
    TCombinationsThread runA(inputsA, sinkA, &slipsA);
    TCombinationsThread runB(inputsB, sinkB, &slipsB);
    ASSERT_TRUE(runA.startRun().isEmpty());
    ASSERT_TRUE(runB.startRun().isEmpty());
    EXPECT_EQ(JobRegistry::instance().count(), 2);   // both going at once
    ASSERT_TRUE(waitFor([&] { return runA.hasEnded() && runB.hasEnded(); }));

    EXPECT_EQ(sinkA.rows.size(), 10);
    EXPECT_EQ(sinkB.rows.size(), 20);
    EXPECT_EQ(slipsA.CombinationsEmitted, 10);
    EXPECT_EQ(slipsB.CombinationsEmitted, 20);
    EXPECT_EQ(slipsA.SlipPanelsPrinted, 12);
    EXPECT_EQ(slipsB.SlipPanelsPrinted, 21);
    ASSERT_EQ(printerA.slips.size(), 3u);
    ASSERT_EQ(printerB.slips.size(), 7u);
    EXPECT_EQ(printerA.slips.back().statusText, QStringLiteral("Tickets(3 / 3) - Panels(7-10 / 10)"));
    EXPECT_EQ(printerB.slips.back().statusText, QStringLiteral("Tickets(7 / 7) - Panels(18-20 / 20)"));
    EXPECT_EQ(printerB.slips.back().mainNumbers.Count(), 3 * 6);
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
}
