/*
 * Shows the results of a counting run in table grids while the run is still going. Two panels
 * listen to the same runner: its start signal empties their models and sets new headers, batches
 * of rows move the progress bars, the summary adds rows of text, and the end or clear signal
 * settles the progress display. The model behind the grids keeps draw rows as numbers and later
 * rows as blocks of text. Both kinds share one row numbering, draw rows first, so inserts and
 * lookups have to agree on it.
 */
#include "analysis/ui/GroupingsGrids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QProgressBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// --- GroupRowsModel

void GroupRowsModel::setHeader(const QStringList& header)
{
    // The header's length is the column count, so a new header changes the shape of the table and
    // needs a full reset, not just a repaint of the headings.
    beginResetModel();
    header_ = header;
    endResetModel();
}

// Inserts a batch after the draw rows already there, which pushes existing text rows down. Each
// row refers to its draw by index, and each batch replaces draws_, so the new list must still fit
// the indexes of the rows added before.
void GroupRowsModel::appendRows(const GroupingsRows& rows)
{
    // An empty batch would announce a range whose last row lies before its first, which Qt's
    // insert protocol does not allow.
    if (rows.rows.empty())
        return;
    // Draw rows stand above the text rows.
    const int first = drawRows();
    // The last row is inclusive: with 100 draw rows and 20 new ones the range is 100 to 119.
    beginInsertRows({}, first, first + static_cast<int>(rows.rows.size()) - 1);
    draws_ = rows.draws;
    rows_.insert(rows_.end(), rows.rows.begin(), rows.rows.end());
    endInsertRows();
}

void GroupRowsModel::appendTextRows(const std::vector<QStringList>& rows) { appendText({rows, {}}); }

void GroupRowsModel::appendTextRows(const PositionHitTexts& rows) { appendText({{}, rows}); }

// Both overloads end here with one half of the block filled, either lists or a table, and text()
// relies on that.
void GroupRowsModel::appendText(TextRows rows)
{
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return;
    // rowCount() spans the draw rows and the text so far, so the block lands at the very end.
    const int first = rowCount();
    beginInsertRows({}, first, first + count - 1);
    text_.push_back(std::move(rows));
    // rowCount() reads this running total. It has to grow between the begin and end calls, or the
    // view would find a count that does not match the announced range.
    textRows_ += count;
    endInsertRows();
}

void GroupRowsModel::clear()
{
    // The header stays, so an emptied grid keeps its columns until setHeader() replaces them.
    beginResetModel();
    draws_ = {};
    rows_.clear();
    text_.clear();
    textRows_ = 0;
    endResetModel();
}

// Finds a cell by following the insert order: draw rows first, then the text blocks one after
// another. Positions outside the table give an empty text.
QString GroupRowsModel::text(int row, int column) const
{
    if (row < 0 || column < 0 || column >= static_cast<int>(header_.size()))
        return {};
    if (row < drawRows()) {
        const GroupingsRow& r = rows_[static_cast<size_t>(row)];
        // The cast turns a negative index into a huge one, so a single comparison covers both
        // ends; a draw that is not in the list leaves the date empty.
        if (column == 0)
            return static_cast<size_t>(r.draw) < draws_.size() ? draws_[static_cast<size_t>(r.draw)].dateText : QString();
        // Column 0 is the date, so count k stands in column k + 1. Header columns beyond
        // MaxGroupingsColumns read as empty instead of running past the counts.
        return column <= MaxGroupingsColumns ? QString::number(r.counts[static_cast<size_t>(column - 1)]) : QString();
    }
    // With 10 draw rows and text blocks of 3 and 5 rows, row 14 starts as t = 4, passes the first
    // block and becomes row 1 of the second.
    size_t t = static_cast<size_t>(row - drawRows());
    for (const TextRows& rows : text_) {
        if (t < rows.lists.size())
            return rows.lists[t].value(column);
        // The table is indexed with t itself, which holds because a block with a table has no
        // lists.
        if (t < rows.size())
            return rows.table.cell(t, column);
        t -= rows.size();
    }
    return {};
}

