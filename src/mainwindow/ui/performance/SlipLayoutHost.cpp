/*
 * Ties the slip-layout window to its menu command. The command's enabled state is set once from
 * the game record at construction and switched off on the session's closed signal; the click
 * handler tests the game again before it runs the window.
 */
#include "mainwindow/ui/performance/SlipLayoutHost.h"

#include "common/GameRecord.h"
#include "data/GameSession.h"
#include "mainwindow/ui/MainWindow.h"
#include "slipprint/ui/PrintPropertiesForm.h"

SlipLayoutHost::SlipLayoutHost(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("SlipLayoutHost"));
    window_ = InstallSlipLayoutWindow(&form);
    form.setCommandHandler({Cmd::TicketPrintingSetup1}, [this](QObject*) { TicketPrintingSetup1Click(); });
    // Opening a game enables the layout window's item; it goes with the game.
    form.enableCommand(Cmd::TicketPrintingSetup1, CurrentGame.GameLoaded);
    connect(&GameSession::instance(), &GameSession::closed, this,
            [this] { form_.enableCommand(Cmd::TicketPrintingSetup1, false); });
}

SlipLayoutHost::~SlipLayoutHost() = default;

void SlipLayoutHost::TicketPrintingSetup1Click()
{
    // The QPointer test covers a window that has been destroyed in the meantime.
    if (CurrentGame.GameLoaded && window_)
        window_->exec();
}
