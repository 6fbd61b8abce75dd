/*
 * Counts how many winning numbers stand in a row's numbers text and writes the short text that
 * shows the result. RowReader turns the text into a bit mask, or into counts per value where
 * repeats matter, through two token walkers that hand each value to a sink. HitCounter and
 * MatchCounter prepare the winning side once in their constructors, in both forms, and then
 * intersect it with each row; their counting methods are const and change no member. HitCounter
 * keeps main and bonus hits apart and caps them at the slots, while MatchCounter returns one
 * uncapped sum.
 */
#include "wheels/HitCount.h"

#include "wheels/HitCriteria.h"

#include <algorithm>

int HitSlots(const GameShape& shape)
{
    if (shape.BonusIsPB && shape.Bonus == 1)
        return shape.Selection + 1;
    // A negative Bonus adds nothing, so the slots never drop below the pick size.
    return shape.Selection + std::max(0, shape.Bonus);
}

int HitTextInto(char* out, const RowHits& hits, bool anyWinning, const HitCriteria& criteria)
{
    if (!anyWinning)
        return 0;
    // No terminating zero is written; the caller goes by the returned length. With both values
    // clamped to 999 the longest text is "999+999", seven characters, which fits HitTextSize.
    int n = 0;
    auto put = [&](int v) {
        v = std::clamp(v, 0, 999);
        if (v >= 100)
            out[n++] = char('0' + v / 100);
        // The test is on v and not on the digit, so an inner zero is kept: 105 writes 1, then 105
        // / 10 % 10 = 0, then 5.
        if (v >= 10)
            out[n++] = char('0' + v / 10 % 10);
        out[n++] = char('0' + v % 10);
    };
    if (criteria.Meets(hits.total()))
        put(hits.main);
    if (hits.bonus > 0) {
        out[n++] = '+';
        put(hits.bonus);
    }
    return n;
}

QString HitText(const RowHits& hits, bool anyWinning, const HitCriteria& criteria)
{
    char buffer[HitTextSize];
    return QString::fromLatin1(buffer, HitTextInto(buffer, hits, anyWinning, criteria));
}

namespace {
// Walks the number tokens of a numbers text as the number-list parser reads them: commas and blanks separate,
// a token of digits only with a value up to 100 is a number, anything else is skipped.
template <typename Sink> void forEachNumber(QByteArrayView text, Sink&& sink)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    while (p < end) {
        // The stored form first: two digits, then a comma or the end.
        const qsizetype left = end - p;
        // Testing left == 2 before p[2] keeps the read inside the text. A pair followed by a blank
        // or a third digit falls through to the general loop, which is how "100" is read.
        if (left >= 2 && digit(p[0]) && digit(p[1]) && (left == 2 || p[2] == ',')) {
            sink((p[0] - '0') * 10 + (p[1] - '0'));
            p += left == 2 ? 2 : 3;
            continue;
        }
        int value = 0;
        int digits = 0;
        bool bad = false;
        for (; p < end && *p != ',' && static_cast<unsigned char>(*p) > ' '; ++p) {
            if (!digit(*p)) {
                bad = true;
            } else if (!bad) {
                // Adding stops once the value passes 100, so a long run of digits cannot overflow:
                // value reaches 1009 at most.
                value = value * 10 + (*p - '0');
                bad = value > 100;
                ++digits;
            }
        }
        // An empty token, as between two commas, has no digits and gives nothing.
        if (digits > 0 && !bad)
            sink(value);
        if (p < end)
            ++p;   // the separator
    }
}

