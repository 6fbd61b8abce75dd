#pragma once
#include "wheels/SavedRows.h"

#include <QColor>
#include <QString>

class QMenu;
class QWidget;
class TTicketPanel;
struct ProgramSettings;

// The look that the main window's View options give its docked tabs.
struct DockedTabLook {
    bool flatButtons = false;
    QColor gradientStart;
    QColor gradientEnd;
    QColor title;
};

// A tab docked on the main window's Performance page (abbreviated systems, hits against combinations, hit
// reports). The window hosts one through this interface alone (TForm1::hostPerformanceTab): it shows `sheet()`
// in tab order under `caption()`, lets its sub-mode item choose it, shows `menu()` in place of the Performance
// menu while the sheet shows, and calls the members below at its own events and at the game's life. A tab
// overrides only what it follows.
class DockedTab {
public:
    virtual ~DockedTab() = default;

    virtual QWidget* sheet() = 0;
    virtual QString caption() const = 0;
    // The tab's top menu; nullptr for none.
    virtual QMenu* menu() const = 0;

    // A game was set up, or none is open: `drawEntry` and `mainPanel` are the window's boards (the draw entry and
    // the complete/partial systems board), whose set-up a tab's own board copies; either may be missing.
    virtual void prepareForGame(const TTicketPanel* drawEntry, const TTicketPanel* mainPanel)
    {
        (void)drawEntry;
        (void)mainPanel;
    }
    // The open game is about to close (the tab lets go of its tables), then it closed.
    virtual void gameClosing() {}
    virtual void gameClosed() {}
    // The Performance sub-page shown: 0 the complete/partial systems, else the number of a docked tab.
    virtual void performancePageChanged(int tab) { (void)tab; }
    virtual void viewOptionsChanged(const DockedTabLook& look) { (void)look; }
    // The window laid itself out for its new outer size; the tabs size their parts from its width.
    virtual void windowResized(int width, int height)
    {
        (void)width;
        (void)height;
    }
    // The program settings were read (with "Save Settings on Exit" on), or are about to be written: the tab
    // takes or puts its own values.
    virtual void settingsLoaded(const ProgramSettings& settings) { (void)settings; }
    virtual void settingsSaving(ProgramSettings& settings) { (void)settings; }
    // The window is closing: the tab stops following its size; then, after the settings were written, the
    // program ends (closeTab).
    virtual void windowClosing() {}
    virtual void closeTab() {}
    // The game or the program is about to close and with it the tab's rows: a tab holding rows the user never
    // saved asks (save, discard, cancel) and answers false when the user keeps them (the close is called off).
    virtual bool releaseRows(RowsLoss loss)
    {
        (void)loss;
        return true;
    }
    // A print run of the tab's puts slips on the printer.
    virtual bool printingSlips() const { return false; }
};
