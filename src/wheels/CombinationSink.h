#pragma once
#include "common/NumberList.h"
#include "common/NumbersText.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <vector>

// A batch of a generator run's rows as their numbers texts in UTF-8, each followed by CR LF as a line of a system
// file: the run's thread writes them without a string a row, the system file takes the batch as it is, and the
// sink reads each text.
class RowTexts {
public:
    void reserve(qsizetype rows, qsizetype bytes)
    {
        ends_.reserve(size_t(rows));
        if (qsizetype(bytes_.size()) < bytes)
            bytes_.resize(size_t(bytes));
    }
    // Keeps the storage for the next batch.
    void clear()
    {
        ends_.clear();
        used_ = 0;
    }
    void appendNumbers(const TSmallIntArray& numbers, const NumbersTextBytes& texts)
    {
        if (const qsizetype most = texts.mostBytes(numbers.Count()); most > 0)
            endRow(texts.write(room(most), numbers));
        else
            append(texts.text(numbers));
    }
    void append(QByteArrayView text)
    {
        char* at = room(text.size());
        std::memcpy(at, text.data(), size_t(text.size()));
        endRow(at + text.size());
    }

    qsizetype size() const { return qsizetype(ends_.size()); }
    bool isEmpty() const { return ends_.empty(); }
    // Row i's text, without its line end.
    QByteArrayView text(qsizetype i) const
    {
        const qsizetype start = i > 0 ? ends_[size_t(i) - 1] : 0;
        return QByteArrayView(bytes_.data() + start, ends_[size_t(i)] - start - 2);
    }
    // Every row as the lines of a system file.
    QByteArrayView lines() const { return QByteArrayView(bytes_.data(), used_); }
    QStringList toStringList() const
    {
        QStringList out;
        out.reserve(size());
        for (qsizetype i = 0; i < size(); ++i)
            out << QString::fromUtf8(text(i));
        return out;
    }

private:
    // Where a row of at most `most` bytes is written, with room for its line end after it.
    char* room(qsizetype most)
    {
        const size_t need = size_t(used_ + most + 2);
        if (bytes_.size() < need)
            bytes_.resize(std::max(need, 2 * bytes_.size()));
        return bytes_.data() + used_;
    }
    void endRow(char* end)
    {
        end[0] = '\r';
        end[1] = '\n';
        used_ = end + 2 - bytes_.data();
        ends_.push_back(used_);
    }

    std::vector<char> bytes_;       // its size is the room; the rows take the first used_ bytes
    qsizetype used_ = 0;
    std::vector<qsizetype> ends_;   // of each row's line, its CR LF included
};

// Where a generator run stores its rows (the complete/partial table). Called on the main thread only; a run
// hands its rows over in batches, in the order of generation.
class CombinationSink {
public:
    virtual ~CombinationSink() = default;

    // Empties the table before a run.
    virtual void clear() = 0;
    // After clear(): the run will give this many rows, so a table may make room for them at once.
    virtual void reserve(qint64 rows) { Q_UNUSED(rows); }

    // Appends one row per numbers text (no bonus of its own) and returns how many were stored. In a game with a
    // Powerball-style bonus each row takes its bonus from the pool, and while the run feeds slips
    // (`slipBonuses`, its slip buffer of bonus numbers) that bonus, or 0 for none, is added to it, so a slip gets
    // the bonuses of its rows.
    virtual int appendRows(const QStringList& numbersTexts, TSmallIntArray* slipBonuses) = 0;
    // The same for a run's batch; a sink that stores many rows reads the texts where they are.
    virtual int appendBatch(const RowTexts& rows, TSmallIntArray* slipBonuses)
    {
        return appendRows(rows.toStringList(), slipBonuses);
    }
};
