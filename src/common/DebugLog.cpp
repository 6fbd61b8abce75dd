/*
 * Trace calls go straight to the log sink, with nothing filtered here.
 */
#include "common/DebugLog.h"

#include "common/platform/LogSink.h"

void DebugLog(const QString& text) { WriteLogLine(text); }

bool DebugLogListening() { return LogSinkInstalled(); }
