/*
 * Carries out the File menu's game commands and afterwards brings the open game and the shared
 * draws table back into agreement. The constructor registers a handler for each command; New,
 * Properties, Update and Rename obtain the games table, run a modal dialog on it and the draws
 * table, close the games table and then act on what the dialog reports. The dialogs and the
 * deletion work on the one draws table the open game also uses, so a handler has to open the open
 * game again or point the table back at its file. CurrentGame, TheGameTables() and the window's
 * OpenDialog1 are the state they share, the last also carrying the file name to OpenGame.
 */
#include "mainwindow/ui/gamecommands/GameCommands.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/WindowRoutines.h"
#include "data/DatasetUtils.h"
#include "data/DrawFiles.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "data/ui/NewGameForm.h"
#include "data/ui/PrinterChoice.h"
#include "data/ui/ReopenMenu.h"
#include "data/ui/RenameDlg.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/gamecommands/GameFiles.h"
#include "slipprint/SlipLayout.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QAction>
#include <QFile>
#include <QPrinter>

namespace {
// A game's settings section goes with it, unless an older games table holds a game under a name that is one
// of the program's own sections: that section belongs to the program.
void eraseGameSection(const QString& name)
{
    if (IsReservedGameName(name))
        return;
    RegSettings reg;
    reg.EraseSection(GameSection(name));
    reg.sync();
}

const QString GamesTableError = QStringLiteral("The games table cannot be opened!");

// The window whose printer set-up the print dialogs reach.
GameCommands* printerSetupOwner = nullptr;

// Accepts null, which Delete1Click relies on when it passes TheGameTables() unchecked. A
// TableError goes to the debug log only, so the caller still reaches the steps that put the draws
// table back.
void closeQuietly(GameTables* tables)
{
    try {
        if (tables)
            tables->CloseGamesTable();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: closing the games table: ") + e.message());
    }
}
}   // namespace

GameCommands::GameCommands(TForm1& form)
    : QObject(&form)
    , form_(form)
{
    setObjectName(QStringLiteral("GameCommands"));
    printerSetupDialog = [this](QPrinter& printer) {
        return ChoosePrinter(printer, &form_, QString(), PrinterChoiceKind::Setup);
    };

    // The handlers drop the sender they receive; where OpenGame, CloseGame or FormShow needs one,
    // the methods look it up with form_.command().
    form_.setCommandHandler({Cmd::New1}, [this](QObject*) { New1Click(); });
    form_.setCommandHandler({Cmd::mnProperties}, [this](QObject*) { mnPropertiesClick(); });
    form_.setCommandHandler({Cmd::UpdateGame1}, [this](QObject*) { UpdateGame1Click(); });
    form_.setCommandHandler({Cmd::MnRename}, [this](QObject*) { MnRenameClick(); });
    form_.setCommandHandler({Cmd::Delete1}, [this](QObject*) { Delete1Click(); });
    form_.setCommandHandler({Cmd::MnPrinterSetup}, [this](QObject*) { PrintSetupClick(); });

    // The print dialogs' link captures this object, so the owner is remembered for the destructor
    // to know whether the link is still its own.
    printerSetupOwner = this;
    ThePrintDialogLinks().printerSetup = [this] { PrintSetupClick(); };
    connect(&JobRegistry::instance(), &JobRegistry::jobsChanged, this, &GameCommands::updateFileCommands);
    // The signal reports changes only, so the starting state of the commands is set here once.
    updateFileCommands();
}

GameCommands::~GameCommands()
{
    // If a second GameCommands was created before this one goes, the link already belongs to that
    // one and must stay; clearing it regardless would cut off the newer object.
    if (printerSetupOwner == this) {
        ThePrintDialogLinks().printerSetup = nullptr;
        printerSetupOwner = nullptr;
    }
}

// --- State ---------------------------------------------------------------------------------------------------

