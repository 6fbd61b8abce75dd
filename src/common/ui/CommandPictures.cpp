#include "common/ui/CommandPictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace {
using P = CommandPicture;

const QHash<QString, CommandPicture>& pictureTable()
{
    static const QHash<QString, CommandPicture> table = {
        {QStringLiteral("tbFilter"), P::Filter},
        {QStringLiteral("tbFilter2"), P::Filter},
        {QStringLiteral("tbFilter3"), P::Filter},
        {QStringLiteral("tbHistogram"), P::Histogram},
        {QStringLiteral("tbOverdue"), P::Overdue},
        {QStringLiteral("tbTopTenHot"), P::Hot},
        {QStringLiteral("tbTopTenCold"), P::Cold},
        {QStringLiteral("tbTenOverdue"), P::TopDue},
        {QStringLiteral("tbPeriodicFreq"), P::PeriodicFrequency},
        {QStringLiteral("tbPeriodicPattern"), P::PeriodicPattern},
        {QStringLiteral("tbPredictions"), P::Predictions},
        {QStringLiteral("tbPair"), P::Pair},
        {QStringLiteral("tbTriplePair"), P::Triple},
        {QStringLiteral("tbAnyPair"), P::Sets},
        {QStringLiteral("tbGraphHits"), P::Pie},
        {QStringLiteral("tbGraphHit2"), P::Pie},
        {QStringLiteral("TbStopPairTripleSearch"), P::Stop},
        {QStringLiteral("tbWheelTerm"), P::Stop},
        {QStringLiteral("tbThoroughAnalysis"), P::Thorough},
        {QStringLiteral("tbPrintGraph"), P::Print},
        {QStringLiteral("tbPrintPerfGraph"), P::Print},
        {QStringLiteral("tbPrintDrawings"), P::Print},
        {QStringLiteral("MnPrintGraph"), P::Print},
        {QStringLiteral("mnPrintPerfGraph"), P::Print},
        {QStringLiteral("mnPrintChart"), P::Print},
        {QStringLiteral("tbPrintReportofGraphs"), P::Report},
        {QStringLiteral("btnPrnCoupon"), P::Ticket},
        {QStringLiteral("tbPrintComb"), P::Ticket},
        {QStringLiteral("tbPrintPanels"), P::Ticket},
        {QStringLiteral("tbPrintP3"), P::Ticket},
        {QStringLiteral("tbPrintP4"), P::Ticket},
        {QStringLiteral("tbPrintBoth"), P::Ticket},
        {QStringLiteral("tbPrintNum"), P::PrintOnPaper},
        {QStringLiteral("tbPrintPnlsNum"), P::PrintOnPaper},
        {QStringLiteral("tbCheckPerf"), P::Performance},
        {QStringLiteral("tbGraphPerf"), P::Performance},
        {QStringLiteral("mnGraphPerf"), P::Performance},
        {QStringLiteral("tbTransferToDBM"), P::Transfer},
        {QStringLiteral("tbEnterDB3"), P::InsertRow},
        {QStringLiteral("tbEnterToDB2"), P::InsertRow},
        {QStringLiteral("EnterToSelecPosInDB"), P::InsertRow},
        {QStringLiteral("tbInsertDateNum"), P::InsertDate},
        {QStringLiteral("InsertDateTbtn"), P::InsertDate},
        {QStringLiteral("tbInsertSup"), P::InsertBonus},
        {QStringLiteral("tbMulVornSys"), P::MultiSystem},
        {QStringLiteral("tbPreSelectedWheel"), P::Wheel},
        {QStringLiteral("tbSmart"), P::Wheel},
        {QStringLiteral("tbCombP3"), P::Wheel},
        {QStringLiteral("tbCombP4"), P::Wheel},
        {QStringLiteral("tbRandomSys"), P::Random},
        {QStringLiteral("QuickAllButton"), P::Random},
        {QStringLiteral("CombButton"), P::Run},
        {QStringLiteral("MnCombButton"), P::Run},
        {QStringLiteral("TBGoComb"), P::Run},
        {QStringLiteral("TBStopComb"), P::Pause},
        {QStringLiteral("MnStopGoComb"), P::Pause},
        {QStringLiteral("tbCancelComb"), P::Cancel},
        {QStringLiteral("MnCancelComb"), P::Cancel},
        {QStringLiteral("tbClearP1"), P::Clear},
        {QStringLiteral("ClearAllButton"), P::Clear},
        {QStringLiteral("TBClearP3"), P::Clear},
        {QStringLiteral("TBClearP4"), P::Clear},
        {QStringLiteral("TBClearLastP3"), P::ClearLast},
        {QStringLiteral("TBClearLastP4"), P::ClearLast},
        {QStringLiteral("tbSave"), P::Save},
        {QStringLiteral("tbPieBar"), P::Bars},
        {QStringLiteral("tbHitGraph"), P::Bars},
        {QStringLiteral("mnHitGraph"), P::Bars},
        {QStringLiteral("tbUpdDrawsInternet"), P::Web},
        {QStringLiteral("GotoDatebtn"), P::GoToDate},
        {QStringLiteral("tbGotoRow"), P::GoToRow},
        {QStringLiteral("tbGotoDrawing"), P::RecentMatch},
        {QStringLiteral("tbFindMatches"), P::Find},
        {QStringLiteral("Open1"), P::Open},
        {QStringLiteral("New1"), P::New},
        {QStringLiteral("mnRefreshGraphs"), P::Refresh},
        {QStringLiteral("Contents1"), P::Help},
        {QStringLiteral("FactorialButton"), P::Factorial},
        {QStringLiteral("CombinationButton"), P::Combination},
        {QStringLiteral("ProbabilityButton"), P::Probability},
        {QStringLiteral("StandardProbButton"), P::StandardProbability},
    };
    return table;
}

