/*
 * Turns lists of numbers into comma texts and back, and offers the small comparisons, sums and
 * column conversions done on such lists. Writing goes through writeNumber or, for unusual formats,
 * asprintf; reading tries the stored two-digit form first and then a tolerant scanner. Functions
 * without a GameShape read the global CurrentGame, so their result changes with the game selected,
 * while those given a shape take their settings from it. In games whose highest number is 100,
 * that number is written as 0 and read back as 100. P34 games use column numbers, whose last digit
 * is the digit drawn.
 */
#include "common/NumbersText.h"

#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/platform/Random.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

namespace {
bool hundredGame() { return CurrentGame.MaxNumber == 100; }

// The precision of "%.Nd"; 0 when the format is another one.
int formatPrecision(const QString& fmt)
{
    // One digit of precision is recognised: "%.2d" gives 2, while "%d" and "%.10d" give 0 and so
    // leave the work to asprintf.
    if (fmt.size() == 4 && fmt[0] == '%' && fmt[1] == '.' && fmt[2].isDigit() && fmt[3] == 'd')
        return fmt[2].digitValue();
    return 0;
}

// Writes v with at least `precision` digits at `out` (QChar or char); returns the end. Numbers of a list are
// small, so 16 places are plenty.
template <class Char> Char* writeNumber(Char* out, int v, int precision)
{
    if (precision == 2 && v >= 0 && v < 100) {
        // The common number of a numbers text.
        out[0] = Char(u'0' + v / 10);
        out[1] = Char(u'0' + v % 10);
        return out + 2;
    }
    unsigned u = static_cast<unsigned>(v);
    if (v < 0) {
        *out++ = Char(u'-');
        // Negating as unsigned gives the right magnitude even for the lowest int, where -v would
        // overflow.
        u = 0u - u;
    }
    char16_t buf[12];
    int n = 0;
    // Runs at least once, so that 0 yields a digit. The digits come out lowest first and are
    // written in reverse below.
    do {
        buf[n++] = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u > 0);
    // The precision counts digits, not the sign: -5 at precision 2 becomes "-05".
    for (int i = n; i < precision; ++i)
        *out++ = Char(u'0');
    while (n > 0)
        *out++ = Char(buf[--n]);
    return out;
}

void appendNumber(QString& out, int v, int precision, const QString& fmt)
{
    if (precision <= 0 || precision > 4) {
        out += QString::asprintf(fmt.toLatin1().constData(), v);
        return;
    }
    const qsizetype at = out.size();
    // Room for the longest case first, then cut back to what was written; an int takes at most 11
    // characters at these precisions.
    out.resize(at + 16);
    QChar* end = writeNumber(out.data() + at, v, precision);
    out.truncate(end - out.constData());
}

TSmallIntArray newList(bool sorted)
{
    // A sorted list drops repeated numbers, while a plain one keeps them and their order.
    return sorted ? TSmallIntArray::sortedList(TDuplicates::dupIgnore) : TSmallIntArray();
}

// Wider than isSpaceChar: every control character up to the space separates tokens, a NUL
// included.
bool isBlank(char16_t c) { return c <= u' '; }

// QString::trimmed's notion of a space, without making a QChar for the common ASCII case.
bool isSpaceChar(char16_t c)
{
    if (c < 128)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return QChar(c).isSpace();
}

// One token as the parser reads it: kept only when, without its leading and trailing spaces, it is a run of
// ASCII digits whose value is at most 100 (what IsNumberToken and QString::toInt accept together).
class NumberToken {
public:
    NumberToken() = default;
    // A token that began with a run of digits of this value.
    explicit NumberToken(int value)
        : value_(value)
        , digits_(true)
        , bad_(value > 100)
    {
    }

