/*
 * Counts how lottery-style draws spread over number groups and positions, and turns the counters
 * into the texts of result grids. MakeGroupingsInput gathers a run's settings and draws;
 * RunGroupings walks those draws, has one GroupingsTally count each of them straight into a row,
 * and hands rows over in batches. The tally's constructor builds lookup tables first, and these
 * decide whether a draw takes the packed vector path or the plain loop; both feed the same
 * distribution and position counters. SummariseGroupings reads the tally once every draw has been
 * counted, because it divides by the number of input draws.
 */
#include "analysis/Groupings.h"

#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

namespace {
constexpr qint64 BatchMillis = 50;
// Draws between looks at the clock: a look costs as much as counting a few draws.
constexpr int ClockEvery = 128;
// Values above this have no group (numbers text holds 0 .. 100; digit-game columns stay far below).
constexpr int HighestGroupedValue = 1000;

// The column of a column number in a digit game, as its header shows it; 0 when it is in none.
int digitColumn(int n, const GameShape& s)
{
    for (int c = 1; c <= s.Selection + 1; ++c) {
        // With lowest number 1 a column ends on a multiple of ten, otherwise it starts on one. So
        // 20 lies in column 2 (11 .. 20) when MinValue is 1, but in column 3 (20 .. 29) when it is
        // 0.
        const int lo = s.MinValue == 1 ? 10 * (c - 1) + 1 : 10 * (c - 1);
        if (n >= lo && n <= lo + 9)
            return c;
    }
    return 0;
}

QString groupHeader(const NumberGroup& g, const GameShape& s)
{
    if (!s.IsP34Type)
        return QString::number(g.min) + QStringLiteral(" - ") + QString::number(g.max);
    // The column is taken from the group's lower bound and both bounds are cut to their last
    // digit: with MinValue 1 the group 11 .. 20 reads "C2: 1 - 0".
    return QStringLiteral("C") + QString::number(digitColumn(g.min, s)) + QStringLiteral(": ") +
           QString::number(g.min % 10) + QStringLiteral(" - ") + QString::number(g.max % 10);
}
}

DisplayNumberFormat CurrentDisplayNumberFormat()
{
    // Only the decimal text is tested. Once it is set, the thousands text is taken along as it
    // stands, even when empty.
    DisplayNumberFormat f;
    // Until the locale texts are set the defaults stand.
    if (!DecimalSeparatorText.isEmpty()) {
        f.decimalSeparator = DecimalSeparatorText;
        f.thousandSeparator = ThousandSeparatorText;
    }
    return f;
}

QString IntegerDisplay(qint64 value, const DisplayNumberFormat& f)
{
    return IntegerDisplayText(QString::number(value), f.thousandSeparator);
}

QString RealDisplay(double value, const DisplayNumberFormat& f)
{
    // Infinities and NaN have no integer to round to, so they are caught before llround.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Rounding once, in whole hundredths, lets a carry reach the integer part: 9.999 becomes 1000
    // and reads "10". It also drops the sign of values that round to nothing, so -0.001 reads "0"
    // and not "-0".
    const qint64 hundredths = std::llround(value * 100.0);
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    // The sign is written separately because the integer part alone can lose it: -0.25 gives
    // magnitude 25, whose integer part is 0, and still reads "-0.25".
    QString text = hundredths < 0 ? QStringLiteral("-") + IntegerDisplay(magnitude / 100, f)
                                  : IntegerDisplay(magnitude / 100, f);
    // At most two decimals, without a trailing zero; appended in place, as a summary writes a few hundred.
    const int fraction = static_cast<int>(magnitude % 100);
    if (fraction != 0) {
        text.reserve(text.size() + f.decimalSeparator.size() + 2);
        text.append(f.decimalSeparator).append(QLatin1Char(char('0' + fraction / 10)));
        if (fraction % 10 != 0)
            text.append(QLatin1Char(char('0' + fraction % 10)));
    }
    return text;
}

GroupingsInput MakeGroupingsInput(DrawWindow window, const GameShape& shape, const GroupSetup& groups,
                                  bool includeBonus, const DisplayNumberFormat& format)
{
    GroupingsInput in;
    in.shape = shape;
    in.groups = groups;
    in.includeBonus = includeBonus;
    in.format = format;
    // The same flag drives GroupingsInput::positions(), so k grows together with the numbers a
    // draw carries. Only one branch runs, so the window is never read after it was moved from.
    in.draws = GroupingsDraws(includeBonus ? window.WithBonusJoined(window.size()) : std::move(window));
    return in;
}

