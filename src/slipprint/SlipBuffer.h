#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// The slip buffer of the print runs: combinations are collected a slip's worth (P panels of r numbers) at a
// time, and every full slip goes to the slip printer, preceded from the second slip on by the per-slip question.
// The feed runs on the generator's thread; the flushes run on the main thread (a worker hands them over and waits
// meanwhile). The buffers keep a copy of the game's shape and of P, taken on the main thread when they are
// started, so the feed never reads CurrentGame.

// Main thread: both buffers created empty, no panels printed yet, PrintStopped cleared; the run's game and
// panels per slip (at least 1) are kept for its feed and flushes.
void StartSlipBuffers(const GameShape& shape, int panelsPerSlip);
// The same for CurrentGame and its SlipPanels as they stand now.
void StartSlipBuffers();
// Main thread: both buffers released (absent again).
void ReleaseSlipBuffers();

// Adds one combination (digits become column numbers in digit games). True when the slip is to be flushed now:
// it is full, or this is the run's final combination (CombinationsEmitted reaches SlipPanelsTotal), in which
// case the empty panels are padded with MinValue - 1.
bool FeedSlipBuffer(const TSmallIntArray& combination);
// The same for the abbreviated search and print runs, whose final slip is also marked by `lastSlip`.
bool FeedAbbrSlipBuffer(const TSmallIntArray& combination, bool lastSlip);

// Shows one page of the calculated display: the slip's numbers and its status text. The handler pauses the
// generator until the next page is asked for.
using CalculatedPageHandler = std::function<void(const TSmallIntArray& numbers, const QString& statusText)>;

// Main thread, complete/partial run: the question (not before the first slip, not in the calculated display),
// then the slip printed (or shown as a calculated page), then both buffers emptied. A stopped printer, a
// cancelled question or a slip that could not be printed clears PrintingSlips and sets CancelGeneration.
void FlushSlip(const CalculatedPageHandler& showCalculatedPage);

// Main thread, abbreviated runs: the question before every slip but the first, and before the first too when
// it is the search's last slip; `showPrinted` then gets the tab's "Printed ..." text for `counter` (accepted
// combinations in a search, rows in a print run). Then the slip is printed and the buffers emptied.
void FlushAbbrSlip(bool lastSlip, qint64 counter, const std::function<void(const QString&)>& showPrinted);
// Main thread, at the end of a printing search: a partly filled slip is padded and flushed; an empty one is left.
void FlushLastAbbrSlip(qint64 counter, const std::function<void(const QString&)>& showPrinted);

// Appends the numbers of a numbers text to a buffer, after the values it holds.
void MergeNumberText(const QString& text, TSmallIntArray& buffer);

// "Tickets(a / b) - Panels(c-d / e)" of the slip just counted in a complete/partial run.
QString CompSlipStatusText();
// The same for an abbreviated run: slips counted from the first row of the range, panels from SlipFirstRow to
// `counter`.
QString AbbrSlipStatusText(qint64 counter);
// The abbreviated tab's status after the question: "Printed " + counter, with " of " + total in a print run or
// when no search runs.
QString AbbrPrintedText(qint64 counter);
// "Calculated x-y of z" of the page just counted in the calculated display.
QString CalculatedPageText();
