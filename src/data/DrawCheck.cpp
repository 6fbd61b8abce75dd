#include "data/DrawCheck.h"

#include "data/table/Table.h"

#include <bit>

namespace drawlines {

namespace {

// Numbers below 128 as bits, both halves in registers: a bit array in memory would chain every number to the one
// before. Read back in ascending order without comparing them (published numbers come in random order, and a
// comparison sort mispredicts a branch at nearly every step).
class NumberBits {
public:
    // A number outside 0..127 sets some bit: the caller refuses it.
    void add(int v)
    {
        const quint64 bit = quint64(1) << (v & 63);
        const quint64 lowBit = v < 64 ? bit : 0;
        const quint64 highBit = bit ^ lowBit;
        repeated_ |= (low_ & lowBit) | (high_ & highBit);
        low_ |= lowBit;
        high_ |= highBit;
    }
    bool repeated() const { return repeated_ != 0; }
    template <class F> void forEach(F&& f) const
    {
        for (quint64 b = low_; b != 0; b &= b - 1)
            f(std::countr_zero(b));
        for (quint64 b = high_; b != 0; b &= b - 1)
            f(64 + std::countr_zero(b));
    }

private:
    quint64 low_ = 0, high_ = 0, repeated_ = 0;
};

// Distinct numbers of lo..hi, all below 128, put in ascending order. False, and the numbers as they were, for any
// others: the full check then gives the reason.
bool sortDistinctInRange(std::vector<int>& numbers, int lo, int hi)
{
    NumberBits bits;
    for (int v : numbers) {
        if (v < lo || v > hi || v < 0 || v > 127)
            return false;
        bits.add(v);
    }
    if (bits.repeated())
        return false;
    size_t i = 0;
    bits.forEach([&](int v) { numbers[i++] = v; });
    return true;
}

// The main numbers values[from, from + count) as the game requires them, in `numbers`; empty when they pass,
// else the reason (naming the first wrong number in the order read).
QString CheckMainValues(const LineValues& line, size_t from, size_t count, const GameShape& shape,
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

// The stored text of a bonus value (a number, or -1 and its text) appended to `out`: a card in a card-bonus game,
// else a number in the bonus range lo..hi. Empty when it passes, else the reason.
QString CheckBonusValue(int value, const QString& text, const GameShape& shape, int lo, int hi,
                        const NumberWriter& writer, LineText& out)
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

}   // namespace

DrawTexts::DrawTexts(const GameShape& shape, Table& draws) : shape_(shape)
{
    BonusRange(shape_, bonusLow_, bonusHigh_);
    // Below 100 no number is written as another ("00" for 100) nor read as another (0 for 100); a bonus below 100
    // is checked on the spot.
    commonNumbers_ = !KeepsDrawnOrder(shape_) && writer_.twoDigits() && shape_.MaxNumber < 100 && shape_.NumsDrawn > 0;
    commonBonus_ = !shape_.BonusCard && writer_.twoDigits();
    const int fields = draws.FieldCount();
    for (int f = 1; f < fields; ++f)
        sizes_.push_back(draws.Fields(f).DataType() == FieldType::String ? draws.Fields(f).Size() : 0);
    spans_.resize(sizes_.size());
}

QString DrawTexts::readFileLine(const LineValues& values)
{
    const size_t count = values.values.size();
    const int bonusCount = std::max(0, shape_.Bonus);
    size_t mainCount = count, bonusFrom = count, bonusTo = count;
    if (int(count) != shape_.NumsDrawn) {
        const size_t kept = std::min(count, size_t(shape_.NumsDrawn + bonusCount));
        const size_t k = std::min(size_t(bonusCount), kept);
        mainCount = kept - k;
        bonusFrom = kept - k;
        bonusTo = kept;
    }
    clear();
    QString reason = addNumbers(values, 0, mainCount);
    if (reason.isEmpty() && !fits(1))
        reason = QStringLiteral("the numbers do not fit the draws table (%1 characters)").arg(size(1));
    for (size_t b = bonusFrom; b < bonusTo && reason.isEmpty(); ++b) {
        const int field = int(2 + b - bonusFrom);
        reason = addBonus(field, values.values[b], values.text(b));
        if (reason.isEmpty() && has(field) && !fits(field))
            spans_[size_t(field - 1)] = Span{};
    }
    return reason;
}

bool DrawTexts::addCommonNumbers(const LineValues& values, size_t from, size_t count)
{
    if (!commonNumbers_ || count != size_t(shape_.NumsDrawn) || spans_.empty())
        return false;
    // Out of range (a text read as -1 too) or repeated: the full check says which.
    NumberBits bits;
    bool outside = false;
    for (size_t i = 0; i < count; ++i) {
        const int v = values.values[from + i];
        outside |= v < shape_.MinValue || v > shape_.MaxNumber;
        bits.add(v);
    }
    if (outside || bits.repeated())
        return false;
    const quint32 at = quint32(texts_.size());
    char* p = texts_.grow(3 * count);
    bits.forEach([&p](int v) {
        p[0] = TwoDigits[2 * v];
        p[1] = TwoDigits[2 * v + 1];
        p[2] = ',';
        p += 3;
    });
    texts_.shrink(1);
    spans_[0] = Span{at, quint32(texts_.size() - at)};
    return true;
}

QString DrawTexts::addNumbers(const LineValues& values, size_t from, size_t count)
{
    if (addCommonNumbers(values, from, count))
        return {};
    const QString reason = CheckMainValues(values, from, count, shape_, numbers_);
    if (!reason.isEmpty() || spans_.empty())
        return reason;
    const quint32 at = quint32(texts_.size());
    writer_.appendList(texts_, numbers_);
    spans_[0] = Span{at, quint32(texts_.size() - at)};
    return {};
}

QString DrawTexts::addBonus(int field, int value, const QString& text)
{
    const quint32 at = quint32(texts_.size());
    if (commonBonus_ && value >= bonusLow_ && value <= bonusHigh_ && value > 0 && value < 100) {
        char* p = texts_.grow(2);
        p[0] = TwoDigits[2 * value];
        p[1] = TwoDigits[2 * value + 1];
        if (field >= 1 && size_t(field) <= spans_.size())
            spans_[size_t(field - 1)] = Span{at, 2};
        return {};
    }
    const QString reason = CheckBonusValue(value, text, shape_, bonusLow_, bonusHigh_, writer_, texts_);
    if (reason.isEmpty() && field >= 1 && size_t(field) <= spans_.size())
        spans_[size_t(field - 1)] = Span{at, quint32(texts_.size() - at)};
    return reason;
}

std::vector<int> TextNumbers(QStringView text, const GameShape& shape)
{
    std::vector<DrawToken> tokens;
    SplitNumberGroups(text, shape, tokens);
    std::vector<int> out;
    out.reserve(tokens.size());
    for (const DrawToken& t : tokens)
        if (t.isNumber())
            out.push_back(ReadGameNumber(t.value, shape));
    return out;
}

void AsGameList(std::vector<int>& numbers, const GameShape& shape)
{
    if (KeepsDrawnOrder(shape))
        return;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

QString ListText(const std::vector<int>& numbers, const GameShape& shape)
{
    TSmallIntArray list;
    for (int v : numbers)
        list.Add(v);
    return NumbersToText(list, shape);
}

namespace {

// The bonus of a card or Powerball-style game: one value, the lowest number beyond those drawn when the line gives
// none apart. Empty when it passes (its stored text in `bonus`), else the reason.
QString cardOrPowerball(const QStringList& values, const std::vector<int>& surplus, const GameShape& shape,
                        QString& bonus)
{
    bonus = values.isEmpty() && !surplus.empty() ? QString::number(surplus.front()) : values.join(QLatin1Char(','));
    if (bonus.isEmpty())
        return {};
    QString reason;
    if (shape.BonusCard && CardText(bonus).isEmpty())
        reason = QStringLiteral("Bonus \"%1\" is not a card").arg(bonus);
    if (shape.BonusIsPB) {
        bool ok = false;
        const int v = bonus.toInt(&ok);
        QString stored;
        reason = ok ? CheckBonusNumber(v, shape, stored) : QStringLiteral("Bonus \"%1\" is not a number").arg(bonus);
        // Stored as the game writes it ("009" is 09), never cut to the field's width.
        if (reason.isEmpty())
            bonus = stored;
    }
    if (shape.BonusCard)
        bonus = bonus.toUpper();
    return reason;
}

// The bonus numbers of another game, each in the bonus range: the values apart, else the numbers beyond those
// drawn. Empty when they pass (their stored texts in `stored`), else the reason.
QString bonusNumbers(QStringList values, const std::vector<int>& surplus, const GameShape& shape, QStringList& stored)
{
    if (values.isEmpty())
        for (int v : surplus)
            values << QString::number(v);
    for (const QString& v : values) {
        const std::vector<int> b = TextNumbers(v, shape);
        QString text;
        const QString reason = b.size() != 1 ? QStringLiteral("Bonus \"%1\" is not a number").arg(v)
                                             : CheckBonusNumber(b.front(), shape, text);
        if (!reason.isEmpty())
            return reason;
        stored << text;
    }
    return {};
}

}   // namespace

ClipboardDraw CheckClipboardDraw(const QString& numbers, QStringList bonus, const GameShape& shape, int width)
{
    ClipboardDraw out;
    const int k = shape.NumsDrawn;
    std::vector<int> read = TextNumbers(numbers, shape);
    AsGameList(read, shape);
    const QString all = ListText(read, shape);
    std::vector<int> surplus;
    if (int(read.size()) > k) {
        surplus.assign(read.begin() + k, read.end());
        read.resize(size_t(k));
    }
    const int bonusRoom = bonus.isEmpty() ? shape.Bonus : 0;
    if (int(read.size()) < k || int(surplus.size()) > bonusRoom) {
        out.miscount = true;
        out.counted = all;
        out.count = int(read.size() + surplus.size());
        return out;
    }
    out.reason = CheckMainNumbers(read, shape, k);
    if (out.reason.isEmpty() && shape.Bonus > 0) {
        if (shape.BonusCard || shape.BonusIsPB) {
            QString text;
            out.reason = cardOrPowerball(bonus, surplus, shape, text);
            if (!text.isEmpty())
                out.bonus << text;
        } else {
            out.reason = bonusNumbers(bonus, surplus, shape, out.bonus);
        }
    }
    out.numbers = ListText(read, shape);
    if (out.reason.isEmpty() && width > 0 && out.numbers.size() > width)
        out.reason = QStringLiteral("The numbers do not fit the draws table");
    return out;
}

}   // namespace drawlines
