/*
 * Turns the digits of a wheel into its distinct picks and hands them one by one to a generator
 * run. WheelPicks walks the position tuples twice through ForEachTuple: the first walk notes where
 * each digit set occurs last, the second uses those notes to give out each set once. WheelSource
 * keeps the list and a cursor into it. Its prepare must come before next, since it copies the
 * digits that the first call of next enumerates. TWheel only joins the inputs, the source and the
 * sink.
 */
#include "wheels/Pick34Wheel.h"

#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "wheels/RunInputs.h"

#include <algorithm>
#include <array>

namespace {
// Serves both as the base of the set keys and as the exclusive upper limit of a digit.
constexpr int Digits = 10;

// The set's key: its sorted digits read as a number in base 10 (r <= 4 gives fewer than 10,000 keys).
int SetKey(const std::array<int, 4>& sorted, int r)
{
    // Digits 1, 2, 2 give 122, and 0, 0, 5 give 5. Dropped leading zeros cause no clash, because r
    // is the same for all keys of one enumeration.
    int key = 0;
    for (int i = 0; i < r; ++i)
        key = key * Digits + sorted[i];
    return key;
}

TSmallIntArray PickOf(const std::array<int, 4>& sorted, int r)
{
    TSmallIntArray pick;
    for (int i = 0; i < r; ++i)
        pick.Add(sorted[i]);
    return pick;
}

// Calls f(sorted digits, key) for every position tuple i1 < ... < ir in lexicographic order.
template <typename F>
void ForEachTuple(const std::vector<int>& digits, int r, F&& f)
{
    const int m = int(digits.size());
    if (r <= 0 || m < r)
        return;
    std::array<int, 4> pos{};
    for (int i = 0; i < r; ++i)
        pos[i] = i;
    for (;;) {
        std::array<int, 4> set{};
        for (int i = 0; i < r; ++i)
            set[i] = digits[pos[i]];
        // Sort only the r slots in use: the unused zeros behind them would otherwise move to the
        // front.
        std::sort(set.begin(), set.begin() + r);
        f(set, SetKey(set, r));
        // Find the rightmost position that can still move, advance it and restart those behind it.
        // With m = 4 and r = 3 the tuples run 0,1,2, then 0,1,3, then 0,2,3, then 1,2,3.
        int i = r - 1;
        while (i >= 0 && pos[i] == m - r + i)
            --i;
        if (i < 0)
            return;
        ++pos[i];
        for (int j = i + 1; j < r; ++j)
            pos[j] = pos[j - 1] + 1;
    }
}
}

std::vector<TSmallIntArray> WheelPicks(const TSmallIntArray& digits, int r)
{
    std::vector<TSmallIntArray> picks;
    if (r < 1 || r > 4 || digits.Count() < r)
        return picks;
    std::vector<int> values;
    values.reserve(digits.Count());
    for (int i = 0; i < digits.Count(); ++i) {
        const int d = digits[i];
        // One digit outside 0..9 empties the whole result; its key could also fall outside the
        // table of last occurrences.
        if (d < 0 || d >= Digits)
            return picks;
        values.push_back(d);
    }
    int keys = 1;
    for (int i = 0; i < r; ++i)
        keys *= Digits;

    // First pass: the tuple index of every set's last occurrence.
    std::vector<qint64> last(keys, -1);
    qint64 index = 0;
    // Later tuples overwrite earlier ones, so the last occurrence remains.
    ForEachTuple(values, r, [&](const std::array<int, 4>&, int key) { last[key] = index++; });

    // Second pass: the first tuple's set, then every other set where it occurs last.
    index = 0;
    int firstKey = -1;
    ForEachTuple(values, r, [&](const std::array<int, 4>& set, int key) {
        // Digits 1, 2, 3, 1 with r = 3 meet the sets 123, 112, 113, 123. The first is given at
        // once and its return at index 3 is skipped, so the picks are 123, 112, 113.
        if (index == 0) {
            firstKey = key;
            picks.push_back(PickOf(set, r));
        } else if (key != firstKey && last[key] == index) {
            picks.push_back(PickOf(set, r));
        }
        // Counts given and skipped tuples alike, to stay in step with the first pass.
        ++index;
    });
    return picks;
}

QString PickLine(const TSmallIntArray& pick)
{
    QString line;
    for (int i = 0; i < pick.Count(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += QString::number(pick[i]);
    }
    return line;
}

QString WheelSource::prepare(const RunInputs& inputs)
{
    digits_ = inputs.variable;
    if (r_ != 3 && r_ != 4)
        return QStringLiteral("A wheel takes picks of 3 or 4 digits.");
    if (digits_.Count() < r_)
        return QStringLiteral("The wheeling group needs at least %1 digits.").arg(r_);
    for (int i = 0; i < digits_.Count(); ++i) {
        if (digits_[i] < 0 || digits_[i] > 9)
            return QStringLiteral("The wheeling group holds digits 0 to 9 only.");
    }
    return {};
}

bool WheelSource::next(SourceRow& row)
{
    // A flag of its own, because an empty picks_ cannot tell "not enumerated yet" from "nothing to
    // give"; exhausted() relies on it.
    if (!enumerated_) {
        picks_ = WheelPicks(digits_, r_);
        enumerated_ = true;
    }
    if (next_ >= picks_.size())
        return false;
    const TSmallIntArray& pick = picks_[next_++];
    // Points into picks_, which stays unchanged once enumerated, so later calls do not move the
    // pick.
    row.numbers = &pick;
    row.text = PickLine(pick);
    return true;
}

namespace {
RunInputs WheelInputs(const TSmallIntArray& digits)
{
    RunInputs inputs;
    inputs.shape = ShapeOf(CurrentGame);
    inputs.variable = digits;
    return inputs;
}
}

TWheel::TWheel(int r, const TSmallIntArray& digits, CombinationSink& sink, QObject* parent)
    : GeneratorRun(WheelInputs(digits), std::make_unique<WheelSource>(r), RunOutputs{&sink, nullptr},
                   JobRegistry::Kind::Wheel, QStringLiteral("Pick 3/4 wheel"), parent)
    , r_(r)
{
}
