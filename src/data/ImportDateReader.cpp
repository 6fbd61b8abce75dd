/*
 * Turns a date format into a list of steps once, then walks that list over each text. The
 * constructor compiles the format; both tryRead overloads go through readChars, which takes the
 * flat number steps when there are any and the general steps otherwise. Either walk fills six
 * values that start at 1899-12-30 00:00:00, and toDateTime checks and converts them. What tryRead
 * refuses, read hands to ParseDateTimeByFormat for the value or the error. toDateTime keeps the
 * last month in mutable members, so these const methods still change shared state.
 */
#include "data/ImportDateReader.h"

#include <type_traits>

namespace {
// Days from 1899-12-30 to a date of the proleptic Gregorian calendar (as QDate counts), or false for a date
// that does not exist in the years 1 to 9999.
bool dayNumber(int y, int m, int d, qint64& days)
{
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > monthDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return false;
    // Days from civil (era-based), counted from 1970-01-01, moved to 1899-12-30.
    const int yy = y - (m <= 2 ? 1 : 0);
    // Years run from March here, which puts the leap day last. As y is at least 1, yy is never
    // negative and plain division finds the era. 1899-12-30 gives era 4, yoe 299, doy 304 and doe
    // 109511, so 0 days.
    const int era = yy / 400;
    const int yoe = yy - era * 400;
    // The term with 153 is the number of days ahead of a month in a year from March: 0 for March,
    // 31 for April, 61 for May.
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    days = qint64(era) * 146097 + doe - 719468 + 25569;
    return true;
}

bool isLiteralChar(QChar c)
{
    static const QString chars = QStringLiteral("\t\r\n .,`~!@#$%^&*()_-=+\\|]}[{?;");
    return chars.contains(c);
}

qsizetype runOf(const QString& f, qsizetype i)
{
    qsizetype r = 0;
    while (i + r < f.size() && f[i + r] == f[i])
        ++r;
    return r;
}
}   // namespace

// The settings are kept by reference and must outlive the reader. Month names are looked up in
// them at each reading, while compile copies the separators into the steps.
ImportDateReader::ImportDateReader(const QString& format, const FormatSettings& fs)
    : format_(format), fs_(fs)
{
    compile();
}

// The tokens as the parser splits the upper-cased format; a format with any token not listed here (day names,
// times of the locale, AM/PM, milliseconds, quoted text) stays with the parser.
void ImportDateReader::compile()
{
    const QString f = format_.toUpper();
    steps_.clear();
    numberSteps_.clear();
    // Stays false through every early return of the first loop, so a half-built steps_ is never
    // walked.
    fast_ = false;
    if (f.trimmed().isEmpty())
        return;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        const qsizetype run = runOf(f, i);
        Step s{Kind::Literal};
        qsizetype length = 1;
        switch (c.unicode()) {
        case 'D':
            if (run > 2)
                return;
            s = {Kind::Day, 2};
            length = run;
            break;
        case 'M':
            // A longer run is cut into several steps: MMMMM is a long month name followed by a
            // month number.
            length = std::min<qsizetype>(run, 4);
            s = length <= 2 ? Step{Kind::Month, 2} : (length == 3 ? Step{Kind::ShortMonth} : Step{Kind::LongMonth});
            break;
        case 'Y':
            // YYY counts as a four-digit year; the fifth Y of YYYYY becomes a two-digit year step
            // of its own.
            length = run >= 3 ? std::min<qsizetype>(run, 4) : run;
            s = run >= 3 ? Step{Kind::Year4, 4} : Step{Kind::Year2, 2};
            break;
        case 'H':
        case 'N':
        case 'S':
            length = std::min<qsizetype>(run, 2);
            s = {c == QLatin1Char('H') ? Kind::Hour : (c == QLatin1Char('N') ? Kind::Minute : Kind::Second), 2};
            break;
        case '/':
            s.literal = QString(fs_.dateSeparator);
            break;
        case ':':
            s.literal = QString(fs_.timeSeparator);
            break;
        default:
            if (!isLiteralChar(c))
                return;
            s.literal = QString(c);
        }
        if (s.literal.size() == 1) {
            // Raised once here, so reading only has to raise the character of the text: a
            // separator "t" is kept as "T" and matches either case.
            const char16_t c = s.literal[0].unicode();
            s.single = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
        }
        steps_.push_back(std::move(s));
        i += length;
    }
    // From here on steps_ can read the format; a return in the next loop only gives up the shorter
    // numberSteps_.
    fast_ = true;
    for (const Step& s : steps_) {
        NumberStep n;
        switch (s.kind) {
        case Kind::Day: n.value = Day; break;
        case Kind::Month: n.value = Month; break;
        case Kind::Year2: n.value = Year; n.twoDigitYear = true; break;
        case Kind::Year4: n.value = Year; break;
        case Kind::Hour: n.value = Hour; break;
        case Kind::Minute: n.value = Minute; break;
        case Kind::Second: n.value = Second; break;
        case Kind::Literal:
            // A separator outside ASCII could match a character outside ASCII: that is for the steps.
            if (s.literal.size() != 1 || s.single >= 128) {
                // readChars takes a list that is not empty for the whole format, so a partly
                // filled one must be emptied.
                numberSteps_.clear();
                return;
            }
            n.single = s.single;
            break;
        default:   // month names
            numberSteps_.clear();
            return;
        }
        n.digits = qint8(n.value < 0 ? 0 : s.digits);
        numberSteps_.push_back(n);
    }
}

