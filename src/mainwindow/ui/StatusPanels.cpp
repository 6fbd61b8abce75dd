/*
 * Status bar labels that steer the layout through their size hints. A StatusPanel keeps at least
 * its design width and the widest text measured so far, while an ElidingHintPanel asks for no
 * width.
 */
#include "mainwindow/ui/StatusPanels.h"

#include <QLayout>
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
    // With a design width of 80, texts of 60, 120 and 70 give 80, 120 and 120.
    widest_ = std::max(widest_, s.width());
    s.setWidth(std::max(designWidth_, widest_));
    return s;
}

QSize StatusPanel::minimumSizeHint() const { return sizeHint(); }

QSize ElidingHintPanel::sizeHint() const { return {0, ElidedLabel::sizeHint().height()}; }

QSize ElidingHintPanel::minimumSizeHint() const { return {0, ElidedLabel::minimumSizeHint().height()}; }
