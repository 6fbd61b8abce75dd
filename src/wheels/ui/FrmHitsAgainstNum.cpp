/*
 * Compares the numbers picked on a board with the rows of a wheeling-system table and charts the
 * outcome. Showing the window sets up the board from the open game, reveals the table's extra
 * columns and runs a first count. From then on board clicks, the chart buttons, the bonus column
 * and the hit options all lead to TPnlNumHitsClick, the one place that recounts and redraws. The
 * context menu filters, previews and exports that same table, and hiding the window takes back the
 * columns and the filter. Module and table are held by reference and have to outlive the window.
 */
#include "wheels/ui/FrmHitsAgainstNum.h"

#include "analysis/ChartSeries.h"
#include "analysis/DrawTableAnalysis.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/ui/ExportRun.h"
#include "data/FilterBuilder.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/FilterForm.h"
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/HitCount.h"
#include "wheels/HitCriteria.h"
#include "wheels/HitsTable.h"
#include "wheels/MulSystem.h"
#include "wheels/ui/BoardRoom.h"
#include "wheels/ui/DrawSelect.h"
#include "wheels/ui/HitsChart.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include "common/ui/CommandPictures.h"
#include "common/ui/RowsGrid.h"

#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The board's least size whatever its numbers.
const QSize BoardFloor(200, 150);
const QString HitsHint = QStringLiteral("Chart displayes hits of numbers picked against the displayed wheeling system");
constexpr unsigned HitsBarColour = 16711808;   // as the chart's series stores it: 0xBBGGRR

// Takes the lowest byte as red and the third as blue, the reverse of Qt's usual order: 16711808 is
// 0xFF0080, which gives red 128, green 0 and blue 255.
QColor barColour(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
}

