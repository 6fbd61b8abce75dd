/*
 * Starts the program, runs its event loop and takes everything down again. Services reached
 * through global setters are registered first, then the window and the data module are built
 * inside an inner block. That block ends with its own teardown, before the console is closed.
 */
#include "common/GameRecord.h"
#include "common/platform/Random.h"
#include "common/platform/ui/QtPrompt.h"
#include "common/platform/ui/WindowTitleFit.h"
#include "console/Console.h"
#include "console/ui/FrmOculoSight.h"
#include "data/DataModule.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/CommandLook.h"
#include "mainwindow/ui/HostedFeatures.h"
#include "mainwindow/ui/OptionsMenu.h"
#include "slipprint/ui/TicketSlipPrinter.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravik Ternis"));
    QApplication::setOrganizationName(QStringLiteral("Halvern Soft"));
    QApplication::setWindowIcon(ProgramIcon());
    KeepWindowTitlesWhole(app);
    ConsoleStart(&CreateConsoleWindow);
    QtPrompt prompt;
    // The prompt and the launcher are locals of main registered by address, so they outlive
    // everything in the inner block.
    SetPrompt(&prompt);
    QtLauncher launcher;
    SetLauncher(&launcher);
    SeedRandom(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    InitialiseGameState();

    int result = 0;
    {
        // The main window first (it sets the folders the data module reads), then the data module.
        auto window = std::make_unique<TForm1>();
        auto dataModule = std::make_unique<TDataModule2>();
        // The global is set before the module's set-up call, so code reached from that call
        // already finds it.
        DataModule2 = dataModule.get();
        dataModule->DataModule2Create();
        DataModuleTables tables(*dataModule);
        SetGameTables(&tables);
        HostFeatures(*window, *dataModule);
        // Bet slips go to the printer, with the per-slip question whose continuous feed follows the Options item.
        auto slipPrinter = std::make_unique<TicketSlipPrinter>(window.get());
        SetSlipPrinter(slipPrinter.get());
        LinkContinuousFeed(*window, slipPrinter->choiceDialog());

        window->show();
        result = app.exec();

        // Each global pointer is cleared before its object dies. The window goes before the data
        // module, because its pages read the tables.
        SetSlipPrinter(nullptr);
        slipPrinter.reset();
        window.reset();
        SetGameTables(nullptr);
        DataModule2 = nullptr;
        dataModule.reset();
    }
    ConsoleEnd();
    return result;
}
