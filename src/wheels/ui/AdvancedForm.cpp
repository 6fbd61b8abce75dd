/*
 * Runs the abbreviated-systems tab: the player marks numbers on a board, sets a guarantee, and
 * gets the rows of a wheel in a table shown by a grid. Changed inputs pass through
 * TicketPanel1Click or SpEdGuarHitChange, which settle the limits and list the stored wheels that
 * fit. RunBtnClick then lays out a stored wheel at once or has StartAbbrRun start a run, which
 * ends in AbbrRunDone. During a run EnableAbbrControls keeps the inputs and row commands locked.
 * These steps share CurrentGame, slipRun_ and the clamping_ flag, and a run must be stopped before
 * the form goes.
 */
#include "wheels/ui/AdvancedForm.h"

#include "common/ui/RowsGrid.h"
#include "common/Combinatorics.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/IntegerDisplay.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/CommandButton.h"
#include "common/ui/CommandPictures.h"
#include "common/ui/WindowRoutines.h"
#include "data/ClipboardLines.h"
#include "data/DataModule.h"
#include "data/SettingsProgram.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TopNumbersDlg.h"
#include "wheels/AdvanceSystem.h"
#include "wheels/CombTableSink.h"
#include "wheels/DigitPicksText.h"
#include "wheels/RandomSystem.h"
#include "wheels/StoredSystems.h"
#include "wheels/SystemFile.h"
#include "wheels/SystemFileChoice.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/TabCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int ButtonSize = 25;
const QString CalculateSystemText = QStringLiteral("Calculate System");

// C(n, r - f) as the windows show counts; 0 when the numbers cannot fill a row.
QString CompleteCountText(int f, int n, int r)
{
    // Also the gate for running: TicketPanel1Click and EnableAbbrControls compare this text with
    // "0". With r = 6, 2 standard and 8 variable numbers give C(8, 4) = 70; 2 and 3 make just 5
    // numbers, so "0".
    if (f + n < r || r - f < 0)
        return QStringLiteral("0");
    return IntegerDisplayText(QString::fromStdString(BigCombinationCount(n, r - f).get_str()));
}

QString PicksLabel(int count, const QString& heading, const TSmallIntArray& picks)
{
    // The even numbers are what the odd count leaves. For 3, 8 and 10 the label ends in "(Sum:
    // 21), (1 odd / 2 even)".
    const int odd = CountOddNumbers(picks);
    return QString::number(count) + heading + QStringLiteral(" - (Sum: ") + QString::number(SumOfNumbers(picks)) +
           QStringLiteral("), (") + QString::number(odd) + QStringLiteral(" odd / ") +
           QString::number(picks.Count() - odd) + QStringLiteral(" even)");
}
}

TAdvancedForm::TAdvancedForm(TDataModule2& module, AbbrTabLinks links, QWidget* parent)
    : QWidget(parent), module_(module), links_(std::move(links))
{
    setObjectName(QStringLiteral("tabAbbrSys"));
    setWindowTitle(caption());
    // The order matters: buildSheet makes its buttons from the commands, the sink needs the form's
    // table, and hideComponents touches the tool bar, menu, board and labels that the two build
    // steps create.
    buildCommands();
    buildSheet();
    sink_ = std::make_unique<CombTableSink>(module_, table());
    tblAbbrSys_ = new Table(this);
    // The result is not tested here: ListStoredSystems asks whether the table is open, and without
    // it offers just the calculated system.
    OpenStoredSystems(*tblAbbrSys_, StoredSystemsFile());
    hideComponents();
}

TAdvancedForm::~TAdvancedForm()
{
    // A run writes through sink_ and refers to slipRun_, both members of this form, so it has to
    // end before they are destroyed.
    stopRun();
    // The menu stands in the main window's menu bar, which does not own it.
    delete menu_;
}

Table& TAdvancedForm::table() const { return *module_.TblAbbr; }

QAction* TAdvancedForm::makeCommand(AbbrCmd id, const QString& caption, const QString& hint, int picture)
{
    // Registered under its id, so that the rest of the form reaches the action through
    // commands_[id]. A negative picture means no icon.
    QAction* a = commands_.add(id, new QAction(caption, this));
    if (picture >= 0)
        a->setIcon(CommandPictureIcon(static_cast<CommandPicture>(picture)));
    SetCommandHint(a, hint);
    return a;
}

