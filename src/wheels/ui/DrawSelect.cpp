/*
 * Lets the user pick one row of a table and puts its numbers on a board. Both public functions go
 * through choose, which turns away a closed table, runs the dialog and, after OK, calls
 * putCurrentRow. Cursor moves arrive in rowChosen, which refreshes the information line and may
 * fill the board at once. Both routes take their numbers from numbersOfRow. The dialog holds
 * references to the table and the board, so both have to outlive it.
 */
#include "wheels/ui/DrawSelect.h"

#include "common/platform/ui/WindowTitleFit.h"
#include "common/ui/RowsGrid.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmDrawSelect::TFrmDrawSelect(Table& table, Rows rows, TTicketPanel& board, bool offerLivePlacing,
                               QWidget* parent)
    : QDialog(parent), table_(table), rows_(rows), board_(board)
{
    setObjectName(QStringLiteral("FrmDrawSelect"));
    setWindowTitle(rows == Rows::Draws
                       ? QStringLiteral("Draw") + DrawWordSuffix + QStringLiteral("s of ") + CurrentGame.GameName
                       : QStringLiteral("Numbers"));
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGDraws"));
    SetUpRowsGrid(grid_, QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setToolTip(QStringLiteral("Select a draw") + DrawWordSuffix +
                      QStringLiteral(" and click OK or double-click on it to ") + QStringLiteral(" bring the draw") +
                      DrawWordSuffix + QStringLiteral(" numbers onto the Number-Panel "));
    model_ = new TableModel(&table, grid_);
    grid_->setModel(model_);
    grid_->resizeColumnsToContents();

    live_ = new QCheckBox(QStringLiteral("Place numbers on Number-Panel During Selection"), this);
    live_->setObjectName(QStringLiteral("ckBNumToTPnl"));
    // When hidden, the box also switches live placing off, since rowChosen asks for visibility as
    // well as the tick.
    live_->setVisible(offerLivePlacing);
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("pnlSumInfo"));
    info_->setFrameShape(QFrame::StyledPanel);
    info_->setMinimumWidth(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(live_);
    layout->addWidget(info_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    // The selection model exists only after setModel, so this connection has to follow it. It has
    // to precede the setCurrentIndex below, which fills the information line for the starting row.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current.row()); });
    resize(360, 420);
    // Draws start on the last row, combinations on the first. An empty table gives -1 and no row
    // is chosen.
    const int last = model_->rowCount() - 1;
    if (last >= 0)
        grid_->setCurrentIndex(model_->index(rows == Rows::Draws ? last : 0, 0));
}

// At the top right of the window it was called from, as far as the screen's free area goes; placed once its
// size is final.
void TFrmDrawSelect::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect frame = owner->frameGeometry();
        // QRect::right() is the last pixel inside, hence the + 1: an owner from 0 to 999 and a
        // dialog 360 wide give x = 640, with the right edges flush.
        const QRect place(QPoint(frame.right() - frameGeometry().width() + 1, frame.top()), size());
        PlaceInsideFreeArea(*this, place, *owner);
    }
    QDialog::showEvent(event);
}

// A row outside the table, such as -1 for no current row, yields empty numbers.
PanelNumbers TFrmDrawSelect::numbersOfRow(int row) const
{
    const GameShape shape = ShapeOf(CurrentGame);
    if (row < 0 || row >= table_.RecordCount())
        return {};
    // A missing field has a negative index and reads as empty text.
    const auto text = [&](int field) { return field >= 0 ? table_.DisplayTextAt(row, field) : QString(); };
    if (rows_ == Rows::Draws) {
        const int draw = table_.FieldIndex(QStringLiteral("DRAW"));
        QStringList bonus;
        // Every field after DRAW is passed on as a bonus text, so the order of the table's columns
        // matters. Without a DRAW field the loop does not run.
        for (int f = draw + 1; draw >= 0 && f < table_.FieldCount(); ++f)
            bonus << text(f);
        return NumbersOfDraw(text(draw), bonus, shape);
    }
    // Without a COMBS field the first column supplies the combination. The bonus field is
    // optional, and its visibility is handed over along with its text.
    const int combs = table_.FieldIndex(QStringLiteral("COMBS"));
    Field* b = table_.FindField(QStringLiteral("B"));
    return NumbersOfCombination(text(combs >= 0 ? combs : 0), b ? text(b->Index()) : QString(), b && b->Visible(),
                                shape);
}

void TFrmDrawSelect::rowChosen(int row)
{
    const PanelNumbers n = numbersOfRow(row);
    info_->setText(NumbersInfoText(n, ShapeOf(CurrentGame)));
    // During construction nothing is visible yet, so the starting row never goes onto the board by
    // itself.
    if (live_->isVisible() && live_->isChecked())
        PutNumbersOnPanel(board_, n);
}

// Places the row whether or not live placing already did. Cancel skips this call and does not take
// back what live placing put on the board.
bool TFrmDrawSelect::putCurrentRow()
{
    const int row = grid_->currentIndex().row();
    if (row < 0)
        return false;
    PutNumbersOnPanel(board_, numbersOfRow(row));
    return true;
}

namespace {
bool choose(QWidget* caller, Table& table, TFrmDrawSelect::Rows rows, TTicketPanel& board, bool offer)
{
    if (!table.Active())
        return false;
    TFrmDrawSelect chooser(table, rows, board, offer, caller);
    return chooser.exec() == QDialog::Accepted && chooser.putCurrentRow();
}
}

bool SelectDrawToPanel(QWidget* caller, Table& draws, TTicketPanel& board, bool offerLivePlacing)
{
    return choose(caller, draws, TFrmDrawSelect::Rows::Draws, board, offerLivePlacing);
}

bool SelectCombinationToPanel(QWidget* caller, Table& table, TTicketPanel& board, bool offerLivePlacing)
{
    return choose(caller, table, TFrmDrawSelect::Rows::Combinations, board, offerLivePlacing);
}
