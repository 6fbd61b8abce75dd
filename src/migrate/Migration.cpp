/*
 * Moves the files and settings of an older installation into the current one. MigrateFiles sends
 * ".db" files to ConvertTableToCds, leaves the older games list text out with a note, and copies
 * the rest unchanged. ConvertTableToCds merges a games table into an existing one, rebuilds a draw
 * table in the draw file's layout, or else copies the table field by field. Failures, notes and
 * written paths gather in `result_`, so one bad file does not end the run. FinalMessage only reads
 * `result_` and belongs after MigrateFiles and CopySettingsKey.
 */
#include "migrate/Migration.h"

#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/LogSink.h"
#include "common/platform/RegSettings.h"
#include "common/GameShape.h"
#include "data/GamesTable.h"
#include "data/ServerGamesList.h"
#include "data/SettingsProgram.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "migrate/MigratedDraws.h"
#include "migrate/MigrationSetup.h"
#include "migrate/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

namespace {
// Compared with names already turned to upper case, so it must stay in upper case itself.
const QString GamesTableName = QStringLiteral("GAMEPARAMS");

// The main program's games list text: it merges it by column position, in its own order, so an older edition's
// text would put values in the wrong fields.
bool isOldGamesListText(const QString& path)
{
    return QFileInfo(path).fileName().compare(QLatin1String("GameParams.db.txt"), Qt::CaseInsensitive) == 0;
}

void trace(const QString& line) { WriteLogLine(line); }

// The complete base name runs to the last dot, so "GameParams.old.db" is not taken for the games
// table.
bool isGamesTable(const QString& path)
{
    const QFileInfo info(path);
    return info.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0 &&
           info.completeBaseName().toUpper() == GamesTableName;
}

QString countText(int n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// Expects at least one key field. A single key on DATE gives "DDATE", any other single key its own
// field name, and a key of several fields "PRIMARY".
QString indexNameFor(const QList<ParadoxTable::Column>& columns, int keyFields)
{
    if (keyFields == 1)
        return columns[0].name.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DDATE")
                                                                                       : columns[0].name;
    return QStringLiteral("PRIMARY");
}

// Gives a closed table the Paradox table's fields and its primary key as a unique index.
void defineFrom(const ParadoxTable& table, Table& dataset)
{
    dataset.ClearFieldDefs();
    // Only a string field takes its size from the column; the other types are given 0.
    for (const ParadoxTable::Column& c : table.columns())
        dataset.AddFieldDef(c.name, c.type, c.type == FieldType::String ? c.size : 0);
    const int key = table.primaryKeyFields();
    if (key > 0) {
        // A Paradox key is made of the table's first fields, so their count is enough to name
        // them. A key of two fields DATE and DRAW becomes "DATE;DRAW".
        QStringList names;
        for (int i = 0; i < key; ++i)
            names << table.columns()[i].name;
        dataset.AddIndex(indexNameFor(table.columns(), key), names.join(QLatin1Char(';')), ixPrimary | ixUnique);
    }
}
}   // namespace

// The closing slash makes the prefix test in DestinationFolder match whole folder names: "C:/Old/"
// is no prefix of "C:/Older/".
MigrationRun::MigrationRun(const QString& oldFolder, const QString& newFolder)
    : oldFolder_(WithTrailingSlash(oldFolder)), newFolder_(WithTrailingSlash(newFolder))
{
}

QString MigrationRun::DestinationFolder(const QString& oldFile) const
{
    // With the old folder "C:/Old/", the file "C:/Old/Data/A.db" leaves "Data/", which is put
    // after the new folder. A file from outside the old folder goes directly into the new one.
    QString folder = WithTrailingSlash(QFileInfo(ToInternalPath(oldFile)).path());
    if (folder.startsWith(oldFolder_))
        folder = folder.mid(oldFolder_.size());
    else
        folder.clear();
    return newFolder_ + folder;
}

// Each failure goes to two places: `result_`, from which FinalMessage tells the user, and the log.
void MigrationRun::fail(const QString& file, const QString& reason)
{
    result_.failures.append({file, reason});
    trace(QStringLiteral("ERROR: ") + file + QStringLiteral(": ") + reason);
}

void MigrationRun::MigrateFiles(const QStringList& oldFiles)
{
    // The games table goes first: converting a game's draws looks its definition up there.
    QList<int> order;
    // Two passes keep the list's own order within each group: with the games table at 2 of four
    // files the order is 2, 0, 1, 3. Positions are stored instead of names because `started_` must
    // be given the place in the caller's list.
    for (int i = 0; i < oldFiles.size(); ++i)
        if (isGamesTable(oldFiles[i]))
            order << i;
    for (int i = 0; i < oldFiles.size(); ++i)
        if (!isGamesTable(oldFiles[i]))
            order << i;
    for (int i : order) {
        const QString& file = oldFiles[i];
        if (started_)
            started_(i, file);
        tick();
        // The results of both calls can be ignored, as each lists its own failure before it
        // returns false.
        if (QFileInfo(file).suffix().toLower() == QLatin1String("db"))
            ConvertTableToCds(file);
        else if (isOldGamesListText(file))
            result_.notes << QStringLiteral("%1 was not copied: the games it lists come with the games table.")
                                 .arg(QFileInfo(file).fileName());
        else
            copyFile(file);
    }
}

bool MigrationRun::copyFile(const QString& path)
{
    const QString folder = ResolveDataPath(DestinationFolder(path));
    if (!QDir().mkpath(folder)) {
        fail(path, QStringLiteral("Cannot create the folder ") + folder);
        return false;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(path, QStringLiteral("Cannot read the file: ") + in.errorString());
        return false;
    }
    const QString target = ResolveDataPath(WithTrailingSlash(folder) + QFileInfo(path).fileName());
    // The writer fills a temporary file, so an existing target keeps its content until `commit`.
    atomicfile::Writer out(target);
    if (!out.open()) {
        fail(path, out.errorString());
        return false;
    }
    QByteArray chunk;
    while (!in.atEnd()) {
        // Reading at most 1 MiB at a time limits the memory a large file needs and lets `tick` run
        // in between.
        chunk = in.read(1 << 20);
        // An empty chunk alone is no failure; only the error state tells a broken read from a
        // plain end of data.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            fail(path, QStringLiteral("Cannot read the file: ") + in.errorString());
            return false;   // the writer removes its temporary file
        }
        if (!out.write(chunk)) {
            fail(path, out.errorString());
            return false;
        }
        tick();
    }
    // This step puts the finished copy in place. The path is added to `written` only after it, so
    // a file that failed is never listed as written.
    if (!out.commit()) {
        fail(path, out.errorString());
        return false;
    }
    result_.written << target;
    return true;
}

