#include "panels/ui/P3P4Panel.h"

#include "panels/ui/CellPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

TP3P4Panel::TP3P4Panel(QWidget* parent) : QWidget(parent)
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

void TP3P4Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CellPainter::PaintBackground(p, rect(), isEnabled());
    const QSize s = size();
    const int points = CaptionFontSize(s);
    for (int i = 0; i < ButtonCount(); ++i) {
        const auto style = CellPainter::NumberStyle(IsDown(i), false, pressed_ == i);
        CellPainter::PaintCell(p, ButtonRect(i, s), QString::number(DigitOf(i)), points, style, FlatButtons());
    }
    if (BtnClear())
        CellPainter::PaintCommand(p, ClearRect(s), QStringLiteral("Clear"), CellPainter::ClearColour(),
                                  CellPainter::Glyph::Clear, points, FlatButtons(), pressed_ == ClearButton);
    if (BtnQuick())
        CellPainter::PaintCommand(p, QuickRect(s), QStringLiteral("Quick"), CellPainter::QuickColour(),
                                  CellPainter::Glyph::Quick, points, FlatButtons(), pressed_ == QuickButton);
}

void TP3P4Panel::mousePressEvent(QMouseEvent* event)
{
    const int hit = ButtonAt(event->position().toPoint(), size());
    if (hit == NoButton) {
        emit OnMouseDown(event->button(), event->position().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressed_ = hit;
        update();
    }
}

void TP3P4Panel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = pressed_;
    pressed_ = NoButton;
    update();
    if (pressed == NoButton || ButtonAt(event->position().toPoint(), size()) != pressed)
        return;
    if (pressed >= 0)
        DigitBtnClick(pressed);
    else if (pressed == ClearButton)
        ClearBtnClick();
    else if (pressed == QuickButton)
        QuickBtnClick();
}

void TP3P4Panel::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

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
    return QWidget::event(event);
}
