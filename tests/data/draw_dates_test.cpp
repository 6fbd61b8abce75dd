/*
 * Checks how draw dates are stored, proposed and migrated. A draw's place within its day is kept
 * as minutes after midnight, and the rules come from the shared CurrentGame, so each test sets
 * DrawsPerDay, and DrawDays where it matters, before the call. The table tests build a small draws
 * table, run NextDrawDate or MigrateDrawSlots on it, and look at the result and the table's state.
 */
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "data/DrawDates.h"

#include <gtest/gtest.h>

namespace {

DateTime day(int m, int d) { return DateTime::encode(2024, m, d); }   // June 2024: the 5th is a Wednesday

// The unique index on DATE is made the active one, so records are walked in date order and no two
// may share a date and time. The dates given must therefore differ.
void makeDraws(Table& t, const std::vector<DateTime>& dates)
{
    t.AddFieldDef("DATE", FieldType::DateTime);
    t.AddFieldDef("DRAW", FieldType::String, 17);
    t.AddIndex("DDATE", "DATE", ixPrimary | ixUnique);
    t.CreateDataSet();
    t.SetIndexName("DDATE");
    for (DateTime d : dates) {
        t.Append();
        t.FieldByName("DATE").SetAsDateTime(d);
        t.FieldByName("DRAW").SetAsString("01,02");
        t.Post();
    }
}

// Moves the table's cursor to the end, so call it only when the current record no longer matters.
QList<DateTime> dates(Table& t)
{
    QList<DateTime> out;
    t.First();
    while (!t.Eof()) {
        out << t.FieldByName("DATE").AsDateTime();
        t.Next();
    }
    return out;
}

}   // namespace

TEST(DrawDates, SlotsAndTexts)
{
    CurrentGame.DrawsPerDay = 3;
    // The clock time is dropped and draw 3 becomes minute 2, one less than its number. With one
    // draw a day the number is ignored and the plain day remains.
    EXPECT_EQ(DrawDateWithSlot(day(6, 5).addMinutes(700), 3), day(6, 5).addMinutes(2));
    CurrentGame.DrawsPerDay = 1;
    EXPECT_EQ(DrawDateWithSlot(day(6, 5).addMinutes(700), 3), day(6, 5));
    // Seconds are cut off, not rounded: 13:07:59 is minute 787.
    EXPECT_EQ(MinutesOfDay(DateTime::encode(2024, 6, 5, 13, 7, 59)), 13 * 60 + 7);
    EXPECT_EQ(TimestampText(DateTime::encode(2024, 6, 5, 13, 7, 9)), "20240605130709");
    EXPECT_DOUBLE_EQ(MinutesToDays(720), 0.5);
}

TEST(DrawDates, NextDrawDateProposals)
{
    // Each digit of drawDays is a weekday, 1 for Sunday to 7 for Saturday, and 8 means daily. So
    // "47" is Wednesday and Saturday: after Wednesday 5 June comes Saturday the 8th, and after
    // that Wednesday the 12th.
    const struct {
        const char* what;
        const char* drawDays;
        int perDay;
        std::vector<DateTime> draws;
        // Passed by reference and perhaps changed: when the second of three draws is taken it goes
        // from 1 to 2, but when the day is full and the date moves on it stays as it was.
        int drawNumber;
        DateTime expected;
        int drawNumberAfter;
    } cases[] = {
        {"twice a week, last on Wednesday", "47", 1, {day(6, 1), day(6, 5)}, 1, day(6, 8), 1},
        {"twice a week, last on Saturday", "47", 1, {day(6, 5), day(6, 8)}, 1, day(6, 12), 1},
        {"draw days written out of order", "74", 1, {day(6, 1), day(6, 5)}, 1, day(6, 8), 1},
        {"draw days as the game dialog writes them", "4,7", 1, {day(6, 5), day(6, 8)}, 1, day(6, 12), 1},
        {"last draw on a day that is no draw day", "47", 1, {day(6, 5), day(6, 6)}, 1, day(6, 8), 1},
        {"daily", "8", 1, {day(6, 4), day(6, 5)}, 1, day(6, 6), 1},
        {"weekly", "4", 1, {day(5, 29), day(6, 5)}, 1, day(6, 12), 1},
        {"weekly, long gap, last draw after the draw weekday", "4", 1, {day(5, 1), day(6, 7)}, 1, day(6, 12), 1},
        {"three a day, second draw taken", "8", 3, {day(6, 5), day(6, 5).addMinutes(1)}, 1, day(6, 5).addMinutes(2),
         2},
        {"three a day, control already on the last draw", "8", 3, {day(6, 5).addMinutes(1)}, 2,
         day(6, 5).addMinutes(2), 2},
        {"three a day, last draw of the day taken", "8", 3, {day(6, 5).addMinutes(2)}, 3, day(6, 6), 3},
        {"twice a day on draw days, day full", "47", 2, {day(6, 8), day(6, 8).addMinutes(1)}, 2, day(6, 12), 2},
        {"no draw days at all", "", 1, {day(6, 5)}, 1, day(6, 6), 1},
    };
    for (const auto& c : cases) {
        CurrentGame.DrawDays = c.drawDays;
        CurrentGame.DrawsPerDay = c.perDay;
        Table t;
        makeDraws(t, c.draws);
        int drawNumber = c.drawNumber;
        // Today is a fixed date, so the results do not depend on when the test runs.
        const DateTime next = NextDrawDate(t, drawNumber, QDate(2024, 6, 5));
        // Compared as texts so that a failure prints readable dates.
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", next), FormatDateTime("yyyy-mm-dd hh:nn", c.expected)) << c.what;
        EXPECT_EQ(drawNumber, c.drawNumberAfter) << c.what;
        EXPECT_GT(next, c.draws.back()) << c.what;
        EXPECT_EQ(t.State(), TableState::Insert) << c.what;   // a new record waits for the draw
    }
}

