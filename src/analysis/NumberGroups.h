#pragma once
#include "common/platform/RegSettings.h"

#include <QString>
#include <QStringList>
#include <vector>

// The number groups of a game: 2 to 10 ranges of numbers that the groupings count draws into and that the
// wheeling-system filters count combinations into.

struct NumberGroup {
    int min = 0;   // inclusive
    int max = 0;   // inclusive
    bool operator==(const NumberGroup&) const = default;
};

struct GroupSetup {
    std::vector<NumberGroup> groups;   // group i is groups[i - 1]
    bool allowOverlap = false;         // gaps and overlaps allowed (the wheeling-system filter's concern)

    int count() const { return static_cast<int>(groups.size()); }
    // The same groups (the overlap switch aside).
    bool sameGroups(const GroupSetup& o) const { return groups == o.groups; }
};

constexpr int MinGroupCount = 2;
constexpr int MaxGroupCount = 10;

// The program-wide set-up that the windows read: entry 0 of both lists is the placeholder "-", entries
// 1 .. GroupCount the minimum and maximum of each group as decimal text. Main thread only.
extern QStringList GroupMinList;
extern QStringList GroupMaxList;
extern bool AllowGroupOverlap;

// Equal-width groups of the numbers minValue .. maxNumber: each group is one wider than the width step
// (x = numbers / count; the step is round(x) - 1 when x is whole or its fraction is .5 or more, else round(x),
// halves to even) and the last one ends on maxNumber. When that would put a group past maxNumber or leave the
// last one empty, the numbers are split as evenly as they go instead (the first groups one larger). The count
// is lowered to the number of numbers when there are fewer.
GroupSetup DefaultGroupSetup(int count, int minValue, int maxNumber);

// Why the groups cannot be used with numbers minValue .. maxNumber (a group outside them, or ending before it
// starts); empty when they can.
QString GroupSetupProblem(const GroupSetup& setup, int minValue, int maxNumber);

// A game's stored set-up (section = the game's name): GroupNumber (kept within 2 .. 10), the comma texts
// GroupSetupMin and GroupSetupMax (placeholder first) and AllowOverlap; the count is lowered when the minimum
// list holds fewer groups. Without GroupSetupMin the older values Group1, Group1b, ... are read once (each
// defaulting to the default group) and deleted. Stored bounds that are not numbers, lie outside the game's
// numbers or end before they start give the default groups of `count` instead, and the debug log says so.
GroupSetup ReadGroupSetup(RegSettings& reg, const QString& gameName, int count, int minValue, int maxNumber);
// GroupNumber, GroupSetupMin, GroupSetupMax and AllowOverlap.
void WriteGroupSetup(RegSettings& reg, const QString& gameName, const GroupSetup& setup);

// The open game's set-up (ReadGroupSetup with GroupCount and CurrentGame), made the program-wide one; main
// thread. Returns a copy for a worker.
GroupSetup LoadGroupSetup();
// The program-wide lists := the default groups of GroupCount for the open game.
void DefaultGroups();
// GroupCount, GroupMinList, GroupMaxList and AllowGroupOverlap := the set-up.
void SetCurrentGroupSetup(const GroupSetup& setup);
// The set-up the program-wide lists hold; entries that are not numbers read as 0.
GroupSetup CurrentGroupSetup();

// --- The set-up dialog's rules

// The most groups a game offers: the largest count from 10 down for which maxNumber / count is at least 2
// (never below 2); 10 without a game.
int MaxGroupsFor(int maxNumber, bool gameLoaded);
// "Group " + i + " : (range=" + (max - min + 1) + ")".
QString GroupRowLabel(int group, int min, int max);
// A group cell takes digits, Backspace and Enter; every other character key is dropped (keys that type
// nothing, such as the arrows, Tab and Escape, still move and close the editor).
bool GroupKeyAccepted(int qtKey, const QString& text);
// A cell's bound; false for an empty cell or one that is not a whole number.
bool ReadGroupBound(const QString& cell, int& value);

// The rows of the dialog without gaps or overlaps: group 1 starts on minValue, every next group one past the
// previous maximum, the last ends on maxNumber (cells that are not numbers count as missing and are left).
// Returns true when the ranges must be recomputed as the default groups instead: the last row's bounds were
// missing, its maximum was above maxNumber, or its minimum is not below maxNumber.
bool CloseGroupGaps(QStringList& mins, QStringList& maxs, int minValue, int maxNumber);
// The set-up the rows describe, or the reason they cannot be stored (a missing bound, a group outside the
// game's numbers or ending before it starts).
QString GroupSetupFromRows(const QStringList& mins, const QStringList& maxs, bool allowOverlap, int minValue,
                           int maxNumber, GroupSetup& setup);
