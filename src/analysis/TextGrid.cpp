/*
 * Stores the grid's texts row after row in one vector, so a cell's index is row * cols_ + col, and
 * checks bounds on each access.
 */
#include "analysis/TextGrid.h"

#include <algorithm>

void TextGrid::SetSize(int rows, int cols)
{
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    // Old texts are dropped even when the size stays the same.
    cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), QString());
}

QString TextGrid::Cell(int row, int col) const
{
    return inside(row, col) ? cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)]
                            : QString();
}

void TextGrid::SetCell(int row, int col, const QString& text)
{
    if (inside(row, col))
        cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)] = text;
}
