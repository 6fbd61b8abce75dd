/*
 * Runs the modal window in which systems of k numbers are collected in one table, whether picked
 * on the board, generated at random, from Vorn numbers or by a wheel, and then filtered, checked,
 * printed or exported. The k in SpEdSelect shapes the table, the board and the filter panel
 * together, and shownK_ remembers the k the rows belong to. Jobs go through startJob and come back
 * through runEnded; in between run_ and job_ name the current one, and the handlers that change
 * rows test run_ first. The board, the table and the menu are refreshed by TPnlMulSysClick,
 * MemMulSysChange and PopMenTxtPopup.
 */
#include "wheels/ui/FrmMulSystem.h"

#include "analysis/NumberGroups.h"
#include "common/Combinatorics.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/ui/WindowTitleFit.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/RowsGrid.h"
#include "data/ClipboardLines.h"
#include "data/DataModule.h"
#include "data/DatasetExport.h"
#include "data/ui/PrinterChoice.h"
#include "data/ui/ExportRun.h"
#include "data/DatasetUtils.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/ClipboardForm.h"
#include "data/ui/DlgNoUsed.h"
#include "data/ui/GridReport.h"
#include "data/ui/PrintDlg.h"
#include "panels/ui/TopNumbersDlg.h"
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/SlipRun.h"
#include "wheels/MulPaperRun.h"
#include "wheels/MulSystem.h"
#include "wheels/MulSystemRun.h"
#include "wheels/MulSystemSettings.h"
#include "wheels/ui/DlgSysFilter.h"
#include "wheels/ui/FrmHitsAgainstNum.h"
#include "wheels/ui/FrmMulSysNumSet.h"
#include "wheels/ui/GroupGridWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Value names inside the game's settings section. FormHide writes them, and the constructor,
// FormShow and ReleaseMulSystemRows read them back, so a changed name loses what users have
// stored.
const QString BNSColMul = QStringLiteral("BNSColMul");
const QString NumbersStdMulSys = QStringLiteral("NumbersStdMulSys");
const QString NumbersVarMulSys = QStringLiteral("NumbersVarMulSys");

QPushButton* button(QWidget* parent, const QString& caption, const char* name, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QString jobQuestion() { return QStringLiteral("Generating of systems in progress! Cancel?"); }
}

// The order matters: the table must exist before buildControls makes a model on it, the controls
// before buildMenu connects to the grid, and the menu's actions before the hits window gets links
// that use them.
TFrmMulSystem::TFrmMulSystem(TDataModule2& module, const MulSystemLinks& links, QWidget* parent)
    : QDialog(parent), module_(module), links_(links)
{
    setObjectName(QStringLiteral("FrmMulSystem"));
    setModal(true);
    table_ = new MulSystemTable(module_, *module_.TblMul, this);
    buildControls();
    buildMenu();
    HitsAgainstNumLinks hitsLinks;
    hitsLinks.bonusColumn = [this] { return commands_[MulSysCmd::mnBonusCol]->isChecked(); };
    // QAction::setChecked does not emit triggered, so the click handler is called by hand to show
    // or hide the column and tell the hits window.
    hitsLinks.setBonusColumn = [this](bool on) {
        commands_[MulSysCmd::mnBonusCol]->setChecked(on);
        mnBonusColClick();
    };
    hitsLinks.powerballOptions = links_.powerballOptions;
    hitsLinks.hitCriteria = links_.hitCriteria;
    hitsLinks.preview = [this] { mnPreviewMulClick(); };
    hitsLinks.advancedPreview = [this] { mnAdvPrevMulClick(); };
    FrmHitsAgainstNum = new TFrmHitsAgainstNum(module_, *table_, hitsLinks, this);

    // FormCreate
    commands_[MulSysCmd::mnBonusCol]->setChecked(
        RegSettings().ReadBool(GameSection(CurrentGame.GameName), BNSColMul, false));
    {
        // SpEdSelectChange is already connected; unblocked, it would treat the restored k as a
        // change by the user and rebuild the table. FormShow prepares the table later.
        const QSignalBlocker b(SpEdSelect);
        SpEdSelect->setValue(std::max(0, CurrentGame.MulSysSelection));
    }
    shownK_ = SpEdSelect->value();
    Table& t = table_->table();
    // The row count and the table commands follow these signals, so rows changed from elsewhere,
    // such as the filter or the hits window, are reflected here too.
    for (auto signal : {&Table::afterOpen, &Table::afterPost, &Table::afterDelete, &Table::controlsChanged})
        connect(&t, signal, this, &TFrmMulSystem::MemMulSysChange);
    MemMulSysChange();
    setJobRunning(false);
}

TFrmMulSystem::~TFrmMulSystem()
{
    // A close stops the job and waits for it; one still going is cancelled, and its run (a child) joins it.
    if (run_)
        run_->cancel();
}

