#pragma once
#include "slipprint/SlipLayout.h"

#include <functional>

// Loading the current game's slip layout for the selected printer before a slip is printed.

// Shows the slip-layout window modally. Installed by the program; tests install their own.
std::function<void()>& ShowSlipLayoutWindow();

// Fills SlipLayout from the settings for the printer and sets CurrentGame's panel order, box order, first box
// and mark style. A game never measured, or margins undefined for this printer, are said with a beep and a
// message and lead to the slip-layout window, and return false: the slip that asked is not printed.
bool LoadPrintSettings(const QString& printerName);

// The linked game's panels per slip, counts and box order from its own section, into its record.
void LoadLinkedGameBoxOrder(TGame& linked);
// Fills LinkedSlipLayout for the linked game and the printer (its order into its record); true when its
// layout is usable.
bool LoadLinkedGamePrintSettings(TGame& linked, const QString& printerName);

extern const QString NoPrintingValuesMessage;
extern const QString MarginsUndefinedMessage;
