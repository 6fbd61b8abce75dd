#pragma once
#include <QAbstractItemView>

class QTableView;

// A read-only grid of table rows as the program's lists show them: whole rows selected, one text line a row at
// the font's height, no row numbers.
void SetUpRowsGrid(QTableView* grid, QAbstractItemView::SelectionMode mode);
