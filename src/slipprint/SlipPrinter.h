#pragma once
#include "common/NumberList.h"

#include <QString>

class SlipRun;

// One slip's worth of a print run: the main numbers of its panels in panel order (`numbersPerPanel` each; a
// panel padded with MinValue - 1 is empty) and one bonus number per panel when the game has one.
struct SlipJob {
    QString statusText;
    TSmallIntArray mainNumbers;
    TSmallIntArray bonusNumbers;
    int numbersPerPanel = 0;
};

// What the generators and print runs need of the slip printer. Called on the main thread only (worker threads
// hand their slips over to it), always with the run the slip belongs to.
class SlipPrinter {
public:
    virtual ~SlipPrinter() = default;
    // The per-slip question, asked before every slip but the first unless continuous feed is on; it shows the
    // run's counts. false when the user cancelled the print run.
    virtual bool AskNextSlip(SlipRun& run) = 0;
    // Prints one slip of the run; false when it could not be printed.
    virtual bool PrintSlipBuffers(SlipRun& run, const SlipJob& job) = 0;
    // The run is over: whatever the printer kept open for it (one document for a run printed to a file) is
    // finished.
    virtual void EndRun(SlipRun&) {}
    // Why no slip can be printed now (no printer to print on); empty when slips can be printed. Asked before a run
    // starts.
    virtual QString CannotPrint() const { return {}; }
};

// The installed slip printer (not owned); without one, slips are dropped and the question is answered "go on".
SlipPrinter& TheSlipPrinter();
SlipPrinter* SetSlipPrinter(SlipPrinter* printer);
