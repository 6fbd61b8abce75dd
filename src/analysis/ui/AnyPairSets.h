#pragma once
#include "analysis/ChartSeries.h"
#include "analysis/TopSets.h"
#include "common/GameShape.h"
#include "common/ui/ElidedLabel.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;
class Table;
class TableModel;
class TopSetsSearch;

// The top-sets window: searches the sets of k numbers drawn together most often (on a worker thread, with
// progress and stop), lists them in its grid and puts them into the analysis chart's series and top table.
class TfrmAnyPairSets : public QDialog {
    Q_OBJECT
public:
    // `draws`: the draw window's numbers (TopSetsDraws / ReadTopSetsDraws); `seriesIndex` 9 pairs, 10 triples,
    // 11 sets of k. The window takes the main window's width and its height less 40 (`parent`'s).
    TfrmAnyPairSets(std::vector<TSmallIntArray> draws, const GameShape& shape, int k, int topCount, int seriesIndex,
                    QWidget* parent = nullptr);
    ~TfrmAnyPairSets() override;

    // The search's k, the shown result and whether a search runs.
    int amountSet() const { return k_; }
    const TopSetsResult& result() const { return result_; }
    bool searching() const { return !search_.isNull(); }
    // Choices of the counting (tests).
    void setTuning(const TopSetsTuning& tuning) { tuning_ = tuning; }

    // Starts a search of the current k (nothing while one runs).
    void RunTopSetsSearch();

    QLabel* pnlHeader = nullptr;
    QSpinBox* spedAmtSet = nullptr;      // "Numbers in Set:"
    QTableView* grid = nullptr;
    ElidedLabel* pnlInfo = nullptr;
    QProgressBar* GaugTopSets = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QMenu* popup = nullptr;
    Table* cdsAnyPairSets = nullptr;     // in memory: one text field "TOP SETS OF " + k

signals:
    // The table, the chart series and the top table hold the result of the search that ended.
    void searchFinished();
    // OK stored a new CurrentGame.AnyPairNo: the main window re-captions its Top Sets commands.
    void anyPairNoChanged(int k);

public slots:
    // Cancel, Esc and the close box: while a search runs, ConfirmCancelTopSets decides. Yes stops the search and
    // keeps the window with the sets counted so far; No closes it, once the search has stopped.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void prepareTable(int width);
    void searchDone(const TopSetsResult& result);
    void showProgress();
    void amountChanged(int value);
    void cellClicked(const QModelIndex& index);
    void openChart();
    void preview(bool advanced);
    void okClicked();
    QString headerText() const;
    void showHeader();

    const std::vector<TSmallIntArray> draws_;
    const GameShape shape_;
    int k_;
    const int topCount_;
    const int seriesIndex_;
    TopSetsTuning tuning_;
    TopSetsResult result_;
    TableModel* model_ = nullptr;
    QTimer* timer1_ = nullptr;       // starts a search shortly after the window shows or k changes
    QTimer* progressTimer_ = nullptr;
    QPointer<TopSetsSearch> search_;
    bool shownOnce_ = false;
    bool closeWhenDone_ = false;
};

// What the Analysis page calls for Top Pairs (k 2, series 9), Top Triples (k 3, series 10) and Top Sets (k
// CurrentGame.AnyPairNo, series 11): clears CurrentGame.StopRequest, reads the draws of the draws table's view
// (the draw filter's range) with the bonus numbers when the game's "AnalyzeBonus" is on, and shows the top-sets
// window modally. Returns the filled series (also left in Chart1Series[seriesIndex]; the top table of the series
// holds the sets). `anyPairNoChanged` is called when OK stored a new CurrentGame.AnyPairNo.
ChartSeries ShowTopSets(Table& draws, int k, int topCount, int seriesIndex, QWidget* parent,
                        const std::function<void(int)>& anyPairNoChanged = {});
