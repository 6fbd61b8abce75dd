/*
 * Keeps ready-made wheels in a table and turns a chosen one into number lines.
 * ParseStoredSystemsText reads wheels from text and FillStoredSystemsTable builds the table from
 * them; InstallStoredSystems copies a shipped file into place and OpenStoredSystems loads one.
 * ListStoredSystems then offers the wheels of a key, and ExpandStoredSystem puts the player's
 * numbers in the positions of one of them. A wheel's rows hold positions within the group, counted
 * from 1, not lottery numbers. Row counts are checked against TOTAL both when listing and when
 * expanding.
 */
#include "wheels/StoredSystems.h"

#include "common/DebugLog.h"
#include "common/GameShape.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kIndex = QStringLiteral("PWGHT_IDX");
// Used for the index and for Locate, so the values given to Locate must follow this order.
const QString kKeyFields = QStringLiteral("PICK;WGROUP;GUARANTEE;WIN_HITS;TOTAL");

// Positions of one stored row, or an empty list when it is not `pick` distinct positions within 1..group.
std::vector<int> RowPositions(QStringView line, int pick, int group)
{
    std::vector<int> positions;
    // One slot more than the group, so that a position serves directly as its index.
    std::vector<bool> seen(size_t(group) + 1, false);
    for (QStringView token : line.split(u',')) {
        bool ok = false;
        int p = token.trimmed().toInt(&ok);
        // The range tests must stand before the lookup in seen, which they keep within bounds. For
        // pick 3 and group 5, "1,3,5" passes, while "1,3,3" and "1,3,6" give an empty list.
        if (!ok || p < 1 || p > group || seen[size_t(p)])
            return {};
        seen[size_t(p)] = true;
        positions.push_back(p);
    }
    if (int(positions.size()) != pick)
        return {};
    return positions;
}

// The rows of a stored wheel: its lines that are not blank.
int StoredRowCount(QStringView wheel)
{
    int rows = 0;
    // Trimming also removes the carriage return left by "\r\n" line ends, so a line holding
    // nothing else is not counted.
    for (QStringView line : wheel.split(u'\n', Qt::SkipEmptyParts))
        rows += line.trimmed().isEmpty() ? 0 : 1;
    return rows;
}

}  // namespace

StoredSystemKey StoredSystemKeyFor(int r, int f, int n, int guarantee, int winHits)
{
    // The f numbers are taken off the pick size and the hits; the group and the guarantee pass
    // unchanged. So r = 6, f = 2, n = 10, guarantee 3 and winHits 5 look up pick 4, group 10,
    // guarantee 3 and hits 3.
    return {r - f, n, guarantee, winHits - f};
}

