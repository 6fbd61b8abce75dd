#pragma once
#include "wheels/VornSystem.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QSpinBox;

// "Wheeling System Options": how many standard and variable numbers the suggested (Vorn) system takes, the
// analysis's own choice ("Default Values") or two counts of the user's ("Custom Values"), kept per game. The
// suggested-system commands read the choice the dialog shows, so counts changed and then cancelled still hold
// until the next load (a game opened, the dialog shown again).
class TWheelSysOptionDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWheelSysOptionDlg(QWidget* parent = nullptr);

    // The maxima follow the open game; the values are read only from a game whose draws were analysed, else
    // the previous game's stay.
    void LoadSystemOptions();
    VornChoice Choice() const;

    QRadioButton* rdoDefaultSys() const { return rdoDefault_; }
    QRadioButton* rdoCustomSys() const { return rdoCustom_; }
    QSpinBox* UpDStd() const { return std_; }
    QSpinBox* UpDVar() const { return var_; }
    QLabel* lblGame() const { return game_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rdoDefaultSysClick();
    void UpDClick();
    void OKBtnClick();
    void setCounts(int standard, int variable);

    QRadioButton* rdoDefault_ = nullptr;
    QRadioButton* rdoCustom_ = nullptr;
    QSpinBox* std_ = nullptr;
    QSpinBox* var_ = nullptr;
    QLabel* game_ = nullptr;
};
