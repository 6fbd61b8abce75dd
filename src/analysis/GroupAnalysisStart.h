#pragma once
#include <functional>

// Starts the groupings thread; every analysis of the draws calls it (outside the thorough analysis) when the
// window holds draws. Until the groupings are built nothing is registered and the call does nothing.
void StartGroupAnalysis();

// Registers what StartGroupAnalysis runs; an empty function unregisters it.
void SetGroupAnalysisStarter(std::function<void()> starter);
