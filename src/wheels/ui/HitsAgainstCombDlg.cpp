// The hits sheet: its controls, its sources and the check of the winning numbers.
#include "wheels/ui/HitsAgainstCombDlg.h"

#include "analysis/ChartSeries.h"
#include "analysis/DrawTableAnalysis.h"
#include "common/CommonRoutines.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/FileDialogFilter.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/CommandButton.h"
#include "common/ui/CommandPictures.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/WindowRoutines.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/HitCriteria.h"
#include "wheels/HitReport.h"
#include "wheels/ui/HitsChart.h"
#include "wheels/ui/TabCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Fits the tool bar, whose fixed height of 28 less a margin of 1 above and below leaves 26 pixels.
constexpr int ButtonSize = 25;
// Bars of the hits chart (the colour the system stores as 16711808, blue-violet).
const QColor HitBarColour = QColor(0x80, 0x00, 0xFF);
// Rows from which a check shows its progress.
constexpr int GaugeRows = 100000;

// A tool button's picture from the desktop's theme, where it has one for the command; the others show their
// short caption as text in the window's font.
QIcon commandIcon(const char* themeIcon)
{
    // A null name is allowed and gives an empty icon, just as a theme without the picture does.
    if (themeIcon && QIcon::hasThemeIcon(QString::fromLatin1(themeIcon)))
        return QIcon::fromTheme(QString::fromLatin1(themeIcon));
    return {};
}

// A box that shows a list of numbers and takes no typing: its text comes from the checked source,
// through showSystemNumbers.
QLineEdit* numbersBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setMinimumWidth(0);
    return e;
}

ElidedLabel* elided(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new ElidedLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Pads to at least two digits, so 3 gives "03", 12 stays "12" and 100 stays "100".
QString twoDigits(int v) { return QString::asprintf("%.2d", v); }
}

THitsAgainstCombDlg::THitsAgainstCombDlg(TDataModule2& module, TMatchesDlg& criteria, HitsTabLinks links,
                                         QWidget* parent)
    : QWidget(parent), module_(module), criteria_(criteria), links_(std::move(links))
{
    // The order of the three steps below matters. The tool buttons are made from commands that
    // must already exist, and InitializeObjects touches the controls of the sheet, so it comes
    // last.
    setObjectName(QStringLiteral("tabHits"));
    setWindowTitle(QStringLiteral("Hits Against Combinations "));
    buildCommands();
    buildSheet();
    InitializeObjects();
}

THitsAgainstCombDlg::~THitsAgainstCombDlg()
{
    // A run still going ends here, its totals written, without calling back into a sheet being taken down.
    if (report_) {
        // The disconnect has to come before the cancel, so that a signal raised by the cancel
        // finds no slot of this sheet.
        report_->disconnect(this);
        report_->cancel();
    }
    // The menu stands in the main window's menu bar, which does not own it.
    delete menu_;
}

// --- Building -----------------------------------------------------------------------------------------------

QAction* THitsAgainstCombDlg::makeCommand(HitsCmd id, const QString& caption, const QString& hint,
                                          const QString& glyph, const char* themeIcon)
{
    // One action stands behind the menu entry and the tool button of a command, so enabling or
    // checking it through commands_ changes both together.
    QAction* a = commands_.add(id, new QAction(caption, this));
    a->setIcon(commandIcon(themeIcon));
    // The short caption is kept as the action's icon text, which addButton reads back for the
    // button.
    a->setIconText(glyph);
    SetCommandHint(a, hint);
    return a;
}

// Puts the button of a command at the end of the tool bar. The command must have been made by
// makeCommand, and toolBar_ must already have its horizontal layout, because the cast below does
// not test for it.
QToolButton* THitsAgainstCombDlg::addButton(HitsCmd id, const QString& name)
{
    QAction* action = commands_[id];
    auto* b = new QToolButton(toolBar_);
    b->setObjectName(name);
    // The button takes its text, picture, tool tip and enabled and checked states from the action.
    // Its own styling follows this call, which would otherwise overwrite it.
    b->setDefaultAction(action);
    StyleCommandButton(b, action, action->iconText(), ButtonSize);
    b->setAutoRaise(true);
    static_cast<QHBoxLayout*>(toolBar_->layout())->addWidget(b);
    commands_.setButton(id, b);
    return b;
}