// Builds the controls without reading the open game; that waits for showEvent, as the game may
// change between showings. The callbacks in links may be empty, so each is tested before it is
// called.
TFrmHitsAgainstNum::TFrmHitsAgainstNum(TDataModule2& module, MulSystemTable& table, HitsAgainstNumLinks links,
                                       QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), module_(module), table_(table), links_(std::move(links))
{
    setObjectName(QStringLiteral("FrmHitsAgainstNum"));
    setWindowTitle(QStringLiteral("Check Hits Against Numbers Displayed"));

    Chart3 = new HitsChart(this);
    Chart3->setObjectName(QStringLiteral("Chart3"));
    Chart3->setToolTip(HitsHint);
    auto* tools = new QToolBar(this);
    tbGraphHits = new QToolButton(tools);
    tbGraphHits->setObjectName(QStringLiteral("tbGraphHits"));
    tbGraphHits->setText(QStringLiteral("Hits"));
    tbGraphHits->setToolTip(QStringLiteral("Hits Against Combinations"));
    tbGraphPerf = new QToolButton(tools);
    tbGraphPerf->setObjectName(QStringLiteral("tbGraphPerf"));
    tbGraphPerf->setText(QStringLiteral("Performance"));
    tbGraphPerf->setToolTip(QStringLiteral("Performance Hits Against Numbers"));
    // A picture on a desktop without an icon theme too, the caption beside it.
    tbGraphHits->setIcon(CommandPictureIcon(CommandPicture::Bars));
    tbGraphPerf->setIcon(CommandPictureIcon(CommandPicture::Performance));
    for (QToolButton* b : {tbGraphHits, tbGraphPerf}) {
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tools->addWidget(b);
    }
    TPnlNumHits = new TTicketPanel(this);
    TPnlNumHits->setObjectName(QStringLiteral("TPnlNumHits"));
    TPnlNumHits->SetBtnQuick(false);
    TPnlNumHits->setMinimumSize(BoardFloor);
    NumLab = new QLabel(QStringLiteral("0#s"), this);
    NumLab->setObjectName(QStringLiteral("NumLab"));
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    edPicks = new QLineEdit(this);
    edPicks->setObjectName(QStringLiteral("edPicks"));
    edBonus = new QLineEdit(this);
    edBonus->setObjectName(QStringLiteral("edBonus"));
    // Ties the two edit boxes to the board, so all three have to exist by now. Its shape follows
    // in setUpBoard.
    typed_ = new TypedNumberBoxes(TPnlNumHits, edPicks, edBonus, this);
    OkBtn = new QPushButton(QStringLiteral("Close"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    MemMulSys = new QTableView(this);
    MemMulSys->setObjectName(QStringLiteral("MemMulSys"));
    model_ = new TableModel(&table_.table(), this);
    MemMulSys->setModel(model_);
    MemMulSys->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MemMulSys->verticalHeader()->setVisible(false);
    // Turns the right click into a signal, which lets pMnHitsPopup set the menu's states before
    // the menu appears.
    MemMulSys->setContextMenuPolicy(Qt::CustomContextMenu);
    FitColumnsToContents(MemMulSys, true);

    pMnHits = new QMenu(this);
    pMnHits->setObjectName(QStringLiteral("pMnHits"));
    auto add = [this](const QString& caption) { return pMnHits->addAction(caption); };
    mnPreviewMul = add(QStringLiteral("&Preview"));
    mnAdvPrevMul = add(QStringLiteral("Advanced Preview"));
    mnBonusCol = add(QStringLiteral("&Bonus Column"));
    mnBonusCol->setCheckable(true);
    mnPBOptionM = add(QStringLiteral("Po&werball Option..."));
    mnGetNumDraws = add(QStringLiteral("&Get Numbers From Draws"));
    mnSearchOptions = add(QStringLiteral("&Search/Winning Hits Options..."));
    mnSearchOptions->setToolTip(QStringLiteral("Set number of Hits against draws or numbers"));
    mnExpToCSV = add(QStringLiteral("Export to *.CSV and Launch App"));
    mnFilterTbl = add(QStringLiteral("Filter..."));
    mnFilterOnValue = add(QStringLiteral("Filter On Selected Value"));
    mnFilterOff = add(QStringLiteral("Filter Off"));
    mnFilterOff->setEnabled(false);
    // The multi-system window's previews, of the same table.
    connect(mnPreviewMul, &QAction::triggered, this, [this] {
        if (links_.preview)
            links_.preview();
    });
    connect(mnAdvPrevMul, &QAction::triggered, this, [this] {
        if (links_.advancedPreview)
            links_.advancedPreview();
    });

    left_ = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(tools);
    leftLayout->addWidget(Chart3, 3);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(NumLab);
    boxes->addWidget(edPicks, 1);
    boxes->addWidget(edBonus);
    leftLayout->addLayout(boxes);
    leftLayout->addWidget(TPnlNumHits, 2);
    leftLayout->addWidget(Gauge1);
    auto* right = new QVBoxLayout;
    right->addWidget(MemMulSys, 1);
    right->addWidget(OkBtn);
    // The chart and board take 440 parts of the width, the grid 190, as far as the grid's columns allow.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left_, 440);
    layout->addLayout(right, 190);
    resize(800, 586);

    connect(TPnlNumHits, &TTicketPanel::OnClick, this, &TFrmHitsAgainstNum::TPnlNumHitsClick);
    // Uses clicked and not toggled: tbGraphPerfClick sets the checked states itself, and toggled
    // would call it again.
    connect(tbGraphHits, &QToolButton::clicked, this, [this] { tbGraphPerfClick(1); });
    connect(tbGraphPerf, &QToolButton::clicked, this, [this] { tbGraphPerfClick(2); });
    connect(OkBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(MemMulSys, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pMnHitsPopup();
        // The position counts from the grid's viewport, not from its header or frame, so it is
        // mapped from there.
        pMnHits->popup(MemMulSys->viewport()->mapToGlobal(at));
    });
    // The triggered signal comes from the user's choice and not from setChecked, so the setChecked
    // in bonusColumnChanged does not lead back here.
    connect(mnBonusCol, &QAction::triggered, this, [this](bool on) {
        if (links_.setBonusColumn)
            links_.setBonusColumn(on);
        bonusColumnChanged(on);
    });
    connect(mnPBOptionM, &QAction::triggered, this, [this] {
        if (links_.powerballOptions)
            links_.powerballOptions();
    });
    connect(mnGetNumDraws, &QAction::triggered, this, [this] {
        // Live placing is not offered, so the board changes only when the user confirms a draw.
        if (module_.TblGame->Active())
            SelectDrawToPanel(this, *module_.TblGame, *TPnlNumHits, false);
    });
    connect(mnSearchOptions, &QAction::triggered, this, [this] {
        if (!CurrentGame.GameLoaded) {
            Beep();
            Prompt().message(MsgKind::Information, QStringLiteral("Information"),
                             QStringLiteral("No Game is loaded to setup the search for matches !"));
            return;
        }
        // The options decide what counts as a hit, so the figures are recounted once the callback
        // returns, whether or not anything was changed.
        if (links_.hitCriteria)
            links_.hitCriteria();
        TPnlNumHitsClick();
    });
    connect(mnExpToCSV, &QAction::triggered, this, [this] {
        if (table_.table().Active())
            StartTableExport(this, table_.table(), QStringLiteral("Winning Hits_") + CurrentGame.GameName +
                                                       QStringLiteral(".csv"));
    });
    connect(mnFilterTbl, &QAction::triggered, this, &TFrmHitsAgainstNum::mnFilterTblClick);
    connect(mnFilterOnValue, &QAction::triggered, this, &TFrmHitsAgainstNum::mnFilterOnValueClick);
    connect(mnFilterOff, &QAction::triggered, this, &TFrmHitsAgainstNum::mnFilterOffClick);
}

TFrmHitsAgainstNum::~TFrmHitsAgainstNum() = default;

// Empties the board and gives it the layout and limits of the open game. It runs at each showing,
// so picks do not survive closing the window.
void TFrmHitsAgainstNum::setUpBoard()
{
    const TGame& g = CurrentGame;
    TTicketPanel& board = *TPnlNumHits;
    // Keeps the setters from reporting clicks, each of which would start a count on a half set-up
    // board. The caller starts the count afterwards.
    const QSignalBlocker quiet(&board);
    board.ClearPicks();
    // A game without a column count still gets one column.
    board.SetColumns(std::max(1, g.PanelCols));
    board.SetIsP34Panel(g.IsP34Type);
    board.SetFields(g.MaxNumber);
    board.SetMinField(g.MinValue);
    board.SetMaxSelected(g.NumsDrawn);
    board.SetTranspose(g.NumsGoDown);
    board.SetAllowDupSelection(g.IsP34Type);
    const bool bonusGame = g.Bonus > 0 || g.BonusIsPB;
    board.SetAcceptExtra(bonusGame);
    // With BonusIsPB set, exactly one bonus number is taken whatever Bonus says; otherwise Bonus
    // gives the count, so 2 allows two.
    board.SetAcceptExtraNumber(g.BonusIsPB ? 1 : g.Bonus);
    board.setToolTip(bonusGame ? QStringLiteral("Left click to select main numbers, right click to select the bonus "
                                                "numbers")
                               : QStringLiteral("Click to select numbers"));
    edBonus->setVisible(bonusGame);
    typed_->setShape(ShapeOf(g));
    // Comes after the columns and fields are set, because the room a board needs depends on them.
    KeepBoardRoom(board, BoardFloor);
    board.update();
}

void TFrmHitsAgainstNum::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* owner = parentWidget();
    // The window takes its place from its owner and makes no sense without a visible one. The
    // close is queued because the show is still in progress; it happens once this event has been
    // handled.
    if (!owner || !owner->isVisible()) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    setGeometry(owner->geometry());
    setUpBoard();
    // Without the callback the column counts as off. The check state has to be settled before the
    // next line, which passes it on to the table.
    mnBonusCol->setChecked(links_.bonusColumn && links_.bonusColumn());
    table_.SetMulColumnsVisible(true, mnBonusCol->isChecked());
    // The hits chart, and a check with no numbers: every HIT emptied.
    tbGraphPerfClick(1);
}

// The table is shared with its owner, so the columns shown for this window and a filter set here
// are taken back.
void TFrmHitsAgainstNum::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    table_.SetMulColumnsVisible(false, mnBonusCol->isChecked());
    mnFilterOffClick();
}