// --- Counting

namespace {
// Lanes add at most 0xFFFF a draw: their running totals stay below 2^31 this long.
constexpr int FlushEvery = 0x7FFF;
// Eight 16-bit columns; plain vector arithmetic that every target compiles to its own registers.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

// The lanes are unsigned, so widening fills with zeros and a lane of 65535 stays positive as an
// int.
Ints lowerInts(Lanes l) { return __builtin_convertvector(__builtin_shufflevector(l, l, 0, 1, 2, 3), Ints); }
Ints upperInts(Lanes l) { return __builtin_convertvector(__builtin_shufflevector(l, l, 4, 5, 6, 7), Ints); }

// Going through memcpy asks no vector alignment of the target, which matters for a row inside a
// batch, and keeps to the aliasing rules.
void addInts(int* to, Ints v)
{
    Ints sum;
    std::memcpy(&sum, to, sizeof sum);
    sum += v;
    std::memcpy(to, &sum, sizeof sum);
}

// Eight lanes as eight columns of a row, and added to eight running totals.
void addColumns(int* row, int* totals, Lanes l)
{
    const Ints lower = lowerInts(l);
    const Ints upper = upperInts(l);
    std::memcpy(row, &lower, sizeof lower);
    std::memcpy(row + 4, &upper, sizeof upper);
    addInts(totals, lower);
    addInts(totals + 4, upper);
}

template <typename Word>
Lanes loadLanes(const Word& w)
{
    static_assert(sizeof(Word) == sizeof(Lanes));
    Lanes l;
    std::memcpy(&l, &w, sizeof l);
    return l;
}

}

// Builds every table the counting needs, so that Count only looks values up. The tables are sized
// from the groups and the game's shape, and k_ fixes the layout of the distribution and the
// position hits; none of these can change during a run.
GroupingsTally::GroupingsTally(const GameShape& shape, const GroupSetup& groups, int positions)
    : digits_(shape.IsP34Type)
    , minValue_(shape.MinValue)
    , maxNumber_(shape.MaxNumber)
    , groupCount_(std::min(groups.count(), MaxGroupCount))
    , k_(std::max(positions, 0))
    , numberRows_(shape.IsP34Type ? 10 : std::max(shape.MaxNumber - shape.MinValue + 1, 0))
{
    // Stays -1 when there are no groups. groupOf_ is then empty and no value counts as grouped.
    int highest = -1;
    for (int g = 0; g < groupCount_; ++g)
        highest = std::max(highest, std::min(groups.groups[static_cast<size_t>(g)].max, HighestGroupedValue));
    groupOf_.assign(static_cast<size_t>(highest + 1), -1);
    for (int g = 0; g < groupCount_; ++g) {
        const NumberGroup& range = groups.groups[static_cast<size_t>(g)];
        // Groups are entered in order and a taken value is left alone, so the first group wins
        // where two overlap: with 1 - 10 and 5 - 15, the value 7 belongs to the first and 12 to
        // the second.
        for (int v = std::max(range.min, 0); v <= std::min(range.max, highest); ++v)
            if (groupOf_[static_cast<size_t>(v)] < 0)
                groupOf_[static_cast<size_t>(v)] = static_cast<signed char>(g);
    }
    // Each group has k + 1 slots, because a draw can give it any count from 0 to k.
    distribution_.assign(static_cast<size_t>(groupCount_) * static_cast<size_t>(k_ + 1), 0);
    // The position table's row of every value a draw can hold (a digit game's column numbers by their digit).
    const int values = std::clamp(std::max(shape.MaxNumber, shape.IsP34Type ? 10 * (shape.Selection + 1) : 0), 0,
                                  HighestGroupedValue) + 1;
    positionRowOf_.assign(static_cast<size_t>(values), -1);
    for (int v = 0; v < values; ++v)
        positionRowOf_[static_cast<size_t>(v)] = static_cast<short>(rowOfNumber(digits_ ? v % 10 : v));
    // Hits are kept per place and value as read; a value above every table, or negative, counts on a spare
    // column. The rows of the position table add up their values when read.
    const int top = std::max(highest, values - 1);
    // Example: groups up to 49 and numbers up to 49 give top 49, so values 0 .. 49 have their own
    // column, 50 is the spare one and the stride is 51. Every index clamped to lastValue_
    // therefore stays inside its position's block.
    lastValue_ = static_cast<unsigned>(top + 1);
    positionStride_ = static_cast<size_t>(top) + 2;
    positionHits_.assign(positionStride_ * static_cast<size_t>(k_), 0);

    // A draw's columns stay below 2^16 when it holds at most k numbers.
    const int columns = groupCount_ + 3;
    // Three limits keep the lanes from wrapping: the columns fit two words, the largest possible
    // SUM fits 16 bits, and so does every index into the distribution. With k = 6 and a highest
    // value of 49, SUM reaches at most 294.
    packed_ = columns <= 16 && qint64(k_) * std::max(highest, 1) <= 0xFFFF && qint64(groupCount_) * (k_ + 1) <= 0xFFFF;
    if (!packed_)
        return;
    wide_ = columns > 8;
    const int words = wide_ ? 2 : 1;
    // Entries start at zero and the spare value keeps its zeros, as do values without a group.
    // Adding such an entry changes no column, which is what lets countPacked do without tests.
    lanes_.assign(static_cast<size_t>(top + 2) * static_cast<size_t>(words), LaneWord{});
    // Where each group's slots begin in distribution_: with k = 6, group 3 starts at 3 * 7 = 21.
    for (int g = 0; g < groupCount_; ++g)
        distributionBase_[static_cast<size_t>(g / 8)][static_cast<size_t>(g % 8)] = static_cast<std::uint16_t>(g * (k_ + 1));
    for (int v = 0; v <= highest; ++v) {
        const int g = groupOf_[static_cast<size_t>(v)];
        if (g >= 0) {
            auto lane = [&](int column) -> std::uint16_t& {
                return lanes_[static_cast<size_t>(v * words + column / 8)][static_cast<size_t>(column % 8)];
            };
            // Example with five groups: the value 14 in the second group sets lane 1 to 1, lane 5
            // (EVEN) to 1 and lane 7 (SUM) to 14.
            lane(g) = 1;
            lane(groupCount_ + (v & 1)) = 1;   // EVEN, ODD
            lane(groupCount_ + 2) = static_cast<std::uint16_t>(v);
        }
    }
}