bool MigrationRun::ConvertTableToCds(const QString& path)
{
    ParadoxTable table;
    if (!table.open(path)) {
        fail(path, table.error());
        return false;
    }
    const QString folder = ResolveDataPath(DestinationFolder(path));
    const QString base = FileBaseNameOnly(path);
    const QString existing = ResolveDataPath(WithTrailingSlash(folder) + base + QStringLiteral(".cds"));
    Table dataset;
    try {
        // Without a current games table there is nothing to merge into, and the older one takes
        // the other branch like any other table.
        if (base.toUpper() == GamesTableName && QFileInfo(existing).isFile()) {
            dataset.LoadFromFile(existing);
            QStringList skipped;
            const QString error = MergeGameParams(table, dataset, skipped, tick_);
            // A value left out costs only that field. It is logged as an error, but the table
            // still counts as migrated and the user gets a note.
            for (const QString& s : skipped)
                trace(QStringLiteral("ERROR: ") + path + QStringLiteral(": ") + s);
            if (!error.isEmpty()) {
                fail(path, error + QStringLiteral(" (the current games table was left as it was)"));
                return false;
            }
            if (!skipped.isEmpty())
                result_.notes << path + QStringLiteral(": values left out: ") + skipped.join(QStringLiteral("; "));
        } else {
            // Converted means that `dataset` is already filled. DoesNotFit means that it is still
            // undefined and takes a plain copy, which is also the way of a table that is no draw
            // table. Failed has already been listed by convertDraws and must not be listed again.
            const DrawConversion::Outcome draws =
                IsOldDrawTable(table) ? convertDraws(path, table, dataset) : DrawConversion::DoesNotFit;
            if (draws == DrawConversion::Failed)
                return false;
            if (draws == DrawConversion::DoesNotFit) {
                defineFrom(table, dataset);
                dataset.CreateDataSet();
                // The copy reads the records again from the first, whether or not convertDraws has
                // been through them.
                const QString error = CopyTableRecords(table, dataset, tick_);
                if (!error.isEmpty()) {
                    fail(path, error);
                    return false;
                }
            }
            // The folder is made only once the table is converted, so a table that fails leaves no
            // empty folder behind. The merge above needs no such step, as its file already exists
            // there.
            if (!QDir().mkpath(folder)) {
                fail(path, QStringLiteral("Cannot create the folder ") + folder);
                return false;
            }
        }
        dataset.SaveToFile(existing);
        dataset.SetFileName(QString());   // saved: closing must not write it again
    } catch (const TableError& e) {
        fail(path, e.message());
        return false;
    }
    result_.written << existing;
    return true;
}