// Creates the controls, lays them out and connects them last, so that setting ranges and defaults
// here does not run handlers that expect the whole window to be built.
void TFrmMulSystem::buildControls()
{
    lblAmountSys = new QLabel(QStringLiteral("Amount of \r\nnumbers in system ->"), this);
    lblAmountSys->setObjectName(QStringLiteral("lblAmountSys"));
    SpEdSelect = new QSpinBox(this);
    SpEdSelect->setObjectName(QStringLiteral("SpEdSelect"));
    SpEdSelect->setRange(0, 999);
    lblNumSys = new QLabel(QStringLiteral("Generate \r\nthis many ->"), this);
    lblNumSys->setObjectName(QStringLiteral("lblNumSys"));
    SpEdAmount = new QSpinBox(this);
    SpEdAmount->setObjectName(QStringLiteral("SpEdAmount"));
    SpEdAmount->setRange(0, 999999999);
    lblSysCount = new QLabel(this);
    lblSysCount->setObjectName(QStringLiteral("lblSysCount"));

    btnPrnSetup = button(this, QStringLiteral("Printer Setup"), "btnPrnSetup", QStringLiteral("Printer Setup"));
    btnPrnOptions = button(this, QStringLiteral("Print Options"), "btnPrnOptions",
                           QStringLiteral("Print Numbers Options|Select the amount of rows per page"));
    btnOpen = button(this, QStringLiteral("Open"), "btnOpen", QStringLiteral("Open a Multi-System file"));
    btnSave = button(this, QStringLiteral("Save"), "btnSave", QStringLiteral("Save System|Save numbers to textfile"));
    btnImport = button(this, QStringLiteral("Import"), "btnImport", QStringLiteral("Import numbers from a file..."));
    btnClearAll = button(this, QStringLiteral("Clear &All"), "btnClearAll", QStringLiteral("Clear all numbers (systems)"));
    btnClearLast = button(this, QStringLiteral("Clear &Last"), "btnClearLast", QStringLiteral("Clear last system entered"));
    btnClearSelection = button(this, QStringLiteral("Clear &Selection"), "btnClearSelection",
                               QStringLiteral("Clear Selected numbers (systems)"));
    btnPrintNumbers = button(this, QStringLiteral("Print &Numbers"), "btnPrintNumbers",
                             QStringLiteral("Print Numbers on a sheet"));
    btnPrintCoupons = button(this, QStringLiteral("&Print Coupons"), "btnPrintCoupons",
                             QStringLiteral("Print systems directly onto Lotto coupons"));
    btnRandom = button(this, QStringLiteral("&Random"), "btnRandom", QStringLiteral("Generate random system numbers"));
    btnRunVorn = button(this, QStringLiteral("&Vorn Numbers"), "btnRunVorn",
                        QStringLiteral("Generate calculated system numbers based on previous outcomes"));
    btnRunMultWheel = button(this, QStringLiteral("&Wheel Numbers"), "btnRunMultWheel");
    btnCancel = button(this, QStringLiteral("&Cancel"), "btnCancel", QStringLiteral("Stop printing/system generating"));
    btnClose = button(this, QStringLiteral("Close"), "btnClose", QStringLiteral("Close & return to main Dravik Ternis"));
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    // A range of 0 to 0 makes Qt show a moving busy bar without a percentage. A paper print run
    // replaces it with a real range in startJob.
    Animate1->setRange(0, 0);
    Animate1->setTextVisible(false);
    Animate1->setMaximumHeight(12);
    Animate1->setVisible(false);

    GroupBox1 = new QGroupBox(QStringLiteral("Number selection"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The filter's own controls and rules, as a part of this window.
    filterPanel = new TDlgSysFilter(GroupBox1);
    // The filter is a dialog class; the plain widget flag makes it sit inside the group box
    // instead of opening as its own window. Its OK and Cancel are hidden because its values are
    // read directly whenever a job starts.
    filterPanel->setWindowFlags(Qt::Widget);
    filterPanel->OKBtn->hide();
    filterPanel->CancelBtn->hide();
    filterPanel->Panel1->hide();
    filterPanel->FilterMulTable = true;
    filterPanel->FilterSelection = std::max(0, CurrentGame.MulSysSelection);
    // The panel words two of the filter's lines its own way.
    filterPanel->cbxOdEvRange->setText(QStringLiteral("Use odd/even below:"));
    filterPanel->cbxRemConsec->setText(QStringLiteral("Remove #s with >="));
    // Key presses that the filter's inner controls leave unhandled travel up to the panel, where
    // this window sees them before the panel's own dialog handling does.
    filterPanel->installEventFilter(this);
    auto* filterLayout = new QVBoxLayout(GroupBox1);
    filterLayout->setContentsMargins(2, 2, 2, 2);
    filterLayout->addWidget(filterPanel);

    TPnlMulSys = new TTicketPanel(this);
    TPnlMulSys->setObjectName(QStringLiteral("TPnlMulSys"));
    TPnlMulSys->setToolTip(QStringLiteral("Click to select the numbers for the System Group - right click for "
                                          "wheeling"));
    TPnlMulSys->SetAcceptVariable(true);
    TPnlMulSys->SetBtnQuick(false);
    TPnlMulSys->setMinimumSize(160, 170);
    pnlPicksInfo = new QLabel(this);
    pnlPicksInfo->setObjectName(QStringLiteral("pnlPicksInfo"));
    pnlPicksInfo->setFrameShape(QFrame::StyledPanel);
    edPicks1 = new QLineEdit(this);
    edPicks1->setObjectName(QStringLiteral("edPicks1"));
    edPicks2 = new QLineEdit(this);
    edPicks2->setObjectName(QStringLiteral("edPicks2"));
    typed_ = new TypedNumberBoxes(TPnlMulSys, edPicks1, edPicks2, this);
    pnlTotalCombs = new QLabel(QStringLiteral("0 : Total combinations"), this);
    pnlTotalCombs->setObjectName(QStringLiteral("pnlTotalCombs"));
    pnlTotalCombs->setFrameShape(QFrame::StyledPanel);

    MemMulSys = new QTableView(this);
    MemMulSys->setObjectName(QStringLiteral("MemMulSys"));
    model_ = new TableModel(&table_->table(), MemMulSys);
    // setModel also creates the view's selection model, so it has to come before the
    // currentChanged connection at the end of this method.
    MemMulSys->setModel(model_);
    MemMulSys->setSelectionBehavior(QAbstractItemView::SelectRows);
    MemMulSys->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MemMulSys->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MemMulSys->verticalHeader()->hide();
    MemMulSys->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(lblAmountSys);
    sizes->addWidget(SpEdSelect);
    sizes->addSpacing(8);
    sizes->addWidget(lblNumSys);
    sizes->addWidget(SpEdAmount);
    sizes->addSpacing(8);
    sizes->addWidget(lblSysCount, 1);
    auto* files = new QGridLayout;
    const QList<QPushButton*> top = {btnPrnSetup, btnPrnOptions, btnOpen, btnSave, btnImport,
                                     btnClearAll, btnClearLast, btnClearSelection};
    const QList<QPushButton*> bottom = {btnPrintNumbers, btnPrintCoupons, btnRandom, btnRunVorn,
                                        btnRunMultWheel, btnCancel, btnClose};
    for (int i = 0; i < top.size(); ++i)
        files->addWidget(top[i], 0, i);
    for (int i = 0; i < bottom.size(); ++i)
        files->addWidget(bottom[i], 1, i);

    auto* leftColumn = new QVBoxLayout;
    GroupBox1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    leftColumn->addWidget(GroupBox1, 1);
    leftColumn->addWidget(pnlPicksInfo);
    leftColumn->addWidget(edPicks1);
    leftColumn->addWidget(edPicks2);
    leftColumn->addWidget(pnlTotalCombs);
    MemMulSys->setMinimumWidth(190);
    // The row numbers stay in view beside the widest combination.
    FitColumnsToContents(MemMulSys, true);
    auto* middle = new QHBoxLayout;
    middle->addLayout(leftColumn, 0);
    middle->addWidget(TPnlMulSys, 1);
    middle->addWidget(MemMulSys, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addLayout(files);
    layout->addWidget(Animate1);
    layout->addLayout(middle, 1);
    resize(800, 586);

    connect(SpEdSelect, &QSpinBox::valueChanged, this, &TFrmMulSystem::SpEdSelectChange);
    connect(SpEdAmount, &QSpinBox::valueChanged, this, &TFrmMulSystem::SpEdAmountChange);
    connect(TPnlMulSys, &TTicketPanel::OnClick, this, &TFrmMulSystem::TPnlMulSysClick);
    // Random and Vorn share one handler; the flag decides where the numbers come from and whether
    // past draws are required.
    connect(btnRandom, &QPushButton::clicked, this, [this] { btnRunVornClick(false); });
    connect(btnRunVorn, &QPushButton::clicked, this, [this] { btnRunVornClick(true); });
    connect(btnRunMultWheel, &QPushButton::clicked, this, &TFrmMulSystem::btnRunMultWheelClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmMulSystem::btnCancelClick);
    connect(btnClearAll, &QPushButton::clicked, this, [this] { btnClearClick(1); });
    connect(btnClearLast, &QPushButton::clicked, this, [this] { btnClearClick(2); });
    connect(btnClearSelection, &QPushButton::clicked, this, [this] { btnClearClick(3); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSave, &QPushButton::clicked, this, &TFrmMulSystem::btnSaveClick);
    connect(btnOpen, &QPushButton::clicked, this, &TFrmMulSystem::btnOpenClick);
    connect(btnImport, &QPushButton::clicked, this, &TFrmMulSystem::ImportNumsClick);
    connect(btnPrintCoupons, &QPushButton::clicked, this, &TFrmMulSystem::btnPrintCouponsClick);
    connect(btnPrintNumbers, &QPushButton::clicked, this, &TFrmMulSystem::btnPrintNumbersClick);
    connect(btnPrnOptions, &QPushButton::clicked, this, [this] {
        if (links_.printOptions)
            links_.printOptions();
    });
    connect(btnPrnSetup, &QPushButton::clicked, this, [this] {
        if (links_.printerSetup)
            links_.printerSetup();
    });
    // A click on a row and the keys that move between rows.
    connect(MemMulSys->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmMulSystem::MemMulSysCellClick);
}

void TFrmMulSystem::buildMenu()
{
    PopMenTxt = new QMenu(this);
    PopMenTxt->setObjectName(QStringLiteral("PopMenTxt"));
    // Registers the action under its id, for lookup through commands_, and appends it to the menu,
    // so the order of the calls is the order on screen. The returned action lets the caller set
    // more on it.
    auto add = [this](MulSysCmd id, const QString& caption) {
        QAction* a = commands_.add(id, new QAction(caption, this));
        PopMenTxt->addAction(a);
        return a;
    };
    add(MulSysCmd::mnCheckNumbers, QStringLiteral("Check Hits/&Winning Numbers..."));
    add(MulSysCmd::mnBonusCol, QStringLiteral("&Bonus Column"))->setCheckable(true);
    add(MulSysCmd::mnPreviewMul, QStringLiteral("&Preview"));
    add(MulSysCmd::mnAdvPrevMul, QStringLiteral("Advanced Preview"));
    add(MulSysCmd::mnExpToCSV, QStringLiteral("Export to *.CSV and Launch App"));
    add(MulSysCmd::mnFilterTbl, QStringLiteral("Filter Numbers..."));
    add(MulSysCmd::mnPBOptionM, QStringLiteral("Po&werball Option..."));
    add(MulSysCmd::mnNumberSet, QStringLiteral("&Customized Number Set..."));
    add(MulSysCmd::mnClipboard, QStringLiteral("Clipboard &Functions..."));
    add(MulSysCmd::mnTopGraphs, QStringLiteral("Get Numbers From Top Graphs..."));
    add(MulSysCmd::mnNumbersUsed, QStringLiteral("Numbers Used"));
    add(MulSysCmd::mnPrintGrid, QStringLiteral("Print Grid"));
    connect(commands_[MulSysCmd::mnBonusCol], &QAction::triggered, this, &TFrmMulSystem::mnBonusColClick);
    connect(commands_[MulSysCmd::mnCheckNumbers], &QAction::triggered, this, &TFrmMulSystem::mnCheckNumbersClick);
    connect(MemMulSys, &QAbstractItemView::doubleClicked, this, &TFrmMulSystem::mnCheckNumbersClick);
    connect(commands_[MulSysCmd::mnExpToCSV], &QAction::triggered, this, &TFrmMulSystem::mnExpToCSVClick);
    connect(commands_[MulSysCmd::mnFilterTbl], &QAction::triggered, this, &TFrmMulSystem::mnFilterTblClick);
    connect(commands_[MulSysCmd::mnPBOptionM], &QAction::triggered, this, [this] {
        if (links_.powerballOptions)
            links_.powerballOptions();
    });
    connect(commands_[MulSysCmd::mnNumberSet], &QAction::triggered, this, &TFrmMulSystem::mnNumberSetClick);
    connect(commands_[MulSysCmd::mnClipboard], &QAction::triggered, this, &TFrmMulSystem::mnClipboardClick);
    connect(commands_[MulSysCmd::mnNumbersUsed], &QAction::triggered, this, &TFrmMulSystem::mnNumbersUsedClick);
    connect(commands_[MulSysCmd::mnPreviewMul], &QAction::triggered, this, &TFrmMulSystem::mnPreviewMulClick);
    connect(commands_[MulSysCmd::mnAdvPrevMul], &QAction::triggered, this, &TFrmMulSystem::mnAdvPrevMulClick);
    connect(commands_[MulSysCmd::mnTopGraphs], &QAction::triggered, this, [this] {
        // Picks from the top graphs change the board, and a full board becomes a row, so this
        // stays shut while a job is filling the table.
        if (CurrentGame.GameLoaded && !run_)
            TopNumbersToPanel(this, *TPnlMulSys, ProgramTopLists(), TopMax, ShapeOf(CurrentGame));
    });
    connect(commands_[MulSysCmd::mnPrintGrid], &QAction::triggered, this, [this] {
        if (table_->table().Active())
            PrintDatasetAsText(table_->table(), model_, QStringLiteral("Multi-System Combinations"), {}, this);
    });
    connect(PopMenTxt, &QMenu::aboutToShow, this, &TFrmMulSystem::PopMenTxtPopup);
    connect(MemMulSys, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopMenTxt->popup(MemMulSys->viewport()->mapToGlobal(p)); });
    // Sets the first state of the actions; after this it is renewed each time the menu opens and
    // whenever a job ends.
    PopMenTxtPopup();
}

int TFrmMulSystem::SystemSize() const { return SpEdSelect->value(); }

void TFrmMulSystem::mnCheckNumbersClick()
{
    // A double-click on the grid arrives here without passing the menu's enabled state, so the
    // conditions are tested again.
    if (table_->MulCombinationCount() == 0 || run_)
        return;
    FrmHitsAgainstNum->show();
    FrmHitsAgainstNum->raise();
}

qint64 TFrmMulSystem::systemTotal(int k) const
{
    // Counts the different systems of k numbers the game allows. For 1 to 49 and k = 6 that is
    // 13,983,816. For k = 10 it is 8,217,822,536, which is cut to 2,147,483,647 because the result
    // goes into an int spin box. A k of zero gives 0, not the mathematical 1.
    if (k <= 0)
        return 0;
    const std::uint64_t c = CombinationCount(CurrentGame.MaxNumber - CurrentGame.MinValue + 1, k);
    return c > std::uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : qint64(c);
}

// --- Showing and hiding ---------------------------------------------------------------------------------------

void TFrmMulSystem::showEvent(QShowEvent* event)
{
    // Pairs one FormShow with one FormHide: a further show event while the window counts as shown
    // must not clear the board and reload the stored picks.
    if (!showing_) {
        showing_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// Fits the whole window to the open game. It runs in dependency order: first k and the amount,
// then the board's range and limits, the filter, the table for k, and last the stored picks, which
// need all of these.
void TFrmMulSystem::FormShow()
{
    const TGame& g = CurrentGame;
    setWindowTitle(MulSystemCaption(g.GameName));
    // Over the main window, a little smaller, never below its layout's size nor off the screen's free area.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect place = main->geometry().adjusted(0, 0, -20, -20);
        place.setSize(place.size().expandedTo(layout()->totalSizeHint()));
        PlaceInsideFreeArea(*this, place, *main);
    }
    {
        // Both change handlers can open message boxes or drop rows, so they are silenced while the
        // values are brought into range. k is settled first because the limit of the amount is
        // computed from it.
        const QSignalBlocker b1(SpEdSelect), b2(SpEdAmount);
        if (g.IsP34Type && SpEdSelect->value() <= 0)
            SpEdSelect->setValue(g.Selection);
        // A k carried over from another game may exceed this game's highest number. With k = 60
        // and a MaxNumber of 49 it becomes 49.
        SpEdSelect->setValue(std::min(SpEdSelect->value(), std::max(0, g.MaxNumber)));
        if (SpEdAmount->value() < 1)
            SpEdAmount->setValue(g.Panels);
        SpEdAmount->setValue(int(std::min<qint64>(SpEdAmount->value(), systemTotal(SystemSize()))));
    }
    const int k = SystemSize();
    shownK_ = k;
    TTicketPanel& board = *TPnlMulSys;
    board.ClearPicks();
    board.SetMinField(g.MinValue);
    board.SetFields(g.MaxNumber);
    board.SetIsP34Panel(g.IsP34Type);
    board.SetFlatButtons(links_.mainPanel && links_.mainPanel->FlatButtons());
    board.SetMaxSelected(k);
    // The board copies the main panel's columns when there is one, then falls back to the game's
    // own setting and finally to 10. A P34 game ignores this and uses one column for each of the k
    // positions.
    const int columns = links_.mainPanel ? links_.mainPanel->Columns() : (g.PanelCols > 0 ? g.PanelCols : 10);
    board.SetColumns(g.IsP34Type ? std::max(1, k) : std::max(1, columns));
    board.SetTranspose(g.NumsGoDown);
    board.SetClickOrder(g.Unsorted);
    typed_->setShape(ShapeOf(g));
    // Passing true puts the sum limits and the consecutive limit back to their defaults, since
    // values from an earlier showing may belong to another game.
    renewFilter(true);
    filterPanel->cboxUseGroups->setEnabled(!g.IsP34Type);
    LoadMulSysSet(RegSettings(), CurrentGame);
    if (k > 0)
        table_->PrepareMulTable(k);
    table_->SetMulColumnsVisible(false, commands_[MulSysCmd::mnBonusCol]->isChecked());
    const RegSettings reg;
    const RegSettings::Section section = GameSection(g.GameName);
    const TSmallIntArray standard = ParseNumberList(reg.ReadString(section, NumbersStdMulSys, QString()));
    const TSmallIntArray variable = ParseNumberList(reg.ReadString(section, NumbersVarMulSys, QString()));
    // As picked by hand: the board keeps k of them at most, and k picked standard numbers become a row.
    board.SetPicks(standard);
    board.SetVarPicks(variable);
    // Setting picks from code does not count as a click here, so the handler is called to refresh
    // the texts and the wheel count and to turn a full set into a row.
    TPnlMulSysClick();
    MemMulSysChange();
    setJobRunning(false);
}

void TFrmMulSystem::hideEvent(QHideEvent* event)
{
    if (showing_) {
        showing_ = false;
        // The hits window goes first, while the table is still in use here; hiding it also takes
        // back its HIT column and filter.
        FrmHitsAgainstNum->hide();
        FormHide();
    }
    QDialog::hideEvent(event);
}

void TFrmMulSystem::FormHide()
{
    RegSettings reg;
    const RegSettings::Section section = GameSection(CurrentGame.GameName);
    // Written whatever the exit setting says, because ReleaseMulSystemRows reads it later to know
    // whether saved rows should carry the bonus. The picks below are stored only when the program
    // saves its settings on exit.
    reg.WriteBool(section, BNSColMul, commands_[MulSysCmd::mnBonusCol]->isChecked());
    if (links_.saveSettingsOnExit && links_.saveSettingsOnExit()) {
        reg.WriteString(section, NumbersStdMulSys, TPnlMulSys->PicksAsString());
        reg.WriteString(section, NumbersVarMulSys, TPnlMulSys->VarPicksAsString());
    }
    // The next instance of this window starts with this k, as its constructor reads it from the
    // game.
    CurrentGame.MulSysSelection = SystemSize();
}

// Asks whether the current job should stop and returns the answer. It requests the cancel but does
// not wait for the run to end; closing the window adds stopJobAndWait for that.
bool TFrmMulSystem::askStopJob()
{
    Beep();
    const QString question = Printing() ? QStringLiteral("Printing in progress! Cancel?") : jobQuestion();
    // The job holds while the user decides; No lets it go on.
    GeneratorRun* asked = run_;
    // A run that was already paused before the question must stay paused after a No, so its
    // earlier state is kept.
    const bool wasPaused = asked && asked->isPaused();
    if (asked)
        asked->pause();
    const bool stop = Prompt().ask(MsgKind::Warning, QStringLiteral("Warning"), question, mbYesNo, mbNo) == mbYes;
    // Events are still handled while the question is open, so the run may end and runEnded may
    // clear run_ meanwhile. The comparison keeps a finished run from being cancelled or resumed.
    if (asked && asked == run_) {
        if (stop)
            asked->cancel();
        else if (!wasPaused)
            asked->resume();
    }
    return stop;
}

bool TFrmMulSystem::stopJobAndWait()
{
    // The window goes with its rows: the run ends first (its end is handled meanwhile).
    return !run_ || run_->stopAndWait();
}

void TFrmMulSystem::closeEvent(QCloseEvent* event)
{
    // The question is skipped if a cancel was already requested, but the wait is not. A No, or a
    // wait that fails, keeps the window open with its rows.
    if (run_ && ((!run_->cancelRequested() && !askStopJob()) || !stopJobAndWait())) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmMulSystem::reject()
{
    // Escape reaches reject without a close event, so the same test is needed here; otherwise the
    // window would disappear while its job went on.
    if (run_ && ((!run_->cancelRequested() && !askStopJob()) || !stopJobAndWait()))
        return;
    QDialog::reject();
}

bool TFrmMulSystem::eventFilter(QObject* watched, QEvent* event)
{
    // The filter's controls are a part of this window: Enter and Escape must not close them as a dialog.
    if (watched == filterPanel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true keeps the panel's dialog code from seeing the key. Because the event
            // is ignored, Qt offers it to the parent next, so Escape and Enter still work for this
            // window.
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- k, the amount and the filter -----------------------------------------------------------------------------

void TFrmMulSystem::renewFilter(bool resetSums)
{
    // Fits the filter's limits to the game and k. FormShow passes true to start from defaults; a
    // change of k passes false and keeps the user's sums as far as the new ranges allow.
    const TGame& g = CurrentGame;
    const int k = SystemSize();
    TDlgSysFilter& f = *filterPanel;
    f.FilterSelection = k;
    f.FilterMulTable = true;
    const SumRanges sums = SumRangesFor(g.MaxNumber, k, GroupCount, g.IsP34Type);
    {
        const QSignalBlocker b1(f.SpEdSum1), b2(f.SpEdSum2);
        // Both values are read before setRange, which would clamp them and lose what the user had
        // entered.
        const int v1 = f.SpEdSum1->value(), v2 = f.SpEdSum2->value();
        f.SpEdSum1->setRange(sums.min1, std::max(sums.min1, sums.max1));
        f.SpEdSum2->setRange(sums.min2, std::max(sums.min2, sums.max2));
        if (resetSums) {
            f.SpEdSum1->setValue(sums.value1);
            f.SpEdSum2->setValue(sums.value2);
        } else {
            // The values stay, in order and within their ranges (the spin edits keep them in range).
            f.SpEdSum1->setValue(std::min(v1, v2));
            f.SpEdSum2->setValue(std::max(v1, v2));
        }
    }
    f.sGridGroups->FillGroupGrid(CurrentGroupSetup(), k);
    {
        const QSignalBlocker b1(f.spEdMinOdd), b2(f.spEdMaxOdd), b3(f.spEdMinEven), b4(f.spEdMaxEven);
        for (QSpinBox* s : {f.spEdMinOdd, f.spEdMaxOdd, f.spEdMinEven, f.spEdMaxEven})
            s->setRange(0, std::max(0, k));
        // The maxima are set anew on every call, even when the sums are kept; k = 6 gives 3 and 3.
        // The minima keep their values, clamped to 0 to k.
        f.spEdMaxOdd->setValue(k / 2);
        f.spEdMaxEven->setValue(k / 2);
    }
    // A consecutive group needs at least two numbers, so the range stays 2 to 2 even for k = 1 or
    // 0.
    f.spEdRemConsec->setRange(2, std::max(2, k));
    if (resetSums)
        f.spEdRemConsec->setValue(3);
}

void TFrmMulSystem::SpEdSelectChange()
{
    // The box can be empty while the user is retyping; acting then would rebuild the table for a
    // number nobody has entered yet.
    if (SpEdSelect->text().isEmpty())
        return;
    const TGame& g = CurrentGame;
    int k = SpEdSelect->value();
    if (k > g.MaxNumber || k < 0) {
        Beep();
        k = std::clamp(k, 0, std::max(0, g.MaxNumber));
        const QSignalBlocker b(SpEdSelect);
        SpEdSelect->setValue(k);
    }
    // The amount is lowered without a message here because the user changed k, not the amount.
    // From 1 to 49 with k = 1 there are 49 systems, so an amount of 100 becomes 49.
    const qint64 total = systemTotal(k);
    if (SpEdAmount->value() > total) {
        const QSignalBlocker b(SpEdAmount);
        SpEdAmount->setValue(int(total));
    }
    // All rows of the table hold the same k, so a new k means a new table. The old file is deleted
    // before the new one is prepared, and shownK_ moves on only after that. If the user keeps the
    // rows, the box returns to shownK_ instead.
    if (k != shownK_) {
        if (rowsMayGo()) {
            table_->DeleteMulTableFile();
            if (k > 0)
                table_->PrepareMulTable(k);
            table_->SetMulColumnsVisible(false, commands_[MulSysCmd::mnBonusCol]->isChecked());
            shownK_ = k;
        } else {
            const QSignalBlocker b(SpEdSelect);
            SpEdSelect->setValue(shownK_);
        }
    }
    // From here on k is read from the box again, since the branch above may have put the old value
    // back.
    TPnlMulSys->SetMaxSelected(SystemSize());
    if (g.IsP34Type)
        TPnlMulSys->SetColumns(std::max(1, SystemSize()));
    renewFilter(false);
    TPnlMulSysClick();
    MemMulSysChange();
    if (!run_)
        setJobRunning(false);
}

namespace {
// The question about `unsaved` rows of the table; Yes saves them through the window's Save (k numbers a row).
// True when they may go: saved, or discarded.
bool askAboutRows(Table& table, SavedRowsMark& mark, int unsaved, RowsLoss loss, int k, bool withBonus)
{
    switch (AskAboutUnsavedRows(QStringLiteral("The Multi System Selection"), unsaved, loss)) {
    case RowsAnswer::Save:
        // A save that fails or is given up counts as a refusal, so the rows stay. Only after
        // success is the mark set, which stops the same rows from being reported as unsaved again.
        if (!SaveMulSystemRows(table, k, withBonus))
            return false;
        mark.markSaved(table);
        return true;
    case RowsAnswer::Discard:
        return true;
    case RowsAnswer::Keep:
        break;
    }
    return false;
}
}

// Asks about unsaved rows without needing the window, taking k and the bonus setting from the
// table and the stored settings. It returns true when nothing stands in the way of dropping the
// rows.
bool ReleaseMulSystemRows(Table& table, SavedRowsMark& mark, RowsLoss loss)
{
    const int unsaved = mark.unsavedRows(table);
    if (unsaved == 0)
        return true;
    const Field* combs = table.FindField(QStringLiteral("COMBS"));
    // The width of COMBS gives k: six two-digit numbers with five separators take 17 characters,
    // and (17 + 1) / 3 = 6. If the field is absent, the game's remembered k is used.
    const int k = combs ? (combs->Size() + 1) / 3 : CurrentGame.MulSysSelection;
    // The bonus column as the window showed it last.
    const bool bonus = RegSettings().ReadBool(GameSection(CurrentGame.GameName), BNSColMul, false);
    return askAboutRows(table, mark, unsaved, loss, k, bonus);
}

// Decides whether the rows may be dropped for a new k. An empty table needs no question, unsaved
// rows get the choice to save, discard or keep, and rows that are already saved get a plain
// confirmation with No as the default.
bool TFrmMulSystem::rowsMayGo()
{
    if (table_->MulCombinationCount() == 0)
        return true;
    const int unsaved = savedRows().unsavedRows(table_->table());
    // The save uses shownK_, not SystemSize(), because the spin box already holds the new k while
    // the rows still have the old one.
    if (unsaved > 0)
        return askAboutRows(table_->table(), savedRows(), unsaved, RowsLoss::SizeChanging, shownK_,
                            commands_[MulSysCmd::mnBonusCol]->isChecked());
    Beep();
    return Prompt().ask(MsgKind::Warning, QStringLiteral("Warning"),
                        QStringLiteral("This will clear all systems !\r\nOnly one system type at a time.  Proceed ?"),
                        mbYesNo, mbNo) == mbYes;
}

void TFrmMulSystem::SpEdAmountChange()
{
    const qint64 total = systemTotal(SystemSize());
    if (SpEdAmount->value() > total) {
        Beep();
        Prompt().message(MsgKind::Information, QStringLiteral("Information"),
                         QStringLiteral("For the system selected the amount generated can not be more than ") +
                             QString::number(total));
        // Without the blocker the corrected value would call this handler again.
        const QSignalBlocker b(SpEdAmount);
        SpEdAmount->setValue(int(total));
    }
}

bool TFrmMulSystem::CombinationPassesFilter(const TSmallIntArray& combination) const
{
    // The criteria are a copy, so setting k here leaves the panel as it is. The leading :: below
    // selects the free function; the plain name would find this member.
    SysFilterCriteria criteria = filterPanel->Criteria();
    criteria.k = SystemSize();
    return ::CombinationPassesFilter(criteria, combination, 0);
}

// --- The board ------------------------------------------------------------------------------------------------

void TFrmMulSystem::TPnlMulSysClick()
{
    // Runs after every change of the picks. It writes the summary, turns k fixed numbers into a
    // row, and then works out how many systems a wheel over the remaining picks would give.
    TTicketPanel& board = *TPnlMulSys;
    const TSmallIntArray standard = board.Picks();
    int odd = 0;
    for (int v : standard)
        odd += v % 2 != 0;
    pnlPicksInfo->setText(QString::number(standard.Count()) + QStringLiteral(" Fixed Numbers - (Sum: ") +
                          QString::number(SumOfNumbers(standard)) + QStringLiteral("), (") + QString::number(odd) +
                          QStringLiteral(" odd / ") + QString::number(standard.Count() - odd) +
                          QStringLiteral(" even)"));
    const int k = SystemSize();
    // With k = 6 the sixth fixed number completes a system. During a job the picks are left alone,
    // as the job is writing to the same table.
    if (k > 0 && standard.Count() == k && !run_) {
        const QString text = NumbersToText(standard, ShapeOf(CurrentGame));
        bool add = true;
        // The duplicate test compares texts, so the row must be formatted for the game's shape
        // exactly as the stored ones are. The table is prepared first so that there is something
        // to search.
        if (table_->PrepareMulTable(k) && table_->ContainsCombination(text)) {
            Beep();
            add = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                               QStringLiteral("Selected numbers already exist on the list.\r\nAdd them anyway?"),
                               mbYesNo, mbYes) == mbYes;
        }
        if (add)
            table_->AppendMulCombination(text);
        // The board is emptied whether or not the row was added, ready for the next system. The
        // counts below are therefore read from the board again instead of from the earlier copy.
        board.ClearPicks();
        board.update();
    }
    const int f = board.Picks().Count();
    const int m = board.VarPicks().Count();
    qint64 c = 0;
    // A wheel keeps the f fixed numbers and fills the other k - f places from the m variable ones.
    // With k = 6, f = 2 and m = 8 that is C(8, 4) = 70 systems. Too few picks, or more open places
    // than MaxWheelDepth, give 0, which disables the wheel button.
    if (k > 0 && f + m >= k && k - f <= MaxWheelDepth) {
        const std::uint64_t n = CombinationCount(f == k ? 0 : m, k - f);
        c = n > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(n);
    }
    btnRunMultWheel->setEnabled(c > 0 && !run_);
    // The count is kept on the button so that setJobRunning can restore the right state after a
    // job without computing it again.
    btnRunMultWheel->setProperty("combinations", c);
    pnlTotalCombs->setText(IntegerDisplayText(c) + QStringLiteral(" : Total combinations"));
    typed_->showBoard();
}

// --- Jobs -----------------------------------------------------------------------------------------------------

void TFrmMulSystem::setJobRunning(bool running)
{
    // Locks or frees everything a job depends on. The caller must set run_ before passing true and
    // clear it before passing false, because the menu state is derived from run_.
    const bool k = SystemSize() > 0;
    SpEdSelect->setEnabled(!running);
    SpEdAmount->setEnabled(!running);
    GroupBox1->setEnabled(!running);
    TPnlMulSys->setEnabled(!running);
    edPicks1->setEnabled(!running);
    edPicks2->setEnabled(!running);
    for (QPushButton* b : {btnClearAll, btnClearLast, btnClearSelection, btnPrnOptions})
        b->setEnabled(!running);
    btnPrnSetup->setEnabled(!running && links_.printerSetup);
    btnRandom->setEnabled(!running && k);
    btnRunVorn->setEnabled(!running && k);
    btnRunMultWheel->setEnabled(!running && k && btnRunMultWheel->property("combinations").toLongLong() > 0);
    btnCancel->setEnabled(running);
    // A paper run may have left a counted range behind; this brings back the busy style before the
    // next job shows the bar.
    Animate1->setRange(0, 0);
    Animate1->setVisible(running);
    updateTableCommands();
    for (MulSysCmd id : {MulSysCmd::mnFilterTbl, MulSysCmd::mnClipboard, MulSysCmd::mnNumberSet,
                         MulSysCmd::mnPBOptionM})
        commands_[id]->setEnabled(!running);
    // The loop above knows only about the job. This adds the finer conditions, such as rows being
    // present or a bonus in the game, which could otherwise leave an action wrongly enabled.
    if (!running)
        PopMenTxtPopup();
}

// Checks the group demands and the number of draws, packs the settings into a MulGeneration and
// hands it to startJob. The checks come first so that nothing has to be undone when one of them
// fails.
void TFrmMulSystem::btnRunVornClick(bool vorn)
{
    const int k = SystemSize();
    if (run_ || k <= 0)
        return;
    const GroupGrid grid = filterPanel->sGridGroups->Grid();
    // FormShow disables the box for P34 games but does not uncheck it, so a check left from
    // another game must not count.
    const bool byGroups = filterPanel->cboxUseGroups->isChecked() && filterPanel->cboxUseGroups->isEnabled();
    if (byGroups) {
        const int sum = SumGroupDemands(grid, grid.count());
        // Without overlap each number belongs to one group, so the demands must add up to k: for k
        // = 6, 2 + 2 + 2 passes and 2 + 2 + 1 does not. With overlap one number can serve two
        // groups, so 3 + 2 + 2 is accepted as well.
        if (!AllowGroupOverlap && sum != k) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("The total amount of numbers from all groups must be equal to ") +
                                 QString::number(k) + QStringLiteral("\r\nPlease, enter the correct values!"));
            return;
        }
        if (AllowGroupOverlap && sum < k) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("The total amount of numbers from all groups must be greater or equal "
                                            "to ") +
                                 QString::number(k) + QStringLiteral("\r\nPlease, enter the correct values!"));
            return;
        }
    }
    const TGame& g = CurrentGame;
    if (vorn && g.DrawCount < 5) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Not enough draw") + DrawWordSuffix +
                             QStringLiteral("s in the database to run Vorn systems.\r\nAt least 5 draw") +
                             DrawWordSuffix + QStringLiteral("s are needed in the database!"));
        return;
    }
    MulGeneration run;
    run.k = k;
    run.lowest = g.MinValue;
    run.highest = g.MaxNumber;
    run.amount = SpEdAmount->value();
    run.shape = ShapeOf(g);
    // Plain copies are captured by the draw function, so the running job does not depend on
    // CurrentGame for its range.
    const int lowest = g.MinValue, highest = g.MaxNumber;
    if (byGroups && !vorn)
        run.draw = [k, grid] { return GetQuickPickNumbersbyGroups(k, grid); };
    else
        run.draw = [k, lowest, highest] { return RandomDistinctNumbers(k, lowest, highest); };
    if (vorn)
        run.vornNumbers = VornNumbers ? *VornNumbers : TSmallIntArray();
    SysFilterCriteria criteria = filterPanel->Criteria();
    criteria.k = k;
    // The criteria are captured by value; the filter is fixed at the moment of the start and the
    // job does not touch the controls.
    run.passes = [criteria](const TSmallIntArray& c) { return ::CombinationPassesFilter(criteria, c, 0); };
    auto* generation = new TMulSystemRun(*table_, std::move(run), this);
    startJob(generation, Job::Generating, [generation] { return generation->startGeneration(); });
    // run_ is empty when the start was refused, and then the focus stays where it was.
    if (run_)
        MemMulSys->setFocus();
}

