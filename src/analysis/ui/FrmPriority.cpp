/*
 * Shows each graph's statistical share beside an extra share and stores the extra shares as the
 * text of their cells. showEvent fills the grid and takes a snapshot of the check box and the
 * extra cells; Insert, Clear and "Clear All" then change only the widgets. OK writes the cells,
 * while reject() puts the snapshot back. Both end in done(), which copies the check box into
 * CurrentGame, so the box must have its final state before the base class is called.
 */
#include "analysis/ui/FrmPriority.h"

#include "analysis/AnalysisOptions.h"
#include "common/GameRecord.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString ZeroShare = QStringLiteral("0%");

// The item has no owner until the caller hands it to the grid with setItem.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}
}

TFrmPriority::TFrmPriority(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPriority"));
    setWindowTitle(QStringLiteral("Priority Options"));
    setModal(true);

    Grid = new QTableWidget(GraphRows, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("GRAPHS"), QStringLiteral("STATISTICAL %"), QStringLiteral("EXTRA %")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; an extra share gets in through NumEdit1 and Insert, which
    // keeps it within the box's range.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < GraphRows; ++r) {
        Grid->setItem(r, 0, readOnlyItem(GraphNames[static_cast<size_t>(r)]));
        Grid->setItem(r, 1, readOnlyItem(QString()));
        // Starts at zero because showEvent loads stored shares only when priority values are in
        // use.
        Grid->setItem(r, 2, readOnlyItem(ZeroShare));
        for (int c = 1; c < 3; ++c)
            Grid->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Gives Insert and Clear a row to work on from the start.
    Grid->setCurrentCell(0, 0);
    Grid->horizontalHeader()->setStretchLastSection(true);

    auto* note = new QLabel(
        QStringLiteral("Here you can add percentage to a graph you wish.  This will affect the Top Predictions!"), this);
    note->setWordWrap(true);
    CboxPriority = new QCheckBox(QStringLiteral("Use Priority Values"), this);
    CboxPriority->setObjectName(QStringLiteral("CboxPriority"));
    NumEdit1 = new QDoubleSpinBox(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(3);
    NumEdit1->setRange(0.0, 0.999);
    NumEdit1->setSingleStep(0.001);
    BtnInsert = new QPushButton(QStringLiteral("&Insert"), this);
    BtnClear = new QPushButton(QStringLiteral("&Clear"), this);
    BtnClearAll = new QPushButton(QStringLiteral("&Clear All"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);

    auto* edits = new QHBoxLayout;
    edits->addWidget(CboxPriority);
    edits->addStretch();
    edits->addWidget(NumEdit1);
    edits->addWidget(BtnInsert);
    edits->addWidget(BtnClear);
    edits->addWidget(BtnClearAll);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addWidget(note);
    layout->addLayout(edits);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(BtnInsert, &QPushButton::clicked, this, [this] {
        const int row = Grid->currentRow();
        // currentRow() is -1 when no cell is current, and Insert then does nothing.
        if (row >= 0)
            setExtraCell(row, PercentCellText(NumEdit1->value()));
    });
    // The argument selects the extent: 1 clears the current row, any other value clears all rows.
    connect(BtnClear, &QPushButton::clicked, this, [this] { clearCells(1); });
    connect(BtnClearAll, &QPushButton::clicked, this, [this] { clearCells(2); });
    connect(OKBtn, &QPushButton::clicked, this, &TFrmPriority::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TFrmPriority::reject);
}

QString TFrmPriority::extraCell(int row) const
{
    const QTableWidgetItem* item = Grid->item(row, 2);
    return item ? item->text() : QString();
}

void TFrmPriority::setExtraCell(int row, const QString& text)
{
    if (QTableWidgetItem* item = Grid->item(row, 2))
        item->setText(text);
}

void TFrmPriority::clearCells(int tag)
{
    if (tag == 1) {
        const int row = Grid->currentRow();
        if (row >= 0)
            setExtraCell(row, ZeroShare);
        return;
    }
    // Clearing everything also returns the check box to its state at opening; it does not simply
    // untick it.
    CboxPriority->setChecked(shownChecked_);
    for (int r = 0; r < GraphRows; ++r)
        setExtraCell(r, ZeroShare);
}

void TFrmPriority::showEvent(QShowEvent* event)
{
    CboxPriority->setChecked(CurrentGame.UseGraphPriority);
    // With priority off, nothing is read and the extra cells keep the text they had, at first
    // "0%".
    if (CboxPriority->isChecked()) {
        const PriorityOptions stored = ReadPriorityOptions(CurrentGame.GameName);
        for (int r = 0; r < GraphRows; ++r) {
            // The stored text gets its percent sign here, so "0.25" is shown as "0.25%", and
            // ReadPercentCell then reads that cell text.
            setExtraCell(r, stored.values[static_cast<size_t>(r)] + QStringLiteral("%"));
            double v = 0;
            // A cell that cannot be read leaves its ExtraPercent entry as it was.
            if (ReadPercentCell(extraCell(r), v))
                ExtraPercent[static_cast<size_t>(r)] = v;
        }
    }
    setWindowTitle(QStringLiteral("Priority Options For The Top Predictions of [") + CurrentGame.GameName +
                   QStringLiteral("]"));
    for (int r = 0; r < GraphRows; ++r)
        Grid->item(r, 1)->setText(PercentCellText(StatisticalPercent[static_cast<size_t>(r)]));
    // The snapshot must follow the loading above, or Cancel would bring back the texts of an
    // earlier showing.
    shownChecked_ = CboxPriority->isChecked();
    for (int r = 0; r < GraphRows; ++r)
        shownCells_[static_cast<size_t>(r)] = extraCell(r);
    NumEdit1->setValue(0.0);
    Grid->resizeColumnToContents(0);
    Grid->resizeColumnToContents(1);
    QDialog::showEvent(event);
}

void TFrmPriority::accept()
{
    std::array<QString, 8> cells;   // the eighth graph has no row: "0"
    for (int r = 0; r < GraphRows; ++r)
        cells[static_cast<size_t>(r)] = extraCell(r);
    // The cells go out as displayed, percent sign included.
    WritePriorityOptions(CurrentGame.GameName, CboxPriority->isChecked(), cells);
    QDialog::accept();
    // By now the values are stored and done() has updated CurrentGame.UseGraphPriority, so a
    // receiver that refreshes the graphs sees both.
    emit priorityChanged();
}

void TFrmPriority::reject()
{
    // Must come before QDialog::reject(), which calls done() and so copies the box into
    // CurrentGame. Escape and the window's close button arrive here too.
    CboxPriority->setChecked(shownChecked_);
    for (int r = 0; r < GraphRows; ++r)
        setExtraCell(r, shownCells_[static_cast<size_t>(r)]);
    QDialog::reject();
}

void TFrmPriority::done(int result)
{
    // Set before the base class, which sends the finished signals, so their receivers already see
    // the new flag.
    CurrentGame.UseGraphPriority = CboxPriority->isChecked();
    QDialog::done(result);
}
