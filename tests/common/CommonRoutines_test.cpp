/*
 * Checks the counting, text and number helpers with fixed inputs and exact results, edge inputs
 * included. The tests do not build on each other. The decimal text test changes the process-wide
 * default locale and sets it back to C at its end.
 */
#include <QElapsedTimer>
#include "common/Combinatorics.h"
#include "common/CommonRoutines.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(Combinatorics, ExactCounts)
{
    struct Case {
        int n, r;
        std::uint64_t expected;
    };
    // Choosing more than there are, or from a negative count, gives 0; choosing none gives 1, even
    // from 0. The count for 80 and 20 still fits in 64 bits.
    const Case cases[] = {
        {49, 6, 13983816ULL}, {80, 20, 3535316142212174320ULL}, {5, 7, 0}, {10, 3, 120}, {7, 5, 21},
        {10, 0, 1},           {10, 10, 1},                      {0, 0, 1}, {-1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombinationCount(c.n, c.r), c.expected) << c.n << " " << c.r;
    EXPECT_EQ(CombinationCount(100, 50), UINT64_MAX);   // saturates; the exact figure needs the big form
    EXPECT_EQ(BigCombinationCount(100, 50).get_str(), "100891344545564193334812497256");
    EXPECT_EQ(Factorial(0), 1);
    // About 1.55e25, too large for 64 bits, hence compared as decimal text.
    EXPECT_EQ(Factorial(25).get_str(), "15511210043330985984000000");
}

TEST(CommonRoutines, TextUtilities)
{
    EXPECT_EQ(CapitaliseText("  new YORK lotto  "), "New York Lotto");
    EXPECT_EQ(CapitaliseText("power-ball_5"), "Power-Ball_5");
    // The text starts with a digit, and the word after the blank stays small.
    EXPECT_EQ(CapitaliseText("3 way"), "3 way");
    EXPECT_EQ(NumberToHexText("10", 1), "A");
    // Not its hex digits, 1388, but a fixed run of ten F.
    EXPECT_EQ(NumberToHexText("5000", 1), "FFFFFFFFFF");
    EXPECT_EQ(CeilAtLeastOne(2.0), 2);
    EXPECT_EQ(CeilAtLeastOne(2.1), 3);
    EXPECT_EQ(CeilAtLeastOne(0), 1);
    EXPECT_EQ(PadToWidth("l", "ab", 4), "ab  ");
    EXPECT_EQ(PadToWidth("R", "ab", 4), "  ab");
    EXPECT_EQ(PadWithChar("l", "ab", 4, '*'), "**ab");   // only a capital L pads after
    EXPECT_EQ(AlphanumericOnly(" Lotto-6/49 "), "Lotto649");
    EXPECT_TRUE(SameAlphanumeric("lotto 6/49", "LOTTO649"));
    QChar bad;
    EXPECT_TRUE(FindForbiddenNameChar("Lotto/6", bad));
    EXPECT_EQ(bad, QChar('/'));
    EXPECT_FALSE(FindForbiddenNameChar("Lotto 6-49", bad));
    EXPECT_EQ(IndexOfTextNoCase("LOTTO", {"pick", "Lotto"}), 1);
    EXPECT_EQ(JoinWithComma("", "b"), "b");
    EXPECT_EQ(JoinWithComma("a", "b"), "a,b");
    EXPECT_TRUE(IsInCommaList("2", "1,2,3"));
    // Whole items are compared, so the 2 inside 12 does not count.
    EXPECT_FALSE(IsInCommaList("2", "12,3"));
    // The stray quote at the end is not part of the value.
    EXPECT_EQ(ValueOfNameInCommaText("Port", "Host=a,Port=1313\"").toString(), "1313");
    // A missing name gives a null value, which a caller can tell from an empty one.
    EXPECT_TRUE(ValueOfNameInCommaText("User", "Host=a").isNull());
    EXPECT_EQ(FileBaseName("C:\\Dravik\\DrawBase\\Lotto 6.cds"), "Lotto 6");
}

TEST(CommonRoutines, NormaliseDecimalTextFollowsTheLocale)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(NormaliseDecimalText("3,5", 1), "3.500");
    // The second argument is a divisor: 25.4 / 25.4 = 1, written with three decimals.
    EXPECT_EQ(NormaliseDecimalText("25.4", 25.4), "1.000");
    EXPECT_EQ(NormaliseDecimalText("abc", 1), "0.000");
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(NormaliseDecimalText("25.4", 25.4), "1,000");
    EXPECT_EQ(NormaliseDecimalText("3,5", 1), "3,500");
    QLocale::setDefault(QLocale::c());
}

TEST(CommonRoutines, ThrottleWorkerSleepsOnEveryHundredth)
{
    // Only which counters pause matters here; a sleep of 1 ms is observable as elapsed time >= 1 ms.
    for (int counter : {0, 100, 200, -1}) {
        QElapsedTimer t;
        t.start();
        ThrottleWorker(counter);
        // The limit is 0.9 ms to leave room for timer rounding. Note that -1, no multiple of 100,
        // must pause too.
        EXPECT_GE(t.nsecsElapsed(), 900'000) << counter;
    }
}
