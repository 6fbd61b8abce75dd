/*
 * Draws a command's picture by looking its value up in a table of functions and running the one
 * found on the caller's painter. The functions work in grid units through Drawing, whose shared
 * shapes they combine with polygons, arcs and paths of their own. They build a picture from back
 * to front, and they set pen and brush again after a shared shape, since that shape leaves its own
 * behind. A new picture needs both a function and a row in the table.
 */
#include "common/ui/CommandPicturePainters.h"

#include "common/ui/CommandPictureDrawing.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
using namespace command_pictures;
using P = CommandPicture;

// One painter per picture, each on a painter in its first state.

void filter(Drawing& d)
{
    d.pen(Ink, 1.3);
    d.fill(Blue);
    d.painter().drawPolygon(QPolygonF({QPointF(3, 5), QPointF(29, 5), QPointF(19, 16), QPointF(19, 27),
                                       QPointF(13, 29), QPointF(13, 16)}));
}

void histogram(Drawing& d) { d.bars({10, 18, 8, 22, 14, 6}, Blue); }

void overdue(Drawing& d)
{
    QPainter& p = d.painter();
    // The bars keep to the left 16 units; the clock face comes after them and covers the edge of
    // the last one.
    d.bars({20, 12, 6, 16}, Purple, 2, 16);
    d.pen(Ink, 1.4);
    d.fill(Paper);
    p.drawEllipse(QPointF(23, 11), 7.5, 7.5);
    p.drawLine(QPointF(23, 11), QPointF(23, 6));
    p.drawLine(QPointF(23, 11), QPointF(27, 13));
}

void hot(Drawing& d)
{
    QPainter& p = d.painter();
    QPainterPath flame;
    // The last curve ends at the starting point (16, 30), so the outline closes without a separate
    // call.
    flame.moveTo(16, 30);
    flame.cubicTo(5, 28, 5, 16, 12, 10);
    flame.cubicTo(12, 15, 14, 16, 15, 16);
    flame.cubicTo(13, 9, 17, 4, 20, 2);
    flame.cubicTo(20, 10, 28, 14, 26, 22);
    flame.cubicTo(25, 28, 20, 30, 16, 30);
    d.pen(Red.darker(150), 1.2);
    d.fill(Red);
    p.drawPath(flame);
    d.noPen();
    d.fill(Yellow);
    p.drawEllipse(QPointF(16, 23), 4.5, 6);
}

void cold(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Ice.darker(130), 2.4);
    for (int i = 0; i < 3; ++i) {
        // Three lines through the centre, 60 degrees apart with the first upright, make the six
        // arms.
        const qreal a = i * M_PI / 3 + M_PI / 2;
        const QPointF off(13 * std::cos(a), 13 * std::sin(a));
        p.drawLine(QPointF(16, 16) - off, QPointF(16, 16) + off);
        for (int side : {-1, 1}) {
            // The barbs branch off at 0.62 of the arm's 13 units, about 8 from the centre. For the
            // opposite arm (side -1) the direction is turned by half a circle, so its barbs point
            // outwards too.
            const QPointF tip = QPointF(16, 16) + side * off * 0.62;
            const qreal b1 = a + (side > 0 ? 0 : M_PI) + 0.7;
            const qreal b2 = a + (side > 0 ? 0 : M_PI) - 0.7;
            p.drawLine(tip, tip + QPointF(5 * std::cos(b1), 5 * std::sin(b1)));
            p.drawLine(tip, tip + QPointF(5 * std::cos(b2), 5 * std::sin(b2)));
        }
    }
}

void topDue(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Ink, 1.5);
    d.fill(QColor(0xF0, 0xE0, 0xB0));
    // The outline passes through (16, 16) twice, which pinches it into two triangles meeting at
    // the neck.
    p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(24, 3), QPointF(16, 16), QPointF(24, 29), QPointF(8, 29),
                             QPointF(16, 16)}));
    d.noPen();
    d.fill(Orange);
    p.drawPolygon(QPolygonF({QPointF(11, 27), QPointF(21, 27), QPointF(16, 20)}));
    p.drawPolygon(QPolygonF({QPointF(12, 7), QPointF(20, 7), QPointF(16, 13)}));
}