int GroupingsTally::rowOfNumber(int v) const
{
    // Turns the digits so that the lowest number comes first. With MinValue 1, digit 1 gives row
    // 0, and digit 0 gives (-1 + 10) % 10 = row 9. The added 10 is needed because C++ keeps the
    // sign of a negative remainder.
    if (digits_)
        return (v >= 0 && v <= 9) ? ((v - minValue_) % 10 + 10) % 10 : -1;
    return (v >= minValue_ && v <= maxNumber_) ? v - minValue_ : -1;
}

// The inverse of rowOfNumber: with MinValue 1, row 9 gives (1 + 9) % 10 = 0.
int GroupingsTally::numberOfRow(int row) const { return digits_ ? (minValue_ + row) % 10 : minValue_ + row; }

void GroupingsTally::Count(NumberRun numbers, std::array<int, MaxGroupingsColumns>& row)
{
    // The 16-bit limits and the walk over the position blocks both assume at most k numbers. A
    // longer draw would overrun positionHits_ in the packed path, so it goes through the plain
    // one; the two can mix within a run.
    if (!packed_ || numbers.size() > static_cast<size_t>(k_))
        countPlain(numbers, row);
    else if (wide_)
        countPacked<true>(numbers, row);
    else
        countPacked<false>(numbers, row);
    ++draws_;
}

