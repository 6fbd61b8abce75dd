/*
 * Turns the save dialog's answer into the path really written and gets the user's consent before
 * an existing file is replaced; it also counts the rows of a combination table that has its file
 * on disk.
 */
#include "wheels/SystemFileChoice.h"

#include "common/CommonRoutines.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/FileDialogFilter.h"
#include "common/platform/UserPrompt.h"
#include "data/DatasetUtils.h"
#include "wheels/SystemFile.h"

#include <QDir>

QString SystemFileFilter(const QString& kind)
{
    const QString game = CurrentGame.GameName;
    return GameFileFilter(game + QLatin1Char(' ') + kind + QStringLiteral(" System Files"), game, QStringLiteral("dvk"));
}

QString AskSystemFileName(const QString& filter, const QString& proposedName)
{
    // Makes the folder first, so that the dialog can open in it on a first save.
    QDir().mkpath(CurrentGame.SystemsFolder);
    FileDialogRequest request;
    request.folder = CurrentGame.SystemsFolder;
    request.fileName = proposedName;
    request.filter = filter;
    request.defaultSuffix = QStringLiteral("dvk");
    request.confirmOverwrite = false;   // the file really written may have another name: asked below
    const QString chosen = Prompt().saveFileName(request);
    if (chosen.isEmpty())
        return {};
    const QString target = SystemFileTargetName(chosen);
    if (DataFileExists(target)) {
        Beep();
        // No is the default answer, and No returns an empty name just as a cancelled dialog does,
        // so callers need one test.
        if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("File exists, overwrite?"),
                         mbYesNo, mbNo) != mbYes)
            return {};
    }
    return target;
}

int CombsFileCount(Table& table)
{
    const QString file = CurrentGame.CombsFolder + FileBaseName(table.FileName()) + QStringLiteral(".cds");
    return DataFileExists(file) ? DatasetRecordCount(table) : 0;
}
