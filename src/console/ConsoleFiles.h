#pragma once
#include <QString>

// Writes the history to a text file (UTF-8, CR LF), after `header` when it is not empty. The history itself
// is left as it is. False with the reason on failure; the old file then stays.
bool SaveConsoleHistory(const QString& fileName, const QString& header, QString* error);

// "Write To Show File": the history into the marker file, "ShowMsg_.txt" after the console was closed for
// good, else "ShowMsg.txt"; only when that file exists. `fileName` gets the marker's name. False with the
// reason when writing failed.
bool WriteHistoryToShowFile(bool closedForGood, QString* fileName, QString* error);

// Closing for good: "ShowMsg.txt" becomes "ShowMsg_.txt", replacing one left by an earlier close.
// False with the reason when it could not be renamed.
bool RenameShowMarker(QString* error);
