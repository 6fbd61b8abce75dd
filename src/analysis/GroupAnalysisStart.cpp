/*
 * Keeps one callback in a function-local static, so it exists before whichever call comes first.
 */
#include "analysis/GroupAnalysisStart.h"

namespace {
std::function<void()>& starter()
{
    static std::function<void()> s;
    return s;
}
}

void StartGroupAnalysis()
{
    if (starter())
        starter()();
}

void SetGroupAnalysisStarter(std::function<void()> s) { starter() = std::move(s); }
