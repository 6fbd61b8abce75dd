#pragma once
#include "common/GameShape.h"

#include <QObject>

// The open game's life as the features see it: one object whose signals every window, tab and page content
// connects to instead of being called by the main window. The main window emits them (main thread, direct
// calls, in the order below); a feature never needs to include the main window to follow the game.
//
//   aboutToClose   a game is open and another one (or none) is about to take its place: save what belongs to
//                  the game (the abbreviated tab its numbers). The game's tables are still open.
//   closed         the game's working state is gone: empty grids and charts, let go of its tables. Also when
//                  the window enters the state without a game.
//   opened         a game was loaded and the window set up for it: read CurrentGame (or shape()), bind fields,
//                  load per-game options.
//   drawsChanged   the open game's draws changed (insert, delete, import, bonus change).
//   analysisDone   an analysis of the draws finished: the top lists and chart series are new.
//   jobsChanged    a job started or ended (JobRegistry); commands that must not run meanwhile follow it.
//   slipLayoutWanted  a slip print found the open game's slip layout missing for the printer (it said so): the
//                  slip-layout window shows, modal, while the signal is delivered; the print goes on with what it
//                  saved.
class GameSession : public QObject {
    Q_OBJECT
public:
    static GameSession& instance();

    // A copy of the open game's definition (main thread).
    GameShape shape() const;
    bool isOpen() const;

    // For the code that changes draws: tells every listener.
    void notifyDrawsChanged() { emit drawsChanged(); }

signals:
    void aboutToClose();
    void closed();
    void opened();
    void drawsChanged();
    void analysisDone();
    void jobsChanged();
    void slipLayoutWanted();

private:
    GameSession();
};
