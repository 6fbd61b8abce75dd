#pragma once

class DigitPages;
class SlipLayoutHost;
class TDataModule2;
class TAdvancedForm;
class TForm1;
class THitsAgainstCombDlg;
class TFrmReport;
class TMatchesDlg;

// The features the program hosts in its main window once the data module exists; the program's start-up and
// the tests of the whole window build the window through it.
struct HostedFeatures {
    TAdvancedForm* abbreviated = nullptr;  // Performance page 1
    THitsAgainstCombDlg* hits = nullptr;   // Performance page 2
    TFrmReport* reports = nullptr;         // Performance page 3
    TMatchesDlg* criteria = nullptr;       // the winning-hits criteria of the hits tab and the draw searches
    SlipLayoutHost* slipLayout = nullptr;  // "&Ticket Printing Properties" and the printer set-up
    DigitPages* digitPages = nullptr;      // the Quick Pick Center, the "3 and 4" page, listings on paper
};

HostedFeatures HostFeatures(TForm1& form, TDataModule2& module);
