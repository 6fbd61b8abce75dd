#pragma once
#include "wheels/ui/PickSetDlg.h"

class QCheckBox;
class QPushButton;

// "Multi-System Number Selection": the set of numbers the multi-system window's generators keep to while "Use
// Selected Numbers" is checked. OK stores the set and the switch in the game's section and in the open game.
class TFrmMulSysNumSet : public TPickSetDlg {
    Q_OBJECT
public:
    // `systemSize`: the multi-system window's k (its Random picks more numbers than that).
    TFrmMulSysNumSet(int systemSize, const TTicketPanel* mainPanel = nullptr, QWidget* parent = nullptr);
    ~TFrmMulSysNumSet() override;

    QPushButton* btnVorn = nullptr;
    QCheckBox* cboxUseMulSet = nullptr;

    // True while a number-set dialog exists.
    static bool NumberSetDialogOpen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnRandomClick();
    void btnVornClick();
    void btnOKClick();

    int systemSize_;
};
