#pragma once
#include "common/NumberList.h"
#include "data/DatasetUtils.h"
#include "data/table/TableTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class RegSettings;
class Table;

// Text listings of a table: fixed-pitch columns, one line per record, for paper.

// One column: every field but the binary ones, as wide as its label or as its kind needs, whichever is wider.
// Text fields are padded on the right, all others on the left.
struct ListingColumn {
    int field = 0;
    int width = 0;
    bool padRight = false;
};
QList<ListingColumn> ListingColumns(Table& table);
// The labels (header) or the current record's display texts, each padded to its column's width.
QStringList ListingHeaderCells(Table& table, const QList<ListingColumn>& columns);
QStringList ListingRecordCells(Table& table, const QList<ListingColumn>& columns);
// The same cells as a line: each column followed by " | " and the last character dropped, so that the line ends
// in " |".
QString ListingHeaderLine(Table& table, const QList<ListingColumn>& columns);
QString ListingRecordLine(Table& table, const QList<ListingColumn>& columns);

enum class ListingRecords { All, Selected };
// The records a listing takes: all, or those selected (the current record when none is selected); 0 for a
// closed table.
int ListingRecordCount(Table& table, ListingRecords which, const QList<Bookmark>& selected = {});
// Those records one at a time as cells, from the first; `row` gets each one's index, the count and its cells,
// and returns false to stop. The current record is kept; the table's controls are held meanwhile. False when
// stopped.
bool WalkListingRecords(Table& table, const QList<ListingColumn>& columns, ListingRecords which,
                        const QList<Bookmark>& selected,
                        const std::function<bool(int index, int total, const QStringList& cells)>& row);
// The page's lines: the title, a line of "-" as long as the header, the header, the same line of "-", then one
// line per record from the first: all, or those selected (the current record when none is selected). The
// current record is kept; the table's controls are held meanwhile. A closed table gives the title alone.
QStringList TextListingLines(Table& table, const QString& title, ListingRecords which,
                             const QList<Bookmark>& selected = {});

// `PrintFontSize` of section Settings: 8, 10, 12 or 14 ("Small" .. "Extra Large"), default 10.
QStringList ListingFontSizeNames();
int ReadPrintFontSize(const RegSettings& reg);
void WritePrintFontSize(RegSettings& reg, int size);
int FontSizeChoice(int size);        // the index in the names; any other size shows as "Medium"
int FontSizeOfChoice(int choice);    // an unknown choice gives 10

// The numbers-used box: the numbers text of the numbers found, an empty line, the heading and one line of
// "number(count)" entries separated by ", " in the counts' order.
QStringList NumbersUsedLines(const TSmallIntArray& found, const QList<NumberCount>& counts);
// A panel's variable numbers with the found ones added: no duplicates, and none of the panel's standard picks.
TSmallIntArray VariableNumbersWithUsed(const TSmallIntArray& variable, const TSmallIntArray& found,
                                       const TSmallIntArray& standard);
