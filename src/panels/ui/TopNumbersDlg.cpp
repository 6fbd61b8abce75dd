/*
 * Offers the top lists as lines to tick and turns the ticked ones into a board's variable picks.
 * TopNumbersToPanel runs the dialog modally, then reads the ticks and the add option and hands
 * both to TopNumbersForBoard. List rows are matched to top lists by position, so their order must
 * stay that of TopListLines.
 */
#include "panels/ui/TopNumbersDlg.h"

#include "panels/ui/TicketPanel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDlgGetTopNums::TDlgGetTopNums(const TopLists& lists, int topMax, const GameShape& shape, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgGetTopNums"));
    setWindowTitle(QStringLiteral("Select Top Graphs"));
    lines_ = new QListWidget(this);
    lines_->setObjectName(QStringLiteral("CheckListBox1"));
    // The numbers line up under each other.
    lines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const QString& line : TopListLines(lists, topMax, shape)) {
        // Giving the list widget as parent appends the item, so row i holds line i.
        auto* item = new QListWidgetItem(line, lines_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item shows a check box once it has a check state, so the state is set even though it
        // starts unticked.
        item->setCheckState(Qt::Unchecked);
    }
    all_ = new QPushButton(QStringLiteral("&All"), this);
    all_->setObjectName(QStringLiteral("btnAll"));
    clear_ = new QPushButton(QStringLiteral("Clea&r"), this);
    clear_->setObjectName(QStringLiteral("btnClear"));
    add_ = new QCheckBox(QStringLiteral("Add Numbers to Number-Panel (Do not replace)"), this);
    add_->setObjectName(QStringLiteral("ckAddNumbers"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* tick = new QHBoxLayout;
    tick->addWidget(all_);
    tick->addWidget(clear_);
    tick->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_, 1);
    layout->addLayout(tick);
    layout->addWidget(add_);
    layout->addWidget(buttons);
    // All and Clear change the ticks and leave the dialog open; nothing reaches the board before
    // OK.
    connect(all_, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(clear_, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Every line whole, its box and a scroll bar beside it.
    lines_->setMinimumWidth(lines_->sizeHintForColumn(0) + 2 * lines_->frameWidth() +
                            lines_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lines_));
}

void TDlgGetTopNums::tickAll(bool on)
{
    for (int i = 0; i < lines_->count(); ++i)
        lines_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Walking the rows from the top gives ascending indexes without sorting; with nothing ticked the
// result is empty.
std::vector<int> TDlgGetTopNums::tickedLines() const
{
    std::vector<int> ticked;
    for (int i = 0; i < lines_->count(); ++i)
        if (lines_->item(i)->checkState() == Qt::Checked)
            ticked.push_back(i);
    return ticked;
}

bool TDlgGetTopNums::addToPanel() const { return add_->isChecked(); }

bool TopNumbersToPanel(QWidget* caller, TTicketPanel& board, const TopLists& lists, int topMax, const GameShape& shape)
{
    // The dialog lives on the stack, so its ticks can still be read after exec has closed it.
    TDlgGetTopNums dialog(lists, topMax, shape, caller);
    // Cancelling returns before the board is touched, so its picks stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The board's present variable picks go in along with the add option, because SetVarPicks is
    // given the complete new set. OK with no line ticked takes this path too and returns true.
    board.SetVarPicks(
        TopNumbersForBoard(lists, dialog.tickedLines(), topMax, dialog.addToPanel(), board.VarPicks(), shape));
    return true;
}
