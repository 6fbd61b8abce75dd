#include "console/Console.h"

#include <mutex>

namespace {
std::mutex historyMutex;
QStringList history;
}

void ConsoleWrite(const QString& line)
{
    std::lock_guard lock(historyMutex);
    history << line;
}

QStringList ConsoleHistoryLines()
{
    std::lock_guard lock(historyMutex);
    return history;
}
