/*
 * Turns a layout in inches and a list of box indexes into marks placed in device pixels. A plan
 * function converts the layout once, walks the panels, works out where each panel's top-left box
 * lies and lets markPanel add a mark for every flagged box. The cash box and the text have guards
 * of their own and are left out when their place is not usable. Linked marks are appended to a
 * plan the caller already holds.
 */
#include "slipprint/SlipPlan.h"

#include <cmath>
#include <limits>

const QString TestTicketText = QStringLiteral("1/1 (Test)");

namespace {
SlipMark boxMark(int x, int y, const DeviceLayout& d, bool markIsX, int panel, int boxIndex, bool linked)
{
    SlipMark m;
    m.kind = markIsX ? SlipMark::Kind::Cross : SlipMark::Kind::Block;
    m.box = QRect(x, y, d.BoxWidth, d.BoxHeight);
    if (markIsX)
        m.outline = CrossOutline(x, y, d.BoxWidth, d.BoxHeight);
    m.panel = panel;
    m.boxIndex = boxIndex;
    m.linked = linked;
    return m;
}

// Marks the boxes whose flag is set (all of them when `flags` is empty), counting boxes down each column from
// the rightmost.
void markPanel(SlipPlan& plan, const DeviceLayout& d, int x0, int y0, const std::vector<bool>& flags, bool markIsX,
               int panel, bool linked)
{
    // b follows the loops, so box 1 is the top of the rightmost column: with 3 columns of 10
    // boxes, box 11 tops the middle column and box 30 ends the leftmost.
    int b = 1;
    for (int c = d.BoxesAcross - 1; c >= 0; --c)
        for (int r = 0; r < d.BoxesDown; ++r, ++b)
            if (flags.empty() || flags[static_cast<size_t>(b)])
                plan.marks.push_back(
                    boxMark(x0 + c * d.BoxHPitch, y0 + r * d.BoxVPitch, d, markIsX, panel, b, linked));
}

// Box flags of one panel from its k values in `boxes`; a value outside the panel's boxes sets nothing.
std::vector<bool> panelFlags(const std::vector<int>& boxes, int panel, int k, int boxCount)
{
    // One element more than there are boxes, because boxes count from 1 and element 0 stays
    // unused. A panel without values thus still gets a non-empty vector; markPanel would take an
    // empty one as the sign to mark everything.
    std::vector<bool> flags(static_cast<size_t>(boxCount) + 1, false);
    // Panel 2 with 6 numbers per panel reads boxes[12] to boxes[17]; a list that ends early leaves
    // the remaining flags clear.
    const size_t first = static_cast<size_t>(panel) * static_cast<size_t>(k);
    for (size_t i = first; i < first + static_cast<size_t>(k) && i < boxes.size(); ++i)
        if (boxes[i] >= 1 && boxes[i] <= boxCount)
            flags[static_cast<size_t>(boxes[i])] = true;
    return flags;
}

void addCashBox(SlipPlan& plan, const TSlipLayout& layout, const DeviceLayout& d)
{
    // The places are tested after the printable offset is taken off: 30 pixels from the paper's
    // edge with an offset of 50 gives -20, and no mark is made.
    if (!layout.MarkCash || d.CashTop <= 0 || d.CashLeft <= 0)
        return;
    SlipMark m;
    m.kind = SlipMark::Kind::Block;   // always a block, whatever the mark style
    m.box = QRect(d.CashLeft, d.CashTop, d.BoxWidth, d.BoxHeight);
    plan.marks.push_back(m);
}

void addText(SlipPlan& plan, const TSlipLayout& layout, const DeviceLayout& d, const QString& text)
{
    if (!layout.PrintTicketText || text.isEmpty() || d.TicketTop <= 0 || d.TicketLeft <= 0)
        return;
    SlipMark m;
    m.kind = SlipMark::Kind::Text;
    m.box = QRect(QPoint(d.TicketLeft, d.TicketTop), QSize(0, 0));
    m.text = text;
    plan.marks.push_back(m);
}
}

