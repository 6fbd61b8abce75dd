#pragma once
#include "wheels/AbbrResult.h"
#include "wheels/AbbrSearch.h"
#include "wheels/GeneratorRun.h"

#include <memory>

// The guarantee and the options of an abbreviated search; the numbers come with the run's inputs.
struct AbbrRunOptions {
    int W = 0;   // drawn numbers assumed to lie among the variable numbers
    int G = 0;   // hits guaranteed then
    bool optimize = false;
    bool eliminateUnlikely = false;
};

// The abbreviated search as a run's source: the rows it accepts, in order. It looks one row ahead, so the last
// row is known as such and its slip is padded and printed, after the per-slip question, as the search ends.
// While the run prints, the slips count the search's candidates and the status text of a slip names its rows.
class AbbrSearchSource final : public CombinationSource {
public:
    AbbrSearchSource(const AbbrRunOptions& options, SlipRun* slips);

    // Refuses too few numbers (n + f < r) and more numbers than a row can be compared over.
    QString prepare(const RunInputs& inputs) override;
    qint64 total() const override { return -1; }
    qint64 slipPanelsTotal() const override { return search_ ? search_->total() : -1; }
    bool next(SourceRow& row) override;
    // The search ran to its end and could search at all (1 to 20 variable numbers in a row).
    bool exhausted() const override;
    QString summary(bool cancelled) const override;
    SlipRun::StatusText slipStatusText() const override;
    bool asksBeforeFinalSlip() const override { return true; }
    void cancel() override;

    // The status panel's text for `rows` rows found; main thread.
    ShowAbbrResult result(qint64 rows) const;

private:
    AbbrRunOptions options_;
    SlipRun* slips_ = nullptr;
    std::unique_ptr<AbbrSearch> search_;
    int standardCount_ = 0;
    int pickSize_ = 0;
    TSmallIntArray row_;
    TSmallIntArray ahead_;
    bool primed_ = false;
    bool hasAhead_ = false;
    qint64 given_ = 0;
};

// An abbreviated system search run: a GeneratorRun of kind Abbreviated over an AbbrSearchSource. Rows go to the
// sink (TblAbbr's), to the system file named in the inputs, with the abbreviated header (the guarantee), and,
// while `slips` prints, onto bet slips. The file is put in place only when the search ran to its end; after a
// cancel or a failed write the outcome's message says so and the rows found so far stay in the sink.
//
// The tab's Run command, on the main thread:
//     RunInputs in = RunInputsFor(panel->Picks(), panel->VarPicks());
//     in.slipPanels = ...; in.systemFileName = file;          // when "Save To File" is checked
//     run_ = std::make_unique<TAdvanceSystem>(in, AbbrRunOptions{W, G, optimize, eliminate}, sink, &slipRun_);
//     connect(run_.get(), &GeneratorRun::runEnded, ...);      // then run_->result().Panel1, outcome().message()
//     const QString refused = run_->startRun();
class TAdvanceSystem : public GeneratorRun {
    Q_OBJECT
public:
    // The system file's header is made here from the inputs' numbers and the guarantee.
    TAdvanceSystem(RunInputs inputs, const AbbrRunOptions& options, CombinationSink& sink, SlipRun* slips = nullptr,
                   QObject* parent = nullptr);

    // What the tab's Panel1 shows once the run has ended (or for the rows stored so far).
    ShowAbbrResult result() const;

signals:
    // After each per-slip question: the tab's Panel2 text ("Printed " and the rows printed so far).
    void slipAsked(const QString& printedText);

protected:
    void slipQuestionAnswered() override;

private:
    SlipRun* slips_ = nullptr;
};
