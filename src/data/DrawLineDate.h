#pragma once
#include "common/DateTime.h"
#include "data/DateKeys.h"
#include "data/ImportDateReader.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

// The date of a draw line and which draw of its day it is, in each form draws come in: a file of the user's
// (DrawImport.h: a date format or a day number; the k-th line of a date is draw k of that day), a server's draw
// file (ServerDraws.h: a day serial whose fraction holds the draw of the day in minutes) and the clipboard
// window's draw lines (ClipboardLines.h: a date in the draw date format, " hh:nn" the draw of the day).
namespace drawlines {

// DateTime::datePart, the day of every line: by a constant, the division is a multiplication.
inline DateTime dayOf(DateTime t)
{
    const qint64 ms = t.ms();
    qint64 days = ms / DateTime::MsPerDay;
    if (ms % DateTime::MsPerDay < 0)
        --days;
    return DateTime::fromMs(days * DateTime::MsPerDay);
}

// A day serial (days since 1899-12-30; "." or "," as decimal mark) as a date; none for a text that is no number
// or a number that is no date.
std::optional<DateTime> ReadDaySerial(const QString& text);

// ---------------------------------------------------------------- a file of the user's

// The first field read as a date: by the format when one is given, else as a day number or the locale's date.
class DateFieldReader {
public:
    explicit DateFieldReader(const QString& format) : format_(format), reader_(format) {}

    // Throws DateConvertError (an empty field too).
    DateTime read(QStringView field) const;

private:
    QString format_;
    ImportDateReader reader_;
};

// Why a date field could not be read, in plain words: which text did not match which format. `e` is what the
// reader threw (its own text belongs in the debug log).
QString DateRefusal(QStringView field, const DateConvertError& e, const QString& format);

// Which draw of its day a line gives: the k-th line of a date in the file is draw k of that day. The lines of a
// day mostly follow one another; a file in date order lists its days rising or falling, and only days that come
// back after others are hashed.
class DaySlots {
public:
    explicit DaySlots(int lines, int perDay);
    // The number of the line (from 1) among the lines of its day so far.
    int next(qint64 day)
    {
        if (day != lastDay_)
            changeDay(day);
        return ++lastDayLines_;
    }

private:
    void changeDay(qint64 day);

    qint64 lastDay_ = std::numeric_limits<qint64>::min();
    int lastDayLines_ = 0;
    qint64 earliestDay_ = std::numeric_limits<qint64>::max(), latestDay_ = std::numeric_limits<qint64>::min();
    std::vector<std::pair<qint64, int>> daysInOrder_;   // the days so far, while none came out of order
    bool daysHashed_ = false;
    DateMap drawsOfDay_;   // day -> lines of that date so far, once hashed
};

inline bool tryReadDate(const ImportDateReader& reader, std::u16string_view text, DateTime& date)
{
    return reader.tryRead(QStringView(text.data(), qsizetype(text.size())), date);
}

inline bool tryReadDate(const ImportDateReader& reader, std::string_view text, DateTime& date)
{
    return reader.tryRead(QLatin1StringView(text.data(), qsizetype(text.size())), date);
}

// The dates of the lines read in one pass (readPlainLine): a text the same as the line before's (the draws of a day
// mostly follow one another) is not read again.
template <class View> class LineDates {
public:
    explicit LineDates(const ImportDateReader& reader) : reader_(reader) {}
    // The date when the reader reads it itself (ImportDateReader::tryRead).
    bool read(View text, DateTime& date)
    {
        if (known_ && same(text)) {
            date = lastDate_;
            return true;
        }
        if (!tryReadDate(reader_, text, date))
            return false;
        last_.assign(text.data(), text.size());
        lastDate_ = date;
        known_ = true;
        return true;
    }

private:
    // Compared here: a library call costs more than comparing the dozen characters of a date.
    bool same(View text) const
    {
        if (text.size() != last_.size())
            return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != last_[i])
                return false;
        return true;
    }

    const ImportDateReader& reader_;
    std::basic_string<typename View::value_type> last_;
    DateTime lastDate_;
    bool known_ = false;
};

// ---------------------------------------------------------------- a server's draw file

// The key of a server line's date (its first field): the day, plus the draw of the day in minutes when the table
// stores times. Empty when read, else why not.
QString ServerDrawKey(const QString& field, int perDay, bool integerDates, qint64& key);

// ---------------------------------------------------------------- the clipboard window's draw lines

// The whole text read by the first of the formats that reads it; its time of day must be a draw of the day (00:00
// for the first, 00:01 for the second...) and the date a draw date. Empty when read, else why not (naming the
// first format).
QString ReadDrawDate(const QString& text, const QStringList& formats, int perDay, DateTime& date);

}   // namespace drawlines
