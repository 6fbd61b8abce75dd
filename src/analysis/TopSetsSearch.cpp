/*
 * Runs a top-sets count on a worker thread, brings its result back to the main thread and stores
 * results in the chart series and top tables. launch() enters a search in a list that cancelAll()
 * goes through; the finished handler takes it out before emitting done(). The list has no lock, so
 * launching, cancelling and asking for the running count belong on the main thread.
 */
#include "analysis/TopSetsSearch.h"

#include "analysis/DrawTableAnalysis.h"
#include "analysis/TopSetsChart.h"
#include "common/JobRegistry.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsGame.h"
#include "data/table/Table.h"

#include <algorithm>

bool TopSetsRunning = false;

namespace {
std::vector<TopSetsSearch*>& running()
{
    static std::vector<TopSetsSearch*> list;
    return list;
}
}

bool ConfirmCancelTopSets()
{
    // Either the flag or a listed search is enough to bring up the question.
    if (!TopSetsRunning && running().empty())
        return true;
    const MsgButton answer = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                          QStringLiteral("Cancel Top Sets search?"), mbYesNo, mbNo);
    if (answer != mbYes)
        return true;
    CurrentGame.StopRequest = true;
    TopSetsSearch::cancelAll();
    return false;
}

TopSetsSearch::TopSetsSearch(std::vector<TSmallIntArray> draws, int k, int topCount, const GameShape& shape,
                             const TopSetsTuning& tuning)
    : draws_(std::move(draws)), k_(k), topCount_(topCount), shape_(shape), tuning_(tuning)
{
}

TopSetsSearch::~TopSetsSearch() = default;

TopSetsSearch* TopSetsSearch::launch(std::vector<TSmallIntArray> draws, int k, int topCount, const GameShape& shape,
                                    const TopSetsTuning& tuning)
{
    auto* search = new TopSetsSearch(std::move(draws), k, topCount, shape, tuning);
    running().push_back(search);
    // Delivered on the main thread once the worker has ended, so result_ is complete and no longer written.
    connect(search, &QThread::finished, search, [search] {
        auto& list = running();
        // Taken out before done() is emitted, so a receiver that asks runningCount() no longer
        // finds this search in it.
        list.erase(std::remove(list.begin(), list.end(), search), list.end());
        emit search->done(search->result_);
        // Deferred, because this handler still runs inside a signal of the very object to be
        // deleted.
        search->deleteLater();
    });
    JobRegistry::instance().addThread(JobRegistry::Kind::TopSets, QStringLiteral("Top Sets search"), search,
                                      [search] { search->cancel(); });
    // Started last: the list entry, the finished handler and the registry entry are then in place
    // even when the count ends at once.
    search->start();
    return search;
}

void TopSetsSearch::cancelAll()
{
    for (TopSetsSearch* s : running())
        s->cancel();
}

int TopSetsSearch::runningCount() { return int(running().size()); }

void TopSetsSearch::run()
{
    // An exception leaving run() would end the program, so a failure such as lack of memory
    // becomes the error text of an otherwise empty result, which done() then delivers as usual.
    try {
        result_ = FindTopSets(draws_, k_, topCount_, shape_, &stop_, &progress_, tuning_);
    } catch (const std::exception& e) {
        result_ = TopSetsResult{};
        result_.error = QString::fromUtf8(e.what());
    }
}

std::vector<TSmallIntArray> ReadTopSetsDraws(Table& draws, bool withBonus)
{
    if (!draws.Active())
        return {};
    // The record number is kept across the read and put back only while it still lies in
    // 1..RecordCount.
    const int at = draws.RecNo();
    const DrawWindow window = ReadDrawWindow(draws);
    if (at > 0 && at <= draws.RecordCount())
        draws.SetRecNo(at);
    return TopSetsDraws(window, withBonus);
}

bool TopSetsBonusOption(const QString& gameName, int selection)
{
    RegSettings reg;
    GameSettings s;
    ReadGameAnalysisSettings(reg, gameName, selection, s);
    return s.AnalyzeBonus;
}

std::array<PairRec, 100>* TopSetsTableOf(int seriesIndex)
{
    switch (seriesIndex) {
    case 9: return &TopPairsTable;
    case 10: return &TopTriplesTable;
    case 11: return &TopSetsTable;
    default: return nullptr;
    }
}

unsigned TopSetsSeriesColour(int seriesIndex)
{
    switch (seriesIndex) {
    case 9: return ChartColour::PairBar;
    case 10: return ChartColour::clOlive;
    default: return ChartColour::clGray;
    }
}

void StoreTopSetsResult(const TopSetsResult& result, int seriesIndex)
{
    if (seriesIndex < 0 || seriesIndex >= Chart1SeriesCount)
        return;
    ChartSeries& series = Chart1Series[size_t(seriesIndex)];
    series.Clear();
    const unsigned colour = TopSetsSeriesColour(seriesIndex);
    for (const TopSet& s : result.sets)
        series.Add(s.count, s.setText, colour);
    if (std::array<PairRec, 100>* table = TopSetsTableOf(seriesIndex)) {
        // Goes through all 100 records, so nothing of an earlier, longer result remains: with 30
        // sets, records 0 to 29 are filled and 30 to 99 reset.
        for (size_t i = 0; i < table->size(); ++i) {
            PairRec& rec = (*table)[i];
            if (i < result.sets.size()) {
                rec.SetText = result.sets[i].setText;
                rec.Count = result.sets[i].count;
                rec.Filled = true;
            } else {
                rec = PairRec{};
            }
        }
    }
}
