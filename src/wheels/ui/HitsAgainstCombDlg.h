#pragma once
#include "common/GameShape.h"
#include "common/TypedCommands.h"
#include "common/ui/CommandSet.h"
#include "data/ui/PrintDlg.h"
#include "wheels/HitsTable.h"
#include "wheels/ui/DockedTab.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ElidedLabel;
class HitsChart;
class QAction;
class QActionGroup;
class QChartView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class QTableView;
class QToolButton;
class TDataModule2;
class TMatchesDlg;
class TTicketPanel;
class HitReportRun;
class Table;
class TableModel;
class TypedNumberBoxes;

// The numbers a wheeling system was built from, as the window that owns it shows them.
struct SystemNumbers {
    QString standard;   // numbers texts
    QString variable;
    int standardCount = 0;
    int variableCount = 0;
    QString total;      // the owner's total text ("924 Combinations"); empty: the table's row count
    bool fixedNumbers = true;   // the abbreviated tab's "Use Fixed Numbers"
    int guarantee = 0;          // an abbreviated system's numbers guaranteed to hit
};

// What the hits tab asks of the windows around it; a link left empty is not offered.
struct HitsTabLinks {
    std::function<SystemNumbers()> completeSystem;      // the main window's number panel and total label
    std::function<SystemNumbers()> abbreviatedSystem;   // the abbreviated systems tab
    std::function<void(TTicketPanel& panel)> transferToDrawMaintenance;   // the picks to the draw entry
    std::function<void(QChartView* chart)> printChart;  // the main window's chart printing
    std::function<bool()> bonusInAnalysis;               // "&Include Bonus Numbers In Analysis" is checked
    ListingPrintHooks listing;                           // the printer of "Print Grid"
};

// The hits tab's commands: its top menu's items (the chart ones and three shown on its tool bar too) and its
// grid's pop-up items.
#define DRAVIK_HITS_COMMANDS(X)                                                                                 \
    X(mnHitGraph) X(mnGraphPerf) X(tbFindMatches) X(tbTransferToDBM) X(mnPrintChart) X(mnGetNumDraws)          \
    X(mnGetNumGrid) X(mnExpToCSV) X(mnSearchOptions) X(mnFilterOnValue) X(mnFilterOff) X(mnPreview)           \
    X(mnAdvPreview) X(tbReportGraph) X(tbShowRep) X(tbRunReport) X(mnFilter) X(mnPrintGrid)
DRAVIK_DECLARE_COMMANDS(HitsCmd, DRAVIK_HITS_COMMANDS)

// "Hits Against Combinations ": the Performance page's sheet that checks winning numbers against every
// combination of a wheeling system (the complete/partial table, the abbreviated table, or a system file loaded
// into TblHits). Each change of the winning numbers on `TicketPanel4` writes every row's HIT and draws how many
// rows reached each hit total; Find Matches steps through the rows that meet the winning-hits criteria. The
// widget is the sheet `tabHits`; its top menu `mnHitsMainMenu` stands in the menu bar while the sheet shows.
class THitsAgainstCombDlg : public QWidget, public DockedTab {
    Q_OBJECT
public:
    enum class Source { Complete, Abbreviated, File };
    // Chart Tags of the tool buttons and menu items.
    enum ChartTag { HitsChartTag = 1, ReportChartTag = 2, PerformanceChartTag = 3 };

    THitsAgainstCombDlg(TDataModule2& module, TMatchesDlg& criteria, HitsTabLinks links = {},
                        QWidget* parent = nullptr);
    ~THitsAgainstCombDlg() override;

    QMenu* mnHitsMainMenu() const { return menu_; }

    // --- As a docked tab ---------------------------------------------------------------------------------------
    QWidget* sheet() override { return this; }
    QString caption() const override { return windowTitle(); }
    QMenu* menu() const override { return menu_; }
    void prepareForGame(const TTicketPanel* drawEntry, const TTicketPanel* mainPanel) override;
    void gameClosing() override;
    void gameClosed() override;
    void performancePageChanged(int tab) override { PerformancePageChanged(tab); }
    void viewOptionsChanged(const DockedTabLook& look) override;
    void closeTab() override { FormDestroy(); }

    // --- What the main window calls ----------------------------------------------------------------------
    // Prepares the sheet for the open game (or for none): the board copies the draw-entry board's set-up (the
    // game's own when none is given) and the main board's hint, then the checked source is bound again.
    void InitializeObjects(const TTicketPanel* drawEntryPanel = nullptr, const TTicketPanel* mainPanel = nullptr);
    // Binds the sheet to the checked source and checks the winning numbers again.
    void SelectCheckedSystem();
    // The Performance sub-page changed: on this sheet the source is bound again, HIT shown and the menu shown;
    // elsewhere the filter is switched off, the menu hidden and HIT hidden where that page hides it.
    void PerformancePageChanged(int page);
    // "Check Hits/Winning Numbers..." of the window that holds the source's rows: the source is checked and bound
    // (its rows may have changed), its button focused when showing. While a report runs the sheet keeps the
    // report's system.
    void CheckSystem(Source source);
    // The game is closing: the grid lets go of the table.
    void DetachCheckedTable();
    // The program ends: TblHits and its file go.
    void FormDestroy();
    // The main window's view options: flat board buttons and the charts' look.
    void AdjustViewOptions(bool flatButtons, const QColor& gradientStart, const QColor& gradientEnd,
                           const QColor& title);

