/*
 * Paints a shortened copy of full_ and renews it through refresh() when the text or the width
 * changes; full_ itself is never cut, so a wider label shows the hidden part again.
 */
#include "data/ui/ElidedTextLabel.h"

#include <QResizeEvent>

ElidedTextLabel::ElidedTextLabel(QWidget* parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
}

void ElidedTextLabel::setFullText(const QString& text)
{
    full_ = text;
    refresh();
}

QString ElidedTextLabel::shownText() const
{
    const int room = std::max(0, contentsRect().width());
    return fontMetrics().elidedText(full_, Qt::ElideRight, room);
}

QSize ElidedTextLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

QSize ElidedTextLabel::sizeHint() const
{
    // Two pixels to spare: a text 100 wide asks for 102 and is not shortened at its preferred
    // size.
    return {fontMetrics().horizontalAdvance(full_) + 2, fontMetrics().height()};
}

void ElidedTextLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedTextLabel::refresh()
{
    const QString shown = shownText();
    QLabel::setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}