// Straight digit games: position c (from 0, up to the pick size) of the comma list holds a digit; it becomes
// its column's number (a 0 is the column's tenth in a game counted from 1). An unreadable position reads 0.
template <typename Sink> void forEachColumnNumber(QByteArrayView text, int selection, int minValue, Sink&& sink)
{
    qsizetype start = 0;
    for (int column = 0; column < selection; ++column) {
        qsizetype end = start;
        while (end < text.size() && text[end] != ',')
            ++end;
        QByteArrayView token = text.sliced(start, end - start).trimmed();
        bool negative = false;
        if (!token.isEmpty() && (token[0] == '+' || token[0] == '-')) {
            negative = token[0] == '-';
            token = token.sliced(1);
        }
        int digit = 0;
        bool ok = !token.isEmpty();
        // The bound on digit stops a long token before the multiplication can overflow; such a
        // token then reads as 0.
        for (const char ch : token) {
            if (ch < '0' || ch > '9' || digit > 100000) {
                ok = false;
                break;
            }
            digit = digit * 10 + (ch - '0');
        }
        if (!ok)
            digit = 0;
        if (negative)
            digit = -digit;
        // This comes before the column offset: in a game counted from 1, a 0 in column 1 becomes
        // 10 + 10 = 20, while a 7 in column 2 becomes 27.
        if (digit == 0 && minValue == 1)
            digit = 10;
        const int number = digit + 10 * column;
        if (number >= 0 && number <= 100)
            sink(number);
        // A text with fewer positions than the pick size ends here and its missing columns give no
        // number, unlike an empty position between commas, which reads as 0. Leaving now also
        // keeps start within the text for the next slice.
        if (end >= text.size())
            break;
        start = end + 1;
    }
}
}

namespace hitcount {

RowReader::RowReader(const GameShape& shape, bool straight)
    : mode(!shape.IsP34Type ? Mode::Numbers : (straight ? Mode::Straight : Mode::AnyOrder)),
      hundred(shape.MaxNumber == 100), minValue(shape.MinValue), selection(shape.Selection)
{
}

RowReader::Mask RowReader::mask(QByteArrayView text) const
{
    Mask m;
    if (mode == Mode::Straight)
        forEachColumnNumber(text, selection, minValue, [&](int v) { m.set(v); });
    else
        forEachNumber(text, [&](int v) { m.set((v == 0 && hundred) ? 100 : v); });
    return m;
}

void RowReader::counts(QByteArrayView text, Counts& out) const
{
    // Callers pass an array they have not filled, so it is cleared before the adding.
    out.fill(0);
    forEachNumber(text, [&](int v) { add(out, v); });
}

TSmallIntArray RowReader::numbers(QByteArrayView text) const
{
    // In this mode the list keeps repeats and the order of the text. The other modes give a sorted
    // list without duplicates, matching what mask() would hold.
    if (mode == Mode::AnyOrder) {
        TSmallIntArray list;
        forEachNumber(text, [&](int v) { list.Add(v); });
        return list;
    }
    TSmallIntArray list = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    if (mode == Mode::Straight)
        forEachColumnNumber(text, selection, minValue, [&](int v) { list.Add(v); });
    else
        forEachNumber(text, [&](int v) { list.Add((v == 0 && hundred) ? 100 : v); });
    return list;
}

void RowReader::add(Counts& counts, int v)
{
    // A count stops at 255 instead of wrapping to 0, and a value outside the table is ignored.
    if (v >= 0 && v < int(counts.size()) && counts[size_t(v)] < 255)
        ++counts[size_t(v)];
}

int RowReader::common(const Counts& a, const Counts& b)
{
    // Each value scores as often as it stands in both lists: 1,1,2 against 1,1,1 gives min(2, 3) +
    // min(1, 0) = 2.
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += std::min(a[i], b[i]);
    return n;
}

}   // namespace hitcount

