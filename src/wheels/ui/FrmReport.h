#pragma once
#include "common/TypedCommands.h"
#include "common/ui/CommandSet.h"
#include "data/ui/PrintDlg.h"
#include "wheels/ui/DockedTab.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class ElidedLabel;
class HitsChart;
class QChartView;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class QToolButton;
class TDataModule2;
class TableModel;

// What the report tab asks of the main window; a link left empty is not offered.
struct ReportTabLinks {
    std::function<void(QChartView* chart)> printChart;   // the main window's chart printing
    ListingPrintHooks listing;                            // the printer of "&Print Report"
};

#define DRAVIK_REPORT_COMMANDS(X)                                                                               \
    X(btnOpenReport) X(btnSaveReport) X(btnDeleteReport) X(btnCloseReport) X(tbShowReport) X(tbShowChart)     \
    X(mnPrintReport) X(mnPrintChart) X(btnPreviewReport) X(btnAdvPreview)
DRAVIK_DECLARE_COMMANDS(ReportCmd, DRAVIK_REPORT_COMMANDS)

// "Hits Reports": the Performance page's sheet that shows a hit report (the data module's TblReport) as a grid
// or as the bar chart of its totals row, and opens, saves, deletes, previews and prints reports of the report
// folder. Its top menu `mnReportMainMenu` stands in the menu bar while the sheet shows.
class TFrmReport : public QWidget, public DockedTab {
    Q_OBJECT
public:
    enum ViewTag { GridView = 1, ChartView = 2 };

    TFrmReport(TDataModule2& module, ReportTabLinks links = {}, QWidget* parent = nullptr);
    ~TFrmReport() override;

    // --- As a docked tab ---------------------------------------------------------------------------------------
    QWidget* sheet() override { return this; }
    QString caption() const override { return QStringLiteral("Hits Reports"); }
    QMenu* menu() const override { return menu_; }
    void prepareForGame(const TTicketPanel*, const TTicketPanel*) override { InitializeObjects(); }
    void gameClosed() override;
    void performancePageChanged(int tab) override;
    void viewOptionsChanged(const DockedTabLook& look) override;
    void closeTab() override;

    // The file of the last report written (cleared when the game closes).
    QString LastReportFile() const { return lastReportFile_; }
    void setLastReportFile(const QString& file) { lastReportFile_ = file; }

    // Opens the last report when its file exists, and shows it.
    void InitializeObjects();
    void RefreshReportView();

    // --- Commands ------------------------------------------------------------------------------------------
    void btnOpenReportClick();
    void btnSaveReportClick();
    void btnDeleteReportClick();
    void deleteReports(const QStringList& files);
    void btnCloseReportClick();
    void ShowView(int tag);
    void PrintReportClick();
    void PrintChartClick();
    void btnPreviewReportClick();
    void btnAdvPreviewClick();

    // --- State ---------------------------------------------------------------------------------------------
    int view() const { return view_; }
    QTableView* grid() const { return grid_; }
    HitsChart* chart() const { return chart_; }
    ElidedLabel* lblRepName() const { return lblRepName_; }
    // The system's description as the tab shows it (lines separated by CR LF).
    QString systemText() const { return systemText_; }
    QPlainTextEdit* lblSystem() const { return lblSystem_; }
    QAction* command(ReportCmd id) const { return commands_[id]; }
    QToolButton* toolButton(ReportCmd id) const { return commands_.button(id); }
    // A click on a grid cell: its hint; on a column title: the rows in that column's order.
    void gridCellClicked(int row, int column);
    void sortByColumn(int column);

private:
    void buildCommands();
    void buildSheet();
    QAction* makeCommand(ReportCmd id, const QString& caption, const QString& hint, int picture);
    // Opens the file in TblReport; false, said and closed, when it cannot be read or shown.
    bool loadReport(const QString& file);
    void openReportFile(const QString& file);
    void chartCurrentRow();
    void setSystemText(const QString& text);
    void sizeColumns();
    QString reportFolder() const;
    QString fileFilter() const;
    bool reportOpen() const;

    TDataModule2& module_;
    ReportTabLinks links_;
    CommandSet<ReportCmd> commands_;
    QMenu* menu_ = nullptr;
    QWidget* toolBar_ = nullptr;
    ElidedLabel* lblRepName_ = nullptr;
    QPlainTextEdit* lblSystem_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QTableView* grid_ = nullptr;
    HitsChart* chart_ = nullptr;
    QPointer<TableModel> model_;
    QString lastReportFile_;
    QString systemText_;
    int view_ = GridView;
};

// A small box that says a long step is under way (the report tab's deletions): borderless, an indeterminate bar,
// centred on the window it is shown over.
class TAnimForm : public QDialog {
    Q_OBJECT
public:
    explicit TAnimForm(QWidget* over);
    // `step` runs once the box has been painted, from the event loop, so the user sees it while the step works.
    void runOnceShown(std::function<void()> step) { step_ = std::move(step); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> step_;
};
