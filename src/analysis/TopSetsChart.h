#pragma once
#include "analysis/ChartSeries.h"

#include <QString>
#include <QStringList>

// The bar chart of a top-sets result table.

namespace ChartColour {
constexpr unsigned PairBar = 0xFF7FC0;   // the pairs' colour (12615935 as the system stores it, blue first)
constexpr unsigned clOlive = 0x808000;
constexpr unsigned clGray = 0x808080;
}

// By the set text's length: a pair (5 characters), a triple (8), anything else.
unsigned SetsBarColour(const QString& setText);

// One bar per line that splits at "  :  " with a count: the set text as label, the count as value. Other lines
// are skipped.
ChartSeries SetsChartBars(const QStringList& lines);

// k from the field name "TOP SETS OF " + k: its last two characters, or the last one when the first of the two
// is not a digit; 0 when there is none.
int SetsChartK(const QString& fieldName);

// "Top " + bars + " Number Sets Drawn - (Sets of " + k + ")".
QString SetsChartTitle(int bars, int k);

// The grid field of a result of k: "TOP SETS OF " + k.
QString TopSetsFieldName(int k);