HitCounter::HitCounter(const GameShape& shape, const TSmallIntArray& picks, const TSmallIntArray& varPicks,
                       bool straight)
    : reader_(shape, straight)
{
    slots_ = HitSlots(shape);
    any_ = !picks.IsEmpty() || !varPicks.IsEmpty();
    // Wider than pbBonus_ and comboBonus_ together: with BonusIsPB set, the variable picks stay
    // out of the main hits whatever Bonus is.
    const bool bonusGame = shape.Bonus > 0 || shape.BonusIsPB;
    pbBonus_ = shape.BonusIsPB && shape.Bonus == 1;
    comboBonus_ = !pbBonus_ && shape.Bonus > 0;
    for (int v : picks) {
        winMain_.set(reader_.boardValue(v));
        Reader::add(winMainCounts_, reader_.boardValue(v));
    }
    for (int v : varPicks) {
        winVar_.set(reader_.boardValue(v));
        Reader::add(winVarCounts_, reader_.boardValue(v));
        if (!bonusGame) {
            winMain_.set(reader_.boardValue(v));
            Reader::add(winMainCounts_, reader_.boardValue(v));
        }
    }
    // What a number read from a row scores: a main hit in the low byte, a variable pick in the next.
    for (int v = 0; v < int(numberOf_.size()); ++v) {
        // Rows are looked up by the value as read, so entry 0 takes the score of 100 in a game
        // that goes up to 100. A number in both lists scores 0x101, and a row with three main hits
        // and one variable hit sums to 0x103.
        numberOf_[size_t(v)] = std::uint8_t((v == 0 && reader_.hundred) ? 100 : v);
        Reader::Mask one;
        one.set(numberOf_[size_t(v)]);
        score_[size_t(v)] = std::uint16_t((one.common(winMain_) ? 1 : 0) | (one.common(winVar_) ? 0x100 : 0));
    }
}

// The stored form, read straight: two-digit numbers in ascending order (so none repeats), commas between.
// False for any other text.
inline bool HitCounter::storedScore(QByteArrayView text, unsigned& score) const
{
    const char* const p = text.data();
    const qsizetype n = text.size();
    // k numbers take 3k - 1 characters, so only the lengths 2, 5, 8 and so on can be this form.
    if (n < 2 || (n + 1) % 3 != 0)
        return false;
    unsigned sum = 0;
    unsigned prev = 0;
    bool ok = true;
    for (qsizetype i = 0;; i += 3) {
        // A character below '0' wraps to a large unsigned value, so the single comparison with 10
        // rejects characters on either side of the digits.
        const unsigned tens = unsigned(p[i] - '0');
        const unsigned ones = unsigned(p[i + 1] - '0');
        const unsigned v = tens * 10 + ones + 1;   // from 1, so that the first is above prev
        ok &= (tens < 10) & (ones < 10) & (v > prev);
        prev = v;
        // The mask keeps the index inside the 128 entries even when the characters were no digits.
        // An accepted text holds at most the 100 different values 00 to 99, so the low byte cannot
        // carry into the next one.
        sum += score_[(v - 1) & 127];
        if (i + 2 == n)
            break;
        ok &= p[i + 2] == ',';
    }
    // Set even when the text is refused; the sum has a meaning only together with a true result.
    score = sum;
    return ok;
}

inline HitCounter::Reader::Mask HitCounter::numbersMask(QByteArrayView text) const
{
    Reader::Mask m;
    forEachNumber(text, [&](int v) { m.set(numberOf_[size_t(v)]); });
    return m;
}

// Each number of the row counts once.
inline RowHits HitCounter::numbersHits(QByteArrayView combs, QByteArrayView bonus) const
{
    RowHits h;
    unsigned score = 0;
    // Both branches give the same hits for the same numbers. The mask takes the texts the quick
    // reading refuses: blanks, another order, repeats or a three-digit 100.
    if (storedScore(combs, score)) {
        h.main = int(score & 0xFF);
        h.bonus = comboBonus_ ? int(score >> 8) : 0;
    } else {
        const Reader::Mask row = numbersMask(combs);
        h.main = row.common(winMain_);
        h.bonus = comboBonus_ ? row.common(winVar_) : 0;
    }
    if (pbBonus_)
        h.bonus = reader_.mask(bonus).common(winVar_);
    // Main hits take their slots first and the bonus gets what is left: with 6 slots, 5 main and 2
    // bonus hits become 5 and 1. In this order the remainder cannot be negative.
    h.main = std::min(h.main, slots_);
    h.bonus = std::min(h.bonus, slots_ - h.main);
    return h;
}

