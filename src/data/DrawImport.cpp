#include "data/DrawImport.h"

#include "common/DateTime.h"
#include "common/DebugLog.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "common/OutsideText.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawDates.h"
#include "data/DrawFiles.h"
#include "data/DrawValues.h"
#include "data/ImportDateReader.h"
#include "data/TableCommit.h"
#include "data/table/TableBatch.h"

#include <QFile>
#include <QFileInfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <functional>
#include <bit>
#include <optional>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

constexpr char16_t Nbsp = 0x00A0;
constexpr int ProgressEvery = 512;

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// DateTime::datePart, the day of every line: by a constant, the division is a multiplication.
DateTime dayOf(DateTime t)
{
    const qint64 ms = t.ms();
    qint64 days = ms / DateTime::MsPerDay;
    if (ms % DateTime::MsPerDay < 0)
        --days;
    return DateTime::fromMs(days * DateTime::MsPerDay);
}

QChar decimalSeparator() { return DefaultFormatSettings().decimalSeparator; }

// A character's code whatever type holds it (bytes of a file above 127 read as Latin-1).
unsigned code(char c) { return static_cast<unsigned char>(c); }
unsigned code(char16_t c) { return c; }

// QChar::isSpace, without making a QChar for the common ASCII case.
template <class Char> bool isSpaceChar(Char ch)
{
    const unsigned c = code(ch);
    if (c < 128)
        return c == ' ' || (c >= '\t' && c <= '\r');
    return QChar(char16_t(c)).isSpace();
}

// A field of the line: trailing backslashes, blanks and non-breaking spaces removed.
template <class View> View cleanPiece(View p)
{
    auto blank = [](auto c) { return isSpaceChar(c) || code(c) == Nbsp; };
    for (;;) {
        const qsizetype before = qsizetype(p.size());
        while (!p.empty() && code(p.back()) == '\\')
            p.remove_suffix(1);
        while (!p.empty() && blank(p.front()))
            p.remove_prefix(1);
        while (!p.empty() && blank(p.back()))
            p.remove_suffix(1);
        if (qsizetype(p.size()) == before)
            return p;
    }
}

QStringView cleanPiece(QStringView p)
{
    const std::u16string_view clean = cleanPiece(std::u16string_view(p.utf16(), size_t(p.size())));
    return QStringView(clean.data(), qsizetype(clean.size()));
}

// A line as text: UTF-16 as it stands, bytes (ASCII) widened.
QString lineString(std::u16string_view line) { return QStringView(line.data(), qsizetype(line.size())).toString(); }
QString lineString(std::string_view line) { return QString::fromLatin1(line.data(), qsizetype(line.size())); }

// The value of a field that is one plain number of at most 100; -1 when it holds separators (several numbers,
// "05,12"), -2 when it is no number token at all. Both are split into their numbers.
int numberTokenValue(QStringView p)
{
    if (p.isEmpty())
        return -2;
    int value = 0;
    bool separators = false;
    for (QChar c : p) {
        if (isDigit(c)) {
            value = value * 10 + (c.unicode() - '0');
            if (value > 100)
                return -2;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            separators = true;
        } else {
            return -2;
        }
    }
    return separators ? -1 : value;
}

// The fields of a line: split at the delimiter, except inside a field that begins with a double quote (where
// two double quotes stand for one). The date may hold the delimiter itself: `dateDelimiters` of them when its
// field is not quoted.
void splitLine(QStringView line, QChar d, int dateDelimiters, std::vector<QStringView>& pieces)
{
    pieces.clear();
    const bool quotes = d != QLatin1Char('"');
    const qsizetype n = line.size();
    qsizetype i = 0;
    bool first = true;
    while (i <= n) {
        const qsizetype start = i;
        qsizetype k = i;
        while (k < n && line[k].isSpace() && line[k] != d)
            ++k;
        const bool quoted = quotes && k < n && line[k] == QLatin1Char('"');
        if (quoted) {
            ++k;
            while (k < n) {
                if (line[k] == QLatin1Char('"')) {
                    if (k + 1 < n && line[k + 1] == QLatin1Char('"')) {
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                ++k;
            }
        }
        int skip = (first && !quoted) ? dateDelimiters : 0;
        while (k < n) {
            if (line[k] == d) {
                if (skip == 0)
                    break;
                --skip;
            }
            ++k;
        }
        pieces.push_back(line.sliced(start, k - start));
        first = false;
        if (k >= n)
            break;
        i = k + 1;
        if (i == n) {
            pieces.push_back(QStringView());   // the line ends with the delimiter
            break;
        }
    }
}

// How many times the date format holds the delimiter: a date such as "June 12, 1982" spans that many more
// fields. "/" in a format stands for the locale's date separator and ":" for its time separator.
int delimitersInDate(const QString& format, QChar d)
{
    if (format.isEmpty() || d.isNull())
        return 0;
    const FormatSettings& fs = DefaultFormatSettings();
    int count = 0;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        QChar meant = c;
        if (!quoted && c == QLatin1Char('/'))
            meant = fs.dateSeparator;
        else if (!quoted && c == QLatin1Char(':'))
            meant = fs.timeSeparator;
        if (meant == d && (quoted || !c.isLetter()))   // letters outside quotes are date tokens
            ++count;
    }
    return count;
}

// The first field read as a date: by the format when one is given, else as a day number or the locale's date.
class DateFieldReader {
public:
    explicit DateFieldReader(const QString& format) : format_(format), reader_(format) {}

    DateTime read(QStringView field) const
    {
        QString unquoted;
        if (field.contains(QLatin1Char('"'))) {
            unquoted = field.toString();
            unquoted.remove(QLatin1Char('"'));
            field = QStringView(unquoted).trimmed();
        }
        // Read as it stands an empty date would be the first day of the calendar (30 December 1899).
        if (field.isEmpty())
            throw DateConvertError(QStringLiteral("The line has no date"));
        if (!format_.isEmpty())
            return reader_.read(field);
        const QString text = field.toString();
        try {
            if (auto v = DateTime::tryFromDaySerial(ParseLooseFloat(text)))
                return *v;
        } catch (const std::invalid_argument&) {
        }
        DateTime v;
        if (TextToDateTime(text, v))
            return v;
        throw DateConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    }

private:
    QString format_;
    ImportDateReader reader_;
};

// Dates (as milliseconds) to a number: an open-addressing table.
class DateMap {
public:
    void reserve(size_t n)
    {
        size_t cap = 16;
        while (cap < n * 2)
            cap *= 2;
        slots_.assign(cap, Slot{});
        mask_ = cap - 1;
        size_ = 0;
    }
    // The value of the key, or -1.
    qint64 find(qint64 key) const
    {
        if (slots_.empty())
            return -1;
        for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == Empty)
                return -1;
            if (s.key == key)
                return s.value;
        }
    }
    // Sets the value of the key (added when new).
    void set(qint64 key, qint64 value)
    {
        if ((size_ + 1) * 2 > slots_.size())
            grow();
        for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == Empty) {
                s = Slot{key, value};
                ++size_;
                return;
            }
            if (s.key == key) {
                s.value = value;
                return;
            }
        }
    }

