// The Draw Maintenance page's controls, their place in the main window and the commands they serve.
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"

#include "analysis/DrawFilter.h"
#include "analysis/ui/FilterDlg.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "data/DrawDateFormat.h"
#include "data/DrawDates.h"
#include "data/GameSession.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/DrawMaintenancePage.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/drawmaint/DrawPageWidgets.h"
#include "mainwindow/ui/drawmaint/NumPanelDlg.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The record buttons: Tag, name, caption, hint (short|long), theme icon.
struct RecordButton {
    // Key of the button: recordButton() finds it by this value and its click hands the value to
    // TableBtnClick(). It must stay unique within the table, as the lookup stops at the first
    // match.
    int tag;
    // Serves twice: FormControlName(id) becomes the button's object name, by which recordButton()
    // searches, and placeControls() registers the button under the same id.
    FormControl id;
    const char* caption;
    const char* hint;
    const char* icon;
};
// The order of the rows is the order in which the buttons are added to the panel, not that of the
// tags, so rows may be moved without touching the commands. Tag 4 has no row, and recordButton(4)
// gives null.
const RecordButton RecordButtons[] = {
    {1, FormControl::FirstBitBtn, "First", "Go to the first draw", "go-first"},
    {2, FormControl::PriorBitBtn, "Previous", "Previous draw|Go one draw back", "go-previous"},
    {3, FormControl::DeleteBitBtn, "Delete", "Delete draw|Delete selected row (Date & draw)", "edit-delete"},
    {5, FormControl::btnUndo, "&Undo", "Undo Delete|Undo the most recent draw delete ", "edit-undo"},
    {0, FormControl::InsertBitBtn, "Insert", "Insert New Draw", "list-add"},
    {6, FormControl::NextBitBtn, "Next", "Go to the next draw", "go-next"},
    {7, FormControl::LastBitBtn, "Last", "Go to the last draw", "go-last"},
};

// Splits the hint at the bar: the first part becomes the tool tip, the last one the status tip.
// "Previous draw|Go one draw back" gives two texts, "Insert New Draw" gives the same text to both,
// and "|Calendar click ..." leaves the tool tip empty. The unsplit hint stays in the property
// "Hint".
void setHint(QWidget* w, const QString& hint)
{
    w->setProperty("Hint", hint);
    w->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    w->setStatusTip(hint.section(QLatin1Char('|'), -1));
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Makes a display line: it is read-only, so its text changes through code, and a minimum width of
// 0 lets the layout narrow it below its usual size.
QLineEdit* field(QWidget* parent, const char* name, int tag = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setMinimumWidth(0);
    SetTag(e, tag);
    return e;
}
}   // namespace

// The order of the calls matters: placeControls() and wireCommands() use the widgets that
// buildPage() creates. The main window is the QObject parent and so deletes this object.
DrawMaintenance::DrawMaintenance(TForm1& form)
    : QObject(&form)
    , form_(form)
{
    setObjectName(QStringLiteral("DrawMaintenance"));
    buildPage();
    placeControls();
    wireCommands();
    connectSession();
    // These commands store what is marked on the entry board, which is still empty.
    // TicketPanel2Click() enables them once enough numbers are marked.
    for (Cmd id : {Cmd::MnInsertInDB, Cmd::tbEnterToDB2, Cmd::EnterToSelecPosInDB, Cmd::tbInsertDateNum,
                   Cmd::MnInsertDateNum, Cmd::MnInsertNum, Cmd::tbInsertSup, Cmd::MnInsertSup})
        form_.enableCommand(id, false);
    // Insert waits for a complete draw on the board, and Undo has no deleted draw to bring back
    // yet.
    recordButton(0)->setEnabled(false);
    recordButton(5)->setEnabled(false);
}

DrawMaintenance::~DrawMaintenance() = default;

