/*
 * Turns a command's id into its name as a QString.
 */
#include "mainwindow/CommandIds.h"


QString CommandName(Cmd id)
{
    return QString::fromLatin1(CommandNameOf(id));
}
