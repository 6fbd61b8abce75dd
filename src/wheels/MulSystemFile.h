#pragma once
#include "common/GameShape.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Multi-system files (".mvn", or ".txt"): five header lines, then one combination a line, every line ended by
// CR LF.
//   1 "Dravik Ternis"   2 the window's caption   3 when saved, or where an import came from
//   4 the row label: rows + " - (" + k + " Number Systems)"   5 empty
// A line may carry the row's Powerball-style bonus after three blanks. k is read only from line 4.

struct MulFileRow {
    QString numbers;   // numbers text
    QString bonus;     // empty for none
};

// The filters of the save and open dialogs (Qt filter texts; the masks as GameFileMask writes them).
QString MulSaveFilter(const QString& gameName);
QString MulOpenFilter(const QString& gameName);

// "rows - (k Number Systems)"
QString MulRowLabel(int rows, int k);

// The file's bytes: the header lines, then the rows; a bonus is written only with `withBonus`.
QByteArray MulSystemFileBytes(const QString& caption, const QString& line3, int k,
                              const std::vector<MulFileRow>& rows, bool withBonus);
// Writes the file whole or not at all (an existing file is kept on failure); empty, or the reason.
QString WriteMulSystemFile(const QString& path, const QString& caption, const QString& line3, int k,
                           const std::vector<MulFileRow>& rows, bool withBonus);

// What an opened file holds: k and the valid rows (numbers texts as the game writes them), or why it was refused.
struct MulFileContent {
    QString error;     // empty when the file can be taken
    int k = 0;
    std::vector<MulFileRow> rows;
    int skipped = 0;   // lines from line 6 on that are not k numbers of the game
};

// "Multi-system file does not exist! " / "Current game and game Multi-system file must be the same!": the file
// cannot be opened for this game; empty when it can.
QString MulFileOpenRefusal(const QString& path, const QString& gameName);

// Reads and checks a whole file before anything is changed: an unreadable file, NUL bytes, no k in line 4 or a k
// outside 1 to the game's highest number, or no valid row refuse it. A row holds exactly k numbers of the game's
// range (distinct outside digit games); other lines are counted as skipped. A bonus is taken only in Powerball
// games and only in the Powerball range, else the row has none.
MulFileContent ReadMulSystemFile(const QString& path, const GameShape& shape);
// The same for bytes already read.
MulFileContent ParseMulSystemFile(const QByteArray& bytes, const GameShape& shape);

// The lines of an import, checked against k. Lines are taken from the last to the first; each is cut before
// three blanks, stripped of everything but digits and commas and read as numbers. A line stays when it holds k
// numbers (distinct outside digit games) and no number out of range has been seen in it or below it. The import
// is accepted when the first non-empty line stays.
struct MulImportCheck {
    bool accepted = false;
    QStringList lines;      // numbers texts of the lines that stay, in file order
    int average = 0;        // numbers per read line, rounded
    QString tooLarge;       // the last number seen above the highest number
    QString tooSmall;       // ... below the lowest number
    QString repeatLine;     // the first line, when a number it holds twice alone kept it out
    QString repeated;       // ... and that number
};
MulImportCheck ValidateMulImportLines(const QStringList& lines, int k, const GameShape& shape);
// The warning of a refused import.
QString MulImportRefusal(const MulImportCheck& check, int k, const GameShape& shape);
// True for the lines of a multi-system file the program wrote (its first two header lines): such a file is
// opened, not imported, since its header would be read as numbers.
bool IsMulSystemFileText(const QStringList& lines);
// The file an import is saved as: folder + game + " " + the source's base name less the game's name, ".mvn",
// with "_1", "_2" ... while such a file exists.
QString MulImportFileName(const QString& folder, const QString& gameName, const QString& sourcePath);
// Line 3 of an imported file.
QString MulImportSourceLine(const QString& sourcePath);
