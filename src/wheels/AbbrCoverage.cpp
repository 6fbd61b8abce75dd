/*
 * Decides whether a candidate row of an abbreviated search is already covered by the rows accepted
 * so far. AbbrSlots maps the numbers to slots, and AbbrCoverage works on masks of those slots. Its
 * constructor chooses between a bit table of reached G-subsets and a plain list of rows; accept()
 * feeds whichever is in use, and BestMatchReaches() queries it for both steps of IsCovered(). The
 * table is indexed by subset rank, so cover indexes must be ascending wherever a rank is computed.
 */
#include "wheels/AbbrCoverage.h"

#include "common/Combinatorics.h"

#include <algorithm>
#include <map>

namespace {

// Deepest subset the test enumerates (as the candidates: at most 20 variable numbers).
constexpr int MaxDepth = 20;
// Beyond these, comparing with the accepted rows costs less than a table of G-subsets.
constexpr std::uint64_t MostSubsetsPerQuery = 4096;
constexpr std::uint64_t MostSubsetsPerRow = 1 << 16;

// Calls f(rank) for every g-subset of the ascending indexes a[0 .. m - 1], in lexicographic order, until f
// returns true; whether it did. The rank of a subset {c1 < ... < cg} is C(c1, 1) + ... + C(cg, g).
template <class F>
bool anySubsetRank(const int* a, int m, int g, const std::uint64_t* binomial, int width, F&& f)
{
    // Also keeps the subset within the two local arrays, which are sized by MaxDepth.
    if (g < 0 || g > m || g > MaxDepth)
        return false;
    // Reached from setPrefix() when G is 1: the empty subset gets rank 0.
    if (g == 0)
        return f(std::uint64_t(0));
    int pick[MaxDepth];
    std::uint64_t partial[MaxDepth + 1];
    // The partial sums save work between neighbours. For indexes {1, 3, 4} and g = 2, {1, 3} has
    // rank C(1, 1) + C(3, 2) = 4; moving on to {1, 4} keeps the first term and recomputes the
    // second, 1 + C(4, 2) = 7.
    auto term = [&](int j) { return binomial[size_t(a[pick[j]]) * size_t(width) + size_t(j) + 1]; };
    partial[0] = 0;
    for (int j = 0; j < g; ++j) {
        pick[j] = j;
        partial[j + 1] = partial[j] + term(j);
    }
    for (;;) {
        if (f(partial[g]))
            return true;
        const int j = NextTuple(pick, g, m);
        if (j < 0)
            return false;
        for (int i = j; i < g; ++i)
            partial[i + 1] = partial[i] + term(i);
    }
}

}

// Standard {5} and variable {3, 5, 7} give slot 0 to 3, slots 1 and 2 to 5, and slot 3 to 7. The
// cover indexes are 0, 1, -1, 2: slot 2 is reached only by a second copy of 5.
AbbrSlots::AbbrSlots(const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    struct Copies {
        int standard = 0;
        std::vector<int> positions;   // in the variable list
        int first = 0;
    };
    std::map<int, Copies> numbers;   // in number order
    for (int v : standard)
        ++numbers[v].standard;
    for (int p = 0; p < variable.Count(); ++p) {
        std::vector<int>& positions = numbers[variable[p]].positions;
        variableRepeats_ = variableRepeats_ || !positions.empty();
        positions.push_back(p);
        if (p > 0 && variable[p] <= variable[p - 1])
            variableAscending_ = false;
    }
    // The slot vectors stay empty here, so fits() has to be checked before any slot is looked up.
    if (standard.Count() + variable.Count() > MaxSlots) {
        fits_ = false;
        return;
    }
    int slot = 0;
    for (auto& [value, copies] : numbers) {
        copies.first = slot;
        // The variable copies come first: a variable part holds a number's first slots.
        const int variableCopies = int(copies.positions.size());
        for (int j = 0; j < variableCopies + copies.standard; ++j, ++slot) {
            value_.push_back(value);
            first_.push_back(copies.first);
            if (j < variableCopies) {
                coverIndex_.push_back(copies.positions[size_t(j)]);
                ++coverSlots_;
                coverable_.set(slot);
            } else {
                coverIndex_.push_back(-1);
            }
        }
    }
    for (int v : standard)
        standardFirst_.push_back(numbers[v].first);
    for (int v : variable)
        variableFirst_.push_back(numbers[v].first);
}

