#pragma once
#include "common/TypedCommands.h"
#include "common/ui/CommandSet.h"
#include "slipprint/SlipRun.h"
#include "wheels/VornSystem.h"
#include "wheels/ui/DockedTab.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class CombTableSink;
class GeneratorRun;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPrinter;
class QProgressBar;
class QSpinBox;
class QTableView;
class TDataModule2;
class TDlgSysFilter;
class TPrnStatusDlg;
class TTicketPanel;
class Table;
class TableModel;
class TypedNumberBoxes;
struct RunOutcome;
struct SystemNumbers;

// What the abbreviated tab asks of the main window; a link left empty is not offered.
struct AbbrTabLinks {
    // The complete/partial systems board ("&Get Numbers from Complete/Partial Panel").
    std::function<const TTicketPanel*()> mainPanel;
    // The suggested system's choice in its options dialog.
    std::function<VornChoice()> suggestedSystemChoice;
    // "Check Hits/&Winning Numbers...": shows the hits tab with "Abbreviated" checked.
    std::function<void()> checkHits;
    // "Sa&ve Settings on Exit" is checked: the numbers are kept per game.
    std::function<bool()> saveSettingsOnExit;
    // "&Print Tickets": the printer dialog; false when it was cancelled.
    std::function<bool()> confirmPrint;
    // The main window's "&Clipboard Functions..." over the tab's rows.
    std::function<void()> clipboardFunctions;
    // The slip layout's panels per slip (TForm1.LoadTicketLayout); 0 when the game's slip has none.
    std::function<int()> slipPanels;
    // The main window's "&Powerball Options..." (Powerball-style games).
    std::function<void()> powerballOptions;
};

#define DRAVIK_ABBR_COMMANDS(X)                                                                                 \
    X(OpenBtn) X(SaveBtn) X(DeleteBtn) X(tbVornSys) X(tbRandomSys) X(BtnGet) X(SetAllBtn) X(RunBtn)             \
    X(PauseContBtn) X(CancelBtn) X(PrintBtn) X(tbPrintDispNum) X(MnFOnTickets) X(ClearAllBtn) X(mnUseFixedNum) \
    X(mnDeleteSelection) X(mnCheckHits) X(mnFilterNumbers) X(mnImportNumbers) X(mnReplaceNumbers)            \
    X(mnPreview) X(mnAdvPreview) X(mnGetNumDraws) X(mnGetNumGrid) X(mnNumbersUsed) X(mnPrintGrid) X(mnExpToCSV) \
    X(mnClipboard) X(mnGetTopNums) X(PmnPaper) X(MnFOnPaper) X(mnPBOptions)
DRAVIK_DECLARE_COMMANDS(AbbrCmd, DRAVIK_ABBR_COMMANDS)

// "Abbreviated Systems": the Performance page's sheet where a player picks standard numbers and a wheeling group
// on `TicketPanel1`, sets the guarantee (G of the picks hit when W winning numbers fall in the group) and either
// searches a system (TAdvanceSystem) or lays a stored one onto the numbers. The rows land in the data module's
// TblAbbr, shown in `AdvMemo`; they are saved to and opened from system files and printed on bet slips. One run
// (a search or a print run) goes at a time, and none while a complete/partial system runs.
class TAdvancedForm : public QWidget, public DockedTab {
    Q_OBJECT
public:
    TAdvancedForm(TDataModule2& module, AbbrTabLinks links = {}, QWidget* parent = nullptr);
    ~TAdvancedForm() override;

    // --- As a docked tab ---------------------------------------------------------------------------------------
    QWidget* sheet() override { return this; }
    QString caption() const override { return QStringLiteral("Abbreviated Systems"); }
    QMenu* menu() const override { return menu_; }
    void prepareForGame(const TTicketPanel* drawEntry, const TTicketPanel* mainPanel) override;
    void gameClosing() override;
    void viewOptionsChanged(const DockedTabLook& look) override;
    void windowResized(int width, int) override { FormResize(width); }
    void windowClosing() override { closing_ = true; }
    void settingsLoaded(const ProgramSettings& settings) override;
    void settingsSaving(ProgramSettings& settings) override;
    void closeTab() override;
    bool releaseRows(RowsLoss loss) override;
    bool printingSlips() const override { return running() && slipRun_.PrintingSlips; }

    // --- What other windows call ----------------------------------------------------------------------------
    void InitializeObjects(const TTicketPanel* mainPanel = nullptr);
    void FormResize(int mainWidth);
    void LoadLastNumbers();
    void SaveLastNumbers();
    // Starts the run the tab is set for: a search, or with the print dialog's mode a print run.
    void StartAbbrRun();
    void SuspendAdvanceSystem(bool suspend);
    // The rows of TblAbbr while its file exists, else 0.
    int AbbrRowCount() const;
    // The numbers the hits tab checks as the abbreviated system.
    SystemNumbers systemNumbers() const;
    bool running() const;
    // Cancels a run and waits for its end.
    void stopRun();

