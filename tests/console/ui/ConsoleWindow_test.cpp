/*
 * Drives the console window and its dialogs through their public controls and compares the result
 * with the history, the settings file, the marker files and a TraceServer. Most tests lay down the
 * show marker, configure a server or none, and start the console with CreateConsoleWindow, which
 * makes the window appear with the first line. Message boxes and file choices are answered by a
 * ScriptedPrompt, which has to exist before the click that needs it. Modal dialogs are answered by
 * code arranged before the call that opens them, since that call returns only after they close.
 */
#include "console/ConsoleTestSupport.h"

#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"
#include "console/ClnSocket.h"
#include "console/ui/DlgClSok.h"
#include "console/ui/FindTextDialog.h"
#include "console/ui/FrmOculoSight.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
TFrmOculoSight* consoleWindow()
{
    // A window handed to deleteLater exists until this event is delivered. Sending it first keeps
    // a closed window from being found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFrmOculoSight* found = nullptr;
    // The list holds hidden windows too, so a window that was only closed from view is still
    // found.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TFrmOculoSight*>(w)) {
            EXPECT_EQ(found, nullptr) << "more than one console window";
            found = form;
        }
    return found;
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

class ConsoleWindowTest : public ConsoleFixture {
protected:
    // Returns null when the start opened no window, so callers check it before use.
    TFrmOculoSight* startWithWindow()
    {
        ConsoleStart(CreateConsoleWindow);
        return consoleWindow();
    }
};

TEST_F(ConsoleWindowTest, FirstLineOpensTheWindowAndLinesShowItAgainAfterClose)
{
    marker(kShowMarker);
    configureServer(QString(), 1313, QString());
    TFrmOculoSight* window = startWithWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), ConsoleTitle());
    EXPECT_TRUE(window->MemOculo->toPlainText().contains(QStringLiteral("OculoSight initialized! [")));

    // Closing this way only hides the window: the next line shows it again, and consoleWindow()
    // still finds the same object.
    window->CloseClick();
    EXPECT_FALSE(window->isVisible());
    ConsoleWrite(QStringLiteral("again"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->MemOculo->toPlainText().endsWith(QStringLiteral("again")));
    EXPECT_EQ(consoleWindow(), window);
}

TEST_F(ConsoleWindowTest, SettingsSurviveARestart)
{
    marker(kShowMarker);
    configureServer(QString(), 1313, QString());
    TFrmOculoSight* window = startWithWindow();
    ASSERT_NE(window, nullptr);
    // The changes are made on the controls alone. The test never saves them itself; ending the
    // console has to do that.
    window->mnWordWrap->setChecked(false);
    window->mnBarBottom->setChecked(false);
    window->mnWriteToShowFile->setChecked(true);
    window->mnDispCLKTimes->setChecked(false);
    QFont font = window->MemOculo->font();
    font.setBold(true);
    font.setPointSize(11);
    window->MemOculo->setFont(font);
    window->move(30, 40);
    window->resize(600, 300);
    ConsoleWrite(QStringLiteral("traced line"));
    // Ends the console as at program exit, which stores the settings, writes the show file and
    // removes the window.
    ConsoleEnd();
    EXPECT_EQ(consoleWindow(), nullptr);

    const QString ini = fileText(settingsFile());
    for (const char* value : {"WordWrap=0", "BarBottom=0", "WriteToFile=1", "DispCLKTimes=0", "DispAllEdits=1",
                              "FStyle=fsBold", "FontSize=11", "Top=40", "Left=30", "Width=600", "Height=300",
                              "BackGround=16777215"})
        EXPECT_TRUE(ini.contains(QString::fromLatin1(value))) << value << "\n" << ini.toStdString();
    // "Write To Show File": the marker holds the history and still switches the console on.
    const QString shown = fileText(TestEnv::home() + kShowMarker);
    EXPECT_TRUE(shown.contains(QStringLiteral("traced line\r\n")));
    // The closing line is in the file as well, so the history is written only after that line has
    // been logged.
    EXPECT_TRUE(shown.contains(QStringLiteral("Client window is closed for good! [")));

    // The second start has nothing but the settings file to go by, so what is checked below has
    // been read back from it.
    window = startWithWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->mnWordWrap->isChecked());
    EXPECT_EQ(window->MemOculo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(window->mnBarBottom->isChecked());
    // With BarBottom off the button bar is the first item of the layout, above the text.
    EXPECT_EQ(window->layout()->indexOf(window->PnlBar), 0);
    EXPECT_TRUE(window->mnWriteToShowFile->isChecked());
    EXPECT_TRUE(window->WriteToShowFile);
    EXPECT_FALSE(window->mnDispCLKTimes->isChecked());
    EXPECT_TRUE(window->MemOculo->font().bold());
    EXPECT_EQ(window->MemOculo->font().pointSize(), 11);
    EXPECT_EQ(window->pos(), QPoint(30, 40));
    EXPECT_EQ(window->size(), QSize(600, 300));
}

