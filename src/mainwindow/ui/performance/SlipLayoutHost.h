#pragma once
#include <QObject>
#include <QPointer>

class TForm1;
class TPrintPropertiesForm;

// The slip-layout window in the main window: "&Ticket Printing Properties" shows it (only while a game is open);
// its printer button runs the window's printer set-up (the game commands' "&Printer Setup").
class SlipLayoutHost : public QObject {
    Q_OBJECT
public:
    explicit SlipLayoutHost(TForm1& form);
    ~SlipLayoutHost() override;

    // "&Ticket Printing Properties": the slip-layout window, modal, with a game open.
    void TicketPrintingSetup1Click();

private:
    TForm1& form_;
    QPointer<TPrintPropertiesForm> window_;
};
