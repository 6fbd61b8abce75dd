#pragma once
#include "common/platform/RegSettings.h"

#include <QString>

struct TGame;

// How the numbers of a panel fill its boxes, seen with the slip held upright for measuring.
enum class BoxOrder {
    TopToBottom,   // down the rightmost column, then down the next column to the left
    RightToLeft,   // along the rows from the right, top row first
    LeftToRight,   // along the rows from the left, top row first
};

// Counts never exceed what a paper slip can hold; larger stored values are clamped where they are read.
constexpr int MaxSlipPanels = 20;
constexpr int MaxPanelBoxes = 100;
constexpr int MaxFirstBoxOffset = 99;
// No distance on a slip reaches a metre: a stored value beyond it (or not a number at all) is refused as
// unreadable before anything converts it.
constexpr double MaxSlipDistanceMm = 1000;
constexpr double MillimetresPerInch = 25.4;

// A number within +-MaxSlipDistanceMm (false for NaN and the infinities).
bool SlipDistanceInRange(double mm);
// A distance text in millimetres ("." or "," as separator) within range; false otherwise.
bool ReadSlipDistanceMm(const QString& text, double& mm);

// The one rule for the panels of a slip: both counts within 0 .. MaxSlipPanels, and panels down cut so that
// the whole grid holds at most MaxSlipPanels panels. Print runs and the slip's layout both follow it.
void LimitSlipPanels(int& panelsAcross, int& panelsDown);

// A game's bet slip as measured for one printer. Distances in inches; top and left are -1 when undefined.
struct TSlipLayout {
    QString PrinterName;
    int PanelsAcross = 0;
    int PanelsDown = 0;
    int BoxesAcross = 0;
    int BoxesDown = 0;
    double PanelVPitch = 0;
    double PanelHPitch = 0;
    double Top = -1;
    double Left = -1;
    double BoxHeight = 0;
    double BoxWidth = 0;
    double BoxVPitch = 0;
    double BoxHPitch = 0;
    double CashTop = 0;
    double CashLeft = 0;
    double TicketTop = 0;
    double TicketLeft = 0;
    bool MarkCash = false;
    bool PrintTicketText = false;

    // Panels across and both margins are known: slips can be printed.
    bool usable() const { return PanelsAcross > 0 && Top >= 0 && Left >= 0; }
};

// Panel order, box order, first box and mark style as stored for a game.
struct SlipOrder {
    bool PanelsGoDown = false;
    BoxOrder Order = BoxOrder::TopToBottom;
    int FirstBoxOffset = 1;
    bool MarkIsX = false;
};

// The layout of the current game and printer, and the settings section of that pair; both rewritten by every
// LoadPrintSettings.
extern TSlipLayout SlipLayout;
extern RegSettings::Section PrinterSection;
// The linked bonus game's layout for the same printer (no cash box, no ticket text).
extern TSlipLayout LinkedSlipLayout;

// The section of a game for a printer: {game, printer}, or the game's own section when the name is empty.
RegSettings::Section PrinterKeyName(const QString& gameName, const QString& printerName);
// PrinterSection := the current game's section for the printer; the printer name goes into SlipLayout.
void UpdatePrinterKey(const QString& printerName);

// Reads a game's stored layout for a printer. Distances are stored in millimetres (whatever unit the layout
// window shows, `MeasureType`) and read with "." or ","; an unreadable margin is undefined (-1), any other
// unreadable distance 0. Counts are clamped to a paper slip. The cash box and ticket text flags are on only
// when their place is above 0.
TSlipLayout ReadSlipLayout(const RegSettings& reg, const QString& gameName, const QString& printerName);

// Reads a game's stored order and mark style. A flag not stored takes the game's present one: PanelsGoDown,
// BoxesGoDown (NumsGoDown) and, while BoxesGoDown is off, BoxesGoUp (RotateNum); MarkIsX defaults to
// `markIsXDefault`.
SlipOrder ReadSlipOrder(const RegSettings& reg, const QString& gameName, const TGame& present, bool markIsXDefault);

// The box order a game record holds (NumsGoDown: Right To Left, RotateNum: Left To Right).
BoxOrder BoxOrderOf(const TGame& game);
SlipOrder SlipOrderOf(const TGame& game);

// Panels per slip of a game: panels across x panels down from its section (defaults: its ticket rows, and its
// panels divided by them) as LimitSlipPanels leaves them; all the game's panels (1 .. MaxSlipPanels) when
// nothing usable is stored.
int TicketLayoutPanels(const RegSettings& reg, const TGame& game);
