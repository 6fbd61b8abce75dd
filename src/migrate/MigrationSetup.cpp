/*
 * Works out what a migration runs on: titles and default folders from the command line, the two
 * installation folders, the files in them, and whether the chosen pair can be used.
 * ReadCommandLine() fills the parameters that DiscoverFolders() then weighs against the desktop
 * entries and the usual places. StartRefusal() and ListFilesByExt() take plain folder paths, so
 * they also work on folders chosen by other means. No state is kept between calls. Folders are
 * passed around with a trailing slash, which both joining and comparing them rely on.
 */
#include "migrate/MigrationSetup.h"

#include "common/platform/AppFolder.h"
#include "common/platform/LogSink.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

MigrationParams ReadCommandLine(const QStringList& arguments)
{
    MigrationParams p;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString param = arguments[i].trimmed();
        const QString line = QStringLiteral("Param %1: ").arg(i + 1) + param;
        p.traceLines << line;
        WriteLogLine(line);
        // "/TL" alone is skipped as too short, while "/TL:" passes with an empty value; for a
        // title that leads to the fallbacks below.
        if (param.size() <= 3 || !param.startsWith(QLatin1Char('/')))
            continue;
        // "/tl:My Title" gives the code "TL" and the value "My Title"; the character at position 3
        // is dropped whatever it is. A switch given twice keeps its last value.
        const QString code = param.mid(1, 2).toUpper();
        const QString value = param.mid(4).trimmed();
        if (code == QLatin1String("TL"))
            p.OldTitle = value;
        else if (code == QLatin1String("TR"))
            p.NewTitle = value;
        else if (code == QLatin1String("DL"))
            p.OldFolderDefault = value;
        else if (code == QLatin1String("DR"))
            p.NewFolderDefault = value;
    }
    // The desktop entry's name comes before the built-in edition name, so the title is not empty
    // even when no entry is installed.
    if (p.OldTitle.isEmpty()) {
        p.OldTitle = UninstallDisplayName(QString::fromLatin1(OldInstallerId));
        if (p.OldTitle.isEmpty())
            p.OldTitle = QString::fromLatin1(OldEditionName);
    }
    if (p.NewTitle.isEmpty()) {
        p.NewTitle = UninstallDisplayName(QString::fromLatin1(NewInstallerId));
        if (p.NewTitle.isEmpty())
            p.NewTitle = QString::fromLatin1(NewEditionName);
    }
    return p;
}

namespace {
QString desktopEntryValue(const QString& installerId, const QString& key)
{
    // locate() returns the first match in the applications folders, so a user's own entry hides a
    // system-wide one with the same id.
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                 installerId + QStringLiteral(".desktop"));
    if (entry.isEmpty())
        return {};
    QSettings desktop(entry, QSettings::IniFormat);
    return desktop.value(QStringLiteral("Desktop Entry/") + key).toString();
}

bool folderExists(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }
}   // namespace

QString UninstallDisplayName(const QString& installerId)
{
    return desktopEntryValue(installerId, QStringLiteral("Name"));
}

QString UninstallFolder(const QString& installerId)
{
    const QString path = desktopEntryValue(installerId, QStringLiteral("Path"));
    return path.isEmpty() ? QString() : WithTrailingSlash(LocalFolder(path));
}

QString LocalFolder(const QString& windowsPath)
{
    // For "C:\Program Files\X" the match covers "C:\", leaving "Program Files\X" as the rest. The
    // separator is optional, so "C:" alone matches too, with an empty rest.
    static const QRegularExpression driveLetter(QStringLiteral("^([A-Za-z]):[\\\\/]?"));
    const QRegularExpressionMatch m = driveLetter.match(windowsPath);
    if (!m.hasMatch())
        return ResolveDataPath(windowsPath);
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::homePath() + QStringLiteral("/.wine");
    const QString rest = ToInternalPath(windowsPath.mid(m.capturedLength()));
    const QString letter = m.captured(1).toLower();
    // Wine names every drive in dosdevices ("c:" links to drive_c); a prefix without them has drive_c alone.
    QString drive = WithTrailingSlash(prefix) + QStringLiteral("dosdevices/") + letter + QLatin1Char(':');
    // isDir() follows links, so the usual "c:" link counts as a folder. When it is absent or leads
    // nowhere, "drive_c" is used without checking that it exists.
    if (!QFileInfo(drive).isDir())
        drive = WithTrailingSlash(prefix) + QStringLiteral("drive_") + letter;
    return ResolveDataPath(drive + QLatin1Char('/') + rest);
}

