/*
 * Locates, creates and opens the draw files of games and sees to it that a table has an index on a
 * wanted field. The open and index functions share two steps: openClosed opens the table if
 * needed, then ensureIndexOn selects a fitting index or adds one. They return nothing and log a
 * failed open, so a caller tests Active() afterwards. CreateDrawFile builds a file from a
 * temporary table and reports success itself.
 */
#include "data/DrawFiles.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"

namespace {
// Selects the first index one of whose fields is `field`; false when there is none or it cannot be selected.
bool selectIndexOn(Table& table, const QString& field)
{
    for (const IndexDef& def : table.IndexDefs()) {
        // The field may stand anywhere in a compound index, not just first.
        if (!SplitFieldNames(def.fields).contains(field, Qt::CaseInsensitive))
            continue;
        try {
            table.SetIndexName(def.name);
            return true;
        } catch (const TableError&) {
            // Gives up at the first match that cannot be selected; the caller then tries to add an
            // index.
            return false;
        }
    }
    return false;
}

bool openClosed(Table& table, const char* caller)
{
    if (table.Active())
        return true;
    try {
        // Clears a selected index name first, so opening does not depend on an index the file may
        // lack. A table already open keeps its selection.
        table.SetIndexName(QString());
        table.Open();
        return true;
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: %1[%2] %3").arg(QLatin1String(caller), table.FileName(), e.message()));
        return false;
    }
}

void ensureIndexOn(Table& table, const QString& field, const QString& indexName, IndexOptions options,
                   const QString& descFields)
{
    if (selectIndexOn(table, field))
        return;
    try {
        table.AddIndex(indexName, field, options, descFields);
        table.SetIndexName(indexName);
    } catch (const TableError&) {
    }
}
}   // namespace

QString DrawFilePath(const QString& gameName)
{
    // The folder comes from the open game, the file name from the argument; with no folder set,
    // "DrawBase/" under the application folder is used.
    QString folder = ToInternalPath(CurrentGame.DrawBaseFolder);
    if (folder.isEmpty())
        folder = AppFolder() + QStringLiteral("DrawBase/");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + FileBaseName(ToInternalPath(gameName)) + QStringLiteral(".cds");
}

void DefineDrawFields(Table& table, int numsDrawn, bool cardBonus, int bonusCount)
{
    table.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    // Two characters a number plus a separator between them: six numbers need 3 * 6 - 1 = 17. At
    // least one number is required.
    table.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 3 * numsDrawn - 1);
    const int bonusSize = cardBonus ? 3 : 2;
    // One bonus field is plain "B", three are "B1" to "B3", and a count of zero adds none.
    if (bonusCount == 1) {
        table.AddFieldDef(QStringLiteral("B"), FieldType::String, bonusSize);
    } else {
        for (int i = 1; i <= bonusCount; ++i)
            table.AddFieldDef(QStringLiteral("B%1").arg(i), FieldType::String, bonusSize);
    }
    // Two rows cannot share a date-time, which is why several draws on one day need different
    // minutes.
    table.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
}

bool CreateDrawFile(const QString& gameName, int numsDrawn, bool cardBonus, int bonusCount)
{
    try {
        // Without this check a blank name would give a file called just ".cds".
        if (FileBaseName(ToInternalPath(gameName)).trimmed().isEmpty())
            throw TableError(QStringLiteral("No game name"));
        Table table;
        DefineDrawFields(table, numsDrawn, cardBonus, bonusCount);
        table.CreateDataSet();
        table.SaveToFile(DrawFilePath(gameName));
        return true;
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: CreateDrawFile[%1] %2").arg(gameName, QString::fromStdString(e.what())));
        return false;
    }
}

void OpenDrawDataset(Table& table)
{
    if (!openClosed(table, "OpenDrawDataset"))
        return;
    EnsureDateIndex(table);
}

void EnsureDateIndex(Table& table) { SelectDateIndex(table, ixPrimary | ixUnique); }

// The options and descending fields count only when an index is added; one already on DATE is used
// as it is.
void SelectDateIndex(Table& table, IndexOptions options, const QString& descFields)
{
    if (!openClosed(table, "SelectDateIndex"))
        return;
    ensureIndexOn(table, QStringLiteral("DATE"), QStringLiteral("DDATE"), options, descFields);
}

void EnsureFieldIndex(Table& table, const QString& fieldName)
{
    if (!openClosed(table, "EnsureFieldIndex"))
        return;
    // The date index gets the same name here as from SelectDateIndex, whichever runs first.
    const bool isDate = fieldName.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0;
    ensureIndexOn(table, fieldName, isDate ? QStringLiteral("DDATE") : fieldName, ixPrimary | ixUnique, QString());
}
