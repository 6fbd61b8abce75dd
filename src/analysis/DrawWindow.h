#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <cstdint>
#include <vector>

// A draw's bonus numbers in the order read. Games draw none, one or two of them: up to InlineCapacity stay
// inside the draw, which a window holds by the ten thousand, so that a draw costs no allocation and few bytes;
// more go to the heap.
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

// One draw as the analysis reads it.
struct AnalysisDraw {
    QString dateText;        // the DATE field as the draws grid shows it
    TSmallIntArray numbers;  // the draw's main numbers (column numbers in digit games)
    BonusNumbers bonus;      // its bonus numbers; empty without bonus numbers
};

// The draws every analysis reads: the open game's draws inside the draw filter, oldest first.
using DrawWindow = std::vector<AnalysisDraw>;

// A draw from its texts as the draw text routines give them: the numbers text without the bonus (column
// numbers in digit games) and the bonus text. A digit game reads only its columns, so it keeps no bonus.
// With no shape given, the open game's.
AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText,
                              const GameShape& shape);
AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText);

// The numbers of a draw with or without its bonus numbers, as parsing the draw text with the bonus text
// appended gives them: sorted without duplicates, or in stored order in an unsorted game.
TSmallIntArray AnalysisNumbers(const AnalysisDraw& draw, bool withBonus);
