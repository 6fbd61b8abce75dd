#include "common/platform/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString AppFolder()
{
    QString folder = qEnvironmentVariable("DRAVIK_HOME");
    if (folder.isEmpty()) {
        const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
            folder = exeDir;
        else
            folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    folder = QDir::cleanPath(ToInternalPath(folder));
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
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
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;

    const bool absolute = p.startsWith('/');
    const bool trailingSlash = p.endsWith('/');
    const QStringList parts = p.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString built = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString match = part;
        const QString candidate = QDir(current).filePath(part);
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
    return QFileInfo::exists(ResolveDataPath(path));
}
