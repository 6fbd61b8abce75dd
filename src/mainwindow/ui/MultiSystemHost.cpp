/*
 * Wires the multi-system commands into the main form, with handlers that build their window or
 * dialog on the stack each time they are triggered. The filter dialog and the mark of the saved
 * rows outlive a single window, so they are created once here and passed in through the links. The
 * remaining links are callbacks into the form, which let the window reach its dialogs and options.
 */
#include "mainwindow/ui/MultiSystemHost.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "data/DataModule.h"
#include "data/GameSession.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/ui/PrnOptionsDlg.h"
#include "wheels/MulSystemSettings.h"
#include "wheels/ui/DlgSysFilter.h"
#include "wheels/ui/FrmMulSystem.h"
#include "wheels/ui/FrmPBSetup.h"
#include "wheels/ui/MatchesDlg.h"

#include <memory>

namespace {
void ShowPowerballOptions(TForm1& form)
{
    // Reached from the menu items and from the window's link alike, so the test for a game with
    // BonusIsPB set sits here and not in the callers.
    if (!CurrentGame.GameLoaded || !CurrentGame.BonusIsPB)
        return;
    TFrmPBSetup dialog(form.completeSystems()->TicketPanel1(), &form);
    dialog.exec();
}

void ShowPrintOptions(TForm1& form)
{
    TPrnOptionsDlg dialog(&form);
    dialog.exec();
}
}

void HostMultiSystem(TForm1& form, TDataModule2& module)
{
    // The form is the connection's context object, so the connection ends with it. CurrentGame is
    // read when the signal arrives.
    QObject::connect(&GameSession::instance(), &GameSession::opened, &form,
                     [] { LoadPBNumbers(RegSettings(), CurrentGame); });
    form.setCommandHandler({Cmd::mnPBOptions, Cmd::mnPBOptions2}, [&form](QObject*) { ShowPowerballOptions(form); });
    form.setCommandHandler({Cmd::PrintOnSheetOptions1}, [&form](QObject*) { ShowPrintOptions(form); });

    // The filtering dialog of the multi-system table keeps its switches from one use to the next, and what the
    // table's rows were when last saved or opened stays known while the window comes and goes.
    auto* filter = new TDlgSysFilter(&form);
    // Shared by two lambdas the form keeps, the unsaved-rows check and the command handler, so it
    // lives as long as either does.
    auto saved = std::make_shared<SavedRowsMark>();
    form.addUnsavedRowsCheck(
        [&module, saved](RowsLoss loss) { return ReleaseMulSystemRows(*module.TblMul, *saved, loss); });
    form.setCommandHandler({Cmd::tbMulVornSys, Cmd::mnMultiSystem, Cmd::mnMultiSysSelection},
                           [&form, &module, filter, saved](QObject*) {
                               if (!CurrentGame.GameLoaded)
                                   return;
                               MulSystemLinks links;
                               links.mainPanel = form.completeSystems()->TicketPanel1();
                               links.filter = filter;
                               links.printOptions = [&form] { ShowPrintOptions(form); };
                               links.printerSetup = [&form] { form.command(Cmd::MnPrinterSetup)->trigger(); };
                               links.powerballOptions = [&form] { ShowPowerballOptions(form); };
                               links.saveSettingsOnExit = [&form] { return form.isChecked(Cmd::MnSaveOnExit1); };
                               links.hitCriteria = [&form] { form.MatchesDlg().exec(); };
                               // A plain pointer is enough: exec blocks, and the window is
                               // destroyed before the handler returns.
                               links.savedRows = saved.get();
                               TFrmMulSystem window(module, links, &form);
                               window.exec();
                           });
}