DrawConversion::Outcome MigrationRun::convertDraws(const QString& path, ParadoxTable& table, Table& dataset)
{
    const QString name = FileBaseNameOnly(path);
    // `defined` tells that the games table has a row of this name, `shaped` that its shape could
    // be read too. A game that is defined but not shaped is converted as if unknown, yet the user
    // is not told to define it.
    GameShape shape;
    bool defined = false;
    bool shaped = false;
    {
        // The games table is loaded anew for each draw table, so games merged earlier in the run
        // are found. If it is missing or cannot be loaded, the conversion goes on without a shape.
        Table games;
        const QString file = ResolveDataPath(newFolder_ + QStringLiteral("GameParams.cds"));
        try {
            if (QFileInfo(file).isFile()) {
                games.LoadFromFile(file);
                defined = GameRowOf(games, name) >= 0;
                shaped = defined && GameShapeOfRow(games, name, shape);
            }
        } catch (const TableError& e) {
            trace(QStringLiteral("ERROR: ") + file + QStringLiteral(": ") + e.message());
        }
        games.SetFileName(QString());   // only read
    }
    const DrawConversion c = ConvertDrawTable(table, shaped ? &shape : nullptr, dataset, tick_);
    switch (c.outcome) {
    case DrawConversion::Failed: fail(path, c.reason); break;
    // A note and not a failure, because ConvertTableToCds still copies the table with its own
    // fields.
    case DrawConversion::DoesNotFit:
        result_.notes << QStringLiteral("%1 was copied as it stands, not as the draws of a game: %2.")
                             .arg(QDir::toNativeSeparators(path), c.reason);
        break;
    case DrawConversion::Converted:
        // The note gives what the user must enter to define a matching game, for example "6
        // numbers drawn, 1 bonus number".
        if (!defined) {
            const QString bonus = c.bonusCount == 0 ? QStringLiteral("no bonus number")
                                                    : countText(c.bonusCount, "bonus number", "bonus numbers") +
                                                          (c.cardBonus ? QStringLiteral(", a card") : QString());
            // One `arg` call fills the three places in a single pass, so a "%2" inside the game's
            // name is left as it is.
            result_.notes << QStringLiteral("The draws of \"%1\" were migrated, but no game of that name is defined: "
                                            "to use them, define the game with File > New... (%2 drawn, %3) and "
                                            "keep its draws when asked.")
                                 .arg(name, countText(c.numsDrawn, "number", "numbers"), bonus);
        }
        break;
    }
    return c.outcome;
}

QString CopyTableRecords(ParadoxTable& table, Table& dataset, const std::function<void()>& tick)
{
    // The smaller of the two counts keeps `f` valid for the table's columns as well as the
    // dataset's fields.
    const int fields = std::min<int>(table.columns().size(), dataset.FieldCount());
    QString reason;
    try {
        // The rows are gathered in the batch, and an early return leaves without `Commit`. That is
        // what keeps the dataset empty after a failure.
        TableBatch batch(dataset);
        batch.Reserve(table.recordCount());
        ParadoxTable::Cell cell;
        for (int r = 0; r < table.recordCount(); ++r) {
            if (!table.readRecord(r))
                return table.error();
            batch.AddRow();
            for (int f = 0; f < fields; ++f) {
                if (!table.cell(f, cell, reason))
                    return QStringLiteral("Record %1, field %2: %3").arg(r + 1).arg(table.columns()[f].name, reason);
                switch (cell.kind) {
                // A null sets nothing, so the field stays as AddRow made it.
                case ParadoxTable::Cell::Null: break;
                case ParadoxTable::Cell::Integer: batch.SetInteger(f, cell.integer); break;
                case ParadoxTable::Cell::Float: batch.SetFloat(f, cell.number); break;
                // A Boolean arrives in `integer`, where anything but 0 means true.
                case ParadoxTable::Cell::Boolean: batch.SetBoolean(f, cell.integer != 0); break;
                case ParadoxTable::Cell::Moment: batch.SetDateTime(f, cell.moment); break;
                case ParadoxTable::Cell::Text: batch.SetLatin1(f, cell.data, cell.length); break;
                // QByteArray takes its own copy of the bytes here, which matters because `cell` is
                // used again for the next field.
                case ParadoxTable::Cell::Bytes: batch.SetValue(f, QByteArray(cell.data, cell.length)); break;
                }
            }
            if (tick && r % 256 == 255)
                tick();
        }
        batch.Commit();
    } catch (const TableError& e) {
        return e.message();
    }
    return {};
}

