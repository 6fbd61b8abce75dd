/*
 * Keeps date-times as whole milliseconds from 30 December 1899 and turns them into text and back
 * by format strings. Writing walks the letter runs of a format; reading expands the format into
 * tokens and matches the text against them, throwing on a mismatch. TextToDateTime() tries the ISO
 * form, then the formats this code writes itself, then three loose numbers in the locale's order.
 * Names, separators and formats come from a FormatSettings, so a text should be read with the
 * settings it was written with.
 */
#include "common/DateTime.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
// Day 0 of the count, so 1 January 1900 is day 2. A time without a date is stored on this day.
const QDate Epoch(1899, 12, 30);

QStringList englishNames(const char* const* names, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(names[i]);
    return list;
}

const char* const ShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first because dayOfWeek() gives 1 for Sunday and names are looked up at dayOfWeek()
// - 1.
const char* const ShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// C++ division rounds towards zero; this rounds down, so that a moment before the epoch falls on
// the earlier day: 1 ms before it is day -1, not day 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Characters that stand for themselves in a format, unquoted.
bool isLiteralChar(QChar c)
{
    // "/", ":" and the quotes are missing on purpose: they have a meaning of their own in a
    // format.
    static const QString chars = QStringLiteral("\t\r\n .,`~!@#$%^&*()_-=+\\|]}[{?;");
    return chars.contains(c);
}

// Qt's format letters turned into ours; the first separator found becomes "/" (dates) or ":" (times). Any other
// character that is not a plain literal (letters such as "年", direction marks) is quoted, so that the format
// reads back what it writes.
QString fromQtFormat(const QString& qt, bool dateFormat, QChar& separator)
{
    // Walks the Qt format in runs of one character. "dd.MM.yyyy" becomes "dd/mm/yyyy" with "." as
    // the separator, and "h:mm AP" becomes "h:nn AMPM" with ":".
    QString out;
    separator = QChar();
    auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    for (int i = 0; i < qt.size();) {
        const QChar c = qt[i];
        if (c == QLatin1Char('\'')) {
            const int end = qt.indexOf(QLatin1Char('\''), i + 1);
            // Quoted text changes from single to double quotes; a missing closing quote takes in
            // the rest of the format.
            const QString lit = qt.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (!lit.isEmpty())
                out += quoted(lit);
            i = end < 0 ? qt.size() : end + 1;
            continue;
        }
        int run = 1;
        while (i + run < qt.size() && qt[i + run] == c)
            ++run;
        const QString part = qt.mid(i, run);
        switch (c.unicode()) {
        case 'd': out += part; break;
        // Qt tells months from minutes by case. Here case does not count, so months become "m" and
        // minutes "n".
        case 'M': out += part.toLower(); break;
        case 'y': out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'h': case 'H': out += run >= 2 ? QStringLiteral("hh") : QStringLiteral("h"); break;
        case 'm': out += run >= 2 ? QStringLiteral("nn") : QStringLiteral("n"); break;
        case 's': out += run >= 2 ? QStringLiteral("ss") : QStringLiteral("s"); break;
        case 'z': out += run >= 2 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
        case 'A': case 'a':   // "AP", "ap", "A" or "a"
            out += QStringLiteral("AMPM");
            if (i + run < qt.size() && qt[i + run].toLower() == QLatin1Char('p'))
                ++run;
            break;
        case 't': break;   // time zone: not kept
        default:
            // Blanks, commas and invisible format characters are passed over in the search for the
            // separator, since they can stand beside the real one.
            if (!c.isLetter() && !c.isSpace() && c != QLatin1Char(',') && c.category() != QChar::Other_Format &&
                separator.isNull())
                separator = c;
            if (c == separator)
                out += QString(run, dateFormat ? QLatin1Char('/') : QLatin1Char(':'));
            else if (isLiteralChar(c))
                out += part;
            else
                out += quoted(part);
        }
        i += run;
    }
    if (separator.isNull())
        separator = dateFormat ? QLatin1Char('/') : QLatin1Char(':');
    // A dropped time zone can leave a blank at the end.
    return out.trimmed();
}