    // --- Commands ------------------------------------------------------------------------------------------
    void RunBtnClick();
    void PauseContBtnClick();
    void CancelBtnClick();
    void PrintBtnClick();
    void BtnGetClick();
    void SetAllBtnClick();
    void tbVornSysClick();
    void tbRandomSysClick();
    void mnUseFixedNumClick(bool fromMenu);
    void ClearAllClick();
    // True when the rows were written to a system file.
    bool SaveBtnClick();
    void OpenBtnClick();
    void DeleteBtnClick();
    void MnMemOnTicketsClick();
    void MnFOnTicketsClick();
    // On paper: Tag 11 the rows of TblAbbr under the system's header, Tag 22 a system file's lines.
    void PmnPaperClick(int tag);
    void DeleteSelectionClick();
    void FilterNumbersClick();
    void ImportNumbersClick();
    void ReplaceNumbersClick();
    void PreviewClick(bool advanced);
    // "&Get Numbers From Draws..." / "Get Nu&mbers From Grid...": the numbers of a draw or of a row become the
    // wheeling group.
    void GetNumbersClick(bool fromDraws);
    void NumbersUsedClick();
    void PrintGridClick();
    void ExportCsvClick();
    // Sets the print-range dialog's limits for m rows.
    void SetPrintRange(int m);

    // --- Parts ---------------------------------------------------------------------------------------------
    TTicketPanel* TicketPanel1() const { return ticketPanel1_; }
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    QLabel* StdLabel() const { return stdLabel_; }
    QLabel* VarLabel() const { return varLabel_; }
    QSpinBox* SpEdGuarHit() const { return spEdGuarHit_; }
    QSpinBox* SpEdWHit() const { return spEdWHit_; }
    QCheckBox* cboSavetoFile() const { return cboSavetoFile_; }
    QCheckBox* CkBoxOptimize() const { return ckBoxOptimize_; }
    QCheckBox* cboxElimSeqNum() const { return cboxElimSeqNum_; }
    QListWidget* lbxDispSetSys() const { return lbxDispSetSys_; }
    QLabel* Panel1() const { return panel1_; }
    QLabel* Panel2() const { return panel2_; }
    QProgressBar* Animate1() const { return animate1_; }
    QTableView* AdvMemo() const { return advMemo_; }
    // The stored systems library, opened at creation; closed when the program has none.
    Table& TblAbbrSys() const { return *tblAbbrSys_; }
    QAction* command(AbbrCmd id) const { return commands_[id]; }
    AbbrTabLinks& links() { return links_; }
    TPrnStatusDlg& printDialog();
    // The print dialog before a listing on paper; true to print. Tests answer it themselves.
    std::function<bool(QPrinter&)> paperDialog;
    SlipRun& slipRun() { return slipRun_; }
    GeneratorRun* currentRun() const { return run_.get(); }

    // --- Steps -------------------------------------------------------------------------------------------------
    void TicketPanel1Click();
    void ClampAbbrInputs();
    void SpEdGuarHitChange();
    void ListStoredSystems();
    void AdvMemoChange();
    void EnableAbbrControls(bool on);
    // A click on Panel2: the table's record count.
    void SetAbbrCombCount();

signals:
    // A run ended and the tab is idle again.
    void runFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCommands();
    void buildSheet();
    QAction* makeCommand(AbbrCmd id, const QString& caption, const QString& hint, int picture);
    void AbbrRunDone(const RunOutcome& outcome);
    void startPrintRun();
    void hideComponents();
    void setPanelMaximum();
    void refreshCounts();
    bool refuseWhileCombinations();
    bool usesFixedNumbers() const;
    Table& table() const;
    QString gameFilter() const;
    // Reads a system file into TblAbbr (the panel and G, W too); false when it was refused.
    bool openSystemFile(const QString& file);

    TDataModule2& module_;
    AbbrTabLinks links_;
    CommandSet<AbbrCmd> commands_;
    QMenu* menu_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    QWidget* toolBar_ = nullptr;
    TTicketPanel* ticketPanel1_ = nullptr;
    QWidget* editPanel_ = nullptr;
    QLabel* stdLabel_ = nullptr;
    QLabel* varLabel_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    TypedNumberBoxes* typedBoxes_ = nullptr;
    QSpinBox* spEdGuarHit_ = nullptr;
    QSpinBox* spEdWHit_ = nullptr;
    QCheckBox* cboSavetoFile_ = nullptr;
    QCheckBox* ckBoxOptimize_ = nullptr;
    QCheckBox* cboxElimSeqNum_ = nullptr;
    QListWidget* lbxDispSetSys_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    QProgressBar* animate1_ = nullptr;
    QTableView* advMemo_ = nullptr;
    QPointer<TableModel> model_;
    Table* tblAbbrSys_ = nullptr;
    QPointer<TPrnStatusDlg> printDialog_;
    QPointer<TDlgSysFilter> filterDialog_;

    SlipRun slipRun_;   // outlives run_, which feeds it
    std::unique_ptr<CombTableSink> sink_;
    std::unique_ptr<GeneratorRun> run_;
    QString printFile_;     // the file of "Print Numbers From File", read by its print run
    QStringList expanded_;  // the lines of the last stored system laid onto the numbers
    SavedRowsMark savedRows_;   // the rows as last written to or read from a system file
    bool clamping_ = false;
    bool closing_ = false;
};
