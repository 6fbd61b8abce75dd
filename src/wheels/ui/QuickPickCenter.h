#pragma once
#include <QWidget>

class TTicketSheet;

// The Quick Pick Center's content: a bet slip's worth of boards (TicketSheet1) on PrintCenterPanel. The window
// sets the sheet up for the open game; the page's commands are the window's.
class TQuickPickCenter : public QWidget {
    Q_OBJECT
public:
    explicit TQuickPickCenter(QWidget* parent = nullptr);
    TTicketSheet* TicketSheet1() const { return sheet_; }
    // The boards one per line, as printed on paper.
    QStringList boardLines() const;

private:
    TTicketSheet* sheet_;
};
