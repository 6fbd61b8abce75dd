#pragma once
#include "common/NumberList.h"

#include <QString>
#include <atomic>

// One slip's worth of a print run: the main numbers of its panels in panel order (`numbersPerPanel` each; a
// panel padded with MinValue - 1 is empty) and one bonus number per panel when the game has one.
struct SlipJob {
    QString statusText;
    TSmallIntArray mainNumbers;
    TSmallIntArray bonusNumbers;
    int numbersPerPanel = 0;
};

// What the generators and print runs need of the slip printer. Called on the main thread only (worker threads
// reach it through a blocking call to the main thread).
class SlipPrinter {
public:
    virtual ~SlipPrinter() = default;
    // The per-slip question, asked before every slip but the first unless continuous feed is on.
    // false when the user cancelled the print run.
    virtual bool AskNextSlip() = 0;
    // Prints one slip; false when printing has stopped (PrintStopped) or failed.
    virtual bool PrintSlipBuffers(const SlipJob& job) = 0;
};

// The installed slip printer (not owned); without one, slips are dropped and the question is answered "go on".
SlipPrinter& TheSlipPrinter();
SlipPrinter* SetSlipPrinter(SlipPrinter* printer);

// Set when the user stops the printing of slips; generators see it at the next slip.
extern std::atomic<bool> PrintStopped;
