// The date of a draw line and which draw of its day it is: a file's date field, the k-th line of a day, a server's
// day serial, a clipboard line's date.
#include "DrawTestTables.h"

#include "data/DrawLineDate.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace drawlines;
using namespace drawtest;

namespace {

QString shown(DateTime d) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), d); }

class DrawLineDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }
    FormatSettings saved_;
};

}   // namespace

// A file's date field: by the format, else a day number or the locale's date; refused in plain words.
TEST_F(DrawLineDate, AFileLinesDateField)
{
    struct Case {
        const char* field;
        const char* format;
        QString expected;   // the date, or the refusal
    };
    const Case cases[] = {
        {"01/15/2005", "mm/dd/yyyy", "2005-01-15 00:00"},
        {"\"01/15/2005\"", "mm/dd/yyyy", "2005-01-15 00:00"},
        {"15-Jan-2005", "dd-mmm-yyyy", "2005-01-15 00:00"},
        {"38367", "", "2005-01-15 00:00"},
        {"38367,5", "", "2005-01-15 12:00"},
        {"2005-01-15", "", "2005-01-15 00:00"},
        {"", "mm/dd/yyyy", "date not readable: The line has no date"},
        {"\"\"", "", "date not readable: The line has no date"},
        {"x", "", "date not readable: \"x\" is no date or day number"},
        {"15.01.2005", "mm/dd/yyyy", "date not readable: \"15.01.2005\" does not match the format \"mm/dd/yyyy\""},
        {"13/45/2005", "mm/dd/yyyy", "date not readable: \"13/45/2005\" read by the format \"mm/dd/yyyy\" is no day of the calendar"},
    };
    for (const Case& c : cases) {
        const DateFieldReader reader(QString::fromLatin1(c.format));
        QString got;
        try {
            got = shown(reader.read(QString::fromLatin1(c.field)));
        } catch (const DateConvertError& e) {
            got = DateRefusal(QString::fromLatin1(c.field), e, QString::fromLatin1(c.format));
        }
        EXPECT_EQ(got, c.expected) << c.field << " / " << c.format;
    }
    EXPECT_EQ(ReadDaySerial(QStringLiteral("38367.25"))->ms(), date(2005, 1, 15).addMinutes(360).ms());
    EXPECT_FALSE(ReadDaySerial(QStringLiteral("x")).has_value());
}

// The k-th line of a day is draw k of that day, whether the days come rising, falling or in no order; checked
// against a plain count of the lines of each day.
TEST_F(DrawLineDate, TheLinesOfADayCountItsDraws)
{
    std::mt19937 rng(8);
    for (const char* layout : {"rising", "falling", "shuffled", "one day"}) {
        std::vector<qint64> days;
        for (int d = 0; d < 300; ++d)
            for (int n = 1 + int(rng() % 3); n > 0; --n)
                days.push_back(std::string(layout) == "one day" ? 7 : d);
        if (std::string(layout) == "falling")
            std::reverse(days.begin(), days.end());
        else if (std::string(layout) == "shuffled")
            std::shuffle(days.begin(), days.end(), rng);
        DaySlots draws(int(days.size()), 3);
        std::map<qint64, int> counted;
        for (qint64 day : days) {
            const qint64 ms = day * DateTime::MsPerDay;
            ASSERT_EQ(draws.next(ms), ++counted[ms]) << layout;
        }
    }
}

// A server's date: a day serial, its fraction the draw of the day in minutes where the table stores times.
TEST_F(DrawLineDate, AServersDaySerial)
{
    const qint64 day = date(2005, 1, 1).ms();
    struct Case {
        const char* field;
        int perDay;
        bool integerDates;
        qint64 key;
        QString reason;
    };
    const Case cases[] = {
        {"38353", 1, false, day, ""},
        {"38353.000694", 2, false, day + DateTime::MsPerMinute, ""},
        {"38353,0014", 3, false, day + 2 * DateTime::MsPerMinute, ""},
        {"38353.5", 1, true, day, ""},   // a day number stores no time
        {"38353.000694", 1, false, 0, "a time of day in a game with one draw a day"},
        {"38353.0014", 2, false, 0, "the time of day is no draw of the day (1 to 2)"},
        {"", 1, false, 0, "the line has no date"},
        {"x", 1, false, 0, "\"x\" is not a date"},
        {"1e12", 1, false, 0, "\"1e12\" is not a date"},
        {"-5", 1, false, 0, "the date 1899-12-25 is not between 1900-01-01 and 2099-12-31"},
    };
    for (const Case& c : cases) {
        qint64 key = 0;
        EXPECT_EQ(ServerDrawKey(QString::fromLatin1(c.field), c.perDay, c.integerDates, key), c.reason) << c.field;
        if (c.reason.isEmpty()) {
            EXPECT_EQ(key, c.key) << c.field;
        }
    }
}

// A clipboard line's date: the first format that reads the whole text; the time of day a draw of the day.
TEST_F(DrawLineDate, AClipboardLinesDate)
{
    const QStringList oneADay{"mm/dd/yyyy", "mm/dd/yy"};
    const QStringList threeADay{"mm/dd/yyyy hh:nn", "mm/dd/yy hh:nn", "mm/dd/yyyy", "mm/dd/yy"};
    struct Case {
        const char* text;
        QStringList formats;
        int perDay;
        QString expected;   // the date, or the reason
    };
    const Case cases[] = {
        {"01/15/2005", oneADay, 1, "2005-01-15 00:00"},
        {"01/15/05", oneADay, 1, "2005-01-15 00:00"},
        {"01/15/2005 00:02", threeADay, 3, "2005-01-15 00:02"},
        {"01/15/2005", threeADay, 3, "2005-01-15 00:00"},
        {"", oneADay, 1, "the line has no date"},
        {"01/15", oneADay, 1, "Unreadable date: \"01/15\" does not match the format \"mm/dd/yyyy\""},
        {"01/15/2005 00:03", threeADay, 3, "The time of day 00:03 is no draw of the day (00:00 to 00:02)"},
        {"01/15/2005 00:01", {"mm/dd/yyyy hh:nn"}, 1, "A time of day in a game with one draw a day"},
        {"12/31/1899", oneADay, 1, "The date 1899-12-31 is not between 1900-01-01 and 2099-12-31"},
    };
    for (const Case& c : cases) {
        DateTime d;
        const QString reason = ReadDrawDate(QString::fromLatin1(c.text), c.formats, c.perDay, d);
        EXPECT_EQ(reason.isEmpty() ? shown(d) : reason, c.expected) << c.text;
    }
}
