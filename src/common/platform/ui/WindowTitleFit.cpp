#include "common/platform/ui/WindowTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>

namespace {
// The window's icon, its minimise, maximise and close buttons and the frame's padding.
constexpr int TitleBarChrome = 4 * 26 + 20;

// Only ever widens a dialog once it shows: before show() a window has no size of its own (a widget with a parent
// starts at 100 x 30), and a resize then would keep show() from giving it its layout's size. No minimum is set:
// the layout's stays the window's.
class TitleFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
            return false;
        auto* w = qobject_cast<QDialog*>(watched);
        // The main window lays itself out from its own design size; dialogs and tool windows are widened.
        if (!w || !w->isWindow() || !w->isVisible())
            return false;
        const QRect room = w->screen() ? w->screen()->availableGeometry() : QRect();
        QSize size = w->size();
        // Qt gives a window shown without a size of its own at most two thirds of the screen: a dialog gets its
        // layout's size hint as far as the screen's free area goes.
        if (event->type() == QEvent::Show && !w->testAttribute(Qt::WA_Resized) && w->layout()) {
            QSize hint = w->layout()->totalSizeHint();
            if (w->layout()->hasHeightForWidth())
                hint.setHeight(w->layout()->totalHeightForWidth(hint.width()));
            if (room.isValid())
                hint = hint.boundedTo(room.size());
            size = size.expandedTo(hint);
        }
        if (!w->windowTitle().isEmpty()) {
            int need = TitleBarWidth(w->windowTitle());
            if (room.isValid())
                need = std::min(need, room.width());
            size.setWidth(std::max(size.width(), need));
        }
        size = size.boundedTo(w->maximumSize());
        if (size != w->size()) {
            // Qt's own sizing of the shown window is kept as such: a later show() sizes it again.
            const bool ownSize = w->testAttribute(Qt::WA_Resized);
            w->resize(size);
            w->setAttribute(Qt::WA_Resized, ownSize);
        }
        return false;
    }
};
}

int TitleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarChrome;
}

void PlaceInsideFreeArea(QWidget& window, QRect place, const QWidget& near)
{
    if (const QScreen* screen = near.screen()) {
        const QRect outer = window.frameGeometry(), inner = window.geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        const QRect room = screen->availableGeometry().marginsRemoved(frame);
        place.setSize(place.size().boundedTo(room.size()));
        place.moveRight(std::min(place.right(), room.right()));
        place.moveBottom(std::min(place.bottom(), room.bottom()));
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveTop(std::max(place.top(), room.top()));
    }
    window.setGeometry(place);
}

void KeepWindowTitlesWhole(QCoreApplication& app)
{
    static TitleFitter* fitter = nullptr;
    if (fitter)
        return;
    fitter = new TitleFitter(&app);
    app.installEventFilter(fitter);
}
