#include "console/Console.h"

#include "common/platform/LogSink.h"
#include "console/ConsoleCore.h"
#include "console/ConsoleHistory.h"

#include <QCoreApplication>
#include <QObject>
#include <atomic>
#include <mutex>
#include <vector>

// The console's state belongs to the main thread. Lines of other threads wait in one queue, in the order
// they came, until the main thread takes them: at its next own line or through one posted call.
namespace {
struct Handoff {
    std::mutex mutex;
    std::vector<QString> pending;   // guarded by mutex
    bool posted = false;            // a drain call is on its way (guarded by mutex)
    bool started = false;           // guarded by mutex
    QObject* receiver = nullptr;    // lives in the main thread while started (guarded by mutex)
    std::atomic<bool> hasPending{false};
    bool busy = false;              // main thread only: a line is being handled
};

Handoff& H()
{
    static Handoff handoff;
    return handoff;
}

thread_local bool onConsoleThread = false;

void enqueue(const QString& line)
{
    Handoff& h = H();
    h.pending.push_back(line);
    h.hasPending.store(true, std::memory_order_release);
}

// Handles the queued lines; `busy` is set by the caller.
void drainPending()
{
    Handoff& h = H();
    while (h.hasPending.load(std::memory_order_acquire)) {
        std::vector<QString> batch;
        {
            std::lock_guard lock(h.mutex);
            batch.swap(h.pending);
            h.hasPending.store(false, std::memory_order_release);
        }
        for (const QString& line : batch)
            ConsoleWriteLine(line);
    }
}

class BusyScope {
public:
    BusyScope() { H().busy = true; }
    ~BusyScope() { H().busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

void drainPosted()
{
    Handoff& h = H();
    {
        std::lock_guard lock(h.mutex);
        h.posted = false;
    }
    if (h.busy)
        return;   // the line being handled drains the queue when it is done
    BusyScope busy;
    drainPending();
}

void writeOnMainThread(const QString& line)
{
    Handoff& h = H();
    if (h.busy) {
        // A line logged while another is handled (a message box's event loop, an event of the socket):
        // it follows the one being handled.
        std::lock_guard lock(h.mutex);
        enqueue(line);
        return;
    }
    BusyScope busy;
    drainPending();
    ConsoleWriteLine(line);
    drainPending();
}
}

void ConsoleWrite(const QString& line)
{
    if (onConsoleThread) {
        writeOnMainThread(line);
        return;
    }
    Handoff& h = H();
    std::lock_guard lock(h.mutex);
    if (!h.started) {
        // Before start and after end the console only keeps the history.
        ConsoleHistory().append(line);
        return;
    }
    enqueue(line);
    if (!h.posted) {
        h.posted = true;
        QMetaObject::invokeMethod(h.receiver, &drainPosted, Qt::QueuedConnection);
    }
}

QStringList ConsoleHistoryLines() { return ConsoleHistory().lines(); }

void ConsoleStart(ConsoleWindowFactory windowFactory)
{
    Handoff& h = H();
    if (onConsoleThread || !QCoreApplication::instance())
        return;
    ConsoleCoreStart(windowFactory);
    {
        std::lock_guard lock(h.mutex);
        h.receiver = new QObject;
        h.started = true;
    }
    onConsoleThread = true;
    // From now on the trace lines of every library come here; the sink stays after the end, when lines only
    // go to the history.
    SetLogSink(&ConsoleWrite);
    ConsoleWrite(QStringLiteral("OculoSight initialized! ") + ConsoleTimeStamp() + QStringLiteral(" - ") +
                 ConsoleTitle());
}

void ConsoleEnd()
{
    Handoff& h = H();
    if (!onConsoleThread)
        return;
    {
        BusyScope busy;
        drainPending();
    }
    QObject* receiver = nullptr;
    {
        std::lock_guard lock(h.mutex);
        // Lines of threads still running now go to the history only.
        h.started = false;
        h.posted = false;
        receiver = h.receiver;
        h.receiver = nullptr;
        for (const QString& line : h.pending)
            ConsoleHistory().append(line);
        h.pending.clear();
        h.hasPending.store(false);
    }
    delete receiver;
    onConsoleThread = false;
    ConsoleCoreEnd();
}
