/*
 * Small helpers over tables and table files: counting, clearing and filtering rows, listing files,
 * describing fields and forming the text of a draw. Apart from the filter, which shows its error
 * to the user, the helpers that read or change a table catch exceptions themselves and answer with
 * zero, an empty value or whatever was done so far. The draw texts exist in two forms, one taking
 * a game shape and one that uses the current game's.
 */
#include "data/DatasetUtils.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "data/table/ControlsOff.h"
#include "data/table/TableModel.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {
// Opening may throw, so callers use this inside their own try block.
bool openIfClosed(Table& table)
{
    if (!table.Active())
        table.Open();
    return table.Active();
}

// Does the work for both NumbersUsed functions. `counts` follows the order of first appearance
// even when the returned list is sorted: the records "05,07" and "01,05" give 005 twice, then 007
// once and 001 once.
TSmallIntArray numbersUsed(Table& combs, const QString& fieldName, bool sorted, int stopAt,
                           QList<NumberCount>& counts)
{
    // Cleared before anything can fail, so no counts of an earlier call remain when the table is
    // closed or lacks the field.
    counts.clear();
    TSmallIntArray found = sorted ? TSmallIntArray::sortedList(TDuplicates::dupIgnore) : TSmallIntArray();
    try {
        if (!combs.Active())
            return found;
        Field* field = combs.FindField(fieldName);
        if (!field)
            return found;
        ControlsOff off(combs);
        const Bookmark keep = combs.GetBookmark();
        // Finds a number's entry in `counts` without searching the list again for each number
        // read.
        QHash<int, int> position;   // number -> index in counts
        combs.First();
        while (!combs.Eof()) {
            const TSmallIntArray numbers = ParseNumberList(field->AsString());
            for (int v : numbers) {
                auto it = position.find(v);
                if (it == position.end()) {
                    position.insert(v, int(counts.size()));
                    counts.append(NumberCount{QString::asprintf("%.3d", v), 1});
                    if (!found.Contains(v))
                        found.Add(v);
                } else {
                    ++counts[*it].count;
                }
            }
            // The limit is held against the numbers of this one record, not against the distinct
            // numbers found so far. With 10, the scan ends after the first record of ten or more
            // numbers, which is itself still counted; 0 reads all records.
            if (stopAt > 0 && numbers.Count() >= stopAt)
                break;
            combs.Next();
        }
        if (combs.BookmarkValid(keep))
            combs.GotoBookmark(keep);
    } catch (const std::exception& e) {
        // The error is only logged; numbers found up to that point are still returned.
        DebugLog(QStringLiteral("ERROR: NumbersUsedInCombs %1").arg(QString::fromStdString(e.what())));
    }
    return found;
}
}   // namespace

