#include "wheels/NumberReplacement.h"

#include "common/NumbersText.h"
#include "data/TableCommit.h"
#include "data/table/Table.h"
#include "wheels/CombinationText.h"

#include <QByteArrayView>
#include <algorithm>
#include <vector>

void NumberMapping::add(int from, int to)
{
    if (from < 0 || from > 100 || to < 0 || to > 100)
        return;
    if (to_[size_t(from)] < 0)
        ++count_;
    to_[size_t(from)] = qint16(to);
}

int ClampReplacement(int value, int lo, int hi) { return std::clamp(value, lo, std::max(lo, hi)); }

void ReplacementRange(const GameShape& shape, bool bonus, int& lo, int& hi)
{
    if (bonus) {
        lo = shape.PBMinVal;
        hi = shape.PBMaxVal;
    } else if (shape.IsP34Type) {
        lo = 0;
        hi = 9;
    } else {
        lo = shape.MinValue;
        hi = shape.MaxNumber;
    }
}

TSmallIntArray MapNumbers(const TSmallIntArray& list, const NumberMapping& mapping)
{
    TSmallIntArray out;
    out.Reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        out.Add(mapping.map(list[i]));
    return out;
}

void ReplacePanelNumbers(TSmallIntArray& standard, TSmallIntArray& variable, const NumberMapping& mapping)
{
    for (TSmallIntArray* list : {&standard, &variable}) {
        const TSmallIntArray mapped = MapNumbers(*list, mapping);
        if (mapped.Count() == 0)
            continue;
        // The board keeps its lists ascending: a list of that kind is rebuilt as one.
        TSmallIntArray back = list->Sorted() ? TSmallIntArray::sortedList(list->Duplicates()) : TSmallIntArray();
        for (int i = 0; i < mapped.Count(); ++i)
            back.Add(mapped[i]);
        *list = std::move(back);
    }
}

namespace {

constexpr int Block = 4096;

// Walks the column a block of rows at a time: `visit(row, text)` for every row of the view.
template <class Visit>
void eachText(Table& table, int field, Visit&& visit)
{
    std::vector<QByteArrayView> texts(Block);
    const int rows = table.RecordCount();
    for (int first = 0; first < rows; first += Block) {
        const int n = table.TextBytesOfRows(field, first, std::min(Block, rows - first), texts.data());
        for (int i = 0; i < n; ++i)
            visit(first + i, QLatin1StringView(texts[size_t(i)]));
    }
}

}   // namespace

int FirstRowRepeatingNumber(Table& table, const NumberMapping& mapping, const GameShape& shape)
{
    if (shape.IsP34Type || mapping.isEmpty() || !table.Active())
        return 0;
    const int field = table.FieldIndex(QStringLiteral("COMBS"));
    if (field < 0)
        return 0;
    int found = 0;
    QString text;
    eachText(table, field, [&](int row, QLatin1StringView bytes) {
        if (found)
            return;
        text = bytes;
        const TSmallIntArray before = ParseNumberList(text, shape);
        if (!HasRepeatedNumber(before) && HasRepeatedNumber(MapNumbers(before, mapping)))
            found = row + 1;
    });
    return found;
}

int ReplaceNumbersInTable(Table& table, const NumberMapping& numbers, const NumberMapping& bonus,
                          const GameShape& shape)
{
    if ((numbers.isEmpty() && bonus.isEmpty()) || !table.Active())
        return 0;
    // Read without sorting or dropping anything: a row is rewritten number for number.
    GameShape asStored = shape;
    asStored.Unsorted = true;
    // Tells `change(row, text)` the new text of every row whose numbers the mapping changes.
    const auto eachChange = [&](int field, const NumberMapping& mapping, const auto& change) {
        QString text;
        eachText(table, field, [&](int row, QLatin1StringView bytes) {
            if (bytes.isEmpty())
                return;
            text = bytes;
            const TSmallIntArray before = ParseNumberList(text, asStored);
            bool changes = false;
            for (int i = 0; i < before.Count() && !changes; ++i)
                changes = mapping.map(before[i]) != before[i];
            if (changes)
                change(row, NumbersToText(MapNumbers(before, mapping), asStored));
        });
    };
    if (numbers.isEmpty() != bonus.isEmpty()) {
        // One column: its new texts go in as a column.
        const bool main = !numbers.isEmpty();
        const int field = table.FieldIndex(main ? QStringLiteral("COMBS") : QStringLiteral("B"));
        if (field < 0)
            return 0;
        std::vector<TextColumnUpdate> columns(1);
        TextColumnUpdate& column = columns.front();
        column.field = field;
        eachChange(field, main ? numbers : bonus, [&](int row, const QString& after) {
            column.records.push_back(table.BookmarkAt(row));
            column.texts.add(QStringView(after));
        });
        if (!column.records.empty())
            CommitTextColumns(table, columns);
        return int(column.records.size());
    }
    std::vector<RowUpdate> updates;
    std::vector<int> rowOfUpdate;
    const int combsField = table.FieldIndex(QStringLiteral("COMBS"));
    const int bField = table.FieldIndex(QStringLiteral("B"));
    const auto pass = [&](int field, const NumberMapping& mapping) {
        if (field < 0)
            return;
        // Rows already changed by the first pass, by row: both columns go into one update.
        std::vector<int> updateOfRow;
        if (!updates.empty()) {
            updateOfRow.assign(size_t(table.RecordCount()), -1);
            for (size_t u = 0; u < updates.size(); ++u)
                updateOfRow[size_t(rowOfUpdate[u])] = int(u);
        }
        eachChange(field, mapping, [&](int row, const QString& after) {
            const int known = updateOfRow.empty() ? -1 : updateOfRow[size_t(row)];
            if (known >= 0) {
                updates[size_t(known)].values[size_t(field)] = after;
                return;
            }
            // Fields after the last one given are left as they are: no value object for them.
            RowValues values(size_t(std::max(combsField, bField) + 1));
            values[size_t(field)] = after;
            updates.push_back({table.BookmarkAt(row), std::move(values)});
            rowOfUpdate.push_back(row);
        });
    };
    pass(combsField, numbers);
    pass(bField, bonus);
    if (!updates.empty())
        CommitRowChanges(table, updates, {});
    return int(updates.size());
}
