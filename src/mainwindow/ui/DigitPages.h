#pragma once
#include "slipprint/PaperListings.h"

#include <QObject>
#include <functional>

class QPrinter;
class TForm1;
class TPick34Sheet;
class TQuickPickCenter;

// Hosts the Quick Pick Center's and the "3 and 4" page's content in the main window and gives their commands
// their handlers, with the text listings on paper of the other pages (the Performance page's numbers, Draw
// Maintenance's draws). Listings go to the program's printer after the print dialog.
class DigitPages : public QObject {
    Q_OBJECT
public:
    explicit DigitPages(TForm1& form);

    TQuickPickCenter* quickPickCenter() const { return center_; }
    TPick34Sheet* pick34Sheet() const { return sheet_; }

    // The print dialog before a listing on paper; true to print. Tests answer it themselves.
    std::function<bool(QPrinter&)> printDialog;

    // --- Quick Pick Center ---
    void TicketSheet1Click();
    void QuickButtonClick();
    void ClearButtonClick();
    void tbPrintPanelsClick();
    // Tag 11: the Performance page's numbers and combinations; Tag 22: the Quick Pick Center's sheet.
    void PrintNumbersOnPaper(int tag);
    void tbSmartClick();
    void ShowStopGoButtons(bool on);

    // --- Draw Maintenance ---
    // "&Print Draws": the range of draws, then the draws on paper; the filter as stored afterwards.
    void tbPrintDrawingsClick();
    void PrintDrawList();

    // --- 3 and 4 ---
    void All_3_and_4_Clicks(int tag);
    void EnableWheelUI(bool on);

private:
    // The window's commands after a change of the page.
    void updatePick34Commands();
    void updatePrintButtons();
    // Ends a calculated run before the boards change.
    void endCalculatedRun(bool touchPauseButtons);
    bool printListing(const ListingPages& pages, bool fixedPitch, const QString& documentName = QString());

    TForm1& form_;
    TQuickPickCenter* center_;
    TPick34Sheet* sheet_;
    bool wheelLocked_ = false;
};

// Puts both pages' content in place and wires their commands; the window owns the result.
DigitPages* HostDigitPages(TForm1& form);