QString ParseStoredSystemsText(QStringView text, QList<StoredSystemSource>* out)
{
    // Emptied at the start, but after an error it still holds the wheels read so far, the last
    // perhaps incomplete. Callers must look at the returned message before using it.
    out->clear();
    int lineNo = 0;
    int expected = 0;   // lines still to come for the wheel being read
    for (QStringView raw : text.split(u'\n')) {
        ++lineNo;
        QStringView line = raw.trimmed();
        auto where = [&] { return QStringLiteral("line %1: ").arg(lineNo); };
        // While rows are due, each line must be one: blank lines and "#" comments are allowed only
        // between wheels.
        if (expected > 0) {
            StoredSystemSource& s = out->last();
            if (line.isEmpty())
                return where() + QStringLiteral("the wheel lacks %1 of its lines").arg(expected);
            if (RowPositions(line, s.Key.Pick, s.Key.WGroup).empty())
                return where() + QStringLiteral("\"%1\" is not %2 distinct positions within 1..%3")
                                     .arg(line.toString()).arg(s.Key.Pick).arg(s.Key.WGroup);
            s.Lines.append(line.toString());
            --expected;
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (!line.startsWith(u'[') || !line.endsWith(u']'))
            return where() + QStringLiteral("a wheel's heading \"[PICK WGROUP GUARANTEE WIN_HITS TOTAL]\" expected");
        const auto parts = line.mid(1, line.size() - 2).split(u' ', Qt::SkipEmptyParts);
        int v[5] = {};
        bool ok = parts.size() == 5;
        for (int i = 0; ok && i < 5; ++i)
            v[i] = parts[i].toInt(&ok);
        // The group must be larger than the pick, the guarantee from 1 up to the hits, and the
        // hits no more than the group. "[3 5 2 3 4]" passes and announces 4 rows; "[5 5 2 3 4]"
        // does not, as its group equals its pick.
        if (!ok || v[0] < 1 || v[1] <= v[0] || v[2] < 1 || v[2] > v[3] || v[3] > v[1] || v[4] < 1)
            return where() + QStringLiteral("bad heading \"%1\"").arg(line.toString());
        out->append(StoredSystemSource{{v[0], v[1], v[2], v[3]}, {}});
        expected = v[4];
    }
    // The text may end in the middle of a wheel, which the loop itself cannot notice.
    if (expected > 0)
        return QStringLiteral("the last wheel lacks %1 of its lines").arg(expected);
    return {};
}

void FillStoredSystemsTable(Table& table, const QList<StoredSystemSource>& systems)
{
    table.ClearFieldDefs();
    table.AddFieldDef(QStringLiteral("ID"), FieldType::Integer, 0, true);
    for (const char* name : {"PICK", "WGROUP", "GUARANTEE", "WIN_HITS", "TOTAL"})
        table.AddFieldDef(QString::fromLatin1(name), FieldType::Integer);
    table.AddFieldDef(QStringLiteral("WSYS"), FieldType::Memo);
    table.AddFieldDef(QStringLiteral("STAT"), FieldType::String, 20);
    table.AddIndex(QStringLiteral("ID_IDX"), QStringLiteral("ID"), ixPrimary);
    table.AddIndex(kIndex, kKeyFields);
    table.CreateDataSet();
    ControlsOff off(table);
    int id = 0;
    for (const StoredSystemSource& s : systems) {
        table.Append();
        table.FieldByName(QStringLiteral("ID")).SetAsInteger(++id);
        table.FieldByName(QStringLiteral("PICK")).SetAsInteger(s.Key.Pick);
        table.FieldByName(QStringLiteral("WGROUP")).SetAsInteger(s.Key.WGroup);
        table.FieldByName(QStringLiteral("GUARANTEE")).SetAsInteger(s.Key.Guarantee);
        table.FieldByName(QStringLiteral("WIN_HITS")).SetAsInteger(s.Key.WinHits);
        // TOTAL comes from the lines themselves, so it agrees with the row count that listing and
        // expanding check later.
        table.FieldByName(QStringLiteral("TOTAL")).SetAsInteger(s.Lines.size());
        table.FieldByName(QStringLiteral("WSYS")).SetAsString(s.Lines.join(QStringLiteral("\r\n")));
        table.Post();
    }
    table.SetIndexName(kIndex);
}

QString StoredSystemsFile()
{
    return AppFolder() + QStringLiteral("Combs/AbbrSys.cds");
}

QString InstallStoredSystems(const QString& shipped, const QString& destination)
{
    const QFileInfo from(shipped);
    if (!from.isFile())
        return {};
    const QString target = ResolveDataPath(destination);
    const QFileInfo to(target);
    // A target at least as new as the shipped file is kept; only an older or absent one is
    // written.
    if (to.isFile() && to.lastModified() >= from.lastModified())
        return {};
    QDir().mkpath(to.absolutePath());
    QFile in(shipped);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read the file %1: %2").arg(shipped, in.errorString());
    return atomicfile::WriteFile(target, in.readAll());
}

bool OpenStoredSystems(Table& table, const QString& fileName)
{
    if (table.Active())
        table.Close();
    if (!DataFileExists(fileName))
        return false;
    try {
        // A filter left on by ListStoredSystems must not carry over to the newly loaded data.
        table.SetFiltered(false);
        table.LoadFromFile(fileName);
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: OpenStoredSystems [") + fileName + QStringLiteral("] ") + e.message());
        table.Close();
        return false;
    }
    try {
        bool hasIndex = false;
        for (const IndexDef& def : table.IndexDefs())
            hasIndex |= def.name.compare(kIndex, Qt::CaseInsensitive) == 0;
        // A file may lack the key index. It is then added here, after the table has been taken off
        // any named index.
        if (!hasIndex) {
            table.SetIndexName(QString());
            table.AddIndex(QStringLiteral("ID_IDX"), QStringLiteral("ID"));
            table.AddIndex(kIndex, kKeyFields);
        }
        table.SetIndexName(kIndex);
    } catch (const TableError& e) {
        // The natural order still serves.
        DebugLog(QStringLiteral("ERROR: OpenStoredSystems [") + fileName + QStringLiteral("] ") + e.message());
    }
    // Reached even when setting the index failed: the rows are loaded, and only their order
    // differs.
    return true;
}

QList<StoredSystemEntry> ListStoredSystems(Table& table, const StoredSystemKey& key)
{
    QList<StoredSystemEntry> entries;
    if (!table.Active())
        return entries;
    try {
        // The filter stays set when this returns, so the table goes on showing only this key's
        // wheels until ExpandStoredSystem or OpenStoredSystems turns it off.
        table.SetFilter(QStringLiteral("PICK = %1 AND WGROUP = %2 AND GUARANTEE = %3 AND WIN_HITS = %4")
                            .arg(key.Pick).arg(key.WGroup).arg(key.Guarantee).arg(key.WinHits));
        table.SetFiltered(true);
        const int total = table.FieldIndex(QStringLiteral("TOTAL"));
        const int stat = table.FieldIndex(QStringLiteral("STAT"));
        const int wsys = table.FieldIndex(QStringLiteral("WSYS"));
        for (int row = 0; row < table.RecordCount(); ++row) {
            // A row with any text other than blanks in STAT is left out; a table without that
            // field skips the test.
            if (stat >= 0 && !table.IsNullAt(row, stat) && !table.DisplayTextAt(row, stat).trimmed().isEmpty())
                continue;
            const int n = table.ValueAt(row, total).toInt();
            // A damaged wheel, whose rows are not the count it gives, is not offered.
            const int rows = wsys < 0 ? 0 : StoredRowCount(table.ValueAt(row, wsys).toString());
            if (rows != n) {
                DebugLog(QStringLiteral("ERROR: ListStoredSystems: the wheel of %1 combinations holds %2 rows")
                             .arg(n).arg(rows));
                continue;
            }
            entries.append({IntegerDisplayText(n) + QStringLiteral(" Combinations"), n});
        }
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: ListStoredSystems ") + e.message());
    }
    return entries;
}

StoredSystemExpansion ExpandStoredSystem(Table& table, const StoredSystemKey& key, int total,
                                         const TSmallIntArray& standard, const TSmallIntArray& variable,
                                         const GameShape& shape)
{
    StoredSystemExpansion result;
    if (!table.Active())
        return result;
    QString wheel;
    try {
        ControlsOff off(table);
        // Listing leaves its filter on the table, and the wheel sought may have another key, so
        // the filter goes before Locate.
        table.SetFiltered(false);
        table.SetFilter(QString());
        result.Found = table.Locate(kKeyFields, {key.Pick, key.WGroup, key.Guarantee, key.WinHits, total});
        if (!result.Found)
            return result;
        wheel = table.FieldByName(QStringLiteral("WSYS")).AsString();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: ExpandStoredSystem ") + e.message());
        // An exception can come after Locate has succeeded, while the memo is read, so Found is
        // taken back.
        result.Found = false;
        result.Error = e.message();
        return result;
    }
    // Here Found stays true and Error is set: the wheel exists but is damaged, unlike one that is
    // not there.
    if (const int rows = StoredRowCount(wheel); rows != total) {
        result.Error = QStringLiteral("The stored system of %1 combinations holds %2 rows.").arg(total).arg(rows);
        DebugLog(QStringLiteral("ERROR: ExpandStoredSystem ") + result.Error);
        return result;
    }
    // With fewer variable numbers than the wheel's group, the limit drops to their count. Rows
    // that stay within it still expand, and a position beyond it is refused below before it could
    // index past the list.
    const int group = std::min<int>(key.WGroup, variable.Count());
    int row = 0;
    for (QStringView line : QStringView(wheel).split(u'\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        ++row;
        const std::vector<int> positions = RowPositions(line, key.Pick, group);
        if (positions.empty()) {
            // All or nothing: the lines built from earlier rows are dropped, so a caller never
            // gets part of a wheel.
            result.Lines.clear();
            result.Error = QStringLiteral("Row %1 of the stored system (%2) is not %3 distinct positions of the "
                                          "%4 variable numbers.")
                               .arg(row).arg(line.toString()).arg(key.Pick).arg(group);
            DebugLog(QStringLiteral("ERROR: ExpandStoredSystem ") + result.Error);
            return result;
        }
        TSmallIntArray combination;
        // Duplicates are kept so that a number both standard and variable does not shorten the
        // row. Standard 7 with variable 3, 12, 20 and the row "1,3" gives 3, 7, 20.
        combination.SetDuplicates(TDuplicates::dupAccept);
        combination.SetSorted(true);
        for (int i = 0; i < standard.Count(); ++i)
            combination.Add(standard[i]);
        for (int p : positions)
            combination.Add(variable[p - 1]);
        if (shape.IsP34Type) {
            // Digit panels hold column numbers; the row is written as its digits.
            TSmallIntArray digits;
            // Sorting took place on the column numbers, before this step; column 13 becomes digit
            // 3 and column 20 digit 0.
            for (int i = 0; i < combination.Count(); ++i)
                digits.Add(combination[i] % 10);
            result.Lines.append(NumbersToText(digits, shape));
        } else {
            result.Lines.append(NumbersToText(combination, shape));
        }
    }
    return result;
}
