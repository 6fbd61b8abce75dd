#include "analysis/PeriodicLists.h"

#include "analysis/ChartSeries.h"
#include "analysis/SkipTable.h"
#include "analysis/TopRanking.h"
#include "common/NumbersText.h"

std::array<PeriodicPatternRec, 301> PeriodicPatterns{};

void CreatePeriodicList(AnalysisRun& run)
{
    // Here every record of the window is a draw position, also one without numbers.
    const size_t size = static_cast<size_t>(run.High) + 1;
    std::vector<std::vector<int>> skips(size);
    std::vector<int> last(size, 0);
    for (int r = 0; r < run.ReadCount(); ++r) {
        const int position = r + 1;
        for (int v : run.Numbers(r)) {
            if (v < run.Low || v > run.High)
                continue;
            skips[static_cast<size_t>(v)].push_back(position - last[static_cast<size_t>(v)]);
            last[static_cast<size_t>(v)] = position;
        }
    }

    const int drawCount = CurrentGame.DrawCount;
    PeriodicPatterns.fill(PeriodicPatternRec{});
    std::vector<double> frequency(size, 0.0);
    std::vector<double> ratio(size, 0.0);
    for (int n = run.Low; n <= run.High; ++n) {
        const std::vector<int>& list = skips[static_cast<size_t>(n)];
        const int gap = run.DrawGaps[static_cast<size_t>(n)];
        int count = 0;
        if (list.size() >= 2) {
            const int lastSkip = list.back();
            for (size_t i = 0; i + 1 < list.size(); ++i)
                if (list[i] == lastSkip && list[i + 1] == gap + 1)
                    ++count;
        }
        const SkipRow& row = SkipTable[static_cast<size_t>(n)];
        PeriodicPatternRec& rec = PeriodicPatterns[static_cast<size_t>(n)];
        rec.Number = n;
        rec.Count = count;
        rec.Ratio = (row[0] > 0 && drawCount > 0) ? static_cast<double>(count) / drawCount : 0.0;
        ratio[static_cast<size_t>(n)] = rec.Ratio;
        // A gap of LongestSkip or more has no column for a skip one longer: such a number scores 0.
        const long long cell = static_cast<long long>(gap) + 2;
        frequency[static_cast<size_t>(n)] = cell < SkipTableCells ? row[static_cast<size_t>(cell)] : 0.0;
    }

    ChartSeries& freqSeries = Chart1Series[5];
    freqSeries.Clear();
    const auto freqPicks = RankLargestAboveZero(run, frequency);
    for (size_t k = 0; k < freqPicks.size(); ++k) {
        const int n = freqPicks[k];
        const double score = frequency[static_cast<size_t>(n)];
        freqSeries.Add(score, NumberLabel(n), ChartColour::clSilver);
        TopPerFreqList[k] = n;
        RaiseScore(n, score + StatisticalPercent[3] + ExtraPercent[3]);
    }

    ChartSeries& patternSeries = Chart1Series[6];
    patternSeries.Clear();
    const auto patternPicks = RankLargestAboveZero(run, ratio);
    for (size_t k = 0; k < patternPicks.size(); ++k) {
        const int n = patternPicks[k];
        const double r = ratio[static_cast<size_t>(n)];
        patternSeries.Add(r, NumberLabel(n), ChartColour::clFuchsia);
        TopPerPatList[k] = n;
        RaiseScore(n, r + StatisticalPercent[4] + ExtraPercent[4]);
    }
}