bool GameCommands::fileCommandsHeld() const
{
    const JobRegistry& jobs = JobRegistry::instance();
    return jobs.isRunning(JobRegistry::Kind::Combinations) || jobs.isRunning(JobRegistry::Kind::Wheel) ||
           jobs.isRunning(JobRegistry::Kind::HitReport);
}

void GameCommands::updateFileCommands()
{
    // New, Properties and Printer Setup are not in the list below and keep their state during a
    // run.
    const bool on = !fileCommandsHeld();
    for (Cmd id : {Cmd::UpdateGame1, Cmd::Delete1, Cmd::MnRename})
        form_.enableCommand(id, on);
}

// Beeps and shows the error itself, so callers simply return on null. A non-null result also means
// that TheGameTables() gave an object, which is why callers then use tables->DrawsTable() without
// a check of their own.
Table* GameCommands::gamesTable()
{
    GameTables* tables = TheGameTables();
    Table* games = tables ? tables->GamesTable() : nullptr;
    if (!games) {
        Beep();
        ShowError(GamesTableError);
    }
    return games;
}

// False whenever no game is loaded, even if the names agree. Only the argument is trimmed and case
// is ignored: " lotto " matches an open game "Lotto".
bool GameCommands::isOpenGame(const QString& name) const
{
    return CurrentGame.GameLoaded && name.trimmed().compare(CurrentGame.GameName, Qt::CaseInsensitive) == 0;
}

QString GameCommands::openGameDrawFile() const { return ResolveDataPath(DrawFilePath(CurrentGame.GameName)); }

void GameCommands::pointDrawsAt(const QString& file)
{
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    // Nothing happens when the table is already active on this file. A table that names the file
    // but is closed passes this test and is opened again, the state a dialog can leave behind.
    if (!draws || (draws->Active() && SameDataFile(draws->FileName(), file)))
        return;
    // A failure is shown but not handed on: callers continue with the draws table not opened on
    // the file.
    try {
        tables->OpenDrawFile(ResolveDataPath(file));
    } catch (const std::exception& e) {
        Beep();
        ShowError(QStringLiteral("The draws of ") + FileBaseName(file) + QStringLiteral(" cannot be opened!\r\n") +
                  QString::fromUtf8(e.what()));
    }
}

void GameCommands::pointDrawsAtOpenGame()
{
    if (CurrentGame.GameLoaded)
        pointDrawsAt(openGameDrawFile());
}

void GameCommands::reopenOpenGame(QObject* sender, const QString& file)
{
    // OpenGame receives only the sender, so the file to open has to be in the dialog's fileName
    // before the call.
    form_.OpenDialog1().fileName = file;
    // Opening the game again frees what its jobs use: they stop first, or the game stays as it is.
    if (!form_.prepareForAnotherGame()) {
        pointDrawsAtOpenGame();
        return;
    }
    form_.OpenGame(sender);
}

// Sets the dialog's title but leaves clearing it to the caller. The parameter is overwritten as
// soon as the dialog is confirmed, even if the file is then refused, so only the return value
// tells whether it may be used.
bool GameCommands::chooseGameFile(const QString& title, QString& chosen)
{
    OpenDialog& dialog = form_.OpenDialog1();
    dialog.title = title;
    dialog.initialDir = CurrentGame.DrawBaseFolder;
    if (!dialog.Execute())
        return false;
    chosen = dialog.fileName;
    // The check runs on the name with its extension completed, so a typed "Lotto" is judged as
    // "Lotto.cds", while the caller still receives "Lotto".
    if (IsGameFileInDrawBase(GameFileOf(chosen), CurrentGame.DrawBaseFolder))
        return true;
    Beep();
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), NotGameFilesText({chosen}, CurrentGame.DrawBaseFolder));
    return false;
}

// --- New, Properties, Update Game ----------------------------------------------------------------------------

