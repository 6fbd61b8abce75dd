#pragma once
#include <QString>

// The window's game file dialog: it remembers the chosen file name, which the open command reads.
struct OpenDialog {
    QString fileName;
    QString title;
    QString initialDir;
    QString filter = QStringLiteral("Game Files (*.cds)");
    QString defaultExt = QStringLiteral("cds");

    // Asks for a file through the prompt; false when cancelled.
    bool Execute();
};
