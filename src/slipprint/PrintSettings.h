#pragma once
#include "slipprint/SlipLayout.h"

// Loading the current game's slip layout for the selected printer before a slip is printed.

// Fills SlipLayout from the settings for the printer and sets CurrentGame's panel order, box order, first box
// and mark style. A game never measured, or margins undefined for this printer, are said with a beep and one
// message and lead to the slip-layout window (GameSession::slipLayoutWanted); with the layout saved there the
// print goes on (true). Still without a usable layout, printing stops with SlipLayoutMissingText (false).
bool LoadPrintSettings(const QString& printerName);
// Why a print stopped for want of a slip layout, and where to set one.
QString SlipLayoutMissingText(const QString& gameName, const QString& printerName);

// The linked game's panels per slip, counts and box order from its own section, into its record.
void LoadLinkedGameBoxOrder(TGame& linked);
// Fills LinkedSlipLayout for the linked game and the printer (its order into its record); true when its
// layout is usable.
bool LoadLinkedGamePrintSettings(TGame& linked, const QString& printerName);

extern const QString NoPrintingValuesMessage;
extern const QString MarginsUndefinedMessage;
