/*
 * Collects log lines through a static function, since the sink is a plain function without an
 * object. The list is therefore shared by all captures, and a mutex guards it because lines may
 * come from other threads. Readers get a copy and search it without the lock.
 */
#pragma once
#include "common/platform/LogSink.h"

#include <QStringList>
#include <mutex>

// Keeps the trace lines written while it lives (it is the log sink meanwhile); tests read what was logged.
class LogCapture {
public:
    LogCapture() { previous_ = SetLogSink(&LogCapture::keep); }
    ~LogCapture()
    {
        // The earlier sink goes back first, so that new lines stop coming here before the list is
        // emptied.
        SetLogSink(previous_);
        std::lock_guard lock(mutex());
        store().clear();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(mutex());
        return store();
    }
    bool contains(const QString& part) const
    {
        for (const QString& line : lines())
            if (line.contains(part))
                return true;
        return false;
    }

private:
    static void keep(const QString& line)
    {
        std::lock_guard lock(mutex());
        store() << line;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList& store()
    {
        static QStringList lines;
        return lines;
    }
    LogSink previous_ = nullptr;
};
