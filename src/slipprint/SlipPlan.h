#pragma once
#include "slipprint/SlipLayout.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <vector>

// One slip job: the layout in inches with the panel contents and mark style.
struct SlipPrintJob {
    TSlipLayout Layout;
    int NumbersPerPanel = 0;
    int MaxNumber = 0;
    bool PanelsGoDown = false;
    bool MarkIsX = false;
};

// The printer's resolution (dots per inch) and the offset of its printable area from the paper's corner, in
// device pixels. A full-page device has no offset.
struct DeviceResolution {
    int DpiX = 300;
    int DpiY = 300;
    int OffsetX = 0;
    int OffsetY = 0;
};

// A job's layout in device pixels. Lengths are truncated, never rounded; places (top, left, cash box, ticket
// text) are taken from the printable area's corner.
struct DeviceLayout {
    int PanelsAcross = 0;
    int PanelsDown = 0;
    int BoxesAcross = 0;
    int BoxesDown = 0;
    int PanelVPitch = 0;
    int PanelHPitch = 0;
    int BoxVPitch = 0;
    int BoxHPitch = 0;
    int Top = 0;
    int Left = 0;
    int BoxWidth = 0;
    int BoxHeight = 0;
    int CashTop = 0;
    int CashLeft = 0;
    int TicketTop = 0;
    int TicketLeft = 0;
};
DeviceLayout LayoutToDevicePixels(const TSlipLayout& layout, const DeviceResolution& res);
// inches x dpi, truncated towards zero (a length a hair short of a whole pixel through rounding error, either
// side of zero, still counts as it); 0 for a length no device can hold.
int InchesToPixels(double inches, int dpi);

// One mark on the page.
struct SlipMark {
    enum class Kind { Block, Cross, Text };
    Kind kind = Kind::Block;
    QRect box;          // Block and Cross: the box; Text: the top-left corner of the text (no size)
    QPolygon outline;   // Cross: the 12 corners of the X
    QString text;       // Text
    int panel = -1;     // index of the panel in panel order; -1 for the cash box and the text
    int boxIndex = 0;   // 1-based box of the panel
    bool linked = false;   // a mark of the linked game's panels
};

// Everything one slip puts on its page.
struct SlipPlan {
    std::vector<SlipMark> marks;
};

// The panels of a slip in panel order as (column, row): "Top to Bottom" goes down each panel column from the
// rightmost; "Right To Left" along each panel row from the rightmost, top row first.
std::vector<QPoint> PanelOrder(int panelsAcross, int panelsDown, bool panelsGoDown);

// The pitch between panel rows for panel row i: the device pitch, bent for the game whose upper-cased name
// the rule names.
int PanelRowPitch(const DeviceLayout& d, int row, const QString& gameNameUpper);

// The 12 corners of an X filling a w x h box at (x, y).
QPolygon CrossOutline(int x, int y, int w, int h);

// The marks of a slip: `boxes` holds the box index of every value, NumbersPerPanel per panel in panel order
// (values outside 1 .. boxes of a panel mark nothing); the cash box once; `text` at the ticket text place
// when the job prints ticket text and the place is inside the page.
SlipPlan PlanTicketMarks(const SlipPrintJob& job, const DeviceResolution& res, const std::vector<int>& boxes,
                         const QString& text, const QString& gameNameUpper);

// The linked game's marks on the same page (no cash box, no text). `markAll` marks every box of every panel
// (the test print). Panel rows from 2 on with an even index are bent for the linked game named "ISRAEL LOTTO".
void PlanLinkedGameMarks(SlipPlan& plan, const SlipPrintJob& linked, const DeviceResolution& res,
                         const std::vector<int>& boxes, const QString& linkedGameName, bool markAll);

// The test print: every box of every panel, the cash box, and "1/1 (Test)" at the ticket text place.
SlipPlan PlanTestTicket(const SlipPrintJob& job, const DeviceResolution& res, const QString& gameNameUpper);

extern const QString TestTicketText;   // "1/1 (Test)"