QString MergeGameParams(ParadoxTable& table, Table& dataset, QStringList& skipped, const std::function<void()>& tick)
{
    // This runs outside the `try` below, so a TableError from it reaches the caller;
    // ConvertTableToCds catches it there.
    EnsureGameNameIndex(dataset);
    const int nameColumn = table.columnIndex(QStringLiteral("GAMENAME"));
    if (nameColumn < 0)
        return QStringLiteral("The older games table has no field GAMENAME");
    if (!dataset.FindField(QStringLiteral("GAMENAME")))
        return QStringLiteral("The current games table has no field GAMENAME");
    const QList<ParadoxTable::Column>& columns = table.columns();
    QString reason;
    QVariant value;
    dataset.DisableControls();
    // The destructor turns the controls on again however the function is left, be it by one of the
    // early returns or by an exception.
    struct ControlsBack {
        Table& t;
        ~ControlsBack() { t.EnableControls(); }
    } back{dataset};
    try {
        for (int r = 0; r < table.recordCount(); ++r) {
            if (!table.readRecord(r))
                return table.error();
            // The name decides which game a record belongs to, so a record without one ends the
            // merge instead of being skipped.
            if (!table.value(nameColumn, value, reason) || !value.isValid() || value.toString().trimmed().isEmpty())
                return QStringLiteral("Record %1 has no game name").arg(r + 1);
            const QString name = value.toString().trimmed();
            // A game that is found becomes the current row, and Edit then changes that row. If the
            // older table names a game twice, the second record updates the row appended for the
            // first.
            const bool known = dataset.Locate(QStringLiteral("GAMENAME"), {name}, loCaseInsensitive);
            if (known)
                dataset.Edit();
            else
                dataset.Append();
            // For a known game the first field and the name keep their current values, wherever
            // the name column stands. A new game takes both from the older table.
            for (int f = known ? 1 : 0; f < columns.size(); ++f) {
                // Fields are matched by name, so the two tables may order them differently. A
                // field that the current table lacks is passed over and not named in `skipped`.
                Field* target = dataset.FindField(columns[f].name);
                if (!target || (known && f == nameColumn))
                    continue;
                // Nothing is set in this case, so a known game keeps its current value for the
                // field.
                if (!table.value(f, value, reason)) {
                    skipped << QStringLiteral("%1, %2: %3").arg(name, columns[f].name, reason);
                    continue;
                }
                if (f == nameColumn) {
                    target->SetAsString(name.toUpper());
                    continue;
                }
                // Caught for each field, so one refused value is noted and the rest of the record
                // still goes in; the outer handler would end the whole merge.
                try {
                    // A null in the older table is carried over too: it clears the value that a
                    // known game has now.
                    if (value.isValid())
                        target->SetValue(value);
                    else
                        target->Clear();
                } catch (const TableError& e) {
                    skipped << QStringLiteral("%1, %2: %3").arg(name, columns[f].name, e.message());
                }
            }
            try {
                dataset.Post();
            } catch (const TableError& e) {
                // The refused row is still being edited, so it is dropped before the function
                // returns.
                dataset.Cancel();
                return QStringLiteral("The game %1 cannot be stored: %2").arg(name, e.message());
            }
            if (tick)
                tick();
        }
    } catch (const TableError& e) {
        // The error may have come between two records, when no row is being edited and there is
        // nothing to cancel.
        if (dataset.State() != TableState::Browse)
            dataset.Cancel();
        return e.message();
    }
    return {};
}

QString EditionSettingsPath(const QString& editionName)
{
    return QFileInfo(RegSettings().fileName()).absolutePath() + QLatin1Char('/') + editionName +
           QStringLiteral(".ini");
}

