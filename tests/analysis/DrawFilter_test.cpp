/*
 * A filter choice is followed from the user's selection to its storage. It is first reduced to one
 * that really restricts the draws, then turned into a range of rows, applied to a table, saved and
 * read back, and finally copied into the game's state. Most tests share the same nine ascending
 * draw dates, so the row numbers and counts expected in one test can be compared with those of
 * another.
 */
#include "AnalysisFixtures.h"
#include "analysis/DrawFilter.h"
#include "data/SettingsGame.h"
#include "data/table/Table.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
using Kind = DrawFilter::Kind;

// Both dates stay invalid here, as a filter by count has no use for them.
DrawFilter recent(int n) { return {Kind::Recent, n, {}, {}}; }
// The 20 is only a filler for the count. It differs from the 0 that is expected in storage for a
// date range.
DrawFilter dates(QDate from, QDate to) { return {Kind::DateRange, 20, from, to}; }

// Three days of a game with three draws a day (slots of 0, 1 and 2 minutes), 2024-03-01 to 03-03.
std::vector<DateTime> slotDates()
{
    // The minutes keep the three draws of a day apart, which the unique index on the date needs,
    // and the loops deliver the dates in ascending order.
    std::vector<DateTime> d;
    for (int day = 0; day < 3; ++day)
        for (int slot = 0; slot < 3; ++slot)
            d.push_back(DateTime::encode(2024, 3, 1 + day).addMinutes(slot));
    return d;
}

void makeTable(Table& t, const std::vector<DateTime>& dates)
{
    // DATE has to be the first field, because viewDates reads column 0.
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 8);
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    for (size_t i = 0; i < dates.size(); ++i) {
        t.Append();
        t.FieldByName(QStringLiteral("DATE")).SetAsDateTime(dates[i]);
        t.FieldByName(QStringLiteral("DRAW")).SetAsString(QStringLiteral("01,02,03"));
        t.Post();
    }
}

// RecordCount follows the filter in force, so this returns the dates of the current window and not
// those of the whole table.
std::vector<DateTime> viewDates(Table& t)
{
    std::vector<DateTime> out;
    for (int r = 0; r < t.RecordCount(); ++r)
        out.push_back(t.ValueAt(r, 0).value<DateTime>());
    return out;
}
}

TEST(DrawFilter, OnlyAChoiceThatRestrictsTheDrawsIsAFilter)
{
    const DrawSpan span = DrawSpanOf(slotDates());
    ASSERT_EQ(span.count, 9);
    const QDate first(2024, 3, 1), last(2024, 3, 3);
    struct Case {
        const char* name;
        DrawFilter choice;
        Kind effective;
    };
    // A count restricts only when it is below the number of draws: 8 of 9 leaves one out, 9 and 50
    // leave out none. A date range restricts when it starts after the first draw day or ends
    // before the last one.
    const Case cases[] = {
        {"all", {}, Kind::All},
        {"recent 8 of 9", recent(8), Kind::Recent},
        {"recent N equal to all draws", recent(9), Kind::All},
        {"recent N above all draws", recent(50), Kind::All},
        {"the exact span of the draws", dates(first, last), Kind::All},
        {"a range around all draws", dates(first.addDays(-30), last.addDays(30)), Kind::All},
        {"a later start", dates(first.addDays(1), last), Kind::DateRange},
        {"an earlier end", dates(first, last.addDays(-1)), Kind::DateRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EffectiveDrawFilter(c.choice, span).kind, c.effective);
        EXPECT_EQ(RangeRestricts(c.choice, span), c.effective != Kind::All);
    }
    EXPECT_FALSE(RangeRestricts(recent(3), DrawSpan{}));   // a game without draws
}

