#pragma once
#include <QString>

// Writes one trace line to the installed log sink (the debug console, once it has started).
void DebugLog(const QString& text);
// True while someone reads the trace lines: a line costly to make is made only then.
bool DebugLogListening();
