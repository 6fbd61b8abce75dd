/*
 * Draws random number picks for a full system and for a wheeling group. Both need the same least
 * count of numbers, and both report failure when the game cannot supply it, for which the two text
 * functions build the messages.
 */
#include "wheels/RandomSystem.h"

#include "common/NumbersText.h"
#include "common/platform/Random.h"

namespace {
// Integer division: a pick size of 5 needs 7 numbers, a pick size of 6 needs 9.
int minimumVariableCount(int pickSize) { return pickSize + pickSize / 2; }
}

bool RandomSystemPicks(int pickSize, int lowest, int highest, SystemPicks& picks, int maxTries)
{
    picks = {};
    const TSmallIntArray standard = RandomDistinctNumbers(RandomBelow(pickSize - 1), lowest, highest);
    const int need = minimumVariableCount(pickSize);
    int v = -1;
    // Only the count is drawn again; the standard numbers stay as first drawn. With numbers 1..49
    // a draw lies in 0..49, and for pick size 6 anything below 9 is refused.
    for (int tries = 0; tries < maxTries && v < 0; ++tries) {
        const int drawn = RandomBelow(highest + 1 - lowest / 2);
        if (drawn >= need)
            v = drawn;
    }
    if (v < 0)
        return false;
    // Filled only now, so a failed call leaves picks empty.
    picks.standard = standard;
    picks.variable = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    // Numbers already standard are dropped without a substitute, so fewer than v variable numbers
    // may remain.
    for (int n : RandomDistinctNumbers(v, lowest, highest))
        if (!standard.Contains(n))
            picks.variable.Add(n);
    return true;
}

QString RandomSystemTooSmallText(int pickSize)
{
    return QStringLiteral("This game has too few numbers for a random system: it needs at least %1 variable "
                          "numbers besides the standard ones.")
        .arg(minimumVariableCount(pickSize));
}


bool RandomWheelingGroup(int pickSize, int lowest, int highest, TSmallIntArray& group)
{
    group = {};
    const int need = minimumVariableCount(pickSize);
    const int below = highest / 2;
    // Without this test the loop below might never end: pick size 6 and highest 18 draw 0..8 but
    // need 9.
    if (below <= need)
        return false;
    int c = -1;
    while (c < need)   // each draw reaches `need` with a chance of at least 1 in `below`
        c = RandomBelow(below);
    group = RandomDistinctNumbers(c, lowest, highest);
    return true;
}

QString RandomWheelingGroupTooSmallText(int pickSize, int highest)
{
    return QStringLiteral("This game has too few numbers for a random wheeling system: its group holds at least %1 "
                          "numbers and fewer than half the highest number (%2).")
        .arg(minimumVariableCount(pickSize))
        .arg(highest);
}
