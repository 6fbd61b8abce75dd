#pragma once
#include <QString>

class QAction;
class QToolButton;

// A tool button's look: its action's picture, or the program's own picture of the button's command (by its
// object name) where the action has none; a command without either shows its short caption (`glyph`) as text in
// the window's font, never a caption shrunk into a picture. A picture fills the design's square of `side`
// pixels; a caption takes the width its text needs. The button follows its action when the picture changes.
void StyleCommandButton(QToolButton* button, QAction* action, const QString& glyph, int side);
