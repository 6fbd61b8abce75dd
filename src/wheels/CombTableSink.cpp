#include "wheels/CombTableSink.h"

#include "common/DebugLog.h"
#include "data/DataModule.h"
#include "slipprint/PrintRunState.h"

#include <exception>

CombTableSink::CombTableSink(TDataModule2& module, Table& table) : module_(module), table_(table)
{
    LinkSlipBonusBuffer(module);
}

void CombTableSink::clear() { module_.EmptyCombTable(table_); }

int CombTableSink::appendRows(const QStringList& numbersTexts)
{
    try {
        return module_.AppendCombinations(table_, numbersTexts);
    } catch (const std::exception& e) {
        // The data module reports its own failures; nothing may escape into the event loop.
        DebugLog(QStringLiteral("ERROR: CombTableSink: ") + QString::fromUtf8(e.what()));
        return 0;
    }
}

void LinkSlipBonusBuffer(TDataModule2& module)
{
    module.SlipBonusNumbers = [] { return ::SlipBonusNumbers.get(); };
}
