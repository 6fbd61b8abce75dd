/*
 * Feeds a generator run from a combination enumerator; prepare() must come first, since next(),
 * exhausted() and summary() use the enumerator without checking that it exists.
 */
#include "wheels/CombinationsThread.h"

QString CompSystemSource::prepare(const RunInputs& inputs)
{
    const GameShape& shape = inputs.shape;
    if (pickSize_ > 0) {
        enumerator_.emplace(inputs.standard, inputs.variable, pickSize_, false);
        return {};
    }
    // A digit game's rows keep one digit a column.
    enumerator_.emplace(inputs.standard, inputs.variable, shape.Selection, shape.IsP34Type,
                        shape.IsP34Type ? std::optional<int>(shape.MinValue) : std::nullopt);
    return {};
}

bool CompSystemSource::next(SourceRow& row)
{
    if (!enumerator_->next())
        return false;
    // Points at the enumerator's own list, which its next step rewrites, so no row is copied here.
    row.numbers = &enumerator_->combination();
    return true;
}

bool CompSystemSource::exhausted() const { return enumerator_->runningNumber() == enumerator_->total(); }

QString CompSystemSource::summary(bool cancelled) const
{
    // What remains is an enumerator that stopped short of its total: needing more than
    // MaxVariableDepth variable numbers, it is done before its first row, while a total without
    // digit columns still counts them all.
    if (cancelled || exhausted())
        return {};
    return QStringLiteral("No combinations were generated: a system takes at most %1 variable numbers in a "
                          "combination.")
        .arg(CompSystemEnumerator::MaxVariableDepth);
}

// The sink is passed on by address, so it must outlive the run's use of it.
TCombinationsThread::TCombinationsThread(RunInputs inputs, CombinationSink& sink, SlipRun* slips, QObject* parent)
    : GeneratorRun(std::move(inputs), std::make_unique<CompSystemSource>(), RunOutputs{&sink, slips},
                   JobRegistry::Kind::Combinations, QStringLiteral("Complete/partial system"), parent)
{
}