QString pad(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// True when an AM/PM token stands anywhere in the format (quoted text skipped): the hour is then on the
// 12-hour clock, also where the AM/PM text comes first, as in some locales.
bool twelveHourClock(const QString& f)
{
    // Looks at the whole format before an hour is written, because the marker may stand on either
    // side of it. An unclosed quote hides the rest of the format.
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = f.indexOf(c, i + 1);
            if (end < 0)
                return false;
            i = end;
            continue;
        }
        if (c.toUpper() == QLatin1Char('A')) {
            const QString rest = f.mid(i, 5).toUpper();
            if (rest.startsWith(QLatin1String("AM/PM")) || rest.startsWith(QLatin1String("A/P")) ||
                rest.startsWith(QLatin1String("AMPM")))
                return true;
        }
    }
    return false;
}

// Appends the value to out as the format says, one run of letters at a time. Tokens for whole
// formats (ddddd, t, c) call it again with depth + 1; from depth 2 on they write nothing, so
// settings whose formats contain such tokens cannot recurse without end.
void formatInto(QString& out, const QString& f, DateTime v, const FormatSettings& fs, int depth)
{
    int year, month, day, hour, minute, second, msec;
    v.decode(year, month, day);
    v.decodeTime(hour, minute, second, msec);
    // True while the last date or time letter was an hour. Separators and quoted text do not touch
    // it, so in "h:mm" the "mm" after the colon is written as minutes.
    bool afterHour = false;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar u = c.toUpper();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = f.indexOf(c, i + 1);
            // The text between the quotes goes out unchanged, without the quotes; if the closing
            // one is missing, the rest of the format does.
            out += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            out += fs.dateSeparator;
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out += fs.timeSeparator;
            ++i;
            continue;
        }
        if (u == QLatin1Char('A')) {
            // "AM/PM" and "A/P" write English letters, in lower case when the token starts with a
            // small letter; "AMPM" writes the texts of the settings as they are. Another "a" is
            // copied.
            const QString five = f.mid(i, 5), three = f.mid(i, 3), four = f.mid(i, 4);
            if (five.compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
                const QString t = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                out += five.at(0).isLower() ? t.toLower() : t;
                i += 5;
            } else if (three.compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
                const QString t = hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
                out += three.at(0).isLower() ? t.toLower() : t;
                i += 3;
            } else if (four.compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0) {
                out += hour < 12 ? fs.timeAMString : fs.timePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (!c.isLetter() || (u != QLatin1Char('Y') && u != QLatin1Char('M') && u != QLatin1Char('D') &&
                              u != QLatin1Char('H') && u != QLatin1Char('N') && u != QLatin1Char('S') &&
                              u != QLatin1Char('Z') && u != QLatin1Char('T') && u != QLatin1Char('C'))) {
            out += c;
            ++i;
            continue;
        }
        int run = 1;
        // Runs are compared in upper case, so "Dd" is one token of two letters.
        while (i + run < f.size() && f[i + run].toUpper() == u)
            ++run;
        bool isHour = false;
        switch (u.unicode()) {
        case 'Y':
            // One or two letters give two digits, more give four: 1987 is written "87" or "1987".
            out += run <= 2 ? pad(year % 100, 2) : pad(year, 4);
            break;
        case 'M':
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(minute) : pad(minute, 2);
            } else if (run == 1) {
                out += QString::number(month);
            } else if (run == 2) {
                out += pad(month, 2);
            } else if (run == 3) {
                // value() gives an empty text when the list of names is too short, where plain
                // indexing would go out of bounds.
                out += fs.shortMonthNames.value(month - 1);
            } else {
                out += fs.longMonthNames.value(month - 1);
            }
            break;
        case 'D':
            // One or two letters write the day number, three or four the weekday name, five the
            // short date format and six or more the long one.
            if (run == 1)
                out += QString::number(day);
            else if (run == 2)
                out += pad(day, 2);
            else if (run == 3)
                out += fs.shortDayNames.value(v.dayOfWeek() - 1);
            else if (run == 4)
                out += fs.longDayNames.value(v.dayOfWeek() - 1);
            else if (depth < 2)
                formatInto(out, run == 5 ? fs.shortDateFormat : fs.longDateFormat, v, fs, depth + 1);
            break;
        case 'H': {
            int h = hour;
            // On the 12-hour clock hours 0 and 12 are both written as 12, and 13 becomes 1.
            if (twelveHourClock(f)) {
                h = hour % 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : pad(h, 2);
            isHour = true;
            break;
        }
        case 'N':
            out += run == 1 ? QString::number(minute) : pad(minute, 2);
            break;
        case 'S':
            out += run == 1 ? QString::number(second) : pad(second, 2);
            break;
        case 'Z':
            out += run == 1 ? QString::number(msec) : pad(msec, 3);
            break;
        case 'T':
            if (depth < 2)
                formatInto(out, run == 1 ? fs.shortTimeFormat : fs.longTimeFormat, v, fs, depth + 1);
            break;
        case 'C':
            if (depth < 2) {
                formatInto(out, fs.shortDateFormat, v, fs, depth + 1);
                // The time is left out at exactly midnight, so a plain date shows no zeros.
                if (v.msOfDay() != 0) {
                    out += QLatin1Char(' ');
                    formatInto(out, fs.longTimeFormat, v, fs, depth + 1);
                }
            }
            break;
        }
        // Set after the switch, so the month case above still sees what stood before it.
        afterHour = isHour;
        i += run;
    }
}

