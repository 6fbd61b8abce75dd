#pragma once
#include "common/DateTime.h"
#include "common/GameShape.h"
#include "data/DrawLineDate.h"
#include "data/DrawValues.h"
#include "data/ImportDateReader.h"

#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <string_view>
#include <vector>

// Splitting a draw line into its date and its values, in each form draws come in: a file of the user's
// (DrawImport.h: a delimiter, quotes, a date that may hold the delimiter, several numbers in a field), a server's
// draw file (ServerDraws.h: ";" between positional fields) and the clipboard window's draw lines
// (ClipboardLines.h: three blanks between the fields). A line of a file is read as its bytes (ASCII, in a
// std::string_view) or as text (std::u16string_view); both give the same.
namespace drawlines {

constexpr char16_t Nbsp = 0x00A0;

// A character's code whatever type holds it (bytes of a file above 127 read as Latin-1).
inline unsigned code(char c) { return static_cast<unsigned char>(c); }
inline unsigned code(char16_t c) { return c; }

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

inline QStringView cleanPiece(QStringView p)
{
    const std::u16string_view clean = cleanPiece(std::u16string_view(p.utf16(), size_t(p.size())));
    return QStringView(clean.data(), qsizetype(clean.size()));
}

// A line as text: UTF-16 as it stands, bytes (ASCII) widened.
inline QString lineString(std::u16string_view line) { return QStringView(line.data(), qsizetype(line.size())).toString(); }
inline QString lineString(std::string_view line) { return QString::fromLatin1(line.data(), qsizetype(line.size())); }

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

// The values read from the number fields of a line: numbers, and texts (letters of a card, or what is no number),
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

// ---------------------------------------------------------------- a file of the user's

// The value of a field that is one plain number of at most 100; -1 when it holds separators (several numbers,
// "05,12"), -2 when it is no number token at all. Both are split into their numbers.
int numberTokenValue(QStringView p);

// The fields of a line: split at the delimiter, except inside a field that begins with a double quote (where
// two double quotes stand for one). The date may hold the delimiter itself: `dateDelimiters` of them when its
// field is not quoted.
void splitLine(QStringView line, QChar d, int dateDelimiters, std::vector<QStringView>& pieces);

// How many times the date format holds the delimiter: a date such as "June 12, 1982" spans that many more
// fields. "/" in a format stands for the locale's date separator and ":" for its time separator.
int delimitersInDate(const QString& format, QChar d);

// The full reading of a line: quoted fields, dates holding the delimiter, several numbers in a field, cards.
class FieldSplitter {
public:
    FieldSplitter(QChar delimiter, const QString& dateFormat, const GameShape& shape);

    // The values of the line's number fields go to `values`, in order; returns the date field.
    QStringView split(QStringView line, LineValues& values);
    int dateDelimiters() const { return dateDelimiters_; }

private:
    QChar d_;
    int dateDelimiters_ = 0;
    bool cards_ = false;
    GameShape shape_;
    std::vector<QStringView> pieces_;
    std::vector<DrawToken> groups_;
};

// Whether lines may be read by readPlainLine: a delimiter that no date or number holds, a date the reader reads
// itself that does not hold the delimiter, no card bonus.
bool readsPlainLines(QChar d, int dateDelimiters, const GameShape& shape, const ImportDateReader& reader);

// The common line read in one pass: the date, then plain numbers of at most three digits, without quotes,
// blanks or empty fields. False leaves the line to the full reading (which gives the same result for the lines
// read here, and reads or refuses all others).
// Inlined where lines are read, so that the date and the count stay in registers.
template <class View>
[[gnu::always_inline]] inline bool readPlainLine(View line, QChar d, LineDates<View>& dates, ValueList& values,
                                                 DateTime& date)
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
    if (!dates.read(dateText, date))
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

// ---------------------------------------------------------------- a server's draw file

// The fields of a line: split at ";", each trimmed (empty ones count).
QStringList SplitServerLine(const QString& line);

// The numbers of a server's DRAW field. Separated numbers are read whole ("1,2,49"); a run of digits without
// separators is cut as typed numbers are ("010203", or one digit each in digit games). Empty when read (a text
// that is no number stands in `values` with its text), else why not.
QString ServerNumberValues(QStringView field, const GameShape& shape, LineValues& values);

// A server's bonus field as one value: a number of at most three digits, else its text (always in a card game).
DrawToken ServerBonusValue(const QString& field, const GameShape& shape);

// ---------------------------------------------------------------- the clipboard window's draw lines

struct ClipboardDrawFields {
    QString date;
    QString numbers;
    QStringList bonus;   // the values written apart after the numbers
};

// The date is the text before the first three blanks, else before the first tab, else up to the first blank after
// `dateLength` characters. After three blanks in a game with bonus numbers, the next field is the numbers and each
// further one a bonus value; otherwise all the rest is the numbers.
ClipboardDrawFields SplitClipboardDrawLine(const QString& line, bool bonusApart, int dateLength);

}   // namespace drawlines
