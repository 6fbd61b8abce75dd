#pragma once
#include "analysis/DrawWindow.h"
#include "analysis/NumberGroups.h"
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The groupings of the draws: for every draw of the window, how many of its numbers fell into each number
// group, how many of those were even and odd, and their sum; then totals, shares, averages, how often a group
// got each count, and how often each number stood at each position. Plain functions over copies, so that a
// worker thread can run them.

// Columns of a row: the groups, then EVEN, ODD and SUM.
constexpr int MaxGroupingsColumns = MaxGroupCount + 3;

// How the windows write counts and shares (the locale's separators, taken on the main thread).
struct DisplayNumberFormat {
    QString decimalSeparator = QStringLiteral(".");
    QString thousandSeparator = QStringLiteral(",");
};
// From DecimalSeparatorText and ThousandSeparatorText (main thread).
DisplayNumberFormat CurrentDisplayNumberFormat();
// A count with its digits grouped by three: 12345 -> "12,345".
QString IntegerDisplay(qint64 value, const DisplayNumberFormat& f);
// A share with at most two decimals and no trailing zeros: 12.5 -> "12.5", 1/3 -> "0.33", 0 -> "0".
QString RealDisplay(double value, const DisplayNumberFormat& f);

struct GroupingsDraw {
    const QString& dateText;
    NumberRun numbers;   // as read: column numbers in digit games, with the bonus numbers when they count
};

// The draws of a run, newest first: views into a window that copies share, so that the rows of a run can name
// their draws and the grids read the dates from the run's own window.
class GroupingsDraws {
public:
    GroupingsDraws() = default;
    // The window's draws (oldest first) as the run reads them.
    explicit GroupingsDraws(DrawWindow window) : window_(std::make_shared<const DrawWindow>(std::move(window))) {}

    size_t size() const { return window_ ? window_->size() : 0; }
    bool empty() const { return size() == 0; }
    GroupingsDraw operator[](size_t i) const
    {
        const size_t at = window_->size() - 1 - i;
        return {window_->DateText(at), window_->Numbers(at)};
    }
    GroupingsDraw front() const { return (*this)[0]; }