// Colours that read on a light and on a dark button alike.
const QColor Ink(0x20, 0x30, 0x48);
const QColor Blue(0x1F, 0x6F, 0xD0);
const QColor Red(0xD0, 0x30, 0x28);
const QColor Green(0x2A, 0x9A, 0x3A);
const QColor Orange(0xF0, 0x90, 0x20);
const QColor Yellow(0xF4, 0xC8, 0x20);
const QColor Ice(0x40, 0xA8, 0xE8);
const QColor Paper(0xFC, 0xFC, 0xF6);
const QColor Purple(0x80, 0x50, 0xC0);

// Every picture is drawn on a 32 x 32 grid; the painter scales it to the pixmap.
class Drawing {
public:
    explicit Drawing(QPainter& p) : p_(p) {}

    void pen(const QColor& c, qreal width = 2) { p_.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }
    void noPen() { p_.setPen(Qt::NoPen); }
    void fill(const QColor& c) { p_.setBrush(c); }
    void noFill() { p_.setBrush(Qt::NoBrush); }

    void bars(const std::initializer_list<qreal>& heights, const QColor& c, qreal left = 4, qreal width = 24)
    {
        const qreal w = width / heights.size();
        qreal x = left;
        pen(Ink, 1);
        fill(c);
        for (qreal h : heights) {
            p_.drawRect(QRectF(x + 1, 28 - h, w - 2, h));
            x += w;
        }
        pen(Ink, 1.5);
        p_.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
    }
    void ball(qreal cx, qreal cy, qreal r, const QColor& c)
    {
        pen(c.darker(170), 1.2);
        QRadialGradient g(cx - r / 3, cy - r / 3, r * 1.4);
        g.setColorAt(0, c.lighter(170));
        g.setColorAt(1, c);
        p_.setBrush(g);
        p_.drawEllipse(QPointF(cx, cy), r, r);
    }
    void sheet(const QRectF& r)
    {
        pen(Ink, 1.2);
        fill(Paper);
        p_.drawRect(r);
    }
    void lines(const QRectF& r, int count)
    {
        pen(Blue, 1.5);
        for (int i = 0; i < count; ++i) {
            const qreal y = r.top() + (i + 1) * r.height() / (count + 1);
            p_.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
        }
    }
    void plus(qreal cx, qreal cy, qreal r, const QColor& c)
    {
        pen(Qt::white, 1);
        fill(c);
        p_.drawEllipse(QPointF(cx, cy), r, r);
        pen(Qt::white, 2.2);
        p_.drawLine(QPointF(cx - r * 0.55, cy), QPointF(cx + r * 0.55, cy));
        p_.drawLine(QPointF(cx, cy - r * 0.55), QPointF(cx, cy + r * 0.55));
    }
    void calendar(const QRectF& r)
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
                p_.drawRect(QRectF(r.left() + 2 + col * (r.width() - 4) / 4, r.top() + r.height() / 4 + 2 +
                                                                                 row * (r.height() * 3 / 4 - 3) / 3,
                                   2, 2));
    }
    void printer(const QColor& sheetColour)
    {
        sheet(QRectF(9, 3, 14, 10));
        pen(Ink, 1.2);
        fill(QColor(0x90, 0x98, 0xA8));
        p_.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        fill(sheetColour);
        p_.drawRect(QRectF(9, 19, 14, 10));
        noPen();
        fill(Green);
        p_.drawEllipse(QPointF(25, 15.5), 1.3, 1.3);
    }
    void ticket(const QRectF& r)
    {
        pen(Ink, 1.2);
        fill(QColor(0xFF, 0xF0, 0xC8));
        p_.drawRect(r);
        pen(Red, 1);
        noFill();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p_.drawRect(QRectF(r.left() + 3 + col * 5, r.top() + 3 + row * 5, 3, 3));
        noPen();
        fill(Ink);
        p_.drawRect(QRectF(r.left() + 8, r.top() + 8, 3, 3));
        p_.drawRect(QRectF(r.left() + 13, r.top() + 13, 3, 3));
    }
    void magnifier(qreal cx, qreal cy, qreal r)
    {
        pen(Ink, 2.5);
        p_.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(cx + r * 1.7, cy + r * 1.7));
        pen(Ink, 1.8);
        fill(QColor(0xD8, 0xF0, 0xFF, 200));
        p_.drawEllipse(QPointF(cx, cy), r, r);
    }
    void arrowRight(qreal x1, qreal y, qreal x2, const QColor& c)
    {
        pen(c, 2.5);
        p_.drawLine(QPointF(x1, y), QPointF(x2 - 2, y));
        noPen();
        fill(c);
        p_.drawPolygon(QPolygonF({QPointF(x2, y), QPointF(x2 - 6, y - 5), QPointF(x2 - 6, y + 5)}));
    }
    void wheel(qreal cx, qreal cy, qreal r)
    {
        pen(Ink, 1.5);
        fill(QColor(0xFF, 0xE8, 0xA0));
        p_.drawEllipse(QPointF(cx, cy), r, r);
        for (int i = 0; i < 6; ++i) {
            const qreal a = i * M_PI / 3;
            p_.drawLine(QPointF(cx, cy), QPointF(cx + r * std::cos(a), cy + r * std::sin(a)));
        }
        for (int i = 0; i < 6; ++i) {
            const qreal a = i * M_PI / 3;
            ball(cx + r * std::cos(a), cy + r * std::sin(a), 2.6, i % 2 ? Red : Blue);
        }
    }
    void calculator(const QColor& c)
    {
        pen(Ink, 1.2);
        fill(c);
        p_.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
        fill(QColor(0xE0, 0xF0, 0xD8));
        p_.drawRect(QRectF(8, 5, 16, 7));
    }
    QPainter& painter() { return p_; }

