#pragma once
#include <QString>
#include <QStringList>

// Opens documents and web pages with their program, and starts programs with an argument list.
// Never a command line built as text, never a shell.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool openDocument(const QString& fileOrUrl) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// The installed launcher; the default starts programs detached and opens documents with xdg-open.
Launcher& TheLauncher();
Launcher* SetLauncher(Launcher* launcher);   // not owned; nullptr restores the default
