/*
 * Decides which paths count as game files, tells whether two paths lead to the same file, and
 * builds the texts the game commands show. Paths are compared through keys that folderKey and
 * fileKey make from the resolved absolute path, so different spellings of one place agree. Nothing
 * here keeps state, changes a file or shows a message; that is left to the callers.
 */
#include "mainwindow/ui/gamecommands/GameFiles.h"

#include "common/CommonRoutines.h"
#include "common/platform/AppFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The folder as the file system knows it: symbolic links and "." / ".." resolved where it exists.
QString folderKey(const QString& folder)
{
    const QString resolved = ResolveDataPath(QDir::cleanPath(QDir(ToInternalPath(folder)).absolutePath()));
    // canonicalPath() is empty for a folder that does not exist, so the cleaned path stands in and
    // the key is still usable for comparing.
    const QString canonical = QDir(resolved).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(resolved) : canonical;
}

// A file that does not exist also gets a key, its cleaned absolute path, so a table's file can be
// compared after the file has gone.
QString fileKey(const QString& file)
{
    const QFileInfo info(ResolveDataPath(ToInternalPath(file)));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
}   // namespace

bool IsGameFileInDrawBase(const QString& path, const QString& drawBaseFolder)
{
    // An empty folder has to be refused here, because QDir takes an empty path as the current
    // directory.
    if (path.trimmed().isEmpty() || drawBaseFolder.isEmpty())
        return false;
    const QFileInfo file(ToInternalPath(path));
    // The last test refuses a file called just ".cds": its suffix fits, but no game name is left.
    if (file.fileName().isEmpty() || file.suffix().compare(QLatin1String("cds"), Qt::CaseInsensitive) != 0 ||
        file.completeBaseName().isEmpty())
        return false;
    // The folders must be equal, so a file in a subfolder is refused: "Draws/old/Lotto.cds" does
    // not belong to "Draws".
    return folderKey(file.absolutePath()) == folderKey(drawBaseFolder);
}

QString GameFileOf(const QString& chosen)
{
    // "Lotto.CDS" comes back unchanged, "Lotto" becomes "Lotto.cds", and "Lotto.txt" gives an
    // empty string, which IsGameFileInDrawBase then refuses.
    const QString suffix = QFileInfo(ToInternalPath(chosen)).suffix();
    if (suffix.compare(QLatin1String("cds"), Qt::CaseInsensitive) == 0)
        return chosen;
    if (suffix.isEmpty() && !chosen.trimmed().isEmpty())
        return chosen + QStringLiteral(".cds");
    return {};
}

QString DeletableGameFile(const QString& chosen)
{
    const QString file = ToInternalPath(chosen);
    // isFile() is false for a folder, so a folder with the chosen name is passed over and the name
    // with the extension is tried next.
    if (QFileInfo(ResolveDataPath(file)).isFile())
        return ResolveDataPath(file);
    if (QFileInfo(file).suffix().isEmpty()) {
        const QString withCds = file + QStringLiteral(".cds");
        if (QFileInfo(ResolveDataPath(withCds)).isFile())
            return ResolveDataPath(withCds);
    }
    return {};
}

bool SameDataFile(const QString& a, const QString& b)
{
    // An empty name matches nothing, not even another empty one, so a draws table without a file
    // is never taken for a game's.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return fileKey(a) == fileKey(b);
}

QString NotGameFilesText(const QStringList& files, const QString& drawBaseFolder)
{
    QStringList names;
    for (const QString& f : files)
        names << quoted(QDir::toNativeSeparators(f));
    return QStringLiteral("Only game files (*.cds) of the folder ") +
           quoted(QDir::toNativeSeparators(QDir::cleanPath(drawBaseFolder))) +
           QStringLiteral(" can be chosen.\r\nNot a game file:\r\n") + names.join(QStringLiteral("\r\n"));
}

QString DeleteGameQuestion(const QString& name)
{
    return QStringLiteral("Are you sure you want to delete Game ") + quoted(name) + QStringLiteral(" ?");
}

QString GameDeletedText(const QString& name)
{
    return QStringLiteral("Game file ") + quoted(name) + QStringLiteral(" successfully deleted");
}

QString GameToDeleteNotFoundText() { return QStringLiteral("Game to be deleted not found !"); }

QString GameCreatedText(const QString& name)
{
    return QStringLiteral("New Game ") + CapitaliseWords(name) + QStringLiteral(" successfully created");
}

QString GameUpdatedText(const QString& name)
{
    return QStringLiteral("Game ") + quoted(CapitaliseWords(name)) + QStringLiteral(" successfully updated");
}

QString GameReloadQuestion(const QString& name)
{
    return quoted(name) + QStringLiteral(" has been updated, reload ?");
}

QString GameFileMissingText(const QString& file)
{
    return quoted(FileBaseName(file)) + QStringLiteral(" does not exist!");
}

QString GameRenamedText(const QString& oldName, const QString& newName)
{
    return QStringLiteral("Game ") + quoted(CapitaliseWords(oldName)) + QStringLiteral(" successfully renamed to ") +
           quoted(CapitaliseWords(newName));
}
