/*
 * Carries a new game name through the draw file, the games-table row and the settings section, in
 * that order. The checks and the closing of the open draws come first, so a refusal leaves the
 * files, the row and the settings untouched. After that a failing step puts back what the earlier
 * steps did before it returns. The settings move last, because their old section is erased and
 * there is no undo step for them.
 */
#include "data/GameRename.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "data/DrawFiles.h"
#include "data/GameDefinition.h"
#include "data/GameName.h"
#include "data/GamesTable.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The settings file can take the writes: the settings object tells nothing of a failed write, so it is
// checked before anything moves.
bool settingsWritable(const RegSettings& reg)
{
    const QFileInfo file(reg.fileName());
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists() && !QDir().mkpath(folder.absoluteFilePath()))
        return false;
    // Fresh QFileInfo objects are built here because the one above may hold cached results from
    // before mkpath created the folder.
    if (!QFileInfo(folder.absoluteFilePath()).isDir() || !QFileInfo(folder.absoluteFilePath()).isWritable())
        return false;
    // A settings file that does not exist yet is accepted, since the writable folder lets it be
    // created.
    return !file.exists() || (file.isFile() && file.isWritable());
}

// Values are copied as strings, then each subsection is copied by recursion with its name added to
// both paths: for a subsection P, A/P goes to B/P. The source is only read here; erasing it is
// left to the caller.
void copyTree(RegSettings& reg, const RegSettings::Section& from, const RegSettings::Section& to)
{
    for (const QString& key : reg.ReadSection(from))
        reg.WriteString(to, key, reg.ReadString(from, key, QString()));
    for (const QString& sub : reg.ReadSubSections(from))
        copyTree(reg, from + QStringList{sub}, to + QStringList{sub});
}

// Changes the row in the table without saving the table to its file; RenameGame does that after
// the call. It searches for the row itself, so it does not matter where earlier lookups left the
// cursor.
bool renameRow(Table& params, const QString& from, const QString& to)
{
    if (!LocateGameRow(params, from))
        return false;
    params.Edit();
    params.FieldByName(QStringLiteral("GAMENAME")).SetAsString(to.toUpper());
    params.Post();
    return true;
}

// For use while another failure is being handled: an error from the cancel is dropped so that it
// cannot replace the first one or stop the rest of the undo.
void cancelQuietly(Table& t)
{
    try {
        if (t.State() == TableState::Edit || t.State() == TableState::Insert)
            t.Cancel();
    } catch (const TableError&) {
    }
}
}   // namespace

NewNameVerdict CheckNewGameName(const QString& oldName, const QString& typedName)
{
    NewNameVerdict v;
    const GameNameCheck name = CheckGameName(typedName);
    switch (name.problem) {
    case GameNameProblem::Empty:
        v.check = NewNameCheck::Empty;
        v.kind = MsgKind::Warning;
        v.text = QStringLiteral("You did not give a new Name to the Game !");
        break;
    case GameNameProblem::RefusedCharacter:
        v.check = NewNameCheck::RefusedCharacter;
        v.kind = MsgKind::Error;
        v.text = RefusedRenameCharText(name.refused);
        break;
    case GameNameProblem::Reserved:
        v.check = NewNameCheck::ReservedName;
        v.kind = MsgKind::Error;
        v.text = ReservedNameText(name.name);
        break;
    case GameNameProblem::TooLong:
        v.check = NewNameCheck::TooLong;
        v.kind = MsgKind::Error;
        v.text = NameTooLongText(name.name);
        break;
    case GameNameProblem::None:
        // The comparison is exact, so changing "lotto" to "Lotto" is not the same name and goes
        // through as a rename.
        if (name.name == oldName) {
            v.check = NewNameCheck::SameName;
            v.kind = MsgKind::Confirmation;
            v.text = QStringLiteral("Both names are the same! Close anyway");
        }
        break;
    }
    return v;
}

QString RenameQuestion(const QString& oldName, const QString& typedName)
{
    return QStringLiteral("Rename ") + quoted(oldName) + QStringLiteral(" to ") +
           quoted(CapitaliseWords(typedName.trimmed())) + QStringLiteral(" ?");
}

bool MoveSettingsSection(RegSettings& reg, const QString& from, const QString& to)
{
    // Without this return, a change of case would copy the section onto itself and then erase it,
    // losing the settings, because sections are matched ignoring case.
    if (from.compare(to, Qt::CaseInsensitive) == 0)
        return true;
    const RegSettings::Section source = GameSection(from);
    // A game without stored settings has nothing to move, which counts as success and so does not
    // undo a rename.
    if (!reg.SectionExists(source))
        return true;
    if (!settingsWritable(reg))
        return false;
    // The whole tree is copied before the old section is erased, and sync then writes the pending
    // changes out.
    copyTree(reg, source, GameSection(to));
    reg.EraseSection(source);
    reg.sync();
    return true;
}