// Day, month and year positions of a date format ("m/d/yyyy" gives month, day, year).
void dateOrder(const QString& format, int order[3])
{
    // Sorts the three parts by where their letter first appears: "yyyy/mm/dd" gives 2, 1, 0.
    const QString f = format.toUpper();
    struct P { int pos; int what; } p[3] = {{int(f.indexOf(QLatin1Char('M'))), 1},
                                           {int(f.indexOf(QLatin1Char('D'))), 0},
                                           {int(f.indexOf(QLatin1Char('Y'))), 2}};
    // Parts missing from the format get places beyond its end, in the order day, month, year, so
    // the result still names each part once.
    for (auto& x : p)
        if (x.pos < 0)
            x.pos = 1000 + x.what;
    std::sort(std::begin(p), std::end(p), [](const P& a, const P& b) { return a.pos < b.pos; });
    for (int i = 0; i < 3; ++i)
        order[i] = p[i].what;   // 0 day, 1 month, 2 year
}

// Goes by the number of digits typed: "49" is 2049, "50" is 1950, but "0049" stays the year 49.
int expandYear(int y, int digits)
{
    if (digits <= 2)
        return y < 50 ? 2000 + y : 1900 + y;
    return y;
}
}   // namespace

// Starts with English names, so settings made without a locale write the same names on each
// system.
FormatSettings::FormatSettings()
    : shortMonthNames(englishNames(ShortMonths, 12)), longMonthNames(englishNames(LongMonths, 12)),
      shortDayNames(englishNames(ShortDays, 7)), longDayNames(englishNames(LongDays, 7))
{
}

// Translates the locale's Qt formats into the format letters used here and takes over its names,
// separators and AM/PM texts. Where the locale has no decimal sign or AM/PM text, the default
// stays.
FormatSettings FormatSettings::fromLocale(const QLocale& locale)
{
    FormatSettings fs;
    QChar sep;
    fs.shortDateFormat = fromQtFormat(locale.dateFormat(QLocale::ShortFormat), true, sep);
    // Has to be taken right here, from the short format, since the next call overwrites sep.
    fs.dateSeparator = sep;
    fs.longDateFormat = fromQtFormat(locale.dateFormat(QLocale::LongFormat), true, sep);
    fs.shortTimeFormat = fromQtFormat(locale.timeFormat(QLocale::ShortFormat), false, sep);
    fs.timeSeparator = sep;
    fs.longTimeFormat = fromQtFormat(locale.timeFormat(QLocale::LongFormat), false, sep);
    const QString dec = locale.decimalPoint();
    if (!dec.isEmpty())
        fs.decimalSeparator = dec.at(0);
    if (!locale.amText().isEmpty())
        fs.timeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        fs.timePMString = locale.pmText();
    // The constructor has already filled in English names. Without clearing, the locale's names
    // would follow them and lookups would still find the English ones.
    fs.shortMonthNames.clear();
    fs.longMonthNames.clear();
    for (int m = 1; m <= 12; ++m) {
        fs.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        fs.longMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    fs.shortDayNames.clear();
    fs.longDayNames.clear();
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;   // Qt counts Monday = 1 ... Sunday = 7
        fs.shortDayNames << locale.dayName(qtDay, QLocale::ShortFormat);
        fs.longDayNames << locale.dayName(qtDay, QLocale::LongFormat);
    }
    return fs;
}

FormatSettings& DefaultFormatSettings()
{
    // Built from the system locale on the first call and shared by reference, so a change made
    // through it holds for later callers too.
    static FormatSettings settings = FormatSettings::fromLocale(QLocale::system());
    return settings;
}

