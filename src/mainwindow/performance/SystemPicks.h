#pragma once
#include "common/NumberList.h"

#include <QString>

#include "wheels/DigitPicksText.h"
#include "wheels/RandomSystem.h"
#include "wheels/VornSystem.h"

struct TGame;

// --- Transfer to the draw entry ------------------------------------------------------------------------------------

// What the draw-entry panel takes from the Performance panel: with a pick size below the numbers drawn every
// number as a standard pick; otherwise the standard picks, and in a game with bonus numbers the variable picks
// too. `setVariable` says whether the variable picks are to be replaced.
struct DrawPanelTransfer {
    TSmallIntArray standard;
    TSmallIntArray variable;
    bool setVariable = false;
};
DrawPanelTransfer DrawPanelPicks(const TGame& game, const TSmallIntArray& standard, const TSmallIntArray& variable);
