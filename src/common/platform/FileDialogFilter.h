#pragma once
#include <QString>

// Filters of the file dialogs for the files of one game, whose names begin with the game's name.
//
// Qt reads a filter "label (mask mask ...)": it splits the masks at blanks and takes the parentheses only when
// every character between them is one of a few, so a game's name cannot stand in a mask as it is ("Lotto 649*.cds"
// would list nothing). Each character of the name other than an ASCII letter, a digit or one of "_-.,+#@!$%&=~"
// stands as "?", which matches any one character and so the character itself.

// "Lotto 649", "cds" -> "Lotto?649*.cds".
QString GameFileMask(const QString& gameName, const QString& suffix);
// label + " (" + GameFileMask + ")", one entry of a filter.
QString GameFileFilter(const QString& label, const QString& gameName, const QString& suffix);
