#include "data/DrawImport.h"

#include "common/DateTime.h"
#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawFiles.h"
#include "data/DrawValues.h"
#include "data/ImportDateReader.h"
#include "data/TableCommit.h"
#include "data/table/TableBatch.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

namespace {

constexpr char16_t Nbsp = 0x00A0;
constexpr int ProgressEvery = 512;

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

QChar decimalSeparator() { return DefaultFormatSettings().decimalSeparator; }

// A field of the line: trailing backslashes, blanks and non-breaking spaces removed.
QStringView cleanPiece(QStringView p)
{
    for (;;) {
        const qsizetype before = p.size();
        while (!p.isEmpty() && p.back() == QLatin1Char('\\'))
            p.chop(1);
        while (!p.isEmpty() && (p.front().isSpace() || p.front().unicode() == Nbsp))
            p = p.sliced(1);
        while (!p.isEmpty() && (p.back().isSpace() || p.back().unicode() == Nbsp))
            p.chop(1);
        if (p.size() == before)
            return p;
    }
}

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
// is a search in a sorted list. Only dates in no order are hashed.
class DateIndex {
public:
    // The number of the date, or -1.
    qint64 find(qint64 key) const
    {
        if (order_ == Order::Hashed)
            return hash_.find(key);
        if (list_.empty())
            return -1;
        const bool rising = order_ == Order::Rising;
        if (rising ? key > list_.back().first : key < list_.back().first)
            return -1;
        const auto at = rising ? std::lower_bound(list_.begin(), list_.end(), key,
                                                  [](const Entry& e, qint64 k) { return e.first < k; })
                               : std::lower_bound(list_.begin(), list_.end(), key,
                                                  [](const Entry& e, qint64 k) { return e.first > k; });
        return (at != list_.end() && at->first == key) ? at->second : -1;
    }
    // Adds a date not yet present.
    void add(qint64 key, qint64 value)
    {
        if (order_ == Order::Hashed) {
            hash_.set(key, value);
            return;
        }
        if (list_.size() == 1 && key < list_.back().first)
            order_ = Order::Falling;
        const bool inOrder = list_.empty() || (order_ == Order::Rising ? key > list_.back().first
                                                                      : key < list_.back().first);
        if (inOrder) {
            list_.emplace_back(key, value);
            return;
        }
        hash_.reserve(list_.size() * 2);
        for (const Entry& e : list_)
            hash_.set(e.first, e.second);
        hash_.set(key, value);
        std::vector<Entry>().swap(list_);
        order_ = Order::Hashed;
    }
    // Many dates at once, in any order (the dates stored before the import).
    void assign(std::vector<std::pair<qint64, qint64>> entries)
    {
        std::sort(entries.begin(), entries.end());
        list_ = std::move(entries);
        order_ = Order::Rising;
    }
    void reserve(size_t n) { list_.reserve(n); }
    bool empty() const { return order_ == Order::Hashed ? false : list_.empty(); }

private:
    using Entry = std::pair<qint64, qint64>;
    enum class Order { Rising, Falling, Hashed };
    Order order_ = Order::Rising;
    std::vector<Entry> list_;
    DateMap hash_;
};

// The texts of the new rows in one buffer: numbers and cards are plain ASCII, written into the table as such.
struct NewRows {
    struct Span {
        quint32 offset = 0;
        quint32 length = 0;
        bool set = false;
    };
    int textFields = 0;   // the fields after the date
    std::vector<DateTime> dates;
    std::vector<Span> spans;
    std::string text;
    size_t kept = 0;   // where the texts of the rows end: a line writes its texts after them, in place