    void feed(char16_t c)
    {
        // A bad token stays bad, which also keeps value_ from growing: it is at most 100 before a
        // further digit, so at most 1009 after it.
        if (bad_)
            return;
        if (c >= u'0' && c <= u'9') {
            // A digit after an inner space spoils the token, so a quoted "1 2" is not read as 12.
            if (trailing_) {
                bad_ = true;
                return;
            }
            value_ = value_ * 10 + (c - u'0');
            digits_ = true;
            bad_ = value_ > 100;
        } else if (isSpaceChar(c)) {
            // Spaces before the first digit leave this false, so they count as leading and do no
            // harm.
            trailing_ = digits_;
        } else {
            bad_ = true;
        }
    }
    bool ok() const { return digits_ && !bad_; }
    int value() const { return value_; }

private:
    int value_ = 0;
    bool digits_ = false;
    bool trailing_ = false;
    bool bad_ = false;
};

// Reads the numbers of a comma text in one pass, splitting it as SplitCommaText does (commas and blanks
// separate, double quotes group, "" inside quotes is a quote) and skipping every token that is not a number from
// 0 to 100. Nothing is allocated per token or character.
template <class Add>
void scanNumbers(QStringView text, Add&& add)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    // The common text first: numbers of one to three digits, each followed by one comma. At anything else the
    // general reading below takes over at the start of that token (it reads what is taken here alike).
    auto digit = [end](const char16_t* q, unsigned& d) { return q < end && (d = unsigned(*q - u'0')) <= 9; };
    // The lambda's unsigned subtraction makes characters below '0' wrap to large values, so its
    // one comparison rejects both sides of the digit range.
    unsigned d = 0;
    while (digit(p, d)) {
        const char16_t* q = p + 1;
        int value = int(d);
        if (digit(q, d)) {
            value = value * 10 + int(d);
            ++q;
            if (digit(q, d)) {
                value = value * 10 + int(d);
                ++q;
            }
        }
        // Leaves p at the token's start, so nothing is lost or added twice: in "5,12 7" the 5 is
        // taken here, and 12 and 7 by the general reading.
        if (value > 100 || (q < end && *q != u','))
            break;
        add(value);
        p = q;
        if (p < end)
            ++p;   // the comma
        // Text used up, also after a trailing comma: "5," adds just the 5.
        if (p == end)
            return;
    }
    while (p < end && isBlank(*p))
        ++p;
    while (p < end) {
        NumberToken token;
        if (*p >= u'0' && *p <= u'9') {
            // The common token: digits up to the comma.
            int value = 0;
            // Stops once the value passes 100, before it could overflow. For "1234" it stops at
            // 123, the token is marked bad, and the loop further down swallows the 4.
            do {
                value = value * 10 + (*p - u'0');
                ++p;
            } while (p < end && *p >= u'0' && *p <= u'9' && value <= 100);
            token = NumberToken(value);
        } else if (*p == u'"') {
            ++p;
            while (p < end) {
                if (*p == u'"') {
                    // A doubled quote stands for one quote character, which is no digit and so
                    // makes the token bad.
                    if (p + 1 < end && p[1] == u'"') {
                        token.feed(u'"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                token.feed(*p++);
            }
        }
        // What follows a closing quote still belongs to the same token, so "1"2 reads as 12.
        while (p < end && *p != u',' && !isBlank(*p))
            token.feed(*p++);
        if (token.ok())
            add(token.value());
        // Blanks and at most one comma end a token. In "1,,2" the second comma is met as an empty
        // token, which is not ok() and adds nothing, and is then stepped over here, so the loop
        // moves on each time.
        while (p < end && isBlank(*p))
            ++p;
        if (p < end && *p == u',') {
            ++p;
            while (p < end && isBlank(*p))
                ++p;
        }
    }
}

// Flattened: every draw of an analysis window is read here, and a call per number would cost more than reading it.
[[gnu::flatten]] void parseInto(TSmallIntArray& list, QStringView text, bool zeroAsHundred, bool hundred)
{
    // A numbers text of two-digit numbers holds one number per three characters.
    list.Reserve(int(text.size() / 3) + 1);
    // A 0 becomes 100 when the caller asks for it and the game goes up to 100; otherwise it stays
    // 0.
    const bool zeroIs100 = zeroAsHundred && hundred;
    // The text as the draw file stores it: two-digit numbers joined by single commas ("03,12,25"), checked
    // without a branch a character, then read. Any other text gets the general reading, which reads this one
    // alike.
    // Gathered first and added at once: adding one by one would pass every value through the list's own fields
    // in memory.
    TSmallIntArray::value_type batch[MostStoredNumbers];
    const int count = ReadStoredNumbers(text, zeroIs100, batch);
    if (count >= 0) {
        list.AddRange(batch, count);
        return;
    }
    scanNumbers(text, [&list, zeroIs100](int v) { list.Add((zeroIs100 && v == 0) ? 100 : v); });
}

bool inColumn(int n, int c)
{
    // With MinValue 1, column 2 spans 11 to 20; with another MinValue it spans 10 to 19.
    const int lo = CurrentGame.MinValue == 1 ? 10 * (c - 1) + 1 : 10 * (c - 1);
    return n >= lo && n <= lo + 9;
}

QString digitColumnLabel(int n, const QString& middle)
{
    return QStringLiteral("C") + QString::number(DigitColumnOf(n)) + middle + QString::number(n % 10);
}
}

int HundredAsZero(int v) { return (v == 100 && hundredGame()) ? 0 : v; }
int ZeroAsHundred(int v) { return (v == 0 && hundredGame()) ? 100 : v; }

namespace {
QString numbersToText(const TSmallIntArray& list, const QString& fmt, bool hundred)
{
    const int precision = formatPrecision(fmt);
    const int count = list.Count();
    // A format of this kind can give text of any length, so it is appended piece by piece instead
    // of written into a buffer of fixed room.
    if (precision <= 0 || precision > 4) {
        QString out;
        for (int i = 0; i < count; ++i) {
            if (i)
                out += ',';
            const int v = list[i];
            appendNumber(out, (v == 100 && hundred) ? 0 : v, precision, fmt);
        }
        return out;
    }
    // Written in place: at most six characters and a comma a number (16-bit values).
    QString out(count * 7, Qt::Uninitialized);
    QChar* at = out.data();
    for (int i = 0; i < count; ++i) {
        if (i)
            *at++ = u',';
        const int v = list[i];
        at = writeNumber(at, (v == 100 && hundred) ? 0 : v, precision);
    }
    out.truncate(at - out.constData());
    return out;
}
}

NumbersTextBytes::NumbersTextBytes(const GameShape& shape)
    : format_(shape.NumberFormat), precision_(formatPrecision(shape.NumberFormat)), hundred_(shape.MaxNumber == 100)
{
    // Precisions 5 to 9 become 0, the same value an unrecognised format gives; text() still has
    // the format itself.
    if (precision_ > 4)
        precision_ = 0;
}

// The caller provides the room: seven bytes for each number cover the longest, "-32768,". Returns
// the end of the text and writes no terminator.
char* NumbersTextBytes::write(char* out, const TSmallIntArray& list) const
{
    // As numbersToText writes its string: at most six characters and a comma a number (16-bit values). Each
    // number is written with a comma after it, the last one then dropped; a two-digit number and its comma are
    // one store of four bytes (the fourth overwritten next, within the room). The switches are read once, as
    // writing through a char pointer would have them read again for every number.
    static constexpr std::array<quint32, 100> TwoDigitsAndComma = [] {
        std::array<quint32, 100> entries{};
        for (quint32 n = 0; n < 100; ++n) {
            const unsigned char bytes[4] = {static_cast<unsigned char>('0' + n / 10),
                                            static_cast<unsigned char>('0' + n % 10), ',', 0};
            // The first digit sits in the lowest byte. After qToLittleEndian the bytes lie in
            // memory as tens, units, comma, zero on any machine; 7 gives '0', '7', ','.
            entries[n] = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16;
        }
        return entries;
    }();
    const int precision = precision_;
    const bool hundred = hundred_;
    const TSmallIntArray::value_type* v = list.begin();
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        const int n = (v[i] == 100 && hundred) ? 0 : v[i];
        // The unsigned comparison also sends negative numbers to writeNumber, as they would index
        // outside the table.
        if (precision == 2 && unsigned(n) < 100) {
            const quint32 entry = qToLittleEndian(TwoDigitsAndComma[size_t(n)]);
            std::memcpy(out, &entry, 4);
            out += 3;
        } else {
            out = writeNumber(out, n, precision);
            *out++ = ',';
        }
    }
    // An empty list wrote no comma, so there is nothing to step back over.
    return count > 0 ? out - 1 : out;
}

QByteArray NumbersTextBytes::text(const TSmallIntArray& list) const
{
    return numbersToText(list, format_, hundred_).toUtf8();
}

QString NumbersToText(const TSmallIntArray& list)
{
    return numbersToText(list, CurrentGame.NumberFormat, hundredGame());
}

QString NumbersToText(const TSmallIntArray& list, const GameShape& shape)
{
    return numbersToText(list, shape.NumberFormat, shape.MaxNumber == 100);
}

QString NumberText(int v)
{
    QString out;
    appendNumber(out, HundredAsZero(v), formatPrecision(CurrentGame.NumberFormat), CurrentGame.NumberFormat);
    return out;
}

QString NumberText(int v, const GameShape& shape)
{
    QString out;
    appendNumber(out, (v == 100 && shape.MaxNumber == 100) ? 0 : v, formatPrecision(shape.NumberFormat),
                 shape.NumberFormat);
    return out;
}

// Splits at commas and blanks alike: 1 2,3 gives three items. Empty or blank text gives an empty
// list, and two commas in a row give an empty item between them.
QStringList SplitCommaText(const QString& text)
{
    QStringList out;
    const qsizetype n = text.size();
    const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype i = 0;
    while (i < n && isBlank(t[i]))
        ++i;
    while (i < n) {
        QString token;
        if (t[i] == u'"') {
            ++i;
            while (i < n) {
                // The quoted text up to the next quote is taken whole.
                const qsizetype from = i;
                while (i < n && t[i] != u'"')
                    ++i;
                token += QStringView(t + from, i - from);
                // A quote left open runs to the end of the text, and what it held still becomes an
                // item.
                if (i >= n)
                    break;
                if (i + 1 < n && t[i + 1] == u'"') {
                    token += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
        }
        // Unquoted text right behind a closing quote joins the same item: "ab"c gives abc. For an
        // item without quotes this is the whole of it.
        const qsizetype from = i;
        while (i < n && t[i] != u',' && !isBlank(t[i]))
            ++i;
        token += QStringView(t + from, i - from);
        out << token;
        while (i < n && isBlank(t[i]))
            ++i;
        if (i < n && t[i] == u',') {
            ++i;
            while (i < n && isBlank(t[i]))
                ++i;
            if (i >= n)
                out << QString();   // a trailing comma leaves an empty last item
        }
    }
    return out;
}

bool IsNumberToken(const QString& token)
{
    const QString t = token.trimmed();
    if (t.isEmpty())
        return false;
    qint64 value = 0;
    // Commas and points are passed over, so "1.5" counts as 15. Leaving as soon as the value
    // passes 100 keeps long digit runs from overflowing.
    for (QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) {
            value = value * 10 + c.digitValue();
            if (value > 100)
                return false;
        } else if (c != ',' && c != '.') {
            return false;
        }
    }
    return value >= 0 && value <= 100;
}

TSmallIntArray ParseNumberList(const QString& text)
{
    // A game marked Unsorted keeps the numbers in text order with repeats; any other gets them
    // ascending, each once.
    TSmallIntArray list = newList(!CurrentGame.Unsorted);
    parseInto(list, text, true, hundredGame());
    return list;
}

TSmallIntArray ParseNumberList(const QString& text, const GameShape& shape)
{
    return ParseNumberList(QStringView(text), shape);
}

TSmallIntArray ParseNumberList(QStringView text, const GameShape& shape)
{
    TSmallIntArray list = newList(!shape.Unsorted);
    parseInto(list, text, true, shape.MaxNumber == 100);
    return list;
}

TSmallIntArray ParseNumberListSorted(const QString& text, bool sorted)
{
    TSmallIntArray list = newList(sorted);
    parseInto(list, text, true, hundredGame());
    return list;
}

TSmallIntArray ParseNumberListP34(const QString& text, bool digits)
{
    if (!digits)
        return ParseNumberList(text);
    // Digits are taken by position, so the list stays unsorted with its repeats, and a 0 remains
    // 0.
    TSmallIntArray list;
    parseInto(list, text, false, false);
    return list;
}

QString NormaliseDigitText(const QString& text, bool oneDigit)
{
    // "123" becomes "1,2,3" with one digit a token and "12,3" with two. A run of other characters
    // becomes one comma, so "12 - 3" gives "12,3"; one at the start or end leaves a comma there.
    const int perToken = oneDigit ? 1 : 2;
    QString out;
    int inToken = 0;
    bool inOther = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            // The comma is put in when a further digit arrives, not when the token fills up, so a
            // full last token gets no comma behind it.
            if (inToken >= perToken) {
                out += ',';
                inToken = 0;
            }
            out += c;
            ++inToken;
            inOther = false;
        } else if (!inOther) {
            out += ',';
            inToken = 0;
            inOther = true;
        }
    }
    while (out.contains(QStringLiteral(",,")))
        out.replace(QStringLiteral(",,"), QStringLiteral(","));
    return out;
}

