#pragma once
#include "data/table/TableTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class Table;

// The games table "GameParams.cds" in the program folder: one row per game, keyed by the upper-case GAMENAME.
// Its field order is fixed: it is also the column order of the text "GameParams.db.txt", which the merge
// reads back by position.
QString GameParamsFile();
QString GameParamsTextFile();
QList<FieldDef> GameParamsFields();
// Gives a closed table the games table's fields and its GAMENAME index.
void DefineGameParams(Table& table);

// Opens the table when closed and selects an index whose fields contain GAMENAME, else adds "GAMENAME" on
// GAMENAME without options and selects it; errors while adding are ignored.
void EnsureGameNameIndex(Table& table);

// The twelve slip-layout fields, always in this order.
const QStringList& PrintFieldNames();
constexpr int PrintFieldCount = 12;
using PrintFieldValues = std::array<double, PrintFieldCount>;
// Edits the current row: the twelve slip-layout fields and STARTCOL/STARTROW, then posts. False (and nothing
// stored) when the row cannot be posted.
bool StorePrintValues(Table& params, const PrintFieldValues& values, int startCol, int startRow);

// The whole table, one game a line, each visible field's text joined by ";" (no header), written through a
// temporary file to `file`. False when it could not be written; the old text then stays.
bool WriteGameParamsText(Table& params, const QString& file);

// The next token of a ";"-separated line, removed from the line with its separator. A token that begins
// with a double quote ends at the quote before the next separator (a doubled quote inside stands for one);
// without a closing quote it is the line without its first and last characters.
QString NextQuotedToken(QString& line, QChar separator);

// What a merge of a games list did.
struct GameParamsMergeResult {
    bool fileFound = false;
    int added = 0;          // new games stored
    int layoutsTaken = 0;   // known games that took the list's slip layout
    int failed = 0;         // lines whose row could not be stored (logged with "ERROR: ")
    // "GAMENAME=" name ",NUMS_DRAWN=" n ",BONUS=" b ",BONUSCARD=" c for every listed game without a draw file.
    QStringList newGames;
};

// Merges a games list (the text above, or a downloaded one) into the open games table: unknown games are
// added; a known game changes only by taking the list's slip layout when its own is incomplete and the
// list's is complete. A game whose name is too long for the table or reserved by the program
// (IsReservedGameName) is not added, and the user is told. `drawBaseFolder` tells which games have draw files.
// The file itself is left alone.
GameParamsMergeResult MergeGameParamsText(Table& params, const QString& file, const QString& drawBaseFolder);