void TAdvancedForm::buildCommands()
{
    using P = CommandPicture;
    // Read once while the commands are built, so the hints keep the printer name of that moment.
    const QString printer = QStringLiteral(" (\\") + CurrentPrinterName() + QStringLiteral(")");
    auto on = [this](QAction* a, auto slot) { connect(a, &QAction::triggered, this, slot); };
    on(makeCommand(AbbrCmd::OpenBtn, QStringLiteral("&Open a Wheeling System File"),
                   QStringLiteral("Open a saved wheeling system file|"), int(P::Open)),
       [this] { OpenBtnClick(); });
    on(makeCommand(AbbrCmd::SaveBtn, QStringLiteral("&Save"), QStringLiteral("Save displayed wheeling system file|"),
                   int(P::Save)),
       [this] { SaveBtnClick(); });
    on(makeCommand(AbbrCmd::DeleteBtn, QStringLiteral("&Delete a Wheeling System File"),
                   QStringLiteral("Delete a wheeling system file|"), int(P::Clear)),
       [this] { DeleteBtnClick(); });
    on(makeCommand(AbbrCmd::tbVornSys, QStringLiteral("&Suggested System"),
                   QStringLiteral("Vorn numbers|Suggested calculated numbers to play by Dravik"), int(P::Predictions)),
       [this] { tbVornSysClick(); });
    on(makeCommand(AbbrCmd::tbRandomSys, QStringLiteral("Random &Wheeling System"),
                   QStringLiteral("Random wheeling system|"), int(P::Random)),
       [this] { tbRandomSysClick(); });
    on(makeCommand(AbbrCmd::BtnGet, QStringLiteral("&Get Numbers from Complete/Partial Panel"),
                   QStringLiteral("Get Numbers from Complete/Partial Systems|"), int(P::Transfer)),
       [this] { BtnGetClick(); });
    on(makeCommand(AbbrCmd::SetAllBtn, QStringLiteral("Set &All"), QStringLiteral("Set all Variable numbers|"),
                   int(P::Sets)),
       [this] { SetAllBtnClick(); });
    on(makeCommand(AbbrCmd::RunBtn, QStringLiteral("&Run"), QStringLiteral("Run wheeling system"), int(P::Run)),
       [this] { RunBtnClick(); });
    on(makeCommand(AbbrCmd::PauseContBtn, QStringLiteral("Pa&use"), QStringLiteral("Pause/Continue wheeling system|"),
                   int(P::Pause)),
       [this] { PauseContBtnClick(); });
    on(makeCommand(AbbrCmd::CancelBtn, QStringLiteral("&Cancel"), QStringLiteral("Cancel wheeling system|"),
                   int(P::Cancel)),
       [this] { CancelBtnClick(); });
    on(makeCommand(AbbrCmd::PrintBtn, QStringLiteral("&Print Tickets"),
                   QStringLiteral("Generate & Print combinations on tickets|Generate & Print combinations on tickets") +
                       printer,
                   int(P::Ticket)),
       [this] { PrintBtnClick(); });
    on(makeCommand(AbbrCmd::tbPrintDispNum, QStringLiteral("On &Tickets"),
                   QStringLiteral("Print displayed numbers on tickets|Print displayed numbers on tickets") + printer,
                   int(P::Print)),
       [this] { MnMemOnTicketsClick(); });
    // PmnPaperClick serves two commands and tells them apart by its argument: 11 for the displayed
    // numbers here, 22 for a system file below.
    on(makeCommand(AbbrCmd::PmnPaper, QStringLiteral("On &Paper"),
                   QStringLiteral("Print numbers on sheet|Print numbers on sheet") + printer, int(P::PrintOnPaper)),
       [this] { PmnPaperClick(11); });
    on(makeCommand(AbbrCmd::MnFOnTickets, QStringLiteral("On &Tickets"),
                   QStringLiteral("Print numbers from a system file on tickets"), -1),
       [this] { MnFOnTicketsClick(); });
    on(makeCommand(AbbrCmd::MnFOnPaper, QStringLiteral("On &Paper"),
                   QStringLiteral("Print numbers from a system file on paper"), -1),
       [this] { PmnPaperClick(22); });
    on(makeCommand(AbbrCmd::ClearAllBtn, QStringLiteral("Clear All Numbers"), QStringLiteral("Clear all numbers"),
                   int(P::ClearLast)),
       [this] { ClearAllClick(); });
    QAction* fixed = makeCommand(AbbrCmd::mnUseFixedNum, QStringLiteral("Use Fixed Numbers"),
                                 QStringLiteral("Standard numbers allowed"), -1);
    fixed->setCheckable(true);
    fixed->setChecked(true);
    // Connected to triggered, which setChecked does not emit: code that sets the mark itself, such
    // as settingsLoaded, has to call mnUseFixedNumClick afterwards.
    connect(fixed, &QAction::triggered, this, [this] { mnUseFixedNumClick(true); });
    on(makeCommand(AbbrCmd::mnDeleteSelection, QStringLiteral("Delete Selection"),
                   QStringLiteral("Delete the selected rows"), -1),
       [this] { DeleteSelectionClick(); });
    on(makeCommand(AbbrCmd::mnCheckHits, QStringLiteral("Check Hits/&Winning Numbers..."),
                   QStringLiteral("Check winning numbers against the displayed numbers"), int(P::Find)),
       [this] {
           // The links are optional callbacks handed to the constructor, so one is tested before
           // it is called; without it the command does nothing.
           if (!running() && AbbrRowCount() > 0 && links_.checkHits)
               links_.checkHits();
       });
    on(makeCommand(AbbrCmd::mnFilterNumbers, QStringLiteral("Filter Numbers..."),
                   QStringLiteral("Filter the displayed combinations"), int(P::Filter)),
       [this] { FilterNumbersClick(); });
    on(makeCommand(AbbrCmd::mnImportNumbers, QStringLiteral("&Import Numbers From &File..."),
                   QStringLiteral("Import combinations from a text file"), -1),
       [this] { ImportNumbersClick(); });
    on(makeCommand(AbbrCmd::mnReplaceNumbers, QStringLiteral("Replace Numbers..."),
                   QStringLiteral("Replace numbers of the displayed combinations"), -1),
       [this] { ReplaceNumbersClick(); });
    on(makeCommand(AbbrCmd::mnPreview, QStringLiteral("Preview"), QStringLiteral("Preview the wheeling system"),
                   int(P::Find)),
       [this] { PreviewClick(false); });
    on(makeCommand(AbbrCmd::mnAdvPreview, QStringLiteral("Advanced Preview"),
                   QStringLiteral("Preview the wheeling system"), int(P::Performance)),
       [this] { PreviewClick(true); });
    on(makeCommand(AbbrCmd::mnGetNumDraws, QStringLiteral("&Get Numbers From Draws..."), GetNumbersFromDrawsHint,
                   -1),
       [this] { GetNumbersClick(true); });
    on(makeCommand(AbbrCmd::mnGetNumGrid, QStringLiteral("Get Nu&mbers From Grid..."),
                   QStringLiteral("Get the numbers of a displayed combination as the wheeling group"), -1),
       [this] { GetNumbersClick(false); });
    on(makeCommand(AbbrCmd::mnGetTopNums, QStringLiteral("Get Numbers From Top Graphs..."),
                   QStringLiteral("Get the numbers of top lists as the wheeling group"), -1),
       [this] {
           if (CurrentGame.GameLoaded && !running())
               TopNumbersToPanel(this, *ticketPanel1_, ProgramTopLists(), TopMax, ShapeOf(CurrentGame));
       });
    on(makeCommand(AbbrCmd::mnNumbersUsed, QStringLiteral("Numbers Used"),
                   QStringLiteral("The numbers the displayed combinations use"), -1),
       [this] { NumbersUsedClick(); });
    on(makeCommand(AbbrCmd::mnPrintGrid, QStringLiteral("Print Grid"),
                   QStringLiteral("Print the displayed combinations as a listing"), int(P::PrintOnPaper)),
       [this] { PrintGridClick(); });
    on(makeCommand(AbbrCmd::mnExpToCSV, QStringLiteral("Export to *.CSV and Launch App"),
                   QStringLiteral("Export the displayed combinations to a CSV file and open it"), -1),
       [this] { ExportCsvClick(); });
    on(makeCommand(AbbrCmd::mnClipboard, QStringLiteral("Clipboard &Functions..."),
                   QStringLiteral("Edit the displayed combinations as text"), -1),
       [this] {
           if (running() || !links_.clipboardFunctions)
               return;
           // The callback may change the rows behind the grid, so the counts and row commands are
           // brought up to date after it returns.
           links_.clipboardFunctions();
           refreshCounts();
       });
    on(makeCommand(AbbrCmd::mnPBOptions, QStringLiteral("Powerball &Options..."),
                   QStringLiteral("Set the Powerball numbers"), -1),
       [this] {
           if (links_.powerballOptions)
               links_.powerballOptions();
       });

    menu_ = new QMenu(QStringLiteral("&Abbreviated Systems"));
    menu_->setObjectName(QStringLiteral("mnAbbrevSystems"));
    menu_->menuAction()->setObjectName(QStringLiteral("mnAbbrevSystems"));
    // The menus, the popup and the tool bar share the same QAction objects, so enabling or
    // renaming a command once shows in each place.
    for (AbbrCmd id : {AbbrCmd::OpenBtn, AbbrCmd::SaveBtn, AbbrCmd::DeleteBtn})
        menu_->addAction(commands_[id]);
    menu_->addSeparator();
    for (AbbrCmd id : {AbbrCmd::tbVornSys, AbbrCmd::tbRandomSys, AbbrCmd::BtnGet, AbbrCmd::SetAllBtn})
        menu_->addAction(commands_[id]);
    menu_->addSeparator();
    for (AbbrCmd id : {AbbrCmd::RunBtn, AbbrCmd::PauseContBtn, AbbrCmd::CancelBtn, AbbrCmd::PrintBtn})
        menu_->addAction(commands_[id]);
    QMenu* printShown = menu_->addMenu(QStringLiteral("&Print Displayed Numbers"));
    printShown->addAction(commands_[AbbrCmd::tbPrintDispNum]);
    printShown->addAction(commands_[AbbrCmd::PmnPaper]);
    QMenu* printFile = menu_->addMenu(QStringLiteral("Print &Numbers From File"));
    printFile->addAction(commands_[AbbrCmd::MnFOnTickets]);
    printFile->addAction(commands_[AbbrCmd::MnFOnPaper]);
    menu_->addSeparator();
    menu_->addAction(commands_[AbbrCmd::mnUseFixedNum]);
    menu_->addAction(commands_[AbbrCmd::mnCheckHits]);

    QMenu* getNumbers = menu_->addMenu(QStringLiteral("&Get Numbers From..."));
    getNumbers->addAction(commands_[AbbrCmd::mnGetNumDraws]);
    getNumbers->addAction(commands_[AbbrCmd::mnGetNumGrid]);
    getNumbers->addAction(commands_[AbbrCmd::mnGetTopNums]);

    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("AdvMemoPopup"));
    for (AbbrCmd id : {AbbrCmd::mnCheckHits, AbbrCmd::mnFilterNumbers, AbbrCmd::mnImportNumbers,
                       AbbrCmd::mnReplaceNumbers, AbbrCmd::mnNumbersUsed})
        gridMenu_->addAction(commands_[id]);
    // These submenus belong to menu_ and are shown here a second time; addMenu with an existing
    // menu does not take ownership. The destructor deletes menu_ and them with it.
    gridMenu_->addMenu(getNumbers);
    gridMenu_->addSeparator();
    gridMenu_->addMenu(printShown);
    gridMenu_->addMenu(printFile);
    gridMenu_->addSeparator();
    for (AbbrCmd id : {AbbrCmd::mnPreview, AbbrCmd::mnAdvPreview, AbbrCmd::mnPrintGrid, AbbrCmd::mnExpToCSV,
                       AbbrCmd::mnPBOptions, AbbrCmd::mnClipboard, AbbrCmd::mnDeleteSelection,
                       AbbrCmd::ClearAllBtn})
        gridMenu_->addAction(commands_[id]);
}