// A tag other than 2 selects the first chart.
void TFrmHitsAgainstNum::tbGraphPerfClick(int tag)
{
    chartTag_ = tag == 2 ? 2 : 1;
    // Both states are written because a checkable button flips itself when clicked: pressing the
    // active one would otherwise leave neither checked.
    tbGraphHits->setChecked(chartTag_ == 1);
    tbGraphPerf->setChecked(chartTag_ == 2);
    Chart3->setToolTip(chartTag_ == 1 ? HitsHint
                                      : QStringLiteral("Chart displayes hits of Numbers against Combinations"));
    TPnlNumHitsClick();
}

// Recounts everything from the board's present picks and redraws the selected chart. It keeps
// nothing from the previous count, so it can be called after any change, also with no picks at
// all.
void TFrmHitsAgainstNum::TPnlNumHitsClick()
{
    const TGame& g = CurrentGame;
    const GameShape shape = ShapeOf(g);
    TTicketPanel& board = *TPnlNumHits;
    // The typed boxes follow the board first, so that they show the same picks that are counted
    // below.
    typed_->showBoard();
    NumLab->setText(QString::number(board.Picks().Count()) + QStringLiteral("#s"));

    // N from the game: the pick size and its bonus slots. Rows may hold more numbers than the game picks; the
    // counter is given room for them so that such a row is told apart from one with N hits.
    const int n = HitSlots(shape);
    GameShape wide = shape;
    if (!shape.IsP34Type)
        wide.Selection = std::max(shape.Selection, table_.k());
    const HitCounter counter(wide, board.Picks(), board.VarPicks(), WinningCriteria().Straight(shape));
    Gauge1->setValue(0);
    const HitTotals totals = ComputeTableHits(table_.table(), counter, WinningCriteria(), [this](int done, int total) {
        // The product is formed in 64 bits, as 30,000,000 rows times 100 would overflow an int. A
        // total of zero shows 0 and avoids the division.
        Gauge1->setValue(total > 0 ? int(qint64(done) * 100 / total) : 0);
    });
    // Fills the bar even if the last progress call stopped short or none came, as may happen with
    // an empty table.
    Gauge1->setValue(100);
    // One entry for each hit count from 0 to n, zeroed anew. The loop below stops at the shorter
    // of the two lists: missing totals stay 0, and those above n are left out of the chart.
    counts_.assign(size_t(n) + 1, 0);
    for (int h = 0; h <= n && h < int(totals.counts.size()); ++h)
        counts_[size_t(h)] = totals.counts[size_t(h)];

    // The first chart has a bar for each hit count and uses the totals just gathered.
    if (chartTag_ == 1) {
        QStringList labels;
        std::vector<double> values;
        for (int h = 0; h <= n; ++h) {
            labels << NumberLabel(h);
            values.push_back(counts_[size_t(h)]);
        }
        Chart3->ShowBars(QStringLiteral("Hits Against Combinations"), QStringLiteral("Winning Numbers"), labels, values,
                         barColour(HitsBarColour));
    } else {
        ChartSeries series;
        // The second chart does not use counts_: the series is worked out from the picks and the
        // table directly, and its points become the bars in their own order.
        PerformanceAgainstCombinations(board.Picks(), series, &table_.table());
        QStringList labels;
        std::vector<double> values;
        QColor colour = barColour(HitsBarColour);
        for (const ChartPoint& p : series.points()) {
            labels << p.label;
            values.push_back(p.value);
        }
        Chart3->ShowBars(QStringLiteral("Performance Hits Against Numbers"), QStringLiteral("Total Hits"), labels,
                         values, colour);
    }
}

