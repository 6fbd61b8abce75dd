#pragma once
#include "slipprint/SlipRun.h"

#include <QObject>
#include <QString>
#include <QPointer>
#include <functional>
#include <memory>

class CombTableSink;
class PerformanceChart;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class TCombinationsThread;
class TDataModule2;
class TForm1;
class TTicketPanel;
class TypedNumberBoxes;
class Table;
class TableModel;
struct RunOutcome;
struct TGame;

// The complete/partial systems sheet of the Performance page (page 0 of PageControl2): the number panel
// `TicketPanel1` and what it shows of its picks, the generator run with pause, cancel and its end, the system
// file of a run, printing a run on bet slips, the suggested and random systems, the transfer of the picks to
// the draw entry, the performance chart `Chart2` and the grid `CombMemo` of TblComb. It lives as long as the
// main window and wires the window's commands for all of this.
class CompleteSystems : public QObject {
    Q_OBJECT
public:
    explicit CompleteSystems(TForm1& form);
    ~CompleteSystems() override;

    TTicketPanel* TicketPanel1() const { return ticketPanel1_; }
    PerformanceChart* Chart2() const { return chart2_; }
    QTableView* CombMemo() const { return combMemo_; }
    // The texts of the standard and the variable numbers above the grid.
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    QLabel* TotalCombLabel() const { return totalCombLabel_; }
    // The run's progress in the status bar: rows done / total, shown while a run goes on.
    QProgressBar* RunProgress() const { return progress_; }
    // The running run, or the last one (ended); nullptr before the first.
    TCombinationsThread* CombThread() const { return run_.get(); }
    // The print run of the sheet's runs on bet slips.
    SlipRun& slipRun() { return slipRun_; }
    // The running or last run was asked to cancel.
    bool cancelRequested() const;

    // The print dialog before a print run on bet slips; true when confirmed. The program's asks for the slip
    // printer; tests answer it themselves.
    std::function<bool()> confirmPrint;
    // The next run shows its combinations page by page on the Quick Pick Center's sheet ("Calculated
    // Numbers"); cleared when a run ends or is cancelled.
    bool calculatedMode = false;
    // Shows a page of the calculated display (the Quick Pick Center's sheet); the run holds until resumed.
    std::function<void(const TSmallIntArray& numbers, const QString& statusText)> showCalculatedPage;

    // --- The panel -----------------------------------------------------------------------------------------
    // After every change of the panel's picks: texts, sums, counts and the commands that follow them.
    void TicketPanel1Click();
    void ClearP1ToolButtonClick(QObject* sender);
    void tbPreSelectedWheelClick();
    void tbRandomSysClick();
    void tbTransferToDBMClick(QObject* sender);
    void CopyPicksToDrawPanel(TTicketPanel& from, TTicketPanel& to);
    // The number of combinations of the system over the picks (decimal digits; any size), and its label text.
    QString SystemSize(const TSmallIntArray& standard, const TSmallIntArray& variable) const;
    QString SystemSizeText(const TSmallIntArray& standard, const TSmallIntArray& variable) const;

    // --- The run ---------------------------------------------------------------------------------------------
    void CombButtonClick(QObject* sender);
    void TBStopCombClick();
    void SuspendCombinations(bool on);
    void tbCancelCombClick();
    // The end of a run: flags cleared, buttons back, the panel and the grid's commands refreshed.
    void CombinationsDone();
    bool running() const;
    // After a confirmed cancel: returns once the run has ended (its end handling runs meanwhile, with an event
    // loop); without a run, the end handling.
    void finishCancelledRun();
    void PrintClick(QObject* sender);
    // Panels per slip of a game from its slip layout; 0 for a game without panels on its slip.
    static int SlipPanelsOfLayout(const TGame& game);

    // --- The table and the chart -------------------------------------------------------------------------------
    // Tag 1: the complete/partial table emptied.
    void All_3_and_4_Clicks(QObject* sender);
    void tbSaveClick();
    void mnLineNoClick();
    void CombMemoChange();
    int CombsFileCount();
    void tbCheckPerfClick();
    // After a game opened: the performance chart shown.
    void ShowPerformanceChart();

private:
    void buildSheet();
    void wireCommands();
    // Hands the window the controls it lays out.
    void placeControls();
    // Binds the grid and the run's sink to the data module's TblComb once it exists; nullptr without one.
    Table* combTable();
    void sizeCombColumns();
    // The grid's width for the window's outer width.
    void sizeCombMemo(int windowWidth);
    // The window's chart look (gradient, title colour) on Chart2.
    void applyChartLook();
    void runEnded(const RunOutcome& outcome);
    // The run's rows done against its total, in the status bar.
    void showProgress(qint64 rowsStored, qint64 total);
    // The run could not start: buttons and print flags as before the command.
    void abandonStart();
    void drawPerformanceChart();

    TForm1& form_;
    TTicketPanel* ticketPanel1_ = nullptr;
    PerformanceChart* chart2_ = nullptr;
    QTableView* combMemo_ = nullptr;
    QWidget* panel1_ = nullptr;
    QLabel* label1_ = nullptr;   // their texts shorten rather than widen the window
    QLabel* label2_ = nullptr;
    QLabel* stdLabel_ = nullptr;
    QLabel* varLabel_ = nullptr;
    QLabel* totalCombLabel_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QCheckBox* saveToFile_ = nullptr;
    QProgressBar* progress_ = nullptr;   // in the status bar while a run goes on
    TypedNumberBoxes* typedBoxes_ = nullptr;
    int windowWidth_ = 0;

    TDataModule2* module_ = nullptr;   // the data module the grid and sink are bound to
    QPointer<TableModel> combModel_;
    std::unique_ptr<CombTableSink> sink_;
    SlipRun slipRun_;   // outlives run_, which feeds it
    std::unique_ptr<TCombinationsThread> run_;
    bool refreshingGrid_ = false;
};
