/*
 * Keeps the lines and the sent count under one mutex, so the count always fits the list.
 */
#include "console/ConsoleHistory.h"

bool ConsoleHistoryList::append(const QString& line)
{
    std::lock_guard lock(mutex_);
    bool cleared = false;
    // With 50000 lines stored, the next append empties the list, resets the sent count and leaves
    // a list of one.
    if (lines_.size() >= kLimit) {
        lines_.clear();
        sent_ = 0;
        cleared = true;
    }
    lines_.append(line);
    return cleared;
}

void ConsoleHistoryList::clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
    sent_ = 0;
}

QStringList ConsoleHistoryList::lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

qsizetype ConsoleHistoryList::size() const
{
    std::lock_guard lock(mutex_);
    return lines_.size();
}

QStringList ConsoleHistoryList::takeUnsent()
{
    std::lock_guard lock(mutex_);
    // With 10 lines and 7 sent, this returns the last 3.
    QStringList unsent = lines_.mid(sent_);
    sent_ = lines_.size();
    return unsent;
}

ConsoleHistoryList& ConsoleHistory()
{
    static ConsoleHistoryList history;
    return history;
}
