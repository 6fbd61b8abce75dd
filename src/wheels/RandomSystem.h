#pragma once
#include "wheels/VornSystem.h"

#include <QString>

// How often the variable count is drawn before the random system gives up.
inline constexpr int RandomSystemMaxTries = 1000;

// 0 to pick size - 2 random standard numbers, then a random count v of at least pick size + pick size div 2
// drawn as RandomBelow(highest + 1 - lowest div 2), and v random numbers less the standard ones as the
// variable numbers. False when no count was drawn within `maxTries` (a game too small to fill the system).
bool RandomSystemPicks(int pickSize, int lowest, int highest, SystemPicks& picks,
                       int maxTries = RandomSystemMaxTries);
// The message when RandomSystemPicks gives up.
QString RandomSystemTooSmallText(int pickSize);