void TFrmMulSystem::btnRunMultWheelClick()
{
    const int k = SystemSize();
    if (run_ || k <= 0)
        return;
    // The picks, the filter and the shape are copied into the wheel, so the run works from the
    // state of the board at the click. The button's enabled state guarantees at least one
    // combination before filtering.
    SysFilterCriteria criteria = filterPanel->Criteria();
    criteria.k = k;
    MulWheel wheel;
    wheel.standard = TPnlMulSys->Picks();
    wheel.variable = TPnlMulSys->VarPicks();
    wheel.k = k;
    wheel.shape = ShapeOf(CurrentGame);
    wheel.passes = [criteria](const TSmallIntArray& c) { return ::CombinationPassesFilter(criteria, c, 0); };
    auto* full = new TMulSystemRun(*table_, std::move(wheel), this);
    startJob(full, Job::Wheel, [full] { return full->startGeneration(); });
}

// Takes over a prepared run: connects it, makes it current and starts it. The start function
// returns an empty text on success or the reason for refusing; after a refusal the run is deleted
// here, so callers must not use their pointer afterwards.
void TFrmMulSystem::startJob(GeneratorRun* run, Job job, const std::function<QString()>& start)
{
    connect(run, &GeneratorRun::runEnded, this, &TFrmMulSystem::runEnded);
    // The rows as they arrive; the paper's lines printed on the busy bar.
    connect(run, &GeneratorRun::progress, this, [this, run](qint64, qint64 total) {
        // Progress that belongs to a run which is no longer current is dropped. The cast to
        // TMulPaperRun below relies on this test together with job_.
        if (run != run_)
            return;
        if (job_ == Job::PaperPrinting && total > 0) {
            // The bar works in int, so a larger total is cut to the int limit and the value is
            // kept from passing the total.
            Animate1->setRange(0, int(std::min<qint64>(total, std::numeric_limits<int>::max())));
            Animate1->setValue(int(std::min<qint64>(static_cast<TMulPaperRun*>(run)->linesPrinted(), total)));
        } else {
            MemMulSysChange();
        }
    });
    // The run is made current before start() is called, since the progress and end handlers ignore
    // runs that are not in run_, and setJobRunning needs it as well.
    run_ = run;
    job_ = job;
    if (runStarting_)
        runStarting_(*run);
    setJobRunning(true);
    const QString refused = start();
    if (refused.isEmpty())
        return;
    // A refused start goes back to the idle state before the message appears, so the window is
    // already usable once the user has read it. Direct deletion is possible because no signal of
    // the run is being handled here.
    run_ = nullptr;
    job_ = Job::None;
    delete run;
    paperPage_.reset();
    setJobRunning(false);
    Beep();
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), refused);
}

