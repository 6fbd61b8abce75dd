#pragma once
#include "common/GameShape.h"
#include "data/DrawImport.h"

#include <QList>
#include <QString>
#include <functional>

class QIODevice;
class Table;

// A draw file fetched from a server, merged into a game's draws table.
//
// One draw a line, fields separated by ";" and trimmed: field 0 the date as a day serial (days since
// 1899-12-30, "." or "," as decimal mark; in a game with several draws a day the fraction holds the draw's slot
// in minutes), field 1 the main numbers, fields 2... the bonus numbers, each going to the table's field of the
// same position. An empty field leaves the stored value as it is; fields the table has no place for are ignored.
//
// Every value is checked against the game as a typed draw is (DrawValues.h): the numbers exactly as many as the
// game draws, in range, without repeats (sorted unless the game keeps the drawn order); a bonus in the bonus
// range or, in a card game, a card; the date a real date whose time of day is a draw slot of the game. A line
// that fails is refused and reported, never stored. The rows change in one step saved to the draw file
// (TableCommit.h): a failure or a cancel stores none of them.
//
// The file is read a line at a time, so what a merge holds grows with the draws it stores, not with the size of
// what the server sent: a line longer than ServerLineMaxChars is refused without being read whole, and only the
// first RefusedLinesKept refused lines keep their texts.

constexpr int ServerLineMaxChars = 4096;   // far beyond any draw (a date, 20 numbers and bonus numbers)
constexpr int RefusedLinesKept = 1000;

struct ServerDrawsResult {
    int inserted = 0;
    int overwritten = 0;
    int skipped = 0;        // dates already stored while Overwrite is off
    QList<ImportRefusal> refused;   // the first RefusedLinesKept refused lines
    int refusedCount = 0;           // every refused line
    bool cancelled = false; // the progress callback asked to stop: nothing was stored
    bool failed = false;    // the table refused the rows or the file could not be saved: nothing was stored
    QString error;
    bool rangeCancelled = false;   // the table's range (a draw filter) was lifted to see every stored date

    int stored() const { return inserted + overwritten; }
};

// Told every few thousand lines and once before the rows are stored: the bytes read and the size of the input.
// Returning false cancels the merge.
using ServerDrawsProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads the lines from `in` (open for reading; UTF-8 with or without byte-order mark, else Latin-1 line by line).
ServerDrawsResult MergeServerDraws(Table& draws, const GameShape& shape, QIODevice& in, bool overwrite,
                                   const ServerDrawsProgress& progress = {});
ServerDrawsResult MergeServerDraws(Table& draws, const GameShape& shape, const QString& text, bool overwrite);
