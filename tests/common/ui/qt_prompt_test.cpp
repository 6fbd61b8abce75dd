// The program's own prompt and launcher: every answer the prompt offers, given by clicking its button in a real
// message box, comes back as the answer the caller asked for; a written file no program takes is told.
#include "EventLoopWait.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"
#include "common/platform/ui/QtPrompt.h"
#include "common/ui/TextFileWindow.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using test_support::ModalAnswer;

namespace {

// What the user reads on each answer's button.
QString captionOf(MsgButton b)
{
    switch (b) {
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancel");
    case mbYes: return QStringLiteral("Yes");
    case mbNo: return QStringLiteral("No");
    case mbAbort: return QStringLiteral("Abort");
    case mbRetry: return QStringLiteral("Retry");
    case mbIgnore: return QStringLiteral("Ignore");
    case mbYesToAll: return QStringLiteral("Yes to All");
    case mbNoToAll: return QStringLiteral("No to All");
    case mbAll: return QStringLiteral("All");
    case mbNone: break;
    }
    return {};
}

QString shownText(const QAbstractButton* b) { return b->text().remove(QLatin1Char('&')); }

std::vector<MsgButton> answersIn(MsgButtons buttons)
{
    std::vector<MsgButton> out;
    for (MsgButton b : {mbOK, mbCancel, mbYes, mbNo, mbAbort, mbRetry, mbIgnore, mbYesToAll, mbNoToAll, mbAll})
        if (buttons & b)
            out.push_back(b);
    return out;
}

// The button sets the program asks with, and one that offers both "all" answers; together every answer.
struct Offer {
    const char* what;
    MsgButtons buttons;
    MsgButton escape;   // the answer of Escape
};
const Offer Offers[] = {
    {"the filter's and the game deletion's question", mbYesNoCancel | mbAll, mbCancel},
    {"a wrong line of a system file", mbYes | mbNo | mbAll, mbNo},
    {"the matches found and a wrong number in the draws", mbYes | mbNo | mbYesToAll, mbNo},
    {"yes or no", mbYesNo, mbNo},
    {"OK or cancel", mbOKCancel, mbCancel},
    {"abort, retry, ignore", mbAbort | mbRetry | mbIgnore, mbAbort},
    {"both all answers and no to all", mbYes | mbNo | mbYesToAll | mbNoToAll | mbAll, mbNo},
};

}   // namespace