void TAdvancedForm::buildSheet()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    toolBar_ = new QFrame(this);
    toolBar_->setObjectName(QStringLiteral("TBarAbbr"));
    toolBar_->setFixedHeight(28);
    auto* bar = new QHBoxLayout(toolBar_);
    bar->setContentsMargins(2, 1, 2, 1);
    bar->setSpacing(1);
    const AbbrCmd buttons[] = {AbbrCmd::OpenBtn,     AbbrCmd::SaveBtn,   AbbrCmd::DeleteBtn,    AbbrCmd::tbVornSys,
                               AbbrCmd::tbRandomSys, AbbrCmd::BtnGet,    AbbrCmd::SetAllBtn,    AbbrCmd::RunBtn,
                               AbbrCmd::PauseContBtn, AbbrCmd::CancelBtn, AbbrCmd::PrintBtn,    AbbrCmd::tbPrintDispNum,
                               AbbrCmd::PmnPaper,     AbbrCmd::ClearAllBtn};
    for (AbbrCmd id : buttons) {
        // The gaps come before the first button of a group: suggestions, run control and printing.
        if (id == AbbrCmd::tbVornSys || id == AbbrCmd::RunBtn || id == AbbrCmd::PrintBtn)
            bar->addSpacing(6);
        commands_.setButton(
            id, AddTabButton(toolBar_, bar, commands_[id], QString::fromLatin1(CommandNameOf(id)), ButtonSize));
    }
    bar->addSpacing(8);
    animate1_ = new QProgressBar(toolBar_);
    animate1_->setObjectName(QStringLiteral("Animate1"));
    animate1_->setRange(0, 0);   // indeterminate: a job runs
    animate1_->setTextVisible(false);
    animate1_->setFixedWidth(60);
    animate1_->hide();
    bar->addWidget(animate1_);
    bar->addStretch(1);
    column->addWidget(toolBar_);

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    column->addLayout(body, 1);

    advMemo_ = new QTableView(this);
    advMemo_->setObjectName(QStringLiteral("AdvMemo"));
    SetUpRowsGrid(advMemo_, QAbstractItemView::ExtendedSelection);
    advMemo_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates, so the viewport and not
    // the view maps it to the screen.
    connect(advMemo_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gridMenu_->popup(advMemo_->viewport()->mapToGlobal(at)); });
    // A double click goes through the command and so does nothing while mnCheckHits is disabled,
    // for example with an empty grid.
    connect(advMemo_, &QAbstractItemView::doubleClicked, commands_[AbbrCmd::mnCheckHits], &QAction::trigger);
    model_ = new TableModel(module_.TblAbbr, advMemo_);
    advMemo_->setModel(model_);
    FitColumnsToContents(advMemo_);
    // Opening, posting, deleting or closing updates the row commands, whichever code caused it.
    // AdvMemoChange returns at once during a run, so rows added by the run do not set off a
    // recount one by one.
    for (auto signal : {&Table::afterOpen, &Table::afterPost, &Table::afterDelete, &Table::afterClose})
        connect(module_.TblAbbr, signal, this, [this] { AdvMemoChange(); });
    body->addWidget(advMemo_, 35);

    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    body->addLayout(right, 65);

    auto* top = new QHBoxLayout;
    right->addLayout(top, 1);
    ticketPanel1_ = new TTicketPanel(this);
    ticketPanel1_->setObjectName(QStringLiteral("TicketPanel1"));
    ticketPanel1_->setToolTip(QStringLiteral("Right-click to select variable numbers for the wheeling group"));
    ticketPanel1_->SetAcceptVariable(true);
    ticketPanel1_->setMinimumSize(110, 120);
    connect(ticketPanel1_, &TTicketPanel::OnClick, this, &TAdvancedForm::TicketPanel1Click);
    top->addWidget(ticketPanel1_, 1);

    auto* inputs = new QVBoxLayout;
    top->addLayout(inputs, 1);
    // G and W on two lines, so the sheet fits the window's smallest width.
    auto* guarantee = new QGridLayout;
    guarantee->setHorizontalSpacing(4);
    guarantee->setVerticalSpacing(2);
    auto* guarLabel = new QLabel(QStringLiteral("Numbers guaranteed to hit "), this);
    spEdGuarHit_ = new QSpinBox(this);
    spEdGuarHit_->setObjectName(QStringLiteral("SpEdGuarHit"));
    auto* with = new QLabel(QStringLiteral("with"), this);
    spEdWHit_ = new QSpinBox(this);
    spEdWHit_->setObjectName(QStringLiteral("SpEdWHit"));
    auto* wLabel = new QLabel(QStringLiteral("Winning #s in Group"), this);
    guarLabel->setBuddy(spEdGuarHit_);
    wLabel->setBuddy(spEdWHit_);
    guarantee->addWidget(guarLabel, 0, 0, 1, 2);
    guarantee->addWidget(spEdGuarHit_, 0, 2);
    guarantee->addWidget(with, 1, 0);
    guarantee->addWidget(spEdWHit_, 1, 1);
    guarantee->addWidget(wLabel, 1, 2);
    guarantee->setColumnStretch(3, 1);
    inputs->addLayout(guarantee);
    // Both boxes share one slot, as each can push the other: the guarantee may not exceed the
    // winning numbers.
    connect(spEdGuarHit_, &QSpinBox::valueChanged, this, &TAdvancedForm::SpEdGuarHitChange);
    connect(spEdWHit_, &QSpinBox::valueChanged, this, &TAdvancedForm::SpEdGuarHitChange);

    cboSavetoFile_ = new QCheckBox(QStringLiteral("Save To File"), this);
    cboSavetoFile_->setObjectName(QStringLiteral("cboSavetoFile"));
    ckBoxOptimize_ = new QCheckBox(QStringLiteral("Optimize"), this);
    ckBoxOptimize_->setObjectName(QStringLiteral("CkBoxOptimize"));
    cboxElimSeqNum_ = new QCheckBox(QStringLiteral("Eliminate Unlikely Numbers"), this);
    cboxElimSeqNum_->setObjectName(QStringLiteral("cboxElimSeqNum"));
    for (QCheckBox* box : {cboSavetoFile_, ckBoxOptimize_, cboxElimSeqNum_})
        inputs->addWidget(box);
    auto* listLabel = new QLabel(QStringLiteral("Select Wheeling System:"), this);
    inputs->addWidget(listLabel);
    lbxDispSetSys_ = new QListWidget(this);
    lbxDispSetSys_->setObjectName(QStringLiteral("lbxDispSetSys"));
    listLabel->setBuddy(lbxDispSetSys_);
    inputs->addWidget(lbxDispSetSys_, 1);

    editPanel_ = new QWidget(this);
    editPanel_->setObjectName(QStringLiteral("EditPanel"));
    auto* edits = new QVBoxLayout(editPanel_);
    edits->setContentsMargins(0, 0, 0, 0);
    edits->setSpacing(1);
    stdLabel_ = new QLabel(QStringLiteral("Standard Numbers (Fixed)"), editPanel_);
    stdLabel_->setObjectName(QStringLiteral("StdLabel"));
    edit1_ = new QLineEdit(editPanel_);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    varLabel_ = new QLabel(QStringLiteral("Variable Numbers (Wheeling group)"), editPanel_);
    varLabel_->setObjectName(QStringLiteral("VarLabel"));
    edit2_ = new QLineEdit(editPanel_);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    stdLabel_->setBuddy(edit1_);
    varLabel_->setBuddy(edit2_);
    for (QWidget* w : std::initializer_list<QWidget*>{stdLabel_, edit1_, varLabel_, edit2_})
        edits->addWidget(w);
    right->addWidget(editPanel_);
    typedBoxes_ = new TypedNumberBoxes(ticketPanel1_, edit1_, edit2_, this);

    auto* status = new QVBoxLayout;
    status->setSpacing(1);
    panel1_ = new QLabel(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel2_ = new QLabel(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    for (QLabel* l : {panel1_, panel2_}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setWordWrap(true);
        status->addWidget(l);
    }
    // A QLabel has no click signal, so eventFilter watches for the press that shows the open
    // table's count.
    panel2_->installEventFilter(this);
    right->addLayout(status);
}

// --- Game life ----------------------------------------------------------------------------------------------

bool TAdvancedForm::usesFixedNumbers() const { return commands_[AbbrCmd::mnUseFixedNum]->isChecked(); }

// The state without a game: commands off, board hidden, rows emptied. A closed table is left
// closed.
void TAdvancedForm::hideComponents()
{
    toolBar_->setEnabled(false);
    menu_->setEnabled(false);
    ticketPanel1_->hide();
    if (table().Active())
        module_.EmptyCombTable(table());
    refreshCounts();
    SetAbbrCombCount();
}

void TAdvancedForm::prepareForGame(const TTicketPanel*, const TTicketPanel* mainPanel) { InitializeObjects(mainPanel); }

void TAdvancedForm::InitializeObjects(const TTicketPanel* mainPanel)
{
    const TGame& g = CurrentGame;
    toolBar_->setEnabled(g.GameLoaded);
    menu_->setEnabled(g.GameLoaded);
    commands_[AbbrCmd::mnPBOptions]->setVisible(g.GameLoaded && g.BonusIsPB && links_.powerballOptions);
    // Nothing below may touch the board or the table while a run uses them; with no game and no
    // run the tab falls back to its empty state.
    if (!g.GameLoaded || running()) {
        if (!running())
            hideComponents();
        return;
    }
    QDir().mkpath(CurrentGame.SystemsFolder);
    TTicketPanel& p = *ticketPanel1_;
    p.show();
    p.ClearPicks();
    p.SetColumns(mainPanel ? mainPanel->Columns() : std::max(1, g.PanelCols));
    p.SetIsP34Panel(g.IsP34Type);
    p.SetMinField(g.MinValue);
    p.SetFields(g.MaxNumber);
    p.SetFlatButtons(mainPanel && mainPanel->FlatButtons());
    p.SetTranspose(g.NumsGoDown);
    p.SetClickOrder(g.Unsorted);
    setPanelMaximum();
    // The main board's standard and variable numbers both become variable here. They also serve as
    // the fallback LoadLastNumbers reads from the board when the game has no stored numbers.
    if (mainPanel)
        p.SetVarPicks(JoinNumberArrays(&mainPanel->Picks(), &mainPanel->VarPicks()));
    typedBoxes_->setShape(ShapeOf(g));
    EnableAbbrControls(true);
    spEdGuarHit_->setRange(1, std::max(1, g.Selection));
    // Half the row plus one, by integer division: 4 for a row of 6, 3 for a row of 5.
    spEdGuarHit_->setValue(g.Selection / 2 + 1);
    // An open table is emptied; a closed one has to be prepared first, and if that fails it is
    // left alone.
    if (table().Active() || module_.PrepareCombTable(table()))
        module_.EmptyCombTable(table());
    // First the fixed-number setting limits the guarantee's maximum, then the clamp fits the
    // winning count to it, and at last the stored numbers go onto a board whose limits are set.
    mnUseFixedNumClick(false);
    ClampAbbrInputs();
    LoadLastNumbers();
    refreshCounts();
}

// Stopped first, so that no run works on for a game that is closing. The numbers are saved under
// CurrentGame's name, so this must be called while that game is still loaded.
void TAdvancedForm::gameClosing()
{
    stopRun();
    SaveLastNumbers();
}

void TAdvancedForm::closeTab()
{
    stopRun();
    SaveLastNumbers();
}

void TAdvancedForm::viewOptionsChanged(const DockedTabLook& look)
{
    ticketPanel1_->SetFlatButtons(look.flatButtons);
    mnUseFixedNumClick(false);
}

void TAdvancedForm::settingsLoaded(const ProgramSettings& settings)
{
    commands_[AbbrCmd::mnUseFixedNum]->setChecked(settings.UseFixedAbbr);
    mnUseFixedNumClick(false);
}

void TAdvancedForm::settingsSaving(ProgramSettings& settings)
{
    settings.UseFixedAbbr = usesFixedNumbers();
}

void TAdvancedForm::FormResize(int mainWidth)
{
    // A width of 0 or less and a closing window are ignored. Otherwise 1024 gives a grid of at
    // most 355, and 320 would give 111 but stops at the floor of 120.
    if (closing_ || mainWidth <= 0)
        return;
    // The grid takes about a third of the window; the layout's stretch gives the rest to the board.
    advMemo_->setMaximumWidth(std::max(120, qRound(mainWidth * .346875)));
}

void TAdvancedForm::LoadLastNumbers()
{
    if (!CurrentGame.GameLoaded)
        return;
    const bool digits = CurrentGame.IsP34Type;
    // Digit games store their picks in another text form than the board shows, so the fallback is
    // built in the same form as the stored value.
    auto text = [digits](const TSmallIntArray& picks, const QString& shown) {
        return digits ? StoredDigitPicksText(picks) : shown;
    };
    RegSettings reg;
    const auto section = GameSection(CurrentGame.GameName);
    const QString standard = reg.ReadString(section, QStringLiteral("NumbersStdAdvSys"),
                                            text(ticketPanel1_->Picks(), ticketPanel1_->PicksAsString()));
    const QString variable = reg.ReadString(section, QStringLiteral("NumbersVarAdvSys"),
                                            text(ticketPanel1_->VarPicks(), ticketPanel1_->VarPicksAsString()));
    // Cleared only after both texts are read, since the fallbacks come from the board itself.
    ticketPanel1_->ClearPicks();
    // With fixed numbers off, a stored standard list is read but not put back on the board.
    if (usesFixedNumbers()) {
        const TSmallIntArray kept = ParseNumberList(standard);
        // A digit game keeps column numbers: each standard digit goes back to its column.
        ticketPanel1_->SetPicks(digits ? DigitStandardPicks(kept, CurrentGame.MinValue) : kept);
    }
    ticketPanel1_->SetVarPicks(ParseNumberList(variable));
    // Called directly so that labels, limits and the list of wheels match the numbers just set.
    TicketPanel1Click();
}

void TAdvancedForm::SaveLastNumbers()
{
    // A board without buttons has no numbers to keep, and saving it would overwrite the stored
    // ones with empty lists.
    if (!CurrentGame.GameLoaded || ticketPanel1_->ButtonCount() == 0)
        return;
    // A missing callback counts as yes; one that answers false leaves the stored numbers as they
    // are.
    if (links_.saveSettingsOnExit && !links_.saveSettingsOnExit())
        return;
    RegSettings reg;
    const auto section = GameSection(CurrentGame.GameName);
    const bool digits = CurrentGame.IsP34Type;
    reg.WriteString(section, QStringLiteral("NumbersStdAdvSys"),
                    digits ? StoredDigitPicksText(ticketPanel1_->Picks()) : ticketPanel1_->PicksAsString());
    reg.WriteString(section, QStringLiteral("NumbersVarAdvSys"),
                    digits ? StoredDigitPicksText(ticketPanel1_->VarPicks()) : ticketPanel1_->VarPicksAsString());
}

// --- Inputs -------------------------------------------------------------------------------------------------

void TAdvancedForm::setPanelMaximum()
{
    // One place of the row must stay for variable numbers: a row of 6 allows 5 standard ones.
    ticketPanel1_->SetMaxSelected(usesFixedNumbers() ? std::max(0, CurrentGame.Selection - 1) : 0);
}

void TAdvancedForm::mnUseFixedNumClick(bool)
{
    // The action toggles itself when the user picks it; here it only applies.
    const bool on = usesFixedNumbers();
    const int r = CurrentGame.Selection;
    setPanelMaximum();
    stdLabel_->setVisible(on);
    edit1_->setVisible(on);
    // Turning fixed numbers off also drops the standard numbers, or hidden ones would still count
    // in f and in the rows of the next run.
    if (!on) {
        edit1_->clear();
        if (ticketPanel1_->Picks().Count() > 0)
            ticketPanel1_->SetPicks({});
    }
    if (CurrentGame.GameLoaded) {
        const int f = ticketPanel1_->Picks().Count();
        // Standard numbers take places in the row, so with r = 6 and f = 2 at most 4 can be
        // guaranteed here; without fixed numbers it is 6. Lowering the maximum can lower the
        // value, which sets off SpEdGuarHitChange.
        spEdGuarHit_->setMaximum(std::max(1, on ? r - f : r));
    }
}

// Leaves 1 <= guarantee <= winning numbers <= row size. The winning count gives way: with a
// guarantee of 4, setting it to 3 brings it back to 4. clamping_ is up meanwhile because a changed
// value emits valueChanged, which would come back here through SpEdGuarHitChange.
void TAdvancedForm::ClampAbbrInputs()
{
    if (!CurrentGame.GameLoaded || clamping_)
        return;
    clamping_ = true;
    const int r = std::max(1, CurrentGame.Selection);
    spEdGuarHit_->setMinimum(1);
    if (spEdGuarHit_->maximum() > r)
        spEdGuarHit_->setMaximum(r);
    if (spEdGuarHit_->value() > r)
        spEdGuarHit_->setValue(r);
    spEdWHit_->setRange(1, r);
    if (spEdWHit_->value() < spEdGuarHit_->value())
        spEdWHit_->setValue(spEdGuarHit_->value());
    clamping_ = false;
}

void TAdvancedForm::SpEdGuarHitChange()
{
    if (clamping_)
        return;
    // Limits first: both values are part of the key the stored wheels are looked up with.
    ClampAbbrInputs();
    ListStoredSystems();
}

void TAdvancedForm::TicketPanel1Click()
{
    const TSmallIntArray standard = ticketPanel1_->Picks();
    const TSmallIntArray variable = ticketPanel1_->VarPicks();
    const int f = standard.Count();
    const int n = variable.Count();
    const int r = CurrentGame.Selection;
    typedBoxes_->showBoard();
    if (CurrentGame.GameLoaded) {
        // More standard numbers leave fewer of a row to guarantee.
        const int most = r - f + spEdWHit_->value() - spEdGuarHit_->value();
        // For r = 6, f = 2, W = 4 and G = 3, most is 6 - 2 + 4 - 3 = 5. The flag keeps a lowered
        // maximum from relisting the wheels here, as the list is rebuilt once at the end.
        clamping_ = true;
        spEdGuarHit_->setMaximum(std::clamp(most, 1, std::max(1, r)));
        clamping_ = false;
        ClampAbbrInputs();
    }
    stdLabel_->setText(PicksLabel(f, QStringLiteral(" Standard (Fixed) Numbers"), standard));
    varLabel_->setText(PicksLabel(n, QStringLiteral(" Variable Numbers (Wheeling group)"), variable));
    const QString complete = CompleteCountText(f, n, r);
    if (!running())
        panel1_->setText(complete + QStringLiteral(" Complete combinations"));
    const bool some = CurrentGame.GameLoaded && complete != QLatin1String("0") && !running();
    for (AbbrCmd id : {AbbrCmd::RunBtn, AbbrCmd::PrintBtn})
        commands_[id]->setEnabled(some);
    // Comes after the Run command is set, because the list copies its enabled state from it.
    ListStoredSystems();
}

// Row 0 stands for a calculated system and the rows below for stored wheels; RunBtnClick relies on
// that split. The selected row is kept by its position, not by the wheel it showed, and falls back
// to row 0 when the new list is too short.
void TAdvancedForm::ListStoredSystems()
{
    const int kept = lbxDispSetSys_->currentRow();
    lbxDispSetSys_->clear();
    lbxDispSetSys_->addItem(CalculateSystemText);
    if (CurrentGame.GameLoaded && tblAbbrSys_->Active()) {
        const StoredSystemKey key =
            StoredSystemKeyFor(CurrentGame.Selection, ticketPanel1_->Picks().Count(),
                               ticketPanel1_->VarPicks().Count(), spEdGuarHit_->value(), spEdWHit_->value());
        // The :: picks the free function, which this method's own name hides.
        for (const StoredSystemEntry& e : ::ListStoredSystems(*tblAbbrSys_, key)) {
            auto* item = new QListWidgetItem(e.Text, lbxDispSetSys_);
            // The row total is kept with the item because RunBtnClick needs it, next to the key,
            // to find the wheel again; the shown text is formatted for reading.
            item->setData(Qt::UserRole, e.Total);
        }
    }
    lbxDispSetSys_->setCurrentRow(kept > 0 && kept < lbxDispSetSys_->count() ? kept : 0);
    lbxDispSetSys_->setEnabled(commands_[AbbrCmd::RunBtn]->isEnabled());
}

void TAdvancedForm::BtnGetClick()
{
    if (!links_.mainPanel)
        return;
    // Standard and variable numbers of the main board join into one wheeling group. The callback
    // may also give no panel, and then the board here stays as it is.
    if (const TTicketPanel* main = links_.mainPanel())
        ticketPanel1_->SetVarPicks(JoinNumberArrays(&main->Picks(), &main->VarPicks()));
}

void TAdvancedForm::SetAllBtnClick()
{
    ticketPanel1_->ClearPanel();
    TSmallIntArray all;
    // Both ends are included, so a game of 1 to 49 gives 49 numbers.
    for (int v = CurrentGame.MinValue; v <= CurrentGame.MaxNumber; ++v)
        all.Add(v);
    ticketPanel1_->SetVarPicks(all);
}

void TAdvancedForm::tbVornSysClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    ticketPanel1_->ClearPanel();
    // Without a callback the default VornChoice asks for the core and common numbers. Both lists
    // go into the variable numbers, so the suggestion is a wheeling group with no fixed part; if
    // there is none the board stays cleared.
    const std::optional<SystemPicks> picks =
        SuggestedSystemOfGame(links_.suggestedSystemChoice ? links_.suggestedSystemChoice() : VornChoice{});
    if (picks)
        ticketPanel1_->SetVarPicks(JoinNumberArrays(&picks->standard, &picks->variable));
}