    size_t count() const { return dates.size(); }
    Span* row(size_t r) { return spans.data() + r * size_t(textFields); }
    // The texts of the line being read, with spans counted from their start; a line not kept leaves nothing.
    void startLine() { text.resize(kept); }
    size_t lineSize() const { return text.size() - kept; }
    const char* lineData() const { return text.data() + kept; }
    void add(DateTime date, const std::vector<NewRows::Span>& fields)
    {
        dates.push_back(date);
        const quint32 base = quint32(kept);
        for (int f = 0; f < textFields; ++f) {
            Span s = fields[size_t(f)];
            s.offset += base;
            spans.push_back(s);
        }
        kept = text.size();
    }
    // A later line of the same date rewrites the values it gives.
    void rewrite(size_t r, const std::vector<NewRows::Span>& fields)
    {
        const quint32 base = quint32(kept);
        Span* target = row(r);
        for (int f = 0; f < textFields; ++f)
            if (fields[size_t(f)].set) {
                target[f] = fields[size_t(f)];
                target[f].offset += base;
            }
        kept = text.size();
    }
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
    void append(std::string& out, int v) const
    {
        if (v == 100 && shape_.MaxNumber == 100)
            v = 0;
        if (precision_ == 2 && v >= 0 && v < 100) {
            const char two[2] = {char('0' + v / 10), char('0' + v % 10)};
            out.append(two, 2);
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

private:
    const GameShape& shape_;
    int precision_ = 0;
};

// Puts distinct numbers of 0 to 127 in ascending order without comparing them (published numbers come in random
// order, and a comparison sort mispredicts a branch at nearly every step); false, and the numbers as they were,
// for any others.
bool sortDistinct(std::vector<int>& numbers)
{
    quint64 bits[2] = {0, 0};
    for (int v : numbers) {
        if (v < 0 || v > 127)
            return false;
        bits[v >> 6] |= quint64(1) << (v & 63);
    }
    if (size_t(std::popcount(bits[0]) + std::popcount(bits[1])) != numbers.size())
        return false;   // a repeat: the check names it
    size_t i = 0;
    for (int half = 0; half < 2; ++half)
        for (quint64 b = bits[half]; b != 0; b &= b - 1)
            numbers[i++] = half * 64 + std::countr_zero(b);
    return true;
}

// The main numbers of a line as the game requires them; empty when they pass, else the reason.
QString mainNumbers(std::span<const DrawToken> tokens, const GameShape& shape, std::vector<int>& numbers)
{
    numbers.clear();
    for (const DrawToken& t : tokens) {
        if (!t.isNumber())
            return QStringLiteral("\"%1\" is not a number").arg(t.text);
        numbers.push_back(ReadGameNumber(t.value, shape));
    }
    if (!KeepsDrawnOrder(shape) && numbers.size() <= 16 && sortDistinct(numbers)) {
        // Sorted here, the check passes them on as they are. Its reason for a refused line names numbers in the
        // order read, so that one is taken from the numbers as read.
        QString reason = CheckMainNumbers(numbers, shape, shape.NumsDrawn);
        if (reason.isEmpty())
            return reason;
        numbers.clear();
        for (const DrawToken& t : tokens)
            numbers.push_back(ReadGameNumber(t.value, shape));
    }
    return CheckMainNumbers(numbers, shape, shape.NumsDrawn);
}

// The stored text of a bonus value: a card in a card-bonus game, else a number in the bonus range.
QString bonusText(const DrawToken& t, const GameShape& shape, const NumberWriter& writer, std::string& out)
{
    if (shape.BonusCard || !t.isNumber()) {
        const QString shown = t.isNumber() ? QString::number(t.value) : t.text;
        if (!shape.BonusCard)
            return QStringLiteral("bonus \"%1\" is not a number").arg(shown);
        const QString card = t.isNumber() ? QString() : CardText(t.text);
        if (card.isEmpty())
            return QStringLiteral("bonus \"%1\" is not a card").arg(shown);
        out += card.toStdString();
        return {};
    }
    int lo = 0, hi = 0;
    BonusRange(shape, lo, hi);
    const int v = ReadGameNumber(t.value, shape);
    if (v < lo || v > hi)
        return QStringLiteral("bonus %1 is out of range (%2 to %3)").arg(v).arg(lo).arg(hi);
    writer.append(out, v);
    return {};
}

// The common line read in one pass: the date, then plain numbers of at most three digits, without quotes,
// blanks or empty fields. False leaves the line to the full reading (which gives the same result for the lines
// read here, and reads or refuses all others).
bool readPlainLine(QStringView line, QChar d, const ImportDateReader& reader, std::vector<DrawToken>& tokens,
                   DateTime& date)
{
    const QChar* p = line.data();
    const QChar* const end = p + line.size();
    const QChar* q = p;
    bool quote = false;
    while (q < end && *q != d) {
        quote = quote || *q == QLatin1Char('"');
        ++q;
    }
    if (q == end || q == p || quote)
        return false;
    const QStringView dateText(p, q - p);
    const QChar last = dateText.back();
    if (last.isSpace() || last.unicode() == Nbsp || last == QLatin1Char('\\'))
        return false;
    if (!reader.tryRead(dateText, date))
        return false;
    while (q < end) {
        ++q;   // the delimiter
        int value = 0, digits = 0;
        while (q < end && q->unicode() >= '0' && q->unicode() <= '9') {
            value = value * 10 + (q->unicode() - '0');
            ++q;
            if (++digits > 3)
                return false;
        }
        if (digits == 0 || value > 100 || (q < end && *q != d))
            return false;
        tokens.push_back(DrawToken{value, {}});
    }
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

// Lines of a text, without their line ends (LF, CR LF or CR), found in one pass.
std::vector<QStringView> splitLines(const QString& text)
{
    std::vector<QStringView> lines;
    const QStringView all(text);
    const char16_t* const t = all.utf16();
    const qsizetype n = all.size();
    lines.reserve(size_t(n / 16) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (c > u'\r')
            continue;   // most characters: no line end is above CR
        if (c == u'\n' || c == u'\r') {
            lines.push_back(all.sliced(start, i - start));
            if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.push_back(all.sliced(start));
    return lines;
}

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

bool ReadImportText(const QString& file, QString& text, QString& error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        error = in.errorString();
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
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
    QString text;
    if (!ReadImportText(file, text, result.error)) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), QStringLiteral("Error loading Text :") + result.error);
        result.end = ImportEnd::FileUnreadable;
        result.infoText = QStringLiteral("No new draws to update");
        return result;
    }
    return runText(text);
}

DrawImportResult DrawImport::runText(const QString& text)
{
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

    std::vector<QStringView> lines = splitLines(text);
    while (!lines.empty() && cleanPiece(lines.back()).isEmpty())
        lines.pop_back();   // blank lines at the end
    const int total = int(lines.size());

    NewRows inserts;
    inserts.textFields = textFields;
    inserts.dates.reserve(size_t(total));
    inserts.spans.reserve(size_t(total) * size_t(textFields));
    inserts.text.reserve(size_t(total) * size_t(3 * nums + 3 * bonusCount + 2));
    std::vector<RowUpdate> updates;
    DateIndex planned;    // key -> row of inserts
    DateMap rewritten;    // key -> index in updates
    DateMap drawsOfDay;   // day -> lines of that date so far
    qint64 lastDay = std::numeric_limits<qint64>::min();
    int lastDayLines = 0;
    planned.reserve(size_t(total));

    std::vector<QStringView> pieces;
    std::vector<DrawToken> tokens;
    std::vector<int> numbers;
    std::vector<NewRows::Span> fields(static_cast<size_t>(textFields));   // where the line's texts are

    auto refuse = [&](int line, const QString& reason) {
        result.refused.append(ImportRefusal{line + 1, lines[size_t(line)].toString(), reason});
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
                tokens.push_back(DrawToken{v, {}});
                continue;
            }
            // In a card game a field with letters is one value: a card ("10H") or no card, never pieces.
            if (shape_.BonusCard && std::any_of(p.begin(), p.end(), [](QChar c) { return c.isLetter(); })) {
                const QString card = CardText(p);
                tokens.push_back(DrawToken{-1, card.isEmpty() ? p.toString().toUpper() : card});
                continue;
            }
            SplitNumberGroups(p, shape_, tokens);
        }
        if (dateField.isEmpty() && tokens.empty()) {
            refuse(ln, QStringLiteral("no fields"));
            return false;
        }
        try {
            date = dates.read(dateField);
        } catch (const DateConvertError& e) {
            DebugLog(QStringLiteral("ERROR: [") + dateField.toString() + QStringLiteral("] ") + e.message());
            refuse(ln, QStringLiteral("date not readable: ") + e.message());
            return false;
        }
        return true;
    };
    const ImportDateReader dateReader(format);
    const bool plainLines = dateDelimiters == 0 && !shape_.BonusCard && dateReader.readsItself() && !d.isNull() &&
                            !d.isDigit() && !d.isSpace() && d != QLatin1Char('"');

