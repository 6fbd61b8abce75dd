#pragma once
#include "common/GameShape.h"

#include <QString>
#include <QStringView>
#include <vector>

// Numbers of a draw or combination read from text and checked against the game before they are stored, for the
// draw import and the clipboard lines. Plain functions of a copy of the game's shape.

// One value read from a number field: a number, or a text (letters of a card in a card-bonus game).
struct DrawToken {
    int value = -1;
    QString text;
    bool isNumber() const { return value >= 0; }
};

// Splits typed numbers as the numbers text normaliser does: runs of digits (and of the card letters A C D H J K
// Q S in a card-bonus game) cut into pieces of two characters, one digit each in digit games; everything else
// separates. "05 12 23" and "051223" give 5, 12, 23; "18|30|40" gives 18, 30, 40.
void SplitNumberGroups(QStringView text, const GameShape& shape, std::vector<DrawToken>& out);

// A playing card as a card bonus is stored: value 1 to 10 without leading zero, or A, J, Q, K, then the suit H,
// S, D or C ("10H", "KS", "7D"). Blanks, double quotes and case are ignored; empty when the text is no card.
QString CardText(QStringView text);

// A number as written turned into the game's value: 0 is 100 in a game whose highest number is 100.
inline int ReadGameNumber(int written, const GameShape& shape)
{
    return (written == 0 && shape.MaxNumber == 100 && !shape.IsP34Type) ? 100 : written;
}

// Main numbers (game values): exactly `count` of them, each in the game's range (digits 0 to 9 in digit games),
// no number twice (digit games excepted); sorted ascending unless the game keeps the drawn order. Empty when they
// pass, else the reason.
QString CheckMainNumbers(std::vector<int>& numbers, const GameShape& shape, int count);

// The bonus range: the Powerball range of a Powerball-style game (when set), else the game's range.
void BonusRange(const GameShape& shape, int& lo, int& hi);

// A bonus number (game value) in the bonus range: the Powerball range of a Powerball-style game, else the game's
// range. Empty when it passes (its stored text in `stored`), else the reason.
QString CheckBonusNumber(int value, const GameShape& shape, QString& stored);

// Whether the game keeps numbers in the order drawn (unsorted and digit games).
inline bool KeepsDrawnOrder(const GameShape& shape) { return shape.Unsorted || shape.IsP34Type; }
