#pragma once
#include "common/NumberList.h"

#include <QString>

class RegSettings;
struct TGame;

// What the multi-system window and its dialogs keep per game in the game's section: the Powerball pool with
// its rows per pool number, and the number set that restricts the window's generators.

// Reads PBAlter (1 to 1000, default 1) and PBNumbers (the pool; numbers outside the game's Powerball range are
// dropped) into the game.
void LoadPBNumbers(const RegSettings& reg, TGame& game);
void SavePBNumbers(RegSettings& reg, const TGame& game, const TSmallIntArray& pool, int alter);
// The pool entry of a row appended after `rowsBefore` rows: entry (rowsBefore div alter) mod pool size in the
// game's number format; empty for an empty pool.
QString PowerballOfRow(const TGame& game, int rowsBefore);

// The bonus word of the Powerball dialogs: "Thunderball" when the game's name holds it in any case.
QString PowerballWord(const QString& gameName);

// Reads UseMulSysSet and MulSysSet into the game (an unreadable set leaves it empty).
void LoadMulSysSet(const RegSettings& reg, TGame& game);
void SaveMulSysSet(RegSettings& reg, TGame& game, const TSmallIntArray& set, bool use);