void THitsAgainstCombDlg::buildCommands()
{
    const QString s = DrawWordSuffix;
    // An action group is exclusive by default, so checking one chart command unchecks the other
    // two.
    chartGroup_ = new QActionGroup(this);
    QAction* hitGraph = makeCommand(HitsCmd::mnHitGraph, QStringLiteral("&Hits Against Combinations Chart"),
                                    QStringLiteral("Show Hits against combinations|Hits of selected numbers against "
                                                   "the combinations"),
                                    QStringLiteral("H"));
    hitGraph->setProperty("Tag", int(HitsChartTag));
    QAction* graphPerf = makeCommand(HitsCmd::mnGraphPerf, QStringLiteral("Performance Hits"),
                                     QStringLiteral("Performance | Chart displays hits of all numbers you picked "
                                                    "against the database"),
                                     QStringLiteral("Prf"));
    graphPerf->setProperty("Tag", int(PerformanceChartTag));
    QAction* reportGraph = makeCommand(HitsCmd::tbReportGraph, QStringLiteral("&Total Hits of Combinations Chart"),
                                       QStringLiteral("Combination Performance Chart|Hits of Combinations against "
                                                      "the database"),
                                       QStringLiteral("TH"));
    reportGraph->setProperty("Tag", int(ReportChartTag));
    reportGraph->setIcon(CommandPictureIcon(CommandPicture::Histogram));
    for (QAction* a : {hitGraph, reportGraph, graphPerf}) {
        a->setCheckable(true);
        chartGroup_->addAction(a);
    }
    // The charts hang on triggered, which a user's choice raises and setChecked does not.
    // ShowChart can therefore check its own action without being called again, and the check of
    // hitGraph below runs nothing while the sheet is still unbuilt.
    connect(hitGraph, &QAction::triggered, this, [this] { ShowChart(HitsChartTag); });
    connect(reportGraph, &QAction::triggered, this, [this] { ShowChart(ReportChartTag); });
    connect(graphPerf, &QAction::triggered, this, [this] { ShowChart(PerformanceChartTag); });
    hitGraph->setChecked(true);

    QAction* showRep = makeCommand(HitsCmd::tbShowRep, QStringLiteral("&Show Report"),
                                   QStringLiteral("Show Hit Report|View detailed report of combination Hits againts "
                                                  "the database"),
                                   QStringLiteral("SR"));
    showRep->setIcon(CommandPictureIcon(CommandPicture::Report));
    connect(showRep, &QAction::triggered, this, &THitsAgainstCombDlg::btnShowRepClick);
    QAction* runRep = makeCommand(HitsCmd::tbRunReport, QStringLiteral("&Run Hits Report"),
                                  QStringLiteral("Run/Stop Report|Check Hits of combinations against the database"),
                                  QStringLiteral("RR"));
    runRep->setIcon(CommandPictureIcon(CommandPicture::Run));
    connect(runRep, &QAction::triggered, this, &THitsAgainstCombDlg::RunReportClick);

    QAction* find = makeCommand(HitsCmd::tbFindMatches, QStringLiteral("Find &All Matches"),
                                QStringLiteral("Find all Matches|Find matches on all draw") + s + QStringLiteral("s"),
                                QStringLiteral("FA"), "edit-find");
    find->setProperty("Tag", 2);
    connect(find, &QAction::triggered, this, &THitsAgainstCombDlg::tbFindMatchesClick);
    QAction* transfer =
        makeCommand(HitsCmd::tbTransferToDBM, QStringLiteral("&Transfer Numbers to Draw Maintenance"),
                    QStringLiteral("Transfer numbers to Draw") + s + QStringLiteral(" Maintenance |Transfer numbers to "
                                                                                    "the Draw") +
                        s + QStringLiteral(" Maintenance section"),
                    QStringLiteral("DM"));
    connect(transfer, &QAction::triggered, this, &THitsAgainstCombDlg::tbTransferToDBMClick);
    // The printer's name is read once, as the commands are built, and stays in the hint from then
    // on.
    QAction* print = makeCommand(HitsCmd::mnPrintChart, QStringLiteral("&Print Chart"),
                                 QStringLiteral("Print the displayed graph|Print the displayed graph") +
                                     QStringLiteral(" (\\") + CurrentPrinterName() + QStringLiteral(")"),
                                 QStringLiteral("Prt"), "document-print");
    connect(print, &QAction::triggered, this, &THitsAgainstCombDlg::PrintChartClick);

    // Made without a parent, which is why the destructor deletes it; the pop-up menu below belongs
    // to the sheet and goes with it.
    menu_ = new QMenu(QStringLiteral("Hits &Against Combinations"));
    menu_->setObjectName(QStringLiteral("mnHitsMainMenu"));
    menu_->menuAction()->setObjectName(QStringLiteral("mnHitsMainMenu"));
    menu_->addAction(hitGraph);
    menu_->addAction(reportGraph);
    menu_->addAction(graphPerf);
    menu_->addSeparator();
    menu_->addAction(showRep);
    menu_->addAction(runRep);
    menu_->addSeparator();
    menu_->addAction(find);
    menu_->addAction(transfer);
    menu_->addSeparator();
    menu_->addAction(print);

    // The grid's pop-up menu.
    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("pMnHits"));
    // Adds one entry to the pop-up, registers it under its id like the other commands and connects
    // it to a slot without arguments. The action belongs to gridMenu_, and an empty hint leaves
    // the status tip unset.
    auto item = [this](HitsCmd id, const QString& caption, void (THitsAgainstCombDlg::*slot)(),
                       const QString& hint = {}) {
        QAction* a = commands_.add(id, gridMenu_->addAction(caption));
        if (!hint.isEmpty())
            a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item(HitsCmd::mnGetNumDraws, QStringLiteral("&Get Numbers From Draws..."),
         &THitsAgainstCombDlg::GetNumbersFromDrawsClick, GetNumbersFromDrawsHint);
    item(HitsCmd::mnGetNumGrid, QStringLiteral("Get &Numbers From Grid..."),
         &THitsAgainstCombDlg::GetNumbersFromGridClick);
    gridMenu_->addSeparator();
    item(HitsCmd::mnExpToCSV, QStringLiteral("Export to *.CSV and Launch App"), &THitsAgainstCombDlg::ExportToCsvClick);
    item(HitsCmd::mnSearchOptions, QStringLiteral("Winning Hits Options..."),
         &THitsAgainstCombDlg::WinningHitsOptionsClick);
    gridMenu_->addSeparator();
    item(HitsCmd::mnFilter, QStringLiteral("Filter..."), &THitsAgainstCombDlg::FilterClick);
    item(HitsCmd::mnFilterOnValue, QStringLiteral("Filter On Selected Value"),
         &THitsAgainstCombDlg::FilterOnSelectedValueClick);
    item(HitsCmd::mnFilterOff, QStringLiteral("Filter Off"), &THitsAgainstCombDlg::FilterOffClick);
    gridMenu_->addSeparator();
    item(HitsCmd::mnPreview, QStringLiteral("Pre&view"), &THitsAgainstCombDlg::PreviewClick);
    item(HitsCmd::mnAdvPreview, QStringLiteral("Advanced Preview"), &THitsAgainstCombDlg::AdvancedPreviewClick);
    item(HitsCmd::mnPrintGrid, QStringLiteral("Print Grid"), &THitsAgainstCombDlg::PrintGridClick);
    // Hooks updateGridMenu to the moment just before the pop-up shows, whichever way it is opened.
    connect(gridMenu_, &QMenu::aboutToShow, this, &THitsAgainstCombDlg::updateGridMenu);
}

