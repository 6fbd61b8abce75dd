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
        if (onHeap())
            delete[] heap_;
        count_ = o.count_;
        if (o.onHeap()) {
            heap_ = o.heap_;
            o.count_ = 0;
        } else {
            std::memcpy(inline_, o.inline_, sizeof inline_);
        }
    }
    return *this;
}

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
