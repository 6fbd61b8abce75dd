/*
 * Reads a game's slip geometry and box order from the settings and brings them into usable ranges.
 * Counts, box sizes and pitches come from the game's section, while margins and the cash and
 * ticket positions come from the section for game and printer, so one slip can have its own
 * margins on each printer. Distances are stored as text in millimetres and returned in inches. The
 * Read functions return their results and leave the shared layouts alone; only UpdatePrinterKey
 * changes global state here.
 */
#include "slipprint/SlipLayout.h"

#include "common/GameRecord.h"
#include "data/SettingsSections.h"

#include <algorithm>
#include <cmath>

TSlipLayout SlipLayout;
RegSettings::Section PrinterSection;
TSlipLayout LinkedSlipLayout;

namespace {
int clampCount(int value, int most) { return std::clamp(value, 0, most); }

// A stored distance in inches; `undefined` when the text is missing, not a number or out of range.
double readDistance(const RegSettings& reg, const RegSettings::Section& section, const QString& ident,
                    double undefined)
{
    double mm = 0;
    if (!ReadSlipDistanceMm(reg.ReadString(section, ident, QString()), mm))
        return undefined;
    return mm / MillimetresPerInch;
}
}

bool SlipDistanceInRange(double mm)
{
    return std::abs(mm) <= MaxSlipDistanceMm;   // false for NaN too
}

// `mm` is written only on success, so a caller's earlier value survives a bad text.
bool ReadSlipDistanceMm(const QString& text, double& mm)
{
    double v = 0;
    if (!ParseDecimalText(text, v) || !SlipDistanceInRange(v))
        return false;
    mm = v;
    return true;
}

// Keeps the count across and cuts the count down until the product fits. If the limit were 30, 4
// across and 10 down would become 4 and 30 / 4 = 7, so 28 panels. Negative counts become 0, and
// the test for panels across avoids a division by zero.
void LimitSlipPanels(int& panelsAcross, int& panelsDown)
{
    panelsAcross = clampCount(panelsAcross, MaxSlipPanels);
    panelsDown = clampCount(panelsDown, MaxSlipPanels);
    if (panelsAcross > 0 && panelsAcross * panelsDown > MaxSlipPanels)
        panelsDown = MaxSlipPanels / panelsAcross;
}

RegSettings::Section PrinterKeyName(const QString& gameName, const QString& printerName)
{
    return GamePrinterSection(gameName, printerName);
}

// Takes the game's name from CurrentGame, so it has to be called again after a change of game as
// well as of printer.
void UpdatePrinterKey(const QString& printerName)
{
    SlipLayout.PrinterName = printerName;
    PrinterSection = PrinterKeyName(CurrentGame.GameName, printerName);
}

TSlipLayout ReadSlipLayout(const RegSettings& reg, const QString& gameName, const QString& printerName)
{
    const RegSettings::Section game = GameSection(gameName);
    const RegSettings::Section printer = PrinterKeyName(gameName, printerName);
    TSlipLayout l;
    l.PrinterName = printerName;

    l.PanelsAcross = reg.ReadInteger(game, QStringLiteral("UpDown1"), 0);
    l.PanelsDown = reg.ReadInteger(game, QStringLiteral("UpDown2"), 0);
    LimitSlipPanels(l.PanelsAcross, l.PanelsDown);
    l.BoxesAcross = clampCount(reg.ReadInteger(game, QStringLiteral("UpDown3"), 0), MaxPanelBoxes);
    l.BoxesDown = clampCount(reg.ReadInteger(game, QStringLiteral("UpDown4"), 0), MaxPanelBoxes);

    // For margins 0 is a valid distance, so -1 stands for undefined and negative stored values are
    // folded into it. The sizes and pitches below use 0 instead.
    l.Top = readDistance(reg, printer, QStringLiteral("edBTop"), -1);
    l.Left = readDistance(reg, printer, QStringLiteral("edBLeft"), -1);
    if (l.Top < 0)
        l.Top = -1;
    if (l.Left < 0)
        l.Left = -1;
    l.BoxWidth = readDistance(reg, game, QStringLiteral("edBWidth"), 0);
    l.BoxHeight = readDistance(reg, game, QStringLiteral("edBHeight"), 0);
    l.BoxVPitch = readDistance(reg, game, QStringLiteral("edBVPitch"), 0);
    l.BoxHPitch = readDistance(reg, game, QStringLiteral("edBHPitch"), 0);
    l.PanelVPitch = readDistance(reg, game, QStringLiteral("edPVPitch"), 0);
    l.PanelHPitch = readDistance(reg, game, QStringLiteral("edPHPitch"), 0);
    l.CashTop = readDistance(reg, printer, QStringLiteral("edBTopX"), 0);
    l.CashLeft = readDistance(reg, printer, QStringLiteral("edBLeftX"), 0);
    l.TicketTop = readDistance(reg, printer, QStringLiteral("edbTopTickNo"), 0);
    l.TicketLeft = readDistance(reg, printer, QStringLiteral("edbLeftTickNo"), 0);

    // An unreadable position reads as 0, so the mark is switched off unless both of its distances
    // are known and positive. The ticket text follows the same rule.
    l.MarkCash = reg.ReadBool(game, QStringLiteral("MarkCashAnnuity"), false) && l.CashTop > 0 && l.CashLeft > 0;
    l.PrintTicketText =
        reg.ReadBool(game, QStringLiteral("PrintTicketNumber"), false) && l.TicketTop > 0 && l.TicketLeft > 0;
    return l;
}

