#pragma once
#include <QString>

// Whether a date format (the tokens of FormatDateTime) shows a date whole: a day number ("d", "dd"), a month
// ("m" to "mmmm") and a year ("yy", "yyyy"). Quoted text counts for nothing; a weekday name ("ddd", "dddd") is no
// day number and "m" right after an hour means minutes.
bool DateFormatShowsDayMonthYear(const QString& format);