private:
    QPainter& p_;
};

void paint(QPainter& p, CommandPicture picture)
{
    Drawing d(p);
    switch (picture) {
    case P::None:
        break;
    case P::Filter:
        d.pen(Ink, 1.3);
        d.fill(Blue);
        p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(29, 5), QPointF(19, 16), QPointF(19, 27), QPointF(13, 29),
                                 QPointF(13, 16)}));
        break;
    case P::Histogram:
        d.bars({10, 18, 8, 22, 14, 6}, Blue);
        break;
    case P::Overdue:
        d.bars({20, 12, 6, 16}, Purple, 2, 16);
        d.pen(Ink, 1.4);
        d.fill(Paper);
        p.drawEllipse(QPointF(23, 11), 7.5, 7.5);
        p.drawLine(QPointF(23, 11), QPointF(23, 6));
        p.drawLine(QPointF(23, 11), QPointF(27, 13));
        break;
    case P::Hot: {
        QPainterPath flame;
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
        break;
    }
    case P::Cold:
        d.pen(Ice.darker(130), 2.4);
        for (int i = 0; i < 3; ++i) {
            const qreal a = i * M_PI / 3 + M_PI / 2;
            const QPointF off(13 * std::cos(a), 13 * std::sin(a));
            p.drawLine(QPointF(16, 16) - off, QPointF(16, 16) + off);
            for (int side : {-1, 1}) {
                const QPointF tip = QPointF(16, 16) + side * off * 0.62;
                const qreal b1 = a + (side > 0 ? 0 : M_PI) + 0.7;
                const qreal b2 = a + (side > 0 ? 0 : M_PI) - 0.7;
                p.drawLine(tip, tip + QPointF(5 * std::cos(b1), 5 * std::sin(b1)));
                p.drawLine(tip, tip + QPointF(5 * std::cos(b2), 5 * std::sin(b2)));
            }
        }
        break;
    case P::TopDue:
        d.pen(Ink, 1.5);
        d.fill(QColor(0xF0, 0xE0, 0xB0));
        p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(24, 3), QPointF(16, 16), QPointF(24, 29), QPointF(8, 29),
                                 QPointF(16, 16)}));
        d.noPen();
        d.fill(Orange);
        p.drawPolygon(QPolygonF({QPointF(11, 27), QPointF(21, 27), QPointF(16, 20)}));
        p.drawPolygon(QPolygonF({QPointF(12, 7), QPointF(20, 7), QPointF(16, 13)}));
        break;
    case P::PeriodicFrequency: {
        QPainterPath wave;
        wave.moveTo(3, 16);
        for (int x = 3; x <= 29; ++x)
            wave.lineTo(x, 16 - 10 * std::sin((x - 3) * 2 * M_PI / 13));
        d.noFill();
        d.pen(Green, 2.6);
        p.drawPath(wave);
        d.pen(Ink, 1.2);
        p.drawLine(QPointF(3, 29), QPointF(29, 29));
        break;
    }
    case P::PeriodicPattern:
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                d.ball(5 + col * 7.3, 5 + row * 7.3, 2.8, (row + col) % 3 == 0 ? Orange : QColor(0xB8, 0xC0, 0xCC));
        break;
    case P::Predictions:
        d.bars({6, 10, 14}, QColor(0xB8, 0xC0, 0xCC), 2, 18);
        d.pen(Green, 3);
        p.drawLine(QPointF(4, 22), QPointF(25, 6));
        d.noPen();
        d.fill(Green);
        p.drawPolygon(QPolygonF({QPointF(29, 3), QPointF(20, 5), QPointF(27, 12)}));
        break;
    case P::Pair:
        d.ball(11, 16, 7, Blue);
        d.ball(21, 16, 7, Red);
        break;
    case P::Triple:
        d.ball(10, 21, 6.5, Blue);
        d.ball(22, 21, 6.5, Red);
        d.ball(16, 10, 6.5, Green);
        break;
    case P::Sets:
        d.ball(8, 10, 5, Blue);
        d.ball(20, 8, 5, Red);
        d.ball(26, 19, 5, Green);
        d.ball(14, 20, 5, Orange);
        d.ball(7, 26, 4, Purple);
        d.ball(21, 28, 3.5, Blue);
        break;
    case P::Pie:
        d.pen(Ink, 1.2);
        d.fill(Blue);
        p.drawPie(QRectF(3, 3, 26, 26), 90 * 16, 200 * 16);
        d.fill(Yellow);
        p.drawPie(QRectF(3, 3, 26, 26), 290 * 16, 110 * 16);
        d.fill(Red);
        p.drawPie(QRectF(5, 3, 26, 26), 40 * 16, 50 * 16);
        break;
    case P::Stop:
        d.pen(Red.darker(150), 1.2);
        d.fill(Red);
        p.drawPolygon(QPolygonF({QPointF(11, 3), QPointF(21, 3), QPointF(29, 11), QPointF(29, 21), QPointF(21, 29),
                                 QPointF(11, 29), QPointF(3, 21), QPointF(3, 11)}));
        d.noPen();
        d.fill(Qt::white);
        p.drawRect(QRectF(8, 14, 16, 4));
        break;
    case P::Thorough:
        d.bars({8, 16, 11, 20}, Blue, 3, 18);
        d.magnifier(20, 12, 7);
        break;
    case P::Print:
        d.printer(Paper);
        break;
    case P::Report:
        d.sheet(QRectF(6, 3, 20, 26));
        d.lines(QRectF(6, 3, 20, 26), 5);
        break;
    case P::Ticket:
        d.ticket(QRectF(4, 7, 24, 19));
        break;
    case P::PrintOnPaper:
        d.printer(Paper);
        d.pen(Blue, 1.2);
        p.drawLine(QPointF(11, 23), QPointF(21, 23));
        p.drawLine(QPointF(11, 26), QPointF(19, 26));
        break;
    case P::Performance:
        d.bars({22, 14, 18}, Orange, 2, 15);
        d.pen(Green, 3.2);
        p.drawLine(QPointF(17, 17), QPointF(21, 23));
        p.drawLine(QPointF(21, 23), QPointF(30, 8));
        break;
    case P::Transfer:
        d.sheet(QRectF(17, 4, 13, 24));
        d.lines(QRectF(17, 4, 13, 24), 4);
        d.arrowRight(2, 16, 17, Green);
        break;
    case P::InsertRow:
        d.sheet(QRectF(3, 3, 22, 24));
        d.lines(QRectF(3, 3, 22, 24), 4);
        d.plus(23, 23, 7, Green);
        break;
    case P::InsertDate:
        d.calendar(QRectF(2, 3, 22, 22));
        d.plus(24, 24, 6.5, Green);
        break;
    case P::InsertBonus:
        d.ball(12, 14, 9, Yellow);
        d.plus(24, 24, 6.5, Green);
        break;
    case P::MultiSystem:
        for (int i = 2; i >= 0; --i) {
            const QRectF r(3 + i * 4, 3 + i * 4, 18, 18);
            d.sheet(r);
            d.lines(r, 3);
        }
        break;
    case P::Wheel:
        d.wheel(16, 16, 11);
        break;
    case P::Random:
        d.pen(Ink, 1.3);
        d.fill(Qt::white);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
        d.noPen();
        d.fill(Red);
        for (const QPointF& dot : {QPointF(10, 10), QPointF(22, 10), QPointF(16, 16), QPointF(10, 22), QPointF(22, 22)})
            p.drawEllipse(dot, 2.6, 2.6);
        break;
    case P::Run:
        d.pen(Green.darker(140), 1.2);
        d.fill(Green);
        p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(28, 16), QPointF(8, 28)}));
        break;
    case P::Pause:
        d.pen(Ink, 1);
        d.fill(Blue);
        p.drawRect(QRectF(7, 5, 6, 22));
        p.drawRect(QRectF(19, 5, 6, 22));
        break;
    case P::Cancel:
        // A stop sign's square: unlike Clear's eraser.
        d.pen(Red.darker(150), 1.2);
        d.fill(Red);
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 3, 3);
        break;
    case P::Clear:
    case P::ClearLast: {
        if (picture == P::ClearLast) {
            d.sheet(QRectF(3, 3, 20, 20));
            d.lines(QRectF(3, 3, 20, 20), 3);
        }
        QTransform t;
        t.translate(16, 18);
        t.rotate(-35);
        p.save();
        p.setTransform(t, true);
        d.pen(Ink, 1.2);
        d.fill(QColor(0xF0, 0x80, 0xA8));
        p.drawRoundedRect(QRectF(-4, -10, 12, 20), 2, 2);
        d.fill(QColor(0xE8, 0xE8, 0xF0));
        p.drawRoundedRect(QRectF(-12, -10, 9, 20), 2, 2);
        p.restore();
        break;
    }
    case P::Save:
        d.pen(Ink, 1.2);
        d.fill(Blue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        d.fill(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        d.fill(QColor(0xD0, 0xD4, 0xDC));
        p.drawRect(QRectF(8, 18, 16, 10));
        break;
    case P::Bars:
        d.bars({12, 20, 16, 8}, Orange);
        break;
    case P::Web:
        d.pen(Blue.darker(140), 1.4);
        d.fill(QColor(0xC8, 0xE8, 0xFF));
        p.drawEllipse(QPointF(16, 16), 13, 13);
        d.noFill();
        p.drawEllipse(QPointF(16, 16), 6, 13);
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        p.drawLine(QPointF(5.5, 9), QPointF(26.5, 9));
        p.drawLine(QPointF(5.5, 23), QPointF(26.5, 23));
        break;
    case P::GoToDate:
        d.calendar(QRectF(9, 3, 21, 21));
        d.arrowRight(1, 24, 15, Green);
        break;
    case P::GoToRow:
        d.sheet(QRectF(11, 3, 19, 26));
        d.lines(QRectF(11, 3, 19, 26), 5);
        d.noPen();
        d.fill(QColor(0xFF, 0xE0, 0x60, 220));
        p.drawRect(QRectF(12, 14, 17, 5));
        d.arrowRight(1, 16.5, 12, Green);
        break;
    case P::RecentMatch:
        d.sheet(QRectF(3, 3, 20, 24));
        d.lines(QRectF(3, 3, 20, 24), 4);
        d.pen(Green, 3);
        p.drawLine(QPointF(16, 22), QPointF(20, 27));
        p.drawLine(QPointF(20, 27), QPointF(29, 14));
        break;
    case P::Find:
        d.magnifier(13, 13, 8.5);
        break;
    case P::Open:
        d.pen(Ink, 1.2);
        d.fill(Yellow);
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(12, 7), QPointF(14, 10), QPointF(27, 10), QPointF(27, 27),
                                 QPointF(3, 27)}));
        d.fill(Yellow.lighter(125));
        p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(8, 14), QPointF(30, 14), QPointF(27, 27)}));
        break;
    case P::New:
        d.sheet(QRectF(6, 3, 20, 26));
        d.plus(24, 24, 6.5, Green);
        break;
    case P::Refresh: {
        d.noFill();
        d.pen(Green, 3);
        p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 280 * 16);
        d.noPen();
        d.fill(Green);
        p.drawPolygon(QPolygonF({QPointF(22, 2), QPointF(28, 9), QPointF(19, 11)}));
        break;
    }
    case P::Help:
        d.pen(Blue.darker(140), 1.2);
        d.fill(Blue);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        d.pen(Qt::white, 3);
        d.noFill();
        p.drawArc(QRectF(11, 7, 10, 9), -90 * 16, 270 * 16);
        p.drawLine(QPointF(16, 16), QPointF(16, 19));
        p.drawPoint(QPointF(16, 24));
        break;
    case P::Factorial:
    case P::Combination:
    case P::Probability:
    case P::StandardProbability: {
        // The calculator, with the sign of its mode on its display.
        const QColor body = picture == P::Factorial     ? Blue
                            : picture == P::Combination ? Green
                            : picture == P::Probability ? Orange
                                                        : Purple;
        d.calculator(body);
        d.noPen();
        d.fill(Qt::white);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(8.5 + col * 5.5, 15 + row * 4.8, 3.8, 3));
        d.pen(Ink, 1.6);
        if (picture == P::Factorial) {
            p.drawLine(QPointF(16, 6), QPointF(16, 9.5));
            p.drawPoint(QPointF(16, 11));
        } else if (picture == P::Combination) {
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QPointF(11 + i * 5, 8.5), 1.3, 1.3);
        } else if (picture == P::Probability) {
            p.drawLine(QPointF(11, 11), QPointF(21, 6));
        } else {
            p.drawLine(QPointF(10, 8.5), QPointF(22, 8.5));
            p.drawLine(QPointF(16, 6), QPointF(16, 11));
        }
        break;
    }
    }
}
}

CommandPicture CommandPictureOf(const QString& commandName) { return pictureTable().value(commandName, P::None); }

QIcon CommandPictureIcon(CommandPicture picture)
{
    if (picture == P::None)
        return {};
    QIcon icon;
    for (int side : {16, 20, 24, 32, 48}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 32.0, side / 32.0);
        paint(p, picture);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon CommandPictureIcon(const QString& commandName) { return CommandPictureIcon(CommandPictureOf(commandName)); }
