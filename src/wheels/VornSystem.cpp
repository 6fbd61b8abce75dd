/*
 * Reads and stores a game's suggested-system options and turns them, with the analysed number
 * lists, into standard and variable picks. ReadVornChoice limits the counts to the game,
 * VornSystemPicks does the selection without touching global state, and SuggestedSystemOfGame
 * hands it the open game's lists after checking that there are draws.
 */
#include "wheels/VornSystem.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsSections.h"

#include <algorithm>

namespace {
TSmallIntArray pickList(bool unsorted)
{
    return unsorted ? TSmallIntArray() : TSmallIntArray::sortedList(TDuplicates::dupIgnore);
}
}

VornChoice ReadVornChoice(const RegSettings& reg, const TGame& game, int commonCount)
{
    const RegSettings::Section section = GameSection(game.GameName);
    const int r = game.Selection;
    VornChoice c;
    c.useDefault = reg.ReadBool(section, QStringLiteral("DefaultSys"), true);
    // The inner max keeps clamp's upper bound from falling below 0. With 6 numbers a row out of 49
    // the standard count defaults to 3 within 0..5, and the variable count may be 0..43.
    c.standardCount = std::clamp(reg.ReadInteger(section, QStringLiteral("StandardSys"), r / 2), 0,
                                 std::max(0, r - 1));
    c.variableCount = std::clamp(reg.ReadInteger(section, QStringLiteral("VariableSys"), commonCount), 0,
                                 std::max(0, game.MaxNumber - r));
    return c;
}

SystemPicks VornSystemPicks(const VornChoice& choice, const TSmallIntArray* vorn, const TSmallIntArray* core,
                            const TSmallIntArray* common, bool unsorted)
{
    SystemPicks picks;
    if (choice.useDefault) {
        if (core)
            picks.standard = *core;
        if (common)
            picks.variable = *common;
        return picks;
    }
    picks.standard = pickList(unsorted);
    picks.variable = pickList(unsorted);
    const int available = vorn ? vorn->Count() : 0;
    const int taken = std::min(std::max(choice.standardCount, 0), available);
    for (int i = 0; i < taken; ++i)
        picks.standard.Add((*vorn)[i]);
    // The variable numbers start where the standard ones stopped: with 10 suggested numbers and
    // counts of 3 and 12, end is min(15, 10), so 7 are taken.
    const int end = std::min(taken + std::max(choice.variableCount, 0), available);
    for (int i = taken; i < end; ++i)
        picks.variable.Add((*vorn)[i]);
    return picks;
}

void WriteVornChoice(RegSettings& reg, const TGame& game, const VornChoice& choice)
{
    const RegSettings::Section section = GameSection(game.GameName);
    reg.WriteBool(section, QStringLiteral("DefaultSys"), choice.useDefault);
    // Default values leave counts stored earlier as they are, ready for a return to custom ones.
    if (!choice.useDefault) {
        reg.WriteInteger(section, QStringLiteral("StandardSys"), choice.standardCount);
        reg.WriteInteger(section, QStringLiteral("VariableSys"), choice.variableCount);
    }
}

std::optional<SystemPicks> SuggestedSystemOfGame(const VornChoice& choice)
{
    if (CurrentGame.DrawCount <= 0) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("There no draws in the database to calculate!"));
        return std::nullopt;
    }
    return VornSystemPicks(choice, VornNumbers.get(), VornCoreNumbers.get(), VornCommonNumbers.get(),
                           CurrentGame.Unsorted);
}
