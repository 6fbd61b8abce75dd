#pragma once
#include "migrate/MigratedDraws.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ParadoxTable;
class Table;

// "Start Migration": every listed file of the old folder is copied to the same relative place under the new
// folder, the older edition's Paradox tables converted to ".cds" tables there (an older games table merged into
// an existing one), then the older edition's settings replace the current ones. The old installation is only
// read. A file that fails is listed with its reason and the run goes on; nothing that is written replaces a file
// before it is complete.

struct MigrationFailure {
    QString file;
    QString reason;
};

struct MigrationResult {
    QStringList written;               // files written under the new folder
    QList<MigrationFailure> failures;
    QStringList notes;                 // what was left alone on purpose
    bool settingsCopied = false;
};

class MigrationRun {
public:
    MigrationRun(const QString& oldFolder, const QString& newFolder);

    // Runs between files and between rows (the window processes its messages there).
    void setTick(std::function<void()> tick) { tick_ = std::move(tick); }
    // Runs before each file of MigrateFiles, with its position in the list.
    void setFileStarted(std::function<void(int, const QString&)> started) { started_ = std::move(started); }

    void MigrateFiles(const QStringList& oldFiles);
    // Converts one Paradox table; false when it failed (then listed).
    bool ConvertTableToCds(const QString& path);
    // Replaces the settings in `newFile` by those in `oldFile`, subsections included. A missing or empty
    // older file leaves the current settings as they are (noted).
    bool CopySettingsKey(const QString& oldFile, const QString& newFile);

    const MigrationResult& result() const { return result_; }
    // "Finished!" with the closing line when nothing failed; else every failure and note.
    QString FinalMessage() const;

    // Where a file of the old folder goes: the new folder plus the file's folder relative to the old one.
    QString DestinationFolder(const QString& oldFile) const;

private:
    void fail(const QString& file, const QString& reason);
    // An older draw table in the draw file's layout, its game looked up in the migrated games table; a table
    // that does not fit that layout is left for a copy as it stands (noted).
    DrawConversion::Outcome convertDraws(const QString& path, ParadoxTable& table, Table& dataset);
    bool copyFile(const QString& path);
    void tick() const
    {
        if (tick_)
            tick_();
    }

    QString oldFolder_;
    QString newFolder_;
    std::function<void()> tick_;
    std::function<void(int, const QString&)> started_;
    MigrationResult result_;
};

// Fills the empty, open `dataset` (made from the table's definitions) with every record of `table`, field by
// field in order. Empty on success, else why a record could not be read or stored; then the dataset is empty.
QString CopyTableRecords(ParadoxTable& table, Table& dataset, const std::function<void()>& tick = {});

// Merges the older games table into the current one by GAMENAME (ignoring case): known games get every field
// after the first that the dataset has (by name), new games are appended with their name in upper case. A value
// that does not convert skips that field (named in `skipped`). Empty on success, else why the merge stopped.
QString MergeGameParams(ParadoxTable& table, Table& dataset, QStringList& skipped,
                        const std::function<void()>& tick = {});

// The settings file of an edition of the same maker: beside the program's own settings file.
QString EditionSettingsPath(const QString& editionName);

// True while a copy of the main program holds its running-copy slot in `programFolder`.
bool MainProgramRunning(const QString& programFolder);
