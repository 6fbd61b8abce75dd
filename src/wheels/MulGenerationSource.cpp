/*
 * Draws candidates until one is new to the table and passes the tests, then hands it over as the
 * run's next row; prepare must come first, as it takes the keys and counts that next compares
 * against.
 */
#include "wheels/MulGenerationSource.h"

#include "common/Combinatorics.h"
#include "common/NumbersText.h"
#include "wheels/MulSystem.h"
#include "wheels/RunInputs.h"

MulGenerationSource::MulGenerationSource(MulSystemTable& table, MulGeneration generation)
    : table_(table), g_(std::move(generation))
{
}

QString MulGenerationSource::prepare(const RunInputs& inputs)
{
    if (g_.k <= 0 || !g_.draw)
        return QStringLiteral("There is nothing to draw: choose the amount of numbers in a system.");
    shape_ = inputs.shape;
    keys_ = table_.rowKeys();
    storedBefore_ = double(table_.MulCombinationCount());
    combinations_ = double(CombinationCount(g_.highest - g_.lowest + 1, g_.k));
    return {};
}

bool MulGenerationSource::next(SourceRow& row)
{
    const int common = g_.k / 2;
    while (!cancel_.load(std::memory_order_relaxed)) {
        // With numbers 1 to 5 and k 3 there are 10 combinations: 8 stored rows leave at most two
        // to give, whatever the amount.
        if (given_ >= g_.amount || storedBefore_ + double(given_) >= combinations_) {
            exhausted_ = true;
            return false;
        }
        tries_.fetch_add(1, std::memory_order_relaxed);
        row_ = g_.draw();
        if (row_.Count() != g_.k || (g_.vornNumbers && CountCommonNumbers(row_, *g_.vornNumbers) < common))
            continue;
        const TSmallIntArray key = MulRowKeys::keyOf(row_, shape_);
        if (keys_.contains(key) || (g_.passes && !g_.passes(row_)))
            continue;
        // Rows given join the keys, so one run cannot give a row twice.
        keys_.insert(key);
        ++given_;
        row.numbers = &row_;
        return true;
    }
    return false;
}
