#pragma once
#include <QString>
#include <QStringList>

// The games the program ships with, as a games list text in the column order of the games table: a 6-of-49
// lotto with one bonus, a 5-of-39 lotto, and the Pick 3 and Pick 4 digit games. No slip layout: each game is
// measured on its own slip.
QString StarterGamesText();
// Their names as the games table keeps them (upper case).
QStringList StarterGameNames();