// Needs packed_ and at most k_ numbers, which Count checks beforehand. Wide picks at compile time
// whether a value has one word or two, so the loop carries no branch for it.
template <bool Wide>
void GroupingsTally::countPacked(NumberRun numbers, std::array<int, MaxGroupingsColumns>& row)
{
    // Every number adds its lanes (its group, EVEN or ODD, its value to SUM) and a hit at its place: no tests.
    const LaneWord* lanes = lanes_.data();
    int* hits = positionHits_.data();   // the first place's hits, by value
    const size_t stride = positionStride_;
    const unsigned last = lastValue_;
    Lanes low{};
    Lanes high{};
    const size_t n = numbers.size();
    for (size_t p = 0; p < n; ++p) {
        const unsigned v = std::min(static_cast<unsigned>(numbers[p]), last);   // negative ones wrap above
        if constexpr (Wide) {
            low += loadLanes(lanes[2 * v]);
            high += loadLanes(lanes[2 * v + 1]);
        } else {
            low += loadLanes(lanes[v]);
        }
        ++hits[v];
        // Moves on to the next place's block; the same value then counts in a separate column
        // there.
        hits += stride;
    }
    // The row and the running totals from the same widened lanes; totals are read back whole, never a lane
    // at a time, as narrower loads from a wide store would stall.
    int* const counts = row.data();
    int* const totals = laneTotals_.data();
    addColumns(counts, totals, low);
    if constexpr (Wide) {
        // The second word holds columns 8 to 15. At most 13 are in use, so the row takes columns 8
        // to 11 as a vector and column 12 by itself, while the 16 running totals can take the
        // whole word.
        const Ints high0 = lowerInts(high);
        std::memcpy(counts + 8, &high0, sizeof high0);
        counts[12] = high[4];
        addInts(totals + 8, high0);
        addInts(totals + 12, upperInts(high));
    }
    // Even at the full 65535 a draw, 32767 draws add up to 2,147,385,345, which still fits a
    // signed 32-bit int. The totals must move to 64 bits here, before one more draw is added.
    if (++sinceFlush_ == FlushEvery)
        flushLaneTotals();

    // Lanes taken by constant index stay in registers.
    int* const distribution = distribution_.data();
    // Each group lane becomes an index into distribution_: with k = 6, a third group that got 3
    // numbers gives 14 + 3 = 17.
    const Lanes at = low + loadLanes(distributionBase_[0]);   // a group gets at most the draw's numbers, <= k
    Lanes atHigh{};
    if constexpr (Wide)
        atHigh = high + loadLanes(distributionBase_[1]);
    // Enters at the last group and falls through to the first, so every group adds one draw to its
    // distribution, also when its count is 0.
    switch (groupCount_) {
    case 10: ++distribution[atHigh[1]]; [[fallthrough]];
    case 9: ++distribution[atHigh[0]]; [[fallthrough]];
    case 8: ++distribution[at[7]]; [[fallthrough]];
    case 7: ++distribution[at[6]]; [[fallthrough]];
    case 6: ++distribution[at[5]]; [[fallthrough]];
    case 5: ++distribution[at[4]]; [[fallthrough]];
    case 4: ++distribution[at[3]]; [[fallthrough]];
    case 3: ++distribution[at[2]]; [[fallthrough]];
    case 2: ++distribution[at[1]]; [[fallthrough]];
    case 1: ++distribution[at[0]]; [[fallthrough]];
    default: break;
    }
}

// Empties the 32-bit totals into the 64-bit ones. total() adds both parts, so a reader need not
// flush first.
void GroupingsTally::flushLaneTotals()
{
    for (int c = 0; c < MaxGroupingsColumns; ++c)
        totals_[static_cast<size_t>(c)] += laneTotals_[static_cast<size_t>(c)];
    laneTotals_.fill(0);
    sinceFlush_ = 0;
}

// Gives the same results as the packed path without its limits on columns, sums or draw length. It
// adds to the 64-bit totals directly and leaves the 32-bit ones alone.
void GroupingsTally::countPlain(NumberRun numbers, std::array<int, MaxGroupingsColumns>& row)
{
    int counts[MaxGroupingsColumns] = {};
    const int groups = groupCount_;
    const signed char* groupOf = groupOf_.data();
    const unsigned known = static_cast<unsigned>(groupOf_.size());
    int grouped = 0;
    int odd = 0;
    qint64 sum = 0;
    for (const auto value : numbers) {
        const unsigned v = static_cast<unsigned>(value);
        // As unsigned, a negative value becomes a huge one, so this single test drops both
        // negative values and those above the highest group.
        if (v >= known)
            continue;
        const int g = groupOf[v];
        if (g < 0)
            continue;
        ++counts[g];
        ++grouped;
        odd += static_cast<int>(v & 1u);
        sum += v;
    }
    counts[groups] = grouped - odd;   // EVEN
    counts[groups + 1] = odd;
    counts[groups + 2] = static_cast<int>(sum);
    for (int g = 0; g < groups; ++g) {
        const int hits = counts[g];
        // Only a draw of more than k numbers can exceed this. Its count still goes into the row
        // and the totals, but the distribution has no slot for it, and writing one would land in
        // the next group's slots.
        if (hits <= k_)
            ++distribution_[static_cast<size_t>(g * (k_ + 1) + hits)];
    }
    for (int c = 0; c < groups + 3; ++c)
        totals_[static_cast<size_t>(c)] += counts[c];
    std::copy(counts, counts + groups + 3, row.begin());

    // Numbers past the k-th have no position to count at, though they were grouped above.
    const int places = std::min(k_, static_cast<int>(numbers.size()));
    for (int p = 0; p < places; ++p) {
        const unsigned v = std::min(static_cast<unsigned>(numbers[static_cast<size_t>(p)]), lastValue_);
        ++positionHits_[static_cast<size_t>(p) * positionStride_ + v];
    }
}

