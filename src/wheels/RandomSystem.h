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

// The abbreviated tab's random wheeling group: a count c drawn as RandomBelow(highest div 2) again and again until
// c >= pick size + pick size div 2, then c distinct random numbers between the lowest and the highest number. So
// the group holds from pick size + pick size div 2 to highest div 2 - 1 numbers. False, with an empty group, when
// highest div 2 is not above that least count: no count could ever be drawn.
bool RandomWheelingGroup(int pickSize, int lowest, int highest, TSmallIntArray& group);
// The message when a game is too small for RandomWheelingGroup.
QString RandomWheelingGroupTooSmallText(int pickSize, int highest);

