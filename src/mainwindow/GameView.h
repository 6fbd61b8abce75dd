#pragma once
#include <QString>

// The main window's caption: "Dravik Ternis v4.05 - " and the game's name.
QString MainWindowCaption(const QString& gameName);

// The number of groups the game's numbers fall into: the pick size in a digit game, else the count lowered
// until the highest number is at least twice the count. Never below 1.
int GroupCountForGame(int groupCount, int maxNumber, int selection, bool digitGame);

// The draw field of the first bonus number: none, "B" for one bonus number, "B1" for more.
QString BonusFieldNameFor(int bonusCount);

// The text of the box that says a game's row or draw file is missing.
QString GameNotFoundText(const QString& gameName);
