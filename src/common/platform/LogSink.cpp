/*
 * Keeps the sink in one atomic pointer; WriteLogLine loads it once, so the pointer tested is the
 * pointer called.
 */
#include "common/platform/LogSink.h"

#include <atomic>

namespace {
std::atomic<LogSink> installed{nullptr};
}

LogSink SetLogSink(LogSink sink) { return installed.exchange(sink); }

void WriteLogLine(const QString& line)
{
    if (const LogSink sink = installed.load(std::memory_order_acquire))
        sink(line);
}

bool LogSinkInstalled() { return installed.load(std::memory_order_relaxed) != nullptr; }
