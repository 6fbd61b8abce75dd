/*
 * Starts documents, web addresses and programs as detached processes, through a launcher that can
 * be replaced. TheLauncher picks the installed one or else the built-in one, and OpenWrittenFile
 * adds a message to the user for when opening fails.
 */
#include "common/platform/Launcher.h"

#include "common/platform/UserPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
class ProcessLauncher final : public Launcher {
public:
    bool openDocument(const QString& fileOrUrl) override
    {
        const QString t = fileOrUrl.trimmed();
        if (t.isEmpty())
            return false;
        // An existing file wins over reading the text as an address; its path is made absolute
        // because a file URL needs one.
        const QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath())
                                              : QUrl::fromUserInput(t);
        // True means only that xdg-open started, not that it found a program for the document.
        return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

ProcessLauncher processLauncher;
// Not owned: SetLauncher deletes nothing, so an installed launcher must live until it is replaced.
Launcher* installed = nullptr;
}

void Launcher::openWrittenFile(const QString& path, const std::function<void()>& notOpened)
{
    if (!openDocument(path) && notOpened)
        notOpened();
}

Launcher& TheLauncher() { return installed ? *installed : processLauncher; }

Launcher* SetLauncher(Launcher* launcher)
{
    Launcher* previous = installed;
    installed = launcher;
    return previous;
}

void OpenWrittenFile(const QString& path)
{
    TheLauncher().openWrittenFile(path, [path] {
        Prompt().message(MsgKind::Information, QStringLiteral("Information"),
                         QLatin1Char('"') + QFileInfo(path).fileName() +
                             QStringLiteral("\" was written, but no program on this desktop opens it.\r\n"
                                            "It is stored as:\r\n") +
                             QDir::toNativeSeparators(path));
    });
}
