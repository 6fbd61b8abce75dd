/*
 * Runs the abbreviated-system search on small number sets and compares its rows, row counts and
 * status text with fixed values, and in many cases with the rows of abbr_reference::Run. Most
 * tests build their data with inputs() and pass it to search(), which runs a new AbbrSearch to its
 * end and collects the rows as text. The cover test, the seed and the rule for unlikely rows are
 * also called directly with small hand-made examples. The last tests drive the search by hand,
 * because search() expects a run that is not cancelled.
 */
#include "AbbrFixture.h"
#include "AbbrReference.h"
#include "WheelsFixture.h"

#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "wheels/AbbrSearch.h"
#include "wheels/GuaranteeVerifier.h"

using namespace abbr_test;
using namespace wheels_test;

namespace {

// Without the last two arguments there are no standard numbers and six numbers to a row. The
// optimize and eliminateUnlikely flags are not set here, so a test that needs one sets it on the
// result.
AbbrInputs inputs(const TSmallIntArray& variable, int G, int W, const TSmallIntArray& standard = {}, int pick = 6)
{
    AbbrInputs in;
    in.shape = lottoShape(pick);
    in.standard = standard;
    in.variable = variable;
    in.G = G;
    in.W = W;
    return in;
}

// Formats with the default lottoShape(), while search() formats with the shape of its inputs.
// Comparing the two lists therefore needs shapes that write numbers alike.
QStringList texts(const std::vector<TSmallIntArray>& rows) { return rowTexts(rows, lottoShape()); }

// What a finished search leaves behind. The rows stand in the order they were accepted, and tried
// also counts candidates that gave no row.
struct Searched {
    QStringList rows;
    ShowAbbrResult shown;
    qint64 tried = 0;
};

// Fits only searches that run to their end, since a cancelled one fails the checks below. Those
// checks do not abort, so the caller still gets the rows and can show what differs.
Searched search(const AbbrInputs& in, AbbrCoverageTuning tuning = {})
{
    AbbrSearch s(in, tuning);
    Searched out;
    out.shown = RunAbbrSearch(s, [&](const TSmallIntArray& row) { out.rows << NumbersToText(row, in.shape); });
    out.tried = s.candidatesTried();
    EXPECT_TRUE(s.isFinished());
    EXPECT_FALSE(s.wasCancelled());
    EXPECT_EQ(s.accepted(), out.rows.size());
    return out;
}

// The mask of some of the variable numbers, as the search builds it.
AbbrMask maskOf(const AbbrSlots& universe, const TSmallIntArray& variable, std::initializer_list<int> list)
{
    AbbrMask m;
    // The list holds numbers, not positions: IndexOf finds where a number stands in the variable
    // list, and that place picks its slot. Each number listed must therefore occur in variable.
    for (int v : list)
        AbbrSlots::addCopy(m, universe.firstSlotOfVariable(variable.IndexOf(v)));
    return m;
}

}

TEST(AbbrSearch, ThreeIfFourOnTenNumbers)
{
    AbbrInputs in = inputs(range(1, 10), 3, 4);
    const Searched plain = search(in);
    // Stops the test on a wrong count, because first() and last() below need a list that is not
    // empty.
    ASSERT_EQ(plain.rows.size(), 14);
    EXPECT_EQ(plain.rows.first(), QStringLiteral("01,02,03,04,05,06"));
    EXPECT_EQ(plain.rows.last(), QStringLiteral("01,02,07,08,09,10"));
    EXPECT_TRUE(plain.shown.shown);
    EXPECT_EQ(plain.shown.Panel1, QStringLiteral("210 Complete combinations - 14 Abbreviated combinations"));
    // Ten numbers taken six at a time give 210 candidates. Each is tried whether or not it becomes
    // a row, so the count stays 210 while 14 rows are accepted.
    EXPECT_EQ(plain.tried, 210);
    EXPECT_EQ(texts(abbr_reference::Run(in).rows), plain.rows);

    // With optimize on, a seed row made from both ends of the list comes first, here 1, 2, 3 and
    // 8, 9, 10. Later candidates are measured against it, which changes the rows that follow and
    // brings 14 down to 11.
    in.optimize = true;
    const Searched optimized = search(in);
    ASSERT_EQ(optimized.rows.size(), 11);
    EXPECT_EQ(optimized.rows.first(), QStringLiteral("01,02,03,08,09,10"));
    EXPECT_EQ(optimized.shown.Panel1, QStringLiteral("210 Complete combinations - 11 Abbreviated combinations"));
    EXPECT_EQ(optimized.tried, 210);   // the seed is not a candidate
    EXPECT_EQ(texts(abbr_reference::Run(in).rows), optimized.rows);
}

