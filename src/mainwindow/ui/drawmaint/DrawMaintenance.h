#pragma once
#include "data/TableCommit.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"

#include <QObject>
#include <QPointer>
#include <array>

class DrawFieldsPanel;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;
class RecordButtonsPanel;
class TFilterDlg;
class TForm1;
class TNumPanelDlg;
class TTicketPanel;
class Table;
class TableModel;
struct GameSettings;

// The Draw Maintenance page (mode 4): the draw-entry side with the board `TicketPanel2`, the calendar and the
// draw of the day; the draws grid `DBGrid1` over the open game's draws with its record buttons and the draw
// fields under it; inserting, correcting, deleting and undoing draws; the searches of past draws; the draw
// filter (the range-of-draws dialog and the blinking "Filtered" status); the rebuild of the linked bonus game
// after every change of the draws; and the import and clipboard commands. It lives as long as the main window
// and wires the window's commands for all of this. After every change of the draws it tells
// GameSession::drawsChanged (listeners must not ask about refreshing the graphs again: this page does).
class DrawMaintenance : public QObject {
    Q_OBJECT
public:
    explicit DrawMaintenance(TForm1& form);
    ~DrawMaintenance() override;

    // --- Controls ---------------------------------------------------------------------------------------------
    QWidget* content() const { return content_; }
    TTicketPanel* TicketPanel2() const { return ticketPanel2_; }
    QTableView* DBGrid1() const { return grid_; }
    TableModel* gridModel() const { return model_; }
    QLabel* MatchLabel() const { return matchLabel_; }
    QLabel* lblRecNum() const { return lblRecNum_; }
    QLabel* lblDrawNum() const { return lblDrawNum_; }
    QLabel* TP2Label() const { return tp2Label_; }
    QLineEdit* Edit3() const { return edit3_; }
    QLineEdit* Edit4() const { return edit4_; }
    QLineEdit* DBEdit(int n) const;   // 1 DATE, 2 DRAW, 3 and 4 the first two bonus fields
    QDateEdit* DateTimePicker1() const { return picker_; }
    QSpinBox* UpDNoDraws() const { return drawOfDay_; }
    QPushButton* recordButton(int tag) const;   // 1 First .. 7 Last, 5 Undo; 0 Insert
    TFilterDlg* FilterDlg() const { return filterDlg_; }
    TNumPanelDlg* NumPanelDlg() const { return numPanel_; }

    // The last deleted draw, every value in its own field; empty when there is nothing to undo.
    const RowValues& UndoDraw() const { return undoDraw_; }

    // --- Views and status --------------------------------------------------------------------------------------
    // The format of the draws' dates: the game's ("mm/dd/yy" as "dd-mmm-yy") with the dd-mon-yy view option,
    // else the system's short date format cut to two-digit parts.
    QString GetDrawDateFormat() const;
    // The draws view after a game was opened, filtered or refreshed: date format, date index, filter, last draw.
    void TableOnButtonClick();
    // After every post, delete and cancel on the draws table.
    void DrawsChanged();
    // The line and draw-of-the-day labels and the draw fields follow the current draw.
    void SetDrawNumber();

    // --- The entry board and the inserts -------------------------------------------------------------------------
    void TicketPanel2Click();
    // Insert Draw: the next draw date (Tag 3 first takes the Performance board's picks).
    void EnterToDBClick(QObject* sender);
    // Tag 1: date and numbers at the chosen date; Tag 2: the numbers of the selected row.
    void EnterToSelecPosInDBClick(QObject* sender);
    void InsertDateTbtnClick();
    // Replaces the bonus numbers of the selected row by the marked ones.
    void tbInsertSupClick();

    // --- Records ----------------------------------------------------------------------------------------------
    // Tag 1 First, 2 Previous, 3 Delete, 5 Undo, 6 Next, 7 Last.
    void TableBtnClick(int tag);
    void GotoDatebtnClick();
    void tbGotoRowClick();
    void FontSizeSelection(QObject* sender);
    void mnEditRowsClick();

