#pragma once
#include <QString>
#include <QStringList>

class ConsoleWindow;

// Makes the console window; the window library registers it so that the logic never links widgets.
// Returns nullptr when the window cannot be made.
using ConsoleWindowFactory = ConsoleWindow* (*)();

// The one entry of the debug console: every trace line of both programs comes through here. Any thread may
// call it: lines of other threads are handed to the main thread in the order each thread wrote them.
void ConsoleWrite(const QString& line);

// The lines kept since start or the last clear, oldest first.
QStringList ConsoleHistoryLines();

// Each program's main calls ConsoleStart right after its application object exists (with the window
// factory of the window library, or nullptr where there is no window) and ConsoleEnd before that object
// goes. Start checks the marker files, installs ConsoleWrite as the log sink (common/platform/LogSink.h) and logs
// the first line; end frees the window and closes the client.
void ConsoleStart(ConsoleWindowFactory windowFactory);
void ConsoleEnd();
