/*
 * Creates the one session object on first use, answers from the global CurrentGame and passes the
 * job registry's change signal on as its own.
 */
#include "data/GameSession.h"

#include "common/GameRecord.h"
#include "common/JobRegistry.h"

GameSession& GameSession::instance()
{
    static GameSession session;
    return session;
}

GameSession::GameSession()
{
    connect(&JobRegistry::instance(), &JobRegistry::jobsChanged, this, &GameSession::jobsChanged);
}

GameShape GameSession::shape() const { return ShapeOf(CurrentGame); }

bool GameSession::isOpen() const { return CurrentGame.GameLoaded; }
