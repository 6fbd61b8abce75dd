/*
 * Searches greedily for rows: position tuples of the variable numbers are walked in order, and a
 * candidate becomes a row unless earlier rows cover it. next() steps with advance(), judges with
 * TryCandidate() and reports an accepted row to the coverage object before returning it, since
 * later tests build on it. Masks and the coverage prefix are renewed only where positions changed.
 * The working state belongs to the searching thread; other threads read the atomic copies of the
 * counters.
 */
#include "wheels/AbbrSearch.h"

#include "common/Combinatorics.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The variable positions of the optimized seed: 0 .. b - 1, then r - b of them from n - b on.
std::optional<std::vector<int>> seedPositions(int n, int r)
{
    if (r < 1)
        return std::nullopt;
    // Half of r, rounded up. For r = 5 and n = 10, b is 3 and the positions are 0, 1, 2, 7 and 8;
    // an odd r leaves the last position out.
    const int b = (r - 1) / 2 + 1;
    // Both ranges inside the list and apart: with fewer than 2b variable numbers the seed would repeat numbers.
    if (n < 2 * b)
        return std::nullopt;
    std::vector<int> positions;
    for (int p = 0; p < b; ++p)
        positions.push_back(p);
    for (int j = 0; j < r - b; ++j)
        positions.push_back(n - b + j);
    return positions;
}

}

bool IsUnlikelySequence(std::span<const TSmallIntArray::value_type> ascending, int maxNumber)
{
    const int m = int(ascending.size());
    if (m < 2)
        return false;   // no step, so no rule can hold
    const int lastStep = maxNumber / m;
    if (lastStep < 1)
        return false;
    // d = 1: at least m - 2 unit steps (and at least one), all in one block.
    int units = 0;
    int firstUnit = -1;
    int lastUnit = -1;
    for (int i = 0; i + 1 < m; ++i) {
        if (ascending[size_t(i) + 1] - ascending[size_t(i)] == 1) {
            ++units;
            if (firstUnit < 0)
                firstUnit = i;
            lastUnit = i;
        }
    }
    // The second test demands one block. 1 2 3 4 5 20 has 4 unit steps over a span of 4 and is
    // unlikely; 1 2 3 10 11 12 also has 4, but over a span of 5, and passes.
    if (units >= std::max(m - 2, 1) && lastUnit - firstUnit + 1 == units)
        return true;
    // d >= 2: every step equal to d.
    const int step = ascending[1] - ascending[0];
    // With 6 numbers up to 49 the largest step is 8, so 5 10 15 20 25 30 is unlikely. Equal
    // neighbours give step 0 and end here.
    if (step < 2 || step > lastStep)
        return false;
    for (int i = 1; i + 1 < m; ++i)
        if (ascending[size_t(i) + 1] - ascending[size_t(i)] != step)
            return false;
    return true;
}

bool IsUnlikelySequence(const TSmallIntArray& candidate, int maxNumber)
{
    return IsUnlikelySequence(candidate.values(), maxNumber);
}

std::optional<TSmallIntArray> SeedOptimized(const TSmallIntArray& variable, int r, bool unsorted)
{
    const auto positions = seedPositions(variable.Count(), r);
    if (!positions)
        return std::nullopt;
    std::vector<int> values;
    for (int p : *positions)
        values.push_back(variable[p]);
    if (!unsorted)
        std::sort(values.begin(), values.end());
    TSmallIntArray seed;
    for (int v : values)
        seed.Add(v);
    return seed;
}

AbbrSearch::AbbrSearch(const AbbrInputs& inputs, AbbrCoverageTuning tuning)
    : inputs_(inputs)
{
    r_ = inputs.shape.Selection;
    f_ = inputs.standard.Count();
    n_ = inputs.variable.Count();
    k_ = r_ - f_;
    tooFew_ = n_ + f_ < r_;
    // More standard numbers than r make k_ negative; the total is then 0 and nothing is searched.
    const mpz_class total = k_ < 0 ? mpz_class(0) : BigCombinationCount(n_, k_);
    totalDigits_ = QString::fromStdString(total.get_str());
    total_ = total.fits_slong_p() ? qint64(total.get_si()) : std::numeric_limits<qint64>::max();

    // Fixed depths: no candidate beyond 20 variable numbers, and none without a variable number.
    searches_ = !tooFew_ && k_ >= 1 && k_ <= MaxDepth;
    if (!searches_)
        return;
    slots_ = std::make_unique<AbbrSlots>(inputs.standard, inputs.variable);
    if (!slots_->fits()) {
        refusal_ = QStringLiteral("An abbreviated system is built from at most %1 standard and variable numbers.")
                       .arg(AbbrSlots::MaxSlots);
        // coverage_ is still null here; with searches_ false, next() finishes before it would use
        // it.
        searches_ = false;
        return;
    }
    coverage_ = std::make_unique<AbbrCoverage>(*slots_, r_, f_, inputs.W, inputs.G, tuning);
    prefixTest_ = coverage_->prefixTest();
    if (inputs.optimize && inputs.G != r_)
        seed_ = SeedOptimized(inputs.variable, r_, inputs.shape.Unsorted);
    for (int i = 0; i < f_; ++i) {
        AbbrSlots::addCopy(standardMask_, slots_->firstSlotOfStandard(i));
        // A number in both lists needs two copies in a row, and a plain OR of the masks would
        // merge them; rowMask() then adds the copies one by one.
        if (inputs.variable.Contains(inputs.standard[i]))
            standardApart_ = false;
    }
}