void TFrmMulSystem::runEnded(const RunOutcome& outcome)
{
    // The run and its job are copied first because both members are cleared below, before the
    // controls are freed and any message is shown. An end signal from another run is ignored.
    GeneratorRun* ended = run_;
    const Job job = job_;
    if (!ended || ended != sender())
        return;
    run_ = nullptr;
    job_ = Job::None;
    QString printError;
    // The saved job proves the type of the run, which makes the cast valid.
    if (job == Job::PaperPrinting)
        printError = static_cast<TMulPaperRun*>(ended)->printError();
    ended->deleteLater();   // from inside its own signal
    paperPage_.reset();
    setJobRunning(false);
    MemMulSysChange();
    // A printing error is more specific than the general outcome, so it is shown in its place and
    // the user sees one message.
    if (!printError.isEmpty()) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Print Error"),
                         QStringLiteral("The systems could not be printed: ") + printError);
    } else if (const QString said = outcome.message(); !said.isEmpty()) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), said);
    }
}

void TFrmMulSystem::btnCancelClick()
{
    // Once a cancel is under way, further clicks do nothing; asking again could suggest that the
    // job had not been told to stop.
    if (run_ && !run_->cancelRequested())
        askStopJob();
}

// --- The table ------------------------------------------------------------------------------------------------

