/*
 * Checks the DateTime value type and the functions that turn it into text and back. Day serials,
 * formatting, free text reading and reading by a given format each have a test, mostly a table of
 * cases run through one loop. Format settings are passed in each text call, so the results do not
 * hang on the machine's locale.
 */
#include "common/DateTime.h"

#include <gtest/gtest.h>

namespace {
const FormatSettings English;   // US formats and English names, whatever the machine's locale
}

TEST(DateTime, DaySerialConversions)
{
    // Serials count days from 30 December 1899, and the fraction counts forward from midnight even
    // below zero: -1.25 is day -1, the 29th, at 06:00, not 18:00 on the 28th.
    const struct {
        double serial;
        int y, m, d, h, n;
    } cases[] = {
        {0.0, 1899, 12, 30, 0, 0},   {1.25, 1899, 12, 31, 6, 0},    {-1.25, 1899, 12, 29, 6, 0},
        {38053.5, 2004, 3, 7, 12, 0}, {2.0 + 1.0 / 1440, 1900, 1, 1, 0, 1},
    };
    for (const auto& c : cases) {
        const DateTime v = DateTime::fromDaySerial(c.serial);
        EXPECT_EQ(v, DateTime::encode(c.y, c.m, c.d, c.h, c.n)) << c.serial;
        // A tolerance of 1e-9 day is less than a tenth of a millisecond.
        EXPECT_NEAR(v.toDaySerial(), c.serial, 1e-9) << c.serial;
    }
    // The try form reports NaN and serials beyond its range by an empty result, while encode
    // throws for a day or hour that does not exist.
    EXPECT_FALSE(DateTime::tryFromDaySerial(std::nan("")));
    EXPECT_FALSE(DateTime::tryFromDaySerial(1e12));
    EXPECT_THROW(DateTime::encode(2023, 2, 29), DateConvertError);
    EXPECT_THROW(DateTime::encode(2024, 1, 1, 24), DateConvertError);
    // Minutes are exact: slot k of a day compares equal however it was reached.
    EXPECT_EQ(DateTime::encode(2024, 1, 1).addMinutes(2), DateTime::fromDaySerial(45292.0 + 2.0 / 1440));
    // Weekdays run from 1 for Sunday to 7 for Saturday. The date in 1800 has a negative day
    // number, where a plain C++ remainder would come out negative.
    EXPECT_EQ(DateTime::encode(1899, 12, 30).dayOfWeek(), 7);   // a Saturday
    EXPECT_EQ(DateTime::encode(2024, 6, 5).dayOfWeek(), 4);     // a Wednesday
    EXPECT_EQ(DateTime::encode(1800, 1, 5).dayOfWeek(), 1);     // a Sunday, before the epoch
}

TEST(DateTime, FormatTokens)
{
    // Small values for month, day, minute and second show which tokens pad with zeros, and 15
    // hours tells the 24-hour clock from the 12-hour one.
    const DateTime v = DateTime::encode(2004, 3, 7, 15, 4, 9, 25);   // a Sunday
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"mm/dd/yy", "03/07/04"},
        {"m/d/yyyy", "3/7/2004"},
        {"dd-mmm-yy", "07-Mar-04"},
        {"dddd, d mmmm yyyy", "Sunday, 7 March 2004"},
        {"ddd", "Sun"},
        {"hh:nn:ss", "15:04:09"},
        {"h:mm AM/PM", "3:04 PM"},   // m right after h is minutes
        {"hh:mm a/p", "03:04 p"},
        {"yyyymmddhhnnss", "20040307150409"},
        {"s.zzz", "9.025"},
        {"'day' d \"of\" m", "day 7 of 3"},
        {"ddddd", "3/7/2004"},
        {"c", "3/7/2004 3:04:09 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, v, English), QString::fromUtf8(c.text)) << c.format;
    // At midnight "c" leaves the time out.
    EXPECT_EQ(FormatDateTime("c", DateTime::encode(2004, 3, 7), English), "3/7/2004");
    EXPECT_EQ(FormatDateTime("h AM/PM", DateTime::encode(2004, 3, 7, 0, 0), English), "12 AM");
    // A slash in a format stands for the date separator of the settings, so it is written as a dot
    // here.
    FormatSettings dotted = English;
    dotted.dateSeparator = '.';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", v, dotted), "07.03.2004");
}

