#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Opens documents and web pages with their program, and starts programs with an argument list.
// Never a command line built as text, never a shell.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool openDocument(const QString& fileOrUrl) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // A file the program wrote for the user (an export, a report), opened with its program. `notOpened` runs on
    // the GUI thread when no program takes it: at once, or once the desktop has answered. By default that is
    // when openDocument fails.
    virtual void openWrittenFile(const QString& path, const std::function<void()>& notOpened);
};

// The installed launcher; the default starts programs detached and opens documents with xdg-open.
Launcher& TheLauncher();
Launcher* SetLauncher(Launcher* launcher);   // not owned; nullptr restores the default

// Opens a file written for the user; when no program takes it, a message says where it is stored.
void OpenWrittenFile(const QString& path);