void TFrmMulSystem::MemMulSysChange()
{
    // The count is read from the table on each call instead of being tracked, so it holds no
    // matter which signal, job or command changed the rows.
    const int rows = table_->MulCombinationCount();
    lblSysCount->setText(IntegerDisplayText(rows) + QStringLiteral(" - (") + QString::number(SystemSize()) +
                         QStringLiteral(" Number Systems)"));
    updateTableCommands();
    MemMulSys->setToolTip(rows > 0 ? QStringLiteral("Right-click to check winning numbers against the displayed "
                                                    "numbers")
                                   : QString());
}

// Shows sum and parity of the current row as the grid's tooltip. For 3, 7, 12, 18, 25 and 40 it
// reads a sum of 105 with 3 odd and 3 even. The next MemMulSysChange replaces it with the general
// hint.
void TFrmMulSystem::MemMulSysCellClick()
{
    const QModelIndex current = MemMulSys->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex first = current.siblingAtColumn(0);
    // The first visible column need not be COMBS. When it is another field its text is no list of
    // numbers, so nothing is shown.
    if (model_->fieldOfColumn(0) != table_->table().FieldIndex(QStringLiteral("COMBS")))
        return;
    const TSmallIntArray numbers = ParseNumberList(first.data().toString());
    int odd = 0;
    for (int v : numbers)
        odd += v % 2 != 0;
    MemMulSys->setToolTip(QStringLiteral("(Sum = ") + QString::number(SumOfNumbers(numbers)) + QStringLiteral("), (") +
                          QString::number(odd) + QStringLiteral(" odd / ") + QString::number(numbers.Count() - odd) +
                          QStringLiteral(" even)"));
}