TEST(DrawDates, NextDrawDateOnAnEmptyTable)
{
    // With no draw to go on, today decides. Weeks run from Sunday to Saturday: on Friday 7 June
    // "47" gives Wednesday the 5th, but on Monday the 3rd no draw day has come yet, so it gives
    // Saturday 1 June.
    const struct {
        const char* drawDays;
        QDate today;
        DateTime expected;
    } cases[] = {
        {"8", QDate(2024, 6, 5), day(6, 5)},     // daily: today
        {"4", QDate(2024, 6, 5), day(6, 5)},     // weekly on today's weekday: today
        {"4", QDate(2024, 6, 3), day(5, 29)},    // weekly: that weekday of the week before
        {"47", QDate(2024, 6, 7), day(6, 5)},    // the first draw day of this week
        {"74", QDate(2024, 6, 7), day(6, 5)},
        {"47", QDate(2024, 6, 3), day(6, 1)},    // before any draw day this week: the last one of last week
        {"", QDate(2024, 6, 3), day(6, 3)},
    };
    CurrentGame.DrawsPerDay = 1;
    for (const auto& c : cases) {
        CurrentGame.DrawDays = c.drawDays;
        // A new table for each case, because the call leaves the table in Insert state.
        Table t;
        makeDraws(t, {});
        int drawNumber = 1;
        EXPECT_EQ(NextDrawDate(t, drawNumber, c.today), c.expected) << c.drawDays << " " << c.today.toString().toStdString();
        EXPECT_EQ(t.State(), TableState::Insert);
    }
}

TEST(DrawDates, MigrateClockTimesToSlots)
{
    const DateTime a = day(6, 5), b = day(6, 6), c = day(6, 7);
    CurrentGame.DrawsPerDay = 2;
    {
        Table t;
        // The midnight record and the one at minute 1 are slots already and must stay. The latter
        // also blocks the 08:00 record, since the index on DATE allows no second record at 6 June
        // 00:01.
        makeDraws(t, {a, a.addMs(12 * DateTime::MsPerHour), b.addMinutes(1), b.addMs(8 * DateTime::MsPerHour),
                      c.addMs(16 * DateTime::MsPerHour)});
        MigrateDrawSlots(t);
        // 12:00 becomes slot 1; 08:00 finds slot 1 taken and keeps its time; 16:00 becomes slot 2.
        EXPECT_EQ(dates(t), QList<DateTime>({a, a.addMinutes(1), b.addMinutes(1), b.addMs(8 * DateTime::MsPerHour),
                                             c.addMinutes(2)}));
        // The table must not be left with its controls disabled after the migration.
        EXPECT_FALSE(t.ControlsDisabled());
    }
    CurrentGame.DrawsPerDay = 1;
    {
        // Noon would become a slot with two draws a day; here it has to stay noon.
        Table t;
        makeDraws(t, {a.addMs(12 * DateTime::MsPerHour)});
        MigrateDrawSlots(t);   // one draw a day: nothing to do
        EXPECT_EQ(dates(t), QList<DateTime>({a.addMs(12 * DateTime::MsPerHour)}));
    }
}
