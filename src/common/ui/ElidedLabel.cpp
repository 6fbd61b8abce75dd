/*
 * Paints one line of text cut to the room the widget has, while text() keeps the whole. textRect()
 * works out that room, shownText() cuts the text to it, and elided() compares the cut text with
 * the whole. The tool tip rests on that comparison, so setText(), a resize and a font change each
 * work it out again.
 */
#include "common/ui/ElidedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Ignored makes a layout disregard the width hint, so a long text cannot push the window
    // wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    updateTip();
}

QRect ElidedLabel::textRect() const
{
    // Where QLabel itself would put a line: inside the margin, indented from a frame.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    // A negative indent stands for the automatic one, which applies only with a frame: an "x" 8
    // pixels wide and a margin of 1 give 8 / 2 - 1 = 3.
    if (inset < 0 && frameWidth() > 0)
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        if (alignment() & Qt::AlignLeft)
            r.setLeft(r.left() + inset);
        if (alignment() & Qt::AlignRight)
            r.setRight(r.right() - inset);
    }
    return r;
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, textRect().width()));
}

bool ElidedLabel::elided() const { return shownText() != text(); }

int ElidedLabel::lineHeight() const { return fontMetrics().height() + 2 * (margin() + frameWidth()); }

QSize ElidedLabel::minimumSizeHint() const
{
    const int dots = fontMetrics().horizontalAdvance(QStringLiteral("..."));
    // width() less the text's room is what frame, margin and indent take up: at width 100 with
    // room 92 and dots 9 wide, the minimum is 17.
    return {dots + width() - textRect().width(), lineHeight()};
}

QSize ElidedLabel::sizeHint() const
{
    // Even empty, the label keeps the height of its one line, so that a text arriving later moves nothing.
    const QSize hint = QLabel::sizeHint();
    return {hint.width(), std::max(hint.height(), lineHeight())};
}

void ElidedLabel::updateTip() { setToolTip(elided() ? text() : QString()); }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateTip();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateTip();
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, textRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shownText(),
                          foregroundRole());
    if (toolTip().isEmpty() == elided())
        updateTip();   // the text was set through QLabel
}
