#pragma once
#include "common/NumberList.h"

#include <optional>

class RegSettings;
struct TGame;

// Standard and variable numbers to put on a panel.
struct SystemPicks {
    TSmallIntArray standard;
    TSmallIntArray variable;
};

// The suggested-system options of a game: "Default Values", or the custom counts.
struct VornChoice {
    bool useDefault = true;
    int standardCount = 0;
    int variableCount = 0;
};

// The options stored in the game's section (DefaultSys, StandardSys, VariableSys), with their defaults
// (true, pick size div 2, `commonCount`); the counts are kept within 0 .. pick size - 1 and
// 0 .. highest number - pick size.
VornChoice ReadVornChoice(const RegSettings& reg, const TGame& game, int commonCount);
// Stores the choice in the game's section; the custom counts only with "Custom Values".
void WriteVornChoice(RegSettings& reg, const TGame& game, const VornChoice& choice);

// Default values: the core numbers as standard and the common numbers as variable. Custom: the first S
// suggested numbers (as far as the list goes) as standard and the V that follow them as variable; both sorted
// without duplicates unless the game keeps its numbers unsorted. An absent list counts as empty.
SystemPicks VornSystemPicks(const VornChoice& choice, const TSmallIntArray* vorn, const TSmallIntArray* core,
                            const TSmallIntArray* common, bool unsorted);

// The suggested system of the open game from its analysed numbers; without a draw to analyse, a beep and a
// warning, and nothing.
std::optional<SystemPicks> SuggestedSystemOfGame(const VornChoice& choice);