// Handles the three clear buttons: tag 1 empties the table, 2 removes the last row and 3 the
// selected rows. An unknown tag changes nothing.
void TFrmMulSystem::btnClearClick(int tag)
{
    if (run_)
        return;
    Table& t = table_->table();
    // Errors from the table are shown here, because an exception must not leave a slot called by
    // Qt. The refresh after the block then still runs and shows what was really removed.
    try {
        switch (tag) {
        case 1:
            table_->EmptyMulTable();
            table_->SetMulColumnsVisible(false, commands_[MulSysCmd::mnBonusCol]->isChecked());
            break;
        case 2:
            if (t.Active() && !t.IsEmpty()) {
                // Delete works on the current row, so the table has to move to its last row first.
                t.Last();
                t.Delete();
            }
            break;
        case 3:
            if (t.Active()) {
                // The view and the model keep separate selections, and DeleteSelectedRows goes by
                // the model's. Old marks are cleared before the view's rows are copied over, or
                // rows selected earlier would be deleted as well.
                model_->clearSelection();
                for (const QModelIndex& i : MemMulSys->selectionModel()->selectedRows())
                    model_->setRowSelected(i.row(), true);
                DeleteSelectedRows(t, *model_);
                MemMulSys->clearSelection();
            }
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
    MemMulSysChange();
}

void TFrmMulSystem::PopMenTxtPopup()
{
    // Derives the state of the actions from the rows, the game and the job. Commands that only
    // read rows stay available during a job; those that open the board, the filter or the
    // clipboard wait until it has ended.
    const bool rows = table_->MulCombinationCount() > 0;
    const bool pb = CurrentGame.BonusIsPB;
    const bool idle = !run_;
    commands_[MulSysCmd::mnCheckNumbers]->setEnabled(rows && idle);
    commands_[MulSysCmd::mnPreviewMul]->setEnabled(rows);
    commands_[MulSysCmd::mnAdvPrevMul]->setEnabled(rows);
    commands_[MulSysCmd::mnPrintGrid]->setEnabled(rows);
    commands_[MulSysCmd::mnTopGraphs]->setEnabled(idle && CurrentGame.GameLoaded);
    commands_[MulSysCmd::mnFilterTbl]->setEnabled(rows && idle && links_.filter);
    commands_[MulSysCmd::mnExpToCSV]->setEnabled(rows);
    commands_[MulSysCmd::mnNumbersUsed]->setEnabled(rows);
    commands_[MulSysCmd::mnClipboard]->setEnabled(idle && SystemSize() > 0);
    commands_[MulSysCmd::mnNumberSet]->setEnabled(idle && CurrentGame.GameLoaded);
    // The bonus entries disappear completely in games where BonusIsPB is false. The options entry
    // also needs the bonus column switched on and a dialog to call.
    commands_[MulSysCmd::mnBonusCol]->setVisible(pb);
    commands_[MulSysCmd::mnBonusCol]->setEnabled(pb);
    commands_[MulSysCmd::mnPBOptionM]->setVisible(pb);
    commands_[MulSysCmd::mnPBOptionM]->setEnabled(idle && pb && commands_[MulSysCmd::mnBonusCol]->isChecked() &&
                                                  links_.powerballOptions);
}

// Applies the checked state to the table and passes it on to the hits window. It is called for the
// menu as well as for the hits window's own item, so both windows stay in step.
void TFrmMulSystem::mnBonusColClick()
{
    const bool on = commands_[MulSysCmd::mnBonusCol]->isChecked();
    if (table_->table().Active())
        module_.ShowTableField(table_->table(), QStringLiteral("B"), on && CurrentGame.BonusIsPB);
    if (FrmHitsAgainstNum)
        FrmHitsAgainstNum->bonusColumnChanged(on);
    // The Powerball entry depends on the box just changed, so the menu state is worked out again.
    PopMenTxtPopup();
}

void TFrmMulSystem::mnNumberSetClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    // Nothing is read back after exec: on OK the dialog itself stores the set in the settings and
    // in the open game, and on Cancel nothing is stored.
    TFrmMulSysNumSet dialog(SystemSize(), links_.mainPanel, this);
    dialog.exec();
}

void TFrmMulSystem::mnFilterTblClick()
{
    // The tests run from left to right, so the table is prepared only when there is a filter to
    // run and a k to prepare it for.
    if (!links_.filter || SystemSize() <= 0 || !table_->PrepareMulTable(SystemSize()))
        return;
    links_.filter->FilterDataset(table_->table(), SystemSize(), 0, true);
    MemMulSysChange();
}

void TFrmMulSystem::mnClipboardClick()
{
    const int k = SystemSize();
    if (k <= 0 || !table_->PrepareMulTable(k))
        return;
    ClipboardGame game = ClipboardGameOf(CurrentGame, CurrentGame.DateFormat);
    game.combinationSize = k;
    // The clipboard form can ask for the table again while it is open. The k is captured by value,
    // so the table comes back with the same size that was given as combinationSize.
    game.prepareTable = [this, k](Table&) { return table_->PrepareMulTable(k); };
    EditCombinationsAsText(table_->table(), game, this);
    MemMulSysChange();
}

void TFrmMulSystem::mnNumbersUsedClick()
{
    if (table_->MulCombinationCount() > 0)
        ShowNumbersUsed(table_->table(), PanelPicksOf(*TPnlMulSys), !CurrentGame.Unsorted, CurrentGame.MaxNumber, this);
}

void TFrmMulSystem::mnPreviewMulClick()
{
    Table& t = table_->table();
    if (!t.Active() || t.IsEmpty())
        return;
    // B and HIT as narrow as their texts while the grid is printed; B's own width comes back after.
    Field* bonus = t.FindField(QStringLiteral("B"));
    Field* hit = t.FindField(QStringLiteral("HIT"));
    // Either column may be absent, so each use is guarded. The width of B is remembered before it
    // is narrowed, because the grid on screen uses the same field.
    const int bonusWidth = bonus ? bonus->DisplayWidth() : 0;
    if (bonus)
        bonus->SetDisplayWidth(3);
    if (hit)
        hit->SetDisplayWidth(4);
    PrintDBGridReport(MemMulSys, {}, CurrentGame.GameName + QStringLiteral(" - Multi-System"));
    if (bonus)
        bonus->SetDisplayWidth(bonusWidth);
}

void TFrmMulSystem::mnAdvPrevMulClick()
{
    const Table& t = table_->table();
    if (t.Active() && !t.FileName().isEmpty())
        PrintWithPrintDat(MemMulSys, CurrentGame.GameName + QStringLiteral(" - Multi-System"));
}

void TFrmMulSystem::mnExpToCSVClick()
{
    // A table that is not open has no fields to export. For a game named Lotto the file name
    // passed on is Multi-System_Lotto.csv.
    if (table_->table().Active())
        StartTableExport(this, table_->table(), QStringLiteral("Multi-System_") + CurrentGame.GameName +
                                                    QStringLiteral(".csv"));
}
