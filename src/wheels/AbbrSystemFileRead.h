#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QStringList>
#include <functional>

// A system file as the abbreviated tab opens it: the numbers and guarantee of its header and its combination
// lines, checked against the game.
struct OpenedSystemFile {
    TSmallIntArray standard;
    TSmallIntArray variable;
    bool hasStandard = false;   // the header names standard numbers
    int guarantee = 0;          // 0: the header states none
    int winning = 0;
    QStringList numbers;        // numbers texts of the rows taken, as TblAbbr stores them
    QStringList bonuses;        // one per row (empty outside Powerball-style games)
    bool stopped = false;       // the user stopped at a wrong line
    QString error;              // the file could not be read
};

// What to do with a line that is not a combination of the game: Yes skips it, No stops reading, All skips it
// and every later one without asking.
enum class WrongLineAnswer { Skip, Stop, SkipAll };

// Reads the header (lines 1 to 4) and, from line 6 on, every line that is not empty and holds no
// "Combinations": exactly r numbers of the game, distinct outside digit games (a Powerball-style bonus after
// three blanks is kept when it lies in the bonus range). Other lines go to `wrongLine`.
OpenedSystemFile ReadAbbrSystemFile(const QString& fileName, const GameShape& shape,
                                    const std::function<WrongLineAnswer(const QString& line)>& wrongLine);
