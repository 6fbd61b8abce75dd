#pragma once
#include <QAbstractItemView>

class QTableView;

// A read-only grid of table rows as the program's lists show them: whole rows selected, one text line a row at
// the font's height, no row numbers.
void SetUpRowsGrid(QTableView* grid, QAbstractItemView::SelectionMode mode);

// Sizes the grid's columns to their titles and texts, again whenever rows come, go or change: the first thousand
// rows, the rows in view and the last row (the widest row number). A column whose width the user
// dragged keeps it, also when rows change or the column is hidden and shown again; a double click on its edge
// gives it back to the grid. With `showEveryColumn` the grid asks its window for the width of all its columns, so
// that none hides behind a scroll bar, as far as the window, frame and all, still fits its screen's free area; it
// asks again as the window shows and as the rest of the window changes. Call once the grid has its model.
void FitColumnsToContents(QTableView* grid, bool showEveryColumn = false);
