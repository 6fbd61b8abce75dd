#pragma once
#include "analysis/topsets/SetRanks.h"
#include "common/NumberList.h"

#include <cstddef>
#include <vector>

// Reading a search's draws: the numbers that occur, renumbered in ascending order as indexes 0..U-1, and every
// draw as its distinct indexes, the large draws apart.
namespace topsets {

// Draws read a block at a time by as many threads as the plan gives (ReadersFor).
constexpr size_t ReadBlock = 4096;

// The numbers that occur. Numbers 0..127 (those of every lottery) are read in one pass, as each draw's set;
// other numbers through their range.
struct DrawNumbers {
    bool narrow = true;          // every number within 0..127: `sets` holds each draw's numbers
    std::vector<Mask> sets;
    std::vector<int> values;     // index -> number, ascending; empty when no draw holds a number
    std::vector<int> indexOf;    // number - lowest -> index
    int lowest = 0;
    int highest = -1;
};

DrawNumbers ReadDrawNumbers(const std::vector<TSmallIntArray>& input, int readers);

// The draws as ascending indexes.
struct Draws {
    std::vector<u32> start;   // draw d: idx[start[d] .. start[d + 1])
    std::vector<u8> idx;
    std::vector<Mask> masks;   // per draw
    std::vector<int> small;    // draw numbers of k or more indexes, newest first
    std::vector<int> large;    // draw numbers, newest first
    std::vector<Mask> largeMasks;   // beside `large`, close together for the pairwise pass
    std::vector<int> largeOrder;    // 0, 1, ... : every large draw as a partner
    const u8* at(int d) const { return idx.data() + start[size_t(d)]; }
    int size(int d) const { return int(start[size_t(d) + 1] - start[size_t(d)]); }
};

// The draws as indexes of `numbers`, for sets of k (a large draw only counts for sets of LargeDrawMinK or more).
Draws IndexDraws(const std::vector<TSmallIntArray>& input, const DrawNumbers& numbers, int k, int readers);

}