// Builds the page as one row: the entry side with a fixed width and the grid side, which takes the
// remaining width. No draws table is touched here; the grid gets its model later, so the handlers
// connected here must cope with a null model_.
void DrawMaintenance::buildPage()
{
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("DrawMaintenanceContent"));
    form_.drawMaintenancePage()->setContent(content_);
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    // --- Entry side -------------------------------------------------------------------------------------------
    auto* panel6 = new QFrame(content_);
    panel6_ = panel6;
    panel6->setObjectName(QStringLiteral("Panel6"));
    panel6->setFrameShape(QFrame::StyledPanel);
    panel6->setFixedWidth(233);
    auto* entry = new QVBoxLayout(panel6);
    entry->setContentsMargins(2, 2, 2, 2);
    entry->setSpacing(2);

    // The calendar gets a fixed place by setGeometry() instead of a layout; DateRowPanel receives
    // it together with the draw-of-the-day box.
    picker_ = new QDateEdit(QDate::currentDate());
    picker_->setObjectName(QStringLiteral("DateTimePicker1"));
    picker_->setCalendarPopup(true);
    picker_->setDateRange(FirstDrawDate.date(), LastDrawDay.date());
    picker_->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setHint(picker_, QStringLiteral("|Calendar click on it to select a date"));
    picker_->setGeometry(37, 2, 105, picker_->sizeHint().height());
    auto* mulDraws = new QWidget;
    pnlMulDraws_ = mulDraws;
    mulDraws->setObjectName(QStringLiteral("pnlMulDraws"));
    auto* mulRow = new QHBoxLayout(mulDraws);
    mulRow->setContentsMargins(0, 0, 0, 0);
    mulRow->setSpacing(2);
    mulRow->addWidget(label(mulDraws, "Label13", QStringLiteral("Draw #:")));
    drawOfDay_ = new QSpinBox(mulDraws);
    drawOfDay_->setObjectName(QStringLiteral("UpDNoDraws"));
    // The box counts from 1 while the minutes of a day count from 0: EnterToDBClick() sets it to
    // MinutesOfDay(date) + 1, so minute 0 is draw 1 and minute 1439 is draw 1440. A smaller upper
    // limit would clamp late draws to a wrong number.
    drawOfDay_->setRange(1, 1440);
    drawOfDay_->setValue(1);
    setHint(drawOfDay_, QStringLiteral("Select the Draw Number for Date|Select the Draw Number for Date"));
    mulRow->addWidget(drawOfDay_);
    mulDraws->hide();
    auto* panel7 = new DateRowPanel(picker_, mulDraws, panel6);
    panel7_ = panel7;
    panel7->setObjectName(QStringLiteral("Panel7"));
    entry->addWidget(panel7);

    ticketPanel2_ = new TTicketPanel(panel6);
    ticketPanel2_->setObjectName(QStringLiteral("TicketPanel2"));
    // The ClearPanel2 command compares its sender's Tag with this same 2 before it clears the
    // board.
    SetTag(ticketPanel2_, 2);
    ticketPanel2_->SetColumns(6);
    ticketPanel2_->SetAllowDupSelection(true);
    ticketPanel2_->setToolTip(QStringLiteral("Click to select -numbers"));
    // Hidden while no game is open, the board keeps its room, so the fields below it stay in place.
    QSizePolicy boardPolicy = ticketPanel2_->sizePolicy();
    boardPolicy.setRetainSizeWhenHidden(true);
    ticketPanel2_->setSizePolicy(boardPolicy);
    entry->addWidget(ticketPanel2_, 1);
    connect(ticketPanel2_, &TTicketPanel::OnClick, this, &DrawMaintenance::TicketPanel2Click);

    auto* panel8 = new QFrame(panel6);
    panel8->setObjectName(QStringLiteral("Panel8"));
    auto* numbers = new QGridLayout(panel8);
    numbers->setContentsMargins(0, 0, 0, 0);
    numbers->setHorizontalSpacing(2);
    numbers->setVerticalSpacing(1);
    edit3_ = field(panel8, "Edit3", 2);
    supLabel_ = label(panel8, "SupLabel", QStringLiteral("B#"));
    edit4_ = field(panel8, "Edit4", 2);
    tp2Label_ = label(panel8, "TP2Label", QString());
    numbers->addWidget(edit3_, 0, 0);
    numbers->addWidget(supLabel_, 0, 1);
    numbers->addWidget(edit4_, 0, 2);
    numbers->addWidget(tp2Label_, 1, 0, 1, 3);
    // Spare width goes to the third column, which holds the bonus line.
    numbers->setColumnStretch(2, 1);
    supLabel_->hide();
    edit4_->hide();
    entry->addWidget(panel8);
    row->addWidget(panel6);

    // --- Grid side --------------------------------------------------------------------------------------------
    buttons_ = new RecordButtonsPanel;
    buttons_->setObjectName(QStringLiteral("PnlDbButtons"));
    lblRecNum_ = label(buttons_, "lblRecNum", QStringLiteral("Draw #:"));
    setHint(lblRecNum_, QStringLiteral("Line Number|Line Number"));
    buttons_->addItem(lblRecNum_);
    for (const RecordButton& r : RecordButtons) {
        auto* b = new QPushButton(QString::fromLatin1(r.caption), buttons_);
        b->setObjectName(FormControlName(r.id));
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(r.icon)));
        SetTag(b, r.tag);
        setHint(b, QString::fromLatin1(r.hint));
        // The buttons can be reached with the Tab key, but a mouse click leaves the focus where it
        // was, for example in the grid.
        b->setFocusPolicy(Qt::TabFocus);
        buttons_->addItem(b);
        // Insert goes to the same method as the menu commands, which reads the sender's Tag, so
        // the button passes itself. The others need nothing but their tag, which the lambda
        // copies.
        if (r.id == FormControl::InsertBitBtn)
            connect(b, &QPushButton::clicked, this, [this, b] { EnterToDBClick(b); });
        else
            connect(b, &QPushButton::clicked, this, [this, tag = r.tag] { TableBtnClick(tag); });
    }

    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    SetTag(grid_, 2);
    // Cells are not edited in place: a double click goes to gridDoubleClicked() instead, which
    // gets the column and works on the current row.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->setVerticalHeader(new RowNumberHeader(grid_));
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // eventFilter() needs this for the F3 key and for font changes of the grid.
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::customContextMenuRequested, this, &DrawMaintenance::openGridPopup);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { gridDoubleClicked(i.column()); });

    matchLabel_ = label(nullptr, "MatchLabel", QStringLiteral("Match Lbl"));
    lblDrawNum_ = label(nullptr, "lblDrawNum", QStringLiteral("Date Draw #:"));
    setHint(lblDrawNum_, QStringLiteral("Draw Number of the Selected Date|Draw Number of the Selected Date (multiple "
                                        "draws per day)"));
    lblDrawNum_->hide();
    // All four fields must exist before DrawFieldsPanel is built from the array below. The tags 2
    // and 3 of the bonus fields are their field indexes in the draws table, and eventFilter() uses
    // them as such.
    dbEdits_[0] = field(nullptr, "DBEdit1");
    dbEdits_[1] = field(nullptr, "DBEdit2");
    dbEdits_[2] = field(nullptr, "DBEdit3", 2);
    dbEdits_[3] = field(nullptr, "DBEdit4", 3);
    dbEdits_[2]->hide();
    dbEdits_[3]->hide();
    // Read-only line edits have no double-click signal, so the filter catches the event for the
    // two bonus fields.
    for (QLineEdit* e : {dbEdits_[2], dbEdits_[3]})
        e->installEventFilter(this);
    panel3_ = new DrawFieldsPanel(lblDrawNum_, matchLabel_, dbEdits_);
    panel3_->setObjectName(QStringLiteral("Panel3"));

    auto* panelMcDraw = new DrawGridPanel(buttons_, grid_, panel3_, content_);
    panelMcDraw_ = panelMcDraw;
    panelMcDraw->setObjectName(QStringLiteral("PanelMcDraw"));
    // The main window recomputes its layout when the width of this panel changes.
    panelMcDraw->widthChanged = [this] { form_.FormResize(); };
    row->addWidget(panelMcDraw, 1);

    filterDlg_ = new TFilterDlg(&form_);
    numPanel_ = new TNumPanelDlg(&form_);
    numPanel_->hide();
    // The dialog stores the bonus itself. What must follow a change of the draws is done here,
    // without asking about the graphs.
    connect(numPanel_, &TNumPanelDlg::bonusInserted, this, [this] { drawsEdited(false); });
}

