#pragma once
#include <QString>

class Table;

// Writes a combination table as a system file: the header, then every row of the table's view in order, its
// COMBS text followed in a Powerball-style game by three blanks and its B text. The table is opened when it is
// closed; its grids are not repainted meanwhile. On failure `error` says why and the file that was there before
// stays.
bool WriteSystemFile(const QString& fileName, const QString& header, Table& table, QString* error = nullptr);