void periodicFrequency(Drawing& d)
{
    QPainter& p = d.painter();
    QPainterPath wave;
    wave.moveTo(3, 16);
    // One wave takes 13 units, so the 26 units from 3 to 29 hold exactly two. The sine is
    // subtracted because y grows downwards: the curve rises first, between 6 and 26.
    for (int x = 3; x <= 29; ++x)
        wave.lineTo(x, 16 - 10 * std::sin((x - 3) * 2 * M_PI / 13));
    // Without this, drawPath() would also fill the area between the curve and its chord.
    d.noFill();
    d.pen(Green, 2.6);
    p.drawPath(wave);
    d.pen(Ink, 1.2);
    p.drawLine(QPointF(3, 29), QPointF(29, 29));
}

void periodicPattern(Drawing& d)
{
    // Balls whose row and column add up to a multiple of 3 stand out: sums 0, 3 and 6 give 6 of
    // the 16, lying on diagonals.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            d.ball(5 + col * 7.3, 5 + row * 7.3, 2.8, (row + col) % 3 == 0 ? Orange : QColor(0xB8, 0xC0, 0xCC));
}

void predictions(Drawing& d)
{
    QPainter& p = d.painter();
    d.bars({6, 10, 14}, QColor(0xB8, 0xC0, 0xCC), 2, 18);
    d.pen(Green, 3);
    p.drawLine(QPointF(4, 22), QPointF(25, 6));
    d.noPen();
    d.fill(Green);
    p.drawPolygon(QPolygonF({QPointF(29, 3), QPointF(20, 5), QPointF(27, 12)}));
}

void pair(Drawing& d)
{
    // The centres are 10 apart with radii of 7, so the second ball overlaps the first by 4.
    d.ball(11, 16, 7, Blue);
    d.ball(21, 16, 7, Red);
}

void triple(Drawing& d)
{
    d.ball(10, 21, 6.5, Blue);
    d.ball(22, 21, 6.5, Red);
    d.ball(16, 10, 6.5, Green);
}

void sets(Drawing& d)
{
    d.ball(8, 10, 5, Blue);
    d.ball(20, 8, 5, Red);
    d.ball(26, 19, 5, Green);
    d.ball(14, 20, 5, Orange);
    d.ball(7, 26, 4, Purple);
    d.ball(21, 28, 3.5, Blue);
}

void pie(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Ink, 1.2);
    d.fill(Blue);
    // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock. The
    // slices run from 90 to 290, from 290 to 400 (that is 40) and from 40 to 90, together 360
    // degrees.
    p.drawPie(QRectF(3, 3, 26, 26), 90 * 16, 200 * 16);
    d.fill(Yellow);
    p.drawPie(QRectF(3, 3, 26, 26), 290 * 16, 110 * 16);
    d.fill(Red);
    // The same circle moved 2 to the right, so this slice stands out from the pie.
    p.drawPie(QRectF(5, 3, 26, 26), 40 * 16, 50 * 16);
}

void stop(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Red.darker(150), 1.2);
    d.fill(Red);
    p.drawPolygon(QPolygonF({QPointF(11, 3), QPointF(21, 3), QPointF(29, 11), QPointF(29, 21), QPointF(21, 29),
                             QPointF(11, 29), QPointF(3, 21), QPointF(3, 11)}));
    d.noPen();
    d.fill(Qt::white);
    p.drawRect(QRectF(8, 14, 16, 4));
}

void thorough(Drawing& d)
{
    d.bars({8, 16, 11, 20}, Blue, 3, 18);
    // Drawn last: the lens is slightly transparent and lets the bars behind it show through.
    d.magnifier(20, 12, 7);
}

void print(Drawing& d) { d.printer(Paper); }

