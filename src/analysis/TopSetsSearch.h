#pragma once
#include "analysis/ChartSeries.h"
#include "analysis/TopSets.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"

#include <QThread>
#include <array>
#include <atomic>
#include <vector>

class Table;

// A top-sets search runs (main thread). While it does, the Top Pairs, Top Triples and Top Sets commands only offer
// ConfirmCancelTopSets.
extern bool TopSetsRunning;

// True when no search runs. Otherwise asks "Cancel Top Sets search?": Yes sets CurrentGame.StopRequest, stops
// every running search (each then gives the sets counted so far) and returns false; No returns true.
bool ConfirmCancelTopSets();

// One search on a worker thread of its own, listed with the job registry (closing the program stops it and
// waits). Created on the main thread by launch(); it deletes itself after emitting done().
class TopSetsSearch : public QThread {
    Q_OBJECT
public:
    // `draws` is a copy of the draw window's numbers (TopSetsDraws), `shape` the game's shape taken now.
    static TopSetsSearch* launch(std::vector<TSmallIntArray> draws, int k, int topCount, const GameShape& shape,
                                const TopSetsTuning& tuning = {});

    // Asks the search to stop; it then ends with the sets counted so far.
    void cancel() { stop_.store(true); }
    // Every running search.
    static void cancelAll();
    static int runningCount();

    int amountSet() const { return k_; }
    int topCount() const { return topCount_; }
    qint64 progressDone() const { return progress_.done.load(); }
    qint64 progressTotal() const { return progress_.total.load(); }

signals:
    // On the main thread, once, after the worker has ended.
    void done(const TopSetsResult& result);

protected:
    void run() override;

private:
    TopSetsSearch(std::vector<TSmallIntArray> draws, int k, int topCount, const GameShape& shape,
                  const TopSetsTuning& tuning);
    ~TopSetsSearch() override;

    const std::vector<TSmallIntArray> draws_;
    const int k_;
    const int topCount_;
    const GameShape shape_;
    const TopSetsTuning tuning_;
    std::atomic<bool> stop_{false};
    TopSetsProgress progress_;
    TopSetsResult result_;   // written by the worker, read after it ended
};

// The numbers of the draws table's current view (the draw filter's range), oldest first, with the bonus numbers
// when `withBonus`; the table keeps its current record.
std::vector<TSmallIntArray> ReadTopSetsDraws(Table& draws, bool withBonus);
// The game's stored bonus option for the top sets (its "AnalyzeBonus" value, default off).
bool TopSetsBonusOption(const QString& gameName, int selection);

// The results of the analysis chart's series 9 (pairs), 10 (triples) and 11 (sets of k): its top table, nullptr
// for another index, and the colour of its bars.
std::array<PairRec, 100>* TopSetsTableOf(int seriesIndex);
unsigned TopSetsSeriesColour(int seriesIndex);
// One bar per result line (the set text as label, the count as value) in the series' colour, and the top table
// filled from the first entries (the rest emptied). Does nothing for a series index outside 0..11.
void StoreTopSetsResult(const TopSetsResult& result, int seriesIndex);