DateTime ImportDateReader::slow(QStringView text) const
{
    return ParseDateTimeByFormat(format_, text.toString(), fs_);
}

DateTime ImportDateReader::read(QStringView text) const
{
    DateTime v;
    return tryRead(text, v) ? v : slow(text);
}

namespace {
char16_t upperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

bool startsWithIgnoringCase(const char16_t* text, qsizetype n, const QString& what)
{
    return QStringView(text, n).startsWith(what, Qt::CaseInsensitive);
}

bool startsWithIgnoringCase(const char* text, qsizetype n, const QString& what)
{
    return QLatin1StringView(text, n).startsWith(what, Qt::CaseInsensitive);
}
}   // namespace

// The value is written only when the result is true, so a refused text leaves the caller's value
// as it was.
bool ImportDateReader::tryRead(QStringView text, DateTime& value) const
{
    return readChars(text.utf16(), text.size(), value);
}

bool ImportDateReader::tryRead(QLatin1StringView text, DateTime& value) const
{
    return readChars(text.data(), text.size(), value);
}

template <class Char> bool ImportDateReader::readNumbers(const Char* text, qsizetype n, DateTime& value) const
{
    int v[Values] = {1899, 12, 30, 0, 0, 0};
    qsizetype ti = 0;
    for (const NumberStep& s : numberSteps_) {
        // A text may end before the format does; the values not reached keep their start. "14:30"
        // by HH:NN:SS is 14:30:00 on 1899-12-30.
        if (ti >= n)
            break;
        if (s.value < 0) {
            // Only ASCII matches: what is read is ASCII.
            if (upperAscii(char16_t(text[ti])) != s.single)
                return false;
            ++ti;
            continue;
        }
        int x = 0, digits = 0;
        // Fewer digits than the limit will do, and the limit alone parts numbers without
        // separators: "20240305" by YYYYMMDD gives 2024, 3 and 5.
        while (digits < s.digits && ti < n && text[ti] >= '0' && text[ti] <= '9') {
            x = x * 10 + (text[ti] - '0');
            ++ti;
            ++digits;
        }
        if (digits == 0)
            return false;
        // 49 becomes 2049 and 50 becomes 1950. A four-digit year step does not do this: "24" stays
        // the year 24.
        if (s.twoDigitYear)
            x = x < 50 ? 2000 + x : 1900 + x;
        v[s.value] = x;
    }
    // What follows the date: upper-casing a text outside ASCII may change its length, which is for the parser.
    unsigned any = 0;
    // The characters ahead of ti each matched a digit or an ASCII literal, so only the rest needs
    // the test. ASCII text after the date is otherwise ignored.
    for (; ti < n; ++ti)
        any |= static_cast<std::make_unsigned_t<Char>>(text[ti]);
    return any < 128 && toDateTime(v, value);
}

