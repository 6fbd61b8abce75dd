#pragma once
#include "wheels/CompSystemEnumerator.h"
#include "wheels/GeneratorRun.h"

#include <optional>

// The combinations of a complete or partial system as a run's source: every combination of the game's pick size
// r that holds all standard numbers and r - f of the variable ones, in the enumerator's order.
class CompSystemSource final : public CombinationSource {
public:
    CompSystemSource() = default;
    // Rows of `pickSize` plain numbers whatever the game's pick size, never digit columns (the multi-system full
    // wheel).
    explicit CompSystemSource(int pickSize) : pickSize_(pickSize) {}

    QString prepare(const RunInputs& inputs) override;
    qint64 total() const override { return enumerator_ ? enumerator_->total() : 0; }
    bool next(SourceRow& row) override;
    bool exhausted() const override;
    QString summary(bool cancelled) const override;

private:
    std::optional<CompSystemEnumerator> enumerator_;
    int pickSize_ = 0;   // 0: the game's
};

// A complete/partial system run: a GeneratorRun of kind Combinations over a CompSystemSource. Rows go to the
// sink, to the system file named in the inputs and, while `slips` prints or in the calculated display, onto bet
// slips.
class TCombinationsThread : public GeneratorRun {
    Q_OBJECT
public:
    TCombinationsThread(RunInputs inputs, CombinationSink& sink, SlipRun* slips = nullptr,
                        QObject* parent = nullptr);
};

using CompRunOutcome = RunOutcome;