private:
    static constexpr qint64 Empty = std::numeric_limits<qint64>::min();   // no date is that early
    struct Slot {
        qint64 key = Empty;
        qint64 value = 0;
    };
    static size_t hash(qint64 key) { return size_t((quint64(key) * 0x9E3779B97F4A7C15ull) >> 17); }
    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        reserve(std::max<size_t>(16, old.size()));
        for (const Slot& s : old)
            if (s.key != Empty)
                set(s.key, s.value);
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t size_ = 0;
};

// Dates (as milliseconds) with a number each, looked up line after line. Files list their draws in date order,
// oldest or newest first: then a new date lies beyond every date so far and is known new at once, and the rest
// is a search in a sorted list. Only dates in no order are hashed. Numbers that count the dates as they come
// (the rows of new draws) are not stored: a date's place is its number.
class DateIndex {
public:
    // The number of the date, or -1.
    qint64 find(qint64 key) const
    {
        if (order_ == Order::Hashed)
            return hash_.find(key);
        if (keys_.empty())
            return -1;
        const bool rising = order_ == Order::Rising;
        if (rising ? key > keys_.back() : key < keys_.back())
            return -1;
        const auto at = rising ? std::lower_bound(keys_.begin(), keys_.end(), key)
                               : std::lower_bound(keys_.begin(), keys_.end(), key, std::greater<qint64>());
        return (at != keys_.end() && *at == key) ? valueAt(size_t(at - keys_.begin())) : -1;
    }
    // Adds a date not yet present.
    void add(qint64 key, qint64 value)
    {
        if (order_ == Order::Hashed) {
            hash_.set(key, value);
            return;
        }
        if (keys_.size() == 1 && key < keys_.back())
            order_ = Order::Falling;
        const bool inOrder = keys_.empty() || (order_ == Order::Rising ? key > keys_.back() : key < keys_.back());
        if (inOrder) {
            if (values_.empty() && value != qint64(keys_.size())) {
                values_.resize(keys_.size());
                for (size_t i = 0; i < values_.size(); ++i)
                    values_[i] = qint64(i);
            }
            keys_.push_back(key);
            if (!values_.empty())
                values_.push_back(value);
            return;
        }
        hash_.reserve(keys_.size() * 2);
        for (size_t i = 0; i < keys_.size(); ++i)
            hash_.set(keys_[i], valueAt(i));
        hash_.set(key, value);
        std::vector<qint64>().swap(keys_);
        std::vector<qint64>().swap(values_);
        order_ = Order::Hashed;
    }
    // Many dates at once, in any order (the dates stored before the import).
    void assign(std::vector<std::pair<qint64, qint64>> entries)
    {
        std::sort(entries.begin(), entries.end());
        keys_.resize(entries.size());
        values_.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            keys_[i] = entries[i].first;
            values_[i] = entries[i].second;
        }
        order_ = Order::Rising;
    }
    void reserve(size_t n) { keys_.reserve(n); }
    bool empty() const { return order_ == Order::Hashed ? false : keys_.empty(); }

private:
    enum class Order { Rising, Falling, Hashed };
    qint64 valueAt(size_t i) const { return values_.empty() ? qint64(i) : values_[i]; }

    Order order_ = Order::Rising;
    std::vector<qint64> keys_;
    std::vector<qint64> values_;   // empty while every number is its date's place
    DateMap hash_;
};

// Where a text of the line lies in the line's texts; a field the line gives no value has none.
struct TextSpan {
    static constexpr quint32 None = 0xFFFFFFFFu;
    quint32 offset = 0;
    quint32 length = None;
    bool set() const { return length != None; }
};