TEST_F(ConsoleWindowTest, StoredPlaceOffTheScreenAndStyleTextAreRead)
{
    marker(kShowMarker);
    configureServer(QString(), 1313, QString());
    RegSettings reg(settingsFile());
    // A Top below the screen becomes half the screen's height and a negative Left becomes 0. On a
    // screen 1080 high the window opens at (0, 540).
    reg.WriteInteger({kConsoleWindowSection}, QStringLiteral("Top"), 5000);
    reg.WriteInteger({kConsoleWindowSection}, QStringLiteral("Left"), -20);
    reg.WriteString({kConsoleWindowSection}, QStringLiteral("FStyle"), QStringLiteral("FSBOLD,fsitalic"));
    // The console opens the file on its own, so the values are flushed before it starts.
    reg.sync();
    TFrmOculoSight* window = startWithWindow();
    ASSERT_NE(window, nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(window->pos(), QPoint(0, screen.height() / 2));
    EXPECT_TRUE(window->MemOculo->font().bold());
    EXPECT_TRUE(window->MemOculo->font().italic());
    EXPECT_FALSE(window->MemOculo->font().underline());
}

TEST_F(ConsoleWindowTest, ClosingForGoodRenamesTheMarkerAndTheClientGoesOn)
{
    TraceServer server;
    marker(kShowMarker);
    // The rename finds its target name already taken and must replace that file without asking or
    // complaining.
    marker(kShowMarkerRenamed, "left by an earlier close");
    configureServer(QStringLiteral("127.0.0.1"), server.port());
    // QPointer turns null when the window is deleted, so the test can check that it is really gone
    // and not just hidden.
    QPointer<TFrmOculoSight> window = startWithWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));

    ScriptedPrompt prompt;
    window->CloseForGoodClick();
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_FALSE(exists(kShowMarker));
    EXPECT_TRUE(exists(kShowMarkerRenamed));
    EXPECT_FALSE(ConsoleWindowOn());
    EXPECT_EQ(consoleWindow(), nullptr);
    // This holds only because consoleWindow() above has delivered the deferred delete.
    EXPECT_TRUE(window.isNull());

    // Without the window the client must go on: this line opens no new window but still reaches
    // the server.
    ConsoleWrite(QStringLiteral("after close"));
    EXPECT_EQ(consoleWindow(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return server.received(QStringLiteral("after close")); }));
    EXPECT_GE(indexStartingWith(server.lines(), QStringLiteral("Client window is closed for good! [")), 0);
}

TEST_F(ConsoleWindowTest, ClosingForGoodThatCannotRenameSaysWhereAndStillCloses)
{
    marker(kShowMarker);
    configureServer(QString(), 1313, QString());
    // A folder with something in it stands under the target name, so the rename cannot succeed.
    QDir(TestEnv::home()).mkpath(kShowMarkerRenamed + QStringLiteral("/inside"));
    QPointer<TFrmOculoSight> window = startWithWindow();
    ASSERT_NE(window, nullptr);

    ScriptedPrompt prompt;
    window->CloseForGoodClick();
    // The failed rename is reported once, with one beep, and the folder is named so that the user
    // can rename the file by hand.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Could not Close for good!.\r\nMust rename/delete the "
                                                         "\"ShowMsg.txt\" file in \"") +
                                             TestEnv::home() + '"');
    EXPECT_EQ(prompt.beeps(), 1);
    // The failure concerns only the file: for the running program the window is closed all the
    // same.
    EXPECT_FALSE(ConsoleWindowOn());
    EXPECT_TRUE(window.isNull() || consoleWindow() == nullptr);
}