// Registers the widgets with the main window under their FormControl ids. A widget added to
// buildPage() that other code asks the window for needs a line here too.
void DrawMaintenance::placeControls()
{
    form_.setControl(FormControl::Panel6, panel6_);
    form_.setControl(FormControl::Edit3, edit3_);
    form_.setControl(FormControl::SupLabel, supLabel_);
    form_.setControl(FormControl::Edit4, edit4_);
    form_.setControl(FormControl::TicketPanel2, ticketPanel2_);
    form_.setControl(FormControl::DateTimePicker1, picker_);
    form_.setControl(FormControl::pnlMulDraws, pnlMulDraws_);
    form_.setControl(FormControl::UpDNoDraws, drawOfDay_);
    form_.setControl(FormControl::PanelMcDraw, panelMcDraw_);
    form_.setControl(FormControl::PnlDbButtons, buttons_);
    form_.setControl(FormControl::DBGrid1, grid_);
    form_.setControl(FormControl::MatchLabel, matchLabel_);
    form_.setControl(FormControl::lblDrawNum, lblDrawNum_);
    form_.setControl(FormControl::DBEdit1, dbEdits_[0]);
    form_.setControl(FormControl::DBEdit2, dbEdits_[1]);
    form_.setControl(FormControl::DBEdit3, dbEdits_[2]);
    form_.setControl(FormControl::DBEdit4, dbEdits_[3]);
    // recordButton() finds the buttons by object name, so this works only after buildPage() has
    // named them.
    for (const RecordButton& r : RecordButtons)
        form_.setControl(r.id, recordButton(r.tag));
}

