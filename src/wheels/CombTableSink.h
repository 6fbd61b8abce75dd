#pragma once
#include "wheels/CombinationSink.h"

class TDataModule2;
class Table;

// A combination table of the data module (TblComb for complete/partial runs) as the sink of a generator run:
// each batch goes in through the data module's batch append, so the rows get its ROW numbers and Powerball
// bonuses and reach the grids as one change.
class CombTableSink final : public CombinationSink {
public:
    // Links the data module's bonus hook to the slip buffer (LinkSlipBonusBuffer).
    CombTableSink(TDataModule2& module, Table& table);

    void clear() override;
    int appendRows(const QStringList& numbersTexts) override;

private:
    TDataModule2& module_;
    Table& table_;
};

// Lets the data module's combination append put each row's bonus into the print run's slip buffer of bonus
// numbers while that buffer exists.
void LinkSlipBonusBuffer(TDataModule2& module);
