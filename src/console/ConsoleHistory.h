#pragma once
#include <QStringList>
#include <mutex>

// The trace lines since start or the last clear, and how many of them the trace server has had. Bounded:
// the line that would pass the limit empties the list and stays as its only line.
class ConsoleHistoryList {
public:
    static constexpr qsizetype kLimit = 50000;

    // True when the line passed the limit and the older lines were dropped.
    bool append(const QString& line);
    void clear();
    QStringList lines() const;
    qsizetype size() const;
    // The lines not yet sent, oldest first; from now on they count as sent.
    QStringList takeUnsent();

private:
    mutable std::mutex mutex_;
    QStringList lines_;
    qsizetype sent_ = 0;
};

ConsoleHistoryList& ConsoleHistory();
