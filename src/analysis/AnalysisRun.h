#pragma once
#include "analysis/DrawWindow.h"
#include "common/GameRecord.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The last answer to the wrong-number question; while it is Yes to All no further question is asked.
// 0 at program start; closing a game sets it back to No.
extern int WrongNumberAnswer;
constexpr int WrongNumberYes = 6;
constexpr int WrongNumberNo = 7;
constexpr int WrongNumberYesToAll = 10;

// "&Include Bonus Numbers In Analysis" as it stood when the last run started.
extern bool AnalysisIncludesBonus;

// What one analysis run works on, from its set-up to its end. Numbers outside 0..100 cannot come out of a
// numbers text, so the counters stop at 100 whatever MaxNumber says.
class AnalysisRun {
public:
    // Reads the window as the run's steps read it: every record, or the first DrawWindowCount + 1 while the
    // thorough analysis runs; with the bonus numbers when AnalysisIncludesBonus is set.
    explicit AnalysisRun(const DrawWindow& window);

    int RecordCount() const { return static_cast<int>(window_.size()); }   // records in the window
    int ReadCount() const { return readCount_; }                            // records the steps read
    // Record 0 is the oldest read. Inline: every step calls it for every draw of the window.
    NumberRun Numbers(int record) const { return read_->Numbers(static_cast<size_t>(record)); }
    const QString& DateText(int record) const { return window_.DateText(static_cast<size_t>(record)); }

    // The records read (record numbers, oldest first) that hold the number 0..High, once for every time they
    // hold it. The steps that follow each number through the window read these runs: a number's state stays in
    // registers and its part of the tables in the cache, where a pass over every draw would touch all of them.
    std::span<const int> RecordsHolding(int number) const
    {
        const size_t from = numberStarts_[static_cast<size_t>(number)];
        return {holders_.data() + from, numberStarts_[static_cast<size_t>(number) + 1] - from};
    }
    // The position of a record among the records read that hold numbers (1 for the first), records without
    // numbers not counted.
    int DrawPosition(int record) const
    {
        return positionsAreRecords_ ? record + 1 : positions_[static_cast<size_t>(record)];
    }
    // The records read that hold numbers.
    int DrawsWithNumbers() const { return drawsWithNumbers_; }
    // Every number read lies in 0..High (else the histogram asks about the others).
    bool AllInRange() const { return allInRange_; }

    const int Low;    // MinValue
    const int High;   // MaxNumber

    std::vector<int> Counts;     // how often each number 0..High was drawn
    std::vector<int> DrawGaps;   // draws since each number 0..High was last drawn
    int ReturnRecord = -1;       // the wrong draw after the answer No, else -1

private:
    // Numbers outside 0..High take this byte in the index.
    static constexpr std::uint8_t OutOfRange = 255;
    void indexDraws();

    const DrawWindow& window_;
    int readCount_ = 0;
    DrawWindow joined_;                 // with the bonus numbers, when they are read
    const DrawWindow* read_;            // the window, or joined_ when the bonus numbers are read
    std::vector<int> holders_;          // RecordsHolding of every number in turn
    std::vector<size_t> numberStarts_;  // where each number's run begins in holders_, and the end of the last
    std::vector<int> positions_;        // DrawPosition of every record read, unless every record holds numbers
    bool positionsAreRecords_ = false;  // every record read holds numbers: its position is its number + 1
    int drawsWithNumbers_ = 0;
    bool allInRange_ = true;
};

// TopMax as an index bound of the top lists.
int UsedTopMax();
// Above the empty mark MinValue - 1.
inline bool IsListNumber(int v) { return v > CurrentGame.MinValue - 1; }
// The number stands among the first TopMax entries of the list.
bool InTopList(const TopList& list, int number);
// The first TopMax entries := the empty mark.
void ClearTopList(TopList& list);

// Runs one step; an error is written to the debug log as name + " Error: " + its message and goes no further.
void GuardedStep(const QString& name, const std::function<void()>& step);

// Raises a number's prediction score (single precision, as the scores are kept).
void RaiseScore(int number, double by);
