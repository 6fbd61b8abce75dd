/*
 * Lets the user map the numbers of a combination table to others and applies the mapping on OK.
 * The constructor fills the grids from the table and only then listens for edits. An edit is
 * queued by cellChanged, and after a short delay check brings it into range and empties cells with
 * the same replacement. On OK, accept calls ApplyReplacements, which runs waiting checks, builds
 * the mappings and refuses one that repeats a number in a row, before it touches the table and
 * then the board's lists. ReplaceNumbers runs the whole sequence for a caller.
 */
#include "wheels/ui/ReplacerDlg.h"

#include "common/NumbersText.h"
#include "common/platform/UserPrompt.h"
#include "data/table/Table.h"
#include "wheels/NumberReplacement.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

constexpr int ReplacementColumn = 2;

// Only digits can be typed into a replacement cell; every keystroke counts as a change of the cell.
class DigitsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        // Zero digits are accepted too, so a replacement can be erased, which means the number is
        // kept.
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), editor));
        // A persistent index follows its cell when rows move and turns invalid when the cell goes,
        // so the handler below cannot write to a wrong cell.
        const QPersistentModelIndex cell(index);
        auto* model = const_cast<QAbstractItemModel*>(index.model());
        // textEdited comes from the user's typing only, not from setText, so a value the view
        // writes back into the editor does not loop into the model again.
        connect(editor, &QLineEdit::textEdited, editor, [model, cell](const QString& text) {
            if (cell.isValid())
                model->setData(cell, text);
        });
        return editor;
    }
};

QTableWidget* makeGrid(QWidget* parent, const QString& name, const QString& first)
{
    auto* grid = new QTableWidget(0, 3, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({first, QStringLiteral("Frequency"), QStringLiteral("Replacement")});
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any click or key may open an editor, so read-only columns depend on the item flags that fill
    // sets.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setItemDelegateForColumn(ReplacementColumn, new DigitsDelegate(grid));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the width that fitColumns reserves for it is right for short and long lists
    // alike.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return grid;
}

// Columns as wide as their titles and texts; the grid as wide as its columns, so nothing is scrolled sideways.
void fitColumns(QTableWidget* grid)
{
    // Every cell needs an item before this runs, as the texts are read without a null check; a
    // grid without rows is sized by its titles alone.
    const QFontMetrics fm = grid->horizontalHeader()->fontMetrics();
    int total = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        int w = fm.horizontalAdvance(grid->horizontalHeaderItem(c)->text());
        for (int r = 0; r < grid->rowCount(); ++r)
            w = std::max(w, grid->fontMetrics().horizontalAdvance(grid->item(r, c)->text()));
        // A text 35 pixels wide gives a column of 55, or of 70 in the replacement column, which
        // keeps room for typing.
        w += 20;
        if (c == ReplacementColumn)
            w = std::max(w, 70);
        grid->setColumnWidth(c, w);
        total += w;
    }
    grid->setMinimumWidth(total + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + 2);
}

// Takes the value that fill stored with the item, so the result does not depend on the displayed
// text.
int numberOfRow(const QTableWidget* grid, int row) { return grid->item(row, 0)->data(Qt::UserRole).toInt(); }

}   // namespace

TfrmReplacer::TfrmReplacer(Table& table, const GameShape& shape, bool sorted, QWidget* parent)
    : QDialog(parent), table_(table), shape_(shape)
{
    setObjectName(QStringLiteral("frmReplacer"));
    setWindowTitle(QStringLiteral("Number Replacement"));
    grid_ = makeGrid(this, QStringLiteral("SGridReplacer"), QStringLiteral("Number"));
    bonusPanel_ = new QGroupBox(QStringLiteral("Bonus Numbers"), this);
    bonusPanel_->setObjectName(QStringLiteral("pnlReplacer2"));
    bonusGrid_ = makeGrid(bonusPanel_, QStringLiteral("SGridReplacer2"), QStringLiteral("Bonus"));
    auto* bonusLayout = new QVBoxLayout(bonusPanel_);
    bonusLayout->addWidget(bonusGrid_);
    bonusPanel_->hide();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &TfrmReplacer::Timer1Timer);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grids = new QHBoxLayout;
    grids->addWidget(grid_, 1);
    grids->addWidget(bonusPanel_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addWidget(buttons);

    QList<NumberCount> counts;
    fill(grid_, NumbersUsedInCombs(table_, sorted, 0, counts), counts);
    // The bonus grid is filled only for games with this kind of bonus, and shown only if the table
    // holds any. A hidden panel also keeps its grid out of ApplyReplacements.
    if (shape_.Bonus > 0 && shape_.BonusIsPB) {
        QList<NumberCount> bonusCounts;
        const TSmallIntArray bonuses = BonusNumbersUsedInCombs(table_, sorted, 0, bonusCounts);
        fill(bonusGrid_, bonuses, bonusCounts);
        bonusPanel_->setVisible(bonuses.Count() > 0);
    }
    fitColumns(grid_);
    fitColumns(bonusGrid_);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellChanged(grid_, item); });
    connect(bonusGrid_, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { cellChanged(bonusGrid_, item); });
    // Comes after fitColumns, whose minimum widths decide the size hint.
    resize(minimumSizeHint().width(), 420);
}

