#include "panels/ui/TenNumPanel.h"

#include "panels/ui/CellPainter.h"

#include <QHelpEvent>
#include <QPainter>

TTenNumPanel::TTenNumPanel(QWidget* parent) : CellButtons(parent)
{
    resize(300, 25);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTenNumPanel::DoClick()
{
    TenNumPanelModel::DoClick();
    emit OnClick();
}

void TTenNumPanel::DoHide()
{
    TenNumPanelModel::DoHide();
    emit OnHide();
}

void TTenNumPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CellPainter::PaintBackground(p, rect(), isEnabled());
    const QSize s = size();
    for (int b = 0; b < ButtonCount; ++b) {
        if (!IsButtonVisible(b))
            continue;
        const QRect r = ButtonRect(b, s);
        const int points = CaptionFontSize(b, s);
        if (b <= 9) {
            CellPainter::PaintCell(p, r, Caption(b), points, CellPainter::NumberStyle(false, false, pressedCell() == b),
                                   FlatButtons());
            continue;
        }
        const QColor colour = b == BackButton    ? CellPainter::QuickColour()
                              : b == ClearButton ? CellPainter::ClearColour()
                                                 : CellPainter::EnterColour();
        CellPainter::PaintCommand(p, r, Caption(b), colour, CellPainter::Glyph::None, points, FlatButtons(),
                                  pressedCell() == b);
    }
}

bool TTenNumPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = ButtonAt(help->pos(), size());
        QString hint = toolTip();
        if (hit >= 0 && hit <= 9)
            hint = QStringLiteral("Click to select numbers");
        else if (hit == BackButton)
            hint = QStringLiteral("Clear last number");
        else if (hit == ClearButton)
            hint = QStringLiteral("Clear all numbers");
        CellPainter::ShowHint(this, help->globalPos(), hint);
        return true;
    }
    return CellButtons::event(event);
}
