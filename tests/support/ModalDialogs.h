#pragma once
// Answering the modal dialogs a test opens: a modal dialog runs its own event loop, so the answer is set up
// before the command that opens it and runs from a timer inside that loop. Before it is answered, the dialog is
// checked as it opened (OpenedWindows.h).
#include "OpenedWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace test_support {

// Checks the first modal dialog of type T that comes up (looked for every 10 ms) and runs `act` on it, once. The
// test fails when none comes within `timeoutMs`; the window that is modal then is closed so that the test goes
// on. Held in a variable, the answer stops looking when it goes out of scope.
template <class T>
class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(std::function<void(T&)> act, int timeoutMs = 5000)
        : act_(std::move(act)), timeoutMs_(timeoutMs)
    {
        clock_.start();
        connect(&timer_, &QTimer::timeout, this, &ModalAnswer::look);
        timer_.start(10);
    }

    bool answered() const { return answered_; }
    // For an answer made with new: it deletes itself once it has answered or given up.
    void deleteWhenDone() { deleteWhenDone_ = true; }

private:
    void look()
    {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer_.stop();
            answered_ = true;
            opened_windows::expectOpenedWhole(*d);
            act_(*d);
        } else if (clock_.elapsed() > timeoutMs_) {
            timer_.stop();
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " came up";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        } else {
            return;
        }
        if (deleteWhenDone_)
            deleteLater();
    }

    std::function<void(T&)> act_;
    int timeoutMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool answered_ = false;
    bool deleteWhenDone_ = false;
};

// The same, for a dialog that a command opens after the caller has returned: the answer lives until it has
// answered or given up.
template <class T>
void onModal(std::function<void(T&)> act, int timeoutMs = 5000)
{
    (new ModalAnswer<T>(std::move(act), timeoutMs))->deleteWhenDone();
}

}   // namespace test_support
