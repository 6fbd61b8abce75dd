#pragma once
#include "wheels/GeneratorRun.h"
#include "wheels/MulGenerationSource.h"
#include "wheels/MulSystemSink.h"

class MulSystemTable;

// The deepest full wheel: more variable numbers to choose give nothing.
constexpr int MaxWheelDepth = 20;

// The full wheel of the multi-system window: every combination of all f standard numbers and k - f of the
// variable numbers, in the complete system's order.
struct MulWheel {
    TSmallIntArray standard;
    TSmallIntArray variable;
    int k = 0;
    GameShape shape;
    // The window's filter (a combination that lost a number picked both ways is dropped before it).
    MulSystemSink::Filter passes;
};

// A multi-system generation as a generator run, a job of its own: the random or suggested-numbers generator
// (MulGenerationSource), or the full wheel (CompSystemSource at k numbers a row, the filter in the sink). Rows are
// added to the multi-system table (MulSystemSink); a cancel keeps the rows given so far. The outcome says what
// was made: the rows stored, and for the full wheel every combination made, passing or not (`generated`).
//
//     auto run = std::make_unique<TMulSystemRun>(table, generation);
//     connect(run.get(), &GeneratorRun::runEnded, window, ...);
//     const QString refused = run->startGeneration();   // else a message
class TMulSystemRun final : public GeneratorRun {
public:
    TMulSystemRun(MulSystemTable& table, MulGeneration generation, QObject* parent = nullptr);
    TMulSystemRun(MulSystemTable& table, MulWheel wheel, QObject* parent = nullptr);

    // Makes the table ready for rows of k numbers and starts; empty, or why the run cannot start. A wheel
    // deeper than MaxWheelDepth is refused.
    QString startGeneration();
    // Candidates the random or suggested-numbers generator drew; 0 for the full wheel.
    qint64 tries() const;

private:
    MulSystemTable& table_;
    int k_;
    int depth_;   // the wheel's k - f; 0 for the generators
    MulSystemSink sink_;
    const MulGenerationSource* generation_ = nullptr;   // the source, for the generators
};