qint64 GroupingsTally::total(int column) const
{
    // Either part may hold counts at any moment: plain draws go to the first, packed draws wait in
    // the second until a flush.
    return totals_[static_cast<size_t>(column)] + laneTotals_[static_cast<size_t>(column)];
}

qint64 GroupingsTally::grandTotal() const
{
    // EVEN and ODD are left out, since they split the same numbers a second time.
    qint64 t = 0;
    for (int g = 0; g < groupCount_; ++g)
        t += total(g);
    return t;
}

int GroupingsTally::distribution(int group, int hits) const
{
    if (group < 0 || group >= groupCount_ || hits < 0 || hits > k_)
        return 0;
    return distribution_[static_cast<size_t>(group * (k_ + 1) + hits)];
}

int GroupingsTally::positionHits(int row, int position) const
{
    if (row < 0 || row >= numberRows_ || position < 0 || position >= k_)
        return 0;
    const int* hits = positionHits_.data() + static_cast<size_t>(position) * positionStride_;
    // A value outside the table reads as 0 hits. A negative one wraps to a huge size_t and fails
    // the same test.
    if (!digits_) {   // one value a row
        const size_t v = static_cast<size_t>(minValue_ + row);
        return v < positionRowOf_.size() ? hits[v] : 0;
    }
    // Column numbers are kept apart while counting and only joined here: the row of digit 7 adds
    // up the hits of 7, 17, 27 and so on, as far as the table reaches.
    int sum = 0;   // every column number of the digit
    for (size_t v = 0; v < positionRowOf_.size(); ++v)
        if (positionRowOf_[v] == row)
            sum += hits[v];
    return sum;
}

// --- Texts

GroupingsHeaders MakeGroupingsHeaders(const GroupingsInput& input)
{
    // The order must match the tally's columns. The date takes grid column 0, so a row's count c
    // stands under header c + 1.
    GroupingsHeaders h;
    h.groups << QStringLiteral("DATE");
    for (const NumberGroup& g : input.groups.groups)
        h.groups << groupHeader(g, input.shape);
    h.groups << QStringLiteral("EVEN") << QStringLiteral("ODD") << QStringLiteral("SUM");
    h.positions << QStringLiteral("NUMBER");
    for (int p = 1; p <= input.positions(); ++p)
        h.positions << QStringLiteral("Hits-Pos") + QString::number(p);
    return h;
}

// Filled once by SummariseGroupings and then held as const by both position tables, which differ
// only in how they read it.
struct PositionHitTexts::Counts {
    GameShape shape;           // for the numbers' texts
    int k = 0;
    int rows = 0;
    std::vector<int> numbers;  // row -> its number
    std::vector<int> hits;     // row * k + position
    std::vector<int> order;    // position * rows + rank -> row, by hits
};

// A default-made table has no counts and reports no rows. The other readers rely on this test
// before they touch counts_.
size_t PositionHitTexts::size() const { return counts_ ? static_cast<size_t>(counts_->rows) : 0; }

QString PositionHitTexts::label(int row) const
{
    return NumberText(counts_->numbers[static_cast<size_t>(row)], counts_->shape);
}

QString PositionHitTexts::cell(size_t row, int column) const
{
    if (row >= size() || column < 0 || column > counts_->k)
        return {};
    const Counts& c = *counts_;
    const int r = static_cast<int>(row);
    if (kind_ == Kind::ByNumber)
        return column == 0 ? label(r) : QString::number(c.hits[static_cast<size_t>(r * c.k + column - 1)]);
    if (column == 0)
        return {};
    const int p = column - 1;
    // In the sorted table a grid row is a rank, not a number, so the number's row is looked up for
    // each position separately.
    const int at = c.order[static_cast<size_t>(p * c.rows + r)];
    return QStringLiteral("#") + label(at) + QStringLiteral(" : ") +
           QString::number(c.hits[static_cast<size_t>(at * c.k + p)]) + QLatin1Char('H');
}

