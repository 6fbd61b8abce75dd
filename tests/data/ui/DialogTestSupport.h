#pragma once
// Driving modal dialogs offscreen and checking what a person would see in them.
#include "TestEnv.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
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

inline bool isInternal(const QWidget* w)
{
    // The parts of compound controls lay themselves out.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QStatusBar*>(p))
            return true;
    return false;
}

// Visible children that overlap a visible sibling, and texts that do not get the room they need.
inline QStringList layoutProblems(QWidget* root)
{
    QStringList problems;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    auto nameOf = [](const QWidget* w) {
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            text = g->title();
        return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + text + QLatin1Char('"');
    };
    for (QWidget* w : all) {
        if (!w->isVisible() || w->isWindow() != (w == root) || isInternal(w))
            continue;
        QList<QWidget*> kids;
        for (QObject* o : w->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && k->isVisible() && !k->isWindow())
                kids << k;
        if (!qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QStatusBar*>(w))
            for (int i = 0; i < kids.size(); ++i)
                for (int j = i + 1; j < kids.size(); ++j)
                    if (kids[i]->geometry().intersects(kids[j]->geometry()))
                        problems << nameOf(kids[i]) + QStringLiteral(" overlaps ") + nameOf(kids[j]);
        if (w == root)
            continue;
        const QSize need = w->minimumSizeHint();
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + 1)
                problems << nameOf(w) + QStringLiteral(" is cut (wrapped)");
        } else if ((label || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) &&
                   (w->width() < need.width() || w->height() < need.height())) {
            problems << nameOf(w) + QStringLiteral(" is cut: %1x%2 < %3x%4")
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(need.width())
                                        .arg(need.height());
        }
    }
    return problems;
}

// Lays the window out at its size, checks it and leaves a picture for a person to look at.
inline void checkAndShoot(QWidget& w, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const QStringList problems = layoutProblems(&w);
    EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << ": " << problems.join(QStringLiteral("; ")).toStdString();
    const QString file = TestEnv::outputFolder() + name + QStringLiteral(".png");
    EXPECT_TRUE(w.grab().save(file)) << file.toStdString();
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
