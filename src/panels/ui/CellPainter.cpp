/*
 * Holds the look shared by the cell widgets: colours, caption sizes and the drawing itself. Fonts
 * are chosen first, by measuring captions against a cell, and passed in at paint time. A number
 * goes from its pick state through NumberStyle to PaintCell; a command button goes through
 * PaintCommand, which borrows PaintCell for the frame and then adds glyph and caption. Nothing is
 * kept between calls, and the painter's state is restored after a cell is drawn.
 */
#include "panels/ui/CellPainter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace CellPainter {
namespace {
const QColor kBoard(0xE9, 0xE4, 0xD4);
const QColor kPaper(0xFF, 0xFD, 0xF5);
const QColor kBorder(0xB4, 0xAB, 0x97);
const QColor kInk(0x20, 0x20, 0x20);
const QColor kStandard(0x1D, 0x4F, 0x91);
const QColor kVariableInk(0xD0, 0x10, 0x10);
const QColor kVariableFill(0xFF, 0xE0, 0xE0);

// Captions are sized in points as on a 96-dpi screen, so a cell shows the same proportions everywhere.
int PixelSize(int pointSize) { return std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))); }

// Whether every caption in `font`, made bold, fits a cell inside its border.
bool CaptionFits(const QFont& font, const QStringList& captions, QSize cell)
{
    // Measured in bold because variable numbers and commands are painted bold; a caption that fits
    // only in regular type would overflow once picked. A 24 x 18 cell leaves 22 x 16 for the text.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // One pixel of border on every side.
    if (fm.height() > cell.height() - 2)
        return false;
    return std::all_of(captions.cbegin(), captions.cend(),
                       [&](const QString& c) { return fm.horizontalAdvance(c) <= cell.width() - 2; });
}

void Bevel(QPainter& p, const QRectF& r, bool sunken)
{
    // Both colours are translucent, so they tint whatever fill lies below. Light falls on the top
    // and left edges and shade on the others; a sunken cell swaps them.
    const QColor light(255, 255, 255, 200);
    const QColor dark(0, 0, 0, 70);
    p.setPen(QPen(sunken ? dark : light, 1));
    p.drawLine(r.topLeft() + QPointF(2, 1), r.topRight() + QPointF(-2, 1));
    p.drawLine(r.topLeft() + QPointF(1, 2), r.bottomLeft() + QPointF(1, -2));
    p.setPen(QPen(sunken ? light : dark, 1));
    p.drawLine(r.bottomLeft() + QPointF(2, -1), r.bottomRight() + QPointF(-2, -1));
    p.drawLine(r.topRight() + QPointF(-1, 2), r.bottomRight() + QPointF(-1, -2));
}

