#pragma once
#include "common/NumberList.h"

#include <QString>
#include <QStringList>

// Where a generator run stores its rows (the complete/partial table). Called on the main thread only; a run
// hands its rows over in batches, in the order of generation.
class CombinationSink {
public:
    virtual ~CombinationSink() = default;

    // Empties the table before a run.
    virtual void clear() = 0;

    // Appends one row per numbers text (no bonus of its own) and returns how many were stored. In a game with a
    // Powerball-style bonus each row takes its bonus from the pool, and while the run feeds slips
    // (`slipBonuses`, its slip buffer of bonus numbers) that bonus, or 0 for none, is added to it, so a slip gets
    // the bonuses of its rows.
    virtual int appendRows(const QStringList& numbersTexts, TSmallIntArray* slipBonuses) = 0;
};
