#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class RegSettings;

// One entry of a game's boxes-to-skip list: numbers from `Threshold` on are moved `Count` boxes on.
struct SkipEntry {
    int Threshold = 0;
    int Count = 0;
    bool operator==(const SkipEntry&) const = default;
};

// The stored item of an entry: threshold "%.2d", "=", count "%.1d" (9 and 2 give "09=2").
QString BoxesToSkipItem(int threshold, int count);
// The valid entries of a list of items, by threshold ascending (as numbers, so 100 follows 42); an item whose
// two parts are not both whole numbers of 0 or more is left out.
QList<SkipEntry> ParseBoxesToSkip(const QStringList& items);
// Sorts items by their threshold as a number; items that are not entries go last, in their order.
void SortBoxesToSkip(QStringList& items);

// Every number from `minValue` on is advanced once, by the count of the highest threshold it reaches; values
// below `minValue` (the empty-panel filler) stay as they are.
void ApplyBoxesToSkip(std::vector<int>& values, const QList<SkipEntry>& entries, int minValue);

// Fills `list` from the game's `SetOfPrintBoxesToSkip`, defaulting to the games table's BOXESTOSKIP, sorted.
void ReadBoxesToSkip(const RegSettings& reg, const QString& gameName, QStringList& list);
// Writes the list to the current game's `SetOfPrintBoxesToSkip` and, while the games table's BOXESTOSKIP is
// still empty, into the table too (so the table keeps the first list saved).
void SaveBoxesToSkip(RegSettings& reg, const QStringList& list);
