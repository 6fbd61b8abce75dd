#pragma once
#include <QRect>
#include <QSize>

// Cell geometry shared by the boards and pads, so that painting and hit-testing use the same rectangles.
namespace PanelGeometry {

// Caption size in points of a cell w x h: 0.32 x the shorter side, rounded.
int CaptionFontSize(int w, int h);

// The Clear and Quick buttons share the row below `rows` rows of cells: half the width each when both are
// shown, else the full width; they take whatever height the rows leave.
struct BottomRow {
    QRect clear;   // empty when not shown
    QRect quick;
};
BottomRow BottomButtons(QSize size, int rows, bool clear, bool quick);

// The index of the first rectangle holding `p`, or -1.
template <typename RectOf>
int IndexAt(QPoint p, int count, RectOf rectOf)
{
    for (int i = 0; i < count; ++i)
        if (rectOf(i).contains(p))
            return i;
    return -1;
}

// What a point of a board with a bottom row hits: a cell index, or one of these.
enum { NoCell = -1, ClearCell = -2, QuickCell = -3 };
template <typename RectOf>
int CellAt(QPoint p, int count, RectOf rectOf, const BottomRow& bottom)
{
    const int i = IndexAt(p, count, rectOf);
    if (i >= 0)
        return i;
    if (bottom.clear.contains(p))
        return ClearCell;
    if (bottom.quick.contains(p))
        return QuickCell;
    return NoCell;
}

}
