#pragma once
#include "wheels/HitCount.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDataModule2;
class Table;
struct HitCriteria;

// The hit check of a whole combination table (COMBS, B, HIT) against the winning numbers of a board.

struct HitTotals {
    std::vector<int> counts;        // slots + 1 entries: rows per hit total (main + bonus)
    std::vector<int> bonusCounts;   // slots + 1 entries: of those, the rows whose hits include bonus hits
    int rows = 0;                   // rows checked
    bool opened = true;             // false when the table could not be opened (all counts 0)
};

// Writes the HIT text of every row of the table and counts the rows per hit total. A closed table is opened
// first. Each row's texts are read in place; the grids repaint once at the end; the cursor stays on its record.
// A filter does not hide rows from the check; the view under it is worked out again afterwards (the filter may
// read HIT). A row whose HIT cannot be written still counts. `progress` hears of the rows done now and then.
HitTotals ComputeTableHits(Table& table, const HitCounter& counter, const HitCriteria& criteria,
                           const std::function<void(int done, int total)>& progress = {});

// Find Matches: the first row of the view from `fromRow` on whose hits meet the criterion; -1 when none.
// `hits` receives that row's hit count.
int NextMatchingRow(Table& table, const MatchCounter& counter, const HitCriteria& criteria, int fromRow,
                    int* hits = nullptr);

// ---- A wheeling-system file loaded for a check (".dvk" systems and ".mvn" multi-systems).

enum class CheckFileRefusal {
    None,
    Missing,          // "Wheeling system file does not exist! "
    NotASystemFile,   // "You can only check wheeling system files !"
    OtherGame,        // "Current game and game wheeling system file must be the same!"
    Unreadable,
};

struct CheckFileContents {
    QStringList combinations;   // numbers texts of the lines taken, in file order
    QStringList bonuses;        // one per combination; empty when the line has none
    QString standardNumbers;    // ".dvk" line 2, after "Standard Numbers : "
    QString variableNumbers;    // ".dvk" line 3, after "Variable Numbers : "
    int skipped = 0;            // combination lines whose count of the game's numbers is not the pick size
    int firstSkippedLine = 0;   // the first of them (lines from 1)
    QString error;              // why an unreadable file could not be read
};

// Reads a system file for the check without touching any table. Refused: a missing file, an extension other
// than ".dvk" or ".mvn" (any case), a file whose name does not begin with the game's name (ignoring case).
// From line 6 on every non-empty line that does not hold "Combinations" is a combination; with a Powerball-style
// bonus the text after the first three blanks is its bonus, taken when it is a number in the bonus range. A
// line whose count of the game's numbers differs from the pick size is skipped and counted.
CheckFileRefusal ReadSystemFileForCheck(const QString& fileName, const GameShape& shape, CheckFileContents& out);

// Empties TblHits and stores the combinations read (ROW numbers and the Powerball pool as every combination
// table has them); the count stored.
int LoadCheckFileIntoTable(TDataModule2& module, Table& hits, const CheckFileContents& contents);

// The one message after a load that skipped lines; empty when none was skipped.
QString SkippedLinesMessage(const CheckFileContents& contents, const GameShape& shape);