void report(Drawing& d)
{
    // The sheet and its lines take the same rectangle; lines() keeps its own margins inside it.
    d.sheet(QRectF(6, 3, 20, 26));
    d.lines(QRectF(6, 3, 20, 26), 5);
}

void ticket(Drawing& d) { d.ticket(QRectF(4, 7, 24, 19)); }

void printOnPaper(Drawing& d)
{
    QPainter& p = d.painter();
    d.printer(Paper);
    // printer() ends without a pen, so these lines on its lower sheet would not show unless one is
    // set.
    d.pen(Blue, 1.2);
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void performance(Drawing& d)
{
    QPainter& p = d.painter();
    d.bars({22, 14, 18}, Orange, 2, 15);
    d.pen(Green, 3.2);
    p.drawLine(QPointF(17, 17), QPointF(21, 23));
    p.drawLine(QPointF(21, 23), QPointF(30, 8));
}

void transfer(Drawing& d)
{
    d.sheet(QRectF(17, 4, 13, 24));
    d.lines(QRectF(17, 4, 13, 24), 4);
    // The tip lies on the sheet's left edge at x = 17.
    d.arrowRight(2, 16, 17, Green);
}

void insertRow(Drawing& d)
{
    d.sheet(QRectF(3, 3, 22, 24));
    d.lines(QRectF(3, 3, 22, 24), 4);
    // The badge follows the sheet and covers its lower right corner; its white rim sets it apart
    // from the lines.
    d.plus(23, 23, 7, Green);
}

void insertDate(Drawing& d)
{
    d.calendar(QRectF(2, 3, 22, 22));
    d.plus(24, 24, 6.5, Green);
}

void insertBonus(Drawing& d)
{
    d.ball(12, 14, 9, Yellow);
    d.plus(24, 24, 6.5, Green);
}

void multiSystem(Drawing& d)
{
    // Counting down draws the rearmost sheet (at 11, 11) first and the front one (at 3, 3) last,
    // leaving a strip of 4 units of each sheet behind in view.
    for (int i = 2; i >= 0; --i) {
        const QRectF r(3 + i * 4, 3 + i * 4, 18, 18);
        d.sheet(r);
        d.lines(r, 3);
    }
}

void wheel(Drawing& d) { d.wheel(16, 16, 11); }

void random(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Ink, 1.3);
    d.fill(Qt::white);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
    d.noPen();
    d.fill(Red);
    for (const QPointF& dot : {QPointF(10, 10), QPointF(22, 10), QPointF(16, 16), QPointF(10, 22), QPointF(22, 22)})
        p.drawEllipse(dot, 2.6, 2.6);
}

void run(Drawing& d)
{
    d.pen(Green.darker(140), 1.2);
    d.fill(Green);
    d.painter().drawPolygon(QPolygonF({QPointF(8, 4), QPointF(28, 16), QPointF(8, 28)}));
}

void pause(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Ink, 1);
    d.fill(Blue);
    p.drawRect(QRectF(7, 5, 6, 22));
    p.drawRect(QRectF(19, 5, 6, 22));
}

// A stop sign's square: unlike Clear's eraser.
void cancel(Drawing& d)
{
    d.pen(Red.darker(150), 1.2);
    d.fill(Red);
    d.painter().drawRoundedRect(QRectF(5, 5, 22, 22), 3, 3);
}

void clear(Drawing& d)
{
    QPainter& p = d.painter();
    QTransform t;
    // The eraser is drawn around the origin, turned there and only then moved to (16, 18); the
    // other order of these two calls would swing it around the grid's corner.
    t.translate(16, 18);
    t.rotate(-35);
    p.save();
    // `true` adds the turn to the painter's present transform. Replacing it would lose the scale
    // from the grid to the pixmap.
    p.setTransform(t, true);
    d.pen(Ink, 1.2);
    d.fill(QColor(0xF0, 0x80, 0xA8));
    p.drawRoundedRect(QRectF(-4, -10, 12, 20), 2, 2);
    d.fill(QColor(0xE8, 0xE8, 0xF0));
    p.drawRoundedRect(QRectF(-12, -10, 9, 20), 2, 2);
    // Puts back the pen and brush as well as the transform.
    p.restore();
}

