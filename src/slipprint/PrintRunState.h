#pragma once
#include "common/NumberList.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>

// The run state that the generators, the print runs, the slip printer and the windows share. Flags and counters
// are atomic: a generator thread writes them while the windows read them.

// A bet-slip print run is requested or going on; generators feed the slip buffer while it is set.
extern std::atomic<bool> PrintingSlips;
// Cancel request, tested by the generators and print runs after every combination or row.
extern std::atomic<bool> CancelGeneration;
// The total of the run: C(n, k) in a complete/partial run or an abbreviated search, the last row (or the row
// count) in a print run.
extern std::atomic<qint64> SlipPanelsTotal;
// Panels handed to the slip printer so far, P per slip (pages times P in the calculated display).
extern std::atomic<qint64> SlipPanelsPrinted;
// Combinations fed to the slip buffer in this run.
extern std::atomic<qint64> CombinationsEmitted;

// The slip being filled: main numbers (r per panel, in panel order) and bonus numbers (one per panel). Present
// only while a printing run or the calculated display runs. The generator appends the main numbers; everything
// else on them (creating, the bonus numbers, emptying, releasing) happens on the main thread while the
// generator waits.
extern std::unique_ptr<TSmallIntArray> SlipMainNumbers;
extern std::unique_ptr<TSmallIntArray> SlipBonusNumbers;

// First row of the range of an abbreviated print run; 0 when the whole table or file is printed.
extern std::atomic<int> PrintRangeFirstRow;
// Row number of the first panel of the slip being filled in an abbreviated print run.
extern std::atomic<int> SlipFirstRow;
// The next abbreviated run prints the rows of the abbreviated table instead of searching.
extern std::atomic<bool> PrintingDisplayedRows;
// The next abbreviated run prints the combinations of a system file.
extern std::atomic<bool> PrintingFromFile;

// The system file of the next generator run: set by the Run commands on the main thread; a run copies them
// when it starts.
extern std::atomic<bool> SaveToFileOn;
extern QString SaveFileName;
extern QString SaveFileHeader;

// Everything back to its state at program start (the buffers absent).
void ResetPrintRunState();
