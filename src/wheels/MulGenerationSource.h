#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "wheels/CombinationSource.h"
#include "wheels/MulRowKeys.h"

#include <atomic>
#include <functional>
#include <optional>

class MulSystemTable;

// The random and the suggested-numbers (Vorn) generators of the multi-system window. Everything here is a value:
// the run's thread calls draw and passes.
struct MulGeneration {
    int k = 0;
    int lowest = 1;
    int highest = 0;
    int amount = 0;   // rows to add
    GameShape shape;
    // Draws a candidate (random numbers, or by groups); a list shorter than k is dropped.
    std::function<TSmallIntArray()> draw;
    // Vorn: a candidate goes on only when it shares at least k div 2 numbers with these.
    std::optional<TSmallIntArray> vornNumbers;
    // The window's filter.
    std::function<bool(const TSmallIntArray&)> passes;
};

// The generators as a run's source: a candidate that is k numbers, shares enough with the suggested numbers, is
// not in the table yet and passes the filter is the next row. It ends when it has given `amount` rows or the
// table holds every combination of k numbers; a filter that passes nothing draws until cancelled. The table's
// rows and their keys are taken when the run starts (the window changes no row while a run goes).
class MulGenerationSource final : public CombinationSource {
public:
    MulGenerationSource(MulSystemTable& table, MulGeneration generation);

    QString prepare(const RunInputs& inputs) override;
    qint64 total() const override { return -1; }
    bool next(SourceRow& row) override;
    bool exhausted() const override { return exhausted_; }
    void cancel() override { cancel_ = true; }

    // Candidates drawn so far; any thread.
    qint64 tries() const { return tries_.load(std::memory_order_relaxed); }

private:
    MulSystemTable& table_;
    MulGeneration g_;
    GameShape shape_;
    MulRowKeys keys_;
    double storedBefore_ = 0;
    double combinations_ = 0;   // every combination of k numbers
    qint64 given_ = 0;
    TSmallIntArray row_;
    bool exhausted_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<qint64> tries_{0};
};