// "00" to "99", for numbers written two digits a number without a division each.
constexpr char TwoDigits[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                             "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                             "8081828384858687888990919293949596979899";

// The texts of a line, written into room kept from line to line: a string cleared and grown again for every line
// would clear each byte before it is written, by a library call for a few bytes.
class LineText {
public:
    const char* data() const { return buf_.data(); }
    size_t size() const { return used_; }
    void clear() { used_ = 0; }
    // Room for n more bytes, counted as written.
    char* grow(size_t n)
    {
        if (used_ + n > buf_.size())
            buf_.resize(std::max(2 * buf_.size(), used_ + n));
        char* const at = buf_.data() + used_;
        used_ += n;
        return at;
    }
    void shrink(size_t n) { used_ -= n; }
    void append(const char* p, size_t n)
    {
        char* const at = grow(n);
        for (size_t i = 0; i < n; ++i)
            at[i] = p[i];
    }
    LineText& operator+=(char c)
    {
        *grow(1) = c;
        return *this;
    }
    LineText& operator+=(const std::string& t)
    {
        append(t.data(), t.size());
        return *this;
    }

private:
    std::string buf_ = std::string(256, '\0');
    size_t used_ = 0;
};

// Writes a number as the game's numbers text does.
class NumberWriter {
public:
    explicit NumberWriter(const GameShape& shape) : shape_(shape)
    {
        const QString& f = shape.NumberFormat;
        if (f.size() == 4 && f[0] == QLatin1Char('%') && f[1] == QLatin1Char('.') && f[2].isDigit() &&
            f[3] == QLatin1Char('d'))
            precision_ = f[2].digitValue();
    }
    void append(LineText& out, int v) const
    {
        if (v == 100 && shape_.MaxNumber == 100)
            v = 0;
        if (precision_ == 2 && v >= 0 && v < 100) {
            char* const at = out.grow(2);
            at[0] = TwoDigits[2 * v];
            at[1] = TwoDigits[2 * v + 1];
            return;
        }
        if (precision_ == 1 && v >= 0 && v < 10) {
            out += char('0' + v);
            return;
        }
        if (precision_ <= 0 || precision_ > 9 || v < 0) {
            out += NumberText(v, shape_).toStdString();
            return;
        }
        char buf[24];
        int n = 0;
        do {
            buf[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n < precision_)
            buf[n++] = '0';
        char text[24];
        for (int i = 0; i < n; ++i)
            text[i] = buf[n - 1 - i];
        out.append(text, size_t(n));
    }
    // The numbers joined by commas.
    void appendList(LineText& out, const std::vector<int>& numbers) const
    {
        if (precision_ == 2) {
            // The common text, written in place: two digits and a comma a number.
            const size_t room = 3 * numbers.size();
            char* p = out.grow(room);
            bool plain = true;
            for (int v : numbers) {
                if (v == 100 && shape_.MaxNumber == 100)
                    v = 0;
                const unsigned u = unsigned(v);
                plain = plain && u < 100;
                const unsigned at = 2 * (u < 100 ? u : 0);
                p[0] = TwoDigits[at];
                p[1] = TwoDigits[at + 1];
                p[2] = ',';
                p += 3;
            }
            if (plain) {
                out.shrink(numbers.empty() ? 0 : 1);
                return;
            }
            out.shrink(room);
        }
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (i)
                out += ',';
            append(out, numbers[i]);
        }
    }

private:
    const GameShape& shape_;
    int precision_ = 0;
};

// The values of a line, in room kept from line to line: a list cleared and grown again for every line would
// clear the room before each value is written.
class ValueList {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    int operator[](size_t i) const { return room_[i]; }
    void push_back(int v) { *room(1) = v, ++size_; }
    // Room for n values after those held; keep() then adds the first of them.
    int* room(size_t n)
    {
        if (size_ + n > room_.size())
            room_.resize(std::max(size_ + n, 2 * room_.size()));
        return room_.data() + size_;
    }
    void keep(size_t n) { size_ += n; }

private:
    std::vector<int> room_ = std::vector<int>(64);
    size_t size_ = 0;
};

// The values read from the number fields of a line: numbers, and in the full reading texts (letters of a card),
// each a value of -1 with its text at the same place of `texts`.
struct LineValues {
    ValueList values;
    std::vector<QString> texts;   // empty unless a text was read

    void clear()
    {
        values.clear();
        texts.clear();
    }
    void add(const DrawToken& t)
    {
        if (!t.isNumber() || !texts.empty()) {
            texts.resize(values.size());   // the numbers before the first text have none
            texts.push_back(t.text);
        }
        values.push_back(t.value);
    }
    QString text(size_t i) const { return i < texts.size() ? texts[i] : QString(); }
};

// Distinct numbers of lo..hi, all below 128, put in ascending order without comparing them (published numbers
// come in random order, and a comparison sort mispredicts a branch at nearly every step). False, and the numbers
// as they were, for any others: the full check then gives the reason.
bool sortDistinctInRange(std::vector<int>& numbers, int lo, int hi)
{
    // Both halves in registers: a bit array in memory would chain every number to the one before.
    quint64 low = 0, high = 0, repeated = 0;
    for (int v : numbers) {
        if (v < lo || v > hi || v < 0 || v > 127)
            return false;
        const quint64 bit = quint64(1) << (v & 63);
        const quint64 lowBit = v < 64 ? bit : 0;
        const quint64 highBit = bit ^ lowBit;
        repeated |= (low & lowBit) | (high & highBit);
        low |= lowBit;
        high |= highBit;
    }
    if (repeated != 0)
        return false;
    size_t i = 0;
    for (quint64 b = low; b != 0; b &= b - 1)
        numbers[i++] = std::countr_zero(b);
    for (quint64 b = high; b != 0; b &= b - 1)
        numbers[i++] = 64 + std::countr_zero(b);
    return true;
}

// The main numbers of a line as the game requires them; empty when they pass, else the reason.
QString mainNumbers(const LineValues& line, size_t from, size_t count, const GameShape& shape,
                    std::vector<int>& numbers)
{
    numbers.resize(count);
    // What a written 0 stands for, found once: asked of the shape for each number, its fields would be read again
    // after every number stored (an int stored might be one of them, as far as the compiler knows).
    const int zero = ReadGameNumber(0, shape);
    unsigned negative = 0;
    for (size_t i = 0; i < count; ++i) {
        const int v = line.values[from + i];
        negative |= unsigned(v < 0);
        numbers[i] = v == 0 ? zero : v;
    }
    if (negative)
        for (size_t i = 0; i < count; ++i)
            if (line.values[from + i] < 0)
                return QStringLiteral("\"%1\" is not a number").arg(line.text(from + i));
    // As many as the game draws, in its range and distinct: what the check passes, put in order here. Anything
    // else is left to the check, whose reason names the numbers in the order read.
    if (!KeepsDrawnOrder(shape) && numbers.size() == size_t(shape.NumsDrawn) &&
        sortDistinctInRange(numbers, shape.MinValue, shape.MaxNumber))
        return {};
    return CheckMainNumbers(numbers, shape, shape.NumsDrawn);
}

// The stored text of a bonus value: a card in a card-bonus game, else a number in the bonus range lo..hi.
QString bonusText(int value, const QString& text, const GameShape& shape, int lo, int hi, const NumberWriter& writer,
                  LineText& out)
{
    const bool isNumber = value >= 0;
    if (shape.BonusCard || !isNumber) {
        const QString shown = isNumber ? QString::number(value) : text;
        if (!shape.BonusCard)
            return QStringLiteral("bonus \"%1\" is not a number").arg(shown);
        const QString card = isNumber ? QString() : CardText(text);
        if (card.isEmpty())
            return QStringLiteral("bonus \"%1\" is not a card").arg(shown);
        out += card.toStdString();
        return {};
    }
    const int v = ReadGameNumber(value, shape);
    if (v < lo || v > hi)
        return QStringLiteral("bonus %1 is out of range (%2 to %3)").arg(v).arg(lo).arg(hi);
    writer.append(out, v);
    return {};
}

bool tryReadDate(const ImportDateReader& reader, std::u16string_view text, DateTime& date)
{
    return reader.tryRead(QStringView(text.data(), qsizetype(text.size())), date);
}

bool tryReadDate(const ImportDateReader& reader, std::string_view text, DateTime& date)
{
    return reader.tryRead(QLatin1StringView(text.data(), qsizetype(text.size())), date);
}

// The common line read in one pass: the date, then plain numbers of at most three digits, without quotes,
// blanks or empty fields. False leaves the line to the full reading (which gives the same result for the lines
// read here, and reads or refuses all others).
template <class View>
bool readPlainLine(View line, QChar d, const ImportDateReader& reader, ValueList& values, DateTime& date)
{
    const auto* p = line.data();
    const auto* const end = p + line.size();
    const unsigned delimiter = d.unicode();
    const auto* q = p;
    bool quote = false;
    while (q < end && code(*q) != delimiter) {
        quote = quote || *q == '"';
        ++q;
    }
    if (q == end || q == p || quote)
        return false;
    const View dateText(p, size_t(q - p));
    const unsigned last = code(dateText.back());
    if (isSpaceChar(dateText.back()) || last == Nbsp || last == '\\')
        return false;
    if (!tryReadDate(reader, dateText, date))
        return false;
    // Room for every value the rest of the line can hold (a digit and a delimiter each), written in place.
    values.clear();
    int* const read = values.room(size_t(end - q) / 2 + 1);
    size_t count = 0;
    while (q < end) {
        ++q;   // the delimiter
        if (end - q >= 4) {
            // One to three digits read without a branch a digit: numbers of one and two digits follow each other
            // at random, and a branch on each digit would be mispredicted at every other number.
            const unsigned d0 = code(q[0]) - '0', d1 = code(q[1]) - '0', d2 = code(q[2]) - '0';
            const bool two = d1 <= 9, three = two && d2 <= 9;
            const unsigned value = three ? d0 * 100 + d1 * 10 + d2 : two ? d0 * 10 + d1 : d0;
            q += 1 + int(two) + int(three);
            if (d0 > 9 || (three && code(*q) - '0' <= 9) || value > 100 || (q < end && code(*q) != delimiter))
                return false;
            read[count++] = int(value);
            continue;
        }
        int value = 0, digits = 0;
        while (q < end && *q >= '0' && *q <= '9') {
            value = value * 10 + (*q - '0');
            ++q;
            if (++digits > 3)
                return false;
        }
        if (digits == 0 || value > 100 || (q < end && code(*q) != delimiter))
            return false;
        read[count++] = value;
    }
    values.keep(count);
    return true;
}

// A text written into a field of another kind than text, as the field reads it; an invalid value when the field
// would refuse it.
QVariant tokenValue(const Field& f, const QString& token)
{
    try {
        switch (f.DataType()) {
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            if (auto v = DateTime::tryFromDaySerial(ParseLooseFloat(token)))
                return QVariant::fromValue(*v);
            return {};
        case FieldType::SmallInt:
        case FieldType::Integer:
            return qint64(ParseLooseFloat(token));
        case FieldType::Float:
            return ParseLooseFloat(token);
        default:
            return token;
        }
    } catch (const std::exception&) {
        return {};
    }
}

bool isIntegerField(const Field& f) { return f.DataType() == FieldType::Integer || f.DataType() == FieldType::SmallInt; }

DateTime keyOf(const QVariant& v, bool integerDates)
{
    if (integerDates)
        return DateTime().addDays(v.toLongLong());
    return v.value<DateTime>();
}

// Where a line lies in its text, without its line end: half the size of a view, for files of many lines.
struct LineSpan {
    quint32 start = 0;
    quint32 length = 0;
};

// Lines of a text, without their line ends (LF, CR LF or CR).
std::vector<LineSpan> splitLines(const char16_t* t, qsizetype n)
{
    std::vector<LineSpan> lines;
    lines.reserve(size_t(n / 16) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (c > u'\r')
            continue;   // most characters: no line end is above CR
        if (c == u'\n' || c == u'\r') {
            lines.push_back(LineSpan{quint32(start), quint32(i - start)});
            if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.push_back(LineSpan{quint32(start), quint32(n - start)});
    return lines;
}

// Whether the bytes are all ASCII: then UTF-8 and Latin-1 read them alike, as the characters they are.
bool isAscii(const char* p, qsizetype n)
{
    // Eight bytes at a time: files run to megabytes.
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < n; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// A byte that cleanPiece removes from the ends of a line (in ASCII).
bool isBlankByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\\'; }

// The bytes of the eight in w that equal the byte repeated in c8: their top bit set. Exact, no borrow from a
// neighbour.
quint64 bytesEqual(quint64 w, quint64 c8)
{
    constexpr quint64 Low7 = 0x7F7F7F7F7F7F7F7Full;
    const quint64 x = w ^ c8;
    return ~(((x & Low7) + Low7) | x | Low7);
}

// The line ends in the bytes p .. e as the lines are split: a CR, or an LF that does not follow a CR (`before`:
// the byte ahead of p, 0 for none).
quint64 lineEnds(const char* p, const char* e, char before)
{
    auto isEnd = [](char c, char prev) { return c == '\r' || (c == '\n' && prev != '\r'); };
    quint64 n = 0;
    if (p < e) {
        n += isEnd(*p, before);
        ++p;
    }
#if defined(__SSE2__)
    // Sixteen bytes a step.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; e - p >= 16; p += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i prev = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(w, cr),
                                          _mm_andnot_si128(_mm_cmpeq_epi8(prev, cr), _mm_cmpeq_epi8(w, lf)));
        unsigned m = unsigned(_mm_movemask_epi8(ends));   // counted in plain arithmetic, as below
        m = m - ((m >> 1) & 0x5555u);
        m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
        m = (m + (m >> 4)) & 0x0F0Fu;
        n += (m + (m >> 8)) & 0x1Fu;
    }
#endif
    constexpr quint64 Cr = 0x0D0D0D0D0D0D0D0Dull, Lf = 0x0A0A0A0A0A0A0A0Aull;
    for (; e - p >= 8; p += 8) {
        quint64 w, prev;   // prev: the same eight bytes one back, whatever the byte order
        std::memcpy(&w, p, 8);
        std::memcpy(&prev, p - 1, 8);
        const quint64 ends = bytesEqual(w, Cr) | (bytesEqual(w, Lf) & ~bytesEqual(prev, Cr));
        n += ((ends >> 7) * 0x0101010101010101ull) >> 56;   // a byte each summed in the top one: no popcount call
    }
    for (; p < e; ++p)
        n += isEnd(*p, p[-1]);
    return n;
}

// The first CR or LF in p .. e, or e. Eight bytes at a step, inline: a call to look through a line of a few
// dozen bytes costs more than the looking.
const char* lineEnd(const char* p, const char* e)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; e - p >= 16; p += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, cr), _mm_cmpeq_epi8(w, lf)));
        if (ends != 0)
            return p + std::countr_zero(unsigned(ends));
    }
