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

QMargins frameOf(const QWidget& w)
{
    const QRect outer = w.frameGeometry(), inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// `outer` moved, and shrunk where it must be, into `room`.
QRect keptInside(QRect outer, const QRect& room)
{
    outer.setSize(outer.size().boundedTo(room.size()));
    outer.moveRight(std::min(outer.right(), room.right()));
    outer.moveBottom(std::min(outer.bottom(), room.bottom()));
    outer.moveLeft(std::max(outer.left(), room.left()));
    outer.moveTop(std::max(outer.top(), room.top()));
    return outer;
}

// Sizes a dialog only once it shows: before show() a window has no size of its own (a widget with a parent starts
// at 100 x 30), and a resize then would keep show() from giving it its layout's size. No minimum is set: the
// layout's stays the window's, and resize() keeps to it.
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
        // The screen's free area, less the window's frame.
        QSize room;
        if (const QScreen* screen = w->screen())
            room = screen->availableGeometry().marginsRemoved(frameOf(*w)).size();
        QSize size = w->size();
        // Qt gives a window shown without a size of its own at most two thirds of the screen: a dialog gets its
        // layout's size hint as far as the screen's free area goes.
        if (event->type() == QEvent::Show && !w->testAttribute(Qt::WA_Resized) && w->layout()) {
            QSize hint = w->layout()->totalSizeHint();
            if (w->layout()->hasHeightForWidth())
                hint.setHeight(w->layout()->totalHeightForWidth(hint.width()));
            size = size.expandedTo(room.isValid() ? hint.boundedTo(room) : hint);
        }
        if (!w->windowTitle().isEmpty())
            size.setWidth(std::max(size.width(), TitleBarWidth(w->windowTitle())));
        // Never larger than the free area (a size taken from a larger window), unless its layout needs more.
        if (room.isValid())
            size = size.boundedTo(room);
        size = size.boundedTo(w->maximumSize());
        if (size != w->size()) {
            // Qt's own sizing of the shown window is kept as such: a later show() sizes it again.
            const bool ownSize = w->testAttribute(Qt::WA_Resized);
            w->resize(size);
            w->setAttribute(Qt::WA_Resized, ownSize);
        }
        if (event->type() == QEvent::Show)
            place(*w);
        return false;
    }

private:
    // Centred over its window (a window placed by the program, or shown before, stays where it is) with its whole
    // frame on the screen's free area; Qt's own centring leaves the frame's lower edge out of its count.
    static void place(QDialog& w)
    {
        const QScreen* screen = w.screen();
        if (!screen)
            return;
        QRect outer = w.geometry().marginsAdded(frameOf(w));
        if (!w.testAttribute(Qt::WA_Moved)) {
            const QWidget* over = w.parentWidget() ? w.parentWidget()->window() : nullptr;
            outer.moveCenter(over && over->isVisible() ? over->frameGeometry().center()
                                                       : screen->availableGeometry().center());
        }
        // Placed here, it is not placed again by QDialog's show.
        w.move(keptInside(outer, screen->availableGeometry()).topLeft());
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
        const QMargins frame = frameOf(window);
        place = keptInside(place.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame);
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
