#pragma once
#include "analysis/TextGrid.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLabel;
class QTableView;

// A string grid of the analysis (row 0 and column 0 are its headers) as a table model: the header row and
// column become the view's headers.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(const TextGrid& grid);
    void clear();
    const TextGrid& grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TextGrid grid_;
};

// The "Repeating Frequency" page of the Analysis mode: beside the vertical caption `lblXsGrid` ("NUMBERS"),
// under "ELAPSED DRAWS", the skip counts of every number (`SGridFrq`: how often it came again 1, 2, 3 ... draws
// after its previous draw) above the largest count of each skip length (`sGridFrqMax`), both scrolling
// together, and the example line `PnlXYexample`. Filled from the last analysis run.
class TRepeatingFrequencyPanel : public QWidget {
    Q_OBJECT
public:
    explicit TRepeatingFrequencyPanel(QWidget* parent = nullptr);

    // Takes FrqGrid, FrqMaxGrid and FrqExampleText of the last run.
    void ShowLastRun();
    void Clear();

    QLabel* lblXsGrid = nullptr;
    QLabel* lblElapsed = nullptr;
    QTableView* SGridFrq = nullptr;
    QTableView* sGridFrqMax = nullptr;
    QLabel* PnlXYexample = nullptr;

    TextGridModel* countsModel() const { return counts_; }
    TextGridModel* maxModel() const { return max_; }

private:
    void fitColumns();

    TextGridModel* counts_;
    TextGridModel* max_;
};
