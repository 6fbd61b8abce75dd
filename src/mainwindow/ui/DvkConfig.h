#pragma once
#include "mainwindow/CommandIds.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TForm1;
class TMatchesDlg;

// "Dravik Ternis Settings": the main window's view options and the open game's analysis and winning-hits
// settings in one place. The left half mirrors check items of the main window's menus, which OK sets; the
// right half (only with a game open) holds the draws of the statistical analysis, the bonus option and the
// winning-hits criteria panel, borrowed from the criteria dialog while this one is open. A date format chosen
// takes effect at once, whichever button closes the dialog.
class TFrmDvkCfg : public QDialog {
    Q_OBJECT
public:
    TFrmDvkCfg(TForm1& form, TMatchesDlg& matches, QWidget* parent = nullptr);
    ~TFrmDvkCfg() override;

    QLabel* lblHeader = nullptr;
    QCheckBox* StatusBar = nullptr;
    QCheckBox* ToolBars = nullptr;
    QCheckBox* ShowPopupHints = nullptr;
    QCheckBox* FlatNumPnls = nullptr;
    QCheckBox* FlatToolBars = nullptr;
    QCheckBox* Gradient = nullptr;
    QCheckBox* CirclePie = nullptr;
    QCheckBox* AnyNumHitChart = nullptr;
    QCheckBox* DatePicker = nullptr;
    QCheckBox* EuroDate = nullptr;
    QComboBox* cbxDTFormat = nullptr;
    QCheckBox* ContTickFeed = nullptr;
    QCheckBox* CBoxHotTrack = nullptr;
    QCheckBox* cbxPositionTabsonTop = nullptr;
    QCheckBox* SizePosition = nullptr;
    QCheckBox* SaveOnExit = nullptr;
    QFrame* pnlGameSettings = nullptr;
    QLabel* lblGameSettings = nullptr;
    QSpinBox* UpDThAnalDraws = nullptr;
    QCheckBox* ckbxBonusAnalysis = nullptr;
    QWidget* pnlWinHits2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The text typed or chosen in the date format box. It becomes the draws' format once it shows a day, a
    // month and a year; a text on the way there leaves the format in use.
    void cbxDTFormatChange(const QString& text);
    void EuroDateClick();
    void btnOKClick();
    // Whether the criteria panel stands in this dialog now.
    bool holdsCriteriaPanel() const;

    void setVisible(bool visible) override;

protected:
    void done(int result) override;

private:
    struct Mirror {
        QCheckBox* box;
        Cmd item;
    };
    void FormShow();
    void SetGameSettings();
    void FormClose();

    TForm1& form_;
    TMatchesDlg& matches_;
    std::vector<Mirror> mirrors_;
    QPointer<QWidget> borrowed_;   // the criteria panel while it stands here
    bool showing_ = false;         // FormShow is filling the controls
};