void THitsAgainstCombDlg::buildSheet()
{
    // Three layers from top to bottom: the tool bar with its fixed height, the row describing the
    // checked system, and the body, which is added with a stretch and so takes the remaining
    // height.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    toolBar_ = new QFrame(this);
    toolBar_->setObjectName(QStringLiteral("ToolBarHits"));
    toolBar_->setFixedHeight(28);
    auto* bar = new QHBoxLayout(toolBar_);
    bar->setContentsMargins(2, 1, 2, 1);
    bar->setSpacing(1);
    addButton(HitsCmd::mnHitGraph, QStringLiteral("tbHitGraph"));
    addButton(HitsCmd::tbReportGraph, QStringLiteral("tbReportGraph"));
    addButton(HitsCmd::mnGraphPerf, QStringLiteral("tbGraphPerf"));
    bar->addSpacing(6);
    addButton(HitsCmd::tbShowRep, QStringLiteral("tbShowRep"));
    addButton(HitsCmd::tbRunReport, QStringLiteral("tbRunReport"));
    bar->addSpacing(6);
    addButton(HitsCmd::tbFindMatches, QStringLiteral("tbFindMatches"));
    addButton(HitsCmd::tbTransferToDBM, QStringLiteral("tbTransferToDBM"));
    addButton(HitsCmd::mnPrintChart, QStringLiteral("tbPrintGraph"));
    bar->addSpacing(8);
    lblStatus_ = elided(toolBar_, "lblStatus");
    // The stretch gives the status text the rest of the bar; the gauge beside it takes room only
    // while it is shown.
    bar->addWidget(lblStatus_, 1);
    gaugeHit_ = new QProgressBar(toolBar_);
    gaugeHit_->setObjectName(QStringLiteral("GaugeHit"));
    gaugeHit_->setMaximumWidth(160);
    // Shows rows instead of a percentage: 100000 rows done of 250000 read "100000 / 250000".
    gaugeHit_->setFormat(QStringLiteral("%v / %m"));
    gaugeHit_->hide();
    bar->addWidget(gaugeHit_);
    column->addWidget(toolBar_);

    // The system checked: its numbers, its size and where it comes from.
    auto* header = new QHBoxLayout;
    header->setSpacing(2);
    auto* system = new QFrame(this);
    system->setObjectName(QStringLiteral("pnlSystem"));
    system->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(system);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    lblMain_ = elided(system, "lblMain", QStringLiteral("Checked wheeling system is:"));
    totLabel_ = elided(system, "TotLabel");
    QFont bold = totLabel_->font();
    bold.setBold(true);
    totLabel_->setFont(bold);
    label1_ = new QLabel(QStringLiteral("Standard Numbers"), system);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("Variable Numbers"), system);
    label2_->setObjectName(QStringLiteral("Label2"));
    edit1_ = numbersBox(system, "Edit1");
    edit2_ = numbersBox(system, "Edit2");
    stdAmtLbl_ = new QLabel(system);
    stdAmtLbl_->setObjectName(QStringLiteral("StdAmtLbl"));
    varAmtLbl_ = new QLabel(system);
    varAmtLbl_->setObjectName(QStringLiteral("VarAmtLbl"));
    // Room for a three-digit count with its mark is reserved in both amount labels, so the number
    // boxes keep their width when a count goes from 9 to 10 or from 99 to 100.
    const int amountWidth = fontMetrics().horizontalAdvance(QStringLiteral("000 V#")) + 4;
    stdAmtLbl_->setMinimumWidth(amountWidth);
    varAmtLbl_->setMinimumWidth(amountWidth);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(lblMain_, 3);
    title->addWidget(totLabel_, 2);
    grid->addLayout(title, 0, 0, 1, 3);
    grid->addWidget(label1_, 1, 0);
    grid->addWidget(edit1_, 1, 1);
    grid->addWidget(stdAmtLbl_, 1, 2);
    grid->addWidget(label2_, 2, 0);
    grid->addWidget(edit2_, 2, 1);
    grid->addWidget(varAmtLbl_, 2, 2);
    // The captions keep their width; the numbers take the rest.
    grid->setColumnStretch(1, 1);
    header->addWidget(system, 1);

    sourceGroup_ = new QGroupBox(QStringLiteral("Checking Against System"), this);
    sourceGroup_->setObjectName(QStringLiteral("GroupSystems"));
    sourceGroup_->setToolTip(QStringLiteral("Select the wheeling system to check against the database"));
    rdoComplete_ = new QRadioButton(QStringLiteral("Complete/Partial"), sourceGroup_);
    rdoComplete_->setObjectName(QStringLiteral("rdoComplete"));
    rdoAbbrev_ = new QRadioButton(QStringLiteral("Abbreviated"), sourceGroup_);
    rdoAbbrev_->setObjectName(QStringLiteral("rdoAbbrev"));
    rdoFile_ = new QRadioButton(QStringLiteral("File"), sourceGroup_);
    rdoFile_->setObjectName(QStringLiteral("rdoFile"));
    // The three buttons share a parent and so exclude one another. Complete is the starting
    // source, and checking it here starts no check because the handlers below listen to clicked.
    rdoComplete_->setChecked(true);
    auto* sources = new QVBoxLayout(sourceGroup_);
    sources->setContentsMargins(6, 2, 6, 2);
    sources->setSpacing(0);
    for (QRadioButton* b : {rdoComplete_, rdoAbbrev_, rdoFile_})
        sources->addWidget(b);
    header->addWidget(sourceGroup_);
    column->addLayout(header);
    // A click on a source (not a check made by the program) chooses it.
    connect(rdoComplete_, &QRadioButton::clicked, this, [this] { RadioSystemClick(Source::Complete); });
    connect(rdoAbbrev_, &QRadioButton::clicked, this, [this] { RadioSystemClick(Source::Abbreviated); });
    connect(rdoFile_, &QRadioButton::clicked, this, &THitsAgainstCombDlg::rdoFileClick);

    // The chart beside the winning numbers and the grid, about half the width each.
    auto* body = new QHBoxLayout;
    body->setSpacing(2);
    chart_ = new HitsChart(this);
    chart_->setToolTip(QStringLiteral("Chart displayes hits of numbers picked against the displayed wheeling system"));
    // The stretches 509 here and 491 for the right side add up to 1000. fitGrid works out the
    // right side's share with the same 491, so the two places must change together.
    body->addWidget(chart_, 509);
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("pnlRight"));
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(2);
    auto* rightRow = new QHBoxLayout;
    rightRow->setSpacing(2);
    rightColumn->addLayout(rightRow, 1);
    ticketPanel4_ = new TTicketPanel(right);
    ticketPanel4_->setObjectName(QStringLiteral("TicketPanel4"));
    // The least width of 100 is also counted in fitGrid, which keeps that much free for the board
    // when it limits the grid.
    ticketPanel4_->setMinimumSize(100, 120);
    rightRow->addWidget(ticketPanel4_, 1);
    auto* typed = new QHBoxLayout;
    typed->setSpacing(2);
    edPicks_ = new QLineEdit(right);
    edPicks_->setObjectName(QStringLiteral("edPicks"));
    edPicks_->setMinimumWidth(0);
    edPicks_->setToolTip(QStringLiteral("Type the winning numbers"));
    edBonus_ = new QLineEdit(right);
    edBonus_->setObjectName(QStringLiteral("edBonus"));
    edBonus_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00,00")) + 12);
    edBonus_->setToolTip(QStringLiteral("Type the bonus numbers"));
    typed->addWidget(edPicks_, 1);
    typed->addWidget(edBonus_);
    rightColumn->addLayout(typed);
    // Ties the two typed boxes to the board. It is given all three widgets, so it is created after
    // them.
    typedBoxes_ = new TypedNumberBoxes(ticketPanel4_, edPicks_, edBonus_, this);

    memoHits_ = new QTableView(right);
    memoHits_->setObjectName(QStringLiteral("MemoHits"));
    memoHits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memoHits_->setSelectionBehavior(QAbstractItemView::SelectItems);
    memoHits_->setSelectionMode(QAbstractItemView::SingleSelection);
    memoHits_->setWordWrap(false);
    memoHits_->verticalHeader()->hide();
    // One fixed height for the rows spares the view from fitting rows to their contents, which
    // would be slow in a table of many thousand combinations.
    memoHits_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    memoHits_->verticalHeader()->setDefaultSectionSize(memoHits_->fontMetrics().height() + 4);
    memoHits_->horizontalHeader()->setStretchLastSection(true);
    memoHits_->setContextMenuPolicy(Qt::CustomContextMenu);
    memoHits_->setMinimumWidth(80);
    // A scroll area reports the point in its viewport's coordinates, so it is mapped from the
    // viewport and not from the view, which would be off by the height of the header.
    connect(memoHits_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gridMenu_->popup(memoHits_->viewport()->mapToGlobal(at)); });
    // Added without a stretch, because fitGrid gives the grid a fixed width and the board beside
    // it takes what is left.
    rightRow->addWidget(memoHits_);
    body->addWidget(right, 491);
    column->addLayout(body, 1);

    // Connected last, when the gauge, the chart and the typed boxes that TicketPanel4Click uses
    // all exist.
    connect(ticketPanel4_, &TTicketPanel::OnClick, this, &THitsAgainstCombDlg::TicketPanel4Click);
}