#endif
    constexpr quint64 Cr = 0x0D0D0D0D0D0D0D0Dull, Lf = 0x0A0A0A0A0A0A0A0Aull;
    for (; e - p >= 8; p += 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        const quint64 ends = bytesEqual(w, Cr) | bytesEqual(w, Lf);
        if (ends != 0) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(ends) : std::countl_zero(ends);
            return p + bit / 8;
        }
    }
    while (p < e && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Whether a line holds nothing but blanks and backslashes: what cleanPiece leaves nothing of.
template <class View> bool isBlankLine(View line) { return cleanPiece(line).empty(); }

// The lines of a text in memory, up to the last that is not blank.
class TextLines {
public:
    using View = std::u16string_view;
    TextLines(const char16_t* text, qsizetype size) : text_(text), spans_(splitLines(text, size))
    {
        while (!spans_.empty() && isBlankLine(at(spans_.size() - 1)))
            spans_.pop_back();   // blank lines at the end
    }
    int count() const { return int(spans_.size()); }
    bool next(View& line)
    {
        if (next_ >= spans_.size())
            return false;
        line = at(next_++);
        return true;
    }
    QString error() const { return {}; }

private:
    View at(size_t i) const { return View(text_ + spans_[i].start, spans_[i].length); }
    const char16_t* text_;
    std::vector<LineSpan> spans_;
    size_t next_ = 0;
};

// The lines of a file of ASCII, read block by block and read where they lie: the file is never held whole, nor
// a copy of it. LF, CR LF or CR end a line, as in a text. A UTF-8 byte-order mark at the start is passed over.
class FileLines {
public:
    using View = std::string_view;
    explicit FileLines(QFile& file) : file_(file) {}

    // Reads the file through once. False when it holds a byte outside ASCII (it is then read as decoded text) or
    // cannot be read (error() says why); else count() is its number of lines up to the last that is not blank,
    // and next() starts from its first line.
    bool scan()
    {
        checkAscii_ = true;
        count_ = 0;
        if (!restart())
            return false;
        // Line ends are counted, not lines split: a block at a time, eight bytes at a step.
        quint64 ends = 0;   // in the blocks before this one
        char before = 0;    // the last byte of the block before
        for (;;) {
            const char* const p = buffer_.data() + begin_;
            const char* const e = buffer_.data() + end_;
            const char* last = e;   // after the last byte that is not blank
            while (last > p && isBlankByte(last[-1]))
                --last;
            const char* const split = last > p ? last - 1 : p;
            const quint64 head = lineEnds(p, split, before);
            if (last > p)
                count_ = int(ends + head + 1);   // the line that holds that byte
            ends += head + lineEnds(split, e, split > p ? split[-1] : before);
            if (e > p)
                before = e[-1];
            begin_ = end_;
            if (!fill())
                return false;   // unreadable, or a byte outside ASCII
            if (eof_)
                break;
        }
        checkAscii_ = false;
        return restart();
    }
    int count() const { return count_; }
    bool ascii() const { return ascii_; }
    QString error() const { return error_; }

    // The next line without its line end, valid until the next call; false at the end, when a byte outside
    // ASCII came (while scanning) or the file could not be read.
    bool next(View& line)
    {
        for (;;) {
            const char* const data = buffer_.data();
            const char* const p = data + begin_;
            const char* const e = data + end_;
            const char* const at = lineEnd(p, e);
            // A CR last in the buffer may have its LF in the bytes still to come.
            if (at < e && !(*at == '\r' && at + 1 == e && !eof_)) {
                line = View(p, size_t(at - p));
                begin_ = size_t(at - data) + 1;
                if (*at == '\r' && begin_ < end_ && data[begin_] == '\n')
                    ++begin_;   // CR LF
                return true;
            }
            // No line end here, or a CR that an LF may follow in the bytes still to come.
            if (eof_) {
                if (begin_ == end_)
                    return false;
                line = View(p, size_t(e - p));
                begin_ = end_;
                return true;
            }
            if (!fill())
                return false;
        }
    }

private:
    static constexpr size_t BlockSize = 1 << 16;

    bool restart()
    {
        begin_ = end_ = 0;
        eof_ = false;
        atStart_ = true;
        if (!file_.seek(0)) {
            error_ = file_.errorString();
            return false;
        }
        return fill();
    }

    // Moves the bytes not yet read to the front and reads more after them (a line longer than the buffer
    // doubles it). False on a read error and when a byte outside ASCII came.
    bool fill()
    {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ == buffer_.size())
            buffer_.resize(2 * buffer_.size());
        const qint64 got = file_.read(buffer_.data() + end_, qint64(buffer_.size() - end_));
        if (got < 0) {
            error_ = file_.errorString();
            return false;
        }
        if (got == 0) {
            eof_ = true;
            return true;
        }
        size_t from = end_;
        end_ += size_t(got);
        if (atStart_) {
            atStart_ = false;
            if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0)
                begin_ = from = 3;
        }
        if (checkAscii_ && !isAscii(buffer_.data() + from, qsizetype(end_ - from)))
            ascii_ = false;
        return ascii_;
    }

    QFile& file_;
    std::vector<char> buffer_ = std::vector<char>(BlockSize);
    size_t begin_ = 0;   // the bytes not yet read lie in begin_ .. end_
    size_t end_ = 0;
    bool eof_ = false;
    bool atStart_ = true;
    bool checkAscii_ = false;
    bool ascii_ = true;
    QString error_;
    int count_ = 0;
};