TEST_F(ConsoleWindowTest, SocketDialogWithoutServerStopsTheClient)
{
    TraceServer server;
    marker(kShowMarker);
    configureServer(QStringLiteral("127.0.0.1"), server.port());
    TFrmOculoSight* window = startWithWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));

    QString shownAddress;
    QString shownPort;
    // The click below blocks in the dialog's own event loop. The timer is set first and fires
    // inside that loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TDlgClSok*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Socket Configuration"));
        // Copied out here, because the dialog cannot be relied on after the click has returned.
        shownAddress = dialog->edAddress->text();
        shownPort = dialog->edPort->text();
        // With both fields empty there is no server, which drops the live connection and leaves
        // the client in kStateNoServer.
        dialog->edAddress->clear();
        dialog->edHost->clear();
        dialog->OKBtn->click();
    });
    window->ClientServerConfigClick();

    EXPECT_EQ(shownAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(shownPort, QString::number(server.port()));
    EXPECT_EQ(ConsoleConnectionState(), kStateNoServer);
    // After a lost connection a new line would reconnect. Here the server was taken away on
    // purpose, so the socket must stay unconnected.
    ConsoleWrite(QStringLiteral("more"));
    EXPECT_EQ(ConsoleSocket()->state(), QAbstractSocket::UnconnectedState);
    const RegSettings reg(settingsFile());
    // The default "?" would show up if the entry were missing, so this proves that an empty value
    // was stored.
    EXPECT_EQ(reg.ReadString({kConsoleSocketSection}, QStringLiteral("Address"), QStringLiteral("?")), QString());
    EXPECT_EQ(reg.ReadString({kConsoleSocketSection}, QStringLiteral("Host"), QStringLiteral("?")), QString());
    EXPECT_GE(indexStartingWith(ConsoleHistoryLines(), QStringLiteral("Disconnected from : 127.0.0.1 [")), 0);
}