// Callers use the result without testing it. The null at the end is reached only by a value
// outside the enumeration, so a new source needs its own case here.
QRadioButton* THitsAgainstCombDlg::sourceButton(Source source) const
{
    switch (source) {
    case Source::Complete: return rdoComplete_;
    case Source::Abbreviated: return rdoAbbrev_;
    case Source::File: return rdoFile_;
    }
    return nullptr;
}

// Complete is the answer both when its button is checked and when none is.
THitsAgainstCombDlg::Source THitsAgainstCombDlg::checkedSource() const
{
    if (rdoAbbrev_->isChecked())
        return Source::Abbreviated;
    if (rdoFile_->isChecked())
        return Source::File;
    return Source::Complete;
}

// Built from CurrentGame at each call and not stored, so it follows a change of game without any
// step to refresh it.
GameShape THitsAgainstCombDlg::shape() const { return ShapeOf(CurrentGame); }

// --- Preparing for a game -------------------------------------------------------------------------------------

void THitsAgainstCombDlg::setUpBoard(const TTicketPanel* entry, const TTicketPanel* mainPanel)
{
    const TGame& g = CurrentGame;
    TTicketPanel& board = *ticketPanel4_;
    // The old picks go before the fields change: a 49 left from a larger game would lie outside a
    // board of 35 numbers.
    board.ClearPicks();
    // From here on the entry panel's settings win where there is one, and the current game's own
    // values stand in where there is none. At least one column is set, even if the game gives 0.
    board.SetColumns(entry ? entry->Columns() : std::max(1, g.PanelCols));
    board.SetIsP34Panel(entry ? entry->IsP34Panel() : g.IsP34Type);
    board.SetFields(g.MaxNumber);
    board.SetMinField(g.MinValue);
    board.SetMaxSelected(g.NumsDrawn);
    board.SetTranspose(entry ? entry->Transpose() : g.NumsGoDown);
    board.SetAllowDupSelection(entry ? entry->AllowDupSelection() : true);
    // The else branch is reached only with an entry panel, since without one the condition is
    // true; that is why it may use the pointer untested.
    if (entry ? entry->AcceptExtra() : true)
        board.SetAcceptExtra(true);
    else
        board.SetAcceptVariable(entry->AcceptVariable());
    board.SetAcceptExtraNumber(entry ? entry->AcceptExtraNumber() : g.Bonus);
    board.SetFlatButtons(entry ? entry->FlatButtons() : false);
    const bool bonusGame = g.Bonus > 0 || g.BonusIsPB;
    if (!bonusGame)
        board.setToolTip(QStringLiteral("Click to select numbers"));
    else
        board.setToolTip(mainPanel ? mainPanel->toolTip()
                                   : QStringLiteral("Left click to select main numbers, right click to select the "
                                                    "bonus numbers"));
    // InitializeObjects hid this box beforehand, so a game without bonus numbers keeps it hidden.
    edBonus_->setVisible(bonusGame);
    board.SetClickOrder(g.Unsorted);
    board.ClearPicks();
    // The typed boxes get the shape of the new game before the first check passes the board's
    // picks to them.
    typedBoxes_->setShape(shape());
}

