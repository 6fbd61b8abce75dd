#pragma once
#include "panels/TicketSheetModel.h"

#include <QFrame>

class TTicketPanel;

// A bet slip on screen: MaxPanels number boards (TTicketPanel) in Rows rows. Every board's OnClick is the
// sheet's OnClick. The properties and methods are those of TicketSheetModel.
class TTicketSheet : public QFrame, public TicketSheetModel {
    Q_OBJECT
public:
    explicit TTicketSheet(QWidget* parent = nullptr);
    ~TTicketSheet() override;

    QSize sizeHint() const override { return {600, 400}; }
    TTicketPanel* BoardPanel(int k) const;
    // Sets the boards up, places them and repaints.
    void UpdateLayout() override;

signals:
    // After a board changes, after writing Picks and after a MinField change.
    void OnClick();

protected:
    void DoClick() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceBoards();
};
