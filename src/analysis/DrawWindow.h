#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <span>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A draw's bonus numbers in the order read. Games draw none, one or two of them: up to InlineCapacity stay
// inside the draw, so that a draw costs no allocation and few bytes; more go to the heap.
class BonusNumbers {
public:
    using value_type = TSmallIntArray::value_type;
    static constexpr int InlineCapacity = 4;

    BonusNumbers() noexcept : inline_{} {}
    BonusNumbers(const TSmallIntArray& values);   // the values in their order
    BonusNumbers(const BonusNumbers& o);
    BonusNumbers(BonusNumbers&& o) noexcept : count_(o.count_)
    {
        if (o.onHeap()) {
            heap_ = o.heap_;
            o.count_ = 0;
        } else {
            std::memcpy(inline_, o.inline_, sizeof inline_);
        }
    }
    BonusNumbers& operator=(const BonusNumbers& o);
    BonusNumbers& operator=(BonusNumbers&& o) noexcept;
    ~BonusNumbers()
    {
        if (onHeap())
            delete[] heap_;
    }

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    const value_type* begin() const { return onHeap() ? heap_ : inline_; }
    const value_type* end() const { return begin() + count_; }

private:
    bool onHeap() const { return count_ > InlineCapacity; }
    void assign(const value_type* values, int count);

    int count_ = 0;
    union {
        value_type inline_[InlineCapacity];
        value_type* heap_;
    };
};

static_assert(sizeof(BonusNumbers) == 16, "a draw's bonus numbers take two words");

// One draw read on its own, as the analysis reads it; a window holds the same values flat.
struct AnalysisDraw {
    QString dateText;        // the DATE field as the draws grid shows it
    TSmallIntArray numbers;  // the draw's main numbers (column numbers in digit games)
    BonusNumbers bonus;      // its bonus numbers; empty without bonus numbers
};

// A run of a draw's numbers inside a window's storage; valid while the window lives unchanged.
class NumberRun : public std::span<const TSmallIntArray::value_type> {
public:
    using std::span<const TSmallIntArray::value_type>::span;
    NumberRun(std::span<const TSmallIntArray::value_type> values) : span(values) {}
    int Count() const { return static_cast<int>(size()); }
    bool IsEmpty() const { return empty(); }
    std::vector<int> toVector() const { return {begin(), end()}; }
};

// The numbers of a window, one after another: room made for a draw's numbers is not cleared first, as a
// vector's would be, and making it is inline, not a call a draw.
class NumberStore {
public:
    using value_type = TSmallIntArray::value_type;
    NumberStore() = default;
    NumberStore(const NumberStore& o) { append(o.data(), o.size()); }
    NumberStore(NumberStore&& o) noexcept
        : data_(std::move(o.data_)), size_(std::exchange(o.size_, 0)), capacity_(std::exchange(o.capacity_, 0))
    {
    }
    NumberStore& operator=(NumberStore o) noexcept
    {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
        return *this;
    }

    const value_type* data() const { return data_.get(); }
    size_t size() const { return size_; }
    void reserve(size_t n)
    {
        if (n > capacity_)
            reallocate(n);
    }
    // Room for n more values at the end, counted in the size; their values are for the caller to write.
    value_type* grow(size_t n)
    {
        if (size_ + n > capacity_)
            reallocate(std::max(size_ + n, 2 * capacity_));
        value_type* const at = data_.get() + size_;
        size_ += n;
        return at;
    }
    // The last n values dropped.
    void shrink(size_t n) { size_ -= n; }
    void append(const value_type* values, size_t n)
    {
        if (n > 0)
            std::copy_n(values, n, grow(n));
    }

private:
    void reallocate(size_t capacity);

