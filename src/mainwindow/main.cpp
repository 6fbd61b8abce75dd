#include "common/platform/ui/QtPrompt.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravik Ternis"));
    QApplication::setOrganizationName(QStringLiteral("Halvern Soft"));
    QtPrompt prompt;
    SetPrompt(&prompt);
    QtLauncher launcher;
    SetLauncher(&launcher);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dravik Ternis v4.05 - No Game Selected"));
    window.resize(800, 580);
    window.show();
    return app.exec();
}