int GroupRowsModel::rowCount(const QModelIndex& parent) const
{
    // A table model has no child rows, so a valid parent must report none.
    return parent.isValid() ? 0 : drawRows() + textRows_;
}

int GroupRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

QVariant GroupRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    // Columns after the first are right-aligned as numbers, except texts that start with '#'. The
    // test builds the cell's text once more, so text() has to stay cheap.
    if (role == Qt::TextAlignmentRole && index.column() > 0 && !text(index.row(), index.column()).startsWith('#'))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant GroupRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return header_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// --- The two tabs

namespace {
// Builds a read-only grid that selects whole rows. The parent owns the view; setModel() does not
// take over the model, which needs its own owner.
QTableView* makeGrid(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->verticalHeader()->hide();
    // One line of text per row: long histories show as many rows as fit.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    // Limits how many rows are measured when columns are fitted, so that a long history is not
    // read through for its widths.
    view->horizontalHeader()->setResizeContentsPrecision(200);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

QProgressBar* makeProgress(QWidget* parent, const char* name)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    // Shows done and total, such as "120 / 500".
    bar->setFormat(QStringLiteral("%v / %m"));
    bar->setTextVisible(true);
    bar->hide();
    return bar;
}

void startProgress(QProgressBar* bar, int total)
{
    // A range of 0 to 0 would turn the bar into Qt's endless busy display, so an empty run gets a
    // total of 1.
    bar->setRange(0, std::max(total, 1));
    bar->setValue(0);
    bar->show();
}

void fitColumns(QTableView* view)
{
    view->resizeColumnsToContents();
}
}