// The whole part is the day and the fraction the time, which counts forward also before the epoch:
// -1.25 is day -1 at 06:00, not 18:00 the day before. Numbers that are not finite or lie outside
// the range give no value.
std::optional<DateTime> DateTime::tryFromDaySerial(double serial)
{
    if (!std::isfinite(serial))
        return std::nullopt;
    const double whole = std::trunc(serial);
    // Checked before the cast, because converting a double that does not fit the integer type is
    // undefined.
    if (whole < double(MinDay) || whole > double(MaxDay))
        return std::nullopt;
    const double frac = std::fabs(serial - whole);
    const qint64 ms = qint64(whole) * MsPerDay + qint64(std::llround(frac * double(MsPerDay)));
    const DateTime v(ms);
    // Rounding can carry a fraction just below 1 over to the next day, past the end of the range
    // on the last day, so the result is checked again.
    if (!v.inRange())
        return std::nullopt;
    return v;
}

DateTime DateTime::fromDaySerial(double serial)
{
    if (auto v = tryFromDaySerial(serial))
        return *v;
    throw DateConvertError(QStringLiteral("Invalid floating point date: %1").arg(serial));
}

double DateTime::toDaySerial() const
{
    const qint64 day = dayNumber();
    const double frac = double(msOfDay()) / double(MsPerDay);
    // Mirrors tryFromDaySerial(): on negative days the time is subtracted, so day -1 at 06:00
    // becomes -1.25.
    return day >= 0 ? double(day) + frac : double(day) - frac;
}

// Checks each part before it calculates, with the calendar deciding on the day, so 29 February
// passes only in leap years. A second of 60 and an hour of 24 are refused.
std::optional<DateTime> DateTime::tryEncode(int year, int month, int day, int hour, int minute, int second,
                                            int msec)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return std::nullopt;
    // 1 January 1900 at 06:00 is 2 days and 6 hours, which makes 194,400,000 ms.
    const qint64 days = Epoch.daysTo(QDate(year, month, day));
    return DateTime(days * MsPerDay + hour * MsPerHour + minute * MsPerMinute + second * MsPerSecond + msec);
}

DateTime DateTime::encode(int year, int month, int day, int hour, int minute, int second, int msec)
{
    // The date is tested first only to choose the message; what tryEncode() refuses after that is
    // the time.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw DateConvertError(QStringLiteral("Invalid argument to date encode"));
    if (auto v = tryEncode(year, month, day, hour, minute, second, msec))
        return *v;
    throw DateConvertError(QStringLiteral("Invalid argument to time encode"));
}

DateTime DateTime::fromDate(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        throw DateConvertError(QStringLiteral("Invalid argument to date encode"));
    // An invalid time counts as midnight, while an invalid date throws.
    const QTime t = time.isValid() ? time : QTime(0, 0);
    return encode(date.year(), date.month(), date.day(), t.hour(), t.minute(), t.second(), t.msec());
}

DateTime DateTime::now()
{
    // Date and time come from a single reading of the clock, so midnight cannot pass between them.
    const QDateTime n = QDateTime::currentDateTime();
    return fromDate(n.date(), n.time());
}

DateTime DateTime::today() { return fromDate(QDate::currentDate()); }

qint64 DateTime::dayNumber() const { return floorDiv(ms_, MsPerDay); }

QDate DateTime::date() const { return Epoch.addDays(dayNumber()); }

QTime DateTime::time() const { return QTime::fromMSecsSinceStartOfDay(int(msOfDay())); }

void DateTime::decode(int& year, int& month, int& day) const
{
    const QDate d = date();
    year = d.year();
    month = d.month();
    day = d.day();
}

void DateTime::decodeTime(int& hour, int& minute, int& second, int& msec) const
{
    // Takes off the largest unit first: 3,723,004 ms leaves 1 hour, 2 minutes, 3 seconds and 4 ms.
    qint64 t = msOfDay();
    hour = int(t / MsPerHour);
    t %= MsPerHour;
    minute = int(t / MsPerMinute);
    t %= MsPerMinute;
    second = int(t / MsPerSecond);
    msec = int(t % MsPerSecond);
}

