/*
 * Checks which formats count as showing a whole date; letter case and added time parts do not
 * matter.
 */
#include "common/DateFormatParts.h"

#include <gtest/gtest.h>

TEST(DateFormatParts, AWholeDateNeedsADayAMonthAndAYear)
{
    struct Case {
        const char* format;
        bool whole;
    };
    // In "dd hh:m yy" the m follows the hours and so means minutes, which leaves no month.
    const Case cases[] = {
        {"mm/dd/yy", true},     {"dd-mmm-yyyy", true}, {"d/m/yy", true},      {"mmmm d, yyyy", true},
        {"YYYY-MM-DD", true},   {"dd mm yy hh:nn", true},
        {"", false},            {"m", false},          {"mm/d", false},       {"mm/dd/y", false},
        {"mm/dd/yyy", false},   {"ddd mm yy", false},  {"dd hh:m yy", false}, {"'dd mm yy'", false},
        {"dd/yy", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateFormatShowsDayMonthYear(QString::fromLatin1(c.format)), c.whole) << c.format;
}
