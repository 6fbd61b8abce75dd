/*
 * Sorts the Performance picks into the shape the draw entry takes.
 */
#include "mainwindow/performance/SystemPicks.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"

#include <algorithm>

DrawPanelTransfer DrawPanelPicks(const TGame& game, const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    DrawPanelTransfer t;
    if (game.Selection < game.NumsDrawn) {
        // The draw entry gets one joined list here; setVariable stays false, so its variable picks
        // are left alone.
        t.standard = JoinNumberArrays(&standard, &variable);
    } else {
        t.standard = standard;
        if (game.Bonus > 0) {
            t.variable = variable;
            t.setVariable = true;
        }
    }
    return t;
}