// Gives 1 for Sunday to 7 for Saturday. Adding 7 keeps the remainder from going negative before
// the epoch, and adding 6 moves day 0 to its place: day 0 gives 7, day 1 gives 1 and day -1 gives
// 6.
int DateTime::dayOfWeek() const
{
    // 1899-12-30 was a Saturday (7).
    return int(((dayNumber() % 7) + 7 + 6) % 7) + 1;
}

QString FormatDateTime(const QString& format, DateTime value, const FormatSettings& fs)
{
    QString out;
    // A value outside the range gives an empty text, not an exception; an empty format counts as
    // "c".
    if (!value.inRange())
        return out;
    formatInto(out, format.isEmpty() ? QStringLiteral("c") : format, value, fs, 0);
    return out;
}

// Widens "y" and "yy" to four letters, so "d/m/yy" becomes "d/m/yyyy". A year written with two
// digits would not survive reading back: 1930 would return as 2030.
QString FourDigitYears(const QString& format)
{
    QString out;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = int(format.indexOf(c, i + 1));
            const int stop = end < 0 ? int(format.size()) : end + 1;
            // Quoted text is copied with its quotes, so a "y" inside it is not taken for a year.
            out += format.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c.toUpper() == QLatin1Char('Y')) {
            int run = 1;
            while (i + run < format.size() && format[i + run].toUpper() == QLatin1Char('Y'))
                ++run;
            out += run <= 2 ? QString(4, c) : format.mid(i, run);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString DateTimeToText(DateTime value, const FormatSettings& fs)
{
    if (!value.inRange())
        return QString();
    QString out = FormatDateTime(FourDigitYears(fs.shortDateFormat), value, fs);
    // Midnight is written as the date alone; TextToDateTime() therefore tries the date without a
    // time as well.
    if (value.msOfDay() != 0)
        out += QLatin1Char(' ') + FormatDateTime(fs.longTimeFormat, value, fs);
    return out;
}

QString DateToText(DateTime value, const FormatSettings& fs)
{
    return FormatDateTime(FourDigitYears(fs.shortDateFormat), value, fs);
}

namespace {
// How strictly a text must follow its format.
struct ParseRules {
    bool wholeText = false;        // every character of the text read
    bool wholeFormat = false;      // every token of the format used
    bool fourDigitYears = false;   // "yyyy" reads four digits, as this program writes years
};
// Declared early because the readers below need it, while its body needs the token code further
// down.
DateTime parseByFormat(const QString& format, const QString& text, const FormatSettings& fs, ParseRules rules);

// The text read whole by one of the formats, as FormatDateTime writes it.
bool readAsWritten(const QString& text, const QStringList& formats, const FormatSettings& fs, DateTime& value)
{
    // The first format that fits the text completely wins. A failed attempt shows as an exception
    // and moves on to the next format, and value changes only on success.
    for (const QString& format : formats) {
        try {
            value = parseByFormat(format, text, fs, ParseRules{true, true, true});
            return true;
        } catch (const DateConvertError&) {
        }
    }
    return false;
}
}   // namespace

// Tries the formats of the settings first and then a loose pattern of hours, minutes and optional
// seconds with an optional AM/PM text. When it returns false, value is unchanged.
bool TextToTime(const QString& text, DateTime& value, const FormatSettings& fs)
{
    DateTime written;
    // Parts absent from a format stay at day 0, so another day number means the text held a date
    // as well; such a result is not taken as a time.
    if (!text.trimmed().isEmpty() && readAsWritten(text.trimmed(), {fs.longTimeFormat, fs.shortTimeFormat}, fs, written) &&
        written.dayNumber() == 0) {
        value = written;
        return true;
    }
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*[:.](\\d{1,2})(?:\\s*[:.](\\d{1,2}))?\\s*(\\S*)\\s*$"));
    QString t = text;
    // The pattern knows only ":" and ".", so the separator of the settings is turned into a colon
    // first.
    t.replace(fs.timeSeparator, QLatin1Char(':'));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4);
    if (!ampm.isEmpty()) {
        const bool pm = ampm.compare(fs.timePMString, Qt::CaseInsensitive) == 0 ||
                        ampm.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        const bool am = ampm.compare(fs.timeAMString, Qt::CaseInsensitive) == 0 ||
                        ampm.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0;
        // Text after the digits must be an AM or PM marker, in English or as the settings write
        // it.
        if (!pm && !am)
            return false;
        if (h < 1 || h > 12)
            return false;
        // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        h = h % 12 + (pm ? 12 : 0);
    }
    // Encoded on day 0, so that the result holds nothing but the time of day; impossible times
    // such as 25:00 fail here.
    auto v = DateTime::tryEncode(1899, 12, 30, h, n, s);
    if (!v)
        return false;
    value = *v;
    return true;
}

