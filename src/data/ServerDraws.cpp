#include "data/ServerDraws.h"

#include "common/DateTime.h"
#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "common/OutsideText.h"
#include "data/DrawDates.h"
#include "data/DrawFiles.h"
#include "data/DrawValues.h"
#include "data/TableCommit.h"
#include "data/table/Table.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

bool allDigits(QStringView t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The numbers of the DRAW field. Separated numbers are read whole ("1,2,49"); a run of digits without
// separators is cut as typed numbers are ("010203", or one digit each in digit games).
QString readMainNumbers(const QString& field, const GameShape& shape, std::vector<int>& numbers)
{
    numbers.clear();
    std::vector<DrawToken> tokens;
    qsizetype start = 0;
    const QStringView all(field);
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i].isLetterOrNumber())
            continue;
        const QStringView piece = all.sliced(start, i - start);
        start = i + 1;
        if (piece.isEmpty())
            continue;
        if (!shape.IsP34Type && allDigits(piece) && (piece.size() <= 2 || (piece.size() == 3 && piece.toInt() == 100)))
            tokens.push_back(DrawToken{piece.toInt(), {}});
        else
            SplitNumberGroups(piece, shape, tokens);
        if (std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetter(); }) && !shape.BonusCard)
            return QStringLiteral("\"%1\" is not a number").arg(piece.toString());
    }
    for (const DrawToken& t : tokens) {
        if (!t.isNumber())
            return QStringLiteral("\"%1\" is not a number").arg(t.text);
        numbers.push_back(ReadGameNumber(t.value, shape));
    }
    return CheckMainNumbers(numbers, shape, shape.NumsDrawn);
}

// The stored text of a bonus field: a card in a card game, else one number in the bonus range.
QString readBonus(const QString& field, const GameShape& shape, QString& stored)
{
    if (shape.BonusCard) {
        stored = CardText(field);
        return stored.isEmpty() ? QStringLiteral("bonus \"%1\" is not a card").arg(field) : QString();
    }
    if (!allDigits(field) || field.size() > 3)
        return QStringLiteral("bonus \"%1\" is not a number").arg(field);
    return CheckBonusNumber(ReadGameNumber(field.toInt(), shape), shape, stored);
}

