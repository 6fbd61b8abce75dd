/*
 * Turns a few numbers into QPainter calls on the 32 x 32 grid. The small setters change the pen
 * and brush of the caller's painter, and the shapes are built on them. Nothing is saved or
 * restored, so a shape leaves its last pen and brush behind and the next part of a picture has to
 * set its own. Later shapes cover earlier ones, so the order of calls is part of the drawing.
 */
#include "common/ui/CommandPictureDrawing.h"

#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

namespace command_pictures {

// The round cap also makes a drawPoint() with this pen a round dot as wide as the pen.
void Drawing::pen(const QColor& c, qreal width)
{
    p_.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
void Drawing::noPen() { p_.setPen(Qt::NoPen); }
void Drawing::fill(const QColor& c) { p_.setBrush(c); }
void Drawing::noFill() { p_.setBrush(Qt::NoBrush); }

void Drawing::bars(const std::initializer_list<qreal>& heights, const QColor& c, qreal left, qreal width)
{
    // Six heights over a width of 24 give slots of 4, and each bar is 2 wide with a gap of 1 on
    // either side.
    const qreal w = width / heights.size();
    qreal x = left;
    pen(Ink, 1);
    fill(c);
    for (qreal h : heights) {
        p_.drawRect(QRectF(x + 1, 28 - h, w - 2, h));
        x += w;
    }
    // The base line keeps its full length even when `left` and `width` confine the bars to one
    // side.
    pen(Ink, 1.5);
    p_.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
}

void Drawing::ball(qreal cx, qreal cy, qreal r, const QColor& c)
{
    pen(c.darker(170), 1.2);
    // The gradient starts up and to the left of the middle, which gives the ball its highlight.
    QRadialGradient g(cx - r / 3, cy - r / 3, r * 1.4);
    g.setColorAt(0, c.lighter(170));
    g.setColorAt(1, c);
    p_.setBrush(g);
    p_.drawEllipse(QPointF(cx, cy), r, r);
}

void Drawing::sheet(const QRectF& r)
{
    pen(Ink, 1.2);
    fill(Paper);
    p_.drawRect(r);
}

void Drawing::lines(const QRectF& r, int count)
{
    pen(Blue, 1.5);
    for (int i = 0; i < count; ++i) {
        // Dividing by count + 1 leaves equal space above the first line and below the last: 5
        // lines on a height of 26 lie 4.33 apart.
        const qreal y = r.top() + (i + 1) * r.height() / (count + 1);
        p_.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

void Drawing::plus(qreal cx, qreal cy, qreal r, const QColor& c)
{
    pen(Qt::white, 1);
    fill(c);
    p_.drawEllipse(QPointF(cx, cy), r, r);
    pen(Qt::white, 2.2);
    p_.drawLine(QPointF(cx - r * 0.55, cy), QPointF(cx + r * 0.55, cy));
    p_.drawLine(QPointF(cx, cy - r * 0.55), QPointF(cx, cy + r * 0.55));
}

void Drawing::calendar(const QRectF& r)
{
    pen(Ink, 1.2);
    fill(Paper);
    p_.drawRect(r);
    fill(Red);
    p_.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / 4));
    noPen();
    fill(Ink);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p_.drawRect(QRectF(r.left() + 2 + col * (r.width() - 4) / 4,
                               r.top() + r.height() / 4 + 2 + row * (r.height() * 3 / 4 - 3) / 3, 2, 2));
}

void Drawing::printer(const QColor& sheetColour)
{
    sheet(QRectF(9, 3, 14, 10));
    pen(Ink, 1.2);
    fill(QColor(0x90, 0x98, 0xA8));
    p_.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    // The lower sheet overlaps the body, so it must come after it.
    fill(sheetColour);
    p_.drawRect(QRectF(9, 19, 14, 10));
    noPen();
    fill(Green);
    p_.drawEllipse(QPointF(25, 15.5), 1.3, 1.3);
}

void Drawing::ticket(const QRectF& r)
{
    pen(Ink, 1.2);
    fill(QColor(0xFF, 0xF0, 0xC8));
    p_.drawRect(r);
    pen(Red, 1);
    noFill();
    // The boxes have a fixed pitch of 5 and take 21 x 16 with the left and top margins; a smaller
    // `r` would not hold them.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p_.drawRect(QRectF(r.left() + 3 + col * 5, r.top() + 3 + row * 5, 3, 3));
    noPen();
    fill(Ink);
    p_.drawRect(QRectF(r.left() + 8, r.top() + 8, 3, 3));
    p_.drawRect(QRectF(r.left() + 13, r.top() + 13, 3, 3));
}

void Drawing::magnifier(qreal cx, qreal cy, qreal r)
{
    // The handle starts at the rim (0.7 r along both axes is about r at 45 degrees), and the lens
    // then covers its end.
    pen(Ink, 2.5);
    p_.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(cx + r * 1.7, cy + r * 1.7));
    pen(Ink, 1.8);
    fill(QColor(0xD8, 0xF0, 0xFF, 200));
    p_.drawEllipse(QPointF(cx, cy), r, r);
}

void Drawing::arrowRight(qreal x1, qreal y, qreal x2, const QColor& c)
{
    pen(c, 2.5);
    // Stopping 2 short of the tip keeps the thick line's round end inside the head.
    p_.drawLine(QPointF(x1, y), QPointF(x2 - 2, y));
    noPen();
    fill(c);
    p_.drawPolygon(QPolygonF({QPointF(x2, y), QPointF(x2 - 6, y - 5), QPointF(x2 - 6, y + 5)}));
}

void Drawing::wheel(qreal cx, qreal cy, qreal r)
{
    pen(Ink, 1.5);
    fill(QColor(0xFF, 0xE8, 0xA0));
    p_.drawEllipse(QPointF(cx, cy), r, r);
    for (int i = 0; i < 6; ++i) {
        const qreal a = i * M_PI / 3;
        p_.drawLine(QPointF(cx, cy), QPointF(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    // A second loop, because ball() changes the spokes' pen and the balls must cover the spoke
    // ends.
    for (int i = 0; i < 6; ++i) {
        const qreal a = i * M_PI / 3;
        ball(cx + r * std::cos(a), cy + r * std::sin(a), 2.6, i % 2 ? Red : Blue);
    }
}

void Drawing::calculator(const QColor& c)
{
    pen(Ink, 1.2);
    fill(c);
    p_.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
    fill(QColor(0xE0, 0xF0, 0xD8));
    p_.drawRect(QRectF(8, 5, 16, 7));
}

}
