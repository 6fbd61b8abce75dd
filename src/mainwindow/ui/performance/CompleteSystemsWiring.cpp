// The sheet's place in the main window: its commands, its controls and the print dialogs' links.
#include "mainwindow/ui/performance/CompleteSystems.h"

#include "common/GameRecord.h"
#include "data/GameSession.h"
#include "data/ui/PrinterChoice.h"
#include "mainwindow/ui/MainWindow.h"
#include "panels/ui/BoardFill.h"
#include "mainwindow/ui/performance/PerformanceChart.h"
#include "mainwindow/ui/performance/SheetCommands.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/ui/SlipPrinting.h"
#include "wheels/CombTableSink.h"
#include "wheels/CombinationsThread.h"

#include <QLineEdit>
#include <QTableView>

using namespace sheet_commands;

CompleteSystems::CompleteSystems(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("CompleteSystems"));
    buildSheet();
    wireCommands();
    placeControls();
    confirmPrint = [this] {
        return ChoosePrinter(SlipPrinterDevice(), &form_, CurrentGame.GameName + QStringLiteral(" tickets"));
    };
    // Idle: nothing to pause or cancel; printing, saving and the transfer wait for numbers and rows.
    show(form_, Cmd::TBGoComb, false);
    for (Cmd id : {Cmd::TBStopComb, Cmd::TBGoComb, Cmd::MnStopGoComb, Cmd::tbCancelComb, Cmd::MnCancelComb,
                   Cmd::tbPrintComb, Cmd::mnPrintComb, Cmd::tbSave, Cmd::tbTransferToDBM})
        enable(form_, id, false);
    // The typed boxes read numbers for the open game; without one they take nothing.
    GameSession& session = GameSession::instance();
    auto typedBoxesFollowGame = [this] {
        typedBoxes_->setShape(ShapeOf(CurrentGame));
        for (QLineEdit* box : {edit1_, edit2_})
            box->setEnabled(CurrentGame.GameLoaded);
    };
    connect(&session, &GameSession::opened, this, typedBoxesFollowGame);
    connect(&session, &GameSession::closed, this, typedBoxesFollowGame);
    typedBoxesFollowGame();
}

CompleteSystems::~CompleteSystems()
{
    // The window's controls are gone by now: a run still going ends without its end handling.
    if (run_)
        run_->disconnect(this);
    run_.reset();
}

void CompleteSystems::wireCommands()
{
    // A tool button and its menu item share one handler; the handler reads the sender's Tag where it matters.
    form_.setCommandHandler({Cmd::CombButton, Cmd::MnCombButton}, [this](QObject* s) { CombButtonClick(s); });
    form_.setCommandHandler({Cmd::TBStopComb, Cmd::TBGoComb, Cmd::MnStopGoComb},
                            [this](QObject*) { TBStopCombClick(); });
    form_.setCommandHandler({Cmd::tbCancelComb, Cmd::MnCancelComb}, [this](QObject*) { tbCancelCombClick(); });
    form_.setCommandHandler({Cmd::tbPrintComb, Cmd::Tickets1}, [this](QObject* s) { PrintClick(s); });
    form_.setCommandHandler({Cmd::tbPreSelectedWheel, Cmd::mnSmart}, [this](QObject*) { tbPreSelectedWheelClick(); });
    form_.setCommandHandler({Cmd::tbRandomSys}, [this](QObject*) { tbRandomSysClick(); });
    form_.setCommandHandler({Cmd::tbTransferToDBM}, [this](QObject* s) { tbTransferToDBMClick(s); });
    form_.setCommandHandler({Cmd::tbClearP1, Cmd::MnClearCombMemo}, [this](QObject* s) { All_3_and_4_Clicks(s); });
    form_.setCommandHandler({Cmd::ClearPanel1}, [this](QObject* s) { ClearP1ToolButtonClick(s); });
    form_.setCommandHandler({Cmd::tbSave}, [this](QObject*) { tbSaveClick(); });
    form_.setCommandHandler({Cmd::mnLineNo}, [this](QObject*) { mnLineNoClick(); });
    form_.setCommandHandler({Cmd::tbCheckPerf, Cmd::MnCheckPrf}, [this](QObject*) { tbCheckPerfClick(); });
}

void CompleteSystems::placeControls()
{
    // The sheet keeps the design's proportions itself (its stretch, the grid's share from layoutChanged): the
    // window's fixed widths would hold the window wider than the user made it. It hands over the board only.
    form_.setControl(FormControl::TicketPanel1, ticketPanel1_);
}
