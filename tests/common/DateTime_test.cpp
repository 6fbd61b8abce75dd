#include "common/DateTime.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const FormatSettings English;   // US formats and English names, whatever the machine's locale

FormatSettings twoDigitYears()
{
    FormatSettings fs;
    fs.shortDateFormat = QStringLiteral("m/d/yy");
    return fs;
}

}   // namespace

// 12 o'clock on the 12-hour clock: 12 AM is midnight, 12 PM noon, both when read and when written, wherever the
// AM/PM text stands in the format.
TEST(DateTimeTwelveHour, AmAndPmBothWays)
{
    const struct {
        const char* format;
        const char* text;
        int hour, minute;
    } cases[] = {
        {"hh:nn AM/PM", "12:06 AM", 0, 6},   {"hh:nn AM/PM", "12:44 PM", 12, 44}, {"hh:nn AM/PM", "01:30 AM", 1, 30},
        {"hh:nn AM/PM", "11:59 PM", 23, 59}, {"h:nn a/p", "12:00 a", 0, 0},       {"h:nn a/p", "12:15 p", 12, 15},
        {"h:nn AMPM", "12:30 AM", 0, 30},    {"h:nn AMPM", "12:30 PM", 12, 30},   {"AMPM h:nn", "PM 12:05", 12, 5},
        {"AMPM h:nn", "AM 12:05", 0, 5},     {"AMPM h:nn", "PM 3:05", 15, 5},     {"AMPM h:nn", "AM 3:05", 3, 5},
    };
    for (const auto& c : cases) {
        const DateTime expected = DateTime::encode(1899, 12, 30, c.hour, c.minute);
        EXPECT_EQ(ParseDateTimeByFormat(c.format, c.text, English), expected) << c.format << " / " << c.text;
        // Written by the same format, the value reads back as itself.
        const QString written = FormatDateTime(c.format, expected, English);
        EXPECT_EQ(ParseDateTimeByFormat(c.format, written, English), expected) << c.format << " / " << written.toStdString();
        DateTime typed;
        if (QString::fromLatin1(c.format).startsWith(QLatin1String("hh:nn AM/PM"))) {
            ASSERT_TRUE(TextToTime(c.text, typed, English)) << c.text;
            EXPECT_EQ(typed, expected) << c.text;
        }
    }
    EXPECT_EQ(FormatDateTime("AMPM h:nn", DateTime::encode(1899, 12, 30, 15, 5), English), "PM 3:05");
    EXPECT_EQ(FormatDateTime("AMPM h:nn", DateTime::encode(1899, 12, 30, 0, 5), English), "AM 12:05");
}

// Every day from 1900 to 2100 (with a time on some) is written by DateTimeToText and read back by TextToDateTime
// to the same value under locales whose short date has a two-digit year.
TEST(DateTimeRoundTrip, EveryDayFrom1900To2100UnderTwoDigitYearLocales)
{
    const struct {
        const char* name;
        FormatSettings fs;
    } locales[] = {
        {"m/d/yy", twoDigitYears()},
        {"en_US", FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates))},
        {"de_DE", FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany))},
        {"ko_KR", FormatSettings::fromLocale(QLocale(QLocale::Korean, QLocale::SouthKorea))},
    };
    for (const auto& l : locales) {
        ASSERT_TRUE(l.fs.shortDateFormat.contains(QLatin1String("yy")) &&
                    !l.fs.shortDateFormat.contains(QLatin1String("yyyy")))
            << l.name << " no longer writes two-digit years: " << l.fs.shortDateFormat.toStdString();
        int wrong = 0;
        const DateTime first = DateTime::encode(1900, 1, 1), last = DateTime::encode(2100, 12, 31);
        for (DateTime day = first; day <= last; day = day.addDays(1)) {
            // Every seventh day also carries a time, every 1000th one at midnight + 1 minute (a draw slot).
            const qint64 n = day.dayNumber();
            const DateTime v = n % 1000 == 0 ? day.addMinutes(1) : (n % 7 == 0 ? day.addMs((n % 1440) * 60000) : day);
            const QString text = DateTimeToText(v, l.fs);
            DateTime back;
            if (!TextToDateTime(text, back, l.fs) || back != v) {
                if (++wrong <= 3)
                    ADD_FAILURE() << l.name << ": " << text.toStdString() << " reads back as "
                                  << FormatDateTime("yyyy-mm-dd hh:nn:ss", back).toStdString();
            }
        }
        EXPECT_EQ(wrong, 0) << l.name;
        // What a person types with a two-digit year still reads by the century rule.
        DateTime typed;
        ASSERT_TRUE(TextToDateTime(QStringLiteral("1/2/82"), typed, twoDigitYears()));
        EXPECT_EQ(typed, DateTime::encode(1982, 1, 2));
    }
}

// Dates and times written in any locale's formats read back as themselves.
TEST(DateTimeRoundTrip, EveryLocaleReadsItsOwnTexts)
{
    const QList<DateTime> values = {
        DateTime::encode(1900, 1, 1),           DateTime::encode(1949, 12, 31, 23, 59, 59),
        DateTime::encode(1982, 7, 4, 12, 6),    DateTime::encode(2049, 2, 28, 0, 1),
        DateTime::encode(2050, 10, 10, 12, 44), DateTime::encode(2100, 12, 31, 0, 30, 5),
    };
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(all.size(), 100);
    QStringList failing;
    for (const QLocale& locale : all) {
        const FormatSettings fs = FormatSettings::fromLocale(locale);
        for (const DateTime& v : values) {
            DateTime back, time;
            const QString text = DateTimeToText(v, fs);
            const QString timeText = FormatDateTime(fs.longTimeFormat, v.timePart(), fs);
            if (!TextToDateTime(text, back, fs) || back != v || !TextToTime(timeText, time, fs) || time != v.timePart()) {
                failing << locale.name() + QStringLiteral(": ") + text + QStringLiteral(" / ") + timeText;
                break;
            }
        }
    }
    EXPECT_TRUE(failing.isEmpty()) << failing.size() << " locales, e.g. " << failing.mid(0, 8).join(" | ").toStdString();
}

TEST(DateTimeFormat, FourDigitYearsLeavesQuotedTextAndLongYears)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"m/d/yy", "m/d/yyyy"}, {"dd.MM.yyyy", "dd.MM.yyyy"}, {"yy. M. d.", "yyyy. M. d."},
                 {"d-mmm-y", "d-mmm-yyyy"}, {"\"yy\" yy", "\"yy\" yyyy"}, {"'y' d", "'y' d"}};
    for (const auto& c : cases)
        EXPECT_EQ(FourDigitYears(c.in), QString::fromUtf8(c.out)) << c.in;
}
