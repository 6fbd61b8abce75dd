#pragma once
#include <QIcon>
#include <QString>

// The program's own pictures of its commands, painted in code so that every tool button shows one on a desktop
// without an icon theme (every bare installation). Shapes only, no letters shrunk into a picture, except for the
// calculator's arithmetic signs, which are its pictures.
enum class CommandPicture {
    None,
    Filter,
    Histogram,
    Overdue,
    Hot,
    Cold,
    TopDue,
    PeriodicFrequency,
    PeriodicPattern,
    Predictions,
    Pair,
    Triple,
    Sets,
    Pie,
    Stop,
    Thorough,
    Print,
    Report,
    Ticket,
    PrintOnPaper,
    Performance,
    Transfer,
    InsertRow,
    InsertDate,
    InsertBonus,
    MultiSystem,
    Wheel,
    Random,
    Run,
    Pause,
    Cancel,
    Clear,
    ClearLast,
    Save,
    Bars,
    Web,
    GoToDate,
    GoToRow,
    RecentMatch,
    Find,
    Open,
    New,
    Refresh,
    Help,
    Factorial,
    Combination,
    Probability,
    StandardProbability,
};

// The picture of a command by its design name (a tool button's or menu item's object name); None when the
// program has no picture for it.
CommandPicture CommandPictureOf(const QString& commandName);

// The picture painted at the usual tool-button sizes; a null icon for None.
QIcon CommandPictureIcon(CommandPicture picture);

// CommandPictureIcon(CommandPictureOf(commandName)).
QIcon CommandPictureIcon(const QString& commandName);
