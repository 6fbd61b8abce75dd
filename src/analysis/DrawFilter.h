#pragma once
#include "common/DateTime.h"

#include <QDate>
#include <QString>
#include <vector>

class Table;
struct GameSettings;
struct TGame;

// The range of draws that every analysis reads (the draw window): all draws, the most recent N, or the draws
// of a date range, whole days.
struct DrawFilter {
    enum class Kind { All, Recent, DateRange };
    Kind kind = Kind::All;
    int recentCount = 20;   // N of "Recent"
    QDate startDate;        // first day of "From"
    QDate endDate;          // last day of "From", every draw of that day included

    bool operator==(const DrawFilter&) const = default;
};

// The draws a game holds, for deciding whether a filter restricts them.
struct DrawSpan {
    int count = 0;
    QDate first;   // the oldest draw's day
    QDate last;    // the newest draw's day
};
DrawSpan DrawSpanOf(const std::vector<DateTime>& datesAscending);

// "Recent" restricts when N is below the number of draws (N equal to all draws is no filter); "From" when it
// starts after the first draw's day or ends before the last draw's day. Nothing restricts an empty game.
bool RangeRestricts(const DrawFilter& filter, const DrawSpan& span);
// The filter as it is applied and stored: a choice that does not restrict is "All".
DrawFilter EffectiveDrawFilter(const DrawFilter& filter, const DrawSpan& span);
// Why the choice cannot be applied (a start day after the end day, a missing day, N below 1); empty when it can.
QString DrawFilterProblem(const DrawFilter& filter);

// The bounds of a date range on the DATE values: from the start day's midnight to the end day's 23:59, so
// that every slot of the end day is inside.
DateTime DrawRangeStart(const QDate& day);
DateTime DrawRangeEnd(const QDate& day);

// Rows [first, end) of the draws (dates ascending, as the date index orders them) that the filter keeps.
struct DrawRows {
    int first = 0;
    int end = 0;
    int count() const { return end - first; }
    bool operator==(const DrawRows&) const = default;
};
DrawRows DrawsInWindow(const std::vector<DateTime>& datesAscending, const DrawFilter& filter);

// Sets the filter on the draws table as a range of its date index (opened and selected when needed): "Recent"
// from the N-th last draw's DATE to the last draw's, "From" as DrawRangeStart .. DrawRangeEnd, "All" cancels
// the range. The cursor ends on the last draw of the window.
void ApplyDrawFilter(Table& draws, const DrawFilter& filter);
// The span of every draw of the table, whatever range it carries; the range (`active`) and the current record
// are put back.
DrawSpan PeekDrawSpan(Table& draws, const DrawFilter& active);

// CurrentGame's RecentFilterOn and DateFilterOn, and DrawWindowCount for "Recent".
void SetGameFilterState(const DrawFilter& filter, TGame& game);

// The stored filter of a game (DFiltered, DRange, SFDate, EFDate, FNoRange), over `base` for the values it does
// not name: a date range wins over "Recent"; the dates are day serials written with "." and read with "." or ",".
DrawFilter DrawFilterFromSettings(const GameSettings& s, const DrawFilter& base = {});
DrawFilter ReadDrawRange(const QString& gameName, const DrawFilter& base = {});
// Stores the filter as applied: the flags, the two days as day serials ("0" without a date range) and N ("0"
// without "Recent").
void SaveDrawRange(const QString& gameName, const DrawFilter& filter);