QString keyViolationText(const Table& t)
{
    QString index = QStringLiteral("DDATE");
    for (const IndexDef& def : t.IndexDefs())
        if (def.isUnique()) {
            index = def.name;
            break;
        }
    return QStringLiteral("Key violation: another record already has this key in the unique index '%1'").arg(index);
}

}   // namespace

QChar ImportDelimiter(const QString& delimiterText)
{
    const QString upper = delimiterText.toUpper();
    if (upper.startsWith(QLatin1String("TAB")))
        return QLatin1Char('\t');
    return upper.isEmpty() ? QChar() : upper[0];
}

QString ImportExampleLine(const QString& delimiterText, const QString& dateFormat)
{
    const QChar d = ImportDelimiter(delimiterText);
    QString date = QStringLiteral("Date");
    if (!dateFormat.trimmed().isEmpty())
        date = FormatDateTime(dateFormat, DateTime::encode(2001, 12, 31));
    QString line = date;
    for (int i = 0; i < 5; ++i)
        line += d + QLatin1Char('#');
    return line + d + QStringLiteral("...");
}

bool IsPlainNumberText(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar sep = decimalSeparator();
    for (QChar c : text)
        if (!isDigit(c) && c != sep)
            return false;
    return true;
}

double ParseLooseFloat(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar sep = decimalSeparator();
    QString t = text;
    if (!IsPlainNumberText(t)) {
        t.remove(QLatin1Char(' '));
        if (!t.contains(sep)) {
            if (t.contains(QLatin1Char(',')))
                t.replace(QLatin1Char(','), sep);
            else if (t.contains(QLatin1Char('.')))
                t.replace(QLatin1Char('.'), sep);
        }
    }
    // The converter of the C locale reads ".": the locale's separator is turned back into one.
    if (sep != QLatin1Char('.'))
        t.replace(sep, QLatin1Char('.'));
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return v;
}

