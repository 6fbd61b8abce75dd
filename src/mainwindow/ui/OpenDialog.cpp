/*
 * Copies the dialog's fields into a request for the prompt; an empty answer leaves the fileName of
 * the last choice unchanged.
 */
#include "mainwindow/ui/OpenDialog.h"

#include "common/platform/UserPrompt.h"

bool OpenDialog::Execute()
{
    FileDialogRequest request;
    request.caption = title;
    request.folder = initialDir;
    request.fileName = fileName;
    request.filter = filter;
    request.defaultSuffix = defaultExt;
    const QString chosen = Prompt().openFileName(request);
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    return true;
}