void GameCommands::New1Click()
{
    GameTables* tables = TheGameTables();
    Table* games = gamesTable();
    if (!games)
        return;
    CurrentGame.JobTag = QStringLiteral("New1");
    bool stored = false;
    QString name;
    {
        // The dialog lives only in this block: its results are copied out and the games table is
        // closed before it goes, and only after that may the open game be opened again.
        TNewGameForm dialog(*games, *tables->DrawsTable(), CurrentGame.JobTag, QString(), &form_);
        // Both conditions count: an accepted dialog without a stored name is treated as if nothing
        // had been stored.
        stored = dialog.exec() == QDialog::Accepted && !dialog.storedName().isEmpty();
        name = dialog.storedName();
        CurrentGame.JobTag.clear();
        closeQuietly(tables);
        if (dialog.DrawFileCreated)
            ShowMessage(GameCreatedText(name));
    }
    // A new game may be stored under the open game's name, and then the loaded one is out of date.
    // The path is joined without a separator, so DrawBaseFolder has to end with one: "Draws/" and
    // "Lotto" give "Draws/Lotto.cds".
    if (stored && isOpenGame(name))
        reopenOpenGame(form_.command(Cmd::New1), CurrentGame.DrawBaseFolder + name + QStringLiteral(".cds"));
    else
        pointDrawsAtOpenGame();   // a replaced draw file of the open game left its table closed
}

void GameCommands::mnPropertiesClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    GameTables* tables = TheGameTables();
    Table* games = gamesTable();
    if (!games)
        return;
    OpenDialog& openDialog = form_.OpenDialog1();
    openDialog.fileName = CurrentGame.GameName;
    CurrentGame.JobTag = QStringLiteral("Properties");
    bool updated = false;
    QString name;
    {
        TNewGameForm dialog(*games, *tables->DrawsTable(), CurrentGame.JobTag, openDialog.fileName, &form_);
        dialog.exec();
        updated = dialog.GameUpdated;
        // When the dialog stored no name, the base name of the file it was given serves for the
        // message and for the comparison with the open game.
        name = dialog.storedName().isEmpty() ? FileBaseName(openDialog.fileName) : dialog.storedName();
        CurrentGame.JobTag.clear();
        closeQuietly(tables);
    }
    if (updated) {
        ShowMessage(GameUpdatedText(name));
        if (isOpenGame(name))
            reopenOpenGame(form_.command(Cmd::mnProperties), CurrentGame.DrawBaseFolder + CurrentGame.GameName);
        else
            pointDrawsAtOpenGame();
    }
    openDialog.title.clear();
}

void GameCommands::UpdateGame1Click()
{
    // The method is public and can be called without the menu item, so the disabled command alone
    // does not keep it from running during a job.
    if (fileCommandsHeld())
        return;
    OpenDialog& openDialog = form_.OpenDialog1();
    openDialog.title = QStringLiteral("Update Game");
    openDialog.initialDir = CurrentGame.DrawBaseFolder;
    // The dialog object is shared with other commands, so each way out after this point goes
    // through done() and the title does not carry over to the next use.
    auto done = [&openDialog] { openDialog.title.clear(); };
    if (!openDialog.Execute())
        return done();
    const QString file = WithCdsExtension(openDialog.fileName);
    // Existence is tested before the folder, so a missing file in some other folder is reported as
    // missing and not as a file outside the draws folder.
    if (!DataFileExists(file)) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), GameFileMissingText(file));
        return done();
    }
    if (!IsGameFileInDrawBase(file, CurrentGame.DrawBaseFolder)) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         NotGameFilesText({openDialog.fileName}, CurrentGame.DrawBaseFolder));
        return done();
    }

    GameTables* tables = TheGameTables();
    Table* games = gamesTable();
    if (!games)
        return done();
    CurrentGame.JobTag = QStringLiteral("Update Game");
    bool updated = false;
    QString name;
    {
        TNewGameForm dialog(*games, *tables->DrawsTable(), CurrentGame.JobTag, file, &form_);
        dialog.exec();
        updated = dialog.GameUpdated;
        name = dialog.storedName().isEmpty() ? FileBaseName(file) : dialog.storedName();
        CurrentGame.JobTag.clear();
        closeQuietly(tables);
    }
    if (updated) {
        ShowMessage(GameUpdatedText(name));
        if (isOpenGame(name)) {
            const QString drawFile = CurrentGame.DrawBaseFolder + name + QStringLiteral(".cds");
            // Yes is the default button. Opening the game again replaces what is loaded, so the
            // user decides here, unlike in New and Properties, which go straight to
            // reopenOpenGame.
            const bool reload = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                             GameReloadQuestion(name), mbYesNo, mbYes) == mbYes;
            if (reload) {
                reopenOpenGame(form_.command(Cmd::UpdateGame1), drawFile);
            } else {
                // On No the game is not opened again, but the dialog worked on the shared draws
                // table, so that table and the file name still go back to the open game's file.
                openDialog.fileName = drawFile;
                pointDrawsAt(drawFile);
            }
        }
    }
    done();
}