qint64 keyOf(const QVariant& v, bool integerDates)
{
    if (integerDates)
        return v.toLongLong() * DateTime::MsPerDay;
    return v.value<DateTime>().ms();
}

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

    const int fieldCount = draws.FieldCount();
    const bool integerDates = draws.Fields(0).DataType() == FieldType::Integer ||
                              draws.Fields(0).DataType() == FieldType::SmallInt;
    const int perDay = std::max(1, shape.DrawsPerDay);

    QHash<qint64, Bookmark> stored;
    stored.reserve(draws.RecordCount());
    for (int r = 0; r < draws.RecordCount(); ++r)
        stored.insert(keyOf(draws.ValueAt(r, 0), integerDates), draws.BookmarkAt(r));

    std::vector<RowValues> inserts;
    std::vector<RowUpdate> updates;
    QHash<qint64, size_t> planned;     // key -> index in inserts
    QHash<qint64, size_t> rewritten;   // key -> index in updates

    // Lines are told by how far the input has been read.
    constexpr int ProgressEvery = 4096;
    const qint64 total = std::max<qint64>(in.size(), 0);
    auto goOn = [&] { return !progress || progress(std::min(in.pos(), total), total); };
    auto cancelled = [&] {
        result.cancelled = true;
        result.inserted = result.overwritten = result.skipped = 0;
        return result;
    };

    ServerLines lines(in);
    QString read;
    bool tooLong = false;
    std::vector<int> numbers;

    while (lines.next(read, tooLong)) {
        const int ln = lines.number() - 1;
        if (ln % ProgressEvery == 0 && !goOn())
            return cancelled();
        const QString line = read.trimmed();
        if (line.isEmpty())
            continue;
        auto refuse = [&](const QString& reason) {
            if (result.refusedCount++ < RefusedLinesKept)
                result.refused.append(
                    ImportRefusal{ln + 1, tooLong ? line.left(80) + QStringLiteral("...") : line, reason});
        };
        if (tooLong) {
            refuse(QStringLiteral("the line is longer than %1 characters").arg(ServerLineMaxChars));
            continue;
        }
        QStringList tokens = line.split(QLatin1Char(';'));
        for (QString& t : tokens)
            t = t.trimmed();

        // The date and its draw slot.
        if (tokens[0].isEmpty()) {
            refuse(QStringLiteral("the line has no date"));
            continue;
        }
        std::optional<DateTime> date;
        try {
            date = DateTime::tryFromDaySerial(ParseLooseFloat(tokens[0]));
        } catch (const std::invalid_argument&) {
        }
        if (!date) {
            refuse(QStringLiteral("\"%1\" is not a date").arg(tokens[0]));
            continue;
        }
        if (const QString outside = DrawDateRangeError(*date); !outside.isEmpty()) {
            refuse(outside);
            continue;
        }
        qint64 key = date->datePart().ms();
        if (!integerDates) {
            const qint64 slot = std::llround(double(date->msOfDay()) / double(DateTime::MsPerMinute));
            if (slot >= perDay) {
                refuse(perDay == 1 ? QStringLiteral("a time of day in a game with one draw a day")
                                   : QStringLiteral("the time of day is no draw of the day (1 to %1)").arg(perDay));
                continue;
            }
            key += slot * DateTime::MsPerMinute;
        }

        // The values, each into the field of its position.
        RowValues row(static_cast<size_t>(fieldCount));
        QString reason;
        for (int i = 1; i < tokens.size() && i < fieldCount && reason.isEmpty(); ++i) {
            if (tokens[i].isEmpty())
                continue;
            QString value;
            if (i == 1) {
                reason = readMainNumbers(tokens[i], shape, numbers);
                QStringList texts;
                for (int v : numbers)
                    texts << NumberText(v, shape);
                value = texts.join(QLatin1Char(','));
            } else {
                reason = readBonus(tokens[i], shape, value);
            }
            const Field& f = draws.Fields(i);
            if (reason.isEmpty() && f.DataType() == FieldType::String && f.Size() > 0 && value.size() > f.Size())
                reason = QStringLiteral("\"%1\" does not fit the field %2").arg(value, f.FieldName());
            if (reason.isEmpty())
                row[size_t(i)] = value;
        }
        if (!reason.isEmpty()) {
            refuse(reason);
            continue;
        }

        const bool known = stored.contains(key) || planned.contains(key);
        if (!known && !row[1].isValid()) {
            refuse(QStringLiteral("a new draw without numbers"));
            continue;
        }
        if (!known) {
            row[0] = integerDates ? QVariant(key / DateTime::MsPerDay) : QVariant::fromValue(DateTime::fromMs(key));
            planned.insert(key, inserts.size());
            inserts.push_back(std::move(row));
            ++result.inserted;
            continue;
        }
        if (!overwrite) {
            ++result.skipped;
            continue;
        }
        ++result.overwritten;
        RowValues* target = nullptr;
        if (const auto p = planned.constFind(key); p != planned.constEnd()) {
            target = &inserts[*p];
        } else if (const auto u = rewritten.constFind(key); u != rewritten.constEnd()) {
            target = &updates[*u].values;
        } else {
            rewritten.insert(key, updates.size());
            updates.push_back(RowUpdate{stored.value(key), RowValues(static_cast<size_t>(fieldCount))});
            target = &updates.back().values;
        }
        for (size_t f = 1; f < row.size(); ++f)
            if (row[f].isValid())
                (*target)[f] = row[f];
    }

    for (const ImportRefusal& r : result.refused)
        DebugLog(QStringLiteral("Update: line %1 not stored (%2): %3").arg(r.line).arg(r.reason, r.text));
    if (result.refusedCount > result.refused.size())
        DebugLog(QStringLiteral("Update: %1 more lines not stored").arg(result.refusedCount - result.refused.size()));
    if (inserts.empty() && updates.empty())
        return result;
    if (!goOn())
        return cancelled();
    try {
        CommitRowChanges(draws, updates, inserts);
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: Update [") + draws.FileName() + QStringLiteral("] ") + e.message());
        result.failed = true;
        result.error = e.message();
        result.inserted = result.overwritten = 0;
    }
    return result;
}