namespace {
QString normaliseNumberText(const QString& text, bool card)
{
    static const QString cardLetters = QStringLiteral("ACDHJKQS");
    QString out;
    int sinceComma = 0;
    bool inOther = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool kept = (c.isDigit() && c.unicode() < 128) || (card && cardLetters.contains(c));
        if (kept) {
            // Two characters fill a token, so "031225" becomes "03,12,25". With card set, the
            // letters of cardLetters count as characters of a token too.
            if (sinceComma >= 2) {
                out += ',';
                sinceComma = 0;
            }
            out += c;
            ++sinceComma;
            inOther = false;
        } else if (c == ',') {
            if (!out.endsWith(','))
                out += ',';
            sinceComma = 0;
            inOther = false;
        } else {
            // A foreign character at the very start is dropped without a comma; a later run of
            // them gives one.
            if (!inOther && i > 0)
                out += ',';
            sinceComma = 0;
            inOther = true;
        }
    }
    // A comma followed by a blank yields two: "12, 5" is "12,,5" at this point and "12,5" after
    // it.
    while (out.contains(QStringLiteral(",,")))
        out.replace(QStringLiteral(",,"), QStringLiteral(","));
    return out;
}
}

QString NormaliseNumberText(const QString& text) { return normaliseNumberText(text, CurrentGame.BonusCard); }