TEST(DrawFilter, TheWindowKeepsEverySlotOfTheEndDay)
{
    const auto d = slotDates();
    struct Case {
        const char* name;
        DrawFilter filter;
        DrawRows rows;
    };
    // Rows are half-open, with the end one past the last row. The most recent 4 of 9 start at 9 -
    // 4 = 5, giving {5, 9}, and the second day holds rows 3, 4 and 5, giving {3, 6}. A range after
    // all draws has both bounds at 9 and is empty.
    const Case cases[] = {
        {"all", {}, {0, 9}},
        {"recent 4", recent(4), {5, 9}},
        {"recent 9", recent(9), {0, 9}},
        {"recent 12: all there are", recent(12), {0, 9}},
        {"the middle day, all three slots", dates({2024, 3, 2}, {2024, 3, 2}), {3, 6}},
        {"to the end day", dates({2024, 3, 2}, {2024, 3, 3}), {3, 9}},
        {"a range without draws", dates({2024, 4, 1}, {2024, 4, 30}), {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawsInWindow(d, c.filter), c.rows);
    }
    // The end bound is the end day's last minute.
    EXPECT_EQ(DrawRangeEnd({2024, 3, 2}), DateTime::encode(2024, 3, 2, 23, 59));
}

TEST(DrawFilter, TheTableRangeIsTheWindowAndThePeekPutsItBack)
{
    openGame(small9());
    const auto d = slotDates();
    Table t;
    makeTable(t, d);

    // The filters go onto the same table one after another, so each has to replace the one before.
    // The unrestricted filter at the end must bring back all nine records.
    for (const DrawFilter& f : {recent(4), dates({2024, 3, 2}, {2024, 3, 2}), dates({2024, 3, 1}, {2024, 3, 2}),
                                DrawFilter{}}) {
        ApplyDrawFilter(t, f);
        const DrawRows rows = DrawsInWindow(d, f);
        EXPECT_EQ(viewDates(t), std::vector<DateTime>(d.begin() + rows.first, d.begin() + rows.end));
        EXPECT_EQ(t.RecNo(), t.RecordCount());   // on the window's last draw
    }

    // Peeking at the whole span keeps the window and the record.
    const DrawFilter middle = dates({2024, 3, 2}, {2024, 3, 2});
    ApplyDrawFilter(t, middle);
    // Applying the filter leaves the table on record 3, the last of the window. Moving to 2 makes
    // sure that the check below notices a peek that merely goes to the last record again.
    t.SetRecNo(2);
    // The filter is passed along so that it can be put back: the span covers all 9 draws although
    // the window holds 3.
    const DrawSpan span = PeekDrawSpan(t, middle);
    EXPECT_EQ(span.count, 9);
    EXPECT_EQ(span.first, QDate(2024, 3, 1));
    EXPECT_EQ(span.last, QDate(2024, 3, 3));
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_FALSE(t.ControlsDisabled());
}

TEST(DrawFilter, StoredAsAppliedAndReadWithEitherSeparator)
{
    openGame(small9());
    const QString game = CurrentGame.GameName;
    const DrawSpan span = DrawSpanOf(slotDates());
    const auto sec = GameSection(game);

    // "Recent" equal to all draws is stored as no filter.
    SaveDrawRange(game, EffectiveDrawFilter(recent(9), span));
    RegSettings reg;
    // The default passed to each ReadBool here is the opposite of the expected value, so a setting
    // that was never written fails the test.
    EXPECT_FALSE(reg.ReadBool(sec, QStringLiteral("DFiltered"), true));
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("FNoRange"), {}), QStringLiteral("0"));
    EXPECT_EQ(ReadDrawRange(game).kind, Kind::All);

    SaveDrawRange(game, EffectiveDrawFilter(recent(5), span));
    EXPECT_TRUE(reg.ReadBool(sec, QStringLiteral("DFiltered"), false));
    EXPECT_FALSE(reg.ReadBool(sec, QStringLiteral("DRange"), true));
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("FNoRange"), {}), QStringLiteral("5"));
    // The dates are written as "0" with a count filter, just as the count is with a date range, so
    // no values of an earlier choice remain.
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("SFDate"), {}), QStringLiteral("0"));
    EXPECT_EQ(ReadDrawRange(game), recent(5));

    const DrawFilter range = dates({2024, 3, 2}, {2024, 3, 3});
    SaveDrawRange(game, range);
    // Day serials, written with "." whatever the locale.
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("SFDate"), {}), QStringLiteral("45353"));
    // A serial counts the days from 30 December 1899, so 2 March 2024 is 45353 and the next day is
    // one higher.
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("EFDate"), {}), QStringLiteral("45354"));
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("FNoRange"), {}), QStringLiteral("0"));
    // Only the kind and the dates are compared, as the filter's count of 20 was stored as "0".
    DrawFilter back = ReadDrawRange(game);
    EXPECT_EQ(back.kind, Kind::DateRange);
    EXPECT_EQ(back.startDate, range.startDate);
    EXPECT_EQ(back.endDate, range.endDate);

    // Serials written with a decimal comma by an older edition are read too.
    reg.WriteString(sec, QStringLiteral("SFDate"), QStringLiteral("45353,0"));
    reg.WriteString(sec, QStringLiteral("EFDate"), QStringLiteral("45354,5"));
    // The ",5" is half a day; it is dropped, and the end date stays 3 March.
    back = ReadDrawRange(game);
    EXPECT_EQ(back.startDate, QDate(2024, 3, 2));
    EXPECT_EQ(back.endDate, QDate(2024, 3, 3));

    // A stored "Recent" without its N is no filter.
    GameSettings s;
    s.DFiltered = true;
    s.FNoRange = 0;
    EXPECT_EQ(DrawFilterFromSettings(s).kind, Kind::All);
}

TEST(DrawFilter, GameStateAndRefusedChoices)
{
    openGame(small9());
    // Cleared first, so that the 7 can only come from the call below.
    DrawWindowCount = 0;
    SetGameFilterState(recent(7), CurrentGame);
    EXPECT_TRUE(CurrentGame.RecentFilterOn);
    EXPECT_FALSE(CurrentGame.DateFilterOn);
    EXPECT_EQ(DrawWindowCount, 7);
    // The calls work on the same game, so each one must also clear the flag that the previous one
    // set.
    SetGameFilterState(dates({2024, 1, 1}, {2024, 2, 1}), CurrentGame);
    EXPECT_FALSE(CurrentGame.RecentFilterOn);
    EXPECT_TRUE(CurrentGame.DateFilterOn);
    SetGameFilterState({}, CurrentGame);
    EXPECT_FALSE(CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn);

    // Start and end may be the same day; an empty text means that the choice is accepted.
    EXPECT_TRUE(DrawFilterProblem(dates({2024, 2, 1}, {2024, 2, 1})).isEmpty());
    EXPECT_TRUE(DrawFilterProblem(dates({2024, 2, 2}, {2024, 2, 1})).contains(QStringLiteral("after the end date")));
    // A missing start date and a count of 0 are refused too, whatever the wording of the message.
    EXPECT_FALSE(DrawFilterProblem(dates({}, {2024, 2, 1})).isEmpty());
    EXPECT_FALSE(DrawFilterProblem(recent(0)).isEmpty());
}
