#include "panels/ui/TenNumPanel.h"

#include "panels/ui/CellPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

TTenNumPanel::TTenNumPanel(QWidget* parent) : QWidget(parent)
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
            CellPainter::PaintCell(p, r, Caption(b), points, CellPainter::NumberStyle(false, false, pressed_ == b),
                                   FlatButtons());
            continue;
        }
        const QColor colour = b == BackButton    ? CellPainter::QuickColour()
                              : b == ClearButton ? CellPainter::ClearColour()
                                                 : CellPainter::EnterColour();
        CellPainter::PaintCommand(p, r, Caption(b), colour, CellPainter::Glyph::None, points, FlatButtons(),
                                  pressed_ == b);
    }
}

void TTenNumPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = ButtonAt(event->position().toPoint(), size());
    update();
}

void TTenNumPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = pressed_;
    pressed_ = NoButton;
    update();
    if (pressed != NoButton && ButtonAt(event->position().toPoint(), size()) == pressed)
        ButtonClick(pressed);
}

void TTenNumPanel::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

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
    return QWidget::event(event);
}