// `present` supplies the panel and box order when the settings hold none, while the mark style
// falls back to the caller's default. The offset is clamped, so a damaged setting cannot put the
// first box out of range.
SlipOrder ReadSlipOrder(const RegSettings& reg, const QString& gameName, const TGame& present, bool markIsXDefault)
{
    const RegSettings::Section game = GameSection(gameName);
    SlipOrder o;
    o.PanelsGoDown = reg.ReadBool(game, QStringLiteral("PanelsGoDown"), present.PnlsGoDown);
    // Each flag defaults to its own flag of the game: a game may hold both, and Right To Left wins.
    const bool rightToLeft = reg.ReadBool(game, QStringLiteral("BoxesGoDown"), present.NumsGoDown);
    const bool leftToRight = !rightToLeft && reg.ReadBool(game, QStringLiteral("BoxesGoUp"), present.RotateNum);
    o.Order = rightToLeft ? BoxOrder::RightToLeft : leftToRight ? BoxOrder::LeftToRight : BoxOrder::TopToBottom;
    o.FirstBoxOffset = std::clamp(reg.ReadInteger(game, QStringLiteral("FNameOffset"), 1), 1, MaxFirstBoxOffset);
    o.MarkIsX = reg.ReadBool(game, QStringLiteral("MarkIsX"), markIsXDefault);
    return o;
}

// Tests NumsGoDown first, giving the same precedence as ReadSlipOrder when a record has both flags
// set.
BoxOrder BoxOrderOf(const TGame& game)
{
    if (game.NumsGoDown)
        return BoxOrder::RightToLeft;
    if (game.RotateNum)
        return BoxOrder::LeftToRight;
    return BoxOrder::TopToBottom;
}

// FirstBoxOffset is not taken from the record and keeps the default of SlipOrder.
SlipOrder SlipOrderOf(const TGame& game)
{
    SlipOrder o;
    o.PanelsGoDown = game.PnlsGoDown;
    o.Order = BoxOrderOf(game);
    o.MarkIsX = game.MarkIsX;
    return o;
}

// Without stored counts the record decides: 2 ticket rows and 10 panels give 2 across and 5 down.
// If either count is zero or negative, the record's panel count is used, held between 1 and
// MaxSlipPanels.
int TicketLayoutPanels(const RegSettings& reg, const TGame& game)
{
    const RegSettings::Section section = GameSection(game.GameName);
    const int rows = game.TicketRows;
    int across = reg.ReadInteger(section, QStringLiteral("UpDown1"), rows);
    int down = reg.ReadInteger(section, QStringLiteral("UpDown2"), rows > 0 ? game.Panels / rows : 0);
    if (across <= 0 || down <= 0)
        return std::clamp(game.Panels, 1, MaxSlipPanels);
    // Both counts are positive here, and across ends up no larger than the limit, so down stays at
    // least 1 and the product is never 0.
    LimitSlipPanels(across, down);
    return across * down;
}
