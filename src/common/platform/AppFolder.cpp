/*
 * Decides which folder holds the program's data and finds files there even when the case of their
 * names differs from what is on disk. The DRAVIK_HOME variable comes first, then the program's own
 * folder if it holds the games table, then the user's application data folder, which is created
 * when needed. The folder functions return paths ending in a slash, so a file name can be appended
 * directly.
 */
#include "common/platform/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString AppFolder()
{
    // Without an application object the program's folder is unknown; the empty string makes
    // DataRootFor() pass over it.
    return DataRootFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QString DataRootFor(const QString& programFolder)
{
    QString folder = qEnvironmentVariable("DRAVIK_HOME");
    if (folder.isEmpty()) {
        if (!programFolder.isEmpty() &&
            DataFileExists(programFolder + QLatin1Char('/') + QLatin1String(GamesTableFileName))) {
            folder = programFolder;
        } else {
            folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
            QDir().mkpath(folder);
        }
    }
    // cleanPath() drops a trailing slash, so the slash has to be added after it.
    folder = QDir::cleanPath(ToInternalPath(folder));
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString ProgramFolder()
{
    if (!qEnvironmentVariableIsEmpty("DRAVIK_HOME") || !QCoreApplication::instance())
        return AppFolder();
    return QDir::cleanPath(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
}

QString ToInternalPath(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p;
}

QString ResolveDataPath(const QString& path)
{
    const QString p = ToInternalPath(path);
    // An exact match is returned at once, before any folder is listed.
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;

    const bool absolute = p.startsWith('/');
    const bool trailingSlash = p.endsWith('/');
    const QStringList parts = p.split('/', Qt::SkipEmptyParts);
    // `current` is the folder searched on disk, `built` the path returned; they differ so that a
    // relative path comes back without a leading "./".
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString built = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString match = part;
        const QString candidate = QDir(current).filePath(part);
        // With "data/games.txt" on disk, "Data/Games.TXT" is matched part by part, first "data",
        // then "games.txt" inside it.
        if (!QFileInfo::exists(candidate)) {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    found = true;
                    break;
                }
            }
            if (!found)
                return p;   // nothing matches: callers create or report the name as given
        }
        current = QDir(current).filePath(match);
        built += match;
        if (i + 1 < parts.size())
            built += '/';
    }
    if (trailingSlash && !built.endsWith('/'))
        built += '/';
    return built;
}

bool DataFileExists(const QString& path)
{
    // When no entry matches, the path comes back with its own spelling, and the test is false.
    return QFileInfo::exists(ResolveDataPath(path));
}
