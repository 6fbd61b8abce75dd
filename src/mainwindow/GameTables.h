#pragma once
#include <QString>

class Table;

// The data module's tables as opening, closing and shutting down use them. The program installs the data
// module's; tests install their own over fixture files.
class GameTables {
public:
    virtual ~GameTables() = default;

    // The games table opened on its GAMENAME index; nullptr when it cannot be opened.
    virtual Table* GamesTable() = 0;
    virtual void CloseGamesTable() = 0;
    // The draws table of the open game.
    virtual Table* DrawsTable() = 0;
    // Points the draws table at a draw file and opens it on its date index.
    virtual void OpenDrawFile(const QString& file) = 0;
    // The complete/partial, abbreviated, hits and multi-system tables closed and their files deleted.
    virtual void RestoreCombinationTables() = 0;
    // The complete/partial table made ready for the open game's pick size.
    virtual void PrepareCombTable() = 0;
    // Merges the pending games list "GameParams.db.txt" into the games table.
    virtual void ImportPendingGameParams() = 0;
    // Every table closed at shut-down.
    virtual void CloseAll() = 0;
};

// The installed tables; nullptr until the program (or a test) installs one.
GameTables* TheGameTables();
GameTables* SetGameTables(GameTables* tables);   // not owned; returns the previous one
