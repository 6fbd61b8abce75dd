#pragma once
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <initializer_list>

// What the pictures of the commands are drawn with: their colours and the shapes several of them share, on a
// 32 x 32 grid that the painter scales to the pixmap.
namespace command_pictures {

// Colours that read on a light and on a dark button alike.
inline const QColor Ink(0x20, 0x30, 0x48);
inline const QColor Blue(0x1F, 0x6F, 0xD0);
inline const QColor Red(0xD0, 0x30, 0x28);
inline const QColor Green(0x2A, 0x9A, 0x3A);
inline const QColor Orange(0xF0, 0x90, 0x20);
inline const QColor Yellow(0xF4, 0xC8, 0x20);
inline const QColor Ice(0x40, 0xA8, 0xE8);
inline const QColor Paper(0xFC, 0xFC, 0xF6);
inline const QColor Purple(0x80, 0x50, 0xC0);

class Drawing {
public:
    explicit Drawing(QPainter& p) : p_(p) {}

    void pen(const QColor& c, qreal width = 2);
    void noPen();
    void fill(const QColor& c);
    void noFill();

    // Bars of the heights on a base line.
    void bars(const std::initializer_list<qreal>& heights, const QColor& c, qreal left = 4, qreal width = 24);
    void ball(qreal cx, qreal cy, qreal r, const QColor& c);
    void sheet(const QRectF& r);
    // Lines of text on a sheet.
    void lines(const QRectF& r, int count);
    // A round "add" badge.
    void plus(qreal cx, qreal cy, qreal r, const QColor& c);
    void calendar(const QRectF& r);
    void printer(const QColor& sheetColour);
    void ticket(const QRectF& r);
    void magnifier(qreal cx, qreal cy, qreal r);
    void arrowRight(qreal x1, qreal y, qreal x2, const QColor& c);
    void wheel(qreal cx, qreal cy, qreal r);
    // The calculator's body and display.
    void calculator(const QColor& c);

    QPainter& painter() { return p_; }

private:
    QPainter& p_;
};

}
