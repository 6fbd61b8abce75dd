#include "wheels/ui/BoardRoom.h"

#include "panels/ui/CellPainter.h"
#include "panels/ui/TicketPanel.h"

#include <QFontMetrics>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace {
// Room around a caption inside its cell: the cell's border and a little air, so that a cell still looks like a
// button to press.
constexpr int CellPaddingX = 8;
constexpr int CellPaddingY = 6;

QFontMetrics boldAt(int pixels, const QString& family = {})
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    return QFontMetrics(font);
}
}

QSize BoardGridMinimum(const TTicketPanel& board)
{
    const int small = CellPainter::SmallTextPixels(board);
    const QFontMetrics numbers = boldAt(small);
    int widest = 0;
    for (int i = 0; i < board.ButtonCount(); ++i)
        widest = std::max(widest, numbers.horizontalAdvance(board.Caption(i)));
    QSize cell(widest + CellPaddingX, numbers.height() + CellPaddingY);
    int rows = board.Rows();
    int bottomWidth = 0;
    if (board.BtnClear() || board.BtnQuick()) {
        // Every row, the bottom one too, takes the same share of the height.
        const QFontMetrics commands = boldAt(small, CellPainter::CommandFamily());
        const int caption = std::max(commands.horizontalAdvance(QStringLiteral("Clear")),
                                     commands.horizontalAdvance(QStringLiteral("Quick")));
        bottomWidth = ((board.BtnClear() && board.BtnQuick()) ? 2 : 1) * (caption + CellPaddingX);
        cell.setHeight(std::max(cell.height(), commands.height() + CellPaddingY));
        ++rows;
    }
    return {std::max(std::max(1, board.Columns()) * cell.width(), bottomWidth), rows * cell.height()};
}

void KeepBoardRoom(TTicketPanel& board, QSize floor)
{
    board.setMinimumSize(BoardGridMinimum(board).expandedTo(floor));
    QWidget* window = board.window();
    QLayout* layout = window ? window->layout() : nullptr;
    if (!layout || window == &board)
        return;
    layout->activate();
    QSize need = layout->totalMinimumSize();
    // Wrapped texts take the most lines at the least width.
    if (layout->hasHeightForWidth())
        need.setHeight(std::max(need.height(), layout->totalHeightForWidth(need.width())));
    if (window->minimumWidth() < need.width() || window->minimumHeight() < need.height())
        window->setMinimumSize(window->minimumSize().expandedTo(need));
}
