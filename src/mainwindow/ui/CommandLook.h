#pragma once
#include "mainwindow/CommandIds.h"

#include <QIcon>

class QAction;
class QToolButton;

// The picture of a standard command (open, save, print, run, pause, stop, clear...) from the desktop's icon
// theme, else the style's own where it has one; a null icon for the others.
QIcon StandardCommandIcon(Cmd id);

// A tool button's look: its standard picture where one exists, otherwise its short caption (`glyph`) as text in
// the window's font, never a caption shrunk into a picture. It follows its action when the picture changes.
void StyleToolButton(QToolButton* button, QAction* action, const QString& glyph);

// The program's window icon.
QIcon ProgramIcon();
