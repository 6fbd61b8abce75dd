/*
 * Keeps the whole text in full_ and gives QLabel only what fits the current width, worked out
 * again by refresh() after each new text or resize.
 */
#include "data/ui/ElidedLabel.h"

#include <QResizeEvent>

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    // With Ignored the layout may make the label narrower than sizeHint(), so a long text does not
    // force the window wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    full_ = text;
    refresh();
}

QString ElidedLabel::shownText() const
{
    const int room = std::max(0, contentsRect().width());
    return fontMetrics().elidedText(full_, Qt::ElideRight, room);
}

QSize ElidedLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

QSize ElidedLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(full_) + 2, fontMetrics().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::refresh()
{
    const QString shown = shownText();
    QLabel::setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}
