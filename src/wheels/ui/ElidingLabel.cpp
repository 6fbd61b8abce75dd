/*
 * Draws a label's text cut to the width at hand and keeps the full text as tool tip while it is
 * cut. Painting checks the tip as well as resizing, since a new text need not change the size.
 */
#include "wheels/ui/ElidingLabel.h"

#include <QPainter>
#include <QStyle>

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Ignored makes layouts disregard the text's own width, so a long text cannot push the window
    // wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("...")) + 2 * margin(), hint.height()};
}

bool ElidingLabel::elided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

void ElidingLabel::updateTip() { setToolTip(elided() ? text() : QString()); }

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateTip();
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown, foregroundRole());
    // True when the tip and the cut disagree, so an ordinary repaint leaves the tip alone.
    if (toolTip().isEmpty() == elided())
        updateTip();   // the text changed since the last resize
}
