#pragma once
#include "common/DateTime.h"
#include "common/GameShape.h"
#include "data/TableCommit.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Table;

// Entering and correcting draws of the open game's draws table: the values a draw takes from the entry board,
// the insert of the next draw, and a row's values kept for an undo. Main thread.

// The texts of a draw: DRAW and the bonus fields in field order (an empty text leaves that bonus field empty).
struct DrawEntryValues {
    QString draw;
    QStringList bonus;
};

// Writes the values into the record being appended, inserted or edited: DRAW, and the bonus fields that follow
// it when `withBonus` (as many as there are texts and fields).
void SetDrawValues(Table& draws, const DrawEntryValues& values, bool withBonus);

// Stores the next draw: the date and slot NextDrawDate proposes (it updates `drawNumber` as it does), DRAW and
// the bonus fields. A post that fails takes the new row back and raises TableError: nothing was stored.
DateTime InsertNextDraw(Table& draws, const DrawEntryValues& values, int& drawNumber,
                        const QDate& today = QDate::currentDate());

// The draw of the day for the next insert once one was stored: the next one while below the draws per day,
// else the first (always the first in a game with one draw a day).
int NextDrawOfDay(int drawNumber, int drawsPerDay);

// Every field of the current row as its value (an invalid QVariant for an empty field), in field order.
RowValues CurrentRowValues(Table& draws);
// Writes kept values back into the record being edited, each into its own field from `firstField` on (an
// invalid value empties the field), so that nothing moves to a neighbour.
void SetRowValues(Table& draws, const RowValues& values, int firstField = 0);

// Moves the draws table to row n of its view: n at or beyond the row count goes to the last row, n above 1 to
// row n, anything else to the first row.
void GotoDrawRow(Table& draws, int n);

// A value typed into a draw's DRAW field, checked as the game requires (exactly the numbers drawn, in range,
// sorted unless the game keeps the drawn order). Empty when it passes, its stored text in `stored`; else why not.
QString CheckDrawNumbersText(const QString& typed, const GameShape& shape, QString& stored);
// The same for a bonus field: a bonus number in its range, or a playing card in a card-bonus game; an empty
// text empties the field.
QString CheckBonusText(const QString& typed, const GameShape& shape, QString& stored);
