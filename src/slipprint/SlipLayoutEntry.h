#pragma once
#include "slipprint/GameLayoutFields.h"
#include "slipprint/SlipLayout.h"
#include "slipprint/SlipPlan.h"

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

struct TGame;

// What the slip-layout window holds for one game and printer. Distances are millimetres, whatever unit the
// window shows: slip printing reads them so, and `Inches` (stored as MeasureType) only remembers the unit shown.
struct SlipLayoutEntry {
    PrintValues Print;   // counts and the eight distances; margins -1 while undefined
    double CashTop = 0;
    double CashLeft = 0;
    double TicketTop = 0;
    double TicketLeft = 0;
    bool MarkCash = false;
    bool PrintTicketNumber = false;
    bool PanelsGoDown = false;
    BoxOrder Order = BoxOrder::TopToBottom;
    int FirstBoxOffset = 1;
    bool MarkIsX = false;
    bool PrintLinkedGame = false;
    bool Inches = false;

    bool marginsDefined() const { return Print.TopMargin >= 0 && Print.LeftMargin >= 0; }
};

// The stored entry of a game for a printer. Counts are limited as slip printing limits them; a margin not
// stored for this printer (or unreadable) is -1, any other unreadable distance 0; flags not stored take the
// game's present ones.
SlipLayoutEntry ReadSlipLayoutEntry(const RegSettings& reg, const TGame& game, const QString& printerName);
// Writes every value: counts, flags and the game's distances to the game's section, margins, cash box and
// ticket text places to the printer's.
void WriteSlipLayoutEntry(RegSettings& reg, const QString& gameName, const QString& printerName,
                          const SlipLayoutEntry& entry);

// Every value slip printing needs is there: margins, box size and pitches, the panel vertical pitch above 0;
// panels across 1, or more with a panel horizontal pitch; panels down 1, or more with a panel vertical pitch;
// boxes across and down above 0.
bool LayoutIsComplete(const PrintValues& values);

// The games table's print values of a game, taken only when all twelve are there and none of the first ten
// is 0 or less.
std::optional<PrintValues> PrintValuesFromParams(const GameLayoutFields& row);
// A first layout from the game's definition: its panels and boxes, 38 mm down and 15.5 mm in, 3.75 x 1.75 mm
// boxes 3.875 mm apart down and 6.35 mm across, and panels as far apart as their boxes reach.
PrintValues PrintValuesFromGame(const TGame& game);
// The games table's margins for a printer not yet measured: TOPMARGIN and LEFTMARGIN where above 0, else 0.
void ReadDefaultMargins(const std::optional<GameLayoutFields>& row, double& top, double& left);

// Keeps the row's present print values in PREVPRNVAL the first time, then stores the window's values (with
// the first box) when they are complete. Table errors are ignored.
void SavePrintValuesToParams(const QString& gameName, const PrintValues& values, int startCol, int startRow);
// The print values kept in the games table before the first save; empty when there are none.
std::optional<PrintValues> ResetDefaultPrintValues(const QString& gameName);

// The game's order flags, first box and mark style follow the window.
void ApplySlipOrder(TGame& game, const SlipLayoutEntry& entry);

// The test print's job from the window's present values (not the stored ones).
SlipPrintJob TestPrintJob(const SlipLayoutEntry& entry, const TGame& game);

// The preview of a slip on the printer's page: a white page at most 264 pixels wide and 344 high with the
// page's proportions, its shadow 3 pixels down and right, every box and a frame around each panel's boxes
// (places inside the page).
struct SlipPreviewGeometry {
    QRect page;
    QRect shadow;
    double scale = 0;   // preview pixels per inch
    std::vector<QRect> boxes;
    std::vector<QRect> panelFrames;
};
SlipPreviewGeometry PreviewSlip(const QSize& printerPagePixels, int dpiX, const PrintValues& values);

extern const QString NoSavedValuesMessage;       // "There are no saved values for this game ! ..."
extern const QString MarginsNotDefinedMessage;   // "Top and/or left margins ... SAVE them"
extern const QString ResetDefaultsQuestion;      // "Reset thet default values to the original values?"