void clearLast(Drawing& d)
{
    d.sheet(QRectF(3, 3, 20, 20));
    d.lines(QRectF(3, 3, 20, 20), 3);
    // The whole eraser of Clear goes over the sheet, so a change to clear() alters this picture
    // too.
    clear(d);
}

void save(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Ink, 1.2);
    d.fill(Blue);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    d.fill(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    d.fill(QColor(0xD0, 0xD4, 0xDC));
    p.drawRect(QRectF(8, 18, 16, 10));
}

void bars(Drawing& d) { d.bars({12, 20, 16, 8}, Orange); }

void web(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Blue.darker(140), 1.4);
    d.fill(QColor(0xC8, 0xE8, 0xFF));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    // The inner ellipse is a meridian; filled, it would paint over the globe's middle for nothing.
    d.noFill();
    p.drawEllipse(QPointF(16, 16), 6, 13);
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    // At 7 units from the centre the circle of radius 13 is 10.95 wide to either side, so the 10.5
    // used here ends just inside the rim.
    p.drawLine(QPointF(5.5, 9), QPointF(26.5, 9));
    p.drawLine(QPointF(5.5, 23), QPointF(26.5, 23));
}

void goToDate(Drawing& d)
{
    d.calendar(QRectF(9, 3, 21, 21));
    d.arrowRight(1, 24, 15, Green);
}

void goToRow(Drawing& d)
{
    d.sheet(QRectF(11, 3, 19, 26));
    d.lines(QRectF(11, 3, 19, 26), 5);
    d.noPen();
    d.fill(QColor(0xFF, 0xE0, 0x60, 220));
    // The five lines are 4.33 apart from y = 3, which puts the third at 16, within this band from
    // 14 to 19. The band is slightly transparent, and the arrow points at its middle.
    d.painter().drawRect(QRectF(12, 14, 17, 5));
    d.arrowRight(1, 16.5, 12, Green);
}

void recentMatch(Drawing& d)
{
    QPainter& p = d.painter();
    d.sheet(QRectF(3, 3, 20, 24));
    d.lines(QRectF(3, 3, 20, 24), 4);
    d.pen(Green, 3);
    p.drawLine(QPointF(16, 22), QPointF(20, 27));
    p.drawLine(QPointF(20, 27), QPointF(29, 14));
}

void find(Drawing& d) { d.magnifier(13, 13, 8.5); }

void open(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Ink, 1.2);
    d.fill(Yellow);
    p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(12, 7), QPointF(14, 10), QPointF(27, 10), QPointF(27, 27),
                             QPointF(3, 27)}));
    // The lighter front is drawn over the back and leans to the right, so the folder looks open.
    d.fill(Yellow.lighter(125));
    p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(8, 14), QPointF(30, 14), QPointF(27, 27)}));
}

void newGame(Drawing& d)
{
    d.sheet(QRectF(6, 3, 20, 26));
    d.plus(24, 24, 6.5, Green);
}

void refresh(Drawing& d)
{
    QPainter& p = d.painter();
    d.noFill();
    d.pen(Green, 3);
    // The arc runs anticlockwise from 60 to 340 degrees and leaves a gap of 80; the arrow head
    // sits on its start, near (21.5, 6.5).
    p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 280 * 16);
    d.noPen();
    d.fill(Green);
    p.drawPolygon(QPolygonF({QPointF(22, 2), QPointF(28, 9), QPointF(19, 11)}));
}