// Brings the whole sheet in line with CurrentGame. It runs at construction, before a game is used
// and after one is closed for good. Both panels may be null, in which case setUpBoard falls back
// on the game's own values.
void THitsAgainstCombDlg::InitializeObjects(const TTicketPanel* drawEntryPanel, const TTicketPanel* mainPanel)
{
    edBonus_->hide();
    const bool game = CurrentGame.GameLoaded;
    ticketPanel4_->setVisible(game);
    toolBar_->setEnabled(game);
    sourceGroup_->setEnabled(game);
    menu_->setEnabled(game);
    memoHits_->setEnabled(game);
    edPicks_->setEnabled(game);
    if (!game) {
        // Without a game nothing from the last one may remain: the bars, the totals and the grid's
        // hold on its table all go, and no check is made.
        chart_->EmptyChart();
        totals_ = HitTotals();
        DetachCheckedTable();
        return;
    }
    if (!chartGroup_->checkedAction())
        commands_[HitsCmd::mnHitGraph]->setChecked(true);
    // The board comes first, because SelectCheckedSystem ends in a check of the board's picks and
    // must find the new game's fields.
    setUpBoard(drawEntryPanel, mainPanel);
    SelectCheckedSystem();
}

void THitsAgainstCombDlg::prepareForGame(const TTicketPanel* drawEntry, const TTicketPanel* mainPanel)
{
    InitializeObjects(drawEntry, mainPanel);
}

void THitsAgainstCombDlg::gameClosed()
{
    // Closed for another game, the sheet waits for its set-up; closed for none, it empties.
    if (CurrentGame.GameLoaded)
        DetachCheckedTable();
    else
        InitializeObjects();
}

void THitsAgainstCombDlg::viewOptionsChanged(const DockedTabLook& look)
{
    AdjustViewOptions(look.flatButtons, look.gradientStart, look.gradientEnd, look.title);
}

// --- Sources ------------------------------------------------------------------------------------------------

QString THitsAgainstCombDlg::tableTotalText(Table& table) const
{
    int rows = 0;
    // An open table tells its own record count; a closed one is counted from its file, without
    // opening it. With neither, the count stays 0. Reading can throw, so the callers catch and
    // show "0 Combinations".
    if (DataFileExists(table.FileName()) || table.Active())
        rows = table.Active() ? table.RecordCount() : int(Table::FileRecordCount(ResolveDataPath(table.FileName())));
    return IntegerDisplayText(rows) + QStringLiteral(" Combinations");
}

void THitsAgainstCombDlg::setTotalText(const QString& text) { totLabel_->setText(text); }

// Fills both lines of the description. With variableOnly the standard line is hidden but still
// filled, so a later call that shows it again has nothing left over from an older system.
void THitsAgainstCombDlg::showSystemNumbers(const SystemNumbers& numbers, bool variableOnly)
{
    label1_->setVisible(!variableOnly);
    edit1_->setVisible(!variableOnly);
    stdAmtLbl_->setVisible(!variableOnly);
    edit1_->setText(numbers.standard);
    edit2_->setText(numbers.variable);
    // Setting a text leaves the cursor at its end, which would scroll a long list to its last
    // numbers; position 0 shows it from the first.
    edit1_->setCursorPosition(0);
    edit2_->setCursorPosition(0);
    stdAmtLbl_->setText(QString::number(numbers.standardCount) + QStringLiteral(" S#"));
    varAmtLbl_->setText(QString::number(numbers.variableCount) + QStringLiteral(" V#"));
}

// The meeting point of all source changes: it describes the source whose button is checked, makes
// that source's table the checked one, binds the grid to it and counts the hits. Callers set the
// radio button first, since the source is read from there and is not passed in.
void THitsAgainstCombDlg::SelectCheckedSystem()
{
    if (!CurrentGame.GameLoaded)
        return;
    lblStatus_->clear();
    // A report checks the system it started on to its end: the grid, the chart and the texts stay with it.
    if (reportRunning())
        return;
    // Stays null if File is checked with no file loaded. The grid and checkedTable_ are then left
    // as they were, and the check at the end still runs on them.
    Table* table = nullptr;
    switch (checkedSource()) {
    case Source::Abbreviated: {
        table = module_.TblAbbr;
        // A link that is not set gives an empty description, and the total is then counted from
        // the table.
        const SystemNumbers n = links_.abbreviatedSystem ? links_.abbreviatedSystem() : SystemNumbers();
        // The standard line shows only for a system with fixed numbers.
        showSystemNumbers(n, !n.fixedNumbers);
        try {
            // A total supplied by the link goes before the table's own count. An error while
            // counting costs only the text: the table is still taken as the checked one below.
            setTotalText(n.total.isEmpty() ? tableTotalText(*table) : n.total);
        } catch (const std::exception&) {
            setTotalText(QStringLiteral("0 Combinations"));
        }
        // Remembered so that a file choice that is cancelled or refused can go back to this
        // source.
        lastSource_ = Source::Abbreviated;
        break;
    }
    case Source::Complete: {
        table = module_.TblComb;
        const SystemNumbers n = links_.completeSystem ? links_.completeSystem() : SystemNumbers();
        showSystemNumbers(n, false);
        try {
            setTotalText(n.total.isEmpty() ? tableTotalText(*table) : n.total);
        } catch (const std::exception&) {
            setTotalText(QStringLiteral("0 Combinations"));
        }
        lastSource_ = Source::Complete;
        break;
    }
    case Source::File:
        // The choice of a file is made in rdoFileClick, which sets this flag before it calls here.
        // The numbers and the total of the file are also put up there, so this case adds only the
        // status text.
        if (!fileLoaded_)
            break;
        table = module_.TblHits;
        lblStatus_->setText(QStringLiteral("Checking File: ") + checkedFileName_);
        break;
    }
    if (table) {
        checkedTable_ = table;
        // Done before the binding, so that a grid newly bound to the table is sized with its HIT
        // column. A table without a data file is left alone.
        if (DataFileExists(table->FileName()))
            module_.ShowTableField(*table, QStringLiteral("HIT"), true);
        bindGrid(table);
    }
    TicketPanel4Click();
}

// Serves the Complete and Abbreviated buttons; File has its own handler. After DetachCheckedTable
// there is no checked table, so even the same source is selected afresh.
void THitsAgainstCombDlg::RadioSystemClick(Source source)
{
    // The source in hand chosen again: its hits stand as they are.
    if (source == lastSource_ && checkedTable_)
        return;
    checkSource(source);
}

