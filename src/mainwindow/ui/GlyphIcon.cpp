/*
 * Paints a short text in bold on a pale rounded square and returns the picture as an icon.
 */
#include "mainwindow/ui/GlyphIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon GlyphIcon(const QString& glyph)
{
    constexpr int side = 40;   // drawn large, scaled down by the button
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x30, 0x50, 0x80));
    p.setBrush(QColor(0xE8, 0xF0, 0xFA));
    p.drawRoundedRect(QRectF(1.5, 1.5, side - 3, side - 3), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    // Longer texts get smaller letters to fit the square: "H" 26 pixels, "OD" 20, "Hot" 15.
    f.setPixelSize(glyph.size() <= 1 ? 26 : glyph.size() == 2 ? 20 : 15);
    p.setFont(f);
    p.setPen(QColor(0x10, 0x20, 0x60));
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, glyph);
    // Ends painting on the pixmap before the icon takes it.
    p.end();
    return QIcon(pm);
}