    class const_iterator {
    public:
        using value_type = GroupingsDraw;
        using difference_type = std::ptrdiff_t;
        const_iterator(const GroupingsDraws* d, size_t i) : d_(d), i_(i) {}
        GroupingsDraw operator*() const { return (*d_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    private:
        const GroupingsDraws* d_;
        size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::shared_ptr<const DrawWindow> window_;   // oldest first, the bonus numbers joined when they count
};

// Everything a groupings run reads, copied on the main thread when it starts.
struct GroupingsInput {
    GameShape shape;
    GroupSetup groups;
    bool includeBonus = false;
    DisplayNumberFormat format;
    GroupingsDraws draws;   // newest first

    // k: the numbers drawn, and the bonus numbers when they count.
    int positions() const { return shape.NumsDrawn + (includeBonus ? shape.Bonus : 0); }
    int columns() const { return groups.count() + 3; }
};
// The input of a run over the draw window (oldest first), with or without the bonus numbers. A window passed
// as a temporary becomes the input's own without a copy.
GroupingsInput MakeGroupingsInput(DrawWindow window, const GameShape& shape, const GroupSetup& groups,
                                  bool includeBonus, const DisplayNumberFormat& format);

// One draw's row: which draw of the run (newest first) and its counts (columns() of them). The row names its
// draw instead of carrying the date's text: a long history hands over no text per row.
struct GroupingsRow {
    int draw = 0;
    std::array<int, MaxGroupingsColumns> counts{};
};

// Rows as the grids take them: with the run's draws, which give their dates.
struct GroupingsRows {
    GroupingsDraws draws;
    std::vector<GroupingsRow> rows;

    const QString& dateText(const GroupingsRow& row) const { return draws[static_cast<size_t>(row.draw)].dateText; }
};

// The counters of a run.
class GroupingsTally {
public:
    GroupingsTally(const GameShape& shape, const GroupSetup& groups, int positions);

    // Counts one draw (numbers as read) and gives its row's counts: a number counts in the first group that
    // holds it, and only such a number counts as even or odd and adds to SUM; a group's count of the draw
    // (0 .. k) adds to its distribution; the number at each of the first k places adds a hit there (digits in
    // digit games). Columns past columns() may be set to 0.
    void Count(NumberRun numbers, std::array<int, MaxGroupingsColumns>& row);

    int columns() const { return groupCount_ + 3; }
    int groupCount() const { return groupCount_; }
    int positions() const { return k_; }
    int draws() const { return draws_; }
    qint64 total(int column) const;   // 0-based
    // The numbers that fell into some group.
    qint64 grandTotal() const;
    // Draws in which the group (0-based) got exactly `hits` numbers, 0 <= hits <= k.
    int distribution(int group, int hits) const;
    // Rows of the position table: one per number MinValue .. MaxNumber; ten digits in digit games.
    int numberRows() const { return numberRows_; }
    // The number a row stands for (in digit games the digit: with lowest number 1 the rows read 1 .. 9, 0).
    int numberOfRow(int row) const;
    int positionHits(int row, int position) const;   // position 0-based

private:
    int rowOfNumber(int v) const;   // -1 when it has no row
    void countPlain(NumberRun numbers, std::array<int, MaxGroupingsColumns>& row);
    template <bool Wide>
    void countPacked(NumberRun numbers, std::array<int, MaxGroupingsColumns>& row);
    void flushLaneTotals();

    // What one value adds to a draw's columns, eight 16-bit lanes per word (Wide: two words per value).
    using LaneWord = std::array<std::uint16_t, 8>;

    bool digits_;
    int minValue_;
    int maxNumber_;
    int groupCount_;
    int k_;
    int draws_ = 0;
    int numberRows_;
    std::vector<signed char> groupOf_;   // value -> group index, -1 for none
    std::array<qint64, MaxGroupingsColumns> totals_{};   // with laneTotals_, the column totals
    std::vector<int> distribution_;   // group * (k + 1) + hits
    std::vector<int> positionHits_;   // position * positionStride_ + value as read (clamped to lastValue_)
    size_t positionStride_ = 0;
    unsigned lastValue_ = 0;   // values above it (and negative ones) count as this one: in no group, on no row
    std::vector<short> positionRowOf_;   // value as read -> row of the position table, -1 for none

    // The packed path, for draws of at most k numbers whose columns fit 16 bits: one table lookup per number.
    bool packed_ = false;
    bool wide_ = false;                  // the columns need two words
    std::vector<LaneWord> lanes_;        // value (<= lastValue_) -> its additions
    std::array<LaneWord, 2> distributionBase_{};   // group -> group * (k + 1)
    alignas(32) std::array<int, 16> laneTotals_{};  // the packed path's totals since the last flush
    int sinceFlush_ = 0;
};

struct GroupingsSummary;

// The texts of the grids.
struct GroupingsHeaders {
    QStringList groups;      // "DATE", each group's range, "EVEN", "ODD", "SUM"
    QStringList positions;   // "NUMBER", "Hits-Pos1" .. "Hits-Posk"
};
GroupingsHeaders MakeGroupingsHeaders(const GroupingsInput& input);

// A position table of a run: its cells written when they are read, so that a game of many numbers and places
// costs no texts until they are shown. Copies share the counts.
class PositionHitTexts {
public:
    PositionHitTexts() = default;

    size_t size() const;
    bool empty() const { return size() == 0; }
    QString cell(size_t row, int column) const;   // empty past the row's k + 1 cells
    QStringList operator[](size_t row) const;     // the row's k + 1 cells

private:
    friend GroupingsSummary SummariseGroupings(const GroupingsTally& tally, const GroupingsInput& input);
    struct Counts;
    enum class Kind { ByNumber, ByHits };
    PositionHitTexts(std::shared_ptr<const Counts> counts, Kind kind) : counts_(std::move(counts)), kind_(kind) {}
    QString label(int row) const;

    std::shared_ptr<const Counts> counts_;
    Kind kind_ = Kind::ByNumber;
};

struct GroupingsSummary {
    std::vector<QStringList> groupRows;        // below the draws: TOTALS, SUM, PERCENTAGE, AVERAGE, the counts
    std::vector<QStringList> totalsRows;       // the totals grid
    PositionHitTexts positionRows;             // one per number: the number, its hits per position
    QStringList sortedHeader;                  // "SORTED BY HITS", "Pos1/#:Hits", ...
    PositionHitTexts sortedRows;               // per position the numbers by hits, "#07 : 12H"
};
GroupingsSummary SummariseGroupings(const GroupingsTally& tally, const GroupingsInput& input);

// How a run ended.
struct GroupingsResult {
    bool complete = false;    // every draw was counted (a stopped run shows no summary)
    int drawsCounted = 0;
    GroupingsSummary summary; // only when complete
    QString error;            // why the run failed; empty when it did not
};

// The worker's body: counts the draws newest first, handing every few hundred rows (and at least every 50 ms)
// to `batch` with the count done so far; `stop` is asked before every draw and ends the run after the draw in
// hand, keeping the rows handed over.
using GroupingsBatch = std::function<void(std::vector<GroupingsRow>&& rows, int done)>;
GroupingsResult RunGroupings(const GroupingsInput& input, const std::function<bool()>& stop,
                             const GroupingsBatch& batch, int batchRows = 512);