void help(Drawing& d)
{
    QPainter& p = d.painter();
    d.pen(Blue.darker(140), 1.2);
    d.fill(Blue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    d.pen(Qt::white, 3);
    d.noFill();
    // From the bottom of its ellipse, through the right and the top, to the left: three quarters
    // of a turn. The bottom is (16, 16), where the stem begins.
    p.drawArc(QRectF(11, 7, 10, 9), -90 * 16, 270 * 16);
    p.drawLine(QPointF(16, 16), QPointF(16, 19));
    p.drawPoint(QPointF(16, 24));
}

// The calculator in the colour of its mode, its keys, and the pen for the mode's sign on its display.
void calculatorOfMode(Drawing& d, const QColor& body)
{
    d.calculator(body);
    d.noPen();
    d.fill(Qt::white);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            d.painter().drawRect(QRectF(8.5 + col * 5.5, 15 + row * 4.8, 3.8, 3));
    // The brush stays white from the keys, so a closed sign drawn next, such as the dots of
    // combination(), is filled white.
    d.pen(Ink, 1.6);
}

void factorial(Drawing& d)
{
    calculatorOfMode(d, Blue);
    // The signs must fit the display, which reaches from y = 5 to 12.
    d.painter().drawLine(QPointF(16, 6), QPointF(16, 9.5));
    d.painter().drawPoint(QPointF(16, 11));
}

void combination(Drawing& d)
{
    calculatorOfMode(d, Green);
    for (int i = 0; i < 3; ++i)
        d.painter().drawEllipse(QPointF(11 + i * 5, 8.5), 1.3, 1.3);
}

void probability(Drawing& d)
{
    calculatorOfMode(d, Orange);
    d.painter().drawLine(QPointF(11, 11), QPointF(21, 6));
}

void standardProbability(Drawing& d)
{
    calculatorOfMode(d, Purple);
    d.painter().drawLine(QPointF(10, 8.5), QPointF(22, 8.5));
    d.painter().drawLine(QPointF(16, 6), QPointF(16, 11));
}

// Ties a picture to its function, so the table's order need not follow the enumeration's.
struct Painter {
    CommandPicture picture;
    void (*paint)(Drawing&);
};

const Painter Painters[] = {
    {P::Filter, filter},
    {P::Histogram, histogram},
    {P::Overdue, overdue},
    {P::Hot, hot},
    {P::Cold, cold},
    {P::TopDue, topDue},
    {P::PeriodicFrequency, periodicFrequency},
    {P::PeriodicPattern, periodicPattern},
    {P::Predictions, predictions},
    {P::Pair, pair},
    {P::Triple, triple},
    {P::Sets, sets},
    {P::Pie, pie},
    {P::Stop, stop},
    {P::Thorough, thorough},
    {P::Print, print},
    {P::Report, report},
    {P::Ticket, ticket},
    {P::PrintOnPaper, printOnPaper},
    {P::Performance, performance},
    {P::Transfer, transfer},
    {P::InsertRow, insertRow},
    {P::InsertDate, insertDate},
    {P::InsertBonus, insertBonus},
    {P::MultiSystem, multiSystem},
    {P::Wheel, wheel},
    {P::Random, random},
    {P::Run, run},
    {P::Pause, pause},
    {P::Cancel, cancel},
    {P::Clear, clear},
    {P::ClearLast, clearLast},
    {P::Save, save},
    {P::Bars, bars},
    {P::Web, web},
    {P::GoToDate, goToDate},
    {P::GoToRow, goToRow},
    {P::RecentMatch, recentMatch},
    {P::Find, find},
    {P::Open, open},
    {P::New, newGame},
    {P::Refresh, refresh},
    {P::Help, help},
    {P::Factorial, factorial},
    {P::Combination, combination},
    {P::Probability, probability},
    {P::StandardProbability, standardProbability},
};

}

void PaintCommandPicture(QPainter& p, CommandPicture picture)
{
    // The search stops at the first match, so a second row for the same picture would never be
    // used.
    const auto it = std::find_if(std::begin(Painters), std::end(Painters),
                                 [picture](const Painter& painter) { return painter.picture == picture; });
    // A picture without a row, None among them, leaves the painter untouched.
    if (it == std::end(Painters))
        return;
    // Drawing only refers to `p`; the pen and brush of the last shape stay set on the caller's
    // painter.
    Drawing d(p);
    it->paint(d);
}