namespace {
// Copies a section's own values as text and then calls itself for each subsection, with the path
// one name longer: {"A"} leads to {"A", "B"}. Values already in `to` are not removed, so an exact
// copy needs an empty target.
void copySection(const RegSettings& from, RegSettings& to, const RegSettings::Section& section)
{
    for (const QString& ident : from.ReadSection(section))
        to.WriteString(section, ident, from.ReadString(section, ident, QString()));
    for (const QString& sub : from.ReadSubSections(section))
        copySection(from, to, section + RegSettings::Section{sub});
}
}   // namespace

bool MigrationRun::CopySettingsKey(const QString& oldFile, const QString& newFile)
{
    const QString leftAlone = QStringLiteral("The settings of the old Dravik were not found (%1): the current "
                                             "settings were left as they were.")
                                  .arg(oldFile);
    if (!QFileInfo(oldFile).isFile()) {
        result_.notes << leftAlone;
        return false;
    }
    const RegSettings older(oldFile);
    // A file without a single section is treated like a missing one, so empty older settings
    // cannot wipe out the current ones.
    const QStringList top = older.ReadSubSections({});
    if (top.isEmpty()) {
        result_.notes << leftAlone;
        return false;
    }
    // The copy is made whole in a file of its own, then replaces the current settings in one step.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        fail(oldFile, QStringLiteral("Cannot make a temporary folder for the settings"));
        return false;
    }
    // The inner block ends the life of `copy` before the file is opened again below, and `sync`
    // writes its values to disk first.
    const QString copyFile = scratch.filePath(QStringLiteral("settings.ini"));
    {
        RegSettings copy(copyFile);
        for (const QString& section : top)
            copySection(older, copy, RegSettings::Section{section});
        // The program offers this migration at start while no folder of its last run is recorded: the copy
        // keeps the one recorded now (the older settings know only the older program's folder, or none).
        const QString recorded = ReadDVKInstallDir(RegSettings(newFile));
        // This must follow the loop above, which may have copied the older program's folder into
        // the same place.
        WriteDVKInstallDir(copy, recorded.isEmpty() ? newFolder_ : recorded);
        copy.sync();
    }
    QFile made(copyFile);
    if (!made.open(QIODevice::ReadOnly)) {
        fail(oldFile, QStringLiteral("Cannot read the copied settings: ") + made.errorString());
        return false;
    }
    // The result is not looked at here: if the folder cannot be made, WriteFile fails and its
    // error is reported.
    QDir().mkpath(QFileInfo(newFile).absolutePath());
    const QString error = atomicfile::WriteFile(newFile, made.readAll());
    if (!error.isEmpty()) {
        fail(oldFile, error);
        return false;
    }
    result_.settingsCopied = true;
    trace(QStringLiteral("Settings copied from ") + oldFile + QStringLiteral(" to ") + newFile);
    return true;
}

QString MigrationRun::FinalMessage() const
{
    if (result_.failures.isEmpty() && result_.notes.isEmpty())
        return QStringLiteral("Finished!\r\nFiles and settings have been migrated");
    QString text;
    if (result_.failures.isEmpty()) {
        text = QStringLiteral("Finished!\r\nFiles and settings have been migrated");
    } else {
        // The heading counts entries in `failures`, so settings that could not be copied count as
        // a file as well. The failures are listed first, then the notes.
        text = QStringLiteral("Finished, but %1 could not be migrated:").arg(
            result_.failures.size() == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(result_.failures.size()));
        for (const MigrationFailure& f : result_.failures)
            text += QStringLiteral("\r\n") + QDir::toNativeSeparators(f.file) + QStringLiteral(": ") + f.reason;
    }
    for (const QString& note : result_.notes)
        text += QStringLiteral("\r\n") + note;
    return text;
}

bool MainProgramRunning(const QString& programFolder)
{
    // The main program holds "Dravik.<n>.lock" in its folder while it runs (its running-copy slot).
    const QDir dir(programFolder);
    // A lock file alone proves nothing, since a program that crashed can leave one behind. Each is
    // therefore tried, and only a refused lock counts as a running copy.
    for (const QString& name : dir.entryList({QStringLiteral("Dravik.*.lock")}, QDir::Files)) {
        QLockFile lock(dir.filePath(name));
        // 0 turns off the test by age. With QLockFile's default of 30 seconds, the lock of a
        // program that has been running longer could be taken for a leftover.
        lock.setStaleLockTime(0);
        // A wait of 0 makes the attempt return at once instead of blocking until the other program
        // ends.
        if (!lock.tryLock(0))
            return true;
        // The slot is given back straight away, so that this check does not keep the main program
        // from starting.
        lock.unlock();
    }
    return false;
}
