#pragma once
#include <QString>

struct TGame;
class Table;

// Fills a game record from the games table row of the named game (found by its upper-case GAMENAME, ignoring
// case), when that row and the game's draw file in CurrentGame.DrawBaseFolder exist. Errors are silent: a
// failure while reading the definition leaves the record as it was; a failure among the later optional fields
// keeps what was read. True when the record was loaded (its GameLoaded set).
bool LoadGameParams(const QString& name, TGame& game, Table* games);
