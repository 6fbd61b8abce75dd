#include "panels/ui/TicketPanel.h"

#include "panels/ui/CellPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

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

void TTicketPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CellPainter::PaintBackground(p, rect(), isEnabled());
    const QSize s = size();
    const int points = CaptionFontSize(s);
    for (int i = 0; i < ButtonCount(); ++i) {
        const QRect r = ButtonRect(i, s);
        const auto style = CellPainter::NumberStyle(IsDown(i), IsVariable(i), pressedCell() == i);
        CellPainter::PaintCell(p, r, Caption(i), points, style, FlatButtons());
    }
    if (BtnClear())
        CellPainter::PaintCommand(p, ClearRect(s), QStringLiteral("Clear"), CellPainter::ClearColour(),
                                  CellPainter::Glyph::Clear, points, FlatButtons(), pressedCell() == ClearButton);
    if (BtnQuick())
        CellPainter::PaintCommand(p, QuickRect(s), QStringLiteral("Quick"), CellPainter::QuickColour(),
                                  CellPainter::Glyph::Quick, points, FlatButtons(), pressedCell() == QuickButton);
}

void TTicketPanel::otherPress(QMouseEvent* event, int cell)
{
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

bool TTicketPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = ButtonAt(help->pos(), size());
        if (hit == ClearButton || hit == QuickButton) {
            CellPainter::ShowHint(this, help->globalPos(),
                                  hit == ClearButton ? QStringLiteral("Clear Buttons")
                                                     : QStringLiteral("Select Random Numbers"));
            return true;
        }
    }
    return CellButtons::event(event);
}