void THitsAgainstCombDlg::checkSource(Source source)
{
    // Needed when the call comes from the program and not from a click. It raises no clicked
    // signal, so RadioSystemClick is not entered from here.
    sourceButton(source)->setChecked(true);
    // Replaces the caption naming a file that an earlier file check may have left.
    lblMain_->setText(QStringLiteral("Checked wheeling system is:"));
    totLabel_->show();
    SelectCheckedSystem();
}

void THitsAgainstCombDlg::CheckSystem(Source source)
{
    // While a report runs the radio button stays on the system being reported; the call to
    // SelectCheckedSystem then only clears the status text.
    if (reportRunning()) {
        SelectCheckedSystem();
        return;
    }
    checkSource(source);
    QRadioButton* button = sourceButton(source);
    // Focus asked for a hidden widget is given to it once it shows, so the request is made only
    // while the button is on the screen.
    if (button->isVisible())
        button->setFocus();
}

// Undoes the check mark that a click on File has already set. Only the button and the focus move:
// the table, the grid and the totals were not touched yet and still belong to the old source.
void THitsAgainstCombDlg::returnToLastSource()
{
    QRadioButton* last = sourceButton(lastSource_ == Source::File ? Source::Complete : lastSource_);
    // With a file already loaded and in use, cancelling the choice of another one returns to File.
    // If the last source was File but its file has been dropped, the Complete button set above
    // stands.
    if (fileLoaded_ && lastSource_ == Source::File)
        last = rdoFile_;
    last->setChecked(true);
    last->setFocus();
}

// Asks for a file, reads it and makes it the checked system. The table and the remembered source
// change only after the file has passed every test, so each earlier exit needs no more than
// returnToLastSource.
void THitsAgainstCombDlg::rdoFileClick()
{
    if (!CurrentGame.GameLoaded) {
        returnToLastSource();
        return;
    }
    const GameShape g = shape();
    FileDialogRequest request;
    request.caption = QStringLiteral("Check a wheeling system file");
    request.folder = CurrentGame.SystemsFolder;
    // Two kinds of file are offered, and the double semicolon is what separates the entries of a
    // Qt file filter.
    request.filter =
        GameFileFilter(g.GameName + QStringLiteral(" Abbreviated System Files"), g.GameName, QStringLiteral("dvk")) +
        QStringLiteral(";;") +
        GameFileFilter(g.GameName + QStringLiteral(" Multi-System Files"), g.GameName, QStringLiteral("mvn"));
    const QString file = Prompt().openFileName(request);
    if (file.isEmpty()) {
        returnToLastSource();
        return;
    }
    // Filled by the reading below: the numbers of the system on success, or the error text quoted
    // for an unreadable file.
    CheckFileContents contents;
    switch (ReadSystemFileForCheck(file, g, contents)) {
    case CheckFileRefusal::Missing:
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), QStringLiteral("Wheeling system file does not exist! "));
        returnToLastSource();
        return;
    case CheckFileRefusal::NotASystemFile:
        ShowError(QStringLiteral("You can only check wheeling system files !"));
        returnToLastSource();
        return;
    case CheckFileRefusal::OtherGame:
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Current game and game wheeling system file must be the same!"));
        returnToLastSource();
        return;
    case CheckFileRefusal::Unreadable:
        ShowError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(QFileInfo(file).fileName(), contents.error));
        returnToLastSource();
        return;
    case CheckFileRefusal::None: break;
    }
    const int loaded = LoadCheckFileIntoTable(module_, *module_.TblHits, contents);
    // Skipped lines do not stop the check. The user is told of them, and what was loaded goes on
    // to be counted.
    if (const QString skipped = SkippedLinesMessage(contents, g); !skipped.isEmpty())
        Prompt().message(MsgKind::Information, QStringLiteral("Dravik Ternis"), skipped);
    CurrentGame.JobTag = QStringLiteral("Check File");
    // This flag and the file name must be set before SelectCheckedSystem is called below, as its
    // File case reads both and does nothing without the flag.
    fileLoaded_ = true;
    lastSource_ = Source::File;
    checkedFileName_ = QFileInfo(file).fileName();
    checkedFileStdNumbers_ = contents.standardNumbers;
    checkedFileVarNumbers_ = contents.variableNumbers;
    rdoFile_->setChecked(true);

    SystemNumbers n;
    n.standard = contents.standardNumbers;
    n.variable = contents.variableNumbers;
    // The counts come from parsing the lists by the game's shape, so they are those of the numbers
    // and not of the characters: a list of 8 standard numbers shows as "8 S#".
    n.standardCount = ParseNumberList(n.standard, g).Count();
    n.variableCount = ParseNumberList(n.variable, g).Count();
    showSystemNumbers(n, false);
    lblMain_->setText(QStringLiteral("Checked system is from file: \"") + FileBaseName(file) + QStringLiteral("\""));
    setTotalText(IntegerDisplayText(loaded) + QStringLiteral(" Combinations"));
    // Comes last, to bind the grid to the loaded table and count its hits with the texts already
    // in place.
    SelectCheckedSystem();
}

// The sheet's menu shows on page 2 alone. The rest decides on which pages the tables show their
// HIT field, since other pages use the same tables and should not display it where it is switched
// off here.
void THitsAgainstCombDlg::PerformancePageChanged(int page)
{
    menu_->menuAction()->setVisible(page == 2);
    // Passes over a null table and one whose data file does not exist.
    auto showHit = [this](Table* table, bool on) {
        if (table && DataFileExists(table->FileName()))
            module_.ShowTableField(*table, QStringLiteral("HIT"), on);
    };
    switch (page) {
    case 0:
        showHit(module_.TblComb, false);
        showHit(module_.TblAbbr, false);
        // The filter is lifted as well, so that the pages leaving the hits behind do not keep a
        // filter set on this sheet.
        FilterOffClick();
        break;
    case 1:
        showHit(module_.TblAbbr, false);
        FilterOffClick();
        break;
    case 2:
        // The complete and abbreviated systems may have changed on their own pages, so they are
        // described and counted again on return. A loaded file cannot change there, and its hits
        // stand.
        if (checkedSource() != Source::File)
            SelectCheckedSystem();
        for (Table* t : {module_.TblComb, module_.TblAbbr, module_.TblHits})
            showHit(t, true);
        break;
    case 3: showHit(module_.TblHits, true); break;
    default: break;
    }
}

