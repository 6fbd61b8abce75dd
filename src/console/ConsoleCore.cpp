/*
 * Takes each trace line through the main-thread side of the console. ConsoleWriteLine first sees
 * to the trace client and the window, as the marker files ask, then ConsoleAppendLine stores the
 * line, shows it and sends it. The folder, the window pointer and the marker answers live in one
 * static state reached through S(), which has no lock and so relies on main-thread use.
 * ConsoleCoreStart sets the factory that later lines need to make a window; ConsoleCoreEnd takes
 * down the window, the socket and the history in that order.
 */
#include "console/ConsoleCore.h"

#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "console/ClnSocket.h"
#include "console/ConsoleHistory.h"
#include "console/ConsoleWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <ctime>

namespace {
// Milliseconds of a monotonic clock. The coarse clock is enough for the marker interval and, unlike the
// fine one, costs no more than a memory read on every line.
qint64 nowMs()
{
    timespec ts{};
#ifdef CLOCK_MONOTONIC_COARSE
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
#else
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    // Whole milliseconds: 12 s and 345678901 ns give 12345.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Both answers share one time stamp, so asking for either marker refreshes both.
struct MarkerCache {
    bool show = false;
    bool client = false;
    bool valid = false;
    qint64 checkedAt = 0;
    qint64 interval = 500;
};

struct CoreState {
    QString folder;
    QString exeName;
    ConsoleWindowFactory factory = nullptr;
    ConsoleWindow* window = nullptr;
    MarkerCache markers;
};

CoreState& S()
{
    static CoreState state;
    return state;
}

QString folderOrDefault()
{
    if (S().folder.isEmpty())
        S().folder = AppFolder();
    return S().folder;
}

void refreshMarkers()
{
    MarkerCache& m = S().markers;
    const qint64 now = nowMs();
    // With an interval of 500, a look at 1000 answers calls up to 1499 and the call at 1500 looks
    // again. An interval of 0 makes this test fail on every call.
    if (m.valid && now - m.checkedAt < m.interval)
        return;
    const QString folder = folderOrDefault();
    m.show = DataFileExists(folder + kShowMarker);
    m.client = DataFileExists(folder + kClientMarker);
    m.checkedAt = now;
    m.valid = true;
}

void createWindow()
{
    CoreState& s = S();
    ConsoleWindow* window = s.factory();
    if (!window) {
        Beep();
        ShowError(QStringLiteral("The debugger window could not be created."));
        return;
    }
    // Registered before opened(), so that lines logged while it runs already reach the window
    // through ConsoleAppendLine.
    s.window = window;
    window->opened();
}
}

QString ConsoleFolder() { return folderOrDefault(); }

QString ConsoleExeName()
{
    if (S().exeName.isEmpty() && QCoreApplication::instance())
        S().exeName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return S().exeName;
}

QString ConsoleTitle() { return QCoreApplication::applicationName(); }

QString ConsoleTimeStamp()
{
    return '[' + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + ']';
}

bool ShowMarkerExists()
{
    refreshMarkers();
    return S().markers.show;
}

bool ClientMarkerExists()
{
    refreshMarkers();
    return S().markers.client;
}

void ConsoleMarkersChanged() { S().markers.valid = false; }

void ConsoleSetMarkerCheckInterval(int milliseconds)
{
    S().markers.interval = qMax(0, milliseconds);
    S().markers.valid = false;
}

void ConsoleWriteLine(const QString& line)
{
    CoreState& s = S();
    const bool connected = ConsoleConnected();
    // With the window up and the client connected there is nothing left to start, so the markers
    // are not checked.
    if (!(s.window && connected)) {
        const bool show = ShowMarkerExists();
        // A lost connection is tried again on the next line whether or not the window is on.
        if (!connected && (show || ClientMarkerExists())) {
            if (!ConsoleSocketCreated())
                CreateConsoleSocket();
            // Only kStateNotConnected starts an attempt; in the connecting, error and no-server
            // states the line is just stored and shown.
            if (ConsoleConnectionState() == kStateNotConnected && ConnectConsoleSocket())
                SetConnectionState(kStateConnecting);
        }
        if (show && !s.window && s.factory)
            createWindow();
    }
    ConsoleAppendLine(line);
}

void ConsoleAppendLine(const QString& line)
{
    // When the list was full the window is emptied too, so that both go on with this line alone.
    const bool cleared = ConsoleHistory().append(line);
    if (ConsoleWindow* window = S().window) {
        if (cleared)
            window->clearLines();
        window->addLine(line);
        if (window->isWindowHidden())
            window->showWindow();
    }
    if (ConsoleConnected())
        ConsoleSendLine();
}

void ConsoleClearHistory() { ConsoleHistory().clear(); }

bool ConsoleWindowOn() { return S().window != nullptr; }

void FreeConsoleWindow()
{
    ConsoleWindow* window = S().window;
    if (!window)
        return;
    // Unregistered before release(), because the closing line it logs comes back through
    // ConsoleAppendLine and must not be added to a window that is going away.
    S().window = nullptr;
    window->release();
}

void ConsoleCoreStart(ConsoleWindowFactory windowFactory)
{
    CoreState& s = S();
    s.factory = windowFactory;
    s.folder = AppFolder();
    s.exeName.clear();
    s.markers.valid = false;
    if (ShowMarkerExists() || ClientMarkerExists())
        CreateConsoleSocket();
}

void ConsoleCoreEnd()
{
    FreeConsoleWindow();
    // The window deletes itself later; there is no event loop left to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comes after the window's release, whose closing line can still be sent, and before the
    // history is emptied.
    DisconnectConsoleSocket();
    ConsoleHistory().clear();
    S().factory = nullptr;
}
