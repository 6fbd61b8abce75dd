/*
 * Joins a number source to a sink on the multi-system table and runs the pair as one generator
 * run. The two constructors only wire the parts for the generators or the full wheel.
 * startGeneration then prepares the table for k numbers, applies the depth limit and passes
 * control to the base class's startRun.
 */
#include "wheels/MulSystemRun.h"

#include "wheels/CombinationsThread.h"
#include "wheels/MulSystem.h"

namespace {
RunInputs inputsOf(const GameShape& shape, const TSmallIntArray& standard = {}, const TSmallIntArray& variable = {})
{
    RunInputs in;
    in.shape = shape;
    in.standard = standard;
    in.variable = variable;
    return in;
}

QString generationName(const MulGeneration& g)
{
    return g.vornNumbers ? QStringLiteral("Multi-system Vorn numbers") : QStringLiteral("Multi-system random numbers");
}
}

// The sink is handed over before it is made: the run uses it only once started.
TMulSystemRun::TMulSystemRun(MulSystemTable& table, MulGeneration generation, QObject* parent)
    : GeneratorRun(inputsOf(generation.shape), std::make_unique<MulGenerationSource>(table, generation),
                   RunOutputs{&sink_, nullptr}, JobRegistry::Kind::Other, generationName(generation), parent),
      table_(table),
      k_(generation.k),
      depth_(0),
      sink_(table, generation.shape, generation.k),
      generation_(static_cast<const MulGenerationSource*>(&source()))
{
}

// generation_ stays null here, which is how tries() comes to give 0 for a wheel. depth_ is what
// the standard numbers leave open: k = 8 with 3 standard numbers gives 5.
TMulSystemRun::TMulSystemRun(MulSystemTable& table, MulWheel wheel, QObject* parent)
    : GeneratorRun(inputsOf(wheel.shape, wheel.standard, wheel.variable), std::make_unique<CompSystemSource>(wheel.k),
                   RunOutputs{&sink_, nullptr}, JobRegistry::Kind::Other, QStringLiteral("Multi-system full wheel"),
                   parent),
      table_(table),
      k_(wheel.k),
      depth_(wheel.k - wheel.standard.Count()),
      sink_(table, wheel.shape, wheel.k, std::move(wheel.passes))
{
}

QString TMulSystemRun::startGeneration()
{
    // The test of k comes first, so the table is not touched for a k of 0 or less.
    if (k_ <= 0 || !table_.PrepareMulTable(k_))
        return QStringLiteral("The multi-system table cannot be made ready for systems of %1 numbers.").arg(k_);
    // k = 30 with 9 standard numbers gives 21 and is refused; the generators' depth of 0 passes.
    if (depth_ > MaxWheelDepth)
        return QStringLiteral("A full wheel takes at most %1 variable numbers in a system.").arg(MaxWheelDepth);
    return startRun();
}

qint64 TMulSystemRun::tries() const { return generation_ ? generation_->tries() : 0; }
