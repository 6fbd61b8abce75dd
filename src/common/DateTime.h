#pragma once
#include <QDate>
#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTime>
#include <compare>
#include <optional>
#include <stdexcept>

// A date or time text that cannot be read, or date parts that make no date.
class DateConvertError : public std::runtime_error {
public:
    explicit DateConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The texts and formats that date formatting and parsing take from the locale. Formats use the date tokens of
// FormatDateTime ("mm/dd/yyyy", "hh:nn:ss"), in which "/" and ":" stand for the separators below.
struct FormatSettings {
    QString shortDateFormat = QStringLiteral("m/d/yyyy");
    QString longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString shortTimeFormat = QStringLiteral("h:nn AMPM");
    QString longTimeFormat = QStringLiteral("h:nn:ss AMPM");
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QChar decimalSeparator = QLatin1Char('.');
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QStringList shortMonthNames;   // 12, January first
    QStringList longMonthNames;
    QStringList shortDayNames;     // 7, Sunday first
    QStringList longDayNames;

    FormatSettings();   // English names, US-style formats
    static FormatSettings fromLocale(const QLocale& locale);
};

// The settings of the system locale, read once; tests may change them.
FormatSettings& DefaultFormatSettings();

// A point in local wall-clock time: whole milliseconds since 1899-12-30 00:00, without time zone, so that draw
// slots (minutes) compare exactly and daylight saving never moves a draw. The day serial of the old format is a
// double whose whole part counts days from 1899-12-30 and whose fraction is the time of day (for days before
// that epoch the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00).
class DateTime {
public:
    static constexpr qint64 MsPerSecond = 1000;
    static constexpr qint64 MsPerMinute = 60 * MsPerSecond;
    static constexpr qint64 MsPerHour = 60 * MsPerMinute;
    static constexpr qint64 MsPerDay = 24 * MsPerHour;
    // Years 1 to 9999, the range every conversion accepts.
    static constexpr qint64 MinDay = -693593;   // 0001-01-01
    static constexpr qint64 MaxDay = 2958465;   // 9999-12-31
    static constexpr qint64 MinMs = MinDay * MsPerDay;
    static constexpr qint64 MaxMs = (MaxDay + 1) * MsPerDay - 1;

    constexpr DateTime() = default;   // 1899-12-30 00:00
    static constexpr DateTime fromMs(qint64 ms) { return DateTime(ms); }
    constexpr qint64 ms() const { return ms_; }
    constexpr bool inRange() const { return ms_ >= MinMs && ms_ <= MaxMs; }

    // Throws DateConvertError for values outside the years 1 to 9999 and for NaN.
    static DateTime fromDaySerial(double serial);
    static std::optional<DateTime> tryFromDaySerial(double serial);
    double toDaySerial() const;

    // Date parts as given (no time zone). encode throws DateConvertError for impossible parts.
    static DateTime encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
    static std::optional<DateTime> tryEncode(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int msec = 0);
    static DateTime fromDate(const QDate& date, const QTime& time = QTime(0, 0));
    static DateTime now();
    static DateTime today();

    QDate date() const;
    QTime time() const;
    qint64 dayNumber() const;   // whole days since 1899-12-30, rounded down
    qint64 msOfDay() const { return ms_ - dayNumber() * MsPerDay; }
    DateTime datePart() const { return DateTime(dayNumber() * MsPerDay); }
    DateTime timePart() const { return DateTime(msOfDay()); }
    void decode(int& year, int& month, int& day) const;
    void decodeTime(int& hour, int& minute, int& second, int& msec) const;
    int dayOfWeek() const;   // 1 = Sunday ... 7 = Saturday

    constexpr DateTime addMs(qint64 ms) const { return DateTime(ms_ + ms); }
    constexpr DateTime addDays(qint64 days) const { return DateTime(ms_ + days * MsPerDay); }
    constexpr DateTime addMinutes(qint64 minutes) const { return DateTime(ms_ + minutes * MsPerMinute); }

    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;
    friend constexpr bool operator==(DateTime a, DateTime b) = default;

private:
    constexpr explicit DateTime(qint64 ms) : ms_(ms) {}
    qint64 ms_ = 0;
};

Q_DECLARE_METATYPE(DateTime)

// Formats by the date tokens: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes when "m" follows "h"),
// yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and ":" as the separators, quoted text.
QString FormatDateTime(const QString& format, DateTime value, const FormatSettings& fs = DefaultFormatSettings());

// The text of a value that the program writes to read it back (table texts, exports): the short date with its
// year widened to four digits, and the long time when the time of day is not midnight. TextToDateTime reads it
// back to the same value in every locale.
QString DateTimeToText(DateTime value, const FormatSettings& fs = DefaultFormatSettings());
QString DateToText(DateTime value, const FormatSettings& fs = DefaultFormatSettings());
// The format with every one- or two-letter year ("y", "yy") written as "yyyy"; quoted text is left alone.
QString FourDigitYears(const QString& format);

// Reads a date (and optional time) as DateTimeToText writes it, typed as the short date format would write it
// ("m/d/yyyy", two-digit years allowed), or as ISO "yyyy-mm-dd[ hh:nn[:ss]]". False when the text is no date.
bool TextToDateTime(const QString& text, DateTime& value, const FormatSettings& fs = DefaultFormatSettings());
// Reads a time of day as the long or short time format writes it, or "h:nn[:ss]" with an optional AM/PM text.
bool TextToTime(const QString& text, DateTime& value, const FormatSettings& fs = DefaultFormatSettings());

// Reads a date-time from a text by a format pattern (upper-cased; see the tokens of FormatDateTime, plus "C",
// "DDDDD", "DDDDDD", "T" and "TT" expanded from the locale's formats). Parts the format does not set keep
// 1899-12-30 00:00:00.000. A mismatch raises DateConvertError "On format: <rest of format> string: <rest of
// text>"; an impossible date or time raises DateConvertError too. With AM/PM, 12 AM is 0 h and 12 PM is 12 h.
DateTime ParseDateTimeByFormat(const QString& format, const QString& text,
                               const FormatSettings& fs = DefaultFormatSettings());
// The same reading, but every character of the text must be read and every token of the format used, so that a
// date without its year ("01/03" by "mm/dd/yy") or with a time the format lacks is no date; "yyyy" then takes
// exactly four digits. Throws DateConvertError as ParseDateTimeByFormat does.
DateTime ReadExactDateTimeByFormat(const QString& format, const QString& text,
                                   const FormatSettings& fs = DefaultFormatSettings());
// The same reading, but every character of the text must be read (the format may end later); false otherwise.
bool ReadWholeDateTimeByFormat(const QString& format, const QString& text, DateTime& value,
                               const FormatSettings& fs = DefaultFormatSettings());
