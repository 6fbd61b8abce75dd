/*
 * Plain rectangle arithmetic that fits a stored window place onto a screen, or centres a size on
 * one.
 */
#include "mainwindow/WindowPlacement.h"

#include <algorithm>

QRect KeepOnScreen(const QRect& inside, const QList<QRect>& screens, const QMargins& frame)
{
    // With no screens known there is nothing to fit to, so the place comes back unchanged.
    if (screens.isEmpty())
        return inside;
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect window(inside.topLeft(), inside.size() + extra);
    QRect target = screens.first();
    qint64 bestArea = 0;
    for (const QRect& s : screens) {
        const QRect overlap = s.intersected(window);
        // 64 bits keep the product from overflowing. The strict comparison below lets the earlier
        // screen win a tie.
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && area > bestArea) {
            bestArea = area;
            target = s;
        }
    }
    const int width = std::clamp(window.width(), 1, target.width());
    const int height = std::clamp(window.height(), 1, target.height());
    // An 800 wide window at 1500 on a screen from 0 to 1920 moves to 1120.
    const int left = std::clamp(window.left(), target.left(), target.left() + target.width() - width);
    const int top = std::clamp(window.top(), target.top(), target.top() + target.height() - height);
    // The frame comes off again, since callers expect the inner size.
    return {left, top, std::max(1, width - extra.width()), std::max(1, height - extra.height())};
}

QRect CentredOn(const QRect& screen, int width, int height)
{
    return {screen.left() + (screen.width() - width) / 2, screen.top() + (screen.height() - height) / 2, width,
            height};
}