TEST(DateTime, TextToDateTimeFollowsTheShortDateOrder)
{
    DateTime v;
    ASSERT_TRUE(TextToDateTime("3/7/04", v, English));
    EXPECT_EQ(v, DateTime::encode(2004, 3, 7));
    // A text that begins with the year is read as year, month, day, whatever the short date order.
    ASSERT_TRUE(TextToDateTime("2004-03-07 13:05", v, English));
    EXPECT_EQ(v, DateTime::encode(2004, 3, 7, 13, 5));
    ASSERT_TRUE(TextToDateTime("3/7/2004 1:05:00 PM", v, English));
    EXPECT_EQ(v, DateTime::encode(2004, 3, 7, 13, 5));
    FormatSettings european = English;
    european.shortDateFormat = "dd/mm/yyyy";
    ASSERT_TRUE(TextToDateTime("3/7/2004", v, european));
    EXPECT_EQ(v, DateTime::encode(2004, 7, 3));
    // Bad text gives false and no exception: nothing at all, a word, month 13, a missing year, a
    // month name, hour 25.
    for (const char* bad : {"", "abc", "13/40/2004", "3/7", "Mar 7 2004", "3/7/2004 25:00"})
        EXPECT_FALSE(TextToDateTime(bad, v, English)) << bad;
}

TEST(DateTime, ParseByFormat)
{
    // Parts that the format or text does not give keep their defaults: a time alone falls on 30
    // December 1899, and a date alone is at midnight. Names and quoted words match in either case.
    const struct {
        const char* format;
        const char* text;
        DateTime expected;
    } cases[] = {
        {"dd/mm/yyyy", "07/03/2004", DateTime::encode(2004, 3, 7)},
        {"mmm-dd-yy", "MAR-07-04", DateTime::encode(2004, 3, 7)},
        {"mmmm d, yyyy", "march 7, 2004", DateTime::encode(2004, 3, 7)},
        {"dd/mm/yy", "1/2/60", DateTime::encode(1960, 2, 1)},
        {"yyyymmdd", "20040307", DateTime::encode(2004, 3, 7)},
        {"hh:nn AM/PM", "01:30 PM", DateTime::encode(1899, 12, 30, 13, 30)},
        {"hh:nn:ss.zzz", "01:02:03.456", DateTime::encode(1899, 12, 30, 1, 2, 3, 456)},
        {"dd/mm/yyyy hh:nn", "07/03/2004", DateTime::encode(2004, 3, 7)},   // the text ends first
        {"ddd dd/mm/yyyy", "Sun 07/03/2004", DateTime::encode(2004, 3, 7)},
        {"C", "3/7/2004 1:05:09 PM", DateTime::encode(2004, 3, 7, 13, 5, 9)},
        {"\"Draw\" d.m.yyyy", "draw 7.3.2004", DateTime::encode(2004, 3, 7)},
        {"'Draw' d.m.yyyy", "DRAW 7.3.2004", DateTime::encode(2004, 3, 7)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDateTimeByFormat(c.format, c.text, English), c.expected) << c.format << " / " << c.text;

    // A mismatch message shows what is left of format and text, in capitals. For "7.3.2004", dd
    // takes the 7, the slash is used up against the dot, and "MM/YYYY" and ".3.2004" remain.
    // Values that read well but do not exist, such as 31 February, fail later, in the encode step.
    const struct {
        const char* format;
        const char* text;
        const char* message;
    } errors[] = {
        {"dd/mm/yyyy", "7.3.2004", "On format: MM/YYYY string: .3.2004"},
        {"dd/mm/yyyy", "x7/03/2004", "On format: /MM/YYYY string: X7/03/2004"},
        {"mmm-dd-yy", "XYZ-07-04", "On format: -DD-YY string: XYZ-07-04"},
        {"hh AM/PM", "13 PM", "Invalid argument to time encode"},
        {"dd/mm/yyyy", "31/02/2004", "Invalid argument to date encode"},
    };
    for (const auto& e : errors) {
        // Caught by hand instead of with EXPECT_THROW, so that the message can be compared.
        try {
            ParseDateTimeByFormat(e.format, e.text, English);
            ADD_FAILURE() << "accepted " << e.text;
        } catch (const DateConvertError& err) {
            EXPECT_EQ(err.message(), QString::fromUtf8(e.message)) << e.format << " / " << e.text;
        }
    }
}
