/*
 * Turns the date field of a draw line into a date and finds which draw of its day the line gives.
 * User files take the count of lines: DateFieldReader reads the date, DateRefusal words a failure,
 * and DaySlots must see the days in file order, because its count depends on the lines before.
 * Server lines and clipboard lines instead carry the draw as minutes after midnight, checked
 * against perDay. Those two readers return an empty text for success and the reason otherwise, so
 * their output argument counts only when the result is empty.
 */
#include "data/DrawLineDate.h"

#include "data/DrawDates.h"
#include "data/DrawImport.h"

#include <cmath>
#include <stdexcept>

namespace drawlines {

// ParseLooseFloat reads an empty text as 0, which is a real day, so callers must turn empty fields
// away first.
std::optional<DateTime> ReadDaySerial(const QString& text)
{
    try {
        return DateTime::tryFromDaySerial(ParseLooseFloat(text));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

DateTime DateFieldReader::read(QStringView field) const
{
    // Declared outside the block because field is pointed at its characters and is still read
    // further down.
    QString unquoted;
    if (field.contains(QLatin1Char('"'))) {
        unquoted = field.toString();
        unquoted.remove(QLatin1Char('"'));
        field = QStringView(unquoted).trimmed();
    }
    // Read as it stands an empty date would be the first day of the calendar (30 December 1899).
    if (field.isEmpty())
        throw DateConvertError(QStringLiteral("The line has no date"));
    if (!format_.isEmpty())
        return reader_.read(field);
    const QString text = field.toString();
    // The day number is tried before the locale's date, so a text that is a valid serial never
    // reaches TextToDateTime.
    if (const std::optional<DateTime> v = ReadDaySerial(text))
        return *v;
    DateTime v;
    if (TextToDateTime(text, v))
        return v;
    throw DateConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

QString DateRefusal(QStringView field, const DateConvertError& e, const QString& format)
{
    const QString text = field.toString().remove(QLatin1Char('"')).trimmed();
    QString why = e.message();
    if (!text.isEmpty() && format.isEmpty())
        why = QStringLiteral("\"%1\" is no date or day number").arg(text);
    else if (!text.isEmpty() && why.startsWith(QLatin1String("On format:")))
        why = QStringLiteral("\"%1\" does not match the format \"%2\"").arg(text, format);
    else if (!text.isEmpty())
        why = QStringLiteral("\"%1\" read by the format \"%2\" is no day of the calendar").arg(text, format);
    return QStringLiteral("date not readable: ") + why;
}

DaySlots::DaySlots(int lines, int perDay)
{
    // A file in date order lists each of its days here: grown by doubling, the copies would cost as much as the
    // rest of their reading.
    if (perDay > 1)
        daysInOrder_.reserve(size_t(lines / perDay) + 1);
}

void DaySlots::changeDay(qint64 day)
{
    // The day being left is filed before the new one is looked up. On the first call lastDay_
    // still holds the minimum and there is nothing to file.
    if (lastDay_ != std::numeric_limits<qint64>::min()) {
        if (daysHashed_)
            drawsOfDay_.set(lastDay_, lastDayLines_);
        else
            daysInOrder_.emplace_back(lastDay_, lastDayLines_);
    }
    lastDay_ = day;
    // A day before or after every day so far (a file in date order) has no lines yet; the days are hashed from the
    // first that is not.
    const bool within = day >= earliestDay_ && day <= latestDay_;
    if (within && !daysHashed_) {
        for (const auto& [known, lines] : daysInOrder_)
            drawsOfDay_.set(known, lines);
        daysInOrder_ = {};
        daysHashed_ = true;
    }
    // Days 5, 5, 6, 5: the last 5 lies within 5 to 6, the list is hashed, 2 lines are found, and
    // next() makes this one the third.
    lastDayLines_ = within ? int(std::max<qint64>(0, drawsOfDay_.find(day))) : 0;
    earliestDay_ = std::min(earliestDay_, day);
    latestDay_ = std::max(latestDay_, day);
}

QString ServerDrawKey(const QString& field, int perDay, bool integerDates, qint64& key)
{
    if (field.isEmpty())
        return QStringLiteral("the line has no date");
    const std::optional<DateTime> date = ReadDaySerial(field);
    if (!date)
        return QStringLiteral("\"%1\" is not a date").arg(field);
    if (const QString outside = DrawDateRangeError(*date); !outside.isEmpty())
        return outside;
    key = date->datePart().ms();
    if (!integerDates) {
        // The serial's fraction is a rounded floating-point value, so the nearest minute is taken:
        // 2/1440 of a day is slot 2, the third draw, and needs perDay of at least 3.
        const qint64 slot = std::llround(double(date->msOfDay()) / double(DateTime::MsPerMinute));
        if (slot >= perDay)
            return perDay == 1 ? QStringLiteral("a time of day in a game with one draw a day")
                               : QStringLiteral("the time of day is no draw of the day (1 to %1)").arg(perDay);
        key += slot * DateTime::MsPerMinute;
    }
    return {};
}

QString ReadDrawDate(const QString& text, const QStringList& formats, int perDay, DateTime& date)
{
    if (text.isEmpty())
        return QStringLiteral("the line has no date");
    bool read = false;
    for (const QString& f : formats) {
        try {
            date = ReadExactDateTimeByFormat(f, text);
            read = true;
            break;
        } catch (const DateConvertError&) {
        }
    }
    if (!read)
        return QStringLiteral("Unreadable date: \"%1\" does not match the format \"%2\"").arg(text, formats.value(0));
    const qint64 ms = date.msOfDay();
    // Unlike the server's key nothing is rounded: 00:01:30 is refused even where 00:01 is a draw.
    if (ms % DateTime::MsPerMinute != 0 || ms / DateTime::MsPerMinute >= perDay)
        return perDay == 1 ? QStringLiteral("A time of day in a game with one draw a day")
                           : QStringLiteral("The time of day %1 is no draw of the day (00:00 to 00:%2)")
                                 .arg(FormatDateTime(QStringLiteral("hh:nn"), date))
                                 .arg(perDay - 1, 2, 10, QLatin1Char('0'));
    const QString outside = DrawDateRangeError(date);
    if (!outside.isEmpty())
        return outside.left(1).toUpper() + outside.mid(1);
    return {};
}

}   // namespace drawlines
