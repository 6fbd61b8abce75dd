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

// Walks the column a block of rows at a time: `visit(row, bytes)` for every row of the view, until it returns false.
template <class Visit>
void eachRow(Table& table, int field, Visit&& visit)
{
    std::vector<QByteArrayView> texts(Block);
    const int rows = table.RecordCount();
    for (int first = 0; first < rows; first += Block) {
        const int n = table.TextBytesOfRows(field, first, std::min(Block, rows - first), texts.data());
        for (int i = 0; i < n; ++i)
            if (!visit(first + i, texts[size_t(i)]))
                return;
    }
}

// One row's text under a mapping. Texts as the table stores them ("03,12,25" in a game written "%.2d") are read
// and written as bytes through a table of the hundred two-digit codes, their new text as long as the old; any
// other text takes the general reading and writing, so that both give the same rows.
class RowMapper {
public:
    RowMapper(const NumberMapping& mapping, const GameShape& shape)
        : mapping_(mapping)
        , shape_(shape)
        , codes_(shape.NumberFormat == QLatin1String("%.2d"))
    {
        asStored_ = shape;
        asStored_.Unsorted = true;
        bool hit[101] = {};
        for (int v = 0; v <= 100; ++v) {
            const int m = mapping.map(v);
            oneToOne_ = oneToOne_ && !hit[m];
            hit[m] = true;
        }
        const bool hundred = shape.MaxNumber == 100;
        for (int c = 0; c < 100; ++c) {
            const int before = (hundred && c == 0) ? 100 : c;
            const int after = mapping.map(before);
            const int written = (hundred && after == 100) ? 0 : after;
            // A new number of three digits takes the general writing.
            codes_ = codes_ && written < 100;
            before_[c] = qint8(before);
            after_[c] = qint8(after);
            changes_[c] = after != before;
            text_[c][0] = char('0' + written / 10 % 10);
            text_[c][1] = char('0' + written % 10);
        }
    }

    // Reads `bytes`; false when the mapping leaves the row as it is.
    bool read(QByteArrayView bytes)
    {
        count_ = codes_ ? readStored(bytes) : -1;
        if (count_ >= 0)
            return changed_;
        generalText_ = QLatin1StringView(bytes);
        beforeList_ = ParseNumberList(generalText_, asStored_);
        afterList_ = MapNumbers(beforeList_, mapping_);
        for (int i = 0; i < beforeList_.Count(); ++i)
            if (afterList_[i] != beforeList_[i])
                return true;
        return false;
    }

    // Whether the row just read would hold a number twice under the mapping (as a row read in the game's own
    // order, where a sorted game drops numbers it already holds).
    bool repeats() const
    {
        if (count_ < 0) {
            const TSmallIntArray before = ParseNumberList(generalText_, shape_);
            return !HasRepeatedNumber(before) && HasRepeatedNumber(MapNumbers(before, mapping_));
        }
        if (oneToOne_)
            return false;
        // Numbers 0..100 as bits of two words, kept in registers.
        quint64 heldLow = 0;
        quint64 heldHigh = 0;
        quint64 mappedLow = 0;
        quint64 mappedHigh = 0;
        const auto testAndSet = [](quint64& low, quint64& high, int v) {
            quint64& word = v < 64 ? low : high;
            const quint64 bit = quint64(1) << (v & 63);
            const bool had = (word & bit) != 0;
            word |= bit;
            return had;
        };
        bool twice = false;
        for (int i = 0; i < count_; ++i) {
            const int code = rowCodes_[i];
            if (testAndSet(heldLow, heldHigh, before_[code])) {
                if (shape_.Unsorted)
                    return false;
                continue;
            }
            twice |= testAndSet(mappedLow, mappedHigh, after_[code]);
        }
        return twice;
    }

    // The new text of the row just read.
    QByteArrayView bytes()
    {
        if (count_ >= 0)
            return QByteArrayView(out_, 3 * count_ - 1);
        latin1_ = NumbersToText(afterList_, asStored_).toLatin1();
        return latin1_;
    }

private:
    // "dd,dd,...": the count of numbers with the new text in out_, or -1 for any other text.
    int readStored(QByteArrayView bytes)
    {
        const qsizetype length = bytes.size();
        if (length < 2 || (length + 1) % 3 != 0 || (length + 1) / 3 > MostStoredNumbers)
            return -1;
        const char* const p = bytes.data();
        const int count = int((length + 1) / 3);
        unsigned bad = 0;
        bool changed = false;
        for (int i = 0; i < count; ++i) {
            const unsigned tens = unsigned(p[3 * i] - '0');
            const unsigned ones = unsigned(p[3 * i + 1] - '0');
            bad |= unsigned(tens > 9) | unsigned(ones > 9);
            // A bad text is dropped below: its code only has to stay inside the table.
            const unsigned code = (tens * 10 + ones) % 100;
            rowCodes_[i] = quint8(code);
            changed |= changes_[code];
            out_[3 * i] = text_[code][0];
            out_[3 * i + 1] = text_[code][1];
            out_[3 * i + 2] = ',';
        }
        for (int i = 0; i + 1 < count; ++i)
            bad |= unsigned(p[3 * i + 2] != ',');
        changed_ = changed;
        return bad == 0 ? count : -1;
    }