QStringList PositionHitTexts::operator[](size_t row) const
{
    QStringList cells;
    if (row >= size())
        return cells;
    cells.reserve(counts_->k + 1);
    for (int c = 0; c <= counts_->k; ++c)
        cells << cell(row, c);
    return cells;
}

// Expects a tally that has counted all of the input's draws: averages and shares divide by the
// input's draw count, not by the tally's own.
GroupingsSummary SummariseGroupings(const GroupingsTally& tally, const GroupingsInput& input)
{
    GroupingsSummary s;
    const DisplayNumberFormat& f = input.format;
    const int groups = tally.groupCount();
    const int columns = tally.columns();
    const int k = tally.positions();
    const int drawCount = static_cast<int>(input.draws.size());
    const qint64 grand = tally.grandTotal();

    QStringList totals{QStringLiteral("SUM")};
    QStringList shares{QStringLiteral("PERCENTAGE")};
    QStringList averages{QStringLiteral("AVERAGE")};
    QStringList marks{QStringLiteral("TOTALS")};
    for (int c = 0; c < columns; ++c) {
        const qint64 t = tally.total(c);
        marks << QStringLiteral("======");
        totals << IntegerDisplay(t, f);
        // SUM adds up the numbers' values while the other columns count numbers, so the grand
        // total is no base for it and its share is a fixed text.
        if (c == columns - 1)
            shares << QStringLiteral("100%");
        else   // nothing grouped: every share is 0, not a division by zero
            shares << (grand == 0 ? QStringLiteral("0") : RealDisplay(double(t) * 100.0 / double(grand), f)) +
                          QStringLiteral("%");
        averages << (drawCount > 0 ? RealDisplay(double(t) / drawCount, f) : QStringLiteral("0"));
    }

    // Most counts of the rarer hits are 0: one shared text for them.
    const QString zero = QStringLiteral("0");
    const QString zeroShare = QStringLiteral("0%");
    // One row of the distribution: in how many draws each group got exactly this many numbers, or
    // that count as a share of all draws. A group that got 2 numbers in 12 of 48 draws shows "12"
    // and "25%" in the rows for 2.
    auto countRow = [&](int hits, bool share) {
        QStringList row{QString::number(hits) + (share ? QStringLiteral("# hits/group %") : QStringLiteral("# hits/group"))};
        row.reserve(columns + 1);
        for (int g = 0; g < groups; ++g) {
            const int n = tally.distribution(g, hits);
            if (n == 0)
                row << (share ? zeroShare : zero);
            else
                row << (share ? (drawCount > 0 ? RealDisplay(double(n) * 100.0 / drawCount, f) : zero) +
                                    QStringLiteral("%")
                              : QString::number(n));
        }
        // EVEN, ODD and SUM have no distribution; empty cells keep the row as long as the header.
        for (int c = groups; c < columns; ++c)
            row << QString();
        return row;
    };
    QStringList separator{QStringLiteral(" ")};
    for (int c = 0; c < columns; ++c)
        separator << (c < groups ? QStringLiteral(" ") : QString());

    // Both grids show the same rows: each made once, the lists shared.
    std::vector<QStringList> countRows;
    std::vector<QStringList> shareRows;
    // Runs to k inclusive, so k = 6 gives seven rows of counts and seven of shares.
    for (int i = 0; i <= k; ++i) {
        countRows.push_back(countRow(i, false));
        shareRows.push_back(countRow(i, true));
    }
    s.groupRows = {marks, totals, shares, averages};
    s.groupRows.insert(s.groupRows.end(), countRows.begin(), countRows.end());
    s.groupRows.insert(s.groupRows.end(), shareRows.begin(), shareRows.end());
    s.totalsRows = {totals, shares, averages, separator};
    s.totalsRows.insert(s.totalsRows.end(), countRows.begin(), countRows.end());
    s.totalsRows.push_back(separator);
    s.totalsRows.insert(s.totalsRows.end(), shareRows.begin(), shareRows.end());

    // The position tables, and per position the numbers by hits (equal hits: the lower number first).
    auto counts = std::make_shared<PositionHitTexts::Counts>();
    counts->shape = input.shape;
    counts->k = k;
    counts->rows = tally.numberRows();
    const int rows = counts->rows;
    counts->numbers.resize(static_cast<size_t>(rows));
    counts->hits.resize(static_cast<size_t>(rows) * static_cast<size_t>(k));
    for (int r = 0; r < rows; ++r) {
        counts->numbers[static_cast<size_t>(r)] = tally.numberOfRow(r);
        for (int p = 0; p < k; ++p)
            counts->hits[static_cast<size_t>(r * k + p)] = tally.positionHits(r, p);
    }
    struct Place {
        int hits;
        int number;
        int row;
    };
    std::vector<Place> order(static_cast<size_t>(rows));
    counts->order.reserve(static_cast<size_t>(rows) * static_cast<size_t>(k));
    s.sortedHeader << QStringLiteral("SORTED BY HITS");
    for (int p = 0; p < k; ++p) {
        s.sortedHeader << QStringLiteral("Pos") + QString::number(p + 1) + QStringLiteral("/#:Hits");
        // Refilled for every position, as the sort before it left the places in another order.
        for (int r = 0; r < rows; ++r)
            order[static_cast<size_t>(r)] = {counts->hits[static_cast<size_t>(r * k + p)], counts->numbers[static_cast<size_t>(r)], r};
        // The numbers differ from row to row, so the tie-break leaves no two places equal and the
        // order is the same on each run. It compares numbers, not rows: digit 0 precedes digit 1
        // at equal hits even where its row is the last.
        std::sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
            return a.hits != b.hits ? a.hits > b.hits : a.number < b.number;
        });
        for (const Place& place : order)
            counts->order.push_back(place.row);
    }
    // The first table copies the shared pointer and the second takes it over. In the reverse order
    // this one would be left without counts.
    s.positionRows = PositionHitTexts(counts, PositionHitTexts::Kind::ByNumber);
    s.sortedRows = PositionHitTexts(std::move(counts), PositionHitTexts::Kind::ByHits);
    return s;
}

