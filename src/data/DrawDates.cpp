/*
 * Works out the dates of draws, with the draw of the day held as minutes after midnight, and
 * checks that a date can belong to a draw. NextDrawDate reads the last record, proposes a further
 * slot on that day or another day, and leaves the table appending for the caller to fill and post.
 * Draws per day and draw days come from the shared CurrentGame, so the game must be set before
 * these are called. MigrateDrawSlots rewrites clock times in stored rows as slots.
 */
#include "data/DrawDates.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"

#include <algorithm>
#include <vector>

namespace {
// A count of zero or less in the game record is taken as one draw a day.
int drawsPerDay() { return std::max(1, CurrentGame.DrawsPerDay); }

// The draw-day digits in the order written.
std::vector<int> drawDayDigits(const QString& text)
{
    std::vector<int> d;
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('8'))
            d.push_back(c.unicode() - '0');
    return d;
}

// Reads the current record, so the caller must already have moved to the last one.
DateTime lastDrawDate(Table& draws) { return draws.FieldByName(QStringLiteral("DATE")).AsDateTime(); }

// Starts the new record at the end of the table.
void appendRecord(Table& draws)
{
    draws.Last();
    draws.Append();
}
}   // namespace

bool IsDrawDateInRange(DateTime value)
{
    // The upper bound is exclusive and one day on, so a slot or clock time during the last day
    // still passes.
    return value >= FirstDrawDate && value < LastDrawDay.addDays(1);
}

QString DrawDateRangeError(DateTime value)
{
    if (IsDrawDateInRange(value))
        return {};
    const QString format = QStringLiteral("yyyy-mm-dd");
    // A value that cannot be formatted as a calendar date is named by its day number instead.
    const QString date = value.inRange() ? FormatDateTime(format, value) : QStringLiteral("day %1").arg(value.dayNumber());
    return QStringLiteral("the date %1 is not between %2 and %3")
        .arg(date, FormatDateTime(format, FirstDrawDate), FormatDateTime(format, LastDrawDay));
}

double MinutesToDays(int minutes) { return minutes / 1440.0; }

int MinutesOfDay(DateTime value)
{
    if (!value.inRange())
        return 0;
    // Whole minutes only: 14:05:59 gives 845.
    return int(value.msOfDay() / DateTime::MsPerMinute);
}

QString TimestampText(DateTime value) { return FormatDateTime(QStringLiteral("yyyymmddhhnnss"), value); }

DateTime DrawDateWithSlot(DateTime date, int drawNumber)
{
    const DateTime day = date.datePart();
    // Any time of day in the argument is dropped first. Numbers count from 1: draw 3 is stored at
    // 00:02.
    if (drawsPerDay() >= 2)
        return day.addMinutes(drawNumber - 1);
    return day;
}

