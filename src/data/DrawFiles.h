#pragma once
#include "data/table/Table.h"

#include <QString>

// The draw file of a game and the index helpers that every user of a draws or combination table goes through.
//
// Draw file: DrawBaseFolder + the game's name + ".cds"; fields DATE (date-time: the draw's date, and its number
// of the day as minutes in games with several draws a day), DRAW (numbers text, 3 x numbers drawn - 1
// characters), then B (one bonus number) or B1..Bk (k >= 2 bonus numbers), 2 characters, 3 with a card bonus.
// One index, "DDATE" on DATE, primary and unique.

// The path of a game's draw file (the name without folder or extension, in the draws folder).
QString DrawFilePath(const QString& gameName);

// Defines the fields and the date index of a draw file on an empty, closed table (before CreateDataSet).
void DefineDrawFields(Table& table, int numsDrawn, bool cardBonus, int bonusCount);

// Creates the draw file of a game, empty, replacing a file of that name only once the new one is complete.
// False on any error (also logged).
bool CreateDrawFile(const QString& gameName, int numsDrawn, bool cardBonus, int bonusCount);

// Opens a closed table with no index selected, then selects its date index (EnsureDateIndex).
void OpenDrawDataset(Table& table);
// SelectDateIndex with primary and unique.
void EnsureDateIndex(Table& table);
// Opens the table when closed, selects the first index on DATE, else adds "DDATE" on DATE with these options
// and selects it; failures to add are ignored.
void SelectDateIndex(Table& table, IndexOptions options, const QString& descFields = QString());
// The same for any field: the first index on the field, else a new primary unique index named after it ("DATE"
// is named "DDATE").
void EnsureFieldIndex(Table& table, const QString& fieldName);