// Keeps a reference to `universe`, which must outlive this object.
AbbrCoverage::AbbrCoverage(const AbbrSlots& universe, int r, int f, int W, int G, AbbrCoverageTuning tuning)
    : slots_(universe),
      r_(r),
      W_(W),
      G_(G),
      everyCandidateAccepted_((r - f) + (r - W) == G)
{
    const int n = universe.coverSlots();
    // The count of variable numbers in one candidate.
    const int k = r - f;
    binomial_.resize(size_t(n + 1) * Width);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < Width; ++j)
            binomial_[size_t(i) * Width + size_t(j)] = CombinationCount(i, j);
    if (!tuning.useTables || G < 1 || G > k || G > MaxDepth)
        return;
    // An accepted row has at most r copies, and no more than n of them can lie in coverable slots.
    const int rowSlots = std::min(r, n);
    // The table must fit in memory, and both a query and an accepted row must stay cheap to
    // enumerate. With n = 49, r = k = 6 and G = 3 it takes C(49, 3) = 18424 bits, and a query or a
    // row costs at most C(6, 3) = 20 ranks.
    if (CombinationCount(n, G) <= tuning.maxTableBits && CombinationCount(k, G) <= MostSubsetsPerQuery
        && CombinationCount(rowSlots, G) <= MostSubsetsPerRow) {
        gTable_ = true;
        reachedG_.reset(CombinationCount(n, G));
    }
    // With G = W a W-subset is reached exactly when the G table holds it.
    if (W >= G && W <= k && W <= MaxDepth && W != r && (W > G || !gTable_)
        && CombinationCount(n, W) <= tuning.maxTableBits) {
        wTable_ = true;
        knownReachedW_.reset(CombinationCount(n, W));
    }
}

// The mask may hold coverable slots only, since any other slot would yield -1. Sorting is needed
// when the variable list is not strictly ascending, because ranks are defined for ascending
// indexes.
int AbbrCoverage::coverIndexes(const AbbrMask& m, int* out) const
{
    int count = 0;
    m.forEachSlot([&](int slot) { out[count++] = slots_.coverIndex(slot); });
    if (!slots_.coverIndexesInSlotOrder())
        std::sort(out, out + count);
    return count;
}

// Call only when prefixTest() is true, as the check at the end reads the G table. A prefix shorter
// than G - 1 yields no ranks, so no last position can reach G with it.
void AbbrCoverage::setPrefix(const int* positions, int count)
{
    prefix_.assign(positions, positions + count);
    prefixRanks_.clear();
    anySubsetRank(positions, count, G_ - 1, binomial_.data(), Width, [this](std::uint64_t r) {
        prefixRanks_.push_back(r);
        return false;
    });
    refreshPrefix();
}

void AbbrCoverage::refreshPrefix()
{
    prefixReached_ = tableReaches(prefix_.data(), int(prefix_.size()));
}

bool AbbrCoverage::prefixReaches(int last) const
{
    if (prefixReached_)
        return true;
    // A G-subset with the last position is a (G - 1)-subset of the prefix and the last, whose rank adds C(last, G).
    const std::uint64_t add = binomial(last, G_);
    // With G = 3, prefix {0, 2, 4} and last 7, the pairs have ranks 1, 6 and 8; adding C(7, 3) =
    // 35 gives the triples' ranks 36, 41 and 43.
    for (std::uint64_t r : prefixRanks_)
        if (reachedG_.test(r + add))
            return true;
    return false;
}

// Sets of k indexes below n get the ranks 0 to C(n, k) - 1 without gaps or duplicates, which is
// why a table of C(n, k) bits is enough.
std::uint64_t AbbrCoverage::rank(const int* indexes, int count) const
{
    std::uint64_t r = 0;
    for (int j = 0; j < count; ++j)
        r += binomial(indexes[j], j + 1);
    return r;
}