DateTime NextDrawDate(Table& draws, int& drawNumber, const QDate& todayDate)
{
    const DateTime today = DateTime::fromDate(todayDate);
    try {
        draws.Last();
    } catch (const TableError&) {
        draws.Cancel();   // a pending edit that cannot be stored gives way to the new draw
        draws.Last();
    }
    const bool hasRecords = draws.RecordCount() > 0;
    const DateTime last = hasRecords ? lastDrawDate(draws) : DateTime();

    // A further draw on the last draw's day while its last slot is free.
    const int perDay = drawsPerDay();
    // Compared to the second: with three draws a day the last slot is 00:02, so a last draw at
    // 00:01 leaves it free and 00:02 is proposed. A last draw at 08:00 is already past every slot,
    // so the search for another day follows.
    if (hasRecords && last.ms() > 0 && perDay > 1 &&
        TimestampText(last) < TimestampText(last.datePart().addMinutes(perDay - 1))) {
        if (TimestampText(last.datePart().addMinutes(drawNumber - 1)) != TimestampText(last))
            drawNumber = MinutesOfDay(last) + 1;
        appendRecord(draws);
        return last.datePart().addMinutes(MinutesOfDay(last) + 1);
    }

    // Draw days, read in any order and with separators.
    const std::vector<int> written = drawDayDigits(CurrentGame.DrawDays);
    // Duplicates are dropped so that seven entries really mean all seven weekdays, and the list is
    // sorted because the binary search below needs it.
    std::vector<int> days;
    bool daily = false;
    for (int d : written) {
        if (d == 8)
            daily = true;
        else if (std::find(days.begin(), days.end(), d) == days.end())
            days.push_back(d);
    }
    std::sort(days.begin(), days.end());
    if (days.size() == 7)
        daily = true;

    DateTime result = today;
    if (hasRecords) {
        const DateTime lastDay = last.datePart();
        if (daily) {
            result = lastDay.addDays(1);
        } else if (!days.empty()) {
            // Seven steps cover every weekday, so a match is certain. With days 4 and 7 and a last
            // draw on a Saturday, k = 4 reaches Wednesday.
            for (int k = 1; k <= 7; ++k) {
                const DateTime candidate = lastDay.addDays(k);
                if (std::binary_search(days.begin(), days.end(), candidate.dayOfWeek())) {
                    result = candidate;
                    break;
                }
            }
        }
        // Matters when the game names no draw days: today is then the proposal, and it may not be
        // later than the last draw.
        if (result <= last)
            result = lastDay.addDays(1);
    } else {
        const int w = today.dayOfWeek();
        if (daily || days.empty()) {
            result = today;
        } else if (days.size() == 1) {
            const int d = days[0];
            // Goes back to the latest such weekday, today included: on a Tuesday (3) with draw day
            // Thursday (5), 3 - 5 + 7 = 5 days back.
            result = w < d ? today.addDays(-(w - d + 7)) : today.addDays(-(w - d));
        } else {
            auto it = std::find_if(days.begin(), days.end(), [w](int d) { return w >= d; });
            result = it != days.end() ? today.addDays(-(w - *it)) : today.addDays(-(w - days.back() + 7));
        }
    }
    appendRecord(draws);
    return result.datePart();
}

void MigrateDrawSlots(Table& draws)
{
    const int perDay = CurrentGame.DrawsPerDay;
    if (perDay != 2 && perDay != 3)
        return;
    try {
        if (!draws.Active())
            draws.Open();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: MigrateDrawSlots[%1] %2").arg(draws.FileName(), e.message()));
        return;
    }
    // Moves are collected first and applied after the scan, because changing DATE while walking a
    // table ordered by it could shift rows under the cursor.
    struct Move {
        Bookmark record;
        DateTime to;
    };
    draws.DisableControls();
    try {
        std::vector<Move> moves;
        Field& date = draws.FieldByName(QStringLiteral("DATE"));
        draws.First();
        while (!draws.Eof()) {
            if (!date.IsNull()) {
                const DateTime v = date.AsDateTime();
                const qint64 t = v.msOfDay();
                // Both times map to minute 1, so if one day holds both, the unique date index lets
                // only one of them move.
                if (t == 8 * DateTime::MsPerHour || t == 12 * DateTime::MsPerHour)
                    moves.push_back({draws.GetBookmark(), v.datePart().addMinutes(1)});
                else if (t == 16 * DateTime::MsPerHour)
                    moves.push_back({draws.GetBookmark(), v.datePart().addMinutes(2)});
            }
            draws.Next();
        }
        for (const Move& m : moves) {
            draws.GotoBookmark(m.record);
            draws.Edit();
            date.SetAsDateTime(m.to);
            try {
                draws.Post();
            } catch (const TableError&) {
                // Leaves the edit state, so the loop can go on to the next bookmark.
                draws.Cancel();
                DebugLog(QStringLiteral("MigrateDrawSlots: slot of %1 already taken; the draw keeps its time")
                             .arg(TimestampText(m.to)));
            }
        }
    } catch (const TableError& e) {
        draws.Cancel();
        DebugLog(QStringLiteral("ERROR: MigrateDrawSlots[%1] %2").arg(draws.FileName(), e.message()));
    }
    // Reached after a TableError too, so the controls do not stay disabled; moves posted before
    // the error remain.
    draws.EnableControls();
}
