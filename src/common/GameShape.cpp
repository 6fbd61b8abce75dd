/*
 * Copies the definition fields out of the live record into a plain struct, which later changes to
 * the record do not reach.
 */
#include "common/GameShape.h"

#include "common/GameRecord.h"

GameShape ShapeOf(const TGame& g)
{
    GameShape s;
    s.GameName = g.GameName;
    s.Selection = g.Selection;
    s.MaxNumber = g.MaxNumber;
    s.MinValue = g.MinValue;
    s.NumsDrawn = g.NumsDrawn;
    s.Bonus = g.Bonus;
    // A cleared record holds 0 here; the copy turns that, or a negative count, into 1.
    s.DrawsPerDay = g.DrawsPerDay > 0 ? g.DrawsPerDay : 1;
    s.PBMinVal = g.PBMinVal;
    s.PBMaxVal = g.PBMaxVal;
    s.Panels = g.Panels;
    s.PanelRows = g.PanelRows;
    s.PanelCols = g.PanelCols;
    s.IsP34Type = g.IsP34Type;
    s.Unsorted = g.Unsorted;
    s.BonusIsPB = g.BonusIsPB;
    s.BonusCard = g.BonusCard;
    s.BonusFieldName = g.BonusFieldName;
    s.NumberFormat = g.NumberFormat;
    s.DateFormat = g.DateFormat;
    return s;
}