    // --- Searches -----------------------------------------------------------------------------------------------
    // Tag 1: Most Recent Match; Tag 2: Find All Matches (asked through tbFindMatchesClick).
    void tbGotoDrawingClick(int tag);
    void tbFindMatchesClick();

    // --- Filter -------------------------------------------------------------------------------------------------
    void Toolbar1Click(QObject* sender);
    void SetFilterButtons(bool on);
    void TimerFilterTimer();
    bool filterOn() const;

    // --- Linked game, import, clipboard, pop-up menu ------------------------------------------------------------
    // Rebuilds the draws of the game named in `gameName`'s LINKEDGAMES from its bonus values.
    void SyncLinkedGameBonus(const QString& gameName);
    void mnImportDrawsFileClick();
    // "&Update Draws via Internet": the update window, modal; linked games and the open game's view follow
    // what it stored.
    void mnUpdDrawsInternetClick();
    // The Performance page's complete/partial or abbreviated table, or the Draw Maintenance page's draws, as
    // text lines (the abbreviated tab's own clipboard item calls it too).
    void mnClipBoardCombsClick();
    // Shows the grid pop-up's items for the grid that opens it: Tag 2 the draws grid, else a combination grid.
    void PopMenTxtPopup(int gridTag);
    void mnGetNumDrawsClick(QObject* sender);
    void mnGetNumGridClick(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage();
    void wireCommands();
    void placeControls();
    void connectSession();
    // The installed draws table (the data module's TblGame); the grid and its signals follow it.
    Table* draws();
    void bindDraws(Table* table);
    void sizeGridColumns();
    void gridCurrentChanged(int row, int column);
    void gridDoubleClicked(int column);
    void bonusCellChosen(int column);
    void showPanelDlgLabel(int column);
    // After draws were changed by this page: the linked game, the listeners, and (when asked) the graphs.
    void drawsEdited(bool askRefresh);
    void refreshGraphsIfWanted();
    // The draws are written to their file soon after they changed (once for a burst of changes), so that a
    // crash loses none; a failed write keeps the old file and says so.
    void scheduleSave();
    void saveDraws();
    void setInsertEnabled(bool draw, bool bonus);
    void advanceDrawOfDay();
    void restoreFilterAfterInsert(QObject* sender);
    void switchFilterOff();
    void applyFilterToDraws();
    void gameOpened();
    void gameClosed();
    int bonusFieldIndex(int k) const;   // field of the k-th bonus (from 1), -1 when none
    void openGridPopup(const QPoint& pos);

    TForm1& form_;
    QWidget* content_ = nullptr;
    QWidget* panel6_ = nullptr;
    QWidget* panel7_ = nullptr;
    QWidget* pnlMulDraws_ = nullptr;
    QWidget* panelMcDraw_ = nullptr;
    RecordButtonsPanel* buttons_ = nullptr;
    std::array<QPushButton*, 8> recordButtons_{};   // by Tag
    DrawFieldsPanel* panel3_ = nullptr;
    TTicketPanel* ticketPanel2_ = nullptr;
    QTableView* grid_ = nullptr;
    QPointer<TableModel> model_;
    QLabel* matchLabel_ = nullptr;
    QLabel* lblRecNum_ = nullptr;
    QLabel* lblDrawNum_ = nullptr;
    QLabel* tp2Label_ = nullptr;
    QLabel* supLabel_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QLineEdit* edit4_ = nullptr;
    QLineEdit* dbEdits_[4] = {nullptr, nullptr, nullptr, nullptr};
    QDateEdit* picker_ = nullptr;
    QSpinBox* drawOfDay_ = nullptr;
    TFilterDlg* filterDlg_ = nullptr;
    TNumPanelDlg* numPanel_ = nullptr;

    QPointer<Table> bound_;   // the draws table the grid and the handlers follow
    RowValues undoDraw_;
    bool blinkFiltered_ = false;
    bool inserting_ = false;
    bool savePending_ = false;
};