void TfrmReplacer::fill(QTableWidget* grid, const TSmallIntArray& numbers, const QList<NumberCount>& counts)
{
    QHash<int, int> countOf;
    // Counts are summed by numeric value, so keys such as "07" and "7" would add up under 7.
    for (const NumberCount& c : counts)
        countOf[c.key.toInt()] += c.count;
    // Keeps itemChanged silent, so filling a grid is not taken for the user's edits.
    QSignalBlocker quiet(grid);
    grid->setRowCount(numbers.Count());
    for (int r = 0; r < numbers.Count(); ++r) {
        // Stored numbers texts write 100 as 0 in 100-number games: shown as 100.
        const int n = shape_.MaxNumber == 100 ? ZeroAsHundred(numbers[r]) : numbers[r];
        auto* number = new QTableWidgetItem(QString::number(n));
        number->setData(Qt::UserRole, n);
        number->setFlags(Qt::ItemIsEnabled);
        // Looked up by the stored number, not the shown one: a 100 stored as 0 has its count under
        // 0.
        auto* frequency = new QTableWidgetItem(QStringLiteral("(%1)").arg(countOf.value(numbers[r])));
        frequency->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, 0, number);
        grid->setItem(r, 1, frequency);
        // Each number starts as its own replacement, which mappingOf skips, so untouched rows
        // change nothing.
        grid->setItem(r, ReplacementColumn, new QTableWidgetItem(QString::number(n)));
    }
}

void TfrmReplacer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    grid_->setFocus();
}

void TfrmReplacer::cellChanged(QTableWidget* grid, QTableWidgetItem* item)
{
    // check writes to cells itself; without this flag its own corrections would be queued as new
    // edits.
    if (checking_ || item->column() != ReplacementColumn)
        return;
    // One entry per cell is enough, because check reads the text as it is when the delay ends.
    for (const PendingEdit& e : pending_)
        if (e.grid == grid && e.row == item->row())
            return;
    pending_.push_back({grid, item->row()});
    // Further typing does not restart the delay: edits at 0 and 400 ms are both checked at 500 ms.
    if (!timer_->isActive())
        timer_->start();
}

void TfrmReplacer::Timer1Timer()
{
    timer_->stop();
    // The batch is taken out of the member first, so the loop runs over a list that nothing else
    // changes. The clear that follows gives the moved-from vector a definite empty state.
    const std::vector<PendingEdit> edits = std::move(pending_);
    pending_.clear();
    for (const PendingEdit& e : edits)
        check(e);
}

void TfrmReplacer::check(const PendingEdit& edit)
{
    QTableWidget* grid = edit.grid;
    QTableWidgetItem* cell = grid->item(edit.row, ReplacementColumn);
    // An empty cell is valid and means no replacement, so it is not turned into 0.
    if (!cell || cell->text().isEmpty())
        return;
    // The bonus grid checks its own rows against the bonus range.
    int lo = 0;
    int hi = 0;
    ReplacementRange(shape_, grid == bonusGrid_, lo, hi);
    const int value = ClampReplacement(cell->text().toInt(), lo, hi);
    checking_ = true;
    // Comparing texts also normalises the form: "07" is rewritten as "7".
    if (cell->text() != QString::number(value))
        cell->setText(QString::number(value));
    // No two numbers get the same replacement: the last edit wins.
    for (int r = 0; r < grid->rowCount(); ++r) {
        QTableWidgetItem* other = grid->item(r, ReplacementColumn);
        // Typing 12 beside 5 empties the 12 row, whose cell held its own number. The 12 then stays
        // 12 unless a replacement is typed; typing 5 there completes a swap, as the 5 row now
        // holds 12.
        if (r != edit.row && other && !other->text().isEmpty() && other->text().toInt() == value)
            other->setText(QString());
    }
    checking_ = false;
}

