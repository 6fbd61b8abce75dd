#include "analysis/AnalysisRun.h"

#include "common/DebugLog.h"

#include <algorithm>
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
{
    const int records = static_cast<int>(window.size());
    readCount_ = CurrentGame.AnalysisRunning ? std::min(records, std::max(DrawWindowCount, 0) + 1) : records;
    if (AnalysisIncludesBonus) {
        joined_.reserve(static_cast<size_t>(readCount_));
        for (int i = 0; i < readCount_; ++i)
            joined_.push_back(AnalysisNumbers(window[static_cast<size_t>(i)], true));
    }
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
