#pragma once
#include <QString>

// What the trace entry needs of the console window. The window library implements it; all calls come on
// the main thread.
class ConsoleWindow {
public:
    virtual ~ConsoleWindow() = default;

    // Called once the window is registered: it loads its settings and may start the client.
    virtual void opened() = 0;
    virtual void addLine(const QString& line) = 0;
    virtual void clearLines() = 0;
    virtual bool isWindowHidden() const = 0;
    virtual void showWindow() = 0;
    // The window is no longer registered: it logs its closing, saves its settings and deletes itself.
    virtual void release() = 0;
};
