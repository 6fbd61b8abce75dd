#include "wheels/CombTableSink.h"

#include "common/DebugLog.h"
#include "data/DataModule.h"

#include <exception>

CombTableSink::CombTableSink(TDataModule2& module, Table& table) : module_(module), table_(table) {}

void CombTableSink::clear() { module_.EmptyCombTable(table_); }

int CombTableSink::appendRows(const QStringList& numbersTexts, TSmallIntArray* slipBonuses)
{
    // The data module puts each row's bonus into the slip buffer that its hook names, for this batch only.
    module_.SlipBonusNumbers = [slipBonuses] { return slipBonuses; };
    int stored = 0;
    try {
        stored = module_.AppendCombinations(table_, numbersTexts);
    } catch (const std::exception& e) {
        // The data module reports its own failures; nothing may escape into the event loop.
        DebugLog(QStringLiteral("ERROR: CombTableSink: ") + QString::fromUtf8(e.what()));
    }
    module_.SlipBonusNumbers = nullptr;
    return stored;
}