// Tries the forms from the most definite to the loosest. The first that succeeds sets value; on
// failure value keeps what it held.
bool TextToDateTime(const QString& text, DateTime& value, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?$"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        // Time parts that are absent are captured as empty text and read as 0. The fraction is
        // filled up to three digits, so ".5" means 500 ms.
        auto v = DateTime::tryEncode(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                     m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                                     m.captured(7).isEmpty() ? 0 : m.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
        // A text in ISO form with an impossible date is refused at once and not tried in another
        // order.
        if (!v)
            return false;
        value = *v;
        return true;
    }
    // The texts this program writes read back exactly, whatever the locale's formats look like.
    const QString date = FourDigitYears(fs.shortDateFormat);
    // Both forms are needed because the match must use up the whole format, and a value at
    // midnight is written without its time.
    if (readAsWritten(t, {date + QLatin1Char(' ') + fs.longTimeFormat, date}, fs, value))
        return true;
    // Date part: three numbers in the order of the short date format; the rest, after a blank, is the time.
    QString datePart = t, timePart;
    // The first blank parts date from time, so this stage reads no dates with blanks inside.
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0) {
        datePart = t.left(blank);
        timePart = t.mid(blank + 1).trimmed();
    }
    const QStringList parts = datePart.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    // Exactly three numbers are needed, with anything but Latin letters between them.
    if (parts.size() != 3 || datePart.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        return false;
    int order[3];
    dateOrder(fs.shortDateFormat, order);
    int dmy[3] = {0, 0, 0};
    int yearDigits = 4;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // order[i] tells which part the i-th number is. With "m/d/yyyy", "3/14/99" puts 3 in the
        // month, 14 in the day and 99 in the year, which becomes 1999.
        dmy[order[i]] = parts[i].toInt(&ok);
        if (!ok)
            return false;
        if (order[i] == 2)
            yearDigits = int(parts[i].size());
    }
    const int year = expandYear(dmy[2], yearDigits);
    auto d = DateTime::tryEncode(year, dmy[1], dmy[0]);
    if (!d)
        return false;
    DateTime time;
    if (!timePart.isEmpty() && !TextToTime(timePart, time, fs))
        return false;
    // TextToTime() gives a time on day 0, so its milliseconds can simply be added to the date.
    value = d->addMs(time.ms());
    return true;
}

