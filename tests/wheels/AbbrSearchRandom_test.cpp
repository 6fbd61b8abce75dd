// Seeded random searches over every option: the fast search (with and without its tables) gives the plain
// reading's rows, and where the guarantee is promised the verifier finds it kept.
#include "AbbrFixture.h"
#include "AbbrReference.h"

#include "common/Combinatorics.h"
#include "common/NumbersText.h"
#include "wheels/AbbrSearch.h"
#include "wheels/GuaranteeVerifier.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>

using namespace abbr_test;

namespace {

// One drawn search. `repeats` marks a number placed twice in the panels; such a case is compared
// with the plain reading but not given to the verifier.
struct RandomCase {
    AbbrInputs in;
    bool repeats = false;
};

RandomCase makeCase(std::mt19937& random)
{
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    RandomCase c;
    AbbrInputs& in = c.in;
    in.shape.Selection = uniform(1, 6);
    in.shape.MaxNumber = std::array{9, 20, 49}[size_t(uniform(0, 2))];
    in.shape.MinValue = 1;
    in.shape.Unsorted = uniform(0, 3) == 0;
    const int r = in.shape.Selection;
    const int f = uniform(0, std::min(3, r));
    const int k = r - f;
    // Small enough for the plain reading: a few thousand candidates at most.
    int n = uniform(std::max(0, k - 1), std::min(k + 8, in.shape.MaxNumber - f));
    // Shrinks the panel until it gives at most 400 candidates. For k = 6 and n = 14 there are
    // 3003, and n falls to 10, which gives 210. The draw above may also give k - 1 numbers, too
    // few for any row.
    while (n > k && CombinationCount(n, k) > 400)
        --n;
    std::vector<int> pool(size_t(in.shape.MaxNumber));
    for (int v = 1; v <= in.shape.MaxNumber; ++v)
        pool[size_t(v) - 1] = v;
    std::shuffle(pool.begin(), pool.end(), random);   // the panel's order
    // The variable numbers take the first n of the shuffled pool and the standard numbers the next
    // f, so the two share nothing until a repeat is put in below. The bound on n keeps n + f
    // within the pool.
    for (int i = 0; i < n; ++i)
        in.variable.Add(pool[size_t(i)]);
    for (int i = 0; i < f; ++i)
        in.standard.Add(pool[size_t(n + i)]);
    // Repeated numbers, as a digit game's panels allow.
    if (uniform(0, 3) == 0) {
        if (f > 0 && n > 0) {
            in.variable.SetItem(uniform(0, n - 1), in.standard[uniform(0, f - 1)]);
            c.repeats = true;
        } else if (n > 1) {
            // The index starts at 1 so that the first number is never copied onto itself.
            in.variable.SetItem(uniform(1, n - 1), in.variable[0]);
            c.repeats = true;
        }
    }
    // Both ranges include 0 and r + 1, so the searches must also agree on values at and past the
    // edges.
    in.G = uniform(0, r + 1);
    in.W = uniform(0, r + 1);
    // Half the cases take the subset test's own path: 1 <= G < W <= k, W < r.
    if (uniform(0, 1) == 0 && k >= 2 && k < r) {
        in.W = uniform(2, k);
        in.G = uniform(1, in.W - 1);
    }
    in.optimize = uniform(0, 1) == 1;
    in.eliminateUnlikely = uniform(0, 2) == 0;
    return c;
}

QString describe(const AbbrInputs& in)
{
    return QStringLiteral("r %1, standard %2, variable %3, G %4, W %5, optimize %6, eliminate %7, unsorted %8, max %9")
        .arg(in.shape.Selection)
        .arg(NumbersToText(in.standard, in.shape), NumbersToText(in.variable, in.shape))
        .arg(in.G)
        .arg(in.W)
        .arg(in.optimize)
        .arg(in.eliminateUnlikely)
        .arg(in.shape.Unsorted)
        .arg(in.shape.MaxNumber);
}

}

TEST(AbbrSearchRandom, SameRowsAsThePlainReadingAndTheGuaranteeHolds)
{
    // The fixed seed makes a failing case repeatable. Adding or moving a draw in makeCase changes
    // the cases that follow.
    std::mt19937 random(20261218);
    int verified = 0;
    int withRepeats = 0;
    for (int i = 0; i < 300; ++i) {
        const RandomCase c = makeCase(random);
        const AbbrInputs& in = c.in;
        SCOPED_TRACE(QStringLiteral("case %1: %2").arg(i).arg(describe(in)).toStdString());
        const QStringList expected = rowTexts(abbr_reference::Run(in).rows, in.shape);
        // The same rows in the same order are required with the default tuning, without tables and
        // with a small table limit.
        ASSERT_EQ(rowTexts(searchRows(in, {}), in.shape), expected);
        ASSERT_EQ(rowTexts(searchRows(in, {.useTables = false}), in.shape), expected);
        ASSERT_EQ(rowTexts(searchRows(in, {.maxTableBits = 64}), in.shape), expected);
        withRepeats += c.repeats ? 1 : 0;

        const int r = in.shape.Selection;
        const int k = r - in.standard.Count();
        const bool searches = in.variable.Count() >= k && k >= 1;
        // Eliminated rows can leave draws uncovered, and a row has only k variable numbers to
        // match, so a larger G cannot be promised.
        if (!searches || in.eliminateUnlikely || c.repeats || in.G < 1 || in.G > std::min(in.W, k))
            continue;
        const std::vector<TSmallIntArray> rows = searchRows(in, {});
        const GuaranteeReport report = GuaranteeVerifier(in.standard, in.variable, r, in.W, in.G)
                                           .verify(rows, AbbrSearch(in).seeded());
        EXPECT_TRUE(report.holds()) << report.message(in.shape).toStdString();
        ++verified;
    }
    // The mix reaches every kind of case.
    EXPECT_GT(verified, 40);
    // Fails if a change to makeCase makes repeats too rare to test anything.
    EXPECT_GT(withRepeats, 40);
}
