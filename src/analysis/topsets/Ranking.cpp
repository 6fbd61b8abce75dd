/*
 * Gives each number index the rank of its text, and later turns candidate keys back into readable
 * sets. WriteRanking decodes a key to indexes and looks them up in the universe's values, so both
 * must stem from the same numbering.
 */
#include "analysis/topsets/Ranking.h"

#include "common/NumbersText.h"

namespace topsets {
namespace {

QString elementText(int v, const GameShape& shape)
{
    return shape.IsP34Type ? QString::number(v % 10) : NumberText(v, shape);
}

QString setTextOf(const std::vector<int>& ascending, const GameShape& shape)
{
    if (shape.IsP34Type) {
        QStringList digits;
        for (int v : ascending)
            digits << QString::number(v % 10);
        return digits.join(QLatin1Char(','));
    }
    TSmallIntArray list;
    for (int v : ascending)
        list.Add(v);
    return NumbersToText(list, shape);
}

}

Universe UniverseOf(const std::vector<int>& values, const GameShape& shape)
{
    Universe uni;
    uni.values = values;
    std::vector<QString> texts;
    for (int v : values)
        texts.push_back(elementText(v, shape));
    std::vector<QString> sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Equal texts share a rank. With IsP34Type, values 9 and 10 read "9" and "0", get ranks 1 and
    // 0, and so clear keyOrder.
    for (size_t i = 0; i < texts.size(); ++i) {
        uni.textRank.push_back(u8(std::lower_bound(sorted.begin(), sorted.end(), texts[i]) - sorted.begin()));
        if (i > 0 && uni.textRank[i] <= uni.textRank[i - 1])
            uni.keyOrder = false;
    }
    return uni;
}

void WriteRanking(const Cands& best, const KeyWeights& weights, const Universe& universe, const GameShape& shape,
                  TopSetsResult& result)
{
    // Digits of the first count, wide enough for every line only if best starts with its largest;
    // an empty best must not reach front().
    const int width = best.empty() ? 1 : int(QString::number(best.front().count).size());
    for (const TopSelector::Cand& c : best) {
        int set[TopSetsMaxK];
        weights.decode(c.key, set);
        std::vector<int> numbers;
        for (int j = 0; j < weights.k(); ++j)
            numbers.push_back(universe.values[size_t(set[j])]);
        TopSet ts;
        ts.setText = setTextOf(numbers, shape);
        ts.count = int(c.count);
        // Reads setText before the move below empties ts.
        result.lines << TopSetsLine(ts.count, width, ts.setText);
        result.sets.push_back(std::move(ts));
    }
}

}
