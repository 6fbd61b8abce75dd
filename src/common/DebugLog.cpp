#include "common/DebugLog.h"

#include "console/Console.h"

void DebugLog(const QString& text) { ConsoleWrite(text); }