void TAdvancedForm::tbRandomSysClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    TSmallIntArray group;
    if (!RandomWheelingGroup(CurrentGame.Selection, CurrentGame.MinValue, CurrentGame.MaxNumber, group)) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         RandomWheelingGroupTooSmallText(CurrentGame.Selection, CurrentGame.MaxNumber));
        return;
    }
    // The board is cleared only once a group was drawn, so a refusal leaves the player's numbers.
    ticketPanel1_->ClearPanel();
    ticketPanel1_->SetVarPicks(group);
}

// --- Counts ---------------------------------------------------------------------------------------------------

int TAdvancedForm::AbbrRowCount() const { return CombsFileCount(table()); }

void TAdvancedForm::refreshCounts()
{
    // AdvMemoChange sets the commands that need rows, EnableAbbrControls those that need inputs.
    // Both are needed after a run, which had switched off the two kinds.
    AdvMemoChange();
    if (!running())
        EnableAbbrControls(true);
}

void TAdvancedForm::AdvMemoChange()
{
    // Changes made to the table by a run would otherwise switch commands on again that
    // EnableAbbrControls(false) has locked.
    if (running())
        return;
    // Without a game the count is 0, which switches the row commands off below.
    const int rows = CurrentGame.GameLoaded ? AbbrRowCount() : 0;
    commands_[AbbrCmd::SaveBtn]->setEnabled(rows > 0);
    advMemo_->setToolTip(rows > 0 ? QStringLiteral("Right-click to check winning numbers against the displayed numbers")
                                  : QString());
    for (AbbrCmd id : {AbbrCmd::tbPrintDispNum, AbbrCmd::mnPreview, AbbrCmd::mnAdvPreview, AbbrCmd::mnCheckHits,
                       AbbrCmd::mnFilterNumbers, AbbrCmd::mnReplaceNumbers, AbbrCmd::mnDeleteSelection,
                       AbbrCmd::ClearAllBtn, AbbrCmd::mnGetNumGrid, AbbrCmd::mnNumbersUsed, AbbrCmd::mnPrintGrid,
                       AbbrCmd::mnExpToCSV, AbbrCmd::PmnPaper})
        commands_[id]->setEnabled(rows > 0);
    commands_[AbbrCmd::mnImportNumbers]->setEnabled(CurrentGame.GameLoaded);
    commands_[AbbrCmd::mnClipboard]->setEnabled(CurrentGame.GameLoaded && links_.clipboardFunctions);
    commands_[AbbrCmd::mnGetTopNums]->setEnabled(CurrentGame.GameLoaded);
    // Taking numbers from draws also needs the open table of draws.
    commands_[AbbrCmd::mnGetNumDraws]->setEnabled(CurrentGame.GameLoaded && module_.TblGame &&
                                                  module_.TblGame->Active());
    panel2_->setText(IntegerDisplayText(rows) + QStringLiteral(" Abbreviated combinations"));
}