GroupingsResult RunGroupings(const GroupingsInput& input, const std::function<bool()>& stop,
                             const GroupingsBatch& batch, int batchRows)
{
    GroupingsResult result;
    GroupingsTally tally(input.shape, input.groups, input.positions());
    // At least one row a batch; a negative size would turn into a huge reserve.
    batchRows = std::max(batchRows, 1);
    std::vector<GroupingsRow> pending;
    pending.reserve(static_cast<size_t>(batchRows));
    QElapsedTimer sinceBatch;
    sinceBatch.start();

    // Hands over the rows gathered so far and starts a new batch. The count passed along already
    // includes them, and without a callback the rows are simply dropped while the counting goes
    // on.
    auto hand = [&] {
        // Spares the callback an empty batch when the last draw has just filled one.
        if (pending.empty())
            return;
        if (batch)
            batch(std::move(pending), result.drawsCounted);
        // The callback may have taken the vector's storage; clearing brings it back to a known
        // empty state, and reserving gives it room again if it was taken.
        pending.clear();   // a batch the callback left in place keeps its room
        pending.reserve(static_cast<size_t>(batchRows));
        sinceBatch.restart();
    };

    for (const GroupingsDraw draw : input.draws) {
        // Asked before a row is added, so a stop leaves no uncounted row in the batch.
        if (stop && stop())
            break;
        // Counted straight into its place in the batch: moving a finished row costs about as much as counting it.
        GroupingsRow& row = pending.emplace_back();
        row.draw = result.drawsCounted;
        tally.Count(draw.numbers, row.counts);
        ++result.drawsCounted;
        // Either a full batch or the time limit hands over. The clock is read only when the run's
        // total is a multiple of 128, so a slow run may exceed the limit by the draws in between.
        if (static_cast<int>(pending.size()) >= batchRows ||
            (result.drawsCounted % ClockEvery == 0 && sinceBatch.elapsed() >= BatchMillis))
            hand();
    }
    // Delivers the last, partly filled batch, after a stop as well.
    hand();
    result.complete = result.drawsCounted == static_cast<int>(input.draws.size());
    // An empty window counts as complete but gets no summary, so its tables stay empty.
    if (result.complete && result.drawsCounted > 0)
        result.summary = SummariseGroupings(tally, input);
    return result;
}