void PaintGlyph(QPainter& p, const QRectF& box, Glyph glyph, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The glyph fills a centred square on the shorter side, and strokes and gaps scale with it.
    // Glyph::None draws nothing.
    const qreal s = std::min(box.width(), box.height());
    const QRectF g(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    if (glyph == Glyph::Clear) {
        // An eraser stroke: a ring crossed out.
        p.setPen(QPen(colour, std::max<qreal>(1.5, s / 8)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(g.adjusted(s / 10, s / 10, -s / 10, -s / 10));
        p.drawLine(g.topLeft() + QPointF(s * 0.3, s * 0.3), g.bottomRight() - QPointF(s * 0.3, s * 0.3));
        p.drawLine(g.topRight() + QPointF(-s * 0.3, s * 0.3), g.bottomLeft() + QPointF(s * 0.3, -s * 0.3));
    } else if (glyph == Glyph::Quick) {
        // A die showing five.
        p.setPen(QPen(colour, std::max<qreal>(1.0, s / 12)));
        p.setBrush(Qt::white);
        const QRectF die = g.adjusted(s / 10, s / 10, -s / 10, -s / 10);
        p.drawRoundedRect(die, s / 6, s / 6);
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        // For a 20-pixel square the die is 16 wide, its pips sit 4 in from the edges and have a
        // radius of about 1.7. The extra 0.4 keeps them visible at small sizes.
        const qreal d = die.width() / 6;
        const qreal q = die.width() / 4;
        for (QPointF c : {die.center(), die.topLeft() + QPointF(q, q), die.topRight() + QPointF(-q, q),
                          die.bottomLeft() + QPointF(q, -q), die.bottomRight() + QPointF(-q, -q)})
            p.drawEllipse(c, d / 2 + 0.4, d / 2 + 0.4);
    }
    p.restore();
}
}

QColor ClearColour() { return QColor(0x00, 0x80, 0x00); }
QColor QuickColour() { return QColor(0x00, 0x00, 0xC0); }
QColor EnterColour() { return QColor(0xC0, 0x00, 0x00); }

CellStyle NumberStyle(bool standard, bool variable, bool pressed)
{
    CellStyle s;
    s.fill = kPaper;
    s.text = kInk;
    // The states are laid over one another in this order. A number picked both ways keeps the
    // standard fill but gets pale red text, bold type and the red ring; pressing comes last, so it
    // darkens whichever fill was chosen.
    if (standard) {
        s.fill = kStandard;
        s.text = Qt::white;
        s.sunken = true;
    }
    if (variable) {
        if (!standard)
            s.fill = kVariableFill;
        s.text = standard ? QColor(0xFF, 0xC8, 0xC8) : kVariableInk;
        s.ring = kVariableInk;
        s.bold = true;
    }
    if (pressed) {
        s.fill = s.fill.darker(112);
        s.sunken = true;
    }
    return s;
}

CellStyle CommandStyle(bool pressed)
{
    CellStyle s;
    s.fill = pressed ? QColor(0xE2, 0xDF, 0xD6) : QColor(0xF6, 0xF4, 0xEE);
    // This colour doesn't show on a button: PaintCommand passes PaintCell an empty caption and
    // writes the real one in its own colour.
    s.text = kInk;
    s.sunken = pressed;
    return s;
}

int SmallTextPixels(const QPaintDevice& device)
{
    const int dpi = std::max(1, device.logicalDpiY());
    auto pixels = [dpi](const QFont& f) {
        // A font sized in points has no pixel size and is converted for this device, rounding up:
        // 8 points at 96 dpi is 10.67, so 11 pixels.
        return f.pixelSize() > 0 ? f.pixelSize() : static_cast<int>(std::ceil(f.pointSizeF() * dpi / 72.0));
    };
    return std::min(pixels(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont)),
                    pixels(QGuiApplication::font()));
}

QFont CaptionFont(QSize cell, const QStringList& captions, int rulePoints, int smallPixels, const QString& family)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    // The rule size is the floor, used even when the captions don't fit it. With rulePoints 6 the
    // rule is 8 pixels; from smallPixels 12 the loop tries 12, 11, 10 and 9 and takes the first
    // that fits, else 8. If smallPixels is no larger than the rule, the loop doesn't run.
    const int rule = PixelSize(rulePoints);
    for (int px = smallPixels; px > rule; --px) {
        font.setPixelSize(px);
        if (CaptionFits(font, captions, cell))
            return font;
    }
    font.setPixelSize(rule);
    return font;
}

QString CommandFamily() { return QStringLiteral("Arial"); }

QFont BottomRowFont(const QRect& clear, const QRect& quick, int rulePoints, int smallPixels)
{
    // With both buttons shown, the smaller width and the smaller height count, even from different
    // buttons: 60 x 20 and 50 x 24 give 50 x 20. Both captions are measured even if one button is
    // missing.
    QSize room = clear.isEmpty() ? quick.size() : clear.size();
    if (!clear.isEmpty() && !quick.isEmpty())
        room = room.boundedTo(quick.size());
    return CaptionFont(room, {QStringLiteral("Clear"), QStringLiteral("Quick")}, rulePoints, smallPixels,
                       CommandFamily());
}

