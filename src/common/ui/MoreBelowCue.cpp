/*
 * Lays a clickable hint over the foot of a scroll area while its vertical bar is short of the end.
 * follow() alone places it and shows or hides it; it runs at construction, when the bar's value or
 * range changes, and when the viewport is resized. A press only moves the bar, and the bar's own
 * signal then brings follow() round again.
 */
#include "common/ui/MoreBelowCue.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {
class Cue : public QLabel {
public:
    explicit Cue(QScrollArea* area) : QLabel(area), viewport_(area->viewport()), bar_(area->verticalScrollBar())
    {
        setObjectName(QStringLiteral("MoreBelowCue"));
        setText(QStringLiteral("\u25BC More options below"));
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
        connect(bar_, &QScrollBar::valueChanged, this, &Cue::follow);
        connect(bar_, &QScrollBar::rangeChanged, this, &Cue::follow);
        viewport_->installEventFilter(this);
        // No signal reports the state the bar already has, so the first placing is done by hand.
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The viewport and the bar are held apart from the area: the viewport is still resized while the area
        // is being destroyed, when no member of the area may be called.
        if (watched == viewport_ && event->type() == QEvent::Resize)
            follow();
        return QLabel::eventFilter(watched, event);
    }
    void mousePressEvent(QMouseEvent*) override
    {
        // setValue() keeps to the bar's range, so a last step shorter than a page stops at the
        // end.
        if (bar_)
            bar_->setValue(bar_->value() + bar_->pageStep());
    }

private:
    void follow()
    {
        if (!bar_ || !viewport_)
            return;
        const bool more = bar_->maximum() > 0 && bar_->value() < bar_->maximum();
        const QRect view = viewport_->geometry();
        const int h = fontMetrics().height() + 6;
        const int w = std::min(view.width(), fontMetrics().horizontalAdvance(text()) + 24);
        // QRect::bottom() is the last row inside, hence the + 1: a view from 0 to 199 and a height
        // of 20 put the hint at 180, covering rows 180 to 199.
        setGeometry(view.left() + (view.width() - w) / 2, view.bottom() - h + 1, w, h);
        setVisible(more);
        raise();
    }

    QPointer<QWidget> viewport_;
    QPointer<QScrollBar> bar_;
};
}

QLabel* AddMoreBelowCue(QScrollArea* area) { return new Cue(area); }
