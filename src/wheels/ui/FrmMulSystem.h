#pragma once
#include "common/TypedCommands.h"
#include "common/ui/CommandSet.h"
#include "wheels/CombinationFilter.h"
#include "wheels/SavedRows.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class GeneratorRun;
class KeepPrinterPage;
struct RunOutcome;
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
// window's filter, in the multi-system table. Shown modally. Its jobs (the generators, the full wheel, printing
// on slips and on paper) are generator runs on their own threads: a button starts one and returns, the rows
// arrive while the window stays responsive, Cancel stops it, and runEnded ends it. While a job runs, k, the
// amount and every command that changes the table or starts another job are disabled.
class TFrmMulSystem : public QDialog {
    Q_OBJECT
public:
    TFrmMulSystem(TDataModule2& module, const MulSystemLinks& links, QWidget* parent = nullptr);
    ~TFrmMulSystem() override;

    MulSystemTable& mulTable() const { return *table_; }
    int SystemSize() const;
    // The window's filter test (the number set, sums, groups, odd/even, runs), without reasons.
    bool CombinationPassesFilter(const TSmallIntArray& combination) const;
    bool JobRunning() const { return run_ != nullptr; }
    // The running job; nullptr when none runs.
    GeneratorRun* run() const { return run_; }
    // Called with every job the window makes, before it starts (tests pause it there).
    void setRunStarting(std::function<void(GeneratorRun&)> hook) { runStarting_ = std::move(hook); }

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
    bool Printing() const { return job_ == Job::SlipPrinting || job_ == Job::PaperPrinting; }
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
    enum class Job { None, Generating, Wheel, SlipPrinting, PaperPrinting };
    void setJobRunning(bool running);
    // Makes `run` the window's job and starts it with `start` (empty, or why it cannot start: told to the user).
    void startJob(GeneratorRun* run, Job job, const std::function<QString()>& start);
    void runEnded(const RunOutcome& outcome);
    bool askStopJob();
    // After the user agreed: the job is cancelled and waited for. False when it could not end now.
    bool stopJobAndWait();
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
    GeneratorRun* run_ = nullptr;   // the running job, a child of the window
    // The printer's page as the user set it, given back when the paper print ends.
    std::unique_ptr<KeepPrinterPage> paperPage_;
    Job job_ = Job::None;
    std::function<void(GeneratorRun&)> runStarting_;
    std::unique_ptr<SlipRun> slipRun_;
    int shownK_ = 0;   // k before the current change
    bool showing_ = false;
    SavedRowsMark ownSavedRows_;
};
