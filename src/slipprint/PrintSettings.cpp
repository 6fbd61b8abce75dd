/*
 * Loads the slip layout and box order for the current game and for a linked game, and reports
 * whether the layout can be printed. The current game's values go to SlipLayout and CurrentGame,
 * the linked game's to LinkedSlipLayout and the record passed in. Only the current game's path
 * talks to the user: it reads, asks for the missing values through a signal, and reads once more
 * before giving up. The linked path just returns false.
 */
#include "slipprint/PrintSettings.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "data/GameSession.h"
#include "data/SettingsSections.h"

#include <algorithm>

const QString NoPrintingValuesMessage = QStringLiteral(
    "         No printing values for this game !\r\nPlease do a printing test and save the proper values");
const QString MarginsUndefinedMessage = QStringLiteral(
    "Top and/or left margins for current printer are not defined !\r\nPlease use the correct values and save them");

namespace {
// Fills SlipLayout and the game's order flags from the settings; true when the layout is usable.
bool readPrintSettings(const QString& printerName)
{
    UpdatePrinterKey(printerName);
    TGame& g = CurrentGame;
    const RegSettings reg;
    SlipLayout = ReadSlipLayout(reg, g.GameName, printerName);

    const SlipOrder o = ReadSlipOrder(reg, g.GameName, g, false);
    g.PnlsGoDown = o.PanelsGoDown;
    // Both flags come from the one Order value, so they are never true together; with TopToBottom
    // both are false.
    g.NumsGoDown = o.Order == BoxOrder::RightToLeft;
    g.RotateNum = o.Order == BoxOrder::LeftToRight;
    // An offset of 1, which is also the default when none is stored, leaves StartRow and StartCol
    // as the record has them.
    if (o.FirstBoxOffset > 1) {
        if (o.Order == BoxOrder::RightToLeft)
            g.StartRow = o.FirstBoxOffset;
        else
            g.StartCol = o.FirstBoxOffset;
    }
    g.MarkIsX = o.MarkIsX;
    return SlipLayout.usable();
}
}

bool LoadPrintSettings(const QString& printerName)
{
    if (readPrintSettings(printerName))
        return true;
    Beep();
    // No panels across means the game has no measured slip; otherwise the message is about the
    // margins.
    ShowMessage(SlipLayout.PanelsAcross <= 0 ? NoPrintingValuesMessage : MarginsUndefinedMessage);
    // The window saves what the user measured; the print goes on with it.
    emit GameSession::instance().slipLayoutWanted();
    // Finds the newly saved values only if the slot has finished when the emit returns, as with a
    // direct connection.
    if (readPrintSettings(printerName))
        return true;
    Beep();
    ShowError(SlipLayoutMissingText(CurrentGame.GameName, printerName));
    return false;
}

QString SlipLayoutMissingText(const QString& gameName, const QString& printerName)
{
    return QStringLiteral("Printing stopped: \"%1\" has no complete slip layout for the printer \"%2\".\r\n"
                          "Measure a slip and save its values in File > \"Ticket Printing Properties\".")
        .arg(gameName, printerName);
}

// Sets both start fields each time, so no earlier offset remains: offset 3 gives StartRow 3 and
// StartCol 1 when NumsGoDown is set, and the reverse otherwise. NumsGoDown has to be read before
// RotateNum, which it overrules.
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
    // The linked layout carries neither the cash mark nor the ticket text, whatever its settings
    // say.
    l.MarkCash = false;
    l.PrintTicketText = false;
    // Stored even when it is not usable, so callers must go by the return value.
    LinkedSlipLayout = l;
    return l.usable();
}
