/*
 * Stores draws as one flat run of values with offsets, and keeps the few bonus numbers of a single
 * draw without an allocation. Texts come in through readNumbers and parsed draws through Append;
 * both add the main numbers, note where the bonus begins, add the bonus and then note the end. So
 * starts_ has one entry more than bonusStarts_, and the value counts cover main numbers only. For
 * "03,12,25" with bonus "07" as the first draw, values_ is 3,12,25,7, bonusStarts_ is {3} and
 * starts_ is {0,4}.
 */
#include "analysis/DrawWindow.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"

#include <algorithm>

BonusNumbers::BonusNumbers(const TSmallIntArray& values) : inline_{}
{
    assign(values.begin(), values.Count());
}

BonusNumbers::BonusNumbers(const BonusNumbers& o) : inline_{}
{
    assign(o.begin(), o.count_);
}

// The copy allocates before this object changes, so a failed allocation leaves the old numbers in
// place.
BonusNumbers& BonusNumbers::operator=(const BonusNumbers& o)
{
    if (this != &o) {
        BonusNumbers copy(o);
        *this = std::move(copy);
    }
    return *this;
}

BonusNumbers& BonusNumbers::operator=(BonusNumbers&& o) noexcept
{
    if (this != &o) {
        // Tested before count_ is overwritten, because count_ alone tells which union member is in
        // use.
        if (onHeap())
            delete[] heap_;
        count_ = o.count_;
        if (o.onHeap()) {
            heap_ = o.heap_;
            // With a count of 0 the source no longer owns the block, so its destructor does not
            // delete it a second time.
            o.count_ = 0;
        } else {
            std::memcpy(inline_, o.inline_, sizeof inline_);
        }
    }
    return *this;
}

// For constructors only: a heap block already held would not be freed. The count is set last, once
// the values are in place.
void BonusNumbers::assign(const value_type* values, int count)
{
    value_type* to = inline_;
    if (count > InlineCapacity) {
        heap_ = new value_type[static_cast<size_t>(count)];
        to = heap_;
    }
    std::copy_n(values, count, to);
    count_ = count;
}

AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText)
{
    return ReadAnalysisDraw(dateText, drawText, bonusText, ShapeOf(CurrentGame));
}

AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText,
                              const GameShape& shape)
{
    // The copy of the date takes a reference to its text, whose count is mostly not in the cache: fetched while
    // the numbers are read.
    if (const auto* shared = dateText.data_ptr().d)
        __builtin_prefetch(shared, 1);
    TSmallIntArray numbers = ParseNumberList(drawText, shape);
    // Built in place: a window holds thousands of draws, and assigning each part again costs as much as reading it.
    AnalysisDraw d{dateText, std::move(numbers), {}};
    if (!shape.IsP34Type && !bonusText.isEmpty())
        d.bonus = BonusNumbers(ParseNumberList(bonusText, shape));
    return d;
}

TSmallIntArray AnalysisNumbers(const AnalysisDraw& draw, bool withBonus)
{
    if (!withBonus || draw.bonus.IsEmpty())
        return draw.numbers;
    TSmallIntArray joined = draw.numbers;
    for (int v : draw.bonus)
        joined.Add(v);
    return joined;
}

// Moves the values to a larger block, which leaves the room past size_ unset. The capacity must be
// at least size_, and pointers and runs taken earlier no longer hold afterwards.
void NumberStore::reallocate(size_t capacity)
{
    std::unique_ptr<value_type[]> data(new value_type[capacity]);
    std::copy_n(data_.get(), size_, data.get());
    data_ = std::move(data);
    capacity_ = capacity;
}

void DrawWindow::reserve(size_t draws, int numbersPerDraw)
{
    // A negative count would turn into a huge size_t, hence the floor of 0.
    values_.reserve(draws * size_t(std::max(numbersPerDraw, 0)));
    starts_.reserve(draws + 1);
    bonusStarts_.reserve(draws);
    if (dates_.isEmpty())   // dates given at once stay shared
        dates_.reserve(qsizetype(draws));
}

void DrawWindow::Read(QString dateText, QStringView drawText, QStringView bonusText, const GameShape& shape)
{
    dates_.append(std::move(dateText));
    readNumbers(drawText, bonusText, shape);
}

// Adds no date: the n-th call belongs to the n-th date given to the constructor, so the calls must
// follow that order.
void DrawWindow::ReadNumbers(QStringView drawText, QStringView bonusText, const GameShape& shape)
{
    readNumbers(drawText, bonusText, shape);
}

