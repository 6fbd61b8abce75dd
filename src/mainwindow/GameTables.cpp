/*
 * Keeps one program-wide pointer, so that swapping it redirects later TheGameTables calls.
 */
#include "mainwindow/GameTables.h"

namespace {
GameTables* installed = nullptr;
}

GameTables* TheGameTables() { return installed; }

GameTables* SetGameTables(GameTables* tables)
{
    GameTables* previous = installed;
    installed = tables;
    return previous;
}
