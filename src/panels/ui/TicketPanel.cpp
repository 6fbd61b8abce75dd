#include "panels/ui/TicketPanel.h"

#include "panels/ui/CellPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

TTicketPanel::TTicketPanel(QWidget* parent) : QWidget(parent)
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
        const auto style = CellPainter::NumberStyle(IsDown(i), IsVariable(i), pressed_ == i);
        CellPainter::PaintCell(p, r, Caption(i), points, style, FlatButtons());
    }
    if (BtnClear())
        CellPainter::PaintCommand(p, ClearRect(s), QStringLiteral("Clear"), CellPainter::ClearColour(),
                                  CellPainter::Glyph::Clear, points, FlatButtons(), pressed_ == ClearButton);
    if (BtnQuick())
        CellPainter::PaintCommand(p, QuickRect(s), QStringLiteral("Quick"), CellPainter::QuickColour(),
                                  CellPainter::Glyph::Quick, points, FlatButtons(), pressed_ == QuickButton);
}

void TTicketPanel::mousePressEvent(QMouseEvent* event)
{
    const int hit = ButtonAt(event->position().toPoint(), size());
    if (event->button() == Qt::LeftButton) {
        pressed_ = hit;
        update();
    } else if (event->button() == Qt::RightButton && hit >= 0) {
        NumberRightClick(hit);
    }
}

void TTicketPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = pressed_;
    pressed_ = NoButton;
    update();
    if (pressed == NoButton || ButtonAt(event->position().toPoint(), size()) != pressed)
        return;
    if (pressed >= 0)
        NumberLeftClick(pressed);
    else if (pressed == ClearButton)
        ClearPanel();
    else if (pressed == QuickButton)
        QuickPick();   // a digit board draws one digit per column
}

// A double click is two clicks, as on a row of speed buttons.
void TTicketPanel::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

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
    return QWidget::event(event);
}