// Sets the menu item too, so it stays right when the change did not start there. A hidden window
// skips the count, since showEvent reads the state and counts anyway.
void TFrmHitsAgainstNum::bonusColumnChanged(bool on)
{
    mnBonusCol->setChecked(on);
    if (isVisible())
        TPnlNumHitsClick();
}

// Has to run before each popup, because the game, the table and the selected cell can change while
// the menu is closed.
void TFrmHitsAgainstNum::pMnHitsPopup()
{
    const bool pb = CurrentGame.BonusIsPB;
    mnBonusCol->setVisible(pb);
    mnBonusCol->setEnabled(pb);
    mnPBOptionM->setVisible(pb);
    // Needs a game with BonusIsPB, the bonus column switched on and a callback to call.
    mnPBOptionM->setEnabled(pb && mnBonusCol->isChecked() && links_.powerballOptions);
    mnSearchOptions->setEnabled(true);
    mnGetNumDraws->setEnabled(module_.TblGame->Active());
    mnExpToCSV->setEnabled(table_.table().Active());
    // Active is tested first, so a closed table is not asked for its rows.
    const bool rows = table_.table().Active() && !table_.table().IsEmpty();
    mnPreviewMul->setEnabled(rows && links_.preview);
    mnAdvPrevMul->setEnabled(rows && links_.advancedPreview);
    SetFilterStuff();
}

