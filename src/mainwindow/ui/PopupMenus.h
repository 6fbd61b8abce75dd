#pragma once
#include "data/DatasetExport.h"

#include <QObject>
#include <functional>

class QAbstractItemView;
class QTableView;
class TForm1;
class TFrmPlainQr;

// The grids' pop-up menus and the previews and exports of the Analysis, Performance and Draw Maintenance menus:
// `PopMenTxt`'s numbers from the top lists, numbers used, CSV export and printing of the combinations and draws;
// `pMnSGridPreview` (preview, advanced preview and CSV export) on the six string grids of the Analysis page. A
// file exported lands in the program folder and is opened with its program. Created by the main window, which it
// wires itself into.
class PopupMenus : public QObject {
    Q_OBJECT
public:
    explicit PopupMenus(TForm1& form);

    void mnGetTopNumsClick();
    void mnNumbersUsedClick();
    void mnExpToCSVClick();
    void mnPrintGridClick();
    // The string grid pop-up, opened on `grid` (Tag 1 a tab's main grid, 2 its totals or maximum grid).
    void pMnSGridPreviewPopup(QTableView* grid);
    void mnQuickPrevStrGridClick(int tag);
    void mnAdvPrevStrGridClick(int tag);
    void mnExpAnlsToCSVClick(int tag);
    void mnPreviewClick();
    void mnAdvPrevSGridClick();
    void mnPreviewCombClick();
    void mnAdvPrevClick();
    void mnPreviewDMClick();

    // The plain report's preview window; tests print the report instead.
    std::function<void(TFrmPlainQr&)> showPlainReport;

    // The cells of an analysis grid as it shows them, row 0 the titles (and column 0 its row titles where it has
    // them); empty for no grid.
    static GridCells CellsOf(const QAbstractItemView* grid);

private:
    // The grid of the active Analysis tab with Tag `tag`, its title and its CSV name part; false elsewhere.
    bool analysisGrid(int tag, QTableView*& grid, QString& title, QString& namePart) const;
    QStringList combinationLines() const;

    TForm1& form_;
};
