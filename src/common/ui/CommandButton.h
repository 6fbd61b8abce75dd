#pragma once
#include <QString>

class QAction;
class QToolButton;

// A tool button's look: its action's picture where it has one, otherwise its short caption (`glyph`) as text in
// the window's font, never a caption shrunk into a picture. A picture fills the design's square of `side`
// pixels; a caption takes the width its text needs. The button follows its action when the picture changes.
void StyleCommandButton(QToolButton* button, QAction* action, const QString& glyph, int side);
