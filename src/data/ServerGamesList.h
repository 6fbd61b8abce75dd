#pragma once
#include "data/GameName.h"
#include "common/GameShape.h"
#include "data/DrawImport.h"
#include "data/table/TableTypes.h"

#include <QList>
#include <QString>
#include <QVariant>

class Table;

// A games list fetched from a server is outside input: before it reaches the games-list merge (GamesTable.h)
// every line is checked as the game definition dialog checks typed values, and only the lines that pass go on.

// The longest game name the definition dialog takes.
constexpr int MaxGameNameLength = GameNameMaxLength;

// A listed game name as the definition dialog accepts it and as a file name can carry it (CheckGameName: not
// empty, none of the refused characters, so no folder separators and no dots, no control characters, not a name
// the program keeps for its own settings, at most MaxGameNameLength characters). Empty when it passes, else the
// reason.
QString GamesListNameReason(const QString& name);

// The lines of a games list that may be merged.
struct VettedGamesList {
    QString text;     // the lines that passed, names in upper case, slip counts clamped; CR LF after each
    QStringList names;   // their game names, upper case, in list order
    QList<ImportRefusal> refused;
};

// Checks every line of a games list against the games table's fields (in table order, as the merge reads them):
// the name; the definition values within the ranges of the definition dialog (highest number 1 to 100, lowest
// 0 or 1, numbers selected and drawn 1 to 99, bonus numbers 0 to 10, panels 1 to 50, ticket rows 1 to 10,
// panel rows and columns 1 to 99, draws a day 1 to 1440, Powerball range 0/1 to 100, draw days "8" or days "1"
// to "7"), the panel fitting the numbers as the dialog demands, Booleans, texts within their field; the linked
// game checked as a name. The slip-layout counts are clamped to what a paper slip holds and unreadable or
// unreasonable slip values are left empty (the merge then treats them as missing). Blank lines are skipped.
VettedGamesList VetGamesList(const QString& text, const QList<FieldDef>& fields);

// The row of a game in the games table (upper-case GAMENAME, compared ignoring case), as a row of the current
// view; -1 when absent. The cursor does not move.
int GameRowOf(Table& params, const QString& name);
// A value of a game's row; a null QVariant when the game or the field is absent.
QVariant GameParamValue(Table& params, const QString& game, const QString& field);
// The shape of a game as its row defines it (what the draws of a game that is not open are checked against).
// False when the row is missing or its definition cannot be read.
bool GameShapeOfRow(Table& params, const QString& name, GameShape& shape);
