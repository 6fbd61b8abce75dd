/*
 * Writes the history to text files and renames the show marker. Failures come back as false, with
 * a reason for callers that passed an `error` pointer.
 */
#include "console/ConsoleFiles.h"

#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "console/ConsoleCore.h"
#include "console/ConsoleHistory.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
}

bool SaveConsoleHistory(const QString& fileName, const QString& header, QString* error)
{
    // The whole text is built in memory first, from a copy of the lines, so lines appended
    // meanwhile do not change what is written.
    QByteArray bytes;
    if (!header.isEmpty())
        bytes += header.toUtf8() + "\r\n";
    for (const QString& line : ConsoleHistory().lines())
        bytes += line.toUtf8() + "\r\n";
    atomicfile::Writer file(fileName);
    // The first step that fails skips the rest, so commit() is reached only after a complete
    // write.
    if (!file.open() || !file.write(bytes) || !file.commit()) {
        setError(error, file.cause());
        return false;
    }
    return true;
}

bool WriteHistoryToShowFile(bool closedForGood, QString* fileName, QString* error)
{
    const QString name = closedForGood ? kShowMarkerRenamed : kShowMarker;
    if (fileName)
        *fileName = name;
    const QString path = ResolveDataPath(ConsoleFolder() + name);
    // No marker file counts as success: nothing is written and none is created.
    if (!QFileInfo::exists(path))
        return true;
    return SaveConsoleHistory(path, QString(), error);
}

bool RenameShowMarker(QString* error)
{
    const QString folder = ConsoleFolder();
    const QString from = ResolveDataPath(folder + kShowMarker);
    if (!QFileInfo::exists(from)) {
        setError(error, QStringLiteral("\"%1\" does not exist").arg(from));
        return false;
    }
    // A marker renamed by an earlier close is replaced in one step, under whatever case it was stored.
    const QString to = ResolveDataPath(folder + kShowMarkerRenamed);
    // The overload with an error code reports failure here instead of throwing.
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), code);
    if (code) {
        setError(error, QString::fromStdString(code.message()));
        return false;
    }
    // Without this the cached answer could still report the old marker until the check interval
    // ran out.
    ConsoleMarkersChanged();
    return true;
}
