#pragma once
#include "panels/ui/CellPainter.h"

#include <QList>
#include <QWidget>
#include <optional>

class QMouseEvent;

// What the number boards and pads share: the mouse and the painting. A left press marks the cell under it
// (painted pressed); the release over the same cell clicks it, a release elsewhere clicks nothing. A double click
// is a second click, as on a row of speed buttons. Every other press goes to otherPress.
//
// A board tells which cells it shows (paintedCells); the base paints the background, the number cells in the
// board's number font and the command buttons in theirs, the pressed cell sunken, and shows each cell's hint.
class CellButtons : public QWidget {
    Q_OBJECT
    // The smallest font a caption is painted in at the present size, for the look checks.
    Q_PROPERTY(QFont paintedFont READ paintedFont)
public:
    using QWidget::QWidget;

    // The smallest of the number font and the fonts of the command buttons shown.
    QFont paintedFont() const;

protected:
    static constexpr int NoCell = -1;

    // One cell as it is painted: a number (picked as standard or variable) or a command button.
    struct PaintedCell {
        int code = NoCell;   // as cellAt gives it: pressed while it is the pressed cell
        QRect rect;
        QString caption;
        bool command = false;
        bool standard = false;   // numbers: picked, and as a variable (or extra) number
        bool variable = false;
        QColor colour;           // commands: caption colour, glyph and font
        CellPainter::Glyph glyph = CellPainter::Glyph::None;
        QFont font;
    };
    static PaintedCell numberCell(int code, const QRect& rect, const QString& caption, bool standard = false,
                                  bool variable = false);
    static PaintedCell commandCell(int code, const QRect& rect, const QString& caption, const QColor& colour,
                                   CellPainter::Glyph glyph, const QFont& font);
    // The cells in painting order at the present size.
    virtual QList<PaintedCell> paintedCells() const = 0;
    // The font of the number captions (also when no number is shown).
    virtual QFont numbersFont() const = 0;
    virtual bool flatCells() const = 0;
    // The hint a cell shows as its tool tip; none: the widget's own tool tip.
    virtual std::optional<QString> cellHint(int cell) const;

    // The Clear and Quick buttons of a bottom row, in one font (an empty rectangle: the button is not shown).
    void addBottomRow(QList<PaintedCell>& cells, int clearCode, const QRect& clear, int quickCode,
                      const QRect& quick, int rulePoints) const;

    // The cell under a point: a number index (0 and up), a command button's code (another value but NoCell),
    // or NoCell.
    virtual int cellAt(QPoint p) const = 0;
    virtual void cellClicked(int cell) = 0;
    // A press that marks no cell (another button, or the left one outside the cells). Nothing by default.
    virtual void otherPress(QMouseEvent* event, int cell);

    // The cell held down by the left button; NoCell when none.
    int pressedCell() const { return pressed_; }

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int pressed_ = NoCell;
};
