/*
 * Joins the digit board's model to a painted-cell widget. Clicks arrive as cell codes and go to
 * the model, whose notifications come back through the DoClick and DoNumClick overrides and leave
 * as Qt signals. Painting, hit testing and fonts take their geometry from the widget's present
 * size, so a resize leaves no stored layout to refresh.
 */
#include "panels/ui/P3P4Panel.h"

#include "panels/ui/CellPainter.h"

#include <QMouseEvent>

TP3P4Panel::TP3P4Panel(QWidget* parent) : CellButtons(parent)
{
    resize(110, 220);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TP3P4Panel::DoClick()
{
    // The model's own handler runs before the signal, so connected slots meet the model after it
    // has finished.
    P3P4PanelModel::DoClick();
    emit OnClick();
}

void TP3P4Panel::DoNumClick(int tag)
{
    P3P4PanelModel::DoNumClick(tag);
    emit OnNumClick(tag);
}

QFont TP3P4Panel::digitFont() const
{
    QStringList digits;
    for (int d = 0; d <= 9; ++d)
        digits << QString::number(d);
    // Cell 0 is measured for all digits; a board without buttons has no such cell and passes an
    // empty size instead.
    const QSize cell = ButtonCount() > 0 ? ButtonRect(0, size()).size() : QSize();
    return CellPainter::CaptionFont(cell, digits, CaptionFontSize(size()), CellPainter::SmallTextPixels(*this));
}

QFont TP3P4Panel::commandFont() const
{
    const QSize s = size();
    return CellPainter::BottomRowFont(BtnClear() ? ClearRect(s) : QRect(), BtnQuick() ? QuickRect(s) : QRect(),
                                      CaptionFontSize(s), CellPainter::SmallTextPixels(*this));
}

QFont TP3P4Panel::numbersFont() const { return digitFont(); }

QList<CellButtons::PaintedCell> TP3P4Panel::paintedCells() const
{
    QList<PaintedCell> cells;
    const QSize s = size();
    // The cell code is the button index, not the digit it shows, so cellClicked can hand it to
    // DigitBtnClick unchanged.
    for (int i = 0; i < ButtonCount(); ++i)
        cells.append(numberCell(i, ButtonRect(i, s), QString::number(DigitOf(i)), IsDown(i)));
    addBottomRow(cells, ClearButton, BtnClear() ? ClearRect(s) : QRect(), QuickButton,
                 BtnQuick() ? QuickRect(s) : QRect(), CaptionFontSize(s));
    return cells;
}

void TP3P4Panel::otherPress(QMouseEvent* event, int cell)
{
    if (cell == NoButton)
        emit OnMouseDown(event->button(), event->position().toPoint());
}

void TP3P4Panel::cellClicked(int cell)
{
    // Codes from 0 up are digit buttons, so the Clear and Quick codes must be negative to reach
    // their branches.
    if (cell >= 0)
        DigitBtnClick(cell);
    else if (cell == ClearButton)
        ClearBtnClick();
    else if (cell == QuickButton)
        QuickBtnClick();
}

std::optional<QString> TP3P4Panel::cellHint(int cell) const
{
    if (cell >= 0)
        return QStringLiteral("Click to select numbers");
    if (cell == ClearButton)
        return QStringLiteral("Clears Buttons");
    if (cell == QuickButton)
        return QStringLiteral("Select Random Numbers");
    return toolTip();
}