// Connects the window's commands with the methods of this page. Where several commands share a
// handler that takes the sender, the sender's Tag tells the variants apart, so a command's Tag
// must fit the method it is wired to.
void DrawMaintenance::wireCommands()
{
    TForm1& f = form_;
    f.setCommandHandler({Cmd::tbFilter, Cmd::tbFilter2, Cmd::tbFilter3, Cmd::MnFilter},
                        [this](QObject* s) { Toolbar1Click(s); });
    f.setCommandHandler({Cmd::MnInsertInDB, Cmd::tbEnterToDB2, Cmd::tbEnterDB3, Cmd::mnEnterNumInDB},
                        [this](QObject* s) { EnterToDBClick(s); });
    // "Transfer Numbers to Draw Maintenance" does what its twin button does.
    f.setCommandHandler({Cmd::UpdateDatabase1}, [this](QObject*) {
        if (!CurrentGame.GameLoaded)
            return;
        form_.completeSystems()->CopyPicksToDrawPanel(*form_.completeSystems()->TicketPanel1(), *ticketPanel2_);
        // Pages count from 0; index 3 is this page, the same value as DrawMaintenancePageIndex in
        // DrawMaintenanceEntry.cpp.
        form_.PageControl1()->setCurrentIndex(3);
    });
    // Tag 1 stores date and numbers at the chosen date; any other Tag changes the numbers of the
    // selected row.
    f.setCommandHandler({Cmd::tbInsertDateNum, Cmd::EnterToSelecPosInDB, Cmd::MnInsertDateNum, Cmd::MnInsertNum},
                        [this](QObject* s) { EnterToSelecPosInDBClick(s); });
    f.setCommandHandler({Cmd::InsertDateTbtn, Cmd::MnInsertDate}, [this](QObject*) { InsertDateTbtnClick(); });
    f.setCommandHandler({Cmd::tbInsertSup, Cmd::MnInsertSup}, [this](QObject*) { tbInsertSupClick(); });
    f.setCommandHandler({Cmd::GotoDatebtn, Cmd::MnGotoDate}, [this](QObject*) { GotoDatebtnClick(); });
    f.setCommandHandler({Cmd::tbGotoRow}, [this](QObject*) { tbGotoRowClick(); });
    // Tag 2 takes the way through tbFindMatchesClick(), which asks first; any other Tag searches
    // the most recent match.
    f.setCommandHandler({Cmd::tbGotoDrawing, Cmd::mnRecentMatch, Cmd::mnFindAllMatches},
                        [this](QObject* s) { Tag(s) == 2 ? tbFindMatchesClick() : tbGotoDrawingClick(1); });
    f.setCommandHandler({Cmd::tbFindMatches}, [this](QObject*) { tbFindMatchesClick(); });
    f.setCommandHandler({Cmd::ClearPanel2}, [this](QObject* s) {
        if (Tag(s) == 2)
            ticketPanel2_->ClearPanel();
    });
    f.setCommandHandler({Cmd::mnLargest, Cmd::mnLarge, Cmd::mnNormal, Cmd::mnSmall, Cmd::mnSmallest},
                        [this](QObject* s) { FontSizeSelection(s); });
    f.setCommandHandler({Cmd::mnEditRows1, Cmd::mnEditRows}, [this](QObject*) { mnEditRowsClick(); });
    f.setCommandHandler({Cmd::mnImportDrawsFile, Cmd::ImportDrawsfromafile1},
                        [this](QObject*) { mnImportDrawsFileClick(); });
    f.setCommandHandler({Cmd::mnUpdDrawsInternet, Cmd::tbUpdDrawsInternet},
                        [this](QObject*) { mnUpdDrawsInternetClick(); });
    f.setCommandHandler({Cmd::mnClipBoardCombs}, [this](QObject*) { mnClipBoardCombsClick(); });
    f.setCommandHandler({Cmd::mnGetNumDraws}, [this](QObject* s) { mnGetNumDrawsClick(s); });
    f.setCommandHandler({Cmd::mnGetNumGrid}, [this](QObject* s) { mnGetNumGridClick(s); });
    // The timer belongs to the main window; this page supplies what happens at its ticks.
    connect(f.TimerFilter(), &QTimer::timeout, this, &DrawMaintenance::TimerFilterTimer);

    // The tail of the main board's click handling: the match line goes.
    if (TTicketPanel* main = f.completeSystems() ? f.completeSystems()->TicketPanel1() : nullptr)
        connect(main, &TTicketPanel::OnClick, this, [this] { matchLabel_->clear(); });
    // The combinations grid opens the same pop-up menu, with its own items.
    QTableView* memo = f.completeSystems() ? f.completeSystems()->CombMemo() : nullptr;
    // The menu is attached only while the grid still has Qt's default policy, so a menu handling
    // set elsewhere is left alone.
    if (memo && memo->contextMenuPolicy() == Qt::DefaultContextMenu) {
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QTableView::customContextMenuRequested, this, [this, memo](const QPoint& pos) {
            // The items must be chosen before the menu pops up; 1 stands for a combinations grid,
            // 2 for the draws grid. The position arrives in viewport coordinates, hence the
            // mapping through viewport() and not through the grid.
            PopMenTxtPopup(1);
            form_.PopMenTxt()->popup(memo->viewport()->mapToGlobal(pos));
        });
    }
}