void TAdvancedForm::SetAbbrCombCount()
{
    // Counts the open table directly, while AbbrRowCount gives 0 as long as the table's file is
    // missing from the combinations folder.
    const int rows = table().Active() ? table().RecordCount() : 0;
    panel2_->setText(IntegerDisplayText(rows) + QStringLiteral(" : Abbreviated combinations"));
}

bool TAdvancedForm::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only noticed, not consumed: the event still goes to the base class.
    if (watched == panel2_ && event->type() == QEvent::MouseButtonPress && !running())
        SetAbbrCombCount();
    return QWidget::eventFilter(watched, event);
}

// Switches the tab between input and run. With on, the row-dependent commands other than Save are
// left to AdvMemoChange, so refreshCounts calls both; with off they are locked here. Pause and
// Cancel go the opposite way.
void TAdvancedForm::EnableAbbrControls(bool on)
{
    ticketPanel1_->setEnabled(on);
    for (AbbrCmd id : {AbbrCmd::OpenBtn, AbbrCmd::DeleteBtn, AbbrCmd::SetAllBtn, AbbrCmd::BtnGet, AbbrCmd::tbRandomSys,
                       AbbrCmd::tbVornSys, AbbrCmd::MnFOnTickets, AbbrCmd::MnFOnPaper, AbbrCmd::mnUseFixedNum})
        commands_[id]->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{spEdGuarHit_, spEdWHit_, cboSavetoFile_, ckBoxOptimize_,
                                                      cboxElimSeqNum_, edit1_, edit2_})
        w->setEnabled(on);
    if (on) {
        // Running needs at least one complete combination, the same test as in TicketPanel1Click.
        const bool some = CurrentGame.GameLoaded &&
                          CompleteCountText(ticketPanel1_->Picks().Count(), ticketPanel1_->VarPicks().Count(),
                                            CurrentGame.Selection) != QLatin1String("0");
        commands_[AbbrCmd::RunBtn]->setEnabled(some);
        commands_[AbbrCmd::PrintBtn]->setEnabled(some);
        lbxDispSetSys_->setEnabled(some);
        commands_[AbbrCmd::SaveBtn]->setEnabled(AbbrRowCount() > 0);
    } else {
        // Nothing reads the rows while a run may still be writing them: no preview, listing, export or hit
        // check of a half-built system.
        for (AbbrCmd id : {AbbrCmd::RunBtn, AbbrCmd::PrintBtn, AbbrCmd::SaveBtn, AbbrCmd::tbPrintDispNum,
                           AbbrCmd::mnFilterNumbers, AbbrCmd::mnImportNumbers, AbbrCmd::mnReplaceNumbers,
                           AbbrCmd::ClearAllBtn, AbbrCmd::mnDeleteSelection, AbbrCmd::mnGetNumDraws,
                           AbbrCmd::mnGetNumGrid, AbbrCmd::mnNumbersUsed, AbbrCmd::mnGetTopNums, AbbrCmd::mnPreview,
                           AbbrCmd::mnAdvPreview, AbbrCmd::mnPrintGrid, AbbrCmd::mnExpToCSV, AbbrCmd::mnCheckHits,
                           AbbrCmd::PmnPaper, AbbrCmd::mnClipboard})
            commands_[id]->setEnabled(false);
        lbxDispSetSys_->setEnabled(false);
    }
    commands_[AbbrCmd::PauseContBtn]->setEnabled(!on);
    commands_[AbbrCmd::CancelBtn]->setEnabled(!on);
}

