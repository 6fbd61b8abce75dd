/*
 * Integer arithmetic for caption sizes and for the button row under a grid of cells; no state is
 * kept.
 */
#include "panels/PanelGeometry.h"

#include <algorithm>

namespace PanelGeometry {

int CaptionFontSize(int w, int h)
{
    // 8/25 in integers: an exact half cannot occur, so rounding needs no tie rule.
    const int m = std::max(0, std::min(w, h));
    // Adding 12 rounds to nearest: a 50 x 40 cell gives (320 + 12) / 25 = 13, for 12.8.
    return (m * 8 + 12) / 25;
}

BottomRow BottomButtons(QSize size, int rows, bool clear, bool quick)
{
    BottomRow row;
    if (rows <= 0 || (!clear && !quick))
        return row;
    const int top = (size.height() / (rows + 1)) * rows;
    const int height = size.height() - top;
    const int width = (clear && quick) ? size.width() / 2 : size.width();
    if (clear)
        row.clear = QRect(0, top, width, height);
    if (quick)
        row.quick = QRect(clear ? size.width() / 2 : 0, top, width, height);
    return row;
}

}
