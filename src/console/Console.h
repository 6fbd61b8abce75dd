#pragma once
#include <QString>
#include <QStringList>

// The one entry of the debug console: every trace line of both programs comes through here.
void ConsoleWrite(const QString& line);

// The lines kept since start or the last clear, oldest first.
QStringList ConsoleHistoryLines();