int DatasetRecordCount(Table& table)
{
    try {
        return openIfClosed(table) ? table.RecordCount() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int CdsFileRecordCount(const QString& file, const QString& gameName)
{
    DebugLog(file);
    // Without a game name the file is not looked at.
    if (gameName.isEmpty())
        return 0;
    try {
        return int(Table::FileRecordCount(file));
    } catch (const std::exception&) {
        return 0;
    }
}

void FirstFieldToList(Table& table, QStringList& list)
{
    list.clear();
    try {
        // A closed table without a file name is not opened, and the list then stays empty.
        if (!table.Active() && !table.FileName().isEmpty())
            table.Open();
        if (!table.Active() || table.FieldCount() == 0)
            return;
        ControlsOff off(table);
        Field& first = table.Fields(0);
        table.First();
        while (!table.Eof()) {
            list << first.AsString();
            table.Next();
        }
    } catch (const std::exception&) {
    }
}

void ClearDataset(Table& table)
{
    try {
        if (!openIfClosed(table))
            return;
        ControlsOff off(table);
        // Deletes from the end, asking for the count again each round; a failing delete leaves
        // through the exception, so the loop cannot spin on it.
        while (table.RecordCount() > 0) {
            table.Last();
            table.Delete();
        }
    } catch (const std::exception&) {
    }
}

void DeleteSelectedRows(Table& table, TableModel& grid)
{
    try {
        if (!table.Active())
            return;
        ControlsOff off(table);
        // Walks from the last record to the first. With A, B, C and B selected: C is passed, B is
        // deleted and the cursor lands on C, Prior moves to A, and the next Prior reaches the
        // beginning and ends the loop.
        table.Last();
        while (table.RecordCount() > 0) {
            const Bookmark b = table.GetBookmark();
            if (grid.isSelected(b)) {
                // The selection is dropped while the bookmark still names an existing record.
                grid.deselect(b);
                table.Delete();
                // The cursor is on the record after the deleted one, or before it when it was the last.
                if (!table.Eof()) {
                    table.Prior();
                    if (table.Bof())
                        break;
                }
            } else {
                table.Prior();
                if (table.Bof())
                    break;
            }
        }
    } catch (const std::exception&) {
    }
}

bool DatasetHasField(const QString& name, Table& table)
{
    try {
        if (!table.Active() && !table.FileName().isEmpty())
            table.Open();
        return table.FindField(name) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

QString WithCdsExtension(const QString& file)
{
    // Only the last suffix counts, in any case: "X.CDS" stays as it is, "a.b" becomes "a.b.cds".
    if (QFileInfo(file).suffix().compare(QLatin1String("cds"), Qt::CaseInsensitive) == 0)
        return file;
    return file + QStringLiteral(".cds");
}

void ApplyDatasetFilter(Table& table, const QString& text)
{
    try {
        if (text.isEmpty()) {
            table.SetFiltered(false);
            table.SetFilter(QString());
            return;
        }
        // The text is set before the filter is switched on, so the switch works with the new
        // condition and not the previous one.
        table.SetFilter(text);
        table.SetFiltered(true);
    } catch (const TableError& e) {
        Beep();
        ShowError(QStringLiteral("Invalid filter condition.\r\n") + e.message());
        // Moving to the first record can fail again while the bad condition is in place, hence the
        // inner try; the user has already seen the message.
        try {
            if (table.Active())
                table.First();
        } catch (const std::exception&) {
        }
    }
}

// Appends to the list without clearing it, which the recursion relies on. Only file names are
// stored, so equal names from different folders appear more than once.
void ListCdsFiles(const QString& folder, QStringList& list)
{
    const QDir dir(ResolveDataPath(ToInternalPath(folder)));
    if (!dir.exists())
        return;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& f : files) {
        if (f.suffix().compare(QLatin1String("cds"), Qt::CaseInsensitive) == 0)
            list << f.fileName();
    }
    // Symbolic links are left out, as a link back to a parent folder would make the recursion
    // endless.
    const QFileInfoList subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& d : subs)
        ListCdsFiles(d.absoluteFilePath(), list);
}

bool IsBinaryField(const Field& field)
{
    return field.DataType() == FieldType::Blob || field.DataType() == FieldType::Memo;
}

bool IsDateTimeField(const Field& field)
{
    const FieldType t = field.DataType();
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime;
}

int FieldTextWidth(const Field& field)
{
    switch (field.DataType()) {
    case FieldType::String: return field.Size();
    // Room for the longest values with their sign: "-32768" has 6 characters, "-2147483648" has
    // 11.
    case FieldType::SmallInt: return 6;
    case FieldType::Integer: return 11;
    case FieldType::Float: return 8 + 1;
    case FieldType::Date:
    case FieldType::DateTime: return 10;
    case FieldType::Time: return 8;
    case FieldType::Boolean: return 2;
    case FieldType::Memo:
    // These kinds have no fixed text width, so callers must be ready for 0.
    case FieldType::Blob: return 0;
    }
    return 0;
}

QString BonusText(Table& draws) { return BonusText(draws, ShapeOf(CurrentGame)); }

QString BonusText(Table& draws, const GameShape& shape)
{
    try {
        QStringList parts;
        // Bonus values start at field 2: a Bonus of 1 reads field 2 only, even when the table has
        // more fields.
        const int last = std::min(draws.FieldCount(), 2 + shape.Bonus);
        for (int f = 2; f < last; ++f) {
            const QString v = draws.Fields(f).AsString();
            // Empty or non-numeric fields are skipped, so the joined text has no empty places
            // between commas.
            if (IsNumberToken(v))
                parts << v;
        }
        return parts.join(QLatin1Char(','));
    } catch (const std::exception&) {
        return QString();
    }
}

QString CurrentDrawText(Table& draws, bool withBonus)
{
    return CurrentDrawText(draws, withBonus, ShapeOf(CurrentGame));
}

QString CurrentDrawText(Table& draws, bool withBonus, const GameShape& shape)
{
    try {
        if (draws.FieldCount() < 2)
            return QString();
        QString text = draws.Fields(1).AsString();
        // The comma is added even when there is no bonus: "01,02" becomes "01,02,", and the check
        // before the return removes it again.
        if (withBonus)
            text += QLatin1Char(',') + BonusText(draws, shape);
        if (shape.IsP34Type) {
            // When the conversion throws, the assignment does not happen and the text stays in its
            // stored form.
            try {
                text = DigitsTextToColumnNumbers(text, shape);
            } catch (const std::exception&) {
            }
        }
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
        return text;
    } catch (const std::exception&) {
        return QString();
    }
}

TSmallIntArray NumbersUsedInCombs(Table& combs, bool sorted, int stopAt, QList<NumberCount>& counts)
{
    return numbersUsed(combs, QStringLiteral("COMBS"), sorted, stopAt, counts);
}

TSmallIntArray BonusNumbersUsedInCombs(Table& combs, bool sorted, int stopAt, QList<NumberCount>& counts)
{
    // A table without a B field gives an empty list and empty counts.
    return numbersUsed(combs, QStringLiteral("B"), sorted, stopAt, counts);
}
