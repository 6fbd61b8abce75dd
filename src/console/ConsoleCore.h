#pragma once
#include "console/Console.h"

#include <QString>

// The trace entry's state on the main thread: marker files, the window, the history. The window library
// and the trace client use these; the rest of the program calls only ConsoleWrite.

// Marker file names in the program folder.
inline const QString kShowMarker = QStringLiteral("ShowMsg.txt");
inline const QString kShowMarkerRenamed = QStringLiteral("ShowMsg_.txt");
inline const QString kClientMarker = QStringLiteral("ClientMsg.txt");

// The program folder where the marker files lie (with a trailing "/"), found at start.
QString ConsoleFolder();
// The program file's name.
QString ConsoleExeName();
// The program's title, ending every event line so that the server tells the programs apart.
QString ConsoleTitle();
// "[yyyy-mm-dd hh:nn:ss]" of now.
QString ConsoleTimeStamp();

// Whether a marker file exists. Looking costs a file-system call, so the answer is kept for a short while
// (ConsoleSetMarkerCheckInterval; 0 looks on every call); ConsoleMarkersChanged makes the next call look.
bool ShowMarkerExists();
bool ClientMarkerExists();
void ConsoleMarkersChanged();
void ConsoleSetMarkerCheckInterval(int milliseconds);

// The entry's steps for one line on the main thread: connects, makes the window, appends.
void ConsoleWriteLine(const QString& line);
// Adds a line to the history and the window and sends it when connected; the console's own event lines
// come through here too.
void ConsoleAppendLine(const QString& line);
// Empties the history and the record of what was sent ("&Clear").
void ConsoleClearHistory();

bool ConsoleWindowOn();
// Releases the window and switches it off: it logs its closing and saves its settings.
void FreeConsoleWindow();

// Start and end of the main-thread part (called by ConsoleStart and ConsoleEnd).
void ConsoleCoreStart(ConsoleWindowFactory windowFactory);
void ConsoleCoreEnd();
