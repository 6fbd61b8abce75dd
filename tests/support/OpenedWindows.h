#pragma once
// A window as the program opens it: the checks of UiChecks.h at the size it opened with, and that size itself
// (its layout's size hint, inside the screen's free area). Every dialog checked here with a parent, as the
// program opens them, is noted in the test output ("opened-dialogs/<class>.txt", one line per opening) for the
// test that every dialog class of the program is checked so; its picture is kept in the test output (on an X
// server, its x11-<size>/ folder) as "opened-<class>-<platform>-<screen>.png".
#include "TestEnv.h"
#include "UiChecks.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace opened_windows {

// A window that opened smaller than its layout asks for while the screen had room, or that lies partly off the
// screen's free area.
inline QStringList openingProblems(const QWidget& w)
{
    QStringList found;
    QScreen* screen = w.screen();
    if (!w.isWindow() || !screen)
        return found;
    const QRect room = screen->availableGeometry();
    const QRect outer = w.frameGeometry();
    const QSize frame = outer.size() - w.size();
    if (const QLayout* layout = w.layout()) {
        QSize want = layout->totalSizeHint();
        if (layout->hasHeightForWidth())
            want.setHeight(layout->totalHeightForWidth(want.width()));
        want = want.boundedTo(room.size() - frame).boundedTo(w.maximumSize());
        if (w.width() < want.width() || w.height() < want.height())
            found << QStringLiteral("it opened at %1x%2, below its layout's size hint %3x%4")
                         .arg(w.width())
                         .arg(w.height())
                         .arg(want.width())
                         .arg(want.height());
    }
    if (!room.contains(outer))
        found << QStringLiteral("it lies partly off the screen's free area (%1,%2 %3x%4)")
                     .arg(outer.x())
                     .arg(outer.y())
                     .arg(outer.width())
                     .arg(outer.height());
    return found;
}

inline QString screenTag()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    return QStringLiteral("%1-%2x%3").arg(QGuiApplication::platformName()).arg(size.width()).arg(size.height());
}

inline QString testName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name())
                : QString();
}

// The note that a dialog class was checked as the program opens it.
inline void noteChecked(const QWidget& w)
{
    const QString folder = QStringLiteral(DRAVIK_TEST_OUTPUT "/opened-dialogs/");
    QDir().mkpath(folder);
    QFile note(folder + QString::fromLatin1(w.metaObject()->className()) + QStringLiteral(".txt"));
    if (note.open(QIODevice::WriteOnly | QIODevice::Append))
        note.write((testName() + QLatin1Char(' ') + screenTag() + QLatin1Char('\n')).toUtf8());
}

// The picture of a window, written whole or not at all (tests running side by side may write the same one). On a
// real X server it is what the server shows where the window lies, frame and all.
inline void savePicture(QWidget& w, const QString& file)
{
    QPixmap picture;
    if (w.isWindow() && QGuiApplication::platformName() == QLatin1String("xcb") && w.screen()) {
        (void)QTest::qWaitForWindowExposed(&w, 2000);
        QApplication::processEvents();
        const QRect frame = w.frameGeometry();
        picture = w.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (picture.isNull())
        picture = w.grab();
    QSaveFile out(TestEnv::outputFolder() + file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    ASSERT_TRUE(picture.save(&out, "PNG")) << file.toStdString();
    ASSERT_TRUE(out.commit()) << file.toStdString();
}

// Everything a person would see wrong in a window the program has just opened, as one test failure.
inline void expectOpenedWhole(QWidget& w, const ui_checks::Options& o = {})
{
    const QString name = QString::fromLatin1(w.metaObject()->className());
    const QStringList found = openingProblems(w) + ui_checks::problems(w, o);
    EXPECT_TRUE(found.isEmpty()) << name.toStdString() << " \"" << w.windowTitle().toStdString()
                                 << "\" as opened: " << ui_checks::text(found);
    if (qobject_cast<const QDialog*>(&w) && w.parentWidget())
        noteChecked(w);
    savePicture(w, QStringLiteral("opened-%1-%2.png").arg(name, screenTag()));
}

// A window the program shows without waiting for it (a tool window, a find box): the first visible window of type
// T once it shows, checked as it opened; null (and the test fails) when none shows within `timeoutMs`.
template <class T>
T* expectShownWhole(int timeoutMs = 5000, const ui_checks::Options& o = {})
{
    T* found = nullptr;
    auto look = [&found] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                found = t;
        return found != nullptr;
    };
    if (!QTest::qWaitFor(look, timeoutMs)) {
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " showed";
        return nullptr;
    }
    QApplication::processEvents();
    expectOpenedWhole(*found, o);
    return found;
}

// While it lives, checks every window of type T the program shows, as it opened: for a window shown and closed
// again within one command (a progress box), which no answer or wait can reach.
template <class T>
class WatchOpened : public QObject {
public:
    WatchOpened() { QApplication::instance()->installEventFilter(this); }
    int checked() const { return checked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* t = qobject_cast<T*>(watched); t && t->isWindow()) {
                // Once the show is over: laid out, fitted and placed.
                QTimer::singleShot(0, this, [this, shown = QPointer<T>(t)] {
                    if (shown && shown->isVisible()) {
                        expectOpenedWhole(*shown);
                        ++checked_;
                    }
                });
            }
        return false;
    }

private:
    int checked_ = 0;
};

}   // namespace opened_windows
