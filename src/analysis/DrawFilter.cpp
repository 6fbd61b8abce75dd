#include "analysis/DrawFilter.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "data/DrawFiles.h"
#include "data/SettingsGame.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"

#include <algorithm>

namespace {
QDate dayOf(const QVariant& v) { return v.value<DateTime>().date(); }

// The first row whose date is at or after `at` (dates ascending).
int lowerBound(const std::vector<DateTime>& dates, DateTime at)
{
    return static_cast<int>(std::lower_bound(dates.begin(), dates.end(), at) - dates.begin());
}

int upperBound(const std::vector<DateTime>& dates, DateTime at)
{
    return static_cast<int>(std::upper_bound(dates.begin(), dates.end(), at) - dates.begin());
}

double daySerial(const QDate& day) { return day.isValid() ? DateTime::fromDate(day).toDaySerial() : 0.0; }

QDate dayOfSerial(double serial, const QDate& otherwise)
{
    const auto dt = DateTime::tryFromDaySerial(serial);
    return dt ? dt->date() : otherwise;
}
}

DrawSpan DrawSpanOf(const std::vector<DateTime>& datesAscending)
{
    DrawSpan s;
    s.count = static_cast<int>(datesAscending.size());
    if (s.count > 0) {
        s.first = datesAscending.front().date();
        s.last = datesAscending.back().date();
    }
    return s;
}

bool RangeRestricts(const DrawFilter& filter, const DrawSpan& span)
{
    if (span.count <= 0)
        return false;
    switch (filter.kind) {
    case DrawFilter::Kind::All:
        return false;
    case DrawFilter::Kind::Recent:
        return filter.recentCount < span.count;
    case DrawFilter::Kind::DateRange:
        return filter.startDate > span.first || filter.endDate < span.last;
    }
    return false;
}

DrawFilter EffectiveDrawFilter(const DrawFilter& filter, const DrawSpan& span)
{
    DrawFilter f = filter;
    if (!RangeRestricts(filter, span))
        f.kind = DrawFilter::Kind::All;
    return f;
}

QString DrawFilterProblem(const DrawFilter& filter)
{
    switch (filter.kind) {
    case DrawFilter::Kind::All:
        return {};
    case DrawFilter::Kind::Recent:
        return filter.recentCount >= 1 ? QString() : QStringLiteral("The number of recent draws must be 1 or more.");
    case DrawFilter::Kind::DateRange:
        if (!filter.startDate.isValid() || !filter.endDate.isValid())
            return QStringLiteral("Please choose both the start date and the end date.");
        if (filter.startDate > filter.endDate)
            return QStringLiteral("The start date (%1) is after the end date (%2).\nPlease choose a start date on "
                                  "or before the end date.")
                .arg(QLocale().toString(filter.startDate, QLocale::ShortFormat),
                     QLocale().toString(filter.endDate, QLocale::ShortFormat));
        return {};
    }
    return {};
}

DateTime DrawRangeStart(const QDate& day) { return DateTime::fromDate(day); }

DateTime DrawRangeEnd(const QDate& day) { return DateTime::fromDate(day).addDays(1).addMinutes(-1); }

DrawRows DrawsInWindow(const std::vector<DateTime>& datesAscending, const DrawFilter& filter)
{
    const int n = static_cast<int>(datesAscending.size());
    switch (filter.kind) {
    case DrawFilter::Kind::All:
        break;
    case DrawFilter::Kind::Recent:
        if (n - filter.recentCount >= 0 && filter.recentCount >= 1)
            return {n - filter.recentCount, n};
        break;
    case DrawFilter::Kind::DateRange: {
        const int first = lowerBound(datesAscending, DrawRangeStart(filter.startDate));
        const int end = upperBound(datesAscending, DrawRangeEnd(filter.endDate));
        return {first, std::max(first, end)};
    }
    }
    return {0, n};
}

void ApplyDrawFilter(Table& draws, const DrawFilter& filter)
{
    EnsureDateIndex(draws);
    if (!draws.Active())
        return;
    draws.CancelRange();
    const int date = draws.FieldIndex(QStringLiteral("DATE"));
    if (date >= 0) {
        if (filter.kind == DrawFilter::Kind::Recent) {
            const int n = draws.RecordCount();
            const int k = n - filter.recentCount;
            if (k >= 0 && k < n)
                draws.SetRange({draws.ValueAt(k, date)}, {draws.ValueAt(n - 1, date)});
        } else if (filter.kind == DrawFilter::Kind::DateRange) {
            draws.SetRange({QVariant::fromValue(DrawRangeStart(filter.startDate))},
                           {QVariant::fromValue(DrawRangeEnd(filter.endDate))});
        }
    }
    draws.Last();
}

DrawSpan PeekDrawSpan(Table& draws, const DrawFilter& active)
{
    DrawSpan span;
    if (!draws.Active())
        return span;
    const int date = draws.FieldIndex(QStringLiteral("DATE"));
    if (date < 0)
        return span;
    ControlsOff off(draws);
    const Bookmark here = draws.GetBookmark();
    const bool ranged = draws.RangeActive();
    draws.CancelRange();
    span.count = draws.RecordCount();
    if (span.count > 0) {
        span.first = dayOf(draws.ValueAt(0, date));
        span.last = dayOf(draws.ValueAt(span.count - 1, date));
    }
    if (ranged)
        ApplyDrawFilter(draws, active);
    if (draws.BookmarkValid(here))
        draws.GotoBookmark(here);
    return span;
}

void SetGameFilterState(const DrawFilter& filter, TGame& game)
{
    game.RecentFilterOn = filter.kind == DrawFilter::Kind::Recent;
    game.DateFilterOn = filter.kind == DrawFilter::Kind::DateRange;
    if (game.RecentFilterOn)
        DrawWindowCount = filter.recentCount;
}

DrawFilter DrawFilterFromSettings(const GameSettings& s, const DrawFilter& base)
{
    DrawFilter f = base;
    if (s.DRange) {
        f.kind = DrawFilter::Kind::DateRange;
        f.startDate = dayOfSerial(s.SFDate, base.startDate);
        f.endDate = dayOfSerial(s.EFDate, base.endDate);
    } else if (s.DFiltered && s.FNoRange >= 1) {
        f.kind = DrawFilter::Kind::Recent;
        f.recentCount = s.FNoRange;
    } else {
        f.kind = DrawFilter::Kind::All;
    }
    return f;
}

DrawFilter ReadDrawRange(const QString& gameName, const DrawFilter& base)
{
    RegSettings reg;
    GameSettings s;
    ReadGameFilterAndNumbers(reg, gameName, s);
    return DrawFilterFromSettings(s, base);
}

void SaveDrawRange(const QString& gameName, const DrawFilter& filter)
{
    GameSettings s;
    s.DFiltered = filter.kind == DrawFilter::Kind::Recent;
    s.DRange = filter.kind == DrawFilter::Kind::DateRange;
    s.SFDate = s.DRange ? daySerial(filter.startDate) : 0.0;
    s.EFDate = s.DRange ? daySerial(filter.endDate) : 0.0;
    s.FNoRange = s.DFiltered ? filter.recentCount : 0;
    RegSettings reg;
    WriteGameFilter(reg, gameName, s);
    reg.sync();
}
