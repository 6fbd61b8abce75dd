#include "analysis/TopSets.h"

#include "analysis/topsets/Count.h"
#include "common/NumbersText.h"

#include <new>

// A search reads the draws (the numbers that occur as indexes 0..U-1, U <= 128, and each draw as its indexes),
// plans the count (topsets/Plan.h), counts every k-subset as its rank (topsets/SetRanks.h) in one of the ways of
// topsets/Count.h, and ranks the best (topsets/Ranking.h).
//
// Large draws are counted apart: either every k-subset of each (then a count of 1 is dropped) or, when that is
// cheaper, every k-subset of the numbers common to each pair of large draws: a set held by c large draws is then
// seen c(c-1)/2 times, which gives c back.

bool EnumerateSets(const TSmallIntArray& list, QStringList& sets, int k, const GameShape& shape,
                   const std::atomic<bool>* stop)
{
    if (k < 1 || k > TopSetsMaxK)
        return true;
    std::vector<int> v = list.toVector();
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    const int n = int(v.size());
    if (n < k)
        return true;
    int p[TopSetsMaxK];
    for (int j = 0; j < k; ++j)
        p[j] = j;
    int counter = 0;
    for (;;) {
        TSmallIntArray subset;
        for (int j = 0; j < k; ++j)
            subset.Add(v[size_t(p[j])]);
        const QString text = NumbersToText(subset, shape);
        if (!text.isEmpty())
            sets << text;
        if (++counter % 400 == 0 && topsets::isStopped(stop))
            return false;
        int j = k - 1;
        while (j >= 0 && p[j] == n - k + j)
            --j;
        if (j < 0)
            return true;
        ++p[j];
        for (int t = j + 1; t < k; ++t)
            p[t] = p[t - 1] + 1;
    }
}

QString TopSetsLine(int count, int width, const QString& setText)
{
    return QStringLiteral("%1").arg(count, width, 10, QLatin1Char('0')) + TopSetsSeparator() + setText;
}

bool SplitTopSetsLine(const QString& line, QString& setText, int& count)
{
    const int at = line.indexOf(TopSetsSeparator());
    if (at < 0)
        return false;
    bool ok = false;
    const int value = line.left(at).trimmed().toInt(&ok);
    if (!ok)
        return false;
    count = value;
    setText = line.mid(at + TopSetsSeparator().size());
    return true;
}

std::vector<TSmallIntArray> TopSetsDraws(const DrawWindow& window, bool withBonus)
{
    std::vector<TSmallIntArray> draws;
    draws.reserve(window.size());
    for (size_t i = 0; i < window.size(); ++i)
        draws.push_back(window.NumberList(i, withBonus));
    return draws;
}

namespace {
using namespace topsets;

// The count the plan gives, offered to `best`.
void count(const Plan& plan, const Job& job, const DrawNumbers& numbers, TopSelector& best)
{
    switch (plan.counting) {
    case Counting::Nothing:
        break;
    case Counting::FewOnOneThread:
        CountFew(numbers.sets, numbers.values, job.weights, job.ranks, job.stop, job.progress, best);
        break;
    case Counting::OwnArrays:
    case Counting::SharedArray:
        CountDense(job, plan, best);
        break;
    case Counting::Tables:
        CountHashed(job, plan, best);
        break;
    }
}

// Read, plan, count and rank into `result`; returns early when there is nothing to count.
void search(const std::vector<TSmallIntArray>& input, int k, int topCount, const GameShape& shape,
            const std::atomic<bool>* stop, TopSetsProgress* progress, const TopSetsTuning& tuning,
            TopSetsResult& result)
{
    const int readers = ReadersFor(input.size(), tuning);
    const DrawNumbers numbers = ReadDrawNumbers(input, readers);
    if (numbers.values.empty())
        return;
    if (int(numbers.values.size()) > MaxUniverse) {
        result.error = QStringLiteral("The draws hold more than %1 different numbers; sets cannot be counted.")
                           .arg(MaxUniverse);
        return;
    }
    const Universe universe = UniverseOf(numbers.values, shape);
    const int size = int(numbers.values.size());
    const u64 ranks = binom()(size, k);
    if (ranks == 0)
        return;

    std::optional<Plan> plan = numbers.narrow ? PlanFromNumberSets(numbers.sets, k, ranks, tuning) : std::nullopt;
    Draws draws;
    if (!plan) {
        draws = IndexDraws(input, numbers, k, readers);
        plan = PlanForDraws(draws, k, ranks, tuning);
    }
    if (plan->counting == Counting::Nothing)
        return;
    result.stats = plan->stats();
    if (progress)
        progress->total.store(plan->work + 1);

    const KeyWeights weights(k, size);
    const Job job{draws, weights, k, ranks, stop, progress};
    TopSelector best(size_t(topCount), weights, universe);
    try {
        count(*plan, job, numbers, best);
    } catch (const std::bad_alloc&) {
        result.error = QStringLiteral("Not enough memory to count the sets of %1 numbers.").arg(k);
        return;
    }
    WriteRanking(best.take(), weights, universe, shape, result);
}

}

TopSetsResult FindTopSets(const std::vector<TSmallIntArray>& input, int k, int topCount, const GameShape& shape,
                          const std::atomic<bool>* stop, TopSetsProgress* progress, const TopSetsTuning& tuning)
{
    TopSetsResult result;
    if (progress) {
        progress->done.store(0);
        progress->total.store(1);
    }
    if (k >= 1 && k <= TopSetsMaxK && topCount >= 1 && !input.empty())
        search(input, k, topCount, shape, stop, progress, tuning, result);
    if (progress)
        progress->done.store(progress->total.load());
    result.stopped = topsets::isStopped(stop);
    return result;
}
