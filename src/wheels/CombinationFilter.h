#pragma once
#include "analysis/NumberGroups.h"
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Table;

// The combination filter: tests combinations against a number set, a sum range, counts per number group, odd
// and even ranges and runs of consecutive numbers, and removes failing rows from a table of combinations.
// The same test serves the multi-system window, which runs it without reasons and failure lines.

// A group grid as values: each group's range (row 0) and how many numbers of a combination must come from it
// (row 1; AnyCount for an empty cell, a cell that is not a number counts as 0).
struct GroupGrid {
    static constexpr int AnyCount = -1;
    std::vector<NumberGroup> groups;
    std::vector<int> demands;   // one per group

    int count() const { return int(groups.size()); }
};

// The grid of the program-wide group set-up with the demands it had (kept while there are as many groups).
GroupGrid GroupGridOf(const GroupSetup& setup, const std::vector<int>& demands = {});
// The sum of the demands of the first n groups (empty cells count 0).
int SumGroupDemands(const GroupGrid& grid, int n);
// Keeps the demands when they add up to k; else each group gets k / groups rounded half to even, or 0 once the
// demands before it reach k, the last one what is left when that is more (k = 6 in 5 groups: 1, 1, 1, 1, 2).
void FillGroupDemands(GroupGrid& grid, int k);
// Every group takes its demand from the combination (exactly, or at least with overlap allowed; a number in
// two groups counts in both; an empty cell takes any). `counts` gets the count per group.
bool CombinationMatchesGroups(const GroupGrid& grid, bool allowOverlap, const TSmallIntArray& combination,
                              TSmallIntArray* counts = nullptr);
// Up to k distinct random numbers, ascending, drawn group by group as the grid demands; the groups with an
// empty cell share what is left. A group with no new number left in its range ends its share, so the list can
// be short (counts that cannot be met, or demands that add up to less than k): callers drop a short list.
TSmallIntArray GetQuickPickNumbersbyGroups(int k, const GroupGrid& grid);

// --- The dialog's rules

struct SumRanges {
    int min1 = 0, max1 = 0;   // the lowest allowed sum's own range
    int min2 = 0, max2 = 0;   // the highest allowed sum's own range
    int value1 = 0, value2 = 0;
};
// The ranges and start values of the two sum edits for k numbers of 1..n (0..9 per digit in digit games).
SumRanges SumRangesFor(int n, int k, int groupCount, bool digitGame);

struct OddEvenLimits {
    int minOdd = 0, maxOdd = 0, minEven = 0, maxEven = 0;
};
enum class OddEvenEdit { MinOdd, MaxOdd, MinEven, MaxEven };
// After an edit: every limit within 0..k, a minimum raised above its maximum raises the maximum and a maximum
// lowered below its minimum lowers the minimum; when both ranges must hold, odd + even = k stays reachable:
// the other side's maximum := k - the edited side's minimum.
void CoupleOddEven(OddEvenLimits& limits, int k, OddEvenEdit edited, bool bothRanges);

// --- The test

struct SysFilterCriteria {
    int k = 0;
    GameShape shape;   // the numbers texts of reasons and failure lines; digit games sum last digits
    // The multi-system number set: only while filtering the multi-system table with the set switched on.
    bool useNumberSet = false;
    TSmallIntArray numberSet;
    bool useSums = false;
    int sumMin = 0, sumMax = 0;
    bool useGroups = false;
    bool groupsOr = false;   // the groups' verdict replaces the verdict so far
    GroupGrid groups;
    bool allowOverlap = false;
    bool useOddEven = false;
    bool oddEvenOr = false;
    bool bothRanges = false;   // odd and even range must both hold (else either)
    OddEvenLimits oddEven;
    bool removeConsecutive = false;
    int consecutiveLimit = 3;
};

// The failure report written: "FilterFailures.txt".
struct FilterReportFile {
    QString path;    // the report's file; empty when there were no lines
    QString error;   // why it could not be written (an older report there stays as it was); empty when it was
};

// Failure lines as the report file holds them: UTF-8, each ended by CR LF, one after another (a million failing
// rows make tens of megabytes, not a million strings). Once writeInto(folder) is called, the lines go on into that
// folder's report as they come, a block at a time, and `text` keeps only those not written yet; WriteFilterFailures
// ends that report.
class FilterFailureLines {
public:
    QByteArray text;
    int count = 0;

    FilterFailureLines();
    ~FilterFailureLines();
    FilterFailureLines(FilterFailureLines&&) noexcept;
    FilterFailureLines& operator=(FilterFailureLines&&) noexcept;

    bool isEmpty() const { return count == 0; }
    // Also drops a report begun by writeInto (nothing of it reaches its file).
    void clear();
    // The lines from now on go into "FilterFailures.txt" in `folder` (nothing is written before the first block).
    void writeInto(const QString& folder);
    bool writingAsTheyCome() const { return report_ != nullptr; }
    // Writes whole lines taken out of `text` on into the report begun by writeInto.
    void writeOut(QByteArrayView lines);

private:
    friend FilterReportFile WriteFilterFailures(const QString& folder, FilterFailureLines& failureLines);
    struct Report;
    std::unique_ptr<Report> report_;
};

// What a test tells beside its verdict; null pointers: the verdict alone.
struct FilterReport {
    QString* reasons = nullptr;          // one reason per failed test, joined by CR LF
    QStringList* failureLines = nullptr;
    FilterFailureLines* failureText = nullptr;   // the same lines, as the report writes them
};

// The verdict on one combination (row counted from 1). Under OR the later test's result becomes the verdict;
// a failure line stays even when a later OR test lets the combination pass.
bool CombinationPassesFilter(const SysFilterCriteria& criteria, const TSmallIntArray& combination, int row,
                             const FilterReport& report = {});

// --- Filtering a table

enum class FilterAnswer { Yes, No, Cancel, All };

struct FilterTableResult {
    int removed = 0;
    bool cancelled = false;
};

// Tests every row of the table's view (COMBS read with the shape, digit games as column numbers) and asks
// about each failing one (`ask` gets the question) until All is answered: Yes and All remove the row, No
// keeps it, Cancel stops at that row. The removed rows leave the table in one step. `failureLines` gets the
// lines of every failed test.
FilterTableResult FilterCombinationRows(Table& table, const SysFilterCriteria& criteria, const GameShape& shape,
                                        const std::function<FilterAnswer(const QString& question)>& ask,
                                        FilterFailureLines& failureLines);

// Writes the failure report into `folder` (heading first); nothing when there are no lines; lines written into
// a folder as they came end the report there (`folder` is that folder).
FilterReportFile WriteFilterFailures(const QString& folder, FilterFailureLines& failureLines);