SystemNumbers TAdvancedForm::systemNumbers() const
{
    SystemNumbers n;
    n.standard = ticketPanel1_->PicksAsString();
    n.variable = ticketPanel1_->VarPicksAsString();
    n.standardCount = ticketPanel1_->Picks().Count();
    n.variableCount = ticketPanel1_->VarPicks().Count();
    n.fixedNumbers = usesFixedNumbers();
    n.guarantee = spEdGuarHit_->value();
    return n;
}

// --- Running ----------------------------------------------------------------------------------------------------

bool TAdvancedForm::running() const { return run_ && !run_->hasEnded(); }

void TAdvancedForm::stopRun()
{
    // An ended run stays in run_ until the next start, so running() also asks whether it has
    // ended, and nothing is stopped then.
    if (running())
        run_->stopAndWait();
}

// Tells the user and returns true while a complete/partial system is being generated; StartAbbrRun
// then gives up.
bool TAdvancedForm::refuseWhileCombinations()
{
    if (!JobRegistry::instance().isRunning(JobRegistry::Kind::Combinations))
        return false;
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                     QStringLiteral("A complete/partial system is being generated: wait for it to end, or cancel "
                                    "it, before running an abbreviated system."));
    return true;
}

void TAdvancedForm::RunBtnClick()
{
    DumpGameSettings(QStringLiteral("Abbrev. Combs"));
    if (!CurrentGame.GameLoaded || running())
        return;
    const int f = ticketPanel1_->Picks().Count();
    const int n = ticketPanel1_->VarPicks().Count();
    // A row above 0 is a stored wheel: it is laid onto the numbers here and now, with no run. The
    // key is built from the same inputs as in ListStoredSystems, so it leads to the wheel that was
    // listed.
    if (lbxDispSetSys_->currentRow() > 0) {
        const StoredSystemKey key =
            StoredSystemKeyFor(CurrentGame.Selection, f, n, spEdGuarHit_->value(), spEdWHit_->value());
        const int total = lbxDispSetSys_->currentItem()->data(Qt::UserRole).toInt();
        const StoredSystemExpansion e = ExpandStoredSystem(*tblAbbrSys_, key, total, ticketPanel1_->Picks(),
                                                           ticketPanel1_->VarPicks(), ShapeOf(CurrentGame));
        // Three outcomes: an error is shown, a wheel that is not found ends quietly, and only a
        // full expansion reaches the table.
        if (!e.Error.isEmpty()) {
            ShowError(e.Error);
            return;
        }
        if (!e.Found)
            return;
        expanded_ = e.Lines;
        CombTextChanged = true;
        const ClipboardResult stored =
            TextToCombinations(module_.TblAbbr, expanded_, ClipboardGameOf(CurrentGame, QString()));
        if (!stored.error.isEmpty())
            ShowError(stored.error);
        panel1_->setText(CompleteCountText(f, n, CurrentGame.Selection) + QStringLiteral(" Complete combinations"));
        refreshCounts();
        return;
    }
    // A plain run: a flag left from printing would make StartAbbrRun ask for bet-slip panels.
    slipRun_.PrintingSlips = false;
    StartAbbrRun();
    advMemo_->setFocus();
}

