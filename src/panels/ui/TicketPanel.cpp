/*
 * Shows a number board as painted cells and routes the mouse to its model. Left clicks arrive in
 * cellClicked and right presses in otherPress; the model decides what the pick does and reports
 * through DoClick, which becomes the OnClick signal. Cells and fonts are worked out again from the
 * model and the widget's size whenever they are asked for.
 */
#include "panels/ui/TicketPanel.h"

#include "panels/ui/CellPainter.h"

#include <QMouseEvent>

TTicketPanel::TTicketPanel(QWidget* parent) : CellButtons(parent)
{
    resize(110, 220);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTicketPanel::DoClick()
{
    TicketPanelModel::DoClick();
    emit OnClick();
}

QFont TTicketPanel::numberFont() const
{
    // All captions are fitted at once, so the longest one limits the size and the whole board
    // keeps one font.
    QStringList captions;
    for (int i = 0; i < ButtonCount(); ++i)
        captions << Caption(i);
    const QSize cell = ButtonCount() > 0 ? ButtonRect(0, size()).size() : QSize();
    return CellPainter::CaptionFont(cell, captions, CaptionFontSize(size()), CellPainter::SmallTextPixels(*this));
}

QFont TTicketPanel::commandFont() const
{
    const QSize s = size();
    return CellPainter::BottomRowFont(BtnClear() ? ClearRect(s) : QRect(), BtnQuick() ? QuickRect(s) : QRect(),
                                      CaptionFontSize(s), CellPainter::SmallTextPixels(*this));
}

QFont TTicketPanel::numbersFont() const { return numberFont(); }

QList<CellButtons::PaintedCell> TTicketPanel::paintedCells() const
{
    QList<PaintedCell> cells;
    const QSize s = size();
    // The pressed and variable states are passed separately; the cell code is the index that the
    // click handlers get back.
    for (int i = 0; i < ButtonCount(); ++i)
        cells.append(numberCell(i, ButtonRect(i, s), Caption(i), IsDown(i), IsVariable(i)));
    addBottomRow(cells, ClearButton, BtnClear() ? ClearRect(s) : QRect(), QuickButton,
                 BtnQuick() ? QuickRect(s) : QRect(), CaptionFontSize(s));
    return cells;
}

void TTicketPanel::otherPress(QMouseEvent* event, int cell)
{
    // The test for 0 or more keeps a right press on Clear, Quick or the space between cells from
    // reaching the model as a number index.
    if (event->button() == Qt::RightButton && cell >= 0)
        NumberRightClick(cell);
}

void TTicketPanel::cellClicked(int cell)
{
    if (cell >= 0)
        NumberLeftClick(cell);
    else if (cell == ClearButton)
        ClearPanel();
    else if (cell == QuickButton)
        QuickPick();   // a digit board draws one digit per column
}

std::optional<QString> TTicketPanel::cellHint(int cell) const
{
    if (cell == ClearButton)
        return QStringLiteral("Clear Buttons");
    if (cell == QuickButton)
        return QStringLiteral("Select Random Numbers");
    // Number cells get no text from here, not even an empty string.
    return std::nullopt;
}