TEST(QtPrompt, EveryButtonClickedAnswersItsOwnAnswer)
{
    QtPrompt prompt;
    for (const Offer& offer : Offers) {
        SCOPED_TRACE(offer.what);
        for (MsgButton wanted : answersIn(offer.buttons)) {
            SCOPED_TRACE(captionOf(wanted).toStdString());
            ModalAnswer<QMessageBox> click([&](QMessageBox& box) {
                QStringList texts;
                QAbstractButton* target = nullptr;
                for (QAbstractButton* b : box.buttons()) {
                    texts << shownText(b);
                    if (shownText(b) == captionOf(wanted))
                        target = b;
                }
                // One button per answer offered, each with its own caption.
                EXPECT_EQ(texts.size(), int(answersIn(offer.buttons).size())) << texts.join(u'|').toStdString();
                EXPECT_EQ(texts.size(), QSet<QString>(texts.begin(), texts.end()).size());
                if (!target) {
                    ADD_FAILURE() << "no button " << captionOf(wanted).toStdString() << " in "
                                  << texts.join(u'|').toStdString();
                    box.done(0);   // ends the box all the same
                    return;
                }
                QTest::mouseClick(target, Qt::LeftButton);
            });
            EXPECT_EQ(prompt.ask(MsgKind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("Question?"),
                                 offer.buttons, answersIn(offer.buttons).front()),
                      wanted);
            EXPECT_TRUE(click.answered());
        }
        ModalAnswer<QMessageBox> escape([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(prompt.ask(MsgKind::Warning, QStringLiteral("Confirm"), QStringLiteral("Question?"), offer.buttons,
                             mbNone),
                  offer.escape);
        EXPECT_TRUE(escape.answered());
    }
}

// The default answer is the button Enter presses; a message has its OK.
TEST(QtPrompt, EnterGivesTheDefaultAndAMessageHasOK)
{
    QtPrompt prompt;
    for (MsgButton preset : {mbAll, mbYes, mbNo, mbCancel}) {
        SCOPED_TRACE(captionOf(preset).toStdString());
        ModalAnswer<QMessageBox> enter([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        EXPECT_EQ(prompt.ask(MsgKind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("Remove?"),
                             mbYesNoCancel | mbAll, preset),
                  preset);
    }
    ModalAnswer<QMessageBox> ok([](QMessageBox& box) {
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(shownText(box.buttons().front()), QStringLiteral("OK"));
        EXPECT_EQ(box.text(), QStringLiteral("Done."));
        QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
    });
    prompt.message(MsgKind::Information, QStringLiteral("Information"), QStringLiteral("Done."));
    EXPECT_TRUE(ok.answered());
}

// --- The program's launcher: a written file that no program takes is told, also when the desktop's opener
// (xdg-open) says so only by its exit.

namespace {

// A desktop whose only programs are those in a folder of the test's own, while it lives.
class OwnPath {
public:
    OwnPath()
        : before_(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder_.path()));
    }
    ~OwnPath() { qputenv("PATH", before_); }
    // An xdg-open that writes what it was given beside itself and exits with `exitCode`.
    void opener(int exitCode)
    {
        const QString path = folder_.filePath(QStringLiteral("xdg-open"));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$1\" > \"$0.given\"\nexit " + QByteArray::number(exitCode) + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
    QString given() const
    {
        QFile f(folder_.filePath(QStringLiteral("xdg-open.given")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir folder_;
    QByteArray before_;
};

bool openerRuns() { return !QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }

}   // namespace

TEST(QtLauncher, AWrittenFileNoProgramTakesIsTold)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Multi-System_Lotto.csv"));
    QtLauncher launcher;
    struct Case {
        const char* desktop;
        int opener;   // -1: no xdg-open
        bool told;
    };
    for (const Case& c : {Case{"xdg-open finds no program", 3, true}, Case{"xdg-open opens it", 0, false},
                          Case{"no xdg-open and no browser", -1, true}}) {
        SCOPED_TRACE(c.desktop);
        OwnPath path;
        if (c.opener >= 0)
            path.opener(c.opener);
        int told = 0;
        launcher.openWrittenFile(file, [&told] { ++told; });
        ASSERT_TRUE(test_support::waitFor([] { return !openerRuns(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(told, c.told ? 1 : 0);
        if (c.opener >= 0) {
            EXPECT_EQ(path.given(), QUrl::fromLocalFile(file).toString());
        }
    }
}

// A long report shown in the program's window: its beginning, whole lines, and the window says so.
TEST(TextFileWindow, ALongFileShowsItsBeginning)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("FilterFailures.txt"));
    QByteArray text;
    for (int r = 1; text.size() < 3 * (1 << 20); ++r)
        text += "Row: " + QByteArray::number(r) + " [01,02,03,04,05,06] : Failed on Sum!  [Sum = 21]\r\n";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    RecordingLauncher launcher;
    launcher.opens = false;
    QWidget owner;
    OpenOrShowTextFile(QStringLiteral("FilterFailures.txt"), file, &owner);
    TTextFileWindow* window = owner.findChild<TTextFileWindow*>();
    ASSERT_NE(window, nullptr);
    const QString shown = window->textView()->toPlainText();
    EXPECT_GT(shown.size(), 1 << 19);
    EXPECT_LE(shown.size(), 1 << 20);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("[Sum = 21]\n")));
    EXPECT_TRUE(QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).startsWith(shown));
    EXPECT_EQ(window->whereLabel()->text(), QStringLiteral("Saved as ") + QDir::toNativeSeparators(file) +
                                                QStringLiteral("\nShown here: its beginning."));
    window->close();
}

// Shown while a modal window runs (the filter of the multi-system window), the report's window takes the user's
// clicks: it is not blocked behind that window.
TEST(TextFileWindow, ShownUnderAModalWindowItsCloseButtonWorks)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("FilterFailures.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Row: 1 [01,02,03,04,05,06] : Failed on Sum!  [Sum = 21]\r\n");
    f.close();
    RecordingLauncher launcher;
    launcher.opens = false;
    QWidget main;   // the main window, which owns the filter's dialog
    main.show();
    QDialog modal(&main);
    bool closed = false;
    ModalAnswer<QDialog> whileModal([&](QDialog& shown) {
        OpenOrShowTextFile(QStringLiteral("FilterFailures.txt"), file, &main);
        TTextFileWindow* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TTextFileWindow*>(w); t && t->isVisible())
                window = t;
        if (window) {
            QPointer<TTextFileWindow> watch(window);
            // Through the window system, as a user's click comes: a window blocked by a modal one drops it.
            QPushButton* close = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              close->mapTo(window, close->rect().center()));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            closed = !watch || !watch->isVisible();
            if (watch)
                watch->deleteLater();
        }
        EXPECT_NE(window, nullptr);
        shown.accept();
    });
    modal.exec();
    EXPECT_TRUE(closed);
}
