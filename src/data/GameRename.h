#pragma once
#include "common/platform/UserPrompt.h"

#include <QString>

class RegSettings;
class Table;

// Renaming a game: its draw file, its games-table row and its settings section (with the printer
// subsections under it) move to the new name together, or nothing moves.

// What the typed new name is, checked before anything is asked.
enum class NewNameCheck { Ok, Empty, RefusedCharacter, ReservedName, SameName, TooLong };
struct NewNameVerdict {
    NewNameCheck check = NewNameCheck::Ok;
    MsgKind kind = MsgKind::Information;
    QString text;   // the message (or the question, for SameName)
};
// The name's check (CheckGameName: empty after trimming, a refused character, the first one named, a name the
// program keeps for its own settings, too long), then exactly the old name.
NewNameVerdict CheckNewGameName(const QString& oldName, const QString& typedName);

// "Rename "old" to "New" ?" with the new name capitalised.
QString RenameQuestion(const QString& oldName, const QString& typedName);

enum class RenameOutcome {
    Renamed,
    GameNotFound,       // no row of the old name
    NameTaken,          // another game has the new name
    NameReserved,       // the program keeps the new name for its own settings
    NameRefused,        // the new name is empty or holds a refused character
    FileExists,         // a draw file of the new name is there already (it is never overwritten)
    DrawsNotSaved,      // the open draws of the game could not be written before the move
    FileRenameFailed,
    RowFailed,          // the row could not be stored; the file went back
    SettingsFailed,     // the settings could not be written; the row and the file went back
};
struct RenameResult {
    RenameOutcome outcome = RenameOutcome::GameNotFound;
    QString newName;   // capitalised: the draw file's base name and the name the game opens under
    QString message;   // what to tell the user when nothing was renamed
    bool renamed() const { return outcome == RenameOutcome::Renamed; }
};

// Renames the game `oldName` to `typedName` (trimmed, capitalised for the file, upper case in the row):
// 1. the draw file in the draws folder, 2. the row's GAMENAME (the games table saved to its file), 3. the game's
// settings section and its subsections. A step that fails undoes the steps before it. When `draws` is open on
// the game's draw file it is saved and closed first, and left closed on the old file name; the caller reopens
// the game under its new name. The games table is left open.
RenameResult RenameGame(Table& params, Table& draws, RegSettings& reg, const QString& oldName,
                        const QString& typedName);

// Copies a settings section with all its subsections to another name and erases the old one. False (and the
// settings as they were) when the settings cannot be written. Sections are matched ignoring case; renaming a
// section onto itself changes nothing.
bool MoveSettingsSection(RegSettings& reg, const QString& from, const QString& to);
