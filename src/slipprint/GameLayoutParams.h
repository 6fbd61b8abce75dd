#pragma once
#include "slipprint/GameLayoutFields.h"

#include <functional>

class Table;

// The slip fields of the games table's current row (fields the table lacks stay empty).
GameLayoutFields ReadGameLayoutFields(Table& params);
// Writes the record's slip fields into the current row and posts it; false (nothing stored) when the row
// cannot be posted.
bool WriteGameLayoutFields(Table& params, const GameLayoutFields& row);

// Slip printing's view of the games table that `params` yields (open, or nullptr when it cannot be opened):
// rows are found by their upper-cased GAMENAME and the table's current row is kept. TheGameLayoutTable starts
// as the view of the data module's TblParams.
GameLayoutTable GamesTableForSlips(std::function<Table*()> params);
