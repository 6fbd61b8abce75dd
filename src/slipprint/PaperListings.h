#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The lines of the plain text listings printed on paper. Each listing is a list of pages; a page is its printed
// lines in order. The text printer prints them page after page (TextPrinter.h).
using ListingPages = std::vector<QStringList>;

// `text` right-aligned in `width` characters of the default pitch, where a blank is half a digit wide: two blanks
// put in front for every missing character. A text of `width` characters or more is kept as it is.
QString PadToWidth(const QString& text, int width);

// The Pick 3/4 lists: Tag 34 the Pick 3 list, Tag 44 the Pick 4 list, any other Tag both side by side. The
// title first ("Pick 3", "Pick 4", "Pick 3 & 4").
QStringList Pick34ListLines(int tag, const QStringList& pick3, const QStringList& pick4);

// Columns per page for combinations of r numbers.
int ListingColumns(int r);

// A list of lines on paper: the title's lines (split at its line ends) first. Without `multiColumns` one line
// per row; with it the lines fill columns top to bottom, ListingColumns(r) columns per page, `printLines` rows per
// page less the title's `headerLines` on the first page. A column holds at least one line, whatever the header
// takes. An empty list gives no pages.
ListingPages LinesOnPaperPages(const QString& title, int headerLines, const QStringList& lines, int r,
                               int printLines, bool multiColumns);

// The Performance page's numbers on paper (Tag 11): the game's name, the standard and variable numbers, then the
// combinations from the table's current row on, indented, with an empty line before every `panels`-th row after
// the first (one slip's worth a group).
QStringList SheetNumbersLines(const QString& gameName, const QString& standard, const QString& variable,
                              const QStringList& combinations, int panels);
// The Quick Pick Center's sheet on paper (Tag 22): the game's name, an empty line, one board per line.
QStringList TicketSheetLines(const QString& gameName, const QStringList& boards);

// One draw of the draw list in fixed pitch: the date, a gap widened for a date shorter than 10 characters, the
// numbers, then each bonus number after its separator; a draw without bonus numbers ends in a blank.
QString DrawListLine(const QString& dateText, const QString& numbers, const QStringList& bonuses, int numsDrawn);
