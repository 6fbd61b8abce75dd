#include "analysis/PeriodicLists.h"

#include "analysis/ChartSeries.h"
#include "analysis/SkipTable.h"
#include "analysis/TopRanking.h"
#include "common/NumbersText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::array<PeriodicPatternRec, 301> PeriodicPatterns{};

void CreatePeriodicList(AnalysisRun& run)
{
    // Here every record of the window is a draw position, also one without numbers. A number's skips are the
    // distances between the positions that hold it, the first from position 0. Counted are the neighbouring skips
    // (a, b) with a equal to its last skip and b one more than its gap.
    const int low = run.Low, high = run.High;
    const size_t size = static_cast<size_t>(high) + 1;
    std::vector<int> counts(size, 0);
    for (int n = low; n <= high; ++n) {
        const auto held = run.RecordsHolding(n);
        if (held.empty())
            continue;
        const int lastSkip = held.back() + 1 - (held.size() > 1 ? held[held.size() - 2] + 1 : 0);
        const int wanted = run.DrawGaps[static_cast<size_t>(n)] + 1;
        // The first skip is the first record's number + 1, each later one the distance to the record before; the
        // first has no skip before it. Pairs from the third record on are counted with no value carried from one
        // to the next (and so several at a time), without a branch: whether a pair counts follows no pattern the
        // processor could predict.
        const int* const h = held.data();
        const size_t m = held.size();
        int count = m > 1 ? int(h[0] + 1 == lastSkip) & int(h[1] - h[0] == wanted) : 0;
        size_t i = 2;
#if defined(__SSE2__)
        const __m128i before = _mm_set1_epi32(lastSkip), after = _mm_set1_epi32(wanted);
        __m128i pairs = _mm_setzero_si128();   // each lane -1 a pair
        for (; i + 4 <= m; i += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i - 2));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i - 1));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
            pairs = _mm_add_epi32(pairs, _mm_and_si128(_mm_cmpeq_epi32(_mm_sub_epi32(b, a), before),
                                                       _mm_cmpeq_epi32(_mm_sub_epi32(c, b), after)));
        }
        alignas(16) int lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), pairs);
        count -= lanes[0] + lanes[1] + lanes[2] + lanes[3];
#endif
        for (; i < m; ++i)
            count += int(h[i - 1] - h[i - 2] == lastSkip) & int(h[i] - h[i - 1] == wanted);
        counts[static_cast<size_t>(n)] = count;
    }

    const int drawCount = CurrentGame.DrawCount;
    PeriodicPatterns.fill(PeriodicPatternRec{});
    std::vector<double> frequency(size, 0.0);
    std::vector<double> ratio(size, 0.0);
    for (int n = run.Low; n <= run.High; ++n) {
        const int gap = run.DrawGaps[static_cast<size_t>(n)];
        const int count = counts[static_cast<size_t>(n)];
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
