#pragma once
// Shapes and helpers of the abbreviated search's tests.
#include "common/NumbersText.h"
#include "wheels/AbbrSearch.h"

#include <QStringList>
#include <vector>

namespace abbr_test {

// A lotto of `pick` numbers from 1 to `highest`.
inline GameShape lottoShape(int pick = 6, int highest = 49)
{
    GameShape shape;
    shape.GameName = QStringLiteral("Lotto 6");
    shape.Selection = pick;
    shape.NumsDrawn = pick;
    shape.MaxNumber = highest;
    shape.MinValue = 1;
    return shape;
}

inline QStringList rowTexts(const std::vector<TSmallIntArray>& rows, const GameShape& shape)
{
    QStringList out;
    for (const TSmallIntArray& row : rows)
        out << NumbersToText(row, shape);
    return out;
}

// Every row of a search, run to its end.
inline std::vector<TSmallIntArray> searchRows(const AbbrInputs& in, AbbrCoverageTuning tuning = {})
{
    AbbrSearch search(in, tuning);
    std::vector<TSmallIntArray> rows;
    RunAbbrSearch(search, [&](const TSmallIntArray& row) { rows.push_back(row); });
    return rows;
}

}