namespace {
// One step of a format as the reading side sees it: a field to read or a literal to match.
struct FormatToken {
    QString token;     // the token text (upper case); for literals the literal itself
    int length = 0;    // characters of the format it took; 0: no token starts here
    bool literal = false;
};

// Cuts off the token that starts at i. The format must be in upper case, because letters are
// compared as capitals.
FormatToken tokenAt(const QString& f, int i)
{
    FormatToken t;
    const QChar c = f[i];
    auto run = [&](QChar ch) {
        int r = 0;
        while (i + r < f.size() && f[i + r] == ch)
            ++r;
        return r;
    };
    switch (c.unicode()) {
    case '"':
    case '\'': {   // single quotes quote text too, as in FormatDateTime
        const int end = int(f.indexOf(c, i + 1));
        // An unclosed quote yields no token, so reading fails, whereas formatInto() would write
        // the rest as text.
        if (end < 0)
            return t;
        t.token = f.mid(i + 1, end - i - 1);
        t.length = end - i + 1;
        t.literal = true;
        return t;
    }
    // A run is cut at its longest known token and the remainder becomes the next token: seven D's
    // give one of six and one of one.
    case 'D': t.length = std::min(run(c), 6); break;
    case 'M': t.length = std::min(run(c), 4); break;
    case 'Y': {
        const int r = run(c);
        // Three letters count as a four-digit year, the same as in formatInto().
        t.length = r >= 3 ? std::min(r, 4) : r;
        t.token = r >= 3 ? QStringLiteral("YYYY") : QStringLiteral("YY");
        return t;
    }
    case 'H':
    case 'N':
    case 'S':
    case 'T': t.length = std::min(run(c), 2); break;
    case 'Z': {
        const int r = run(c);
        t.length = r >= 3 ? 3 : r;
        t.token = r >= 3 ? QStringLiteral("ZZZ") : QStringLiteral("Z");
        return t;
    }
    case 'C': t.length = 1; break;
    case 'A':
        if (f.mid(i, 5) == QLatin1String("AM/PM"))
            t.length = 5;
        else if (f.mid(i, 4) == QLatin1String("AMPM"))
            t.length = 4;
        else if (f.mid(i, 3) == QLatin1String("A/P"))
            t.length = 3;
        break;
    case '/':
    case ':': t.length = 1; break;
    default:
        if (isLiteralChar(c)) {
            t.length = 1;
            t.literal = true;
        }
    }
    if (t.length > 0 && t.token.isEmpty())
        t.token = f.mid(i, t.length);
    return t;
}

// Puts the formats of the settings in place of the tokens that stand for them: "C" becomes the
// short date, a blank and the long time. It goes one level deep; such a token inside an inserted
// format stays and is refused by the reader.
QString expandFormat(const QString& upper, const FormatSettings& fs)
{
    QString out;
    for (int i = 0; i < upper.size();) {
        const FormatToken t = tokenAt(upper, i);
        if (t.length == 0)
            break;
        if (t.token == QLatin1String("C"))
            out += fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat;
        else if (t.token == QLatin1String("DDDDD"))
            out += fs.shortDateFormat;
        else if (t.token == QLatin1String("DDDDDD"))
            out += fs.longDateFormat;
        else if (t.token == QLatin1String("T"))
            out += fs.shortTimeFormat;
        else if (t.token == QLatin1String("TT"))
            out += fs.longTimeFormat;
        else
            out += upper.mid(i, t.length);
        i += t.length;
    }
    return out;
}

// Moves through format (fi) and text (ti) side by side, each token taking its piece of the text.
// Parts that are never read keep their starting values, 30 December 1899 at midnight, which is day
// 0. A mismatch throws DateConvertError.
DateTime parseByFormat(const QString& format, const QString& text, const FormatSettings& fs, ParseRules rules)
{
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, msec = 0;
    enum class Half { None, AM, PM } half = Half::None;
    // Upper-cased twice: first so that the tokens are recognised, then because the inserted
    // formats come in their own case.
    const QString f = expandFormat(format.toUpper(), fs).toUpper();
    const QString s = text.toUpper();
    int fi = 0, ti = 0;
    // Only builds the exception, with what is left of format and text; the caller throws it.
    auto fail = [&](int formatPos) -> DateConvertError {
        return DateConvertError(QStringLiteral("On format: ") + f.mid(formatPos) + QStringLiteral(" string: ") +
                                s.mid(ti));
    };
    // Reads up to maxDigits ASCII digits and stops at the first other character, so "D" accepts
    // both "7" and "14". With too few digits the position goes back, so the message shows the text
    // from where the number should start.
    auto number = [&](int maxDigits, int minDigits = 1) {
        const int start = ti;
        int v = 0, digits = 0;
        while (digits < maxDigits && ti < s.size() && s[ti].isDigit() && s[ti].unicode() < 128) {
            v = v * 10 + (s[ti].unicode() - '0');
            ++ti;
            ++digits;
        }
        if (digits < minDigits) {
            ti = start;
            throw fail(fi);
        }
        return v;
    };
    auto name = [&](const QStringList& names) {
        for (int k = 0; k < names.size(); ++k) {
            const QString& n = names[k];
            // Empty names are skipped, since each text starts with an empty string and the first
            // such entry would match at once.
            if (!n.isEmpty() && s.mid(ti).startsWith(n, Qt::CaseInsensitive)) {
                ti += int(n.size());
                return k;
            }
        }
        throw fail(fi);
    };
    auto literal = [&](const QString& lit) {
        if (!s.mid(ti).startsWith(lit, Qt::CaseInsensitive))
            throw fail(fi);
        ti += int(lit.size());
    };
    // Ends as soon as either side is used up; whether a remainder is allowed is decided by the
    // rules below.
    while (fi < f.size() && ti < s.size()) {
        const FormatToken t = tokenAt(f, fi);
        if (t.length == 0)
            throw fail(fi);
        fi += t.length;
        const QString& k = t.token;
        if (t.literal) {
            literal(k);
        } else if (k == QLatin1String("D") || k == QLatin1String("DD")) {
            day = number(2);
        } else if (k == QLatin1String("DDD")) {
            // The weekday name has to be there but is not compared with the date.
            name(fs.shortDayNames);
        } else if (k == QLatin1String("DDDD")) {
            name(fs.longDayNames);
        } else if (k == QLatin1String("M") || k == QLatin1String("MM")) {
            // "M" is read as the month even after an hour; minutes are read by "N".
            month = number(2);
        } else if (k == QLatin1String("MMM")) {
            month = name(fs.shortMonthNames) + 1;
        } else if (k == QLatin1String("MMMM")) {
            month = name(fs.longMonthNames) + 1;
        } else if (k == QLatin1String("YY")) {
            const int y = number(2);
            year = y < 50 ? 2000 + y : 1900 + y;
        } else if (k == QLatin1String("YYYY")) {
            // The exact rules demand all four digits, so that "87" is not taken for the year 87.
            year = number(4, rules.fourDigitYears ? 4 : 1);
        } else if (k == QLatin1String("H") || k == QLatin1String("HH")) {
            hour = number(2);
        } else if (k == QLatin1String("N") || k == QLatin1String("NN")) {
            minute = number(2);
        } else if (k == QLatin1String("S") || k == QLatin1String("SS")) {
            second = number(2);
        } else if (k == QLatin1String("Z") || k == QLatin1String("ZZZ")) {
            // Read as a plain number, so "5" is 5 ms and not half a second as in the ISO form.
            msec = number(3);
        } else if (k == QLatin1String("AM/PM") || k == QLatin1String("A/P")) {
            const bool full = k.size() == 5;
            const QString am = full ? QStringLiteral("AM") : QStringLiteral("A");
            const QString pm = full ? QStringLiteral("PM") : QStringLiteral("P");
            // PM is tried first; if it is not there, literal() either takes AM or throws.
            if (s.mid(ti).startsWith(pm)) {
                half = Half::PM;
                ti += int(pm.size());
            } else {
                literal(am);
                half = Half::AM;
            }
        } else if (k == QLatin1String("AMPM")) {
            // An empty PM text would match at each position and make the hour PM, so it is ruled
            // out first.
            if (!fs.timePMString.isEmpty() && s.mid(ti).startsWith(fs.timePMString, Qt::CaseInsensitive)) {
                half = Half::PM;
                ti += int(fs.timePMString.size());
            } else {
                literal(fs.timeAMString);
                half = Half::AM;
            }
        } else if (k == QLatin1String("/")) {
            literal(QString(fs.dateSeparator));
        } else if (k == QLatin1String(":")) {
            literal(QString(fs.timeSeparator));
        } else {
            // Steps back over the token, so that the message shows it.
            fi -= t.length;
            throw fail(fi);
        }
    }
    if (rules.wholeText && ti < s.size())
        throw fail(fi);
    if (rules.wholeFormat && fi < f.size())
        throw fail(fi);
    // On the 12-hour clock 12 AM is midnight and 12 PM noon; PM adds 12 to the other hours, wherever the AM/PM
    // text stands.
    if (half != Half::None && hour == 12)
        hour = half == Half::AM ? 0 : 12;
    else if (half == Half::PM)
        hour += 12;
    // Ranges are left to encode(): month 13 throws, and so does 13 PM, which has become hour 25.
    return DateTime::encode(year, month, day, hour, minute, second, msec);
}
}   // namespace

DateTime ParseDateTimeByFormat(const QString& format, const QString& text, const FormatSettings& fs)
{
    // The loosest reading: text after the end of the format and format after the end of the text
    // are both accepted.
    return parseByFormat(format, text, fs, ParseRules{});
}

DateTime ReadExactDateTimeByFormat(const QString& format, const QString& text, const FormatSettings& fs)
{
    // The strictest reading: text and format must both be used up and "yyyy" needs four digits.
    return parseByFormat(format, text, fs, ParseRules{true, true, true});
}

bool ReadWholeDateTimeByFormat(const QString& format, const QString& text, DateTime& value, const FormatSettings& fs)
{
    try {
        // The text must be used up, but the format may go on: "14/03/2024" fits "dd/mm/yyyy hh:nn"
        // when "/" is the date separator, and gives midnight.
        value = parseByFormat(format, text, fs, ParseRules{true, false, false});
        return true;
    } catch (const DateConvertError&) {
        return false;
    }
}
