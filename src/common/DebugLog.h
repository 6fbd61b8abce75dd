#pragma once
#include <QString>

// Writes one trace line to the installed log sink (the debug console, once it has started).
void DebugLog(const QString& text);