    // --- Commands ------------------------------------------------------------------------------------------
    void TicketPanel4Click();
    void ShowChart(int tag);
    void tbFindMatchesClick();
    void FindMatches();
    void rdoFileClick();
    void RadioSystemClick(Source source);
    void tbTransferToDBMClick();
    void PrintChartClick();
    void GetNumbersFromDrawsClick();
    void GetNumbersFromGridClick();
    void ExportToCsvClick();
    void WinningHitsOptionsClick();
    void FilterOnSelectedValueClick();
    void FilterOffClick();
    void PreviewClick();
    void AdvancedPreviewClick();
    void FilterClick();
    void PrintGridClick();
    // "&Run Hits Report": starts the report over the draws, or offers to cancel the one running.
    void RunReportClick();
    // "&Show Report".
    void btnShowRepClick();

    // --- The hit report ------------------------------------------------------------------------------------
    bool reportRunning() const;
    // The run in hand or the last one (nullptr before the first).
    HitReportRun* reportRun() const { return report_.get(); }
    // The totals of the last run (the "Total Hits" chart).
    const std::vector<qint64>& reportTotals() const { return reportTotals_; }
    // The description of the checked system written with a report of `rows` combinations.
    QString reportInfo(int rows) const;

signals:
    // A report was written to this file.
    void reportWritten(const QString& fileName);
    // "&Show Report": the report tab is to show the last report.
    void showReportRequested();

public:

    // --- State ---------------------------------------------------------------------------------------------
    Source checkedSource() const;
    Table* CheckedTable() const { return checkedTable_; }
    const HitTotals& lastTotals() const { return totals_; }
    QString CheckedFileName() const { return checkedFileName_; }
    // The history of the filters used, shared with every filter window.
    QStringList filterHistory() const;

    TTicketPanel* TicketPanel4() const { return ticketPanel4_; }
    QTableView* MemoHits() const { return memoHits_; }
    HitsChart* chart() const { return chart_; }
    QLineEdit* edPicks() const { return edPicks_; }
    QLineEdit* edBonus() const { return edBonus_; }
    QRadioButton* sourceButton(Source source) const;
    // The tool button that shows a command (tbHitGraph for mnHitGraph...); nullptr for the menu-only ones.
    QToolButton* toolButton(HitsCmd id) const { return commands_.button(id); }
    QAction* command(HitsCmd id) const { return commands_[id]; }
    QMenu* gridMenu() const { return gridMenu_; }
    // Enables the grid menu's items for the table's state, as its pop-up does.
    void updateGridMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSheet();
    void fitGrid();
    void buildCommands();
    QToolButton* addButton(HitsCmd id, const QString& name);
    QAction* makeCommand(HitsCmd id, const QString& caption, const QString& hint, const QString& glyph,
                         const char* themeIcon = nullptr);
    void bindGrid(Table* table);
    void sizeGridColumns();
    void showSystemNumbers(const SystemNumbers& numbers, bool variableOnly);
    void showTotals(const HitTotals& totals);
    void showReportTotals();
    void showChartOfTag();
    void setReportRunning(bool running);
    // The run has counted more draws: the gauge, the status, now and then the board and the charts.
    void reportProgress();
    void reportEnded();
    void gridCurrentChanged(int row, int column);
    void setTotalText(const QString& text);
    void returnToLastSource();
    void checkSource(Source source);
    GameShape shape() const;
    QString winningNumbersText() const;
    QString tableTotalText(Table& table) const;
    void setUpBoard(const TTicketPanel* drawEntryPanel, const TTicketPanel* mainPanel);

    TDataModule2& module_;
    TMatchesDlg& criteria_;
    HitsTabLinks links_;

    CommandSet<HitsCmd> commands_;
    QMenu* menu_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    QActionGroup* chartGroup_ = nullptr;
    QWidget* toolBar_ = nullptr;
    QGroupBox* sourceGroup_ = nullptr;
    QRadioButton* rdoComplete_ = nullptr;
    QRadioButton* rdoAbbrev_ = nullptr;
    QRadioButton* rdoFile_ = nullptr;
    ElidedLabel* lblMain_ = nullptr;
    ElidedLabel* totLabel_ = nullptr;
    ElidedLabel* lblStatus_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* stdAmtLbl_ = nullptr;
    QLabel* varAmtLbl_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    HitsChart* chart_ = nullptr;
    TTicketPanel* ticketPanel4_ = nullptr;
    QLineEdit* edPicks_ = nullptr;
    QLineEdit* edBonus_ = nullptr;
    TypedNumberBoxes* typedBoxes_ = nullptr;
    QTableView* memoHits_ = nullptr;
    QProgressBar* gaugeHit_ = nullptr;
    QPointer<TableModel> gridModel_;

    Table* checkedTable_ = nullptr;
    Source lastSource_ = Source::Complete;
    QString checkedFileName_;
    QString checkedFileStdNumbers_;
    QString checkedFileVarNumbers_;
    bool fileLoaded_ = false;
    int shownChart_ = HitsChartTag;
    HitTotals totals_;
    bool computing_ = false;
    std::unique_ptr<HitReportRun> report_;
    std::vector<qint64> reportTotals_;
    qint64 lastReportPaint_ = 0;
    int gridWidth_ = 80;   // the grid's columns side by side
};
