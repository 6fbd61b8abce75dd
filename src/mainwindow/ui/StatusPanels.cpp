#include "mainwindow/ui/StatusPanels.h"

#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <algorithm>

StatusPanel::StatusPanel(int designWidth, QWidget* parent) : QLabel(parent), designWidth_(designWidth) {}

void StatusPanel::setDesignWidth(int width)
{
    designWidth_ = width;
    widest_ = 0;
    updateGeometry();
    // The window reads the panels' widths as soon as it has laid itself out.
    if (QWidget* bar = parentWidget(); bar && bar->layout())
        bar->layout()->activate();
}

QSize StatusPanel::sizeHint() const
{
    QSize s = QLabel::sizeHint();
    widest_ = std::max(widest_, s.width());
    s.setWidth(std::max(designWidth_, widest_));
    return s;
}

QSize StatusPanel::minimumSizeHint() const { return sizeHint(); }

QSize ElidingHintPanel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

QSize ElidingHintPanel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidingHintPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    // As a plain label indents its text in a frame.
    int lead = indent();
    if (lead < 0)
        lead = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const QRect room = contentsRect().adjusted(margin() + lead, margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room.width()));
    style()->drawItemText(&p, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}
