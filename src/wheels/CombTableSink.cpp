#include "wheels/CombTableSink.h"

#include "common/DebugLog.h"
#include "data/DataModule.h"
#include "data/table/TableBatch.h"

#include <algorithm>
#include <exception>

CombTableSink::CombTableSink(TDataModule2& module, Table& table) : module_(module), table_(table) {}

void CombTableSink::clear() { module_.EmptyCombTable(table_); }

void CombTableSink::reserve(qint64 rows)
{
    // Room for the rows of a usual run; a longer one grows as it goes rather than taking memory it may never fill.
    constexpr qint64 MostAhead = qint64(1) << 22;
    try {
        if (!table_.Active() || table_.BatchOpen())
            return;
        // A batch that adds nothing leaves the room it made.
        TableBatch batch(table_);
        batch.Reserve(std::min(rows, MostAhead));
        batch.Commit();
    } catch (const std::exception& e) {
        // Only room made ahead: the rows still go in batch by batch.
        DebugLog(QStringLiteral("CombTableSink: no room made ahead: ") + QString::fromUtf8(e.what()));
    }
}

int CombTableSink::appendRows(const QStringList& numbersTexts, TSmallIntArray* slipBonuses)
{
    return store(slipBonuses, [&] { return module_.AppendCombinations(table_, numbersTexts); });
}

int CombTableSink::appendBatch(const RowTexts& rows, TSmallIntArray* slipBonuses)
{
    return store(slipBonuses, [&] {
        return module_.AppendCombinationTexts(table_, rows.size(), [&rows](qsizetype i) { return rows.text(i); });
    });
}

int CombTableSink::store(TSmallIntArray* slipBonuses, const std::function<int()>& append)
{
    // The data module puts each row's bonus into the slip buffer that its hook names, for this batch only.
    module_.SlipBonusNumbers = [slipBonuses] { return slipBonuses; };
    int stored = 0;
    try {
        stored = append();
    } catch (const std::exception& e) {
        // The data module reports its own failures; nothing may escape into the event loop.
        DebugLog(QStringLiteral("ERROR: CombTableSink: ") + QString::fromUtf8(e.what()));
    }
    module_.SlipBonusNumbers = nullptr;
    return stored;
}
