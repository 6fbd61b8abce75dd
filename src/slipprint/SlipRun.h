#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>

class SlipPrinter;

// One print run on bet slips: its flags, counters and slip buffer. Combinations are collected a slip's worth (P
// panels of r numbers) at a time; every full slip goes to the run's slip printer, preceded from the second slip on
// by the per-slip question. The feed runs on the generator's thread; everything else (start, flush, release)
// runs on the main thread while the generator waits. Flags and counters are atomic: the generator writes them
// while the windows read them. Two runs never share anything.
class SlipRun {
public:
    // Shows one page of the calculated display: the slip's numbers and its status text.
    using CalculatedPageHandler = std::function<void(const TSmallIntArray& numbers, const QString& statusText)>;
    // The status text of the slip just counted.
    using StatusText = std::function<QString(const SlipRun&)>;

    // Slips go to `printer` (not owned), or to the slip printer installed when the run starts.
    explicit SlipRun(SlipPrinter* printer = nullptr);
    // Releases the run (its printer finishes the run's document).
    ~SlipRun();
    SlipRun(const SlipRun&) = delete;
    SlipRun& operator=(const SlipRun&) = delete;

    // A bet-slip print run is requested or going on; generators feed the slip buffer while it is set.
    std::atomic<bool> PrintingSlips{false};
    // Cancel request, tested by the generators and print runs after every combination or row.
    std::atomic<bool> CancelGeneration{false};
    // The user stopped the printing of slips; the run sees it at its next slip.
    std::atomic<bool> PrintStopped{false};
    // The total of the run: C(n, k) in a complete/partial run or an abbreviated search, the last row (or the row
    // count) in a print run.
    std::atomic<qint64> SlipPanelsTotal{0};
    // Panels handed to the slip printer so far, P per slip (pages times P in the calculated display).
    std::atomic<qint64> SlipPanelsPrinted{0};
    // Combinations fed to the slip buffer in this run.
    std::atomic<qint64> CombinationsEmitted{0};
    // First row of the range of a print run from rows; 0 when the whole table or file is printed.
    std::atomic<int> PrintRangeFirstRow{0};
    // Row number of the first panel of the slip being filled in a print run from rows.
    std::atomic<qint64> SlipFirstRow{0};
    // The run prints the rows of a table instead of searching ...
    std::atomic<bool> PrintingDisplayedRows{false};
    // ... or the combinations of a system file.
    std::atomic<bool> PrintingFromFile{false};
    // The run shows its slips as pages of the calculated display instead of printing them.
    std::atomic<bool> CalculatedMode{false};

    // The slip being filled: main numbers (r per panel, in panel order) and bonus numbers (one per panel).
    // Present only between start() and release().
    std::unique_ptr<TSmallIntArray> SlipMainNumbers;
    std::unique_ptr<TSmallIntArray> SlipBonusNumbers;

    // Panels per slip (P), at least 1 once started.
    int SlipPanels() const { return panels_; }
    const GameShape& shape() const { return shape_; }
    SlipPrinter& printer() const;
    bool started() const { return bool(SlipMainNumbers); }

    // Main thread: both buffers created empty, nothing emitted or printed yet, PrintStopped and CancelGeneration
    // cleared; the run's game and panels per slip (at least 1) are kept for its feed and flushes.
    void start(const GameShape& shape, int panelsPerSlip);
    // Main thread: both buffers released, printing over; the printer finishes what it kept open for the run.
    void release();
    // Everything back to its state before the first run.
    void reset();

    // Adds one combination (digits become column numbers in digit games). True when the slip is to be flushed
    // now: it is full, or this is the run's final combination (`lastOfRun`, or CombinationsEmitted reaches
    // SlipPanelsTotal), in which case the empty panels are padded with MinValue - 1.
    bool feed(const TSmallIntArray& combination, bool lastOfRun = false);

    // Main thread: hands the collected slip over. The per-slip question comes first from the second slip on
    // (before the first one too with `askFirst`, the final slip of a search; never in the calculated display),
    // then `afterQuestion`; then the slip is counted and printed with the text `statusText` makes for it, or shown
    // as a page of the calculated display; then both buffers are emptied. A stopped printer, a cancelled question
    // or a slip that could not be printed clears PrintingSlips and sets CancelGeneration; a slip that waited
    // while the run was cancelled is dropped without the question.
    void flush(const StatusText& statusText, bool askFirst = false,
               const std::function<void()>& afterQuestion = {});
    // Main thread, at the end of a search: a partly filled slip is padded and flushed as the final one; an empty
    // one is left.
    void flushLast(const StatusText& statusText, const std::function<void()>& afterQuestion = {});
    void setCalculatedPageHandler(CalculatedPageHandler handler) { showPage_ = std::move(handler); }
    // Numbers in each panel when they are not the game's pick size (systems of k numbers); 0: the game's. Set
    // after start(); release() goes back to the game's.
    void setNumbersPerPanel(int numbers) { numbersPerPanel_ = numbers; }
    int numbersPerPanel() const { return numbersPerPanel_ > 0 ? numbersPerPanel_ : shape_.Selection; }

    // "Tickets(a / b) - Panels(c-d / e)" of the slip just counted in a complete/partial run.
    QString compStatusText() const;
    // The same for a print run from rows or a search: slips counted from the first row of the range, panels from
    // SlipFirstRow to `counter`.
    QString abbrStatusText(qint64 counter) const;
    // The abbreviated tab's status after the question: "Printed " + counter, with " of " + total in a print run
    // or when no search runs.
    QString abbrPrintedText(qint64 counter, bool searching) const;
    // "Calculated x-y of z" of the page just counted in the calculated display.
    QString calculatedPageText() const;

private:
    void padSlip();
    void emptyBuffers();
    void stopPrinting();

    SlipPrinter* printer_ = nullptr;
    bool ownPrinterChoice_ = false;   // the printer was given, not taken at start
    GameShape shape_;
    int panels_ = 1;
    int numbersPerPanel_ = 0;
    CalculatedPageHandler showPage_;
};

// Appends the numbers of a numbers text to a buffer, after the values it holds.
void MergeNumberText(const QString& text, TSmallIntArray& buffer);
