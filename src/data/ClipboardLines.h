#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "data/table/Table.h"

#include <QString>
#include <QStringList>
#include <functional>

struct TGame;

// Draws and combinations as plain text lines, for the clipboard window: the rows of a table become lines, and
// edited or pasted lines replace the rows of the table. Lines that do not fit the game are refused and listed in
// "CombsFromClipBoard.txt" or "DrawsFromClipBoard.txt" in the program folder, which is then opened. Reading back
// the lines that were written gives the same rows, in games that keep the drawn order and in digit games too.
// The table changes in one step that is saved to its file (TableCommit.h): a failure changes nothing.
//
// Combination line: the COMBS text, then, in a Powerball-style game with a bonus in the row, the separator and B.
// Draw line: the date in the draw date format with four-digit years (with " hh:nn", the draw of the day, when the
// game has several draws a day), the separator, the DRAW text, and the separator and value of each bonus field
// that is not empty. A date is read whole: a date without its year, a time that is no draw of the day, a date
// outside 1900-01-01 .. 2099-12-31 and a second line of one date are refused and listed, never stored or merged.

// Three blanks: the separator of the fields of a line.
inline const QString DrawLineSeparator = QStringLiteral("   ");
inline const QString CombsRejectsFile = QStringLiteral("CombsFromClipBoard.txt");
inline const QString DrawsRejectsFile = QStringLiteral("DrawsFromClipBoard.txt");

// The text holds lines to be stored: set by every edit of the window's text and by the stored-systems expander
// when it produced lines, cleared when the window is filled and after the lines were stored. Main thread.
extern bool CombTextChanged;

// What the clipboard routines know of the game: copies taken on the main thread.
struct ClipboardGame {
    GameShape shape;
    QString drawDateFormat = QStringLiteral("mm/dd/yy");   // the main window's draw date format
    TSmallIntArray pbPool;   // the Powerball pool and its alternation, for rows without a bonus of their own
    int pbAlter = 1;
    // Numbers of a combination; 0 is the game's pick size (the multi-system window gives its system size).
    int combinationSize = 0;
    // Makes a closed combination table usable; unset: the data module's PrepareCombTable.
    std::function<bool(Table&)> prepareTable;
};

// The game's shape, Powerball pool and alternation as they stand now, with the given draw date format.
ClipboardGame ClipboardGameOf(const TGame& game, const QString& drawDateFormat);

// The lines of every row of the table's current view (none for a closed table). Clears CombTextChanged.
QStringList FillCombinationLines(Table& combs, const ClipboardGame& game);
QStringList FillDrawLines(Table& draws, const ClipboardGame& game);

struct ClipboardResult {
    bool replaced = false;   // the rows were replaced: the host refreshes the graphs and the linked game
    int stored = 0;
    int before = 0;          // draws: the rows of the view before they were replaced
    QStringList refused;     // the refusal lines listed in the rejects file
    QString rejectsFile;     // the rejects file written, empty when every line was taken
    QString error;           // why the rows could not be replaced (the table is as it was)
};

// Replaces the rows of a combination table by the lines, when CombTextChanged is set: exactly the combination
// size of numbers a line (more are cut; in a Powerball-style game the number after the first k of the line is the
// bonus, refused when out of the Powerball range).
ClipboardResult TextToCombinations(Table* combs, const QStringList& lines, const ClipboardGame& game);

// Replaces the draws of the table's view by the lines, when CombTextChanged is set and the user answers Yes to
// "Draws will be updated to reflect your edits! Continue?". When the count of draws changes, the user is told
// the counts before and after.
ClipboardResult TextToDraws(Table* draws, const QStringList& lines, const ClipboardGame& game);