TEST(AbbrSearch, RowCountsOfLargerGroups)
{
    struct Case {
        int n;
        int G;
        int W;
        int rows;
    };
    // With W = 6 a candidate of six numbers has one subset, itself, so a single accepted row
    // sharing G numbers covers it. That is why 49 numbers with 3 if 6 need just 496 rows out of
    // 13983816 candidates, while 4 if 6 needs 8563.
    const Case cases[] = {{20, 3, 3, 680}, {20, 3, 4, 148}, {30, 3, 6, 115}, {49, 3, 6, 496}, {49, 4, 6, 8563},
                          // The sizes the systems library compares itself with.
                          {12, 3, 3, 84}, {12, 5, 5, 462}, {15, 3, 3, 220}, {20, 4, 4, 3060}, {24, 3, 6, 74}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 numbers, %2 if %3").arg(c.n).arg(c.G).arg(c.W).toStdString());
        EXPECT_EQ(search(inputs(range(1, c.n), c.G, c.W)).rows.size(), c.rows);
    }
    // Without the tables the same rows come from comparing with the accepted rows.
    EXPECT_EQ(search(inputs(range(1, 20), 3, 4), {.useTables = false}).rows.size(), 148);
}

// The limits of the search and of its cover test, each against the plain reading.
TEST(AbbrSearch, Limits)
{
    const TSmallIntArray nine = range(1, 9);
    const TSmallIntArray twoStandard = numbers({20, 21});
    struct Case {
        const char* name;
        AbbrInputs in;
        int rows;              // -1: as many as the plain reading gives
        const char* panel;     // nullptr: no status text
        const char* first = nullptr;
    };
    // Takes the inputs by value and returns the changed copy, so a flag can be set inside the
    // table below without touching another case.
    auto with = [](AbbrInputs in, auto change) {
        change(in);
        return in;
    };
    // The totals in the panel texts follow from the places left for variable numbers. Nine numbers
    // for six places give 84, nine for the four places beside two standard numbers give 126, and
    // 22 numbers for 21 places give 22. In the Eliminate case 01,02,03,04,05,06 and the candidates
    // ending in 05,07 to 05,10 are passed over, as their unit steps form one long block;
    // 01,02,03,04,06,07 has two blocks and is taken.
    const Case cases[] = {
        {"f = 0, G = W = r: the complete system", inputs(nine, 6, 6), 84, "84 Complete combinations"},
        {"G above W: every candidate", inputs(nine, 4, 3), 84, "84 Complete combinations - 84 Abbreviated combinations"},
        {"G = 0: the first row covers every other", inputs(nine, 0, 4), 1,
         "84 Complete combinations - 1 Abbreviated combinations"},
        {"W = 0: the empty subset reaches no G", inputs(nine, 2, 0), 84, nullptr},
        {"(r - f) + (r - W) = G: every candidate", inputs(nine, 5, 5, twoStandard), 126,
         "126 Partial combinations - 126 Abbreviated combinations", "01,02,03,04,20,21"},
        {"W equal to the candidate's count: one subset", inputs(nine, 3, 4, twoStandard), -1, nullptr},
        {"W above the candidate's count: no subset, one row sharing G covers", inputs(nine, 3, 5, twoStandard), -1,
         nullptr},
        {"W above 20: no subset", inputs(nine, 3, 21), -1, nullptr},
        {"k = 0: nothing generated", inputs(range(7, 9), 3, 4, range(1, 6)), 0,
         "1 Partial combinations - 0 Abbreviated combinations"},
        {"k above 20: nothing generated, no seed either",
         with(inputs(range(1, 22), 3, 4, {}, 21), [](AbbrInputs& in) { in.optimize = true; }), 0,
         "22 Complete combinations - 0 Abbreviated combinations"},
        {"n + f < r: no row, no status", inputs(range(1, 4), 3, 4, numbers({10})), 0, nullptr},
        {"Optimize with G = r: no seed", with(inputs(nine, 6, 6), [](AbbrInputs& in) { in.optimize = true; }), 84,
         "84 Complete combinations", "01,02,03,04,05,06"},
        {"Optimize with fewer than 2b variable numbers: no seed",
         with(inputs(range(11, 15), 3, 4, {}, 5), [](AbbrInputs& in) { in.optimize = true; }), 1,
         "1 Complete combinations - 1 Abbreviated combinations", "11,12,13,14,15"},
        {"Eliminate: unlikely first candidates skipped, the first likely one taken untested",
         with(inputs(range(1, 10), 3, 4), [](AbbrInputs& in) { in.eliminateUnlikely = true; }), -1, nullptr,
         "01,02,03,04,06,07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Searched s = search(c.in);
        // The reference gets the same inputs, and the lists are compared in order, so a right set
        // of rows found in another order fails too.
        const QStringList reference = texts(abbr_reference::Run(c.in).rows);
        EXPECT_EQ(s.rows, reference);
        if (c.rows >= 0) {
            EXPECT_EQ(s.rows.size(), c.rows);
        }
        // A case without a panel text still expects a status as long as there are enough numbers;
        // its wording is then left unchecked. With four variable numbers and one standard number
        // for six places, both sides are false.
        EXPECT_EQ(s.shown.shown, c.panel != nullptr || !AbbrSearch(c.in).tooFewNumbers());
        if (c.panel) {
            EXPECT_EQ(s.shown.Panel1, QString::fromUtf8(c.panel));
        }
        // The check for an empty list keeps first() from being called on it when the comparison
        // above has already failed.
        if (c.first && !s.rows.isEmpty()) {
            EXPECT_EQ(s.rows.first(), QString::fromUtf8(c.first));
        }
    }
}

TEST(AbbrSearch, CoverageExample)
{
    const TSmallIntArray variable = range(1, 12);
    const AbbrSlots universe({}, variable);
    // The cover test can look up tables or compare with the accepted rows. Both ways have to give
    // the same answers, so the whole example runs once for each.
    for (const bool tables : {true, false}) {
        SCOPED_TRACE(tables ? "tables" : "comparing rows");
        AbbrCoverage coverage(universe, 6, 0, 4, 3, {.useTables = tables});
        // Makes sure the requested way is the one in use; otherwise both passes could test the
        // same code.
        EXPECT_EQ(coverage.usesTables(), tables);
        coverage.accept(maskOf(universe, variable, {1, 2, 3, 4, 5, 6}));
        coverage.accept(maskOf(universe, variable, {1, 2, 6, 7, 8, 9}));
        // 1, 3 and 5 are in the first accepted row, which makes the three common numbers that are
        // needed.
        EXPECT_TRUE(coverage.BestMatchReaches(maskOf(universe, variable, {1, 3, 5, 7})));
        // Leaving out any two of the six numbers keeps at least three of 1 to 5, so each subset of
        // four shares three numbers with the first row.
        EXPECT_TRUE(coverage.IsCovered(maskOf(universe, variable, {1, 2, 3, 4, 5, 7})));
        EXPECT_FALSE(coverage.BestMatchReaches(maskOf(universe, variable, {1, 10, 11, 12})));
        // One failing subset is enough: 1, 10, 11, 12 shares only the 1 with either accepted row,
        // although 1, 2, 3 and any fourth number would pass.
        EXPECT_FALSE(coverage.IsCovered(maskOf(universe, variable, {1, 2, 3, 10, 11, 12})));
        // W = m: the whole part is the one subset; W > m: no subset.
        AbbrCoverage whole(universe, 6, 2, 4, 3, {.useTables = tables});
        whole.accept(maskOf(universe, variable, {1, 2, 3, 4}));
        // The four numbers are the only subset of four, and they share 1, 2, 3 with the accepted
        // part. The next line shares only 1 and 2 and fails.
        EXPECT_TRUE(whole.SubsetsCovered(maskOf(universe, variable, {1, 2, 3, 9})));
        EXPECT_FALSE(whole.SubsetsCovered(maskOf(universe, variable, {1, 2, 8, 9})));
        // Three numbers have no subset of four, so there is nothing left uncovered and the answer
        // is true.
        EXPECT_TRUE(whole.SubsetsCovered(maskOf(universe, variable, {8, 9, 10})));
    }
}

TEST(AbbrSearch, RepeatedNumbersCountAsCommonNumbers)
{
    // A digit picked as standard and as variable: a row holds it twice, and a variable copy hits the standard one.
    AbbrInputs in = inputs(numbers({4, 1, 3, 2, 5}), 3, 2, numbers({3}), 3);
    in.shape.MaxNumber = 9;
    // G = 3 is above W = 2, so no candidate can be covered and all ten pairs of the five variable
    // numbers come out beside the standard 3.
    const Searched all = search(in);
    EXPECT_EQ(all.rows.size(), 10);
    EXPECT_TRUE(all.rows.contains(QStringLiteral("03,03,04"))) << all.rows.join(' ').toStdString();
    // With 1 if 1, each single variable number of a candidate has to be hit by an accepted row.
    // The first pair in panel order is 4 and 1, giving 01,03,04 after sorting. The pair 4 and 3
    // then finds its 4 in that row as well.
    in.G = 1;
    in.W = 1;
    const Searched one = search(in);
    EXPECT_EQ(one.rows, texts(abbr_reference::Run(in).rows));
    // 03,03,04 adds nothing to 01,03,04: its variable 3 already hits the standard 3.
    EXPECT_EQ(one.rows.first(), QStringLiteral("01,03,04"));
    EXPECT_FALSE(one.rows.contains(QStringLiteral("03,03,04")));
}

TEST(AbbrSearch, SeedExamples)
{
    // Half of the row comes from the start of the list and half from its end. For an odd size the
    // half is rounded up and the end part is cut: five numbers take 1, 2, 3 and then 18, 19 out of
    // 18, 19, 20.
    EXPECT_EQ(SeedOptimized(range(1, 20), 6, false), numbers({1, 2, 3, 18, 19, 20}));
    EXPECT_EQ(SeedOptimized(range(1, 20), 5, false), numbers({1, 2, 3, 18, 19}));
    // The two ranges would overlap (11, 12, 13, 13, 14): no seed.
    EXPECT_EQ(SeedOptimized(range(11, 15), 5, false), std::nullopt);
    // Six numbers are the fewest that hold two separate groups of three, so this is the smallest
    // list that gives a seed for a row of five.
    EXPECT_EQ(SeedOptimized(range(11, 16), 5, false), numbers({11, 12, 13, 14, 15}));
    // Panel order; sorted unless the game keeps its numbers unsorted.
    const TSmallIntArray clicked = numbers({30, 10, 20, 5, 40, 25, 15, 35});
    // The seed goes by position, not by size: 30, 10, 20 from the start and 25, 15, 35 from the
    // end, so the 5 and 40 in the middle are left out.
    EXPECT_EQ(SeedOptimized(clicked, 6, false), numbers({10, 15, 20, 25, 30, 35}));
    EXPECT_EQ(SeedOptimized(clicked, 6, true), numbers({30, 10, 20, 25, 15, 35}));
}

TEST(AbbrSearch, UnlikelySequences)
{
    // The numbers are not held to highest: one case has 55 with a highest of 49. The value sets
    // how large an equal step may be and still count as unlikely.
    struct Case {
        TSmallIntArray numbers;
        int highest;
        bool unlikely;
    };
    // The limit for equal steps is highest div the count of numbers. Six numbers up to 49 give 8,
    // so a constant step of 5 is unlikely and one of 9 is not. Two numbers give 24, so 3, 10 with
    // its step of 7 is unlikely and 3, 30 with its step of 27 is not.
    const Case cases[] = {
        {numbers({1, 2, 3, 4, 5, 20}), 49, true},      // steps 11110
        {numbers({1, 2, 3, 10, 11, 12}), 49, false},   // 11011: two blocks
        {numbers({5, 10, 15, 20, 25, 30}), 49, true},  // every step 5
        {numbers({5, 10, 15, 20, 25, 31}), 49, false},
        {numbers({10, 19, 28, 37, 46, 55}), 49, false},   // step 9 is above 49 div 6
        {numbers({1, 2, 3, 4, 5, 6}), 5, false},       // 5 div 6 = 0: no step tested
        // Picks of 1 or 2: a rule needs a step that makes it true.
        {numbers({7}), 49, false},
        {numbers({3, 4}), 49, true},
        {numbers({3, 10}), 49, true},
        {numbers({3, 30}), 49, false},
        {numbers({1, 1, 2}), 49, true},   // a repeated digit: one unit step of two, in one block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NumbersToText(c.numbers, lottoShape()).toStdString());
        EXPECT_EQ(IsUnlikelySequence(c.numbers, c.highest), c.unlikely);
        // The reference is held to the same expected value, so the tests that compare whole
        // searches with it rest on the same rule.
        EXPECT_EQ(abbr_reference::IsUnlikelySequence(c.numbers, c.highest, c.numbers.Count()), c.unlikely);
    }
}

TEST(AbbrSearch, CancelKeepsTheRowsSoFar)
{
    // 49 numbers, 3 if 6: a long search; the poll stops it at its first call.
    AbbrSearch s(inputs(range(1, 49), 3, 6));
    int polls = 0;
    // Returning false tells the search to stop. The counter shows that it does not ask again
    // afterwards.
    s.setPoll([&] {
        ++polls;
        return false;
    });
    QStringList rows;
    const ShowAbbrResult shown = RunAbbrSearch(s, [&](const TSmallIntArray& row) { rows << NumbersToText(row, lottoShape()); });
    EXPECT_EQ(polls, 1);
    EXPECT_TRUE(s.wasCancelled());
    // The first poll comes after PollInterval candidates, so a stop takes effect at that point and
    // not at the very first candidate.
    EXPECT_EQ(s.candidatesTried(), AbbrSearch::PollInterval);
    EXPECT_GT(rows.size(), 0);
    EXPECT_EQ(s.accepted(), rows.size());
    // The total is that of the whole system, 49 numbers taken six at a time, even though the
    // search stopped early. Only the second number follows the rows found so far.
    EXPECT_EQ(shown.Panel1, IntegerDisplayText(13983816)
                                + QStringLiteral(" Complete combinations - %1 Abbreviated combinations").arg(rows.size()));

    // cancel() between rows: no further row.
    AbbrSearch t(inputs(range(1, 20), 3, 3));
    TSmallIntArray row;
    // 3 if 3 on 20 numbers has 680 rows, so five are sure to be there and the search is far from
    // its end when it is cancelled.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(t.next(row));
    t.cancel();
    EXPECT_FALSE(t.next(row));
    EXPECT_TRUE(t.wasCancelled());
    EXPECT_EQ(t.accepted(), 5);
    // A cancelled search stays ended: asking once more gives no row either.
    EXPECT_FALSE(t.next(row));
}

TEST(AbbrSearch, TooManyNumbersAreRefused)
{
    AbbrInputs in = inputs(range(1, 100), 3, 4, range(101, 129));
    // The 29 standard numbers leave one place in a row of 30 for a variable number. The refusal
    // therefore comes from the 129 numbers in all, not from too few numbers or from a row without
    // a variable place.
    in.shape.Selection = 30;
    AbbrSearch s(in);
    EXPECT_FALSE(s.refusal().isEmpty());
    TSmallIntArray row;
    // next() gives no row even to a caller that did not look at refusal() first.
    EXPECT_FALSE(s.next(row));
}