void THitsAgainstCombDlg::DetachCheckedTable()
{
    // The view lets go of the model before it is deleted. The table itself belongs to the data
    // module and is not deleted here.
    memoHits_->setModel(nullptr);
    delete gridModel_.data();
    // Being null, this makes RadioSystemClick select a source again even if it is the last one
    // used.
    checkedTable_ = nullptr;
    // A loaded file belongs to the game that is closing: the next game starts on its complete/partial system.
    if (fileLoaded_ || rdoFile_->isChecked()) {
        fileLoaded_ = false;
        checkedFileName_.clear();
        lastSource_ = Source::Complete;
        // No clicked signal follows, so nothing is checked here; the next call to
        // SelectCheckedSystem finds Complete.
        rdoComplete_->setChecked(true);
        lblMain_->setText(QStringLiteral("Checked wheeling system is:"));
    }
}

// Releases the table of loaded files in a fixed order: first the run that may be reading it, then
// the grid's model on it, and only then the table is closed.
void THitsAgainstCombDlg::FormDestroy()
{
    if (reportRunning())
        report_->cancel();
    DetachCheckedTable();
    try {
        // An error on closing is swallowed so that RestoreTbl below is reached in either case.
        module_.TblHits->Close();
    } catch (const std::exception&) {
    }
    module_.RestoreTbl(*module_.TblHits);
}

void THitsAgainstCombDlg::AdjustViewOptions(bool flatButtons, const QColor& gradientStart, const QColor& gradientEnd,
                                            const QColor& title)
{
    ticketPanel4_->SetFlatButtons(flatButtons);
    chart_->SetLook(gradientStart, gradientEnd, title);
}

// --- The grid -----------------------------------------------------------------------------------------------

void THitsAgainstCombDlg::bindGrid(Table* table)
{
    // A grid already on this table keeps its model, and with it the current cell and the scroll
    // position, when only the picks have changed.
    if (gridModel_ && gridModel_->table() == table)
        return;
    memoHits_->setModel(nullptr);
    delete gridModel_.data();
    gridModel_ = new TableModel(table, memoHits_);
    memoHits_->setModel(gridModel_);
    // A reset can bring other columns, for instance when a field is shown or hidden, so the widths
    // are worked out again after it.
    connect(gridModel_, &QAbstractItemModel::modelReset, this, &THitsAgainstCombDlg::sizeGridColumns);
    // Setting a model gives the view a new selection model, so this connection is made again at
    // each binding and has to follow setModel.
    connect(memoHits_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { gridCurrentChanged(current.row(), current.column()); });
    // Called once by hand, because the binding itself comes before the first reset.
    sizeGridColumns();
}

void THitsAgainstCombDlg::sizeGridColumns()
{
    Table* table = gridModel_ ? gridModel_->table() : nullptr;
    if (!table || !table->Active())
        return;
    // Columns as wide as their fields' text, not as the cells the view happens to show; the grid as wide as its
    // columns, the board taking the rest of the side.
    const QFontMetrics metrics = memoHits_->fontMetrics();
    // Starts with what is not a column: the frame on both sides, the vertical scroll bar and 2
    // spare pixels. The bar is counted even while hidden, so its appearance does not cover the
    // last column.
    int width = 2 * memoHits_->frameWidth() + memoHits_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    for (int column = 0; column < gridModel_->columnCount(); ++column) {
        const Field& field = table->Fields(gridModel_->fieldOfColumn(column));
        // Whichever is longer, the field's text or its title, so the title is not cut either.
        int chars = std::max<int>(field.DisplayWidth(), int(field.DisplayLabel().size()));
        // Whole numbers are held to 7 characters: a field of width 10 titled "HIT" counts as 7,
        // which at 8 pixels a digit gives 7 * 8 + 10 = 66 pixels.
        if (field.DataType() == FieldType::Integer)
            chars = std::min(chars, 7);
        const int columnWidth = metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 10;
        memoHits_->setColumnWidth(column, columnWidth);
        width += columnWidth;
    }
    // Kept so that a resize can fit the grid again without measuring the fields.
    gridWidth_ = width;
    fitGrid();
}

void THitsAgainstCombDlg::fitGrid()
{
    // The grid as wide as its columns, short of the board's least room in the right half: beyond that it
    // scrolls rather than push the sheet wider.
    const int rightShare = width() * 491 / 1000;
    // Leaves the board its 100 pixels and 4 for the gap. A sheet 1000 wide has a right share of
    // 491, so the grid gets at most 387: columns needing 420 are cut to that, columns needing 300
    // keep 300. The lower bound of 80 also keeps the limits of the clamp in order on a narrow
    // sheet, where 300 would give 147 - 104 = 43.
    const int most = std::max(80, rightShare - 100 - 4);
    memoHits_->setFixedWidth(std::clamp(gridWidth_, 80, most));
}

void THitsAgainstCombDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitGrid();
}

void THitsAgainstCombDlg::gridCurrentChanged(int row, int column)
{
    Table* table = gridModel_ ? gridModel_->table() : nullptr;
    // Only the first column holds a combination, so any other cell clears the tip. The test of the
    // row covers an index that the table no longer reaches.
    if (!table || row < 0 || column != 0 || row >= table->RecordCount()) {
        memoHits_->setToolTip(QString());
        return;
    }
    const GameShape g = shape();
    const TSmallIntArray numbers = ParseNumberList(table->DisplayTextAt(row, gridModel_->fieldOfColumn(0)), g);
    const int odd = CountOddNumbers(numbers);
    memoHits_->setToolTip(QStringLiteral("(Sum = %1), (%2 odd / %3 even)")
                              .arg(SumOfNumbers(numbers, g))
                              .arg(odd)
                              .arg(numbers.Count() - odd));
}

// --- The check ----------------------------------------------------------------------------------------------