void TAdvancedForm::StartAbbrRun()
{
    if (!CurrentGame.GameLoaded || running())
        return;
    // The refusals from here to the start clear PrintingSlips, so that a print request that came
    // to nothing does not linger in the shared slipRun_.
    if (refuseWhileCombinations()) {
        slipRun_.PrintingSlips = false;
        return;
    }
    // Rows that exist already, on screen or in a file, need no search; startPrintRun takes over.
    if (slipRun_.PrintingDisplayedRows || slipRun_.PrintingFromFile) {
        startPrintRun();
        return;
    }
    panel2_->clear();
    QDir().mkpath(CurrentGame.SystemsFolder);
    // Brings the guarantee and winning counts within their limits before they are read below.
    TicketPanel1Click();
    RunInputs inputs = RunInputsFor(ticketPanel1_->Picks(), ticketPanel1_->VarPicks());
    const int G = spEdGuarHit_->value();
    const int W = spEdWHit_->value();
    if (slipRun_.PrintingSlips) {
        // The callback's panel count goes before the game's own. Printing needs at least one
        // panel; a run that does not print passes the game's count on without this check.
        const int panels = links_.slipPanels ? links_.slipPanels() : CurrentGame.Panels;
        if (panels <= 0) {
            slipRun_.PrintingSlips = false;
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("The game has no panels on its bet slip: set the panels of its bet slip "
                                            "before printing."));
            return;
        }
        inputs.slipPanels = panels;
    } else {
        inputs.slipPanels = CurrentGame.Panels;
    }
    if (cboSavetoFile_->isChecked()) {
        // Asked before the run is made, so a cancelled dialog leaves nothing to undo but the print
        // flag.
        const QString file =
            AskSystemFileName(SystemFileFilter(QStringLiteral("Abbreviated")),
                              DefaultAbbrSystemFileName(inputs.standard.Count(), inputs.variable.Count(), G));
        if (file.isEmpty()) {
            slipRun_.PrintingSlips = false;
            return;
        }
        inputs.systemFileName = file;
    }
    // Released before the new one is made, as both work on the same sink_ and slipRun_.
    run_.reset();   // the last run, long ended
    auto run = std::make_unique<TAdvanceSystem>(inputs, AbbrRunOptions{W, G, ckBoxOptimize_->isChecked(),
                                                                       cboxElimSeqNum_->isChecked()},
                                                *sink_, &slipRun_);
    // Connected and stored in run_ before startRun, so that an early signal is not lost and its
    // handler finds the run.
    connect(run.get(), &GeneratorRun::runEnded, this, &TAdvancedForm::AbbrRunDone);
    connect(run.get(), &TAdvanceSystem::slipAsked, panel2_, &QLabel::setText);
    run_ = std::move(run);
    const QString refused = run_->startRun();
    // A text means the run did not start. The controls are still unlocked at this point, so
    // dropping the run and the print flag is enough.
    if (!refused.isEmpty()) {
        run_.reset();
        slipRun_.PrintingSlips = false;
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), refused);
        return;
    }
    // From here the tab is in its running state; AbbrRunDone takes back the flag, progress bar,
    // lock, caption and hint.
    CurrentGame.AbbrSystemRunning = true;
    animate1_->show();
    EnableAbbrControls(false);
    commands_[AbbrCmd::PauseContBtn]->setText(QStringLiteral("Pa&use"));
    commands_[AbbrCmd::CancelBtn]->setToolTip(QStringLiteral("Cancel ") +
                                              (slipRun_.PrintingSlips ? QStringLiteral("printing of the ") : QString()) +
                                              QStringLiteral("wheeling system"));
}