bool ReadImportText(const QString& file, QString& text, QString& error) { return ReadOutsideText(file, text, error); }

QString ImportCountsText(const DrawImportResult& result)
{
    if (result.refused.isEmpty())
        return result.updated() > 0 ? QString::number(result.updated()) + QStringLiteral(" draws updated ")
                                    : QStringLiteral("No new draws to update");
    auto count = [](qsizetype n, const char* one, const char* many) {
        return IntegerDisplayText(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    QString text = count(result.updated(), "draw stored", "draws stored") + QStringLiteral(", ") +
                   count(result.refused.size(), "line refused", "lines refused");
    if (result.skipped > 0)
        text += QStringLiteral(", ") + count(result.skipped, "date already stored", "dates already stored");
    return text;
}

DrawImport::DrawImport(Table& draws, const GameShape& shape, const DrawImportOptions& options)
    : table_(draws), shape_(shape), options_(options)
{
}

DrawImportResult DrawImport::run(const QString& file)
{
    if (status)
        status(QStringLiteral("Updating Draws..."));
    DrawImportResult result;
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Beep();
        Prompt().message(MsgKind::Information, QString(),
                         QStringLiteral("Selected file does not exist! \"") + file + QLatin1Char('"'));
        result.end = ImportEnd::FileMissing;
        result.infoText = QStringLiteral("No new draws to update");
        return result;
    }
    auto unreadable = [&](const QString& error) {
        result.error = error;
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), QStringLiteral("Error loading Text :") + error);
        result.end = ImportEnd::FileUnreadable;
        result.infoText = QStringLiteral("No new draws to update");
        return result;
    };
    // A file of ASCII (after a UTF-8 byte-order mark), as draw files mostly are, is read as it stands, a block at
    // a time: no copy of it, let alone a decoded one of twice its size. Any other goes through the decoding.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return unreadable(in.errorString());
    FileLines lines(in);
    if (lines.scan())
        return runLines(lines);
    if (!lines.error().isEmpty())
        return unreadable(lines.error());
    QString text;
    if (!ReadOutsideText(file, text, result.error))
        return unreadable(result.error);
    return runText(text);
}

DrawImportResult DrawImport::runText(const QString& text)
{
    if (quint64(text.size()) > std::numeric_limits<quint32>::max()) {
        // Lines are found by 32-bit offsets; no text of draws comes near.
        DrawImportResult result;
        result.end = ImportEnd::FileUnreadable;
        result.error = QStringLiteral("The text is too large to be read as draws");
        result.infoText = QStringLiteral("No new draws to update");
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), result.error);
        return result;
    }
    TextLines lines(reinterpret_cast<const char16_t*>(text.constData()), text.size());
    return runLines(lines);
}