int InchesToPixels(double inches, int dpi)
{
    const double pixels = inches * dpi;
    // Checked before the conversion, which is undefined for what an int cannot hold (NaN included).
    if (!(std::abs(pixels) < std::numeric_limits<int>::max()))
        return 0;
    // The nudge away from zero comes before the truncation: 0.29 inch at 100 dpi multiplies out to
    // 28.999999999999996 and would otherwise become 28 instead of 29. A true 28.9 still gives 28.
    return static_cast<int>(std::trunc(pixels + std::copysign(1e-7, pixels)));
}

DeviceLayout LayoutToDevicePixels(const TSlipLayout& l, const DeviceResolution& res)
{
    DeviceLayout d;
    d.PanelsAcross = l.PanelsAcross;
    d.PanelsDown = l.PanelsDown;
    d.BoxesAcross = l.BoxesAcross;
    d.BoxesDown = l.BoxesDown;
    d.PanelVPitch = InchesToPixels(l.PanelVPitch, res.DpiY);
    d.PanelHPitch = InchesToPixels(l.PanelHPitch, res.DpiX);
    d.BoxVPitch = InchesToPixels(l.BoxVPitch, res.DpiY);
    d.BoxHPitch = InchesToPixels(l.BoxHPitch, res.DpiX);
    d.BoxHeight = InchesToPixels(l.BoxHeight, res.DpiY);
    d.BoxWidth = InchesToPixels(l.BoxWidth, res.DpiX);
    // Only places lose the offset; pitches and box sizes are distances, which a shifted origin
    // does not change.
    d.Top = InchesToPixels(l.Top, res.DpiY) - res.OffsetY;
    d.Left = InchesToPixels(l.Left, res.DpiX) - res.OffsetX;
    d.CashTop = InchesToPixels(l.CashTop, res.DpiY) - res.OffsetY;
    d.CashLeft = InchesToPixels(l.CashLeft, res.DpiX) - res.OffsetX;
    d.TicketTop = InchesToPixels(l.TicketTop, res.DpiY) - res.OffsetY;
    d.TicketLeft = InchesToPixels(l.TicketLeft, res.DpiX) - res.OffsetX;
    return d;
}

std::vector<QPoint> PanelOrder(int panelsAcross, int panelsDown, bool panelsGoDown)
{
    std::vector<QPoint> order;
    // For 2 panels across and 2 down, this branch gives (1,0), (0,0), (1,1), (0,1) and the other
    // (1,0), (1,1), (0,0), (0,1). The position in this list picks a panel's numbers, so a changed
    // order moves numbers to other panels.
    if (panelsGoDown) {
        for (int row = 0; row < panelsDown; ++row)
            for (int col = panelsAcross - 1; col >= 0; --col)
                order.emplace_back(col, row);
    } else {
        for (int col = panelsAcross - 1; col >= 0; --col)
            for (int row = 0; row < panelsDown; ++row)
                order.emplace_back(col, row);
    }
    return order;
}

// The caller multiplies the result by the row, so it acts as the average pitch from row 0 down to
// this row, and a correction counts row times. With a pitch of 300, box pitch 50 and box height
// 21, row 3 gets 300 - 16 - 3 = 281 and starts at 843 instead of 900.
int PanelRowPitch(const DeviceLayout& d, int row, const QString& gameNameUpper)
{
    const int p = d.PanelVPitch;
    if (gameNameUpper != QLatin1String("ISRAEL LOTTO"))
        return p;
    const int bvp = d.BoxVPitch;
    const int bh = d.BoxHeight;
    switch (row) {
    case 2:
    case 4:
        return p - bvp / 2;
    case 3:
        return p - bvp / 3 - bh / 7;
    case 5:
        return p - bvp / 2 + bh / 2;
    default:
        return p;
    }
}

// Runs clockwise from the top left, with arms w / 5 wide along the top and bottom edges. A 10 x 20
// box at (0, 0) has a bar of 2, and its inner corners lie at (5, 9), (6, 10), (5, 11) and (4, 10).
QPolygon CrossOutline(int x, int y, int w, int h)
{
    const int bar = w / 5;
    const int L = x;
    const int T = y;
    const int R = x + w;
    const int B = y + h;
    return QPolygon({QPoint(L, T), QPoint(L + bar, T), QPoint(L + w / 2, T + (h - bar) / 2), QPoint(R - bar, T),
                     QPoint(R, T), QPoint(L + (w + bar) / 2, T + h / 2), QPoint(R, B), QPoint(R - bar, B),
                     QPoint(L + w / 2, T + (h + bar) / 2), QPoint(L + bar, B), QPoint(L, B),
                     QPoint(L + (w - bar) / 2, T + h / 2)});
}