NumberMapping TfrmReplacer::mappingOf(const QTableWidget* grid) const
{
    NumberMapping mapping;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* cell = grid->item(r, ReplacementColumn);
        if (!cell || cell->text().isEmpty())
            continue;
        const int from = numberOfRow(grid, r);
        const int to = cell->text().toInt();
        // Numbers as the parsers read them: 100 (stored as "00" in 100-number games) is 100.
        if (to != from)
            mapping.add(from, to);
    }
    return mapping;
}

bool TfrmReplacer::ApplyReplacements(TSmallIntArray& standard, TSmallIntArray& variable)
{
    // Cells edited within the last half second are checked first.
    if (!pending_.empty())
        Timer1Timer();
    // Both mappings are read after the pending checks, so they hold corrected values.
    const NumberMapping numbers = mappingOf(grid_);
    // isVisibleTo asks whether the panel would show along with the dialog, so the answer is also
    // right while the dialog itself is not on screen.
    const NumberMapping bonus = bonusPanel_->isVisibleTo(this) ? mappingOf(bonusGrid_) : NumberMapping();
    // Nothing to replace is a success: the dialog closes, rowsChanged_ stays 0 and ReplaceNumbers
    // returns false.
    if (numbers.isEmpty() && bonus.isEmpty())
        return true;
    // The row number counts from 1, hence the minus 1 for the text below; without a repeat the
    // result is not positive.
    const int repeating = FirstRowRepeatingNumber(table_, numbers, shape_);
    if (repeating > 0) {
        Prompt().beep();
        const QString row = table_.DisplayTextAt(repeating - 1, table_.FieldIndex(QStringLiteral("COMBS")));
        Prompt().message(MsgKind::Warning, windowTitle(),
                         QStringLiteral("Row %1 (%2) would hold a number twice after these replacements.")
                                 .arg(repeating)
                                 .arg(row) +
                             QStringLiteral("\r\nNothing was replaced: please change the replacements."));
        return false;
    }
    try {
        table_.CheckBrowseMode();
        rowsChanged_ = ReplaceNumbersInTable(table_, numbers, bonus, shape_);
    } catch (const std::exception& e) {
        // The dialog stays open after a failure, and the board's lists have not been touched yet.
        Prompt().beep();
        ShowError(QStringLiteral("The numbers could not be replaced: ") + QString::fromUtf8(e.what()));
        return false;
    }
    // The board's lists follow only once the table is rewritten. Bonus replacements do not affect
    // them.
    if (!numbers.isEmpty())
        ReplacePanelNumbers(standard, variable, numbers);
    return true;
}

void TfrmReplacer::setPanelNumbers(TSmallIntArray* standard, TSmallIntArray* variable)
{
    // Only the pointers are kept, so both lists must live until the dialog is closed.
    standard_ = standard;
    variable_ = variable;
}

void TfrmReplacer::accept()
{
    // Empty lists stand in when no board lists were set, so the table can still be rewritten.
    TSmallIntArray noStandard;
    TSmallIntArray noVariable;
    if (ApplyReplacements(standard_ ? *standard_ : noStandard, variable_ ? *variable_ : noVariable))
        QDialog::accept();
}

bool ReplaceNumbers(QWidget* parent, Table& table, const GameShape& shape, TSmallIntArray& standard,
                    TSmallIntArray& variable, bool sorted)
{
    TfrmReplacer dialog(table, shape, sorted, parent);
    dialog.setPanelNumbers(&standard, &variable);
    // OK alone is not enough: if no row was rewritten the caller gets false, as after Cancel.
    return dialog.exec() == QDialog::Accepted && dialog.rowsChanged() > 0;
}
