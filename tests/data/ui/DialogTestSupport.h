#pragma once
// Driving modal dialogs offscreen; what a person would see in them is checked by UiChecks.h.
#include "TestEnv.h"
#include "UiChecks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace dialogtest {

// Runs `act` on the first modal dialog of type T once it is up (within 5 s); the test fails when none comes.
template <class T>
void onModal(std::function<void(T&)> act)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            act(*d);
            return;
        }
        if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " came up";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        }
    });
    timer->start();
}

// The text of a PDF, with its layout kept.
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}   // namespace dialogtest
