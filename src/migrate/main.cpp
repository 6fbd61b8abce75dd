/*
 * Starts the Qt application and its console, registers the prompt used for messages, and runs the
 * migration window until the event loop ends.
 */
#include "common/platform/UserPrompt.h"
#include "common/platform/ui/QtPrompt.h"
#include "console/Console.h"
#include "console/ui/FrmOculoSight.h"
#include "migrate/ui/MigrateForm.h"

#include <QApplication>
#include <QStyle>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravik Ternis"));
    QApplication::setOrganizationName(QStringLiteral("Halvern Soft"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dravik File Migration"));
    QApplication::setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    ConsoleStart(&CreateConsoleWindow);
    QtPrompt prompt;
    SetPrompt(&prompt);
    int result = 0;
    {
        // The inner block destroys the window before ConsoleEnd runs, while the prompt and the
        // application still exist.
        uMain::TForm1 form(QApplication::arguments().mid(1));
        form.show();
        result = app.exec();
    }
    ConsoleEnd();
    return result;
}
