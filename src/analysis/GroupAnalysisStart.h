#pragma once
#include <functional>

// Starts the groupings thread; every analysis of the draws calls it (outside the thorough analysis) when the
// window holds draws. It runs what InstallGroupingsStarter (analysis/GroupThread.h) registered; with nothing
// registered the call does nothing.
void StartGroupAnalysis();

// Registers what StartGroupAnalysis runs; an empty function unregisters it.
void SetGroupAnalysisStarter(std::function<void()> starter);
