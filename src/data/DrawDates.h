#pragma once
#include "common/DateTime.h"
#include "data/table/Table.h"

#include <QDate>
#include <QString>

// Draw dates and day slots. A game with several draws a day stores draw k of a day as its date + (k - 1)
// minutes, so the unique date index orders and separates the draws of one day. Draw days (the game's DrawDays)
// are the digits "1" (Sunday) to "7" (Saturday) and "8" (every day); other characters are ignored.
// ParseDateTimeByFormat (reading a date text by a format) is declared in common/DateTime.h.

// Draws are dated from 1900-01-01 to 2099-12-31: a date outside is a misread text (a two-digit year, a date
// without a year, a negative or huge day number), never a draw. Every path that stores a draw date checks it.
inline constexpr DateTime FirstDrawDate = DateTime::fromMs(2 * DateTime::MsPerDay);               // 1900-01-01
inline constexpr DateTime LastDrawDay = DateTime::fromMs(73050 * DateTime::MsPerDay);             // 2099-12-31
bool IsDrawDateInRange(DateTime value);
// Empty when the date may be a draw's; else why not ("the date 12/25/1899 is not between 01/01/1900 and ...").
QString DrawDateRangeError(DateTime value);

double MinutesToDays(int minutes);
int MinutesOfDay(DateTime value);      // hours x 60 + minutes of the time of day
QString TimestampText(DateTime value);   // "yyyymmddhhnnss": text order is time order
// The whole date, plus (drawNumber - 1) minutes when the open game has two or more draws a day.
DateTime DrawDateWithSlot(DateTime date, int drawNumber);

// Proposes the date (and slot) of the next draw of the open game and leaves the draws table appending a new
// record for it. `drawNumber` is the draw-number control of the draw entry (the draw of the day being entered);
// it is updated when a further draw of the last draw's day is proposed. `today` stands in for the clock.
// The proposal is always later than the last draw's date and slot.
DateTime NextDrawDate(Table& draws, int& drawNumber, const QDate& today = QDate::currentDate());

// Converts draws stored at clock times (08:00 and 12:00 as the second draw of the day, 16:00 as the third) to
// day slots, in games with two or three draws a day. A draw whose slot is already taken keeps its time.
void MigrateDrawSlots(Table& draws);
