#pragma once
#include "common/platform/RegSettings.h"

#include <QString>

// The sections of the product key that the program keeps its options in.

// The game name that stands for "no game open" (the value of `Game` and `GameName`).
inline constexpr auto NoGameSelected = "No Game Selected";

// Program-wide options.
RegSettings::Section SettingsSection();
// The options of one game, named after the game as it was opened (found ignoring case).
RegSettings::Section GameSection(const QString& gameName);
// A game's options for one printer: the game's section itself when the printer name is empty.
RegSettings::Section GamePrinterSection(const QString& gameName, const QString& printerName);
// The Reopen menu's entries.
RegSettings::Section FileListSection();
// The draw-update address, proxy and overwrite choice.
RegSettings::Section URLSettingsSection();
// The combination import's options.
RegSettings::Section ImportNumSection();

// Whether a game of this name would share its section with the program's own ("Settings", "FileList",
// "URLSettings", in any case, blanks around it ignored): deleting or renaming such a game would take the
// program's options with it, so no game may have the name.
bool IsReservedGameName(const QString& gameName);