QString THitsAgainstCombDlg::winningNumbersText() const
{
    // The variable picks follow after a dash only if there are any, so a game without them leaves
    // no dash at the end.
    QString numbers = ticketPanel4_->PicksAsString();
    if (!ticketPanel4_->VarPicks().IsEmpty())
        numbers += QStringLiteral(" - ") + ticketPanel4_->VarPicksAsString();
    return numbers;
}

void THitsAgainstCombDlg::showTotals(const HitTotals& totals)
{
    QStringList labels;
    std::vector<double> values;
    // The position in counts becomes the bar's label: counts of 40, 12 and 3 draw the bars "00",
    // "01" and "02" with those heights.
    for (size_t i = 0; i < totals.counts.size(); ++i) {
        labels << twoDigits(int(i));
        values.push_back(totals.counts[i]);
    }
    chart_->ShowBars(QStringLiteral("Winning Hits Against Combinations"), QStringLiteral("Winning Numbers"), labels,
                     values, HitBarColour);
    // Put back each time, because the performance chart sets a tool tip of its own on the same
    // widget.
    chart_->setToolTip(QStringLiteral("Chart displayes hits of numbers picked against the displayed wheeling system"));
}

// Checks the board's picks against the checked table and redraws the chart. A click on the board
// leads here, and so does a change of source or of chart, so the totals, the grid and the commands
// are brought up to date in one place.
void THitsAgainstCombDlg::TicketPanel4Click()
{
    // The flag keeps the check from starting inside itself, should filling the typed boxes report
    // another change of the board. While a report runs, the board and the rows are left to it.
    if (computing_ || !CurrentGame.GameLoaded || reportRunning())
        return;
    // Cleared at the very end. A return added in between would have to clear it too, or later
    // clicks would be ignored.
    computing_ = true;
    const GameShape g = shape();
    const TTicketPanel& board = *ticketPanel4_;
    const bool any = !board.Picks().IsEmpty() || !board.VarPicks().IsEmpty();
    typedBoxes_->showBoard();

    // This chart is worked out from the joined picks and leaves totals_ as the last count set it;
    // the other two charts both count the table's rows.
    if (shownChart_ == PerformanceChartTag) {
        ChartSeries series;
        const TSmallIntArray all = JoinNumberArrays(&board.Picks(), &board.VarPicks());
        try {
            PerformanceAgainstCombinations(all, series, checkedTable_);
        } catch (const std::exception&) {
            // Drops a partly filled series, so an error shows an empty chart and not a misleading
            // one.
            series.Clear();
        }
        QStringList labels;
        std::vector<double> values;
        for (const ChartPoint& p : series.points()) {
            labels << p.label;
            values.push_back(p.value);
        }
        chart_->ShowBars(QStringLiteral("Performance Hits Against Combinations"), QStringLiteral("Total Hits"), labels,
                         values, QColor::fromRgb(ChartColour::clYellow));
        chart_->setToolTip(QStringLiteral("Chart displayes hits of Numbers against Combinations"));
    } else {
        const HitCounter counter(g, board.Picks(), board.VarPicks(), WinningCriteria().Straight(g));
        // A closed or absent table counts as 0 rows and so shows no gauge. The gauge comes in at
        // 100000 rows; 99999 are still checked without it.
        const int rows = checkedTable_ && checkedTable_->Active() ? checkedTable_->RecordCount() : 0;
        const bool gauge = rows >= GaugeRows;
        if (gauge) {
            gaugeHit_->setRange(0, rows);
            gaugeHit_->setValue(0);
            gaugeHit_->show();
        }
        if (checkedTable_) {
            totals_ = ComputeTableHits(*checkedTable_, counter, WinningCriteria(), [this, gauge](int done, int) {
                if (gauge) {
                    gaugeHit_->setValue(done);
                    // Painted at once, because the count holds the event loop and an ordinary
                    // update would wait until it is over.
                    gaugeHit_->repaint();
                }
            });
        } else {
            totals_ = HitTotals();
            // With no table the chart still gets its full set of bars, all zero: 6 slots give 7
            // entries, "00" to "06", the first one standing for no hit.
            totals_.counts.assign(size_t(counter.slotCount()) + 1, 0);
            totals_.bonusCounts = totals_.counts;
        }
        gaugeHit_->hide();
        // The rows have been counted afresh for this chart as well, so the grid's hits match the
        // picks even though the bars show the report's totals.
        if (shownChart_ == ReportChartTag)
            showReportTotals();
        else
            showTotals(totals_);
    }
    commands_[HitsCmd::tbFindMatches]->setEnabled(any);
    // Needs both a pick to hand over and a receiver in the main window.
    commands_[HitsCmd::tbTransferToDBM]->setEnabled(any && bool(links_.transferToDrawMaintenance));
    commands_[HitsCmd::mnPrintChart]->setEnabled(bool(links_.printChart));
    computing_ = false;
}

void THitsAgainstCombDlg::ShowChart(int tag)
{
    // Any tag other than the two named here falls back to the hits chart, so shownChart_ holds one
    // of the three known values.
    shownChart_ = (tag == PerformanceChartTag || tag == ReportChartTag) ? tag : int(HitsChartTag);
    // Keeps the menu and the tool bar in step when the chart is changed from code; the group
    // unchecks the previous one.
    commands_[shownChart_ == PerformanceChartTag ? HitsCmd::mnGraphPerf
              : shownChart_ == ReportChartTag    ? HitsCmd::tbReportGraph
                                                 : HitsCmd::mnHitGraph]
        ->setChecked(true);
    if (reportRunning())
        showChartOfTag();   // the board holds the draw in hand; its rows are counted by the run
    else
        TicketPanel4Click();
}

void THitsAgainstCombDlg::tbTransferToDBMClick()
{
    // The command is disabled without this link, but the slot can also be called directly, so it
    // tests for itself. The board is passed as it stands, with its main and variable picks.
    if (links_.transferToDrawMaintenance)
        links_.transferToDrawMaintenance(*ticketPanel4_);
}

void THitsAgainstCombDlg::PrintChartClick()
{
    // Does nothing without a printing link, the same condition under which TicketPanel4Click
    // disables the command.
    if (links_.printChart)
        links_.printChart(chart_);
}