RowHits HitCounter::count(QByteArrayView combs, QByteArrayView bonus) const
{
    RowHits h;
    if (!any_)
        return h;
    // Digits need counts, since a mask would merge a repeated digit into one hit.
    if (reader_.mode == Reader::Mode::AnyOrder) {
        Reader::Counts row;
        reader_.counts(combs, row);
        h.main = Reader::common(winMainCounts_, row);
        if (pbBonus_) {
            Reader::Counts b;
            reader_.counts(bonus, b);
            h.bonus = Reader::common(b, winVarCounts_);
        } else if (comboBonus_) {
            h.bonus = Reader::common(winVarCounts_, row);
        }
    } else if (reader_.mode == Reader::Mode::Numbers) {
        return numbersHits(combs, bonus);
    } else {
        const Reader::Mask row = reader_.mask(combs);
        h.main = row.common(winMain_);
        if (pbBonus_)
            h.bonus = reader_.mask(bonus).common(winVar_);
        else if (comboBonus_)
            h.bonus = row.common(winVar_);
    }
    // No count may stand past the last hit slot.
    h.main = std::min(h.main, slots_);
    h.bonus = std::min(h.bonus, slots_ - h.main);
    return h;
}

void HitCounter::countRows(const QByteArrayView* combs, const QByteArrayView* bonus, int n, RowHits* out) const
{
    // The mode is tested once for the whole batch, and the rows then go straight to numbersHits,
    // the same method count would choose.
    if (any_ && reader_.mode == Reader::Mode::Numbers) {
        for (int i = 0; i < n; ++i)
            out[i] = numbersHits(combs[i], bonus ? bonus[i] : QByteArrayView());
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = count(combs[i], bonus ? bonus[i] : QByteArrayView());
}

RowHits HitCounter::count(const QString& combs, const QString& bonus) const
{
    // The views below point into these two arrays, so they must live until the count is done.
    const QByteArray c = combs.toLatin1();
    const QByteArray b = bonus.toLatin1();
    return count(QByteArrayView(c), QByteArrayView(b));
}

MatchCounter::MatchCounter(const GameShape& shape, const TSmallIntArray& picks, const TSmallIntArray& varPicks,
                           bool straight, bool includeBonus)
    : reader_(shape, straight)
{
    any_ = !picks.IsEmpty() || !varPicks.IsEmpty();
    // BonusIsPB alone decides here, while HitCounter also asks for Bonus to be 1.
    pbBonus_ = shape.BonusIsPB;
    const bool bonusGame = shape.Bonus > 0 || shape.BonusIsPB;
    rowBonus_ = bonusGame && (includeBonus || shape.BonusIsPB) && !shape.BonusCard;
    for (int v : picks) {
        win_.set(reader_.boardValue(v));
        Reader::add(winCounts_, reader_.boardValue(v));
    }
    for (int v : varPicks) {
        var_.set(reader_.boardValue(v));
        Reader::add(varCounts_, reader_.boardValue(v));
        if (!pbBonus_) {
            win_.set(reader_.boardValue(v));
            Reader::add(winCounts_, reader_.boardValue(v));
        }
    }
}

int MatchCounter::count(QByteArrayView combs, QByteArrayView bonus) const
{
    if (!any_)
        return 0;
    if (reader_.mode == Reader::Mode::AnyOrder) {
        Reader::Counts row, b;
        reader_.counts(combs, row);
        reader_.counts(bonus, b);
        // The sum is an int, so it is capped at 255 before it is narrowed. A digit that stands in
        // both the row and B counts twice here.
        if (rowBonus_)
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = quint8(std::min(255, row[i] + b[i]));
        return Reader::common(winCounts_, row) + (pbBonus_ ? Reader::common(varCounts_, b) : 0);
    }
    const Reader::Mask b = reader_.mask(bonus);
    // Joined as masks, a number that stands in both the row and B counts once.
    const Reader::Mask row = rowBonus_ ? reader_.mask(combs) | b : reader_.mask(combs);
    return row.common(win_) + (pbBonus_ ? b.common(var_) : 0);
}
