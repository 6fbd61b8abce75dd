#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPaintDevice;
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

// The desktop's small text size in pixels on `device`: the smaller of its smallest readable font and the
// application's font (some platforms report the first above the second).
int SmallTextPixels(const QPaintDevice& device);

// The caption font of a cell: the layout rule's `rulePoints` (sized as on a 96-dpi screen), raised towards
// `smallPixels` as far as every one of `captions` still fits the cell in bold, so that a caption is never drawn
// below the desktop's small text while that size fits. Cells too small for it keep the largest size that fits,
// never less than the rule's.
QFont CaptionFont(QSize cell, const QStringList& captions, int rulePoints, int smallPixels,
                  const QString& family = {});

// The command buttons' font family.
QString CommandFamily();
// One font for the Clear and Quick buttons of a bottom row (an empty rectangle: not shown), sized for the
// narrower of them.
QFont BottomRowFont(const QRect& clear, const QRect& quick, int rulePoints, int smallPixels);

void PaintBackground(QPainter& p, const QRect& rect, bool enabled = true);
// A cell with its caption in `font` (bold when the style says so).
void PaintCell(QPainter& p, const QRect& rect, const QString& caption, const QFont& font, const CellStyle& style,
               bool flat);
// A command button: caption in `textColour` and bold `font`, with a glyph before it where there is room.
void PaintCommand(QPainter& p, const QRect& rect, const QString& caption, const QColor& textColour, Glyph glyph,
                  const QFont& font, bool flat, bool pressed);

// Colours the controls share.
QColor ClearColour();   // green
QColor QuickColour();   // blue
QColor EnterColour();   // red

// Shows `text` as a tool tip at `globalPos` (empty hides it).
void ShowHint(QWidget* widget, const QPoint& globalPos, const QString& text);
}
