#pragma once
#include "wheels/CombinationSink.h"

#include <functional>

class TDataModule2;
class Table;

// A combination table of the data module (TblComb for complete/partial runs) as the sink of a generator run:
// each batch goes in through the data module's batch append, so the rows get its ROW numbers and Powerball
// bonuses and reach the grids as one change.
class CombTableSink final : public CombinationSink {
public:
    CombTableSink(TDataModule2& module, Table& table);

    void clear() override;
    void reserve(qint64 rows) override;
    int appendRows(const QStringList& numbersTexts, TSmallIntArray* slipBonuses) override;
    int appendBatch(const RowTexts& rows, TSmallIntArray* slipBonuses) override;

private:
    int store(TSmallIntArray* slipBonuses, const std::function<int()>& append);

    TDataModule2& module_;
    Table& table_;
};
