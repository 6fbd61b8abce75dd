/*
 * Runs the press-and-release cycle and the painting for widgets made of cells, leaving layout and
 * meaning to the subclass. cellAt turns a point into a code, pressed_ holds that code while the
 * left button is down, and a release over the same cell calls cellClicked. Painting asks
 * paintedCells for the cells and compares their codes with pressed_, so both functions must use
 * the same codes.
 */
#include "panels/ui/CellButtons.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

QFont CellButtons::paintedFont() const
{
    QFont smallest = numbersFont();
    // Sizes are compared in pixels. QFont reports -1 for a font sized in points, so the fonts of a
    // subclass need a pixel size.
    for (const PaintedCell& c : paintedCells())
        if (c.command && c.font.pixelSize() < smallest.pixelSize())
            smallest = c.font;
    return smallest;
}

CellButtons::PaintedCell CellButtons::numberCell(int code, const QRect& rect, const QString& caption, bool standard,
                                                 bool variable)
{
    PaintedCell c;
    c.code = code;
    c.rect = rect;
    c.caption = caption;
    c.standard = standard;
    c.variable = variable;
    return c;
}

CellButtons::PaintedCell CellButtons::commandCell(int code, const QRect& rect, const QString& caption,
                                                  const QColor& colour, CellPainter::Glyph glyph, const QFont& font)
{
    // Starts from a number cell with both pick flags off, then adds what only commands use.
    PaintedCell c = numberCell(code, rect, caption);
    c.command = true;
    c.colour = colour;
    c.glyph = glyph;
    c.font = font;
    return c;
}

std::optional<QString> CellButtons::cellHint(int) const { return std::nullopt; }

void CellButtons::addBottomRow(QList<PaintedCell>& cells, int clearCode, const QRect& clear, int quickCode,
                               const QRect& quick, int rulePoints) const
{
    if (clear.isEmpty() && quick.isEmpty())
        return;
    // One font is worked out from both rectangles, so the two captions match in size even when the
    // buttons differ.
    const QFont font = CellPainter::BottomRowFont(clear, quick, rulePoints, CellPainter::SmallTextPixels(*this));
    if (!clear.isEmpty())
        cells.append(commandCell(clearCode, clear, QStringLiteral("Clear"), CellPainter::ClearColour(),
                                 CellPainter::Glyph::Clear, font));
    if (!quick.isEmpty())
        cells.append(commandCell(quickCode, quick, QStringLiteral("Quick"), CellPainter::QuickColour(),
                                 CellPainter::Glyph::Quick, font));
}

void CellButtons::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CellPainter::PaintBackground(p, rect(), isEnabled());
    const QFont numbers = numbersFont();
    const bool flat = flatCells();
    for (const PaintedCell& c : paintedCells()) {
        // A cell left with the default code NoCell would match pressed_ while nothing is held and
        // be painted as pressed, so a cell needs a code of its own.
        const bool pressed = pressed_ == c.code;
        if (c.command)
            CellPainter::PaintCommand(p, c.rect, c.caption, c.colour, c.glyph, c.font, flat, pressed);
        else
            CellPainter::PaintCell(p, c.rect, c.caption, numbers,
                                   CellPainter::NumberStyle(c.standard, c.variable, pressed), flat);
    }
}

bool CellButtons::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // No hint falls through to the widget's own tool tip, while an empty hint counts as an
        // answer and hides the tip.
        if (const std::optional<QString> hint = cellHint(cellAt(help->pos()))) {
            CellPainter::ShowHint(this, help->globalPos(), *hint);
            return true;
        }
    }
    return QWidget::event(event);
}

void CellButtons::otherPress(QMouseEvent*, int) {}

void CellButtons::mousePressEvent(QMouseEvent* event)
{
    const int hit = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && hit != NoCell) {
        pressed_ = hit;
        update();
        return;
    }
    otherPress(event, hit);
}

void CellButtons::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go of another button doesn't end a left press in progress.
    if (event->button() != Qt::LeftButton)
        return;
    // The press is cleared before cellClicked runs, so a handler that repaints or opens a dialog
    // doesn't leave the cell looking held down.
    const int pressed = pressed_;
    pressed_ = NoCell;
    update();
    if (pressed != NoCell && cellAt(event->position().toPoint()) == pressed)
        cellClicked(pressed);
}

// Qt sends the second press of a quick pair as a double click. Without this, pressed_ would be
// NoCell at the second release and that click would be lost.
void CellButtons::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
