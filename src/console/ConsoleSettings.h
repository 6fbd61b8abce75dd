#pragma once
#include <QString>

// The console keeps its own settings file (organisation "Pennor", application "OculoSight"), apart from the
// program's: sections `Debugger` (the window) and `ClientSocket` (the trace server).
QString ConsoleSettingsFile();
// Points the console at another file (tests); empty restores the per-user file.
void SetConsoleSettingsFile(const QString& iniFile);

inline const QString kConsoleWindowSection = QStringLiteral("Debugger");
inline const QString kConsoleSocketSection = QStringLiteral("ClientSocket");