SlipPlan PlanTicketMarks(const SlipPrintJob& job, const DeviceResolution& res, const std::vector<int>& boxes,
                         const QString& text, const QString& gameNameUpper)
{
    SlipPlan plan;
    const DeviceLayout d = LayoutToDevicePixels(job.Layout, res);
    const std::vector<QPoint> order = PanelOrder(d.PanelsAcross, d.PanelsDown, job.PanelsGoDown);
    const int boxCount = d.BoxesAcross * d.BoxesDown;
    for (size_t n = 0; n < order.size(); ++n) {
        const int col = order[n].x();
        const int row = order[n].y();
        const int y0 = PanelRowPitch(d, row, gameNameUpper) * row + d.Top;
        const int x0 = d.PanelHPitch * col + d.Left;
        // Tied to the first panel, so a layout without panels gets no cash box; the text hangs on
        // the last panel in the same way.
        if (n == 0)
            addCashBox(plan, job.Layout, d);
        const std::vector<bool> flags = panelFlags(boxes, static_cast<int>(n), job.NumbersPerPanel, boxCount);
        if (boxCount > 0)
            markPanel(plan, d, x0, y0, flags, job.MarkIsX, static_cast<int>(n), false);
        if (n + 1 == order.size())
            addText(plan, job.Layout, d, text);
    }
    return plan;
}

void PlanLinkedGameMarks(SlipPlan& plan, const SlipPrintJob& linked, const DeviceResolution& res,
                         const std::vector<int>& boxes, const QString& linkedGameName, bool markAll)
{
    const DeviceLayout d = LayoutToDevicePixels(linked.Layout, res);
    const std::vector<QPoint> order = PanelOrder(d.PanelsAcross, d.PanelsDown, linked.PanelsGoDown);
    const int boxCount = d.BoxesAcross * d.BoxesDown;
    if (boxCount <= 0)
        return;
    const bool bent = linkedGameName == QLatin1String("ISRAEL LOTTO");
    // Counts the bent panels met so far, and the pitch grows with it. In a single column with
    // panel pitch 300 and box pitch 60, row 2 gets 300 - 60 + 20 * 1 = 260 and row 4 gets 300 - 60
    // + 12 * 2 = 264.
    int bentPanels = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        const int col = order[n].x();
        const int row = order[n].y();
        int pitch = d.PanelVPitch;
        if (bent && row >= 2 && row % 2 == 0) {
            ++bentPanels;
            pitch = d.PanelVPitch - d.BoxVPitch + (d.BoxVPitch / (row + 1)) * bentPanels;
        }
        const int y0 = pitch * row + d.Top;
        const int x0 = d.PanelHPitch * col + d.Left;
        const std::vector<bool> flags =
            markAll ? std::vector<bool>() : panelFlags(boxes, static_cast<int>(n), linked.NumbersPerPanel, boxCount);
        markPanel(plan, d, x0, y0, flags, linked.MarkIsX, static_cast<int>(n), true);
    }
}

SlipPlan PlanTestTicket(const SlipPrintJob& job, const DeviceResolution& res, const QString& gameNameUpper)
{
    SlipPlan plan;
    const DeviceLayout d = LayoutToDevicePixels(job.Layout, res);
    addCashBox(plan, job.Layout, d);
    for (int row = 0; row < d.PanelsDown; ++row) {
        const int y0 = PanelRowPitch(d, row, gameNameUpper) * row + d.Top;
        for (int col = 0; col < d.PanelsAcross; ++col)
            markPanel(plan, d, d.PanelHPitch * col + d.Left, y0, {}, job.MarkIsX, row * d.PanelsAcross + col, false);
    }
    addText(plan, job.Layout, d, TestTicketText);
    return plan;
}
