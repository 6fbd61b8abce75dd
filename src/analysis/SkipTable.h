#pragma once
#include "analysis/AnalysisRun.h"
#include "analysis/TextGrid.h"

#include <QString>
#include <array>

// Skip table: per number 0..100 a row whose cell 0 counts the number's skips (its appearances in the window)
// and whose cell s + 1 holds the share (count / DrawCount) of its skips of length s, s = 0 .. MaxSkip.
constexpr int SkipTableRows = 101;
constexpr int SkipTableCells = 302;
constexpr int LongestSkip = 299;   // longer skips count as this one
using SkipRow = std::array<double, SkipTableCells>;
extern std::array<SkipRow, SkipTableRows> SkipTable;

// The longest skip of the last run, at most LongestSkip.
extern int MaxSkip;

// The repeating-frequency grids: skip counts per number and length, and the largest count of each length.
extern TextGrid FrqGrid;
extern TextGrid FrqMaxGrid;
// The example under the grids (also the hint of the counts grid); empty when the first number has no counts
// for skips of 1 and 2.
extern QString FrqExampleText;

// Builds the skip table and the grids from the run's draws.
void CreateOculoList(AnalysisRun& run);
