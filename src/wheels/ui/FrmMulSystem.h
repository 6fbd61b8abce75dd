#pragma once
#include "common/TypedCommands.h"
#include "common/ui/CommandSet.h"
#include "wheels/CombinationFilter.h"
#include "wheels/SavedRows.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class JobPump;
class SlipRun;
struct MulFileRow;
class MulSystemTable;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class Table;
class TableModel;
class TDataModule2;
class TDlgSysFilter;
class TFrmHitsAgainstNum;
class TTicketPanel;
class TypedNumberBoxes;

// The pop-up menu of the window's grid.
#define DRAVIK_MULSYS_COMMANDS(X)                                                                              \
    X(mnCheckNumbers) X(mnBonusCol) X(mnPreviewMul) X(mnAdvPrevMul) X(mnExpToCSV) X(mnFilterTbl) X(mnPBOptionM)  \
    X(mnNumberSet) X(mnClipboard) X(mnTopGraphs) X(mnNumbersUsed) X(mnPrintGrid)
DRAVIK_DECLARE_COMMANDS(MulSysCmd, DRAVIK_MULSYS_COMMANDS)

// What the window needs of the main window.
struct MulSystemLinks {
    const TTicketPanel* mainPanel = nullptr;   // the number board whose look the window's board takes
    TDlgSysFilter* filter = nullptr;           // the program's filtering dialog ("Filter Numbers...")
    std::function<void()> printOptions;        // the paper print options
    std::function<void()> printerSetup;        // the main window's printer set-up
    std::function<void()> powerballOptions;    // the Powerball dialog
    std::function<bool()> saveSettingsOnExit;  // "Sa&ve Settings on Exit" is checked
    std::function<bool(QPrinter&)> printDialog;  // the print dialog before a print run; unset: ChoosePrinter
    std::function<void()> hitCriteria;           // the winning-hits criteria dialog
    // The rows as last saved or opened; the host keeps it while the window comes and goes (unset: the window's).
    SavedRowsMark* savedRows = nullptr;
};

// "Multi System Selection for [game]": the window's caption, also the second line of its files.
QString MulSystemCaption(const QString& gameName);
// The window's Save of the multi-system table (k numbers a row, the bonus column written when asked): the save
// dialog in MultiSystems/, then the file. True when the rows were written; the host saves through it while the
// window is closed.
bool SaveMulSystemRows(Table& table, int k, bool withBonus);
// Before the multi-system table's rows go with the game or the program while the window is closed: rows that
// `mark` does not know as saved are saved through the window's Save, or discarded, as the user answers. False
// when the user keeps them (the close is called off).
bool ReleaseMulSystemRows(Table& table, SavedRowsMark& mark, RowsLoss loss);

// "Multi System Selection for [game]": lists of k-number systems, from a random or a suggested-numbers
// generator, the full wheel of the board's standard and variable numbers, or picked by hand, each through the
// window's filter, in the multi-system table. Shown modally; its jobs run on the main thread through a pump
// and stop on the window's Cancel. While a job runs, k, the amount and every command that changes the table are
// disabled.
class TFrmMulSystem : public QDialog {
    Q_OBJECT
public:
    TFrmMulSystem(TDataModule2& module, const MulSystemLinks& links, QWidget* parent = nullptr);
    ~TFrmMulSystem() override;

    MulSystemTable& mulTable() const { return *table_; }
    int SystemSize() const;
    // The window's filter test (the number set, sums, groups, odd/even, runs), without reasons.
    bool CombinationPassesFilter(const TSmallIntArray& combination) const;
    bool JobRunning() const { return pump_ != nullptr; }
    // The running job's pump (tests give it their events); nullptr when none runs.
    JobPump* pump() const { return pump_; }
    // Events for the next job's pump (tests press Cancel from them); unset: the application's.
    void setJobEvents(std::function<void()> events) { jobEvents_ = std::move(events); }

    QAction* command(MulSysCmd id) const { return commands_[id]; }
    QMenu* PopMenTxt = nullptr;

    QSpinBox* SpEdSelect = nullptr;
    QSpinBox* SpEdAmount = nullptr;
    QLabel* lblAmountSys = nullptr;
    QLabel* lblNumSys = nullptr;
    QLabel* lblSysCount = nullptr;
    QPushButton* btnPrnSetup = nullptr;
    QPushButton* btnPrnOptions = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnClearAll = nullptr;
    QPushButton* btnClearLast = nullptr;
    QPushButton* btnClearSelection = nullptr;
    QPushButton* btnPrintNumbers = nullptr;
    QPushButton* btnPrintCoupons = nullptr;
    QPushButton* btnRandom = nullptr;
    QPushButton* btnRunVorn = nullptr;
    QPushButton* btnRunMultWheel = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnClose = nullptr;
    QProgressBar* Animate1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TDlgSysFilter* filterPanel = nullptr;   // the filter's controls, inside GroupBox1
    QLabel* pnlPicksInfo = nullptr;
    TTicketPanel* TPnlMulSys = nullptr;
    QLineEdit* edPicks1 = nullptr;
    QLineEdit* edPicks2 = nullptr;
    QLabel* pnlTotalCombs = nullptr;
    QTableView* MemMulSys = nullptr;
    // "Check Hits Against Numbers Displayed", made with the window.
    TFrmHitsAgainstNum* FrmHitsAgainstNum = nullptr;

    void btnRunVornClick(bool vorn);
    void btnRunMultWheelClick();
    void btnCancelClick();
    void btnClearClick(int tag);
    void MemMulSysChange();
    // Files: save the table, open a file into it, import combinations from a text file.
    // True when the rows were written.
    bool btnSaveClick();
    void btnOpenClick();
    void ImportNumsClick();
    // Printing: every row a panel on bet slips, or a listing on paper.
    void btnPrintCouponsClick();
    void btnPrintNumbersClick();
    bool Printing() const { return printing_; }
    // "Check Hits/&Winning Numbers...": the hits window, while the table has rows.
    void mnCheckNumbersClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void FormShow();
    void FormHide();
    void SpEdSelectChange();
    void SpEdAmountChange();
    void TPnlMulSysClick();
    void mnPreviewMulClick();
    void mnAdvPrevMulClick();
    void renewFilter(bool resetSums);
    void PopMenTxtPopup();
    void setJobRunning(bool running);
    bool askStopJob();
    qint64 systemTotal(int k) const;
    void mnBonusColClick();
    void mnNumberSetClick();
    void mnFilterTblClick();
    void mnClipboardClick();
    void mnNumbersUsedClick();
    void mnExpToCSVClick();
    void MemMulSysCellClick();
    void updateTableCommands();
    bool confirmPrinter(QPrinter& printer, const QString& documentName);
    // Appends rows read from a file (numbers texts as the game writes them) in one step where possible.
    void appendFileRows(const std::vector<MulFileRow>& rows);
    SavedRowsMark& savedRows() { return links_.savedRows ? *links_.savedRows : ownSavedRows_; }
    // k changes over rows: true when they may go (saved now, discarded, or saved before and confirmed).
    bool rowsMayGo();

    TDataModule2& module_;
    MulSystemLinks links_;
    MulSystemTable* table_ = nullptr;
    TableModel* model_ = nullptr;
    TypedNumberBoxes* typed_ = nullptr;
    CommandSet<MulSysCmd> commands_;
    JobPump* pump_ = nullptr;
    std::function<void()> jobEvents_;
    std::unique_ptr<SlipRun> slipRun_;
    bool printing_ = false;   // a print run holds the pump
    int shownK_ = 0;   // k before the current change
    bool showing_ = false;
    SavedRowsMark ownSavedRows_;
};
