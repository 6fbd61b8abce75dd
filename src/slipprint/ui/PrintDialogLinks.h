#pragma once
#include <functional>

// What the print-run dialogs reach in windows of other parts: the abbreviated-systems tab and the main window.
// Those windows install the functions when they are created; one left empty is skipped.
struct PrintDialogLinks {
    // Holds (true) or lets go on (false) the running job, with the abbreviated tab's animation.
    std::function<void(bool pause)> pauseRun;
    // The abbreviated-systems tab: start its run (TAdvancedForm.StartAbbrRun); enable or disable its print button.
    std::function<void()> startAbbrRun;
    std::function<void(bool enabled)> enableTabPrint;
    // The main window: panels per slip from the slip layout (TForm1.LoadTicketLayout); its printer set-up.
    std::function<void()> loadTicketLayout;
    std::function<void()> printerSetup;
};
PrintDialogLinks& ThePrintDialogLinks();
