#pragma once
#include "common/NumberList.h"
#include "slipprint/SlipRun.h"

#include <QString>
#include <QtGlobal>

struct RunInputs;

// One row a source gives a generator run.
struct SourceRow {
    // The combination: the run stores its numbers text, writes it to the system file and feeds it to the slips.
    const TSmallIntArray* numbers = nullptr;
    // Its numbers text when the source has it already (rows read from a table snapshot or a file); left null,
    // the run writes it from `numbers`.
    QString text;
    // The source knows that no row follows (a search that ends early): its slip is padded and flushed now.
    bool lastOfRun = false;
};

// What a generator run enumerates, searches or reads: the part that differs between generators. GeneratorRun
// does everything else (the thread, batches of rows, pause and cancel, the system file, the slips, the end).
//
// Made and prepared on the main thread; next() then runs on the run's thread only, so a source reads nothing
// but its RunInputs and what it copied in prepare(). A complete system enumerates (CompSystemSource); a search
// gives the rows it accepts and says its summary at the end; a print from a grid or a file reads a snapshot of
// the rows taken in prepare().
class CombinationSource {
public:
    virtual ~CombinationSource() = default;

    // Main thread, before the run starts: takes what the source needs. Returns why it cannot run (the run is
    // refused with that text), or empty.
    virtual QString prepare(const RunInputs&) { return {}; }
    // The rows the run will give, or -1 when that is not known beforehand (a search). Valid after prepare().
    virtual qint64 total() const = 0;
    // What the slips count against: the rows of the run unless a print run counts up to the last row of its
    // range, or a search against its candidates. -1 leaves the slips' total as it is.
    virtual qint64 slipPanelsTotal() const { return total(); }

    // Run's thread: the next row; false when there is none left. `row.numbers` stays valid until the next call.
    virtual bool next(SourceRow& row) = 0;
    // Run's thread, once next() returned false: every row was given (a search: it ran to its end).
    virtual bool exhausted() const = 0;
    // Run's thread, at the end: what the window says afterwards about the rows (a search's summary, why nothing
    // was generated); empty for nothing.
    virtual QString summary(bool cancelled) const
    {
        Q_UNUSED(cancelled);
        return {};
    }
    // The status text of a printed slip (complete systems count panels by combinations; runs from rows by
    // rows, see SlipRun).
    virtual SlipRun::StatusText slipStatusText() const { return &SlipRun::compStatusText; }
    // The slip that holds a search's last row is preceded by the per-slip question even when it is the first.
    virtual bool asksBeforeFinalSlip() const { return false; }
    // Any thread: a next() that may search for long ends soon after, returning false.
    virtual void cancel() {}
};