    std::unique_ptr<value_type[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The draws every analysis reads: the open game's draws inside the draw filter, oldest first. All numbers stand
// in one flat array with an offset per draw, and the dates in one shared list: a window of ten thousand draws is
// a few allocations, not one object per draw, and reading it copies no date's text.
class DrawWindow {
public:
    // One draw of the window, as views into it.
    struct Draw {
        const QString& dateText;   // the DATE field as the draws grid shows it
        NumberRun numbers;         // the draw's main numbers (column numbers in digit games)
        NumberRun bonus;           // its bonus numbers; empty without bonus numbers
    };

    DrawWindow() = default;
    // A window whose dates are given at once (oldest first); each ReadNumbers then reads the next draw's numbers.
    explicit DrawWindow(QStringList dates) : dates_(std::move(dates)) { bonusStarts_.reserve(size_t(dates_.size())); }

    // Room for this many draws of about this many numbers each.
    void reserve(size_t draws, int numbersPerDraw = 8);
    // Reads a draw from its texts as ReadAnalysisDraw does, straight into the window.
    void Read(QString dateText, QStringView drawText, QStringView bonusText, const GameShape& shape);
    // The next draw's numbers, for a window made with its dates.
    void ReadNumbers(QStringView drawText, QStringView bonusText, const GameShape& shape);
    // Adds a draw read on its own or taken from another window.
    void push_back(const AnalysisDraw& d);
    void push_back(const Draw& d);
    void Append(QString dateText, NumberRun numbers, NumberRun bonus);

    size_t size() const { return bonusStarts_.size(); }
    bool empty() const { return bonusStarts_.empty(); }
    // Inline: every step of the analysis reads every draw through these.
    NumberRun Numbers(size_t i) const { return {values_.data() + starts_[i], values_.data() + bonusStarts_[i]}; }
    NumberRun Bonus(size_t i) const { return {values_.data() + bonusStarts_[i], values_.data() + starts_[i + 1]}; }
    const QString& DateText(size_t i) const { return dates_[qsizetype(i)]; }
    Draw operator[](size_t i) const { return {DateText(i), Numbers(i), Bonus(i)}; }
    Draw front() const { return (*this)[0]; }
    Draw back() const { return (*this)[size() - 1]; }
    // The draw's numbers as AnalysisNumbers gives them for the draw read on its own.
    TSmallIntArray NumberList(size_t i, bool withBonus) const;
    // The first `count` draws, each with its bonus numbers joined to its numbers as NumberList(i, true) gives
    // them; the dates shared.
    DrawWindow WithBonusJoined(size_t count) const;
    // How often each value 0..254 stands among the draws' numbers (bonus numbers apart), counted as they are
    // read; every other value counts at 255. An index of the whole window needs no pass of its own to size it.
    const std::array<std::uint32_t, 256>& ValueCounts() const { return valueCounts_; }
    // The draws without numbers (bonus numbers apart), counted as they are added.
    size_t DrawsWithoutNumbers() const { return withoutNumbers_; }

    class const_iterator {
    public:
        using value_type = Draw;
        using difference_type = std::ptrdiff_t;
        const_iterator(const DrawWindow* w, size_t i) : w_(w), i_(i) {}
        Draw operator*() const { return (*w_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    private:
        const DrawWindow* w_;
        size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    void readNumbers(QStringView drawText, QStringView bonusText, const GameShape& shape);
    void appendNumbers(QStringView text, const GameShape& shape, bool zeroIs100, bool counted);
    void countNumbers(size_t from);   // the values from `from` on are a draw's numbers

    QStringList dates_;                           // shared with the window's copies
    NumberStore values_;
    std::vector<std::uint32_t> starts_{0};        // draw i's numbers begin at starts_[i], its bonus numbers end
                                                  // at starts_[i + 1]
    std::vector<std::uint32_t> bonusStarts_;      // where draw i's bonus numbers begin
    std::array<std::uint32_t, 256> valueCounts_{};   // ValueCounts
    bool sorted_ = true;                          // the game keeps its numbers sorted without duplicates
    size_t withoutNumbers_ = 0;                   // DrawsWithoutNumbers
};

// A draw from its texts as the draw text routines give them: the numbers text without the bonus (column
// numbers in digit games) and the bonus text. A digit game reads only its columns, so it keeps no bonus.
// With no shape given, the open game's.
AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText,
                              const GameShape& shape);
AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText);

// The numbers of a draw with or without its bonus numbers, as parsing the draw text with the bonus text
// appended gives them: sorted without duplicates, or in stored order in an unsorted game.
TSmallIntArray AnalysisNumbers(const AnalysisDraw& draw, bool withBonus);