void AbbrCoverage::accept(const AbbrMask& row)
{
    ++accepted_;
    // Slots that only standard copies reach are dropped, since no variable part holds them. A
    // standard copy in one of its number's first slots remains and counts as a hit.
    const AbbrMask variableSlots = row & slots_.coverable();
    if (!gTable_) {
        rows_.push_back(variableSlots);
        return;
    }
    int indexes[AbbrSlots::MaxSlots];
    const int count = coverIndexes(variableSlots, indexes);
    anySubsetRank(indexes, count, G_, binomial_.data(), Width, [this](std::uint64_t r) {
        reachedG_.set(r);
        return false;
    });
    // The new row may hold a G-subset of the current prefix. A prefix already reached stays so,
    // because bits are not cleared.
    if (!prefixReached_ && !prefix_.empty())
        refreshPrefix();
}

bool AbbrCoverage::tableReaches(const int* indexes, int count) const
{
    return anySubsetRank(indexes, count, G_, binomial_.data(), Width,
                         [this](std::uint64_t r) { return reachedG_.test(r); });
}

bool AbbrCoverage::scanReaches(const AbbrMask& list) const
{
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row)
        if (list.common(*row) >= G_)
            return true;
    return false;
}

bool AbbrCoverage::BestMatchReaches(const AbbrMask& list)
{
    // Zero common numbers are enough here, so this holds even before a row is accepted.
    if (G_ <= 0)
        return true;
    if (accepted_ == 0)
        return false;
    if (!gTable_)
        return scanReaches(list);
    int indexes[AbbrSlots::MaxSlots];
    const int count = coverIndexes(list, indexes);
    return count >= G_ && tableReaches(indexes, count);
}

bool AbbrCoverage::IsCovered(const AbbrMask& variablePart)
{
    if (everyCandidateAccepted_ || accepted_ == 0)
        return false;
    // A quick rejection: if the whole part shares fewer than G numbers with every row, its subsets
    // cannot do better.
    if (!BestMatchReaches(variablePart))
        return false;
    return W_ == r_ || SubsetsCovered(variablePart);
}

// Walks the W-subsets and stops at the first one not reached. For W = 5 and a part of 6 numbers
// that is at most 6 subsets.
bool AbbrCoverage::SubsetsCovered(const AbbrMask& variablePart)
{
    const int m = variablePart.count();
    if (G_ <= 0 || W_ < 0 || W_ > MaxDepth || W_ > m)
        return true;
    if (W_ == 0)
        return BestMatchReaches({});
    int held[AbbrSlots::MaxSlots];
    int count = 0;
    variablePart.forEachSlot([&](int slot) { held[count++] = slot; });

    int pick[MaxDepth];
    for (int j = 0; j < W_; ++j)
        pick[j] = j;
    for (;;) {
        // The subset counts a number once however often the part holds it.
        AbbrMask subset;
        int distinct[MaxDepth];
        int size = 0;
        for (int j = 0; j < W_; ++j) {
            // Copies of a number sit in neighbouring slots, so comparing with the last distinct
            // entry finds every repeat. Picking slots 4 and 5 of one number leaves just its first
            // slot, 4.
            const int first = slots_.firstSlot(held[pick[j]]);
            if (size == 0 || distinct[size - 1] != first) {
                distinct[size++] = first;
                subset.set(first);
            }
        }
        // A subset shrunk by repeats has fewer than W numbers, and its rank could collide with
        // that of a full W-subset.
        const bool remembered = wTable_ && size == W_;
        std::uint64_t key = 0;
        bool known = false;
        if (remembered) {
            int indexes[MaxDepth];
            for (int j = 0; j < size; ++j)
                indexes[j] = slots_.coverIndex(distinct[j]);
            // Cover indexes follow the variable list's order, which may differ from slot order.
            std::sort(indexes, indexes + size);
            key = rank(indexes, size);
            known = knownReachedW_.test(key);
        }
        // A clear bit means not yet found reached, so the subset is tested again. Only successes
        // are stored: a later row can turn a failure into a success, but not the reverse.
        if (!known) {
            if (!BestMatchReaches(subset))
                return false;
            if (remembered)
                knownReachedW_.set(key);
        }
        if (NextTuple(pick, W_, m) < 0)
            return true;
    }
}
