#pragma once
#include "common/GameShape.h"
#include "wheels/CombinationSink.h"

#include <functional>

class MulSystemTable;

// The multi-system table as the sink of a generator run. A run adds to the rows there and never empties the
// table; each batch goes in in one step, and only its rows of k numbers.
class MulSystemSink final : public CombinationSink {
public:
    using Filter = std::function<bool(const TSmallIntArray&)>;
    // The generators' rows (new ones): they go in with their numbers, so that the table's duplicate test knows
    // them at once.
    MulSystemSink(MulSystemTable& table, const GameShape& shape, int k);
    // The full wheel's: a row goes in when it passes the filter, if any. A wheel is not checked for duplicates:
    // the table reads its rows back when a duplicate test comes.
    MulSystemSink(MulSystemTable& table, const GameShape& shape, int k, Filter passes);

    // The rows stay: a multi-system run adds to them.
    void clear() override {}
    int appendRows(const QStringList& numbersTexts, TSmallIntArray* slipBonuses) override;

private:
    MulSystemTable& table_;
    GameShape shape_;
    int k_;
    bool wheel_;
    Filter passes_;
};