// The window and its server dialog as they open: every control whole, the text at the desktop's size.
TEST_F(ConsoleWindowTest, WindowAndSocketDialogOpenWithNothingCut)
{
    marker(kShowMarker);
    configureServer(QString(), 1313, QString());
    // A stored size below what the button bar needs (the default is 440 x 290) gives way to the bar.
    RegSettings reg(settingsFile());
    reg.WriteInteger({kConsoleWindowSection}, QStringLiteral("Width"), 200);
    reg.sync();
    TFrmOculoSight* window = startWithWindow();
    ASSERT_NE(window, nullptr);
    // Lets the layout settle before the sizes are measured.
    QApplication::processEvents();
    EXPECT_GE(window->width(), window->layout()->totalMinimumSize().width());
    EXPECT_GE(window->MemOculo->font().pointSizeF(), QApplication::font().pointSizeF());
    ui_checks::expectReadable(*window, {}, "console window");
    ui_checks::save(*window, QStringLiteral("console_window.png"));

    bool answered = false;
    // Set up before the click, which does not return until the dialog is closed. The callback
    // therefore has to close it with Cancel.
    test_support::ModalAnswer<TDlgClSok> answer([&](TDlgClSok& d) {
        answered = true;
        // At the size it opens with: as big as its controls need, no smaller.
        EXPECT_EQ(d.size(), d.sizeHint());
        // The address field must hold the longest dotted IPv4 address without scrolling.
        EXPECT_GE(d.edAddress->width(), d.edAddress->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")));
        ui_checks::expectReadable(d, {}, "socket dialog");
        ui_checks::save(d, QStringLiteral("socket_dialog.png"));
        d.CancelBtn->click();
    });
    window->ClientServerConfigClick();
    // The checks in the callback count only if it ran, so a dialog that never opened fails here.
    EXPECT_TRUE(answered);
}

TEST_F(ConsoleWindowTest, SaveClearAndFind)
{
    marker(kShowMarker);
    configureServer(QString(), 1313, QString());
    TFrmOculoSight* window = startWithWindow();
    ASSERT_NE(window, nullptr);
    ConsoleWrite(QStringLiteral("alpha"));
    ConsoleWrite(QStringLiteral("beta ALPHA"));

    ScriptedPrompt prompt;
    // Finds "alpha" of the first line and selects it. The second search starts after that
    // selection and, ignoring case, finds "ALPHA" in "beta ALPHA". The third finds nothing more:
    // it does not start again from the top but beeps and returns false.
    EXPECT_TRUE(window->FindNext(QStringLiteral("alpha")));
    const int first = window->MemOculo->textCursor().selectionStart();
    EXPECT_TRUE(window->FindNext(QStringLiteral("alpha")));   // on after the selection, any case
    EXPECT_GT(window->MemOculo->textCursor().selectionStart(), first);
    EXPECT_EQ(window->MemOculo->textCursor().selectedText(), QStringLiteral("ALPHA"));
    EXPECT_FALSE(window->FindNext(QStringLiteral("alpha")));
    EXPECT_EQ(prompt.beeps(), 1);

    const QString path = TestEnv::home() + QStringLiteral("trace.txt");
    // Answers the file dialog that SaveClick opens, so it has to be given first.
    prompt.expectSaveFile(path);
    // Taken before the save, to show that saving neither adds to the history nor empties it.
    const QStringList before = ConsoleHistoryLines();
    window->SaveClick();
    const QStringList saved = fileText(path).split(QStringLiteral("\r\n"));
    ASSERT_GE(saved.size(), 2);
    EXPECT_TRUE(saved[0].startsWith(QStringLiteral("Debugging Text - ") + window->windowTitle() + QStringLiteral(" [")));
    // Element 0 is the heading, so the history starts at 1. The length is given because the split
    // leaves an empty part after the last line end.
    EXPECT_EQ(saved.mid(1, before.size()), before);
    EXPECT_EQ(ConsoleHistoryLines(), before);

    // Clears the shown text and the history together; otherwise a later save would bring the
    // cleared lines back.
    window->ClearClick();
    EXPECT_TRUE(window->MemOculo->toPlainText().isEmpty());
    EXPECT_TRUE(ConsoleHistoryLines().isEmpty());
}
TEST_F(ConsoleWindowTest, WithTheWindowOnALostServerIsTriedAgainByTheNextLine)
{
    TraceServer server;
    marker(kShowMarker);
    configureServer(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_NE(startWithWindow(), nullptr);
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));
    server.dropAll();
    // The loss must be noticed before the next line is written, as only then does that line start
    // a new connection.
    ASSERT_TRUE(WaitFor([] { return ConsoleConnectionState() == kStateNotConnected; }));
    ConsoleWrite(QStringLiteral("during the outage"));
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));
    ConsoleWrite(QStringLiteral("back"));
    ASSERT_TRUE(WaitFor([&] { return server.received(QStringLiteral("back")); }));
    // Looks at the second connection alone, numbered 1: the line that caused the reconnection is
    // sent over it once, neither lost nor repeated.
    EXPECT_EQ(server.lines(1).count(QStringLiteral("during the outage")), 1);
}
}

// The console's find box as its button opens it, and its Find Next.
using DialogsAsOpened = ConsoleWindowTest;
TEST_F(DialogsAsOpened, TheConsoleFindBox)
{
    marker(kShowMarker);
    configureServer(QString(), 1313, QString());
    TFrmOculoSight* window = startWithWindow();
    ASSERT_NE(window, nullptr);
    ConsoleWrite(QStringLiteral("alpha beta"));
    ScriptedPrompt prompt;
    // The click returns with the find box still open, so the test can go on working in it and in
    // the console window.
    window->btnFind->click();
    FindTextDialog* find = opened_windows::expectShownWhole<FindTextDialog>();
    ASSERT_NE(find, nullptr);
    find->edFind->setText(QStringLiteral("beta"));
    QTest::mouseClick(find->btnFindNext, Qt::LeftButton);
    // The match is selected in the console's text and not in the box, so the window's cursor is
    // what shows it.
    EXPECT_EQ(window->MemOculo->textCursor().selectedText(), QStringLiteral("beta"));
    find->close();
}
