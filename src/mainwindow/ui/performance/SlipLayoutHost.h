#pragma once
#include <QObject>
#include <functional>

class TForm1;

// The slip-layout window and the printer set-up in the main window: "&Ticket Printing Properties" shows the
// window (only while a game is open), and the window's printer button, "&Printer Setup" and the print dialogs
// share one printer set-up.
class SlipLayoutHost : public QObject {
    Q_OBJECT
public:
    explicit SlipLayoutHost(TForm1& form);
    ~SlipLayoutHost() override;

    // "&Ticket Printing Properties": the slip-layout window, modal, with a game open.
    void TicketPrintingSetup1Click();
    // "&Printer Setup": the slip printer chosen; with a game open its printer section follows the choice, and
    // the hints naming the printer are set again.
    void PrintSetupClick();

    // The printer dialog over the slip printer; true when confirmed. Tests answer it themselves.
    std::function<bool()> choosePrinter;

private:
    TForm1& form_;
};