void DrawWindow::readNumbers(QStringView drawText, QStringView bonusText, const GameShape& shape)
{
    sorted_ = !shape.Unsorted;
    const bool zeroIs100 = shape.MaxNumber == 100;
    appendNumbers(drawText, shape, zeroIs100, true);
    // starts_.back() is still where this draw begins, as its end is pushed last; equal offsets
    // mean that no main number was added.
    withoutNumbers_ += values_.size() == starts_.back() ? 1 : 0;
    bonusStarts_.push_back(std::uint32_t(values_.size()));
    if (!shape.IsP34Type && !bonusText.isEmpty())
        appendNumbers(bonusText, shape, zeroIs100, false);
    starts_.push_back(std::uint32_t(values_.size()));
}

void DrawWindow::appendNumbers(QStringView text, const GameShape& shape, bool zeroIs100, bool counted)
{
    // The text as the draw file stores it, two-digit numbers joined by single commas ("03,12,25"), read straight
    // into the window; in a sorted game only when they rise, as the stored draws do. What ParseNumberList gives
    // for such a text, without a list of its own per draw.
    const size_t from = values_.size();
    const qsizetype length = text.size();
    // n two-digit numbers with commas between them take 3n - 1 characters: "03,12,25" has 8, and
    // (8 + 1) / 3 gives 3. An empty text fails the test and goes to the parser.
    if ((length + 1) % 3 == 0 && length + 1 <= 3 * MostStoredNumbers) {
        const int count = int((length + 1) / 3);
        TSmallIntArray::value_type* const v = values_.grow(size_t(count));
        bool rising = true;
        if (ReadStoredNumbers(text, zeroIs100, v, &rising) == count) {
            if (rising || !sorted_) {
                if (counted)   // from the values in hand, while they are read; a stored text holds 0..100
                    for (int i = 0; i < count; ++i)
                        ++valueCounts_[static_cast<std::uint16_t>(v[i])];
                return;
            }
        }
        // Takes back the room of a text that did not fit, such as "12,03,25" in a sorted game, so
        // the parsed numbers start at `from` again.
        values_.shrink(size_t(count));
    }
    const TSmallIntArray numbers = ParseNumberList(text, shape);
    values_.append(numbers.begin(), size_t(numbers.Count()));
    if (counted)
        countNumbers(from);
}

// A negative value becomes a large unsigned one, so -1 is counted at 255, as 300 is.
void DrawWindow::countNumbers(size_t from)
{
    const auto* const end = values_.data() + values_.size();
    for (const auto* v = values_.data() + from; v != end; ++v) {
        const auto u = static_cast<std::uint16_t>(*v);
        ++valueCounts_[u < 255 ? u : 255];
    }
}

// The runs must not point into this window, since growing may free their storage before they are
// copied. The sort mode stays as it is.
void DrawWindow::Append(QString dateText, NumberRun numbers, NumberRun bonus)
{
    dates_.append(std::move(dateText));
    const size_t from = values_.size();
    values_.append(numbers.data(), numbers.size());
    countNumbers(from);
    withoutNumbers_ += numbers.empty() ? 1 : 0;
    bonusStarts_.push_back(std::uint32_t(values_.size()));
    values_.append(bonus.data(), bonus.size());
    starts_.push_back(std::uint32_t(values_.size()));
}

void DrawWindow::push_back(const AnalysisDraw& d)
{
    // The window has a single sort mode, so the draw added last decides it for all of them.
    sorted_ = d.numbers.Sorted();
    Append(d.dateText, d.numbers.values(), NumberRun(d.bonus.begin(), d.bonus.end()));
}

void DrawWindow::push_back(const Draw& d) { Append(d.dateText, d.numbers, d.bonus); }

TSmallIntArray DrawWindow::NumberList(size_t i, bool withBonus) const
{
    TSmallIntArray list = sorted_ ? TSmallIntArray::sortedList() : TSmallIntArray();
    const NumberRun numbers = Numbers(i);
    list.AddRange(numbers.data(), numbers.Count());
    if (withBonus)
        for (int v : Bonus(i))
            list.Add(v);
    return list;
}

// The dates are shared whole, so there may be more dates than draws; size() goes by bonusStarts_.
// The value counts here include the bonus numbers.
DrawWindow DrawWindow::WithBonusJoined(size_t count) const
{
    count = std::min(count, size());
    DrawWindow joined;
    joined.dates_ = dates_;
    joined.sorted_ = sorted_;
    joined.values_.reserve(count == size() ? values_.size() : size_t(starts_[count]));
    joined.starts_.reserve(count + 1);
    joined.bonusStarts_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const TSmallIntArray list = NumberList(i, true);
        const size_t from = joined.values_.size();
        joined.values_.append(list.begin(), size_t(list.Count()));
        joined.countNumbers(from);
        joined.withoutNumbers_ += list.IsEmpty() ? 1 : 0;
        // Both offsets are the same, which makes the bonus run of each joined draw empty.
        joined.bonusStarts_.push_back(std::uint32_t(joined.values_.size()));
        joined.starts_.push_back(std::uint32_t(joined.values_.size()));
    }
    return joined;
}
