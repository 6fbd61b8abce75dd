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

QFont TTenNumPanel::captionFont(int button) const
{
    const QSize s = size();
    const int small = CellPainter::SmallTextPixels(*this);
    if (button <= 9) {
        QStringList digits;
        for (int d = 0; d <= 9; ++d)
            digits << Caption(d);
        return CellPainter::CaptionFont(ButtonRect(0, s).size(), digits, CaptionFontSize(0, s), small);
    }
    return CellPainter::CaptionFont(ButtonRect(button, s).size(), {Caption(button)}, CaptionFontSize(button, s),
                                    small, CellPainter::CommandFamily());
}

QFont TTenNumPanel::paintedFont() const
{
    QFont smallest = captionFont(0);
    for (int b = 10; b < ButtonCount; ++b) {
        if (!IsButtonVisible(b))
            continue;
        const QFont f = captionFont(b);
        if (f.pixelSize() < smallest.pixelSize())
            smallest = f;
    }
    return smallest;
}

void TTenNumPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CellPainter::PaintBackground(p, rect(), isEnabled());
    const QSize s = size();
    const QFont digits = captionFont(0);
    for (int b = 0; b < ButtonCount; ++b) {
        if (!IsButtonVisible(b))
            continue;
        const QRect r = ButtonRect(b, s);
        if (b <= 9) {
            CellPainter::PaintCell(p, r, Caption(b), digits, CellPainter::NumberStyle(false, false, pressedCell() == b),
                                   FlatButtons());
            continue;
        }
        const QColor colour = b == BackButton    ? CellPainter::QuickColour()
                              : b == ClearButton ? CellPainter::ClearColour()
                                                 : CellPainter::EnterColour();
        CellPainter::PaintCommand(p, r, Caption(b), colour, CellPainter::Glyph::None, captionFont(b), FlatButtons(),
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