    for (int ln = 0; ln < total; ++ln) {
        if (progress && ln % ProgressEvery == 0 && !progress(ln, total))
            return fail(ImportEnd::Cancelled, QStringLiteral("Updating was cancelled - no draws were changed"));
        const QStringView line = cleanPiece(lines[size_t(ln)]);
        tokens.clear();
        DateTime date;
        if (!plainLines || !readPlainLine(line, d, dateReader, tokens, date)) {
            tokens.clear();
            if (d.isNull() || !line.contains(d)) {
                Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                                 QStringLiteral("Delimiter \"") + (d.isNull() ? QString() : QString(d)) +
                                     QStringLiteral("\" could not be found!"));
                result.stopLine = ln + 1;
                return fail(ImportEnd::NoDelimiter,
                            QStringLiteral("Line %1 has no delimiter - no draws were changed").arg(ln + 1));
            }
            if (!readFullLine(ln, line, date))
                continue;
        }

        const DateTime day = date.datePart();
        int slot = 1;
        if (perDay > 1) {
            // The lines of a day mostly follow one another.
            if (day.ms() != lastDay) {
                if (lastDay != std::numeric_limits<qint64>::min())
                    drawsOfDay.set(lastDay, lastDayLines);
                lastDay = day.ms();
                lastDayLines = int(std::max<qint64>(0, drawsOfDay.find(lastDay)));
            }
            slot = ++lastDayLines;
        }