AbbrSearch::~AbbrSearch() = default;

void AbbrSearch::publish()
{
    tried_.store(triedHere_, std::memory_order_relaxed);
    accepted_.store(acceptedHere_, std::memory_order_relaxed);
}

void AbbrSearch::finish(bool cancelled)
{
    // The counters go out before the release store of finished_, so a thread that sees
    // isFinished() also sees the final counts and the cancelled state.
    publish();
    cancelled_.store(cancelled, std::memory_order_release);
    finished_.store(true, std::memory_order_release);
}

bool AbbrSearch::next(TSmallIntArray& row)
{
    if (finished_.load(std::memory_order_relaxed))
        return false;
    if (!started_) {
        started_ = true;
        if (!searches_) {
            finish(false);
            return false;
        }
        if (seed_) {
            AbbrMask seed;
            // seed_ keeps values only, so the positions are worked out again. They exist, because
            // seed_ was made from the same n_ and r_.
            const auto positions = seedPositions(n_, r_);
            for (int p : *positions)
                AbbrSlots::addCopy(seed, slots_->firstSlotOfVariable(p));
            coverage_->accept(seed);
            // The seed counts as the first row, so the first candidate must already pass the cover
            // test.
            firstCandidate_ = false;
            ++acceptedHere_;
            publish();
            row = *seed_;
            return true;
        }
    }
    for (;;) {
        // Polled before the next step, so a refusal by the poll is caught just below without
        // trying another candidate.
        if (triedHere_ >= nextPoll_) {
            nextPoll_ += PollInterval;
            publish();
            if (poll_ && !poll_())
                cancel();
        }
        if (cancel_.load(std::memory_order_relaxed)) {
            finish(true);
            return false;
        }
        if (!advance()) {
            finish(false);
            return false;
        }
        ++triedHere_;
        if (TryCandidate()) {
            const AbbrMask whole = rowMask();
            coverage_->accept(whole);
            ++acceptedHere_;
            publish();
            row = rowOf(whole);
            return true;
        }
    }
}

bool AbbrSearch::advance()
{
    int changed = 0;
    if (!enumerating_) {
        enumerating_ = true;
        // The first tuple is 0 .. k - 1; it fits because a search with n below k was ruled out in
        // the constructor.
        for (int j = 0; j < k_; ++j)
            positions_[size_t(j)] = j;
    } else {
        changed = NextTuple(positions_.data(), k_, n_);
        if (changed < 0)
            return false;
    }
    // The minimum is kept because masks are built on demand and several steps may pass in between:
    // after changes at 2 and then 3, everything from 2 on is still stale.
    maskValid_ = std::min(maskValid_, changed);
    // A step of the last position alone leaves the prefix as it was. prefixSet_ is needed for k =
    // 1, where the first step's 0 is not below k - 1.
    if (prefixTest_ && (changed < k_ - 1 || !prefixSet_)) {
        coverage_->setPrefix(positions_.data(), k_ - 1);
        prefixSet_ = true;
    }
    return true;
}

const AbbrMask& AbbrSearch::partMask()
{
    for (int i = maskValid_; i < k_; ++i) {
        prefix_[size_t(i) + 1] = prefix_[size_t(i)];
        AbbrSlots::addCopy(prefix_[size_t(i) + 1], slots_->firstSlotOfVariable(positions_[size_t(i)]));
    }
    maskValid_ = k_;
    return prefix_[size_t(k_)];
}

AbbrMask AbbrSearch::rowMask()
{
    const AbbrMask& part = partMask();
    if (standardApart_)
        return part | standardMask_;
    AbbrMask row = part;
    for (int i = 0; i < f_; ++i)
        AbbrSlots::addCopy(row, slots_->firstSlotOfStandard(i));
    return row;
}

bool AbbrSearch::TryCandidate()
{
    if (inputs_.eliminateUnlikely) {
        int count = 0;
        // The sequence test needs ascending values, so this relies on slots being visited in value
        // order.
        rowMask().forEachSlot([&](int slot) { sorted_[count++] = TSmallIntArray::value_type(slots_->value(slot)); });
        if (IsUnlikelySequence(std::span(sorted_, size_t(count)), inputs_.shape.MaxNumber))
            return false;
    }
    if (firstCandidate_) {
        firstCandidate_ = false;
        return true;
    }
    if (prefixTest_)
        return !coverage_->IsCoveredAfterPrefix(positions_[size_t(k_) - 1], [this] { return partMask(); });
    return !coverage_->IsCovered(partMask());
}

TSmallIntArray AbbrSearch::rowOf(const AbbrMask& row) const
{
    TSmallIntArray list = TSmallIntArray::sortedList(TDuplicates::dupAccept);
    row.forEachSlot([&](int slot) { list.Add(slots_->value(slot)); });
    return list;
}

ShowAbbrResult AbbrSearch::result() const
{
    return ShowAbbrResult::of(tooFew_, f_, r_, inputs_.G, totalDigits_, accepted());
}

ShowAbbrResult RunAbbrSearch(AbbrSearch& search, const std::function<void(const TSmallIntArray&)>& row)
{
    // One list is reused for all rows; a callback that keeps a row must copy it.
    TSmallIntArray numbers;
    while (search.next(numbers))
        row(numbers);
    return search.result();
}