MigrationFolders DiscoverFolders(const MigrationParams& params)
{
    MigrationFolders f;
    f.oldFolder = UninstallFolder(QString::fromLatin1(OldInstallerId));
    f.newFolder = UninstallFolder(QString::fromLatin1(NewInstallerId));
    // An existing default from the command line replaces the folder of the installation entry; one
    // that does not exist leaves it alone.
    const QString oldDefault = LocalFolder(params.OldFolderDefault);
    if (folderExists(oldDefault))
        f.oldFolder = WithTrailingSlash(oldDefault);
    const QString newDefault = LocalFolder(params.NewFolderDefault);
    if (folderExists(newDefault))
        f.newFolder = WithTrailingSlash(newDefault);
    // Reached both when no source gave a folder and when an entry names one that is gone. The
    // prompt text stays in place unless a usual folder is found.
    if (!folderExists(f.oldFolder)) {
        f.oldFolder = QString::fromLatin1(SelectOldFolderText);
        for (const char* usual : {"C:\\Program Files\\Dravik Elmora\\", "D:\\Program Files\\Dravik Elmora\\"}) {
            const QString folder = WithTrailingSlash(LocalFolder(QString::fromLatin1(usual)));
            // A usual folder counts only if it holds the older program, not merely by existing.
            // The first hit wins, C: before D:.
            if (QFileInfo(ResolveDataPath(folder + QString::fromLatin1(OldProgramFile))).isFile()) {
                f.oldFolder = folder;
                break;
            }
        }
    }
    if (!folderExists(f.newFolder))
        f.newFolder = AppFolder();
    return f;
}

namespace {
void listInto(const QString& folder, const QString& extensions, const std::function<void()>& tick,
              QStringList& out, int depth)
{
    // Deeper than any installation goes: a loop of hard-linked folders cannot be followed forever.
    if (depth > 64)
        return;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
    for (const QFileInfo& e : entries) {
        // Called before any filtering, so links, folders and files of other types tick as well and
        // a long search without hits still reports.
        if (tick)
            tick();
        // Tested before isDir(), which would follow the link and report its target. Linked files
        // are left out too.
        if (e.isSymLink())
            continue;
        if (e.isDir()) {
            listInto(WithTrailingSlash(e.filePath()), extensions, tick, out, depth + 1);
        } else if (e.isFile()) {
            const QString suffix = e.suffix();
            // The enclosing commas make the match exact: "x.db" is looked up as ",.DB,", whereas a
            // suffix "D" gives ",.D,", which is not found inside ",.DB,".
            if (!suffix.isEmpty() &&
                extensions.contains(QLatin1String(",.") + suffix.toUpper() + QLatin1Char(',')))
                out << e.filePath();
        }
    }
}
}   // namespace

QStringList ListFilesByExt(const QString& folder, const QString& extensions, const std::function<void()>& tick)
{
    QStringList out;
    if (folderExists(folder))
        listInto(WithTrailingSlash(folder), extensions, tick, out, 0);
    // Sorts the full paths across all folders, replacing the folder-by-folder order of the search.
    out.sort(Qt::CaseInsensitive);
    return out;
}

QString FileBaseNameOnly(const QString& path)
{
    const QString name = QFileInfo(ToInternalPath(path)).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "A.B.db" gives "A.B". A leading dot does not count, so ".ini"
    // stays whole instead of becoming empty.
    return dot > 0 ? name.left(dot) : name;
}

QString WithTrailingSlash(const QString& folder)
{
    // An empty folder stays empty; adding the slash would turn it into the root folder.
    QString f = ToInternalPath(folder);
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString StartRefusal(const QString& oldFolder, const QString& newFolder)
{
    // The existence checks must come before the comparison: canonicalFilePath() is empty for a
    // missing path, and every string starts with an empty one.
    if (!folderExists(oldFolder))
        return QStringLiteral("The old folder does not exist.");
    if (!QFileInfo(ResolveDataPath(WithTrailingSlash(oldFolder) + QString::fromLatin1(OldProgramFile))).isFile())
        return QStringLiteral("The old folder does not hold ") + QString::fromLatin1(OldProgramFile) + QLatin1Char('.');
    if (!folderExists(newFolder))
        return QStringLiteral("The new folder does not exist.");
    // Canonical paths have links and ".." resolved, so two spellings of one folder compare as
    // equal.
    const QString a = WithTrailingSlash(QFileInfo(oldFolder).canonicalFilePath());
    const QString b = WithTrailingSlash(QFileInfo(newFolder).canonicalFilePath());
    // The trailing slashes keep siblings apart: "/x/Ternis2/" does not start with "/x/Ternis/",
    // but "/x/Ternis/old/" does. Equal paths are caught as well.
    if (a.startsWith(b) || b.startsWith(a))
        return QStringLiteral("The old and the new folder must be apart, not the same or one inside the other.");
    return {};
}
