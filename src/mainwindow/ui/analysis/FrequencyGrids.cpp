/*
 * Shows the two result grids of the last skip count, one above the other, with their headings and
 * an example text. A TextGridModel wraps a text grid whose row 0 and column 0 hold the headings
 * and serves the rest as cells. ShowLastRun takes the results from the shared variables FrqGrid,
 * FrqMaxGrid and FrqExampleText, so it must be called after a run has filled them. The panel then
 * keeps the columns of both tables aligned, in width and in scrolling.
 */
#include "mainwindow/ui/analysis/FrequencyGrids.h"

#include "analysis/SkipTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

void TextGridModel::setGrid(const TextGrid& grid)
{
    // The size may change with the grid, so the views are told to forget all they knew; the
    // assignment must stay between the two calls.
    beginResetModel();
    grid_ = grid;
    endResetModel();
}

void TextGridModel::clear() { setGrid(TextGrid()); }

int TextGridModel::rowCount(const QModelIndex& parent) const
{
    // The heading row is not counted: 50 grid rows give 49 table rows, and an empty grid gives 0
    // instead of -1. A valid parent has no children, as this is a flat table.
    return parent.isValid() ? 0 : std::max(0, grid_.RowCount() - 1);
}

int TextGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, grid_.ColCount() - 1);
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Skips the headings: the table's cell 0, 0 is the grid's cell 1, 1.
    if (role == Qt::DisplayRole)
        return grid_.Cell(index.row() + 1, index.column() + 1);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Column headings come from grid row 0 and row headings from grid column 0, moved by one like
    // the cells.
    return orientation == Qt::Horizontal ? grid_.Cell(0, section + 1) : grid_.Cell(section + 1, 0);
}

namespace {
// The grid's corner cell ("#\D", "MAX") over the table's corner.
QLabel* cornerLabel(QTableView* view)
{
    // QTableView has no text for its corner, so a label is laid over it. It is a child of the view
    // and goes with it.
    auto* corner = new QLabel(view);
    corner->setAlignment(Qt::AlignCenter);
    auto place = [view, corner] {
        corner->setGeometry(view->frameWidth(), view->frameWidth(), view->verticalHeader()->width(),
                            view->horizontalHeader()->height());
    };
    // The corner changes size when either header does, so both are followed. With the label as
    // context the connections end when it is deleted.
    QObject::connect(view->verticalHeader(), &QHeaderView::geometriesChanged, corner, place);
    QObject::connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, corner, place);
    return corner;
}

QTableView* gridView(const char* name, TextGridModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setCornerButtonEnabled(false);
    // Scrolling by pixels makes the bar's value a distance, which the linked scrolling of the two
    // grids relies on.
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->setProperty("Tag", 1);
    return view;
}
}

TRepeatingFrequencyPanel::TRepeatingFrequencyPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrequencyPanel"));
    counts_ = new TextGridModel(this);
    max_ = new TextGridModel(this);

    lblXsGrid = new QLabel(QStringLiteral("N\nU\nM\nB\nE\nR\nS"), this);
    lblXsGrid->setObjectName(QStringLiteral("lblXsGrid"));
    lblXsGrid->setAlignment(Qt::AlignCenter);
    QFont bold = lblXsGrid->font();
    bold.setBold(true);
    lblXsGrid->setFont(bold);

    lblElapsed = new QLabel(QStringLiteral("ELAPSED DRAWS"), this);
    lblElapsed->setObjectName(QStringLiteral("pnlElapsedDraws"));
    lblElapsed->setAlignment(Qt::AlignCenter);
    lblElapsed->setFont(bold);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("SplitterFrq"));
    SGridFrq = gridView("SGridFrq", counts_, splitter);
    sGridFrqMax = gridView("sGridFrqMax", max_, splitter);
    // Overwrites the 1 that gridView() gives to both tables.
    sGridFrqMax->setProperty("Tag", 2);
    sGridFrqMax->setToolTip(QStringLiteral("This Grid shows the numbers with the largest frequency."));
    cornerLabel(SGridFrq)->setText(QStringLiteral("#\\D"));
    cornerLabel(sGridFrqMax)->setText(QStringLiteral("MAX"));
    splitter->addWidget(SGridFrq);
    splitter->addWidget(sGridFrqMax);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    // The two grids show the same skip lengths in the same columns: they scroll sideways together.
    QScrollBar* top = SGridFrq->horizontalScrollBar();
    QScrollBar* bottom = sGridFrqMax->horizontalScrollBar();
    // Linking both ways does not run in circles: setValue() sends no signal when the value is
    // already the same.
    connect(top, &QScrollBar::valueChanged, bottom, &QScrollBar::setValue);
    connect(bottom, &QScrollBar::valueChanged, top, &QScrollBar::setValue);

    PnlXYexample = new QLabel(this);
    PnlXYexample->setObjectName(QStringLiteral("PnlXYexample"));
    PnlXYexample->setWordWrap(true);
    PnlXYexample->setFrameShape(QFrame::StyledPanel);
    PnlXYexample->setMargin(3);
    PnlXYexample->hide();

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    right->addWidget(lblElapsed);
    right->addWidget(splitter, 1);
    right->addWidget(PnlXYexample);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(lblXsGrid);
    row->addLayout(right, 1);
}

// The models are filled before fitColumns(), which measures their contents.
void TRepeatingFrequencyPanel::ShowLastRun()
{
    counts_->setGrid(FrqGrid);
    max_->setGrid(FrqMaxGrid);
    PnlXYexample->setText(FrqExampleText);
    // An empty example takes its frame away too, leaving the height to the grids.
    PnlXYexample->setVisible(!FrqExampleText.isEmpty());
    SGridFrq->setToolTip(FrqExampleText);
    fitColumns();
}

void TRepeatingFrequencyPanel::Clear()
{
    counts_->clear();
    max_->clear();
    PnlXYexample->clear();
    PnlXYexample->hide();
    SGridFrq->setToolTip(QString());
}

void TRepeatingFrequencyPanel::fitColumns()
{
    // The design's width (27, 30 in digit games) or the header's and cells' own, whichever is wider; both grids
    // take the wider of the two so that their columns stay one above the other.
    const int least = counts_->grid().DefaultColWidth;
    // The widths are first fitted to the contents of each table, then evened out column by column.
    QHeaderView* a = SGridFrq->horizontalHeader();
    QHeaderView* b = sGridFrqMax->horizontalHeader();
    SGridFrq->resizeColumnsToContents();
    sGridFrqMax->resizeColumnsToContents();
    for (int c = 0; c < counts_->columnCount(); ++c) {
        // With a least width of 27 and columns of 31 and 24, both become 31. A column the lower
        // grid lacks counts as 0 there.
        const int w = std::max({least, a->sectionSize(c), c < max_->columnCount() ? b->sectionSize(c) : 0});
        a->resizeSection(c, w);
        if (c < max_->columnCount())
            b->resizeSection(c, w);
    }
    // The row headings need one common width as well; otherwise the first columns would start at
    // different places and equal column widths would not line up.
    const int headerWidth = std::max(SGridFrq->verticalHeader()->sizeHint().width(),
                                     sGridFrqMax->verticalHeader()->sizeHint().width());
    SGridFrq->verticalHeader()->setFixedWidth(headerWidth);
    sGridFrqMax->verticalHeader()->setFixedWidth(headerWidth);
}