// --- Rename ----------------------------------------------------------------------------------------------------

void GameCommands::MnRenameClick()
{
    if (fileCommandsHeld())
        return;
    OpenDialog& openDialog = form_.OpenDialog1();
    QString chosen;
    const bool picked = chooseGameFile(QStringLiteral("Rename Game"), chosen);
    // Cleared before the result is looked at, so that both outcomes leave the shared dialog
    // without this title.
    openDialog.title.clear();
    if (!picked)
        return;
    const QString oldName = FileBaseName(chosen);
    // Taken before the dialog runs, because the open game needs its jobs stopped and its unsaved
    // rows settled first, and the steps after the renaming depend on the same answer.
    const bool wasOpen = isOpenGame(oldName);
    // The open game's draw file moves: nothing may be using it, and it opens again without the rows the user
    // never saved (asked now: once the game has moved, it cannot stay as it was).
    if (wasOpen && (!form_.StopAllJobs(QStringLiteral("Renaming the open game")) ||
                    !form_.releaseUnsavedRows(RowsLoss::GameClosing)))
        return;

    GameTables* tables = TheGameTables();
    Table* games = gamesTable();
    if (!games)
        return;
    bool renamed = false;
    QString newName;
    QString shownOld;
    {
        TRenameFrm dialog(*games, *tables->DrawsTable(), chosen, &form_);
        dialog.exec();
        renamed = dialog.GameRenamed;
        newName = dialog.NewName;
        shownOld = dialog.OldName();
        closeQuietly(tables);
    }
    // Jobs may already have been stopped by now, but the game itself is still loaded under its old
    // name, so only the draws table needs putting back.
    if (!renamed) {
        pointDrawsAtOpenGame();
        return;
    }

    if (wasOpen) {
        // The game closes under its new name, so that what it writes at closing goes to its moved settings.
        CurrentGame.GameName = newName;
        openDialog.fileName = CurrentGame.DrawBaseFolder + newName + QStringLiteral(".cds");
        // Called directly and not through reopenOpenGame: the jobs and unsaved rows were dealt
        // with before the dialog, and a refusal at this point would leave the game loaded while
        // its file has moved.
        form_.OpenGame(form_.command(Cmd::MnRename));
    } else {
        // Another game was renamed, so the open one stays loaded; only its draws table and the
        // views showing it are refreshed.
        pointDrawsAtOpenGame();
        emit form_.drawsViewRefresh();
    }
    ShowMessage(GameRenamedText(shownOld, newName));
    // A change of case only keeps the game in the list.
    if (shownOld.compare(newName, Qt::CaseInsensitive) != 0)
        form_.Reopen1()->RemoveFromReopenMenu(shownOld);
}

// --- Delete ----------------------------------------------------------------------------------------------------

