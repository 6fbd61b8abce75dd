#pragma once
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "data/DrawLineSplit.h"
#include "data/DrawValues.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

class Table;

// Checking the numbers of a draw line against the game and writing the texts they are stored as: the main
// numbers exactly as many as the game draws, in its range, without repeats (digit games excepted), sorted unless
// the game keeps the drawn order; a bonus in the bonus range or, in a card game, a card. A file of the user's
// (DrawImport.h) and a server's draw file (ServerDraws.h) are checked alike, field by field (DrawTexts); the
// clipboard window's draw lines (ClipboardLines.h) read numbers beyond those drawn as the bonus.
namespace drawlines {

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

    // Whether numbers below 100 are written with two digits ("%.2d", the common numbers text).
    bool twoDigits() const { return precision_ == 2; }

private:
    const GameShape& shape_;
    int precision_ = 0;
};

// The texts a draw is stored as, field by field: DRAW (field 1), then the bonus fields. Written into room kept
// from line to line; cleared for each line.
class DrawTexts {
public:
    DrawTexts(const GameShape& shape, Table& draws);
    DrawTexts(const DrawTexts&) = delete;
    DrawTexts& operator=(const DrawTexts&) = delete;

    void clear()
    {
        texts_.clear();
        std::fill(spans_.begin(), spans_.end(), Span{});
    }
    // A line of a file: with exactly as many values as the game draws there is no bonus; else values beyond
    // numbers + bonus count are dropped and the last bonus-count values are the bonus. A bonus the table has no
    // field for, or whose field is too narrow, is left out. Empty when the draw passes, else the reason.
    QString readFileLine(const LineValues& values);
    // DRAW from values[from, from + count). Empty when they pass, else the reason.
    QString addNumbers(const LineValues& values, size_t from, size_t count);
    // A bonus value for the field (2...), kept when the table has that field. Empty when it passes, else the reason.
    QString addBonus(int field, int value, const QString& text);

    bool has(int field) const { return field >= 1 && size_t(field) <= spans_.size() && spans_[size_t(field - 1)].set(); }
    // Whether the text fits the field: a text field of a size holds at most that many characters.
    bool fits(int field) const { return size(field) == 0 || length(field) <= size(field); }
    int size(int field) const { return sizes_[size_t(field - 1)]; }
    const char* chars(int field) const { return texts_.data() + spans_[size_t(field - 1)].offset; }
    int length(int field) const { return int(spans_[size_t(field - 1)].length); }
    QString text(int field) const { return QString::fromLatin1(chars(field), qsizetype(length(field))); }

private:
    // Where a field's text lies in the texts; a field the line gives no value has none.
    struct Span {
        static constexpr quint32 None = 0xFFFFFFFFu;
        quint32 offset = 0;
        quint32 length = None;
        bool set() const { return length != None; }
    };

    // The common draw, checked and written in one pass: numbers in their range, none twice, written as two
    // digits each in ascending order. False leaves it to the full check.
    bool addCommonNumbers(const LineValues& values, size_t from, size_t count);

    GameShape shape_;
    NumberWriter writer_{shape_};
    bool commonNumbers_ = false;   // the game's draws may be read by addCommonNumbers
    bool commonBonus_ = false;     // a bonus number below 100 is written as two digits
    int bonusLow_ = 0, bonusHigh_ = 0;
    std::vector<int> sizes_;   // of the fields from 1 on: a text field's size, else 0 (no limit)
    std::vector<Span> spans_;  // of the fields from 1 on
    LineText texts_;           // the texts of the line, numbers and cards in ASCII
    std::vector<int> numbers_;
};

// ---------------------------------------------------------------- the clipboard window's lines

// The numbers of a text as written, letters and what is no number passed over (0 read as 100 where it stands for
// it).
std::vector<int> TextNumbers(QStringView text, const GameShape& shape);
// Numbers as a list of the game reads them: ascending without repeats, unless the game keeps the drawn order.
void AsGameList(std::vector<int>& numbers, const GameShape& shape);
// Numbers as the game's numbers text.
QString ListText(const std::vector<int>& numbers, const GameShape& shape);

// A clipboard draw line's numbers and bonus values checked as a draw of the game. Numbers beyond those drawn are
// the bonus only where the game has one and the line gives none apart; any others are a miscount, never dropped.
struct ClipboardDraw {
    QString numbers;      // DRAW as stored
    QStringList bonus;    // the bonus fields' values as stored, from the first bonus field on
    bool miscount = false;   // the numbers are not as many as the game draws:
    QString counted;         // the numbers read, as the refusal shows them
    int count = 0;           // and how many
    QString reason;          // any other refusal
};
ClipboardDraw CheckClipboardDraw(const QString& numbers, QStringList bonus, const GameShape& shape, int width);

}   // namespace drawlines
