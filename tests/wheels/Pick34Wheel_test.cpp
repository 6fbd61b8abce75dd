/*
 * Checks the listing of every distinct r-digit set of a digit group, first through WheelPicks as a
 * plain function, then through TWheel as a job that can be paused and cancelled. The function is
 * compared with hand-written lists and with a reference algorithm. The job writes its lines to a
 * RecordingSink, which must outlive it, and its outcome is read once hasEnded is true.
 */
#include "Pick34Reference.h"
#include "WheelsFixture.h"

#include "common/JobRegistry.h"
#include "wheels/Pick34Wheel.h"

#include <QRandomGenerator>

using namespace wheels_test;

namespace {
QStringList Lines(const std::vector<TSmallIntArray>& picks)
{
    QStringList lines;
    for (const TSmallIntArray& p : picks)
        lines << PickLine(p);
    return lines;
}
}

TEST(Pick34Wheel, GivesEachDistinctSetOnceInTheListedOrder)
{
    struct Case {
        TSmallIntArray digits;
        int r;
        QStringList lines;
    };
    // Sets come in the order in which their positions are first reached, not in numeric order. For
    // 9,3,0,3 the position triples give 9,3,0, then 9,3,3, then 9,0,3 (a repeat of the first,
    // dropped), then 3,0,3.
    const Case cases[] = {
        {numbers({1, 2, 2, 3}), 3, {"1,2,2", "1,2,3", "2,2,3"}},
        {numbers({5, 5, 5, 5}), 4, {"5,5,5,5"}},
        {numbers({1, 2, 3}), 3, {"1,2,3"}},
        // Typed in any order: every line ascending.
        {numbers({9, 3, 0, 3}), 3, {"0,3,9", "3,3,9", "0,3,3"}},
        {numbers({1, 2}), 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(WheelPicks(c.digits, c.r)), c.lines) << PickLine(c.digits).toStdString() << " r=" << c.r;
}

TEST(Pick34Wheel, EqualsTheLiteralAlgorithmOnRandomGroups)
{
    QRandomGenerator random(4107);
    for (int round = 0; round < 100; ++round) {
        const int r = 3 + int(random.bounded(2));
        // Group sizes run from r to 20, as bounded leaves out its upper end; above 10 digits
        // repeats are certain.
        const int m = r + int(random.bounded(21 - r));
        TSmallIntArray digits;
        for (int i = 0; i < m; ++i)
            digits.Add(int(random.bounded(10)));
        ASSERT_EQ(Lines(WheelPicks(digits, r)), Lines(pick34_reference::LiteralWheel(digits, r)))
            << PickLine(digits).toStdString() << " r=" << r;
    }
}

TEST(Pick34Wheel, RunGivesTheLinesAndAStopKeepsThoseWritten)
{
    setLotto();
    {
        RecordingSink sink;
        TWheel wheel(4, range(0, 9), sink);
        ASSERT_EQ(wheel.startRun(), QString());
        // A short run may be over before this line, so either state is accepted.
        EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::Wheel) || wheel.hasEnded());
        ASSERT_TRUE(waitFor([&] { return wheel.hasEnded(); }));
        EXPECT_EQ(sink.rows.size(), 210);   // C(10, 4) distinct sets of distinct digits
        EXPECT_TRUE(wheel.outcome().complete);
        EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::Wheel));
    }
    {
        // Held after its first pick, as the page's stop question holds it; Yes cancels.
        RecordingSink sink;
        TWheel wheel(3, numbers({1, 2, 2, 3}), sink);
        wheel.pause();
        ASSERT_EQ(wheel.startRun(), QString());
        ASSERT_TRUE(waitFor([&] { return sink.rows.size() == 1; }));
        // The cancel goes in before the resume, so the released run cannot write a second pick
        // first.
        wheel.cancel();
        wheel.resume();
        ASSERT_TRUE(waitFor([&] { return wheel.hasEnded(); }));
        EXPECT_EQ(sink.rows, QStringList{"1,2,2"});
        EXPECT_TRUE(wheel.outcome().cancelled);
    }
    {
        RecordingSink sink;
        TWheel wheel(4, numbers({1, 2, 3}), sink);
        EXPECT_FALSE(wheel.startRun().isEmpty());
    }
}
