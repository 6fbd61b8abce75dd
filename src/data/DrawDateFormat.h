#pragma once
#include "common/DateTime.h"

#include <QString>

class Table;

// The date format of the draws: what the DATE column, the last draw's date and the draw lines show.
// With the "dd-mon-yy" view option the game's own format, "mm/dd/yy" turned into "dd-mmm-yy"; without it the
// system's short date format, whose long forms (10 characters or more) are cut to two-digit parts in the
// system's order of day, month and year.
QString GetDrawDateFormat(bool monthNameFormat, const QString& gameDateFormat,
                          const FormatSettings& fs = DefaultFormatSettings());

// A draw's date in that format.
QString FormatDrawDate(DateTime date, const QString& drawDateFormat,
                       const FormatSettings& fs = DefaultFormatSettings());

// The first field (DATE) of an open draws table shows dates in that format; nothing for a closed table.
void SetDrawDateDisplayFormat(Table& draws, const QString& drawDateFormat);