QString NormaliseNumberText(const QString& text, const GameShape& shape)
{
    return normaliseNumberText(text, shape.BonusCard);
}

TSmallIntArray DigitsOfText(const QString& text)
{
    TSmallIntArray list;
    // Each ASCII digit stands alone whatever surrounds it: "10,2" gives 1, 0, 2.
    for (QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            list.Add(c.digitValue());
    return list;
}

TSmallIntArray JoinNumberArrays(const TSmallIntArray* a, const TSmallIntArray* b)
{
    TSmallIntArray list;
    // A null list is skipped. The values of a come first, and repeats between the two are kept.
    for (const TSmallIntArray* src : {a, b})
        if (src)
            for (int v : *src)
                list.Add(v);
    return list;
}

TSmallIntArray JoinNumberTexts(const QString& standard, const QString& variable)
{
    TSmallIntArray list;
    for (const QString& text : {standard, variable}) {
        // P34 texts are cut into single digits, others into pairs: "0312" gives 0, 3, 1, 2 or 3,
        // 12. The split below skips empty parts, as the normalised text may begin or end with a
        // comma.
        const QString norm = NormaliseDigitText(text, CurrentGame.IsP34Type);
        for (const QString& token : norm.split(',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int v = token.toInt(&ok);
            if (ok)
                list.Add(v);
        }
    }
    return list;
}

int DigitColumnOf(int n)
{
    // Looks one column beyond Selection as well; 0 means that no column holds n.
    for (int c = 1; c <= CurrentGame.Selection + 1; ++c)
        if (inColumn(n, c))
            return c;
    return 0;
}

QString NumberLabel(int n)
{
    if (!CurrentGame.IsP34Type)
        return QString::asprintf("%.2d", n);
    // With MinValue 0, 23 lies in column 3 (20 to 29) and is labelled "C3: 3".
    return digitColumnLabel(n, QStringLiteral(": "));
}

QString NumberTag(int n)
{
    if (!CurrentGame.IsP34Type)
        return QStringLiteral("#") + QString::number(n);
    return digitColumnLabel(n, QStringLiteral("#"));
}

QString NumberTagWith(const QString& text, int n)
{
    // Outside P34 games `text` plays no part and the tag is the one NumberTag gives.
    if (!CurrentGame.IsP34Type)
        return QStringLiteral("#") + QString::number(n);
    return digitColumnLabel(n, text);
}

QString ColumnNumbersTextToDigits(const QString& text)
{
    if (!CurrentGame.IsP34Type)
        return text;
    QStringList out;
    for (const QString& token : text.split(',')) {
        bool ok = false;
        const int v = token.trimmed().toInt(&ok);
        // A token that is not a number goes through unchanged, so the count and order of the items
        // stay the same.
        out << (ok ? QString::number(v % 10) : token);
    }
    return out.join(',');
}

namespace {
int columnNumberOfDigit(int digit, int column, int minValue = CurrentGame.MinValue)
{
    // Where columns begin at 1, digit 0 is the tenth of its column: in column 2, digit 7 gives 17
    // and digit 0 gives 20. Where they begin at 0, digit 0 gives 10. In both, the number modulo 10
    // is the digit again.
    if (digit == 0 && minValue == 1)
        digit = 10;
    return digit + 10 * (column - 1);
}

void digitsToColumnNumbers(TSmallIntArray& list, int selection, int minValue)
{
    // The position in the list is the column, so the digits must stand in drawn order. Values past
    // `selection` are left as they are.
    for (int i = 0; i < list.Count() && i < selection; ++i)
        list.SetItem(i, columnNumberOfDigit(list[i], i + 1, minValue));
}
}

QString DigitsTextToColumnNumbers(const QString& text) { return DigitsTextToColumnNumbers(text, ShapeOf(CurrentGame)); }

QString DigitsTextToColumnNumbers(const QString& text, const GameShape& shape)
{
    if (!shape.IsP34Type)
        return text;
    const QStringList tokens = text.split(',');
    QStringList out;
    for (int c = 1; c <= shape.Selection && c <= tokens.size(); ++c) {
        bool ok = false;
        int d = tokens[c - 1].trimmed().toInt(&ok);
        // An unreadable token counts as digit 0 instead of being left out, which would move the
        // later digits into the wrong columns.
        if (!ok)
            d = 0;
        out << QString::number(columnNumberOfDigit(d, c));
    }
    return out.join(',');
}

void DigitsToColumnNumbers(TSmallIntArray& list)
{
    // To be done once per list: a second pass would take column numbers for digits and turn a 17
    // in column 2 into 27.
    if (CurrentGame.IsP34Type)
        digitsToColumnNumbers(list, CurrentGame.Selection, CurrentGame.MinValue);
}

void DigitsToColumnNumbers(TSmallIntArray& list, const GameShape& shape)
{
    if (shape.IsP34Type)
        digitsToColumnNumbers(list, shape.Selection, shape.MinValue);
}

void ColumnNumbersToDigits(TSmallIntArray& list)
{
    if (!CurrentGame.IsP34Type)
        return;
    for (int i = 0; i < list.Count(); ++i)
        list.SetItem(i, list[i] % 10);
}

int CountCommonNumbers(const TSmallIntArray* a, const TSmallIntArray* b)
{
    if (!a || !b)
        return 0;
    return CountCommonNumbers(*a, *b);
}

int CountCommonNumbers(const TSmallIntArray& a, const TSmallIntArray& b)
{
    // Each value of b matches at most once.
    constexpr int kSmall = 128;
    const int nb = b.Count();
    // Marks for up to 128 values live on the stack, so the usual short lists need no allocation;
    // longer ones use the vector.
    bool usedSmall[kSmall] = {};
    std::vector<bool> usedLarge;
    if (nb > kSmall)
        usedLarge.assign(static_cast<size_t>(nb), false);
    auto used = [&](int j) -> bool { return nb > kSmall ? bool(usedLarge[size_t(j)]) : usedSmall[j]; };
    auto use = [&](int j) {
        if (nb > kSmall)
            usedLarge[size_t(j)] = true;
        else
            usedSmall[j] = true;
    };
    int hits = 0;
    for (int v : a) {
        for (int j = 0; j < nb; ++j) {
            // Marking the match keeps repeats honest: 5, 5 against 5, 9 counts one hit, against 5,
            // 5 two. Leaving the inner loop then stops one value of a from using up several of b.
            if (!used(j) && b[j] == v) {
                use(j);
                ++hits;
                break;
            }
        }
    }
    return hits;
}

bool SameNumberSets(const TSmallIntArray& a, const TSmallIntArray& b)
{
    // Empty lists match nothing, not even each other.
    if (a.Count() == 0 || a.Count() != b.Count())
        return false;
    std::vector<int> x = a.toVector(), y = b.toVector();
    // Copies are sorted, so order is ignored and the callers' lists stay untouched. Repeats still
    // count: 1, 1, 2 differs from 1, 2, 2.
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

bool SameDigitSequence(const TSmallIntArray& a, const TSmallIntArray& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    // Compares the digits written one after the other, not the lists' items: 0, 1, 2 and 12 both
    // come to "12".
    auto digits = [](const TSmallIntArray& l) {
        QString s;
        for (int v : l)
            s += QString::number(v);
        int i = 0;
        // Stops before the last character, so 0, 0 becomes "0" and not an empty text.
        while (i + 1 < s.size() && s[i] == '0')
            ++i;
        return s.mid(i);
    };
    return digits(a) == digits(b);
}

bool NumberInArray(int v, const TSmallIntArray& list) { return list.Contains(v); }

bool IntInList(int v, const std::vector<int>& values)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

int CountOddNumbers(const TSmallIntArray& list)
{
    int n = 0;
    // Compared with 0 rather than 1, because the remainder of a negative odd number is -1.
    for (int v : list)
        if (v % 2 != 0)
            ++n;
    return n;
}

int SumOfNumbers(const TSmallIntArray& list)
{
    int sum = 0;
    // P34 lists hold column numbers and the sum is of their digits: 3, 17, 25 gives 3 + 7 + 5 =
    // 15.
    for (int v : list)
        sum += CurrentGame.IsP34Type ? v % 10 : v;
    return sum;
}

void LongestRun(const TSmallIntArray& list, int limit, bool& ok, int& longest)
{
    // A single number is a run of 1, so a limit below 2 would reject every list.
    if (limit < 2)
        limit = 2;
    ok = true;
    longest = 0;
    std::vector<int> v = list.toVector();
    std::sort(v.begin(), v.end());
    // Repeats go first, as the difference of 0 in 4, 4, 5 would otherwise end the run.
    v.erase(std::unique(v.begin(), v.end()), v.end());
    int run = 1;
    for (size_t i = 1; i < v.size(); ++i) {
        if (v[i] == v[i - 1] + 1) {
            ++run;
        } else {
            if (run >= limit) {
                ok = false;
                longest = std::max(longest, run);
            }
            run = 1;
        }
    }
    // The last run has no gap after it to close it in the loop, so it is judged here.
    if (run >= limit)
        ok = false;
    longest = std::max(longest, run);
}

void QuickSortNumbers(TSmallIntArray& list, int lo, int hi)
{
    // A range outside the list, or one of fewer than two values, is left alone.
    if (lo < 0 || hi >= list.Count() || lo >= hi)
        return;
    int i = lo, j = hi;
    // Kept as a value, since the swaps may move the element it came from.
    const int pivot = list[(lo + hi) / 2];
    while (i <= j) {
        while (list[i] < pivot)
            ++i;
        while (list[j] > pivot)
            --j;
        // Values equal to the pivot are swapped too, and both ends then step on; without that step
        // two equal values would hold the loop forever.
        if (i <= j) {
            const int t = list[i];
            list.SetItem(i, list[j]);
            list.SetItem(j, t);
            ++i;
            --j;
        }
    }
    // After the loop j lies below i and anything between them equals the pivot, so the two outer
    // parts remain to be sorted.
    if (lo < j)
        QuickSortNumbers(list, lo, j);
    if (i < hi)
        QuickSortNumbers(list, i, hi);
}

TSmallIntArray RandomDistinctNumbers(int k, int a, int b)
{
    TSmallIntArray list = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    if (k <= 0)
        return list;
    const int range = b - a + 1;
    // The drawing loop needs k below the range to be sure of enough different values. A larger k
    // gets the whole range, which may be fewer than k, and b below a gives an empty list.
    if (k < range) {
        // The sorted list ignores a number it already holds, so a repeated draw leaves Count()
        // unchanged and the loop draws again.
        while (list.Count() < k)
            list.Add(a + RandomBelow(range));
    } else {
        for (int v = a; v <= b; ++v)
            list.Add(v);
    }
    return list;
}