QString TFrmHitsAgainstNum::selectedFieldName() const
{
    const QModelIndex current = MemMulSys->currentIndex();
    if (!current.isValid())
        return {};
    // Goes through the model because a grid column need not have the same number as the table's
    // field. Without a match the name is empty, which callers take as no selection.
    const int field = model_->fieldOfColumn(current.column());
    return field >= 0 ? table_.table().Fields(field).FieldName() : QString();
}

QString TFrmHitsAgainstNum::selectedValue() const
{
    const QModelIndex current = MemMulSys->currentIndex();
    return current.isValid() ? current.data().toString() : QString();
}

// Reads the states from the table itself, so the menu is right even after a filter failed or was
// set elsewhere. The caption carries the selected value, for instance Filter On Selected Value
// ('5').
void TFrmHitsAgainstNum::SetFilterStuff()
{
    Table& t = table_.table();
    mnFilterTbl->setEnabled(t.Active());
    mnFilterOnValue->setEnabled(t.Active() && !selectedFieldName().isEmpty());
    mnFilterOff->setEnabled(t.Filtered());
    mnFilterOnValue->setText(QStringLiteral("Filter On Selected Value ('") + selectedValue() + QStringLiteral("')"));
}

// Starts the filter editor with the present expression. Cancelling it leaves the filter as it was;
// an error while saving or applying is shown, and the menu is still refreshed.
void TFrmHitsAgainstNum::mnFilterTblClick()
{
    Table& t = table_.table();
    if (!t.Active())
        return;
    try {
        // The filter window's value picker reads the file.
        if (!t.FileName().isEmpty())
            t.SaveToFile();
        QString filter = t.Filter();
        if (!EditFilter(t, filter, FilterHistory(), this))
            return;
        // The expression goes in before filtering is switched on, so the table does not filter by
        // the old one in between.
        t.SetFilter(filter);
        t.SetFiltered(true);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    SetFilterStuff();
}

void TFrmHitsAgainstNum::mnFilterOnValueClick()
{
    Table& t = table_.table();
    const QString field = selectedFieldName();
    if (!t.Active() || field.isEmpty())
        return;
    QString value = selectedValue();
    // Quotes inside the value are doubled so that they do not end the literal: field F with the
    // value O'N becomes F = 'O''N'. The replacement changes value itself, which is why it is a
    // local copy.
    const QString expression = field + QStringLiteral(" = '") + value.replace(QLatin1Char('\''), QStringLiteral("''")) +
                               QLatin1Char('\'');
    try {
        t.SetFilter(expression);
        t.SetFiltered(true);
        // Reached only if the table took the expression, so one that raises an error stays out of
        // the history.
        AddToFilterHistory(FilterHistory(), expression);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    SetFilterStuff();
}

// Also called from hideEvent, so it has to work with no filter set: the table is then left alone
// and only the menu is reset. The expression itself is not cleared, merely switched off.
void TFrmHitsAgainstNum::mnFilterOffClick()
{
    Table& t = table_.table();
    if (t.Filtered()) {
        try {
            t.SetFiltered(false);
        } catch (const std::exception& e) {
            ShowError(QString::fromUtf8(e.what()));
        }
    }
    // Drops the selected value from the caption; SetFilterStuff puts it back at the next popup.
    mnFilterOnValue->setText(QStringLiteral("Filter On Selected Value"));
    mnFilterOff->setEnabled(false);
}
