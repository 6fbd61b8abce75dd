#pragma once
#include <QString>

// Hands one trace line to the debug console.
void DebugLog(const QString& text);
