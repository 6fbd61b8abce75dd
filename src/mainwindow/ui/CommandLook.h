#pragma once
#include "mainwindow/CommandIds.h"

#include <QIcon>

class QAction;
class QToolButton;

// The picture of a command: a standard command's (open, save, print, run, pause, stop, clear...) from the
// desktop's icon theme; otherwise the program's own picture, else the style's; a null icon when none exists.
QIcon StandardCommandIcon(Cmd id);

// A tool button's look: its picture, or its short caption (`glyph`) as text in the window's font where it has
// none. It follows its action when the picture changes.
void StyleToolButton(QToolButton* button, QAction* action, const QString& glyph);

// The program's window icon.
QIcon ProgramIcon();