    const NumberMapping& mapping_;
    const GameShape& shape_;
    GameShape asStored_;
    bool codes_;
    // No two numbers have the same new number: no row can come to hold one twice.
    bool oneToOne_ = true;
    // By two-digit code: the number, its new number, whether they differ, the new number's two digits.
    qint8 before_[100] = {};
    qint8 after_[100] = {};
    bool changes_[100] = {};
    char text_[100][2] = {};
    int count_ = -1;
    bool changed_ = false;
    quint8 rowCodes_[MostStoredNumbers] = {};
    char out_[MostStoredNumbers * 3] = {};
    QString generalText_;
    TSmallIntArray beforeList_;
    TSmallIntArray afterList_;
    QByteArray latin1_;
};

bool checksRepeats(const NumberMapping& mapping, const GameShape& shape)
{
    return !shape.IsP34Type && !mapping.isEmpty();
}

}   // namespace

int FirstRowRepeatingNumber(Table& table, const NumberMapping& mapping, const GameShape& shape)
{
    if (!checksRepeats(mapping, shape) || !table.Active())
        return 0;
    const int field = table.FieldIndex(QStringLiteral("COMBS"));
    if (field < 0)
        return 0;
    int found = 0;
    RowMapper mapper(mapping, shape);
    eachRow(table, field, [&](int row, QByteArrayView bytes) {
        if (mapper.read(bytes) && mapper.repeats())
            found = row + 1;
        return found == 0;
    });
    return found;
}

namespace {

// The rows of the view (from 0) whose text a mapping changes, and their new texts.
struct ChangedRows {
    std::vector<int> rows;
    PackedTexts texts;
};

int replaceNumbers(Table& table, const NumberMapping& numbers, const NumberMapping& bonus, const GameShape& shape,
                   bool checkRepeats, int& repeatingRow)
{
    repeatingRow = 0;
    if ((numbers.isEmpty() && bonus.isEmpty()) || !table.Active())
        return 0;
    const int combsField = table.FieldIndex(QStringLiteral("COMBS"));
    const int bField = table.FieldIndex(QStringLiteral("B"));
    // One pass a column: false when a row would hold a number twice (then nothing is stored).
    const auto gather = [&](int field, const NumberMapping& mapping, bool check, ChangedRows& changed) {
        if (field < 0 || mapping.isEmpty())
            return true;
        RowMapper mapper(mapping, shape);
        eachRow(table, field, [&](int row, QByteArrayView bytes) {
            if (bytes.isEmpty() || !mapper.read(bytes))
                return true;
            if (check && mapper.repeats()) {
                repeatingRow = row + 1;
                return false;
            }
            const QByteArrayView after = mapper.bytes();
            changed.rows.push_back(row);
            changed.texts.add(after);
            return true;
        });
        return repeatingRow == 0;
    };
    ChangedRows main;
    ChangedRows bonusRows;
    if (!gather(combsField, numbers, checkRepeats, main) || !gather(bField, bonus, false, bonusRows))
        return 0;
    if (numbers.isEmpty() != bonus.isEmpty()) {
        // One column: its new texts go in as a column.
        ChangedRows& changed = numbers.isEmpty() ? bonusRows : main;
        if (changed.rows.empty())
            return 0;
        std::vector<TextColumnUpdate> columns(1);
        TextColumnUpdate& column = columns.front();
        column.field = numbers.isEmpty() ? bField : combsField;
        column.records.reserve(changed.rows.size());
        for (int row : changed.rows)
            column.records.push_back(table.BookmarkAt(row));
        column.texts = std::move(changed.texts);
        CommitTextColumns(table, columns);
        return int(column.records.size());
    }
    // Both columns: a row changed in both goes in as one update.
    std::vector<RowUpdate> updates;
    std::vector<int> updateOfRow(size_t(table.RecordCount()), -1);
    for (const auto& [field, changed] : {std::pair<int, ChangedRows*>(combsField, &main), {bField, &bonusRows}}) {
        for (size_t i = 0; i < changed->rows.size(); ++i) {
            const int row = changed->rows[i];
            const QByteArrayView after = changed->texts.at(i);
            int& update = updateOfRow[size_t(row)];
            if (update < 0) {
                // Fields after the last one given are left as they are: no value object for them.
                update = int(updates.size());
                updates.push_back({table.BookmarkAt(row), RowValues(size_t(std::max(combsField, bField) + 1))});
            }
            updates[size_t(update)].values[size_t(field)] = QString::fromLatin1(after);
        }
    }
    if (!updates.empty())
        CommitRowChanges(table, updates, {});
    return int(updates.size());
}

}   // namespace

int ReplaceNumbersInTable(Table& table, const NumberMapping& numbers, const NumberMapping& bonus,
                          const GameShape& shape)
{
    int repeatingRow = 0;
    return replaceNumbers(table, numbers, bonus, shape, false, repeatingRow);
}

int ReplaceNumbersInTable(Table& table, const NumberMapping& numbers, const NumberMapping& bonus,
                          const GameShape& shape, int& repeatingRow)
{
    return replaceNumbers(table, numbers, bonus, shape, checksRepeats(numbers, shape), repeatingRow);
}