// Counts from 1, the array from 0: DBEdit(3) is dbEdits_[2], the first bonus field. A number
// outside 1 to 4 gives null.
QLineEdit* DrawMaintenance::DBEdit(int n) const { return n >= 1 && n <= 4 ? dbEdits_[n - 1] : nullptr; }

// Turns the tag into an object name through the table and searches the button panel for it. An
// unknown tag gives null, which callers with a tag from outside the table must check.
QPushButton* DrawMaintenance::recordButton(int tag) const
{
    for (const RecordButton& r : RecordButtons)
        if (r.tag == tag)
            return buttons_->findChild<QPushButton*>(FormControlName(r.id));
    return nullptr;
}

bool DrawMaintenance::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the grid does. The zero timer puts off the sizing until the
    // grid has taken the new font; the event itself goes on to the grid.
    if (watched == grid_ && event->type() == QEvent::FontChange)
        QTimer::singleShot(0, this, [this] { sizeGridColumns(); });
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plain F3 opens "go to row" and is consumed; with Shift, Ctrl or Alt the key passes on.
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            tbGotoRowClick();
            return true;
        }
    }
    // A double click on a bonus field acts like one on that bonus cell of the grid's current row.
    if ((watched == dbEdits_[2] || watched == dbEdits_[3]) && event->type() == QEvent::MouseButtonDblClick) {
        // The bonus field numbered by the edit's Tag (2 the first, 3 the second).
        const int fieldIndex = Tag(watched);
        if (model_) {
            // A negative column means that the grid has no column for this field, and then nothing
            // is chosen.
            const int column = model_->columnOfField(fieldIndex);
            if (column >= 0) {
                // With no current row the model reports a negative number; the first row is taken
                // then.
                const int row = std::max(0, model_->currentRow());
                grid_->setCurrentIndex(model_->index(row, column));
                // The field name is set after the grid's current cell has moved and before the
                // double click is handled, so that gridDoubleClicked() finds the field chosen
                // here.
                if (bound_ && fieldIndex < bound_->FieldCount())
                    CurrentGame.SelectedDrawField = bound_->Fields(fieldIndex).FieldName();
                gridDoubleClicked(column);
            }
        }
        // Consumed even without a model, so the line edit does not also select a word.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
