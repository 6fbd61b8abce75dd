#pragma once
#include <QString>

// Where trace lines go. The debug console installs its entry when it starts, so the libraries that write trace
// lines need nothing of the console; without a sink (before start, or in a test that installs none) a line is
// dropped. Any thread may write a line; the sink is installed on the main thread before workers start.
using LogSink = void (*)(const QString& line);

// Installs `sink` (nullptr: none) and returns the one installed before.
LogSink SetLogSink(LogSink sink);
void WriteLogLine(const QString& line);
// True while a sink is installed: a line that would be dropped need not be made.
bool LogSinkInstalled();