        // The numbers and the bonus numbers: with exactly as many values as the game draws there is no bonus;
        // else values beyond numbers + bonus count are dropped and the last bonus-count values are the bonus.
        // Both are parts of the tokens read, not copies.
        std::span<const DrawToken> mainTokens(tokens);
        std::span<const DrawToken> bonusTokens;
        if (int(tokens.size()) != nums) {
            const size_t kept = std::min(tokens.size(), size_t(nums + bonusCount));
            const size_t k = std::min(size_t(bonusCount), kept);
            mainTokens = mainTokens.first(kept - k);
            bonusTokens = std::span<const DrawToken>(tokens).subspan(kept - k, k);
        }
        QString reason = mainNumbers(mainTokens, shape_, numbers);
        inserts.startLine();
        std::fill(fields.begin(), fields.end(), NewRows::Span{});
        if (reason.isEmpty()) {
            for (size_t i = 0; i < numbers.size(); ++i) {
                if (i)
                    inserts.text += ',';
                writer.append(inserts.text, numbers[i]);
            }
            fields[0] = NewRows::Span{0, quint32(inserts.lineSize()), true};
            if (sizes[0] > 0 && int(inserts.lineSize()) > sizes[0])
                reason = QStringLiteral("the numbers do not fit the draws table (%1 characters)").arg(sizes[0]);
        }
        for (size_t b = 0; b < bonusTokens.size() && reason.isEmpty(); ++b) {
            const quint32 at = quint32(inserts.lineSize());
            reason = bonusText(bonusTokens[b], shape_, writer, inserts.text);
            const size_t f = 1 + b;
            // A bonus the table has no field for, or whose field is too narrow, is left out.
            if (reason.isEmpty() && f < fields.size() &&
                (sizes[f] == 0 || int(inserts.lineSize() - at) <= sizes[f]))
                fields[f] = NewRows::Span{at, quint32(inserts.lineSize() - at), true};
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
                             QStringLiteral("Error: ") + keyViolationText(table_) + QStringLiteral("\r\nContinue ?"),
                             mbYesNo, mbYes);
            if (answer != mbYes) {
                Prompt().message(MsgKind::Information, QString(), QStringLiteral("Updating was aborted!"));
                return fail(ImportEnd::Aborted, QStringLiteral("Updating was aborted!"));
            }
            refuse(ln, QStringLiteral("the date is already in the file"));
            continue;
        }
        if (inFile < 0 && inTable < 0) {
            planned.add(key.ms(), qint64(inserts.count()));
            inserts.add(stamp, fields);
            ++result.inserted;
            continue;
        }
        if (!options_.overwrite) {
            ++result.skipped;
            continue;
        }
        ++result.overwritten;
        if (inFile >= 0) {
            inserts.rewrite(size_t(inFile), fields);
            continue;
        }
        RowValues row(static_cast<size_t>(fieldCount));   // the date stays
        for (int f = 1; f < fieldCount; ++f) {
            const NewRows::Span& s = fields[size_t(f - 1)];
            if (!s.set)
                continue;
            const QString value = QString::fromLatin1(inserts.lineData() + s.offset, qsizetype(s.length));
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

    if (inserts.count() > 0 || !updates.empty()) {
        try {
            std::vector<char> textField(size_t(fieldCount), 0);
            for (int f = 1; f < fieldCount; ++f)
                textField[size_t(f)] = table_.Fields(f).DataType() == FieldType::String;
            CommitRowChanges(table_, updates, inserts.count(), [&](TableBatch& batch) {
                for (size_t r = 0; r < inserts.count(); ++r) {
                    batch.AddRow();
                    if (integerDates)
                        batch.SetInteger(0, inserts.dates[r].dayNumber());
                    else
                        batch.SetDateTime(0, inserts.dates[r]);
                    const NewRows::Span* spans = inserts.row(r);
                    for (int f = 1; f < fieldCount; ++f) {
                        const NewRows::Span& s = spans[f - 1];
                        if (!s.set)
                            continue;
                        const char* chars = inserts.text.data() + s.offset;
                        if (textField[size_t(f)]) {
                            batch.SetLatin1(f, chars, int(s.length));
                        } else {
                            const QVariant v = tokenValue(table_.Fields(f), QString::fromLatin1(chars, qsizetype(s.length)));
                            if (v.isValid())
                                batch.SetValue(f, v);
                        }
                    }
                }
            });
        } catch (const TableError& e) {
            result.error = e.message();
            DebugLog(QStringLiteral("ERROR: RunDrawImport [") + table_.FileName() + QStringLiteral("] ") + e.message());
            Beep();
            Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                             QStringLiteral("The draws could not be stored: ") + e.message() +
                                 QStringLiteral("\r\nNo draws were changed."));
            return fail(ImportEnd::Failed, QStringLiteral("Updating failed - no draws were changed"));
        }
    }
    for (const ImportRefusal& r : result.refused)
        DebugLog(QStringLiteral("Import: line %1 not stored (%2): %3").arg(r.line).arg(r.reason, r.text));

    result.infoText = result.updated() > 0 ? QString::number(result.updated()) + QStringLiteral(" draws updated ")
                                           : QStringLiteral("No new draws to update");
    if (!result.postError)
        result.infoText += QStringLiteral(" - Finished");
    return result;
}