bool ImportDateReader::toDateTime(const int (&v)[Values], DateTime& value) const
{
    const int y = v[Year], m = v[Month], d = v[Day];
    // The cache starts as year 0, month 0 with length 0, so a text giving those values skips
    // dayNumber but fails the day check below.
    if (y != cachedYear_ || m != cachedMonth_) {
        qint64 first = 0;
        if (!dayNumber(y, m, 1, first))
            return false;
        static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // Stored only after dayNumber accepted the month, so a bad month leaves the cached one
        // valid.
        cachedYear_ = y;
        cachedMonth_ = m;
        cachedFirst_ = first;
        cachedLength_ = monthDays[m - 1] + (m == 2 && leap ? 1 : 0);
    }
    // The values come from unsigned digits or month positions and cannot be negative, so the times
    // need only an upper limit.
    if (d < 1 || d > cachedLength_ || v[Hour] > 23 || v[Minute] > 59 || v[Second] > 59)
        return false;
    const qint64 days = cachedFirst_ + d - 1;
    // The time counts forward from midnight also before 1899-12-30: noon on 1899-12-29 is day -1
    // plus twelve hours.
    value = DateTime::fromMs(days * DateTime::MsPerDay + v[Hour] * DateTime::MsPerHour +
                             v[Minute] * DateTime::MsPerMinute + v[Second] * DateTime::MsPerSecond);
    return true;
}

template <class Char> bool ImportDateReader::readChars(const Char* text, qsizetype n, DateTime& value) const
{
    if (!fast_)
        return false;
    if (!numberSteps_.empty())
        return readNumbers(text, n, value);
    // Upper-casing may change the length of a text outside ASCII. All its characters are or-ed together, with no
    // branch a character: dates are read by the hundred thousand.
    unsigned any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= static_cast<std::make_unsigned_t<Char>>(text[i]);
    if (any >= 128)
        return false;
    int v[Values] = {1899, 12, 30, 0, 0, 0};
    int& year = v[Year];
    int& month = v[Month];
    int& day = v[Day];
    int& hour = v[Hour];
    int& minute = v[Minute];
    int& second = v[Second];
    qsizetype ti = 0;
    auto number = [&](int maxDigits, int& x) {
        int digits = 0;
        x = 0;
        while (digits < maxDigits && ti < n && text[ti] >= '0' && text[ti] <= '9') {
            x = x * 10 + (text[ti] - '0');
            ++ti;
            ++digits;
        }
        return digits > 0;
    };
    // The first name in list order that the text starts with wins, in either case, and its
    // position plus one is the month. Empty names are skipped, as they would match any text.
    auto name = [&](const QStringList& names, int& x) {
        for (int k = 0; k < names.size(); ++k) {
            const QString& nm = names[k];
            if (!nm.isEmpty() && startsWithIgnoringCase(text + ti, n - ti, nm)) {
                ti += nm.size();
                x = k + 1;
                return true;
            }
        }
        return false;
    };
    for (const Step& s : steps_) {
        if (ti >= n)
            break;
        bool ok = true;
        int y = 0;
        switch (s.kind) {
        case Kind::Day: ok = number(2, day); break;
        case Kind::Month: ok = number(2, month); break;
        case Kind::ShortMonth: ok = name(fs_.shortMonthNames, month); break;
        case Kind::LongMonth: ok = name(fs_.longMonthNames, month); break;
        case Kind::Year2:
            ok = number(2, y);
            year = y < 50 ? 2000 + y : 1900 + y;
            break;
        case Kind::Year4: ok = number(4, year); break;
        case Kind::Hour: ok = number(2, hour); break;
        case Kind::Minute: ok = number(2, minute); break;
        case Kind::Second: ok = number(2, second); break;
        case Kind::Literal:
            // The text is known to be ASCII here, so a single separator outside ASCII cannot match
            // and the text goes to the parser.
            if (s.literal.size() == 1)
                ok = upperAscii(char16_t(text[ti])) == s.single;
            else
                ok = startsWithIgnoringCase(text + ti, n - ti, s.literal);
            ti += s.literal.size();
            break;
        }
        if (!ok)
            return false;
    }
    return toDateTime(v, value);
}
