#include "slipprint/PrintSettings.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsSections.h"

#include <algorithm>

const QString NoPrintingValuesMessage = QStringLiteral(
    "         No printing values for this game !\r\nPlease do a printing test and save the proper values");
const QString MarginsUndefinedMessage = QStringLiteral(
    "Top and/or left margins for current printer are not defined !\r\nPlease use the correct values and save them");

namespace {
// The slip that asked is not printed.
bool askForLayout(const QString& message)
{
    Beep();
    ShowMessage(message);
    if (ShowSlipLayoutWindow())
        ShowSlipLayoutWindow()();
    return false;
}
}

std::function<void()>& ShowSlipLayoutWindow()
{
    static std::function<void()> show;
    return show;
}

bool LoadPrintSettings(const QString& printerName)
{
    UpdatePrinterKey(printerName);
    TGame& g = CurrentGame;
    const RegSettings reg;
    SlipLayout = ReadSlipLayout(reg, g.GameName, printerName);

    const SlipOrder o = ReadSlipOrder(reg, g.GameName, g, false);
    g.PnlsGoDown = o.PanelsGoDown;
    g.NumsGoDown = o.Order == BoxOrder::RightToLeft;
    g.RotateNum = o.Order == BoxOrder::LeftToRight;
    if (o.FirstBoxOffset > 1) {
        if (o.Order == BoxOrder::RightToLeft)
            g.StartRow = o.FirstBoxOffset;
        else
            g.StartCol = o.FirstBoxOffset;
    }
    g.MarkIsX = o.MarkIsX;

    if (SlipLayout.PanelsAcross <= 0)
        return askForLayout(NoPrintingValuesMessage);
    if (!SlipLayout.usable())
        return askForLayout(MarginsUndefinedMessage);
    return true;
}

void LoadLinkedGameBoxOrder(TGame& linked)
{
    const RegSettings reg;
    const RegSettings::Section section = GameSection(linked.GameName);
    linked.LinkedBoxesAcross = std::clamp(reg.ReadInteger(section, QStringLiteral("UpDown3"), 0), 0, MaxPanelBoxes);
    linked.LinkedBoxesDown = std::clamp(reg.ReadInteger(section, QStringLiteral("UpDown4"), 0), 0, MaxPanelBoxes);
    linked.PnlsGoDown = reg.ReadBool(section, QStringLiteral("PanelsGoDown"), true);
    linked.NumsGoDown = reg.ReadBool(section, QStringLiteral("BoxesGoDown"), true);
    linked.RotateNum = !linked.NumsGoDown && reg.ReadBool(section, QStringLiteral("BoxesGoUp"), linked.RotateNum);
    const int offset = std::clamp(reg.ReadInteger(section, QStringLiteral("FNameOffset"), 1), 1, MaxFirstBoxOffset);
    if (linked.NumsGoDown) {
        linked.StartRow = offset;
        linked.StartCol = 1;
    } else {
        linked.StartCol = offset;
        linked.StartRow = 1;
    }
}

bool LoadLinkedGamePrintSettings(TGame& linked, const QString& printerName)
{
    LinkedSlipLayout = TSlipLayout();
    LoadLinkedGameBoxOrder(linked);
    const RegSettings reg;
    TSlipLayout l = ReadSlipLayout(reg, linked.GameName, printerName);
    l.MarkCash = false;
    l.PrintTicketText = false;
    LinkedSlipLayout = l;
    return l.usable();
}