void PaintBackground(QPainter& p, const QRect& rect, bool enabled)
{
    p.fillRect(rect, enabled ? kBoard : kBoard.lighter(104));
}

void PaintCell(QPainter& p, const QRect& rect, const QString& caption, const QFont& font, const CellStyle& style,
               bool flat)
{
    // The one-pixel margin taken off each side below would turn a smaller cell inside out.
    if (rect.width() < 2 || rect.height() < 2)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(rect).adjusted(1, 1, -1, -1);
    const qreal radius = std::min<qreal>(4, std::min(r.width(), r.height()) / 5);
    const bool ringed = style.ring.isValid();
    // The ring grows with the cell between 1.5 and 3 pixels: a cell 30 wide has 28 inside its
    // margin and gets a ring of 2.
    p.setPen(ringed ? QPen(style.ring, std::clamp<qreal>(r.width() / 14, 1.5, 3)) : QPen(kBorder, 1));
    p.setBrush(style.fill);
    // A pen straddles its path, so the outline moves in by half a one-pixel border, or by 1 for a
    // ring, to keep the stroke within the cell.
    const qreal inset = ringed ? 1.0 : 0.5;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
    if (!flat)
        Bevel(p, r, style.sunken);

    QFont captionFont = font;
    // Weight comes from the style alone, overriding whatever the passed font had.
    captionFont.setBold(style.bold);
    p.setFont(captionFont);
    p.setPen(style.text);
    // The caption moves a pixel down and right with a sunken cell; a flat cell has no bevel, so
    // its text stays put.
    const QRectF text = style.sunken && !flat ? r.translated(1, 1) : r;
    p.drawText(text, Qt::AlignCenter, caption);
    p.restore();
}

void PaintCommand(QPainter& p, const QRect& rect, const QString& caption, const QColor& textColour, Glyph glyph,
                  const QFont& commandFont, bool flat, bool pressed)
{
    if (rect.width() < 2 || rect.height() < 2)
        return;
    const CellStyle style = CommandStyle(pressed);
    // Draws only fill, border and bevel; the caption follows below, where it can share the width
    // with a glyph.
    PaintCell(p, rect, QString(), commandFont, style, flat);

    QFont font = commandFont;
    font.setBold(true);
    const QFontMetrics fm(font);
    // In a very low button this can drop to zero or below; the gap is then 0 and the test for more
    // than 4 pixels leaves the glyph out.
    const int glyphSize = glyph == Glyph::None ? 0 : std::min(rect.height() - 6, fm.height());
    const int gap = glyphSize > 0 ? std::max(2, glyphSize / 4) : 0;
    const int textWidth = fm.horizontalAdvance(caption);
    // The glyph gives way before the caption does. In a button 60 wide, a glyph of 12, a gap of 3
    // and text of 34 need 55 with the margin, so both are drawn, starting 5 in. Text of 40 would
    // need 61, so the caption is centred alone, starting 10 in.
    const bool roomForGlyph = glyphSize > 4 && glyphSize + gap + textWidth + 6 <= rect.width();
    const int total = (roomForGlyph ? glyphSize + gap : 0) + textWidth;
    int x = rect.left() + (rect.width() - total) / 2 + (pressed && !flat ? 1 : 0);
    const int y = rect.top() + (pressed && !flat ? 1 : 0);

    p.save();
    if (roomForGlyph) {
        PaintGlyph(p, QRectF(x, y + (rect.height() - glyphSize) / 2.0, glyphSize, glyphSize), glyph, textColour);
        x += glyphSize + gap;
    }
    p.setFont(font);
    p.setPen(textColour);
    // Two spare pixels of width keep the last letter from being clipped at the edge of the text
    // rectangle.
    p.drawText(QRect(x, y, textWidth + 2, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.restore();
}

void ShowHint(QWidget* widget, const QPoint& globalPos, const QString& text)
{
    // An empty text takes down a tip still showing from a neighbouring cell.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, widget);
}
}
