#pragma once
#include "wheels/HitCriteria.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Search/Winning Hits Criteria ": edits the open game's winning-hits criteria. Created once at start-up and
// kept until exit; the criteria themselves live in WinningCriteria(), which every reader uses. Every showing
// loads the game's stored criteria first; OK stores what the controls show, Cancel changes nothing.
class TMatchesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMatchesDlg(QWidget* parent = nullptr);

    // The open game's stored criteria into WinningCriteria() and the controls; the caption and which options
    // are offered follow the game and its job tag (Find Matches does not offer the bonus option).
    void LoadCriteria();
    // The controls' state as the open game's criteria (stored at once); the OK button runs it and closes.
    void OKBtnClick();
    // The main window's per-game settings: "Do not show this box again !", M and the relation (1..3; another
    // value leaves the relation).
    void LoadCriteriaSettings(bool doNotShow, int match, int rdoMatch);

    // The panel the quick configuration dialog borrows, and the check box it hides meanwhile.
    QGroupBox* pnlWinHits() const { return pnlWinHits_; }
    QCheckBox* CkBoxMatches() const { return ckBoxMatches_; }
    QCheckBox* CkboxIncludeSuppl() const { return ckboxIncludeSuppl_; }
    QCheckBox* cbxStraightHits() const { return cbxStraightHits_; }
    QRadioButton* relationButton(int tag) const;
    QSpinBox* UpDown1() const { return upDown1_; }
    QPushButton* OKBtn() const { return okBtn_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCriteria(const HitCriteria& c);
    HitCriteria controlsCriteria() const;

    QGroupBox* pnlWinHits_ = nullptr;
    QRadioButton* rdoEqual_ = nullptr;
    QRadioButton* rdoGreater_ = nullptr;
    QRadioButton* rdoGreaterEqual_ = nullptr;
    QSpinBox* upDown1_ = nullptr;
    QCheckBox* ckBoxMatches_ = nullptr;
    QCheckBox* ckboxIncludeSuppl_ = nullptr;
    QCheckBox* cbxStraightHits_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
};
