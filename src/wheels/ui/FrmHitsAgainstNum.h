#pragma once
#include <QWidget>
#include <functional>
#include <vector>

class HitsChart;
class MulSystemTable;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;
class TableModel;
class TDataModule2;
class TTicketPanel;
class TypedNumberBoxes;

// What the hits window reaches outside: the multi-system window's bonus-column item and the program's dialogs.
struct HitsAgainstNumLinks {
    std::function<bool()> bonusColumn;               // the multi-system window's "&Bonus Column" is checked
    std::function<void(bool on)> setBonusColumn;     // ... set by this window's item
    std::function<void()> powerballOptions;          // the Powerball dialog
    std::function<void()> hitCriteria;               // the winning-hits criteria dialog
    std::function<void()> preview;                   // the multi-system window's "&Preview"
    std::function<void()> advancedPreview;           // ... and "Advanced Preview"
};

// "Check Hits Against Numbers Displayed": the rows of the multi-system table against numbers picked on its
// board. Every change of the board writes each row's HIT and charts the rows per hit count 0..N (or, in the
// performance mode, the board's hits histogram over the rows). A window of its own over the multi-system
// window, which owns it; it shows only while that window shows. Hiding it hides HIT and drops the table's filter.
class TFrmHitsAgainstNum : public QWidget {
    Q_OBJECT
public:
    TFrmHitsAgainstNum(TDataModule2& module, MulSystemTable& table, HitsAgainstNumLinks links, QWidget* owner);
    ~TFrmHitsAgainstNum() override;

    HitsChart* Chart3 = nullptr;
    QToolButton* tbGraphHits = nullptr;
    QToolButton* tbGraphPerf = nullptr;
    TTicketPanel* TPnlNumHits = nullptr;
    QLabel* NumLab = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLineEdit* edPicks = nullptr;
    QLineEdit* edBonus = nullptr;
    QPushButton* OkBtn = nullptr;
    QTableView* MemMulSys = nullptr;
    QMenu* pMnHits = nullptr;
    QAction* mnPreviewMul = nullptr;
    QAction* mnAdvPrevMul = nullptr;
    QAction* mnBonusCol = nullptr;
    QAction* mnPBOptionM = nullptr;
    QAction* mnGetNumDraws = nullptr;
    QAction* mnSearchOptions = nullptr;
    QAction* mnExpToCSV = nullptr;
    QAction* mnFilterTbl = nullptr;
    QAction* mnFilterOnValue = nullptr;
    QAction* mnFilterOff = nullptr;

    // The rows per hit count of the last check, 0..N.
    const std::vector<int>& hitCounts() const { return counts_; }
    // Tag 1: the hits chart; Tag 2: the performance chart.
    void tbGraphPerfClick(int tag);
    void TPnlNumHitsClick();
    void pMnHitsPopup();
    void mnFilterTblClick();
    void mnFilterOnValueClick();
    void mnFilterOffClick();
    // The bonus column changed in the multi-system window.
    void bonusColumnChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setUpBoard();
    void SetFilterStuff();
    QString selectedFieldName() const;
    QString selectedValue() const;

    TDataModule2& module_;
    MulSystemTable& table_;
    HitsAgainstNumLinks links_;
    TableModel* model_ = nullptr;
    TypedNumberBoxes* typed_ = nullptr;
    QWidget* left_ = nullptr;
    int chartTag_ = 1;
    std::vector<int> counts_;
};
