#pragma once
#include <QString>
#include <vector>

// The cells of a string grid that the Analysis mode shows; row 0 and column 0 hold the headers.
class TextGrid {
public:
    // Sets the size and empties every cell.
    void SetSize(int rows, int cols);
    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }
    // An empty text outside the grid.
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);

    int DefaultColWidth = 27;

private:
    bool inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> cells_;
};