void GameCommands::Delete1Click()
{
    if (fileCommandsHeld())
        return;
    OpenDialog& openDialog = form_.OpenDialog1();
    openDialog.title = QStringLiteral("Select Games to Delete!");
    openDialog.initialDir = CurrentGame.DrawBaseFolder;
    FileDialogRequest request;
    request.caption = openDialog.title;
    request.folder = openDialog.initialDir;
    request.filter = openDialog.filter;
    request.defaultSuffix = openDialog.defaultExt;
    // Several files can be chosen here, so the request goes to the prompt directly with the shared
    // dialog's settings copied into it. An empty list means nothing was chosen.
    const QStringList chosen = Prompt().openFileNames(request);

    bool openGameDeleted = false;
    if (!chosen.isEmpty()) {
        // The whole selection is checked before the first deletion: one refused file among five
        // means that none of the five is deleted.
        QStringList refused;
        for (const QString& file : chosen)
            if (!IsGameFileInDrawBase(GameFileOf(file), CurrentGame.DrawBaseFolder))
                refused << file;
        if (!refused.isEmpty()) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             NotGameFilesText(refused, CurrentGame.DrawBaseFolder));
        } else {
            bool all = false;
            // Works from the last chosen game to the first: for A, B, C the question about C comes
            // first.
            for (qsizetype i = chosen.size() - 1; i >= 0; --i) {
                const QString name = FileBaseName(chosen[i]);
                Beep();
                if (!all) {
                    const MsgButton answer = Prompt().ask(MsgKind::Warning, QStringLiteral("Warning"),
                                                          DeleteGameQuestion(name), mbYesNoCancel | mbAll, mbNo);
                    // No skips this game and goes on to the next, All deletes this one and the
                    // rest without asking, and an answer other than Yes ends the loop. Games
                    // deleted before that stay deleted.
                    if (answer == mbNo)
                        continue;
                    if (answer == mbAll)
                        all = true;
                    else if (answer != mbYes)
                        break;
                }
                // Has to be read before deleteGame, which resets the window to no game when it
                // deletes the open one; afterwards the comparison would say false.
                const bool wasOpen = isOpenGame(name);
                const DeleteOutcome outcome = deleteGame(chosen[i], !all);
                if (outcome == DeleteOutcome::Deleted && wasOpen)
                    openGameDeleted = true;
                // While games are confirmed one by one, a failure ends the loop. After All, the
                // remaining games are still tried.
                if (outcome != DeleteOutcome::Deleted && !all)
                    break;
            }
        }
    }

    closeQuietly(TheGameTables());
    if (openGameDeleted) {
        // The start-up showing again: the Reopen list from the settings, then the stored game, else the newest
        // game of the list (the Delete item as sender), else no game.
        form_.FormShow(form_.command(Cmd::Delete1));
    } else {
        // Reached after a cancelled or refused choice too, so the draws table is back on the open
        // game's file whatever happened above.
        pointDrawsAtOpenGame();
    }
    emit form_.drawsViewRefresh();
    openDialog.title.clear();
}