template <class Lines> DrawImportResult DrawImport::runLines(Lines& lines)
{
    using View = typename Lines::View;
    using Char = typename View::value_type;
    DrawImportResult result;
    auto fail = [&](ImportEnd end, const QString& info) {
        result.end = end;
        result.inserted = result.overwritten = result.skipped = 0;
        result.infoText = info;
        return result;
    };
    if (!table_.Active())
        OpenDrawDataset(table_);
    if (!table_.Active() || table_.FieldCount() < 2) {
        result.error = QStringLiteral("The draws table is not open");
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), result.error);
        return fail(ImportEnd::Failed, QStringLiteral("Updating was aborted!"));
    }
    if (status)
        status(QStringLiteral("Please wait.  Scanning draws..."));

    const QChar d = ImportDelimiter(options_.delimiterText);
    const QString format = options_.dateFormat.trimmed();
    const DateFieldReader dates(format);
    const int dateDelimiters = delimitersInDate(format, d);
    const int perDay = std::max(1, shape_.DrawsPerDay);
    const int nums = shape_.NumsDrawn;
    const int bonusCount = std::max(0, shape_.Bonus);
    const bool integerDates = isIntegerField(table_.Fields(0));
    const int fieldCount = table_.FieldCount();
    const int textFields = fieldCount - 1;
    // Field sizes of the text fields (0: no limit or not a text field).
    std::vector<int> sizes(size_t(textFields), 0);
    for (int f = 1; f < fieldCount; ++f)
        if (table_.Fields(f).DataType() == FieldType::String)
            sizes[size_t(f - 1)] = table_.Fields(f).Size();
    const NumberWriter writer(shape_);
    int bonusLow = 0, bonusHigh = 0;
    BonusRange(shape_, bonusLow, bonusHigh);

    // The dates stored, all of them: a filter on the grid must not hide a date from the key check.
    std::vector<Bookmark> storedRows;
    DateIndex stored;
    {
        const bool filtered = table_.Filtered();
        table_.CheckBrowseMode();
        if (filtered)
            table_.SetFiltered(false);
        const int count = table_.RecordCount();
        std::vector<std::pair<qint64, qint64>> keys;
        keys.reserve(size_t(count));
        storedRows.reserve(size_t(count));
        for (int r = 0; r < count; ++r) {
            keys.emplace_back(keyOf(table_.ValueAt(r, 0), integerDates).ms(), qint64(storedRows.size()));
            storedRows.push_back(table_.BookmarkAt(r));
        }
        if (filtered)
            table_.SetFiltered(true);
        stored.assign(std::move(keys));
    }
    const bool startedEmpty = stored.empty();

    const int total = lines.count();   // blank lines at the end are not read
    View raw;                          // the line being read

    LineText texts;   // the texts of the line being read, numbers and cards in ASCII
    std::vector<RowUpdate> updates;
    DateIndex planned;    // key -> new row (its place in the batch)
    DateMap rewritten;    // key -> index in updates
    DateMap drawsOfDay;   // day -> lines of that date so far
    qint64 lastDay = std::numeric_limits<qint64>::min();
    int lastDayLines = 0;
    qint64 earliestDay = std::numeric_limits<qint64>::max(), latestDay = std::numeric_limits<qint64>::min();
    std::vector<std::pair<qint64, int>> daysInOrder;   // the days so far, while none came out of order
    bool daysHashed = false;
    planned.reserve(size_t(total));
    if (perDay > 1)   // a file in date order lists each of its days here: grown by doubling, the copies would cost
        daysInOrder.reserve(size_t(total / perDay) + 1);   // as much as the rest of their reading

    std::vector<QStringView> pieces;
    std::vector<DrawToken> groups;
    LineValues tokens;
    std::vector<int> numbers;
    std::vector<TextSpan> fields(static_cast<size_t>(textFields));   // where the line's texts are
    std::vector<char> textField(size_t(fieldCount), 0);
    for (int f = 1; f < fieldCount; ++f)
        textField[size_t(f)] = table_.Fields(f).DataType() == FieldType::String;

    auto refuse = [&](int line, const QString& reason) {
        result.refused.append(ImportRefusal{line + 1, lineString(raw), reason});
    };

    // The full reading of a line: quoted fields, dates holding the delimiter, several numbers in a field, cards.
    // False when the line is refused.
    auto readFullLine = [&](int ln, QStringView line, DateTime& date) {
        splitLine(line, d, dateDelimiters, pieces);
        const QStringView dateField = cleanPiece(pieces.front());
        for (size_t i = 1; i < pieces.size(); ++i) {
            const QStringView p = cleanPiece(pieces[i]);
            if (p.isEmpty())
                continue;
            const int v = numberTokenValue(p);
            if (v >= 0) {
                tokens.add(DrawToken{v, {}});
                continue;
            }
            // In a card game a field with letters is one value: a card ("10H") or no card, never pieces.
            if (shape_.BonusCard && std::any_of(p.begin(), p.end(), [](QChar c) { return c.isLetter(); })) {
                const QString card = CardText(p);
                tokens.add(DrawToken{-1, card.isEmpty() ? p.toString().toUpper() : card});
                continue;
            }
            groups.clear();
            SplitNumberGroups(p, shape_, groups);
            for (const DrawToken& t : groups)
                tokens.add(t);
        }
        if (dateField.isEmpty() && tokens.values.empty()) {
            refuse(ln, QStringLiteral("no fields"));
            return false;
        }
        try {
            date = dates.read(dateField);
        } catch (const DateConvertError& e) {
            DebugLog(QStringLiteral("ERROR: [") + dateField.toString() + QStringLiteral("] ") + e.message());
            // Which text did not match which format, in plain words; the parser's own text went to the log.
            const QString text = dateField.toString().remove(QLatin1Char('"')).trimmed();
            QString why = e.message();
            if (!text.isEmpty() && format.isEmpty())
                why = QStringLiteral("\"%1\" is no date or day number").arg(text);
            else if (!text.isEmpty() && why.startsWith(QLatin1String("On format:")))
                why = QStringLiteral("\"%1\" does not match the format \"%2\"").arg(text, format);
            else if (!text.isEmpty())
                why = QStringLiteral("\"%1\" read by the format \"%2\" is no day of the calendar").arg(text, format);
            refuse(ln, QStringLiteral("date not readable: ") + why);
            return false;
        }
        return true;
    };
    const ImportDateReader dateReader(format);
    const bool plainLines = dateDelimiters == 0 && !shape_.BonusCard && dateReader.readsItself() && !d.isNull() &&
                            !d.isDigit() && !d.isSpace() && d != QLatin1Char('"');

    // The new rows go into a batch as their lines are read: out of the view until every line is read, dropped
    // when the run stops, added in one step at the end.
    std::optional<TableBatch> batch;
    auto writeFields = [&] {
        for (int f = 1; f < fieldCount; ++f) {
            const TextSpan& s = fields[size_t(f - 1)];
            if (!s.set())
                continue;
            const char* chars = texts.data() + s.offset;
            if (textField[size_t(f)]) {
                batch->SetLatin1(f, chars, int(s.length));
                continue;
            }
            const QVariant v = tokenValue(table_.Fields(f), QString::fromLatin1(chars, qsizetype(s.length)));
            if (v.isValid())
                batch->SetValue(f, v);
            else
                batch->SetNull(f);
        }
    };
    try {
        batch.emplace(table_);
        batch->Reserve(total);
        for (int ln = 0; ln < total; ++ln) {
            if (progress && ln % ProgressEvery == 0 && !progress(ln, total))
                return fail(ImportEnd::Cancelled, QStringLiteral("Updating was cancelled - no draws were changed"));
            if (!lines.next(raw)) {
                // The file could not be read to its end (it was readable a moment ago).
                result.error = lines.error();
                Beep();
                Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                                 QStringLiteral("Error loading Text :") + result.error);
                return fail(ImportEnd::FileUnreadable, QStringLiteral("No new draws to update"));
            }
            const View line = cleanPiece(raw);
            tokens.clear();
            DateTime date;
            if (!plainLines || !readPlainLine(line, d, dateReader, tokens.values, date)) {
                tokens.clear();
                // The full reading takes the line as text; a line of bytes is made one first.
                QString bytesLine;
                QStringView lineText;
                if constexpr (std::is_same_v<Char, char16_t>) {
                    lineText = QStringView(line.data(), qsizetype(line.size()));
                } else {
                    bytesLine = lineString(line);
                    lineText = bytesLine;
                }
                if (d.isNull() || !lineText.contains(d)) {
                    Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                                     QStringLiteral("Delimiter \"") + (d.isNull() ? QString() : QString(d)) +
                                         QStringLiteral("\" could not be found!"));
                    result.stopLine = ln + 1;
                    return fail(ImportEnd::NoDelimiter,
                                QStringLiteral("Line %1 has no delimiter - no draws were changed").arg(ln + 1));
                }
                if (!readFullLine(ln, lineText, date))
                    continue;
            }
            if (!IsDrawDateInRange(date)) {
                refuse(ln, DrawDateRangeError(date));
                continue;
            }

            const DateTime day = dayOf(date);
            int slot = 1;
            if (perDay > 1) {
                // The lines of a day mostly follow one another.
                if (day.ms() != lastDay) {
                    if (lastDay != std::numeric_limits<qint64>::min()) {
                        if (daysHashed)
                            drawsOfDay.set(lastDay, lastDayLines);
                        else
                            daysInOrder.emplace_back(lastDay, lastDayLines);
                    }
                    lastDay = day.ms();
                    // A day before or after every day so far (a file in date order) has no lines yet; the days
                    // are hashed from the first that is not.
                    const bool within = lastDay >= earliestDay && lastDay <= latestDay;
                    if (within && !daysHashed) {
                        for (const auto& [known, lines] : daysInOrder)
                            drawsOfDay.set(known, lines);
                        daysInOrder = {};
                        daysHashed = true;
                    }
                    lastDayLines = within ? int(std::max<qint64>(0, drawsOfDay.find(lastDay))) : 0;
                    earliestDay = std::min(earliestDay, lastDay);
                    latestDay = std::max(latestDay, lastDay);
                }
                slot = ++lastDayLines;
            }

            // The numbers and the bonus numbers: with exactly as many values as the game draws there is no bonus;
            // else values beyond numbers + bonus count are dropped and the last bonus-count values are the bonus.
            const size_t values = tokens.values.size();
            size_t mainCount = values, bonusFrom = values, bonusTo = values;
            if (int(values) != nums) {
                const size_t kept = std::min(values, size_t(nums + bonusCount));
                const size_t k = std::min(size_t(bonusCount), kept);
                mainCount = kept - k;
                bonusFrom = kept - k;
                bonusTo = kept;
            }
            QString reason = mainNumbers(tokens, 0, mainCount, shape_, numbers);
            texts.clear();
            std::fill(fields.begin(), fields.end(), TextSpan{});
            if (reason.isEmpty()) {
                writer.appendList(texts, numbers);
                fields[0] = TextSpan{0, quint32(texts.size())};
                if (sizes[0] > 0 && int(texts.size()) > sizes[0])
                    reason = QStringLiteral("the numbers do not fit the draws table (%1 characters)").arg(sizes[0]);
            }
            for (size_t b = bonusFrom; b < bonusTo && reason.isEmpty(); ++b) {
                const quint32 at = quint32(texts.size());
                reason = bonusText(tokens.values[b], tokens.text(b), shape_, bonusLow, bonusHigh, writer, texts);
                const size_t f = 1 + b - bonusFrom;
                // A bonus the table has no field for, or whose field is too narrow, is left out.
                if (reason.isEmpty() && f < fields.size() &&
                    (sizes[f] == 0 || int(texts.size() - at) <= sizes[f]))
                    fields[f] = TextSpan{at, quint32(texts.size() - at)};
            }
            if (!reason.isEmpty()) {
                refuse(ln, reason);
                continue;
            }
            if (slot > perDay) {
                refuse(ln, QStringLiteral("no free draw slot on that day"));
                continue;
            }
            const DateTime key = perDay > 1 ? day.addMinutes(slot - 1) : day;
            const DateTime stamp = integerDates ? day : key;

            const qint64 inFile = planned.find(key.ms());
            const qint64 inTable = stored.find(key.ms());
            if (startedEmpty && inFile >= 0) {
                // Appending the date a second time: the table's unique index refuses the row.
                result.postError = true;
                Beep();
                const MsgButton answer =
                    Prompt().ask(MsgKind::Error, QStringLiteral("Error"),
                                 QStringLiteral("Error: ") + keyViolationText(table_) +
                                     QStringLiteral("\r\nContinue ?"),
                                 mbYesNo, mbYes);
                if (answer != mbYes) {
                    Prompt().message(MsgKind::Information, QString(), QStringLiteral("Updating was aborted!"));
                    return fail(ImportEnd::Aborted, QStringLiteral("Updating was aborted!"));
                }
                refuse(ln, QStringLiteral("the date is already in the file"));
                continue;
            }
            if (inFile < 0 && inTable < 0) {
                planned.add(key.ms(), qint64(batch->Count()));
                batch->AddRow();
                if (integerDates)
                    batch->SetInteger(0, stamp.dayNumber());
                else
                    batch->SetDateTime(0, stamp);
                writeFields();
                ++result.inserted;
                continue;
            }
            if (!options_.overwrite) {
                ++result.skipped;
                continue;
            }
            ++result.overwritten;
            if (inFile >= 0) {
                batch->EditRow(int(inFile));   // a later line of the date rewrites the values it gives
                writeFields();
                continue;
            }
            RowValues row(static_cast<size_t>(fieldCount));   // the date stays
            for (int f = 1; f < fieldCount; ++f) {
                const TextSpan& s = fields[size_t(f - 1)];
                if (!s.set())
                    continue;
                const QString value = QString::fromLatin1(texts.data() + s.offset, qsizetype(s.length));
                row[size_t(f)] = sizes[size_t(f - 1)] > 0 || table_.Fields(f).DataType() == FieldType::String
                                     ? QVariant(value)
                                     : tokenValue(table_.Fields(f), value);
            }
            const qint64 again = rewritten.find(key.ms());
            if (again >= 0) {
                RowValues& earlier = updates[size_t(again)].values;
                for (size_t f = 1; f < row.size(); ++f)
                    if (row[f].isValid())
                        earlier[f] = row[f];
                continue;
            }
            rewritten.set(key.ms(), qint64(updates.size()));
            updates.push_back(RowUpdate{storedRows[size_t(inTable)], std::move(row)});
        }
        if (progress && !progress(total, total))
            return fail(ImportEnd::Cancelled, QStringLiteral("Updating was cancelled - no draws were changed"));

        if (batch->Count() > 0 || !updates.empty())
            CommitRowChanges(table_, updates, *batch);
    } catch (const TableError& e) {
        result.error = e.message();
        DebugLog(QStringLiteral("ERROR: RunDrawImport [") + table_.FileName() + QStringLiteral("] ") + e.message());
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("The draws could not be stored: ") + e.message() +
                             QStringLiteral("\r\nNo draws were changed."));
        return fail(ImportEnd::Failed, QStringLiteral("Updating failed - no draws were changed"));
    }
    for (const ImportRefusal& r : result.refused)
        DebugLog(QStringLiteral("Import: line %1 not stored (%2): %3").arg(r.line).arg(r.reason, r.text));

    result.infoText = ImportCountsText(result);
    if (!result.postError)
        result.infoText += QStringLiteral(" - Finished");
    return result;
}
