#pragma once
#include <QString>

class Table;

// The save dialog's filter for the systems of the open game: game + " " + kind + " System Files", the files
// whose names begin with the game's name.
QString SystemFileFilter(const QString& kind);

// Asks for the system file to write through the save dialog, opened in the systems folder on the proposed
// name. The chosen name becomes the one really written (SystemFileTargetName: the game's name in front, the
// ".dvk" extension); when that file exists the user is asked "File exists, overwrite?" after a beep. Empty when
// the dialog was cancelled or the answer was No.
QString AskSystemFileName(const QString& filter, const QString& proposedName);

// The rows of the complete/partial table; 0 while its file in the combinations folder does not exist.
int CombsFileCount(Table& table);
