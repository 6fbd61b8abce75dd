#pragma once
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// The look of the number boards and pads: paper-coloured cells with the number, standard picks filled in
// blue, variable (or extra) picks in red, and the Clear / Quick command buttons with their small glyphs.
namespace CellPainter {

struct CellStyle {
    QColor fill;
    QColor text;
    QColor ring;        // outline; invalid for the plain border
    bool bold = false;
    bool sunken = false;
};

CellStyle NumberStyle(bool standard, bool variable, bool pressed);
CellStyle CommandStyle(bool pressed);

enum class Glyph { None, Clear, Quick };

void PaintBackground(QPainter& p, const QRect& rect, bool enabled = true);
// A cell with its caption; `pointSize` is the caption size the layout rule gives.
void PaintCell(QPainter& p, const QRect& rect, const QString& caption, int pointSize, const CellStyle& style,
               bool flat, const QString& family = {});
// A command button: caption in `textColour`, bold "Arial", with a glyph before it.
void PaintCommand(QPainter& p, const QRect& rect, const QString& caption, const QColor& textColour, Glyph glyph,
                  int pointSize, bool flat, bool pressed);

// Colours the controls share.
QColor ClearColour();   // green
QColor QuickColour();   // blue
QColor EnterColour();   // red

// Shows `text` as a tool tip at `globalPos` (empty hides it).
void ShowHint(QWidget* widget, const QPoint& globalPos, const QString& text);
}
