#include "common/ui/MoreBelowCue.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {
class Cue : public QLabel {
public:
    explicit Cue(QScrollArea* area) : QLabel(area), area_(area)
    {
        setObjectName(QStringLiteral("MoreBelowCue"));
        setText(QStringLiteral("\u25BC More options below"));
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
        QScrollBar* bar = area->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, &Cue::follow);
        connect(bar, &QScrollBar::rangeChanged, this, &Cue::follow);
        area->viewport()->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == area_->viewport() && event->type() == QEvent::Resize)
            follow();
        return QLabel::eventFilter(watched, event);
    }
    void mousePressEvent(QMouseEvent*) override
    {
        QScrollBar* bar = area_->verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep());
    }

private:
    void follow()
    {
        const QScrollBar* bar = area_->verticalScrollBar();
        const bool more = bar->maximum() > 0 && bar->value() < bar->maximum();
        const QRect view = area_->viewport()->geometry();
        const int h = fontMetrics().height() + 6;
        const int w = std::min(view.width(), fontMetrics().horizontalAdvance(text()) + 24);
        setGeometry(view.left() + (view.width() - w) / 2, view.bottom() - h + 1, w, h);
        setVisible(more);
        raise();
    }

    QScrollArea* area_;
};
}

QLabel* AddMoreBelowCue(QScrollArea* area) { return new Cue(area); }
