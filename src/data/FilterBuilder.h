#pragma once
#include <QString>
#include <QStringList>

// Filter expressions for the table filter (Table::SetFilter): the builder's pieces, the history of the
// expressions used since the program started and the picker's search expressions. Plain text only: an
// expression is run by the table's own parser, never by SQL or a script.

// A value as the builder writes it: "NULL" in any case (trimmed) stays bare, anything else goes in single
// quotes as typed, inner single quotes doubled.
QString FilterValueLiteral(const QString& typed);
// field + " " + operand + " " + value, wrapped as "( ... )" when asked.
QString BuildFilterExpression(const QString& field, const QString& operand, const QString& typed,
                              bool parenthesised);
// The expression with every double-quoted literal written as a single-quoted one (inner single quotes doubled,
// doubled double quotes made single). A double quote inside a single-quoted value is part of that value and
// stays. Text outside literals is kept as it is.
QString SingleQuoteLiterals(const QString& expression);

// The history every filter window shares: oldest first, no duplicates (exact comparison). Main thread.
QStringList& FilterHistory();
// Appends the expression unless the history holds it already.
void AddToFilterHistory(QStringList& history, const QString& expression);

// --- The field-value picker's incremental search

enum class PickFieldKind { Text, Binary, DateTime, Other };

// How many characters of a date text still read as day and month only, for the display format: with M, D and
// Y the first positions (1-based, 0 when absent) of "M", "D" and "Y" in the upper-cased format, the format's
// length when M >= D; else 2 when D >= Y and Y < M; else 8.
int DateTextLengthLimit(const QString& format);
// The filter of the search text for a field of this kind; empty for no filter (an empty text, a binary field, a
// date that cannot be read). `format` is the date field's display format (empty: the short date format and
// the long time format).
QString PickerSearchExpression(PickFieldKind kind, const QString& field, const QString& text,
                               const QString& format = QString());
