/*
 * Shows a table in a modal grid and keeps the grid's selected row and the table's current record
 * in step. The buttons go through move, which steps the table and then lets showCurrent select the
 * matching row. A click in the grid goes the other way, through the model's setCurrentRow.
 * Browsing therefore moves the caller's table itself, not a copy of its position.
 */
#include "data/ui/ShowDset.h"

#include "data/table/Table.h"
#include "data/table/TableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* navButton(QWidget* parent, const char* icon, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setText(text);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    // An icon theme may lack the icon; the button then shows its text, such as "|<", instead of
    // staying blank.
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    return b;
}
}   // namespace

TfrmShowDset::TfrmShowDset(Table& table, QWidget* parent)
    : QDialog(parent)
    , table_(table)
{
    setWindowTitle(QStringLiteral("Dravik Ternis - Dataset Statistics"));
    setModal(true);

    dsStat_ = new TableModel(&table_, this);
    grdStat = new QTableView(this);
    grdStat->setModel(dsStat_);
    grdStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStat->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStat->setSelectionMode(QAbstractItemView::SingleSelection);
    grdStat->verticalHeader()->setDefaultSectionSize(grdStat->fontMetrics().height() + 6);
    grdStat->resizeColumnsToContents();

    btnFirst = navButton(this, "go-first", QStringLiteral("|<"), QStringLiteral("First record"));
    btnPrior = navButton(this, "go-previous", QStringLiteral("<"), QStringLiteral("Prior record"));
    btnNext = navButton(this, "go-next", QStringLiteral(">"), QStringLiteral("Next record"));
    btnLast = navButton(this, "go-last", QStringLiteral(">|"), QStringLiteral("Last record"));
    lblCount = new QLabel(this);
    btnClose = new QPushButton(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("&Close"), this);
    btnClose->setDefault(true);

    auto* bar = new QHBoxLayout;
    for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast})
        bar->addWidget(b);
    bar->addSpacing(12);
    bar->addWidget(lblCount, 1);
    bar->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdStat, 1);
    layout->addLayout(bar);

    // The inner lambdas capture nothing, which is what lets them convert to the plain function
    // pointer that move takes.
    connect(btnFirst, &QToolButton::clicked, this, [this] { move([](Table& t) { t.First(); }); });
    connect(btnPrior, &QToolButton::clicked, this, [this] { move([](Table& t) { t.Prior(); }); });
    connect(btnNext, &QToolButton::clicked, this, [this] { move([](Table& t) { t.Next(); }); });
    connect(btnLast, &QToolButton::clicked, this, [this] { move([](Table& t) { t.Last(); }); });
    connect(btnClose, &QPushButton::clicked, this, &TfrmShowDset::CloseClick);
    // The selection model exists only once setModel has run, and another setModel call would
    // replace it and lose this connection.
    connect(grdStat->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The row comparison ends the circle: when showCurrent selects the row the table
                // is already on, nothing is sent back.
                if (current.isValid() && dsStat_ && current.row() != dsStat_->currentRow())
                    dsStat_->setCurrentRow(current.row());
            });

    // A table that fails to go to its first record does not keep the dialog from opening.
    try {
        if (table_.Active())
            table_.First();
    } catch (const std::exception&) {
    }
    // Counted once, at construction; a table that is not open shows "0 Records".
    lblCount->setText(QString::number(table_.Active() ? table_.RecordCount() : 0) + QStringLiteral(" Records"));
    showCurrent();
    resize(600, 360);
}

void TfrmShowDset::move(void (*step)(Table&))
{
    if (!dsStat_ || !table_.Active())
        return;
    try {
        step(table_);
    } catch (const std::exception&) {
    }
    // Runs after a failed step too, so the grid shows wherever the table stands.
    showCurrent();
}

void TfrmShowDset::showCurrent()
{
    if (!dsStat_)
        return;
    const int row = dsStat_->currentRow();
    if (row < 0)
        return;
    grdStat->selectRow(row);
    grdStat->scrollTo(dsStat_->index(row, 0));
}

void TfrmShowDset::CloseClick()
{
    // The grid lets go of the model before it is deleted. The pointer is then cleared, which makes
    // move and showCurrent return at once. Escape does not pass through here; the model is then
    // destroyed with the dialog, its parent.
    grdStat->setModel(nullptr);
    delete dsStat_;
    dsStat_ = nullptr;
    accept();
}

void ShowDataset(Table& table, QWidget* parent)
{
    TfrmShowDset viewer(table, parent);
    viewer.exec();
}
