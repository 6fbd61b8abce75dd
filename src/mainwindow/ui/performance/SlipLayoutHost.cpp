#include "mainwindow/ui/performance/SlipLayoutHost.h"

#include "common/GameRecord.h"
#include "data/GameSession.h"
#include "mainwindow/ui/MainWindow.h"
#include "slipprint/PrintSettings.h"
#include "slipprint/ui/PrintPropertiesForm.h"

SlipLayoutHost::SlipLayoutHost(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("SlipLayoutHost"));
    InstallSlipLayoutWindow(&form);
    form.setCommandHandler({Cmd::TicketPrintingSetup1}, [this](QObject*) { TicketPrintingSetup1Click(); });
    // Opening a game enables the layout window's item; it goes with the game.
    form.enableCommand(Cmd::TicketPrintingSetup1, CurrentGame.GameLoaded);
    connect(&GameSession::instance(), &GameSession::closed, this,
            [this] { form_.enableCommand(Cmd::TicketPrintingSetup1, false); });
}

SlipLayoutHost::~SlipLayoutHost() { ShowSlipLayoutWindow() = nullptr; }

void SlipLayoutHost::TicketPrintingSetup1Click()
{
    if (!CurrentGame.GameLoaded || !ShowSlipLayoutWindow())
        return;
    ShowSlipLayoutWindow()();
}
