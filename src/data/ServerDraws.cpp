#include "data/ServerDraws.h"

#include "common/DateTime.h"
#include "common/DebugLog.h"
#include "common/OutsideText.h"
#include "data/DrawCheck.h"
#include "data/DrawFiles.h"
#include "data/DrawLineDate.h"
#include "data/DrawLineSplit.h"
#include "data/DrawMerge.h"
#include "data/TableCommit.h"
#include "data/table/Table.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringList>
#include <algorithm>
#include <vector>

using namespace drawlines;

namespace {

// Lifts the table's filter for the merge and puts it back however the merge ends.
class FilterOff {
public:
    explicit FilterOff(Table& t) : t_(t), on_(t.Filtered())
    {
        if (on_)
            t_.SetFiltered(false);
    }
    ~FilterOff()
    {
        try {
            if (on_)
                t_.SetFiltered(true);
        } catch (const TableError&) {
        }
    }
    FilterOff(const FilterOff&) = delete;
    FilterOff& operator=(const FilterOff&) = delete;

private:
    Table& t_;
    bool on_;
};

// The lines of the input one at a time (LF, CR LF or a lone CR end a line), read a block at a time and never more
// than ServerLineMaxChars of a line kept.
class ServerLines {
public:
    explicit ServerLines(QIODevice& in) : in_(in) {}

    // The next line; false at the end. `tooLong`: the line was longer than ServerLineMaxChars and `line` holds its
    // beginning only.
    bool next(QString& line, bool& tooLong)
    {
        QByteArray bytes;
        tooLong = false;
        bool any = false;
        while (true) {
            if (at_ >= block_.size()) {
                block_ = in_.read(64 * 1024);
                at_ = 0;
                if (block_.isEmpty())
                    break;
            }
            if (afterCr_) {
                afterCr_ = false;
                if (block_[at_] == '\n') {
                    ++at_;
                    continue;
                }
            }
            qsizetype end = at_;
            while (end < block_.size() && block_[end] != '\n' && block_[end] != '\r')
                ++end;
            const qsizetype room = ServerLineMaxChars + 1 - bytes.size();
            if (end - at_ > room)
                tooLong = true;
            bytes.append(block_.constData() + at_, std::max<qsizetype>(0, std::min(end - at_, room)));
            any = true;
            if (end < block_.size()) {
                afterCr_ = block_[end] == '\r';
                at_ = end + 1;
                break;
            }
            at_ = end;
        }
        if (!any)
            return false;
        if (bytes.size() > ServerLineMaxChars) {
            tooLong = true;
            bytes.truncate(ServerLineMaxChars);
        }
        // Read a line at a time, so that a download of any size is never held whole.
        line = DecodeOutsideText(bytes);
        ++number_;
        return true;
    }
    int number() const { return number_; }   // of the last line returned, 1-based

private:
    QIODevice& in_;
    QByteArray block_;
    qsizetype at_ = 0;
    bool afterCr_ = false;
    int number_ = 0;
};

// One merge: every line is split at ";", its date read as a day serial with the draw of the day, its fields
// checked and placed by the date. New rows and rewrites are gathered and stored in one step at the end.
class ServerMerge {
public:
    ServerMerge(Table& draws, const GameShape& shape, bool overwrite, ServerDrawsResult& result)
        : draws_(draws), shape_(shape), overwrite_(overwrite), result_(result),
          integerDates_(draws.Fields(0).DataType() == FieldType::Integer ||
                        draws.Fields(0).DataType() == FieldType::SmallInt),
          texts_(shape, draws), merge_(draws, integerDates_, 0)
    {
    }

    // Line `ln` (from 0), `tooLong` when only its beginning was read.
    void line(int ln, const QString& read, bool tooLong)
    {
        const QString line = read.trimmed();
        if (line.isEmpty())
            return;
        auto refuse = [&](const QString& reason) {
            if (result_.refusedCount++ < RefusedLinesKept)
                result_.refused.append(
                    ImportRefusal{ln + 1, tooLong ? line.left(80) + QStringLiteral("...") : line, reason});
        };
        if (tooLong)
            return refuse(QStringLiteral("the line is longer than %1 characters").arg(ServerLineMaxChars));
        const QStringList fields = SplitServerLine(line);
        qint64 key = 0;
        if (const QString reason = ServerDrawKey(fields[0], std::max(1, shape_.DrawsPerDay), integerDates_, key);
            !reason.isEmpty())
            return refuse(reason);
        RowValues row(static_cast<size_t>(draws_.FieldCount()));
        if (const QString reason = readValues(fields, row); !reason.isEmpty())
            return refuse(reason);
        const DrawPlace at = merge_.find(key);
        if (at.isNew() && !row[1].isValid())
            return refuse(QStringLiteral("a new draw without numbers"));
        place(key, at, std::move(row));
    }