void TAdvancedForm::AbbrRunDone(const RunOutcome& outcome)
{
    commands_[AbbrCmd::PauseContBtn]->setText(QStringLiteral("Pa&use"));
    commands_[AbbrCmd::CancelBtn]->setToolTip(QStringLiteral("Cancel wheeling system"));
    animate1_->hide();
    slipRun_.PrintingSlips = false;
    CurrentGame.AbbrSystemRunning = false;
    EnableAbbrControls(true);
    refreshCounts();
    // "Save To File": the file holds the rows the search left in the table.
    if (outcome.fileWritten)
        savedRows_.markSaved(table());
    // run_ is held as a GeneratorRun; another kind of run gives null here and panel1_ keeps its
    // text.
    if (auto* search = qobject_cast<TAdvanceSystem*>(run_.get())) {
        const ShowAbbrResult shown = search->result();
        if (shown.shown)
            panel1_->setText(shown.Panel1);
    }
    const QString message = outcome.message();
    // An empty message means there is nothing to tell. A file error is shown as an error, other
    // endings as plain information.
    if (!message.isEmpty()) {
        if (!outcome.fileError.isEmpty())
            ShowError(message);
        else
            ShowMessage(message);
    }
    // Sent last, when the flags, controls and counts are already settled for whoever listens.
    emit runFinished();
}

// Holds or releases the run on behalf of a caller; unlike PauseContBtnClick it leaves the button's
// caption alone.
void TAdvancedForm::SuspendAdvanceSystem(bool suspend)
{
    if (!running())
        return;
    if (suspend) {
        run_->pause();
        animate1_->hide();
    } else {
        run_->resume();
        animate1_->show();
    }
}

void TAdvancedForm::PauseContBtnClick()
{
    if (!running())
        return;
    // The caption names what the next click will do: "Continue" while paused, "Pause" while
    // running.
    if (run_->isPaused()) {
        run_->resume();
        commands_[AbbrCmd::PauseContBtn]->setText(QStringLiteral("Pa&use"));
        animate1_->show();
    } else {
        run_->pause();
        commands_[AbbrCmd::PauseContBtn]->setText(QStringLiteral("C&ontinue"));
        animate1_->hide();
    }
}

void TAdvancedForm::CancelBtnClick()
{
    if (!running())
        return;
    GeneratorRun* run = run_.get();
    // The run is held while the question is open, so it does not go on behind it. Its earlier
    // state is noted first, because No must give back exactly that: a run the user had paused
    // stays paused.
    const bool wasPaused = run->isPaused();
    run->pause();
    animate1_->hide();
    const QString what = slipRun_.PrintingSlips ? QStringLiteral("Printing") : QStringLiteral("Combinations");
    const bool yes = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                  QStringLiteral("Cancel ") + what +
                                      QStringLiteral(" of the abbreviated wheeling system?"),
                                  mbYesNo, mbNo) == mbYes;
    // The run may have ended while the question was open, so cancel is called only if it has not.
    if (yes) {
        // A paused run ends at once once it is let go.
        if (!run->hasEnded())
            run->cancel();
        run->resume();
        return;
    }
    if (wasPaused)
        return;   // it stays held, as the user left it
    run->resume();
    animate1_->show();
}

void TAdvancedForm::ClearAllClick()
{
    // Refused during a run, which may still be writing to the table.
    if (running() || !table().Active())
        return;
    module_.EmptyCombTable(table());
    refreshCounts();
    // Replaces the text refreshCounts has just set with the count of the open table.
    SetAbbrCombCount();
}
