#pragma once
#include "data/DatasetExport.h"

#include <memory>

class Table;

// The report datasets of the Analysis page's previews: open in-memory tables of string fields that a grid
// report prints.

// The groupings grid (row 0 its header): one field per column named after its header cell, 13 characters for
// the first column and 8 for the others (wider where a cell needs it, so that nothing is cut); a record per row
// below the header, every non-empty cell right-aligned in its width. A grid without columns gives a closed table.
std::unique_ptr<Table> GroupingsToReportData(const GridCells& grid);

// The values of the analysis charts 0 .. 7 (Chart1Series): a field per chart named by its title (16 wide) and
// "Not in any Top Graphs" (10 wide); row i holds point i of every chart that has one (GraphPointText) and the
// i-th number of NoGraphNumbersText. The charts' titles and the numbers in no top graph go to the debug log.
std::unique_ptr<Table> GraphValuesToReportData();
