#pragma once
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TicketPanelModel;

// The ways to fill a number board besides clicking: a draw or a combination row chosen in a list, the top lists
// of the draw analysis, and the two typed boxes tied to a board. The windows read their tables and controls and
// hand the plain values in; nothing here reads a table or CurrentGame.

// The numbers of one chosen row: the main numbers go to the board's standard picks, the bonus numbers to its
// variable picks.
struct PanelNumbers {
    TSmallIntArray main;
    TSmallIntArray bonus;
};

// A draw row: its DRAW text and the texts of its bonus fields (the fields after DRAW, as many as the row has).
// Only the first `shape.Bonus` bonus texts count, each when it is one number in the game's range (a card or a
// 0 in a 1-based game is not); main numbers outside the range are dropped.
PanelNumbers NumbersOfDraw(const QString& drawText, const QStringList& bonusTexts, const GameShape& shape);
// A combination row: COMBS and B. B counts in a game with bonus numbers, while the grid shows it, when it is one
// number in the game's range.
PanelNumbers NumbersOfCombination(const QString& combsText, const QString& bonusText, bool bonusShown,
                                  const GameShape& shape);
// "(Sum: 161), (5 odd / 2 even)" over the main and bonus numbers together; a digit game sums the digits.
QString NumbersInfoText(const PanelNumbers& numbers, const GameShape& shape);
// The sum and the odd count of a list as the information lines give them (a digit game sums last digits).
int SumOfNumbers(const TSmallIntArray& list, const GameShape& shape);

// Puts a row on the board: the standard picks, then the variable picks. The board's click handler runs once,
// after both, when the caller holds it back while the standard picks go down (see PutNumbersOnPanel of the
// board widget); on a bare model it runs after each.
void PutNumbersOnBoard(TicketPanelModel& board, const PanelNumbers& numbers);

// ---- Top lists
// The first `topMax` entries of a top list that lie in the game's range, in list order.
TSmallIntArray TopNumbersOf(const TopList& list, int topMax, const GameShape& shape);
// The numbers of a line of the top-lists dialog: each in the game's number format, joined with ","; a digit
// game shows each number as its digit.
QString TopNumbersText(const TopList& list, int topMax, const GameShape& shape);
// The six lists of the dialog in line order: hot, due, cold, periodic frequency, periodic pattern, predictions.
using TopLists = std::array<const TopList*, 6>;
// The analysis' own lists (TopHotList ... TopPredList).
TopLists ProgramTopLists();
// The six lines of the top-lists dialog ("Top Hot  : 03,11,...").
QStringList TopListLines(const TopLists& lists, int topMax, const GameShape& shape);
// The board's new variable picks from the ticked lines (indexes 0..5, taken in line order): ascending unless the
// game is unsorted (then in the order added), without duplicates, starting with `present` when the numbers are
// added rather than replacing. Digit games keep the column numbers, so each digit lands in its own column.
TSmallIntArray TopNumbersForBoard(const TopLists& lists, const std::vector<int>& tickedLines, int topMax,
                                  bool addToPresent, const TSmallIntArray& present, const GameShape& shape);

// ---- Typed boxes: a standard box (picks) and a variable box (variable picks) per board.
enum class TypedBox { Standard, Variable };

// The box's maximum length for the board; for the variable box -1 when the board takes no variable numbers
// (the box keeps the length it has).
int TypedBoxMaxLength(const TicketPanelModel& board, TypedBox box);

// True when the normalised text is a complete entry: two characters, the box's full length, a length one short
// of a multiple of three, or a final comma.
bool IsCompleteEntry(const QString& normalised, int maxLength);

// Applies a box's text to the board and returns the text the box shows afterwards. A complete entry is parsed
// and written to the board's picks (standard box) or variable picks (variable box); on a board that does not
// allow a number to be both, every typed number already in the other list is dropped. The box then shows the
// board's list, with a trailing comma while there is room for more. An incomplete entry comes back normalised;
// an empty box clears that list of the board.
QString ApplyTypedBox(TicketPanelModel& board, TypedBox box, const QString& text, int maxLength,
                      const GameShape& shape);

// What a key press in a typed box does. Only digits, ",", Backspace, Enter, Ctrl+C and Ctrl+V pass; any key but
// Backspace on a full box beeps; Backspace on a text ending in "," removes the comma first.
struct TypedKeyVerdict {
    bool pass = false;
    bool beep = false;
    bool dropTrailingComma = false;
};
enum class TypedKey { Character, Backspace, Enter, Copy, Paste, Other };
TypedKeyVerdict TypedBoxKey(TypedKey key, QChar character, const QString& text, int maxLength);
