#pragma once
#include "common/GameShape.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class TDataModule2;
class Table;

// Combinations read from a text file, one a line, for the abbreviated systems table. Main numbers and a
// Powerball-style bonus are read apart: the first Selection numbers of a line are its row, the next its bonus.

// The delimiter of the file as the dialog's box names it: text beginning with "TAB" (any case) is the tab
// character, "NONE" means two-digit numbers written without one, any other text its first character.
struct ImportDelimiter {
    bool none = false;
    QChar ch = QLatin1Char(';');
    static ImportDelimiter fromText(const QString& text);
};

// One line as the check reads it: the line trimmed; false (skip it) when a delimiter is set and the line does
// not hold it. The numbers found are written as numbers text; with Selection + Bonus numbers in a game with
// bonus numbers, the first Selection and the next Bonus numbers as two groups separated by three blanks. A token
// that is no whole number ("1.5", "x") is skipped.
bool PrepareImportLine(QStringView line, const ImportDelimiter& delimiter, const GameShape& shape,
                       QString& prepared);

// The main numbers text of a prepared line and its bonus: the part after three blanks is the bonus when the game's
// bonus is a Powerball and it is a whole number from PBMinVal to PBMaxVal (written in the game's number format),
// else it is dropped (the row then takes the pool's bonus).
void SplitMainAndBonus(QStringView line, const GameShape& shape, QString& mainText, QString& bonusText);

// Checks the prepared lines and keeps those that make a row, rewritten as "numbers" or "numbers   bonus"
// (ascending unless the game is unsorted); every other line is removed. The first line holding numbers decides:
// true when it makes a row and no line holds a main number outside MinValue..MaxNumber. `averageCount` is the
// rounded mean count of main numbers per line holding numbers; `smallest`/`largest` the extremes seen, at least
// the game's range.
bool ValidateImportedLines(QStringList& lines, const GameShape& shape, int& averageCount, int& smallest,
                           int& largest);

// A file's rows as they will be stored.
struct ImportedRows {
    bool accepted = false;
    int averageCount = 0;
    int smallest = 0;
    int largest = 0;
    QStringList numbers;   // one numbers text a row
    QStringList bonuses;   // none when no row has a bonus, else one a row (empty: the pool's)
    // For the warning of a refused file: its first line that is not blank, whether any line held the delimiter,
    // and the number that the first line holding numbers (`deciding`) repeats when that alone kept it from being
    // a row.
    QString firstLine;
    bool delimiterFound = false;
    QString deciding;
    int repeated = -1;
};

// The warning shown when the check refuses a file: why the numbers cannot be for the game; when no line holds the
// delimiter, that one and the file's first line; when the first line repeats a number, that number.
QString ImportRefusalText(const GameShape& shape, const ImportedRows& rows, const ImportDelimiter& delimiter);

// Reads the file's lines into rows. `progress` is told how many lines were read now and then.
ImportedRows ReadImportedRows(const QStringList& fileLines, const ImportDelimiter& delimiter, const GameShape& shape,
                              const std::function<void(int linesDone)>& progress = {});

// Appends the rows after those already in the table, `batchSize` at a time. A batch that cannot be stored asks
// `continueAfterError` (rows from, to, counted from 1) whether to go on; `progress` hears of every batch stored.
// Returns how many rows were stored; `aborted` tells whether an error stopped it.
struct AppendOutcome {
    int appended = 0;
    bool failed = false;    // some batch was not stored
    bool aborted = false;   // ... and the answer was to stop
};
AppendOutcome AppendImportedRows(TDataModule2& module, Table& table, const ImportedRows& rows, int batchSize,
                                 const std::function<bool(int from, int to)>& continueAfterError = {},
                                 const std::function<void(int rowsDone)>& progress = {});