RenameResult RenameGame(Table& params, Table& draws, RegSettings& reg, const QString& oldName,
                        const QString& typedName)
{
    RenameResult r;
    const QString newName = CapitaliseWords(typedName.trimmed());
    r.newName = newName;
    // True when only the case changes. The row lookup ignores case and would find the game's own
    // row as a taken name, so that check is skipped, as is the settings move.
    const bool sameGame = oldName.trimmed().compare(newName, Qt::CaseInsensitive) == 0;

    try {
        if (!params.Active() && params.FileName().isEmpty())
            params.SetFileName(GameParamsFile());
        // Opens the table if needed; the row lookups below depend on it.
        EnsureGameNameIndex(params);
    } catch (const TableError& e) {
        r.outcome = RenameOutcome::GameNotFound;
        r.message = QStringLiteral("The games table cannot be opened!\r\n") + e.message();
        return r;
    }
    // What keeps the file and the settings safe is checked again here, whoever calls: no refused character (a
    // path) and no section of the program's own. The dialog's check (CheckNewGameName) has said the rest.
    const GameNameCheck name = CheckGameName(typedName);
    if (name.problem == GameNameProblem::Reserved) {
        r.outcome = RenameOutcome::NameReserved;
        r.message = ReservedNameText(newName);
        return r;
    }
    if (name.problem == GameNameProblem::Empty || name.problem == GameNameProblem::RefusedCharacter) {
        r.outcome = RenameOutcome::NameRefused;
        r.message = CheckNewGameName(oldName, typedName).text;
        return r;
    }
    if (!LocateGameRow(params, oldName)) {
        r.outcome = RenameOutcome::GameNotFound;
        r.message = QStringLiteral("Game to rename not found !");
        return r;
    }
    if (!sameGame && LocateGameRow(params, newName)) {
        r.outcome = RenameOutcome::NameTaken;
        r.message = QStringLiteral("A game named ") + quoted(newName) +
                    QStringLiteral(" already exists !\r\nPlease, choose another name.");
        return r;
    }

    const QString oldPath = DrawFilePath(CapitaliseWords(oldName.trimmed()));
    const QString newPath = DrawFilePath(newName);
    const QString oldFile = ResolveDataPath(oldPath);
    // A game may have no draw file; then the file step is skipped and only the row and the
    // settings are renamed.
    const bool hasFile = QFileInfo(oldFile).isFile();
    // A file of the new name that is not the game's own file (a change of case only) is never replaced.
    if (DataFileExists(newPath) && (!hasFile || ResolveDataPath(newPath) != oldFile)) {
        r.outcome = RenameOutcome::FileExists;
        r.message = QStringLiteral("A database of draws named ") + quoted(FileBaseName(newPath) + QStringLiteral(".cds")) +
                    QStringLiteral(" already exists !\r\nPlease, choose another name.");
        return r;
    }

    // The open draws go to the old file before it moves.
    bool drawsClosed = false;
    // The draws table is closed only when it is open on this game's file; draws of another game
    // stay as they are.
    if (!draws.FileName().isEmpty() && hasFile && ResolveDataPath(ToInternalPath(draws.FileName())) == oldFile) {
        try {
            draws.Close();
        } catch (const TableError& e) {
            r.outcome = RenameOutcome::DrawsNotSaved;
            r.message = QStringLiteral("The draws of ") + quoted(oldName) +
                        QStringLiteral(" could not be saved; nothing was renamed.\r\n") + e.message();
            return r;
        }
        draws.SetFileName(oldPath);
        drawsClosed = true;
    }
    // When nothing was renamed the game's draws stay as they were: open.
    auto reopenDraws = [&] {
        if (drawsClosed)
            OpenDrawDataset(draws);
    };

    // 1. The draw file.
    const bool moveFile = hasFile && oldFile != newPath;
    if (moveFile) {
        QFile file(oldFile);
        if (!file.rename(newPath)) {
            r.outcome = RenameOutcome::FileRenameFailed;
            r.message = QStringLiteral("The database of draws ") + quoted(QFileInfo(oldFile).fileName()) +
                        QStringLiteral(" could not be renamed to ") + quoted(QFileInfo(newPath).fileName()) +
                        QStringLiteral(" !\r\n") + file.errorString();
            reopenDraws();
            return r;
        }
    }
    // Used by the later steps' undo. If the move back fails too, that is only logged, and the
    // caller still returns the failure that started the undo.
    auto fileBack = [&] {
        if (moveFile && !QFile::rename(newPath, oldFile))
            DebugLog(QStringLiteral("ERROR: RenameGame cannot move ") + newPath + QStringLiteral(" back"));
    };

    // 2. The row.
    bool rowRenamed = false;
    try {
        rowRenamed = renameRow(params, oldName, newName);
        params.SaveToFile();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: RenameGame row [") + oldName + QStringLiteral("] ") + e.message());
        // A failed Post can leave the row in Edit state, which has to end before the row can be
        // edited again.
        cancelQuietly(params);
        try {
            // True here means that the row was changed but saving the table failed, so the old
            // name is put back in the open table.
            if (rowRenamed)
                renameRow(params, newName, oldName.trimmed());
        } catch (const TableError&) {
        }
        fileBack();
        reopenDraws();
        r.outcome = RenameOutcome::RowFailed;
        r.message = QStringLiteral("The game ") + quoted(oldName) + QStringLiteral(" could not be renamed!\r\n") +
                    e.message();
        return r;
    }

    // 3. The settings.
    if (!sameGame && !MoveSettingsSection(reg, oldName.trimmed(), newName)) {
        // Undo runs backwards: the row gets its old name and is saved, then the file goes back,
        // and only then are the draws opened, because they need the file under its old name.
        try {
            renameRow(params, newName, oldName.trimmed());
            params.SaveToFile();
        } catch (const TableError& e) {
            DebugLog(QStringLiteral("ERROR: RenameGame undo [") + newName + QStringLiteral("] ") + e.message());
        }
        fileBack();
        reopenDraws();
        r.outcome = RenameOutcome::SettingsFailed;
        r.message = QStringLiteral("The settings of ") + quoted(oldName) +
                    QStringLiteral(" could not be written (") + reg.fileName() +
                    QStringLiteral("); nothing was renamed.");
        return r;
    }

    r.outcome = RenameOutcome::Renamed;
    return r;
}
