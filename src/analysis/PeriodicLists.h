#pragma once
#include "analysis/AnalysisRun.h"

#include <array>

struct PeriodicPatternRec {
    int Number = 0;
    int Count = 0;      // how often, after a skip as long as the latest one, the number came one draw after its gap
    double Ratio = 0;   // Count / DrawCount
};
// Index = number; refilled by every run.
extern std::array<PeriodicPatternRec, 301> PeriodicPatterns;

// Top Per. Frequency and Top Per. Pattern, from the skip table and the run's gaps.
void CreatePeriodicList(AnalysisRun& run);
