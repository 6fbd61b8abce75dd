#include "panels/ui/CellButtons.h"

#include <QMouseEvent>

void CellButtons::otherPress(QMouseEvent*, int) {}

void CellButtons::mousePressEvent(QMouseEvent* event)
{
    const int hit = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && hit != NoCell) {
        pressed_ = hit;
        update();
        return;
    }
    otherPress(event, hit);
}

void CellButtons::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = pressed_;
    pressed_ = NoCell;
    update();
    if (pressed != NoCell && cellAt(event->position().toPoint()) == pressed)
        cellClicked(pressed);
}

void CellButtons::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
