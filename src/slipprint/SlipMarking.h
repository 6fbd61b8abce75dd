#pragma once
#include "common/NumberList.h"
#include "slipprint/SlipPlan.h"

#include <optional>

// What one bet slip of the current game puts on its page, from its numbers. The printing itself (ui/) paints
// the plan.

// The marks of one slip: `main` holds `numbersPerPanel` numbers per panel in panel order (0: the game's
// selection), padded panels holding the lowest number - 1; `bonus`, when given in a game with a
// Powerball-style bonus and a linked game, goes onto the linked game's panels. Loads the layout for the
// printer first; empty when printing is stopped (the layout is missing).
std::optional<SlipPlan> PlanNumbersOnTickets(const TSmallIntArray& main, const TSmallIntArray* bonus,
                                             const QString& text, int numbersPerPanel, const QString& printerName,
                                             const DeviceResolution& res);

// The test print of the slip-layout window: every box of `job` (the window's values) and, when asked for in a
// game with a Powerball-style bonus, every box of the linked game's usable layout.
SlipPlan PlanTestPrint(const SlipPrintJob& job, bool printLinkedGame, const QString& printerName,
                       const DeviceResolution& res);

// The linked game's box indexes for a bonus list: padded to its panels per slip, then mapped by its own first
// box, boxes to skip and box order.
std::vector<int> PrepareLinkedGameNumbers(TGame& linked, const TSmallIntArray& bonus);

// Appends `filler` until the list holds `count` values.
void PadSlipNumbers(TSmallIntArray& list, int count, int filler);
