#include "panels/ui/P3P4Panel.h"

#include "panels/ui/CellPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

TP3P4Panel::TP3P4Panel(QWidget* parent) : CellButtons(parent)
{
    resize(110, 220);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TP3P4Panel::DoClick()
{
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
    const QSize cell = ButtonCount() > 0 ? ButtonRect(0, size()).size() : QSize();
    return CellPainter::CaptionFont(cell, digits, CaptionFontSize(size()), CellPainter::SmallTextPixels(*this));
}

QFont TP3P4Panel::commandFont() const
{
    const QSize s = size();
    return CellPainter::BottomRowFont(BtnClear() ? ClearRect(s) : QRect(), BtnQuick() ? QuickRect(s) : QRect(),
                                      CaptionFontSize(s), CellPainter::SmallTextPixels(*this));
}

QFont TP3P4Panel::paintedFont() const
{
    const QFont digits = digitFont();
    if (!BtnClear() && !BtnQuick())
        return digits;
    const QFont commands = commandFont();
    return commands.pixelSize() < digits.pixelSize() ? commands : digits;
}

void TP3P4Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CellPainter::PaintBackground(p, rect(), isEnabled());
    const QSize s = size();
    const QFont digits = digitFont();
    for (int i = 0; i < ButtonCount(); ++i) {
        const auto style = CellPainter::NumberStyle(IsDown(i), false, pressedCell() == i);
        CellPainter::PaintCell(p, ButtonRect(i, s), QString::number(DigitOf(i)), digits, style, FlatButtons());
    }
    if (!BtnClear() && !BtnQuick())
        return;
    const QFont commands = commandFont();
    if (BtnClear())
        CellPainter::PaintCommand(p, ClearRect(s), QStringLiteral("Clear"), CellPainter::ClearColour(),
                                  CellPainter::Glyph::Clear, commands, FlatButtons(), pressedCell() == ClearButton);
    if (BtnQuick())
        CellPainter::PaintCommand(p, QuickRect(s), QStringLiteral("Quick"), CellPainter::QuickColour(),
                                  CellPainter::Glyph::Quick, commands, FlatButtons(), pressedCell() == QuickButton);
}

void TP3P4Panel::otherPress(QMouseEvent* event, int cell)
{
    if (cell == NoButton)
        emit OnMouseDown(event->button(), event->position().toPoint());
}

void TP3P4Panel::cellClicked(int cell)
{
    if (cell >= 0)
        DigitBtnClick(cell);
    else if (cell == ClearButton)
        ClearBtnClick();
    else if (cell == QuickButton)
        QuickBtnClick();
}

bool TP3P4Panel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = ButtonAt(help->pos(), size());
        QString hint = toolTip();
        if (hit >= 0)
            hint = QStringLiteral("Click to select numbers");
        else if (hit == ClearButton)
            hint = QStringLiteral("Clears Buttons");
        else if (hit == QuickButton)
            hint = QStringLiteral("Select Random Numbers");
        CellPainter::ShowHint(this, help->globalPos(), hint);
        return true;
    }
    return CellButtons::event(event);
}
