#pragma once
#include <functional>

struct GameSettings;

// Routines of the modes, docked tabs and dialogs that the main window's frame, its game opening and its
// start-up and close call. The piece that builds one sets it; until then the call does nothing (a hook that
// answers gives the answer stated).
struct MainWindowHooks {
    // --- Frame
    std::function<void()> hideCalcPanels;            // the probability calculator's six digit pads
    std::function<void()> hideNumPanelDlg;           // the floating number panel
    std::function<void()> adjustDockedViewOptions;   // the view options of the three docked Performance tabs
    std::function<void()> resizeDockedTabs;          // their own resize
    std::function<void()> drawDateFormatChanged;     // draws grid date format and last draw date (with a game)
    // The Performance sub-page change beyond the sub-mode flags: the docked tabs' menus merged or removed,
    // the HIT columns shown or hidden, the hits tab's filter switched off.
    std::function<void(int page)> performancePageChanged;

    // --- Opening and closing a game
    std::function<void()> cancelCombinations;        // the Cancel Combinations command (it asks the user)
    std::function<void()> combinationsDone;          // the end-of-run handling of a complete/partial run
    std::function<void()> storeAbbrNumbers;          // the abbreviated tab stores its numbers
    std::function<void()> restoreAbbrNumbers;        // ... and takes the new game's back
    std::function<void()> terminateGroupings;        // tells the groupings thread to end
    // Ends the running worker threads and waits for them (running the event loop) before their tables,
    // buffers or windows go; the flags are waited for in any case.
    std::function<void()> waitForWorkers;
    std::function<void()> hitsTabDetach;             // the hits tab detaches its grid
    std::function<void()> reportsTabClose;           // the last hit-report name cleared, the report closed
    std::function<void()> prepareDockedTabsForGame;  // the three docked tabs' InitializeObjects
    std::function<void()> clearAnalysisGrids;        // groupings and repeating-frequency grids emptied
    std::function<void()> emptyCharts;               // every series of both charts emptied
    std::function<void()> unbindDrawFields;          // the bonus fields under the draws grid lose their fields
    std::function<void()> bindDrawFields;            // ... and are bound to the open game's bonus fields
    std::function<void()> setupDrawsGrid;            // the draws grid's options and hint for the game's shape
    std::function<void()> loadGameDialogs;           // suggested-system options and criteria dialogs read the game
    std::function<void()> showHistogram;             // the histogram chosen and shown after an open
    std::function<void()> showPerformanceChart;      // the performance chart after an open
    std::function<void()> loadPowerballPool;         // a game whose bonus is a Powerball-style number
    // The draws view after an open: date format, filter, navigation, last draw (without it only the last draw
    // date is shown).
    std::function<void()> tableOnButtonClick;
    std::function<void(const GameSettings&)> loadFilterDialog;   // the range dialog takes the stored filter
    std::function<void()> applyDrawFilter;           // the range dialog's OK handling (the filter's range set)
    // The criteria dialog's "Do not show this box again !", match count and rule (1..3; others change nothing).
    std::function<void(bool doNotShow, int match, int rdoMatch)> loadCriteriaSettings;

    // --- Start-up and close
    std::function<void(bool on)> continuousFeedChanged;   // the print-choice dialog's "Continuous Feed" box
    std::function<void(bool on)> useFixedAbbrRead;   // the abbreviated tab's "Use Fixed Numbers"
    std::function<bool()> useFixedAbbr;
    std::function<void()> hitChartOptionsRead;       // bar view and "Any Number" applied to the hits chart
    std::function<bool()> hitReportRunning;          // answers false until the hit reports exist
    std::function<void()> cancelHitReport;
    std::function<void()> stopWheel;                 // sets the Pick 3/4 wheel's stop flag
    std::function<void()> dockedTabsClosing;         // their "created" flags cleared: resizing leaves them alone
    std::function<void()> closeDockedTabs;           // the hits and abbreviated tabs close at exit
};
