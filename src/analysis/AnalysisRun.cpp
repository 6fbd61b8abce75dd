#include "analysis/AnalysisRun.h"

#include "common/DebugLog.h"

#include <algorithm>
#include <array>
#include <exception>

int WrongNumberAnswer = 0;
bool AnalysisIncludesBonus = false;

namespace {
int highestNumber() { return std::clamp(CurrentGame.MaxNumber, 0, 100); }
}

AnalysisRun::AnalysisRun(const DrawWindow& window)
    : Low(std::max(CurrentGame.MinValue, 0))
    , High(highestNumber())
    , Counts(static_cast<size_t>(High) + 1, 0)
    , DrawGaps(static_cast<size_t>(High) + 1, 0)
    , window_(window)
    , read_(&window)
{
    const int records = static_cast<int>(window.size());
    readCount_ = CurrentGame.AnalysisRunning ? std::min(records, std::max(DrawWindowCount, 0) + 1) : records;
    if (AnalysisIncludesBonus) {
        joined_ = window.WithBonusJoined(static_cast<size_t>(readCount_));
        read_ = &joined_;
    }
    indexDraws();
}

void AnalysisRun::indexDraws()
{
    // How often each number comes (numbers out of range share one count), then the records of each number in
    // record order, every number a run of its own. A window read whole counted its numbers as it read them;
    // otherwise a first pass counts them, over draws that stay in the cache for the second. Nothing is kept
    // between the passes: a copy of the numbers would cost about as much memory as the index itself.
    const size_t records = static_cast<size_t>(readCount_);
    std::array<int, 256> times{};
    const unsigned high = static_cast<unsigned>(High);
    int withNumbers = 0;
    size_t total = 0;
    if (records == read_->size()) {
        const auto& counts = read_->ValueCounts();
        for (size_t b = 0; b < 256; ++b) {
            const size_t n = counts[b];
            total += n;
            times[b <= high ? b : OutOfRange] += static_cast<int>(n);
        }
        // Mostly every draw holds numbers: then no list of positions is needed.
        positionsAreRecords_ = read_->DrawsWithoutNumbers() == 0;
        if (positionsAreRecords_) {
            withNumbers = static_cast<int>(records);
        } else {
            positions_.resize(records);
            for (size_t r = 0; r < records; ++r) {
                withNumbers += read_->Numbers(r).IsEmpty() ? 0 : 1;
                positions_[r] = withNumbers;
            }
        }
        allInRange_ = times[OutOfRange] == 0;
    } else {
        positions_.resize(records);
        bool inRange = true;
        for (size_t r = 0; r < records; ++r) {
            const NumberRun draw = Numbers(static_cast<int>(r));
            for (int v : draw) {
                const bool in = static_cast<unsigned>(v) <= high;
                inRange = inRange && in;
                ++times[in ? static_cast<std::uint8_t>(v) : OutOfRange];
            }
            const size_t count = static_cast<size_t>(draw.Count());
            total += count;
            withNumbers += count > 0 ? 1 : 0;
            positions_[r] = withNumbers;
        }
        allInRange_ = inRange;
    }
    drawsWithNumbers_ = withNumbers;

    std::array<size_t, 256> fill;
    size_t start = 0;
    for (size_t b = 0; b < 256; ++b) {
        fill[b] = start;
        start += static_cast<size_t>(times[b]);
    }
    numberStarts_.assign(fill.begin(), fill.begin() + High + 2);   // High is at most 100
    holders_.resize(total);
    int* const holders = holders_.data();
    for (size_t r = 0; r < records; ++r)
        for (int v : Numbers(static_cast<int>(r)))
            holders[fill[static_cast<unsigned>(v) <= high ? static_cast<std::uint8_t>(v) : OutOfRange]++] =
                static_cast<int>(r);
}

int UsedTopMax() { return std::clamp(TopMax, 0, TopListSize); }

bool InTopList(const TopList& list, int number)
{
    const int n = UsedTopMax();
    for (int k = 0; k < n; ++k)
        if (list[static_cast<size_t>(k)] == number)
            return true;
    return false;
}

void ClearTopList(TopList& list)
{
    std::fill_n(list.begin(), UsedTopMax(), CurrentGame.MinValue - 1);
}

void GuardedStep(const QString& name, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        DebugLog(name + QStringLiteral(" Error: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        DebugLog(name + QStringLiteral(" Error: ") + QStringLiteral("unknown error"));
    }
}

void RaiseScore(int number, double by)
{
    if (number < 0 || number >= static_cast<int>(NumberScores.size()))
        return;
    float& s = NumberScores[static_cast<size_t>(number)];
    s = static_cast<float>(static_cast<double>(s) + by);
}
