#pragma once
#include "wheels/ui/PickSetDlg.h"

class QSpinBox;

// "Powerball Number Selection": the game's Powerball pool (picked with the right mouse button) and how many
// rows in a row share one pool number. OK stores both in the game's section and in the open game.
class TFrmPBSetup : public TPickSetDlg {
    Q_OBJECT
public:
    explicit TFrmPBSetup(const TTicketPanel* mainPanel = nullptr, QWidget* parent = nullptr);

    QSpinBox* SpEdAlter = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnRandomClick();
    void btnOKClick();
};