GameCommands::DeleteOutcome GameCommands::deleteGame(const QString& chosen, bool confirmedOne)
{
    const QString name = FileBaseName(chosen);
    const bool open = isOpenGame(name);
    // Nothing may use the open game's draws while they go, and the rows the user never saved go with them.
    if (open && (!form_.StopAllJobs(QStringLiteral("Deleting the open game")) ||
                 !form_.releaseUnsavedRows(RowsLoss::GameClosing)))
        return DeleteOutcome::NotDeleted;

    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    const QString file = DeletableGameFile(chosen);
    // With no file found on disk, the draws table may still name the game's file, so the
    // comparison uses the path the chosen name stands for.
    const QString target = file.isEmpty() ? GameFileOf(ToInternalPath(chosen)) : file;
    // Closing can save rows, so it comes before the removal; the other way round it could write
    // the file again. If it fails, the game is kept. This also applies to a game that is not open
    // but whose file the table is on.
    if (draws && SameDataFile(draws->FileName(), target)) {
        try {
            draws->Close();
        } catch (const TableError& e) {
            Beep();
            ShowError(QStringLiteral("The draws of ") + name + QStringLiteral(" could not be saved; the game was not "
                                                                              "deleted.\r\n") +
                      e.message());
            return DeleteOutcome::NotDeleted;
        }
    }

    // The draw file goes first; the game's row only once it is gone, so a game is never left without its row.
    if (file.isEmpty() || !QFile::remove(file)) {
        // The user gets the same text for a missing file and for one that cannot be removed; only
        // the second case is logged.
        if (!file.isEmpty())
            DebugLog(QStringLiteral("ERROR: Delete Game cannot remove ") + file);
        Beep();
        ShowError(GameToDeleteNotFoundText());
        return DeleteOutcome::NotDeleted;
    }
    if (open && draws)
        draws->SetFileName(QString());   // nothing may write the deleted file back

    if (Table* games = tables ? tables->GamesTable() : nullptr) {
        try {
            // A missing row is no error: the game then counts as deleted without a change to the
            // games table.
            if (games->Locate(QStringLiteral("GAMENAME"), {name.toUpper()}, loCaseInsensitive)) {
                games->Delete();
                games->SaveToFile();
            }
        } catch (const TableError& e) {
            // The draw file is already gone, so a failure here is reported but the method still
            // goes on and returns Deleted.
            DebugLog(QStringLiteral("ERROR: Delete Game row [") + name + QStringLiteral("] ") + e.message());
            Beep();
            ShowError(QStringLiteral("The draws of ") + name +
                      QStringLiteral(" were deleted, but the game could not be removed from the games table!\r\n") +
                      e.message());
        }
    } else {
        Beep();
        ShowError(GamesTableError);
    }

    eraseGameSection(name);
    form_.Reopen1()->RemoveFromReopenMenu(name);
    if (confirmedOne)
        ShowMessage(GameDeletedText(name));

    // Closing the open game comes last, after its file, row and settings. If a different game is
    // open, the shared dialog's file name is set back to that one.
    if (open)
        closeDeletedOpenGame(name);
    else if (CurrentGame.GameLoaded)
        form_.OpenDialog1().fileName = CurrentGame.DrawBaseFolder + CurrentGame.GameName;
    return DeleteOutcome::Deleted;
}

// Ends the loaded game once deleteGame has removed its file. CloseGame runs before ResetToNoGame,
// and the second erasing of the settings has to stay after CloseGame, or the section would be left
// behind.
void GameCommands::closeDeletedOpenGame(const QString& name)
{
    CurrentGame.AnalysisRunning = false;
    form_.setStatusText(1, QString());
    form_.CloseGame(form_.command(Cmd::Delete1));
    // Closing wrote the game's values once more: they go with the game.
    eraseGameSection(name);
    form_.ResetToNoGame();
    // Without a game there are no properties to show nor a slip to lay out (until the showing opens one).
    form_.enableCommand(Cmd::TicketPrintingSetup1, false);
    form_.enableCommand(Cmd::mnProperties, false);
}

// --- Printer set-up ------------------------------------------------------------------------------------------

void GameCommands::PrintSetupClick()
{
    try {
        QPrinter& printer = SlipPrinterDevice();
        // An empty function counts like a cancelled dialog: neither the printer key nor the hints
        // change.
        if (!printerSetupDialog || !printerSetupDialog(printer))
            return;
        // The printer's name is recorded only while a game is loaded; the hints are refreshed in
        // both cases.
        if (CurrentGame.GameLoaded)
            UpdatePrinterKey(CurrentPrinterName(&printer));
        // The printing hints name the chosen printer.
        form_.RefreshHints();
    } catch (const std::exception& e) {
        Beep();
        ShowError(QString::fromUtf8(e.what()));
    }
}
