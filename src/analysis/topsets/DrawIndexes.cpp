#include "analysis/topsets/DrawIndexes.h"

#include "analysis/topsets/Parallel.h"

#include <algorithm>
#include <limits>

namespace topsets {
namespace {

// Runs read(t, from, to) over the draws [0, count) in blocks of ReadBlock on `readers` threads, t the thread.
// Blocks are taken from a cursor: a thread that starts late finds them taken.
template <class Read>
void forEachReadBlock(size_t count, int readers, const Read& read)
{
    if (readers == 1) {
        read(0, size_t(0), count);
        return;
    }
    BlockQueue blocks(blocksOf(count, ReadBlock));
    parallel(readers, [&](int t) {
        for (u64 b; blocks.take(b);) {
            const BlockDone done{blocks};
            read(t, size_t(b) * ReadBlock, std::min(count, size_t(b + 1) * ReadBlock));
        }
    });
}

// Each draw's numbers as a set, when every number is within 0..127; `narrow` false otherwise.
void readNarrowSets(const std::vector<TSmallIntArray>& input, int readers, DrawNumbers& numbers, Mask& occurring)
{
    numbers.sets.resize(input.size());
    std::vector<Mask> seen{size_t(readers)};
    std::vector<char> outsideOf(size_t(readers), 0);
    forEachReadBlock(input.size(), readers, [&](int t, size_t from, size_t to) {
        Mask any;
        unsigned outside = 0;
        for (size_t d = from; d < to; ++d) {
            // Both halves in registers: set in memory, every number would wait for the one before.
            u64 low = 0, high = 0;
            for (int v : input[d]) {
                const u64 bit = u64(1) << (v & 63);
                low |= v < 64 ? bit : 0;
                high |= v >= 64 ? bit : 0;
                outside |= unsigned(v) >= unsigned(MaxUniverse) ? 1u : 0u;
            }
            numbers.sets[d].w[0] = low;
            numbers.sets[d].w[1] = high;
            any.w[0] |= low;
            any.w[1] |= high;
        }
        seen[size_t(t)] = seen[size_t(t)] | any;
        outsideOf[size_t(t)] = char(outsideOf[size_t(t)] | char(outside != 0));
    });
    for (int t = 0; t < readers; ++t) {
        occurring = occurring | seen[size_t(t)];
        numbers.narrow = numbers.narrow && !outsideOf[size_t(t)];
    }
    if (!numbers.narrow) {
        numbers.sets.clear();
        occurring = Mask();
    }
}

// Numbers past 0..127: their range first, then those that occur in it.
void readWideNumbers(const std::vector<TSmallIntArray>& input, DrawNumbers& numbers)
{
    int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
    for (const TSmallIntArray& d : input)
        for (int v : d) {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    if (highest < lowest)
        return;
    numbers.lowest = lowest;
    numbers.highest = highest;
    std::vector<int>& indexOf = numbers.indexOf;
    indexOf.assign(size_t(highest - lowest + 1), -1);
    for (const TSmallIntArray& d : input)
        for (int v : d)
            indexOf[size_t(v - lowest)] = 0;
    for (int v = lowest; v <= highest; ++v)
        if (indexOf[size_t(v - lowest)] == 0) {
            indexOf[size_t(v - lowest)] = int(numbers.values.size());
            numbers.values.push_back(v);
        }
}

}

DrawNumbers ReadDrawNumbers(const std::vector<TSmallIntArray>& input, int readers)
{
    DrawNumbers numbers;
    Mask occurring;
    readNarrowSets(input, readers, numbers, occurring);
    if (!numbers.narrow) {
        readWideNumbers(input, numbers);
        return numbers;
    }
    u8 present[MaxUniverse];
    const int count = occurring.extract(present);
    if (count == 0)
        return numbers;
    numbers.values.assign(present, present + count);
    numbers.lowest = numbers.values.front();
    numbers.highest = numbers.values.back();
    numbers.indexOf.assign(size_t(numbers.highest - numbers.lowest + 1), -1);
    for (int i = 0; i < count; ++i)
        numbers.indexOf[size_t(numbers.values[size_t(i)] - numbers.lowest)] = i;
    return numbers;
}

namespace {

// Every draw's indexes one after another, `convert(d, out)` writing draw d's at `out` and giving their count.
// Written in place: a draw's distinct numbers are never more than its numbers.
template <class Convert>
void writeInPlace(const std::vector<TSmallIntArray>& input, Draws& draws, const Convert& convert)
{
    size_t numbers = 0;
    for (const TSmallIntArray& d : input)
        numbers += size_t(d.Count());
    draws.idx.resize(numbers);
    u8* out = draws.idx.data();
    for (size_t d = 0; d < input.size(); ++d) {
        out += convert(d, out);
        draws.start[d + 1] = u32(out - draws.idx.data());
    }
    draws.idx.resize(size_t(out - draws.idx.data()));
}

// Every draw's indexes, its mask, and whether it is large.
void writeIndexes(const std::vector<TSmallIntArray>& input, const DrawNumbers& numbers, int k, int readers,
                  Draws& draws, std::vector<char>& isLarge)
{
    const bool largeRule = k >= LargeDrawMinK;
    const int lowest = numbers.lowest;
    if (!numbers.narrow) {
        writeInPlace(input, draws, [&](size_t d, u8* out) {
            Mask m;
            for (int v : input[d])
                m.set(numbers.indexOf[size_t(v - lowest)]);
            draws.masks[d] = m;
            isLarge[d] = largeRule && input[d].Count() >= LargeDrawSize;
            return m.extract(out);   // distinct and ascending
        });
        return;
    }
    // Numbers that occur without a gap are their indexes shifted down.
    const bool gapless = numbers.highest - lowest + 1 == int(numbers.values.size());
    // Draw d's indexes written at `out`; their count.
    auto convert = [&](size_t d, u8* out) {
        Mask m;
        if (gapless) {
            m = numbers.sets[d].shiftedDown(lowest);
        } else {
            u8 numbersOf[MaxUniverse];
            const int n = numbers.sets[d].extract(numbersOf);
            for (int i = 0; i < n; ++i)
                m.set(numbers.indexOf[size_t(numbersOf[i] - lowest)]);
        }
        draws.masks[d] = m;
        isLarge[d] = largeRule && input[d].Count() >= LargeDrawSize;
        return m.extract(out);   // distinct and ascending
    };
    if (readers == 1) {
        writeInPlace(input, draws, convert);
        return;
    }
    // A draw's indexes are as many as its distinct numbers: where each draw's go is known before any is written,
    // and the draws are turned into indexes in blocks.
    for (size_t d = 0; d < input.size(); ++d)
        draws.start[d + 1] = draws.start[d] + u32(numbers.sets[d].count());
    draws.idx.resize(draws.start.back());
    forEachReadBlock(input.size(), readers, [&](int, size_t from, size_t to) {
        for (size_t d = from; d < to; ++d)
            convert(d, draws.idx.data() + draws.start[d]);
    });
}

}

Draws IndexDraws(const std::vector<TSmallIntArray>& input, const DrawNumbers& numbers, int k, int readers)
{
    Draws draws;
    draws.start.resize(input.size() + 1);
    draws.start[0] = 0;
    draws.masks.resize(input.size());
    std::vector<char> isLarge(input.size());
    writeIndexes(input, numbers, k, readers, draws, isLarge);

    // Newest first: the large draws apart, the small ones that hold a set of k.
    draws.small.resize(input.size());
    size_t smallCount = 0;
    for (int d = int(input.size()) - 1; d >= 0; --d) {
        if (isLarge[size_t(d)]) {
            draws.large.push_back(d);
            draws.largeOrder.push_back(int(draws.largeMasks.size()));
            draws.largeMasks.push_back(draws.masks[size_t(d)]);
        } else if (draws.size(d) >= k) {
            draws.small[smallCount++] = d;
        }
    }
    draws.small.resize(smallCount);
    return draws;
}

}
