#pragma once
#include <QString>
#include <functional>

class ParadoxTable;
class Table;
struct GameShape;

// An older edition's draw table (DATE, DRAW, then its bonus fields) carried over in the draw file's own layout,
// so that the game it belongs to opens it, and a game defined anew with its shape keeps it: DATE a date-time,
// DRAW the numbers text of the numbers drawn ("01,12,23,34,41,49"), then B (one bonus field) or B1..Bk of two
// characters (three with a card bonus), every number written as the game writes it ("06"; "00" for 100).

// True when the table's first fields are DATE and DRAW.
bool IsOldDrawTable(const ParadoxTable& table);

struct DrawConversion {
    enum Outcome {
        Converted,    // the dataset holds the draws
        DoesNotFit,   // a row is no draw of that layout (`reason` says which); the dataset is left undefined
        Failed,       // the draws could not be stored (two draws of one date...)
    } outcome = Failed;
    QString reason;
    int numsDrawn = 0;
    int bonusCount = 0;
    bool cardBonus = false;
};

// Fills the closed, undefined `dataset` with the table's draws. `game` is the game's definition when the games
// table has one (numbers drawn, digit game, card bonus); without it every draw must hold as many numbers as the
// first.
DrawConversion ConvertDrawTable(ParadoxTable& table, const GameShape* game, Table& dataset,
                                const std::function<void()>& tick = {});
