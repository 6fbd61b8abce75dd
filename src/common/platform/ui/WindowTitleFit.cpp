#include "common/platform/ui/WindowTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>

namespace {
// The window's icon, its minimise, maximise and close buttons and the frame's padding.
constexpr int TitleBarChrome = 4 * 26 + 20;

class TitleFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // The main window lays itself out from its own design size; dialogs and tool windows are widened.
        if (!w || !w->isWindow() || !qobject_cast<QDialog*>(w) || w->windowTitle().isEmpty())
            return false;
        int need = TitleBarWidth(w->windowTitle());
        if (QScreen* screen = w->screen())
            need = std::min(need, screen->availableGeometry().width());
        need = std::min(need, w->maximumWidth());
        if (w->width() < need) {
            w->setMinimumWidth(need);
            w->resize(need, w->height());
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

void KeepWindowTitlesWhole(QCoreApplication& app)
{
    static TitleFitter* fitter = nullptr;
    if (fitter)
        return;
    fitter = new TitleFitter(&app);
    app.installEventFilter(fitter);
}