    bool empty() const { return inserts_.empty() && merge_.updates().empty(); }
    // Adds the new rows and rewrites the stored ones in one step (throws TableError).
    void commit() { CommitRowChanges(draws_, merge_.updates(), inserts_); }

private:
    // Each field into the table's field of its position (an empty one leaves it as it is): field 1 the numbers,
    // the others a bonus each. Empty when every value passes, else why not.
    QString readValues(const QStringList& fields, RowValues& row)
    {
        texts_.clear();
        for (int i = 1; i < fields.size() && i < draws_.FieldCount(); ++i) {
            if (fields[i].isEmpty())
                continue;
            QString reason;
            if (i == 1) {
                values_.clear();
                reason = ServerNumberValues(fields[i], shape_, values_);
                if (reason.isEmpty())
                    reason = texts_.addNumbers(values_, 0, values_.values.size());
            } else {
                const DrawToken bonus = ServerBonusValue(fields[i], shape_);
                reason = texts_.addBonus(i, bonus.value, bonus.text);
            }
            if (reason.isEmpty() && !texts_.fits(i))
                reason = QStringLiteral("\"%1\" does not fit the field %2")
                             .arg(texts_.text(i), draws_.Fields(i).FieldName());
            if (!reason.isEmpty())
                return reason;
            row[size_t(i)] = texts_.text(i);
        }
        return {};
    }

    // A new row for a new date; a known one rewritten with the values given when Overwrite is on.
    void place(qint64 key, const DrawPlace& at, RowValues row)
    {
        if (at.isNew()) {
            row[0] = integerDates_ ? QVariant(key / DateTime::MsPerDay) : QVariant::fromValue(DateTime::fromMs(key));
            merge_.addNew(key);
            inserts_.push_back(std::move(row));
            ++result_.inserted;
            return;
        }
        if (!overwrite_) {
            ++result_.skipped;
            return;
        }
        ++result_.overwritten;
        if (at.inFile < 0) {
            merge_.rewrite(key, at, std::move(row));
            return;
        }
        RowValues& target = inserts_[size_t(at.inFile)];
        for (size_t f = 1; f < row.size(); ++f)
            if (row[f].isValid())
                target[f] = row[f];
    }

    Table& draws_;
    const GameShape& shape_;
    const bool overwrite_;
    ServerDrawsResult& result_;
    const bool integerDates_;
    DrawTexts texts_;
    DrawMerge merge_;
    LineValues values_;
    std::vector<RowValues> inserts_;
};

void logRefusals(const ServerDrawsResult& result)
{
    for (const ImportRefusal& r : result.refused)
        DebugLog(QStringLiteral("Update: line %1 not stored (%2): %3").arg(r.line).arg(r.reason, r.text));
    if (result.refusedCount > result.refused.size())
        DebugLog(QStringLiteral("Update: %1 more lines not stored").arg(result.refusedCount - result.refused.size()));
}

}   // namespace

ServerDrawsResult MergeServerDraws(Table& draws, const GameShape& shape, const QString& text, bool overwrite)
{
    QByteArray bytes = text.toUtf8();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return MergeServerDraws(draws, shape, in, overwrite);
}

ServerDrawsResult MergeServerDraws(Table& draws, const GameShape& shape, QIODevice& in, bool overwrite,
                                   const ServerDrawsProgress& progress)
{
    ServerDrawsResult result;
    if (!draws.Active())
        OpenDrawDataset(draws);
    if (!draws.Active() || draws.FieldCount() < 2) {
        result.failed = true;
        result.error = QStringLiteral("The draw file %1 could not be opened").arg(draws.FileName());
        return result;
    }
    try {
        draws.CheckBrowseMode();
    } catch (const TableError& e) {
        result.failed = true;
        result.error = e.message();
        return result;
    }
    FilterOff filterOff(draws);
    if (draws.RangeActive()) {
        draws.CancelRange();
        result.rangeCancelled = true;
    }

    // Lines are told by how far the input has been read.
    constexpr int ProgressEvery = 4096;
    const qint64 total = std::max<qint64>(in.size(), 0);
    auto goOn = [&] { return !progress || progress(std::min(in.pos(), total), total); };
    auto cancelled = [&] {
        result.cancelled = true;
        result.inserted = result.overwritten = result.skipped = 0;
        return result;
    };

    ServerMerge merge(draws, shape, overwrite, result);
    ServerLines lines(in);
    QString read;
    bool tooLong = false;
    while (lines.next(read, tooLong)) {
        const int ln = lines.number() - 1;
        if (ln % ProgressEvery == 0 && !goOn())
            return cancelled();
        merge.line(ln, read, tooLong);
    }
    logRefusals(result);
    if (merge.empty())
        return result;
    if (!goOn())
        return cancelled();
    try {
        merge.commit();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: Update [") + draws.FileName() + QStringLiteral("] ") + e.message());
        result.failed = true;
        result.error = e.message();
        result.inserted = result.overwritten = 0;
    }
    return result;
}