// Creates the widgets first and connects them last. The panel is the context object of the
// connections, so they end when it is destroyed.
TGroupingsPanel::TGroupingsPanel(GroupingsRunner& runner, QWidget* parent)
    : QWidget(parent)
    , groups_(new GroupRowsModel(this))
    , totals_(new GroupRowsModel(this))
{
    setObjectName(QStringLiteral("GroupingsPanel"));
    SGridGroup = makeGrid(this, "SGridGroup", groups_);
    PnlGridsBottom = new QWidget(this);
    PnlGridsBottom->setObjectName(QStringLiteral("PnlGridsBottom"));
    sGridGrpTotals = makeGrid(PnlGridsBottom, "sGridGrpTotals", totals_);
    PgBarGrp = makeProgress(PnlGridsBottom, "PgBarGrp");
    tbStopGroups = new QToolButton(PnlGridsBottom);
    tbStopGroups->setObjectName(QStringLiteral("tbStopGroups"));
    tbStopGroups->setIcon(QIcon::fromTheme(QStringLiteral("process-stop"), style()->standardIcon(QStyle::SP_BrowserStop)));
    tbStopGroups->setToolTip(QStringLiteral("Stop counting the groups"));
    tbStopGroups->setEnabled(false);
    tbStopGroups->hide();

    auto* progress = new QHBoxLayout;
    progress->setContentsMargins(0, 0, 0, 0);
    progress->addWidget(PgBarGrp, 1);
    progress->addWidget(tbStopGroups);
    auto* bottom = new QVBoxLayout(PnlGridsBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(sGridGrpTotals, 1);
    bottom->addLayout(progress);
    // Stays hidden until the first run starts; clearing later empties its grid but leaves it
    // shown.
    PnlGridsBottom->hide();

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(SGridGroup);
    split->addWidget(PnlGridsBottom);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(&runner, &GroupingsRunner::runStarted, this, [this](const GroupingsHeaders& h, int total) {
        groups_->clear();
        totals_->clear();
        groups_->setHeader(h.groups);
        QStringList totalsHeader = h.groups;
        // The totals share the columns of the groups but leave the first heading blank. Writing
        // entry 0 requires a header with at least one column.
        totalsHeader[0] = QString();
        totals_->setHeader(totalsHeader);
        fitColumns(SGridGroup);
        fitColumns(sGridGrpTotals);
        PnlGridsBottom->show();
        startProgress(PgBarGrp, total);
        tbStopGroups->show();
        tbStopGroups->setEnabled(true);
    });
    connect(&runner, &GroupingsRunner::rowsAdded, this,
            [this](const GroupingsRows& rows, int done, int) {
                // Asked before the rows go in, since afterwards the count is no longer zero.
                // Columns are fitted on the first batch and again with the summary, not on each
                // batch between.
                const bool first = groups_->drawRows() == 0;
                groups_->appendRows(rows);
                PgBarGrp->setValue(done);
                if (first)
                    fitColumns(SGridGroup);
            });
    connect(&runner, &GroupingsRunner::summaryReady, this, [this](const GroupingsSummary& s) {
        groups_->appendTextRows(s.groupRows);
        totals_->appendTextRows(s.totalsRows);
        fitColumns(SGridGroup);
        fitColumns(sGridGrpTotals);
    });
    connect(&runner, &GroupingsRunner::runEnded, this, [this](GroupingsEnd end) {
        tbStopGroups->setEnabled(false);
        // A stopped run leaves its progress showing how far it got.
        if (end != GroupingsEnd::Stopped) {
            PgBarGrp->hide();
            tbStopGroups->hide();
        }
    });
    connect(&runner, &GroupingsRunner::cleared, this, [this] {
        // Also puts away the progress that a stopped run has left standing.
        groups_->clear();
        totals_->clear();
        PgBarGrp->hide();
        tbStopGroups->hide();
        tbStopGroups->setEnabled(false);
    });
    // The click only asks the runner to stop; the button is disabled when runEnded arrives.
    connect(tbStopGroups, &QToolButton::clicked, &runner, &GroupingsRunner::Terminate);
}

// Works like the groupings panel, but both grids get their rows from the summary alone; the
// batches in between only move the progress bar.
TPositionHitsPanel::TPositionHitsPanel(GroupingsRunner& runner, QWidget* parent)
    : QWidget(parent)
    , hits_(new GroupRowsModel(this))
    , sorted_(new GroupRowsModel(this))
{
    setObjectName(QStringLiteral("PositionHitsPanel"));
    sGrdPosHits = makeGrid(this, "sGrdPosHits", hits_);
    sGrdPosHitsTotals = makeGrid(this, "sGrdPosHitsTotals", sorted_);
    PgBarPosHits = makeProgress(this, "PgBarPosHits");

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(sGrdPosHits);
    split->addWidget(sGrdPosHitsTotals);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split, 1);
    layout->addWidget(PgBarPosHits);

    connect(&runner, &GroupingsRunner::runStarted, this, [this](const GroupingsHeaders& h, int total) {
        hits_->clear();
        sorted_->clear();
        hits_->setHeader(h.positions);
        // Provisional headings until the summary brings its own. Entry 0 of the positions gets no
        // Pos heading, so six entries give Pos1 to Pos5.
        QStringList sortedHeader{QStringLiteral("SORTED BY HITS")};
        for (int p = 1; p < h.positions.size(); ++p)
            sortedHeader << QStringLiteral("Pos") + QString::number(p) + QStringLiteral("/#:Hits");
        sorted_->setHeader(sortedHeader);
        fitColumns(sGrdPosHits);
        fitColumns(sGrdPosHitsTotals);
        startProgress(PgBarPosHits, total);
    });
    connect(&runner, &GroupingsRunner::rowsAdded, this,
            [this](const GroupingsRows&, int done, int) { PgBarPosHits->setValue(done); });
    connect(&runner, &GroupingsRunner::summaryReady, this, [this](const GroupingsSummary& s) {
        hits_->appendTextRows(s.positionRows);
        // The final header goes in before the rows, so that they are read and fitted against the
        // right columns.
        sorted_->setHeader(s.sortedHeader);
        sorted_->appendTextRows(s.sortedRows);
        fitColumns(sGrdPosHits);
        fitColumns(sGrdPosHitsTotals);
    });
    connect(&runner, &GroupingsRunner::runEnded, this, [this](GroupingsEnd end) {
        if (end != GroupingsEnd::Stopped)
            PgBarPosHits->hide();
    });
    connect(&runner, &GroupingsRunner::cleared, this, [this] {
        hits_->clear();
        sorted_->clear();
        PgBarPosHits->hide();
    });
}
