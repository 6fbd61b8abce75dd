/*
 * Runs GuaranteeVerifier over hand-built rows and over systems that a search produced. A verifier
 * is given the standard numbers, the variable numbers, the row size, how many numbers are drawn
 * and how many of those one row must hold. verify() answers with a report, and the tests compare
 * its fault, its first uncovered subset and its message with known results.
 */
#include "AbbrFixture.h"
#include "WheelsFixture.h"

#include "common/NumbersText.h"
#include "wheels/AbbrSearch.h"
#include "wheels/GuaranteeVerifier.h"

#include <gtest/gtest.h>

using abbr_test::lottoShape;
using wheels_test::range;

namespace {

// The lines of the Fano plane: every pair of 1..7 lies on exactly one line.
std::vector<TSmallIntArray> fano()
{
    return {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
}

}

TEST(GuaranteeVerifier, AKnownCoveringHoldsAndAHoleIsNamed)
{
    const GuaranteeVerifier pairs({}, range(1, 7), 3, 2, 2);
    const GuaranteeReport whole = pairs.verify(fano());
    EXPECT_TRUE(whole.holds());
    // Seven numbers give 7 * 6 / 2 = 21 pairs, so a system that holds has had every pair looked
    // at.
    EXPECT_EQ(whole.subsetsChecked, 21);

    // Without the line 2-5-7 its three pairs have no row; 2-5 comes first.
    std::vector<TSmallIntArray> holed = fano();
    holed.erase(holed.begin() + 4);
    const GuaranteeReport hole = pairs.verify(holed);
    EXPECT_EQ(hole.fault, GuaranteeReport::Fault::Uncovered);
    EXPECT_EQ(hole.subset, TSmallIntArray({2, 5}));
    EXPECT_EQ(hole.message(lottoShape()), QStringLiteral("No row holds 2 of 02,05."));
    // Three of any three drawn still give one hit.
    EXPECT_TRUE(GuaranteeVerifier({}, range(1, 7), 3, 3, 1).verify(holed).holds());
}

TEST(GuaranteeVerifier, RowsOfTheWrongForm)
{
    const TSmallIntArray standard{40};
    const TSmallIntArray variable = range(1, 5);
    // The standard number counts toward the row size of 3, so an ordinary row is 40 plus two of 1
    // to 5. Whichever two of 1 to 5 are drawn, some row must hold at least one of them.
    const GuaranteeVerifier check(standard, variable, 3, 2, 1);
    struct Case {
        const char* name;
        std::vector<TSmallIntArray> rows;
        // Goes to verify() as its second argument. When set, the first row is expected to consist
        // of variable numbers, without 40.
        bool seed;
        GuaranteeReport::Fault fault;
        const char* message;
    };
    // Messages number the rows from 1. In the row 1, 1, 40 the number 1 is chosen, but only once,
    // so its second copy is reported as not chosen. The seed 1, 2, 5 and the row 3, 4, 40 together
    // hold all five variable numbers, so any pair drawn gets its hit.
    const Case cases[] = {
        {"fine", {{1, 2, 40}, {3, 4, 40}, {3, 5, 40}}, false, GuaranteeReport::Fault::None, ""},
        {"short row", {{1, 2, 40}, {3, 40}}, false, GuaranteeReport::Fault::RowSize, "Row 2 holds 2 numbers, not 3."},
        {"a number not chosen", {{1, 2, 40}, {3, 9, 40}}, false, GuaranteeReport::Fault::NotChosen,
         "Row 2 holds 09, which is not among the chosen numbers."},
        {"a number twice", {{1, 1, 40}}, false, GuaranteeReport::Fault::NotChosen,
         "Row 1 holds 01, which is not among the chosen numbers."},
        {"standard number missing", {{1, 2, 3}}, false, GuaranteeReport::Fault::StandardMissing,
         "Row 1 lacks the standard number 40."},
        {"a seed of variable numbers", {{1, 2, 5}, {3, 4, 40}}, true, GuaranteeReport::Fault::None, ""},
        {"a seed holds no standard number", {{1, 2, 40}, {3, 4, 40}}, true, GuaranteeReport::Fault::NotChosen,
         "Row 1 holds 40, which is not among the chosen numbers."},
        {"only the first row may be a seed", {{1, 2, 5}, {3, 4, 5}}, true, GuaranteeReport::Fault::StandardMissing,
         "Row 2 lacks the standard number 40."},
        {"no rows at all", {}, false, GuaranteeReport::Fault::Uncovered, "No row holds 1 of 01,02."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuaranteeReport report = check.verify(c.rows, c.seed);
        EXPECT_EQ(report.fault, c.fault);
        EXPECT_EQ(report.message(lottoShape()), QString::fromUtf8(c.message));
    }
    // A negative draw count is a fault of the guarantee itself, and it is reported as such
    // although there are no rows either.
    EXPECT_EQ(GuaranteeVerifier({}, variable, 3, -1, 1).verify({}).fault, GuaranteeReport::Fault::BadGuarantee);
    // More drawn numbers than variable ones: nothing to guarantee.
    EXPECT_TRUE(GuaranteeVerifier({}, variable, 3, 6, 3).verify({}).holds());
}

TEST(GuaranteeVerifier, RepeatedNumbersMatchOnceEach)
{
    // Two copies of 3 among the variable numbers: drawn twice, they need a row that holds 3 twice.
    const GuaranteeVerifier check({}, {3, 3, 4, 1}, 3, 2, 2);
    // This row holds the pairs 1-3, 1-4 and 3-4, which leaves 3-3 as the one pair without a row.
    const GuaranteeReport report = check.verify({{1, 3, 4}});
    EXPECT_EQ(report.fault, GuaranteeReport::Fault::Uncovered);
    EXPECT_EQ(report.subset, TSmallIntArray({3, 3}));
    EXPECT_TRUE(check.verify({{1, 3, 4}, {1, 3, 3}}).holds());
    // A standard copy counts as a hit of the variable one.
    EXPECT_TRUE(GuaranteeVerifier({3}, {3, 4, 1}, 3, 2, 2).verify({{1, 3, 4}, {3, 3, 4}}).holds());
}

TEST(GuaranteeVerifier, TheSearchedSystemsKeepTheirGuarantee)
{
    AbbrInputs in;
    in.shape = lottoShape();
    in.variable = range(1, 10);
    in.G = 3;
    in.W = 4;
    for (const bool optimize : {false, true}) {
        in.optimize = optimize;
        std::vector<TSmallIntArray> rows = abbr_test::searchRows(in);
        const bool seeded = AbbrSearch(in).seeded();
        // The same guarantee as the search was given, now as plain arguments: when four of 1 to 10
        // are drawn, some row of six holds at least three of them.
        const GuaranteeVerifier check({}, in.variable, 6, 4, 3);
        EXPECT_TRUE(check.verify(rows, seeded).holds());
        // Without its last row the system has a hole.
        rows.pop_back();
        const GuaranteeReport hole = check.verify(rows, seeded);
        EXPECT_EQ(hole.fault, GuaranteeReport::Fault::Uncovered) << optimize;
    }
}
