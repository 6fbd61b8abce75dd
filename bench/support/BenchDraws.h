#pragma once
// The game and the draws table the draw benchmarks work on.
#include "common/GameShape.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"

#include <memory>

namespace bench {

// A 6-of-49 lotto with one bonus number.
inline GameShape Lotto()
{
    GameShape s;
    s.GameName = QStringLiteral("Lotto");
    s.Selection = 6;
    s.MaxNumber = 49;
    s.MinValue = 1;
    s.NumsDrawn = 6;
    s.Bonus = 1;
    s.BonusFieldName = QStringLiteral("B");
    return s;
}

// Its draws table as the draw file has it (DATE, DRAW, B), empty, the date index selected.
inline std::unique_ptr<Table> EmptyDrawsTable()
{
    auto t = std::make_unique<Table>();
    DefineDrawFields(*t, 6, false, 1);
    t->CreateDataSet();
    t->SetIndexName(QStringLiteral("DDATE"));
    return t;
}

}   // namespace bench
