#pragma once
#include "analysis/DrawWindow.h"
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

// Top sets of k numbers: the sets of k numbers drawn together most often in a copy of the draw window.
//
// Counting rules. Every draw adds each k-subset of its distinct numbers once. A large draw (20 or more numbers
// while k is 4 or more) adds a set only when the set also stands in another large draw; such a set then counts
// once per large draw that holds it, so a set found in a single large draw is not counted. Sets rank by count,
// largest first; equal counts list the greater set text first.
//
// Plain routines: they read nothing of CurrentGame and may run on any thread.

constexpr int TopSetsMaxK = 15;     // deepest enumeration; a larger k finds nothing
constexpr int LargeDrawSize = 20;   // a draw of this many numbers or more is large...
constexpr int LargeDrawMinK = 4;    // ...when k is at least this

// The separator of a result line: "count  :  set".
inline QString TopSetsSeparator() { return QStringLiteral("  :  "); }

// Appends the numbers text of every k-subset of the list's distinct numbers (ascending) to `sets`, in
// lexicographic order of positions. Nothing for k = 0, k above 15 or fewer than k distinct numbers. The stop
// flag is read every 400 sets; when it is set the enumeration ends after the set in hand and false is returned.
bool EnumerateSets(const TSmallIntArray& list, QStringList& sets, int k, const GameShape& shape,
                   const std::atomic<bool>* stop = nullptr);

struct TopSet {
    QString setText;   // as shown: numbers text, single digits in Pick 3/4 games
    int count = 0;
};

// How a search was carried out (for tests and benchmarks).
struct TopSetsStats {
    bool dense = false;       // counters indexed by set rank, else hashed
    bool threadArrays = false;   // dense: each thread counts its share of the draws in an array of its own
                                 // (else threads take ranges of the set ranks)
    bool pairwise = false;    // large draws counted through the sets common to pairs of them
    int threads = 1;
    int ranges = 1;           // ranges of set ranks counted one after another; more when memory is short
    int largeDraws = 0;
};

struct TopSetsResult {
    std::vector<TopSet> sets;   // best first
    QStringList lines;          // count zero-padded to the width of the largest, "  :  ", set text
    bool stopped = false;       // the stop flag ended the count: the sets counted so far
    QString error;              // why nothing could be counted; empty when fine
    TopSetsStats stats;
};

// Work done and to do, readable from any thread while a search runs.
struct TopSetsProgress {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    // Called with the work done each time it grows, on the counting thread that advanced it (on several at once
    // when the count has threads): a test stops a search at a given point of its work through it.
    std::function<void(qint64 done)> advanced;
};

// Choices a search normally makes by itself; tests and benchmarks force them.
struct TopSetsTuning {
    enum class Counting { Auto, Dense, Hashed };
    enum class Large { Auto, EachDraw, Pairs };
    int threads = 0;                         // 0: the machine's cores (at most 16)
    qint64 memoryBudget = qint64(512) << 20;   // bytes the counters may take; more sets take more ranges
    Counting counting = Counting::Auto;
    Large large = Large::Auto;
};

// The top `topCount` sets of k numbers of the draws (each a number list as parsed from the draw's text, bonus
// numbers included when the bonus option says so; column numbers in Pick 3/4 games). Draws are counted from the
// newest (last) back. An empty result for k outside 1..15, a top count below 1 or no draws.
TopSetsResult FindTopSets(const std::vector<TSmallIntArray>& draws, int k, int topCount, const GameShape& shape,
                          const std::atomic<bool>* stop = nullptr, TopSetsProgress* progress = nullptr,
                          const TopSetsTuning& tuning = {});

// A result line and its parts. Split gives false for a line without the separator or whose count is no number.
QString TopSetsLine(int count, int width, const QString& setText);
bool SplitTopSetsLine(const QString& line, QString& setText, int& count);

// The number lists a search reads from a draw window.
std::vector<TSmallIntArray> TopSetsDraws(const DrawWindow& window, bool withBonus);
