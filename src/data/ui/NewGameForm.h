#pragma once
#include "data/GameDefinition.h"

#include <QDialog>
#include <array>

class ElidedLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class Table;

// The game definition dialog: defines a new game ("New1") or changes the definition of the open game
// ("Properties") or of a game chosen in a file dialog ("Update Game"). It writes the game's row of the games
// table and, for a new game, its draw file. The host runs it modally and reads DrawFileCreated (new game) or
// GameUpdated (edit modes) afterwards.
class TNewGameForm : public QDialog {
    Q_OBJECT
public:
    // `jobTag`: the command (CurrentGame.JobTag). `openDialogFile`: in the edit modes the game's name or its draw
    // file's path, whose base name is the game edited. `draws` is the open game's draws table.
    TNewGameForm(Table& params, Table& draws, const QString& jobTag, const QString& openDialogFile = QString(),
                 QWidget* parent = nullptr);

    GameDialogMode mode() const { return mode_; }
    // The definition as the controls show it.
    GameDefinition definition() const;
    // The name the game was stored under (capitalised in New mode); empty until a row was stored.
    QString storedName() const { return storedName_; }
    // Which link list the Powerball panel shows.
    LinkList linkList() const { return linkList_; }

    bool DrawFileCreated = false;
    bool GameUpdated = false;
    QString LinkedGameText;

    QLineEdit* NameEdit = nullptr;
    QSpinBox* FieldsMEdit = nullptr;   // highest number
    QGroupBox* GbxMin = nullptr;
    QRadioButton* rdoZero = nullptr;
    QRadioButton* rdoOne = nullptr;
    QSpinBox* SelectMEdit = nullptr;
    QSpinBox* NumDrawnMEdit = nullptr;
    QSpinBox* BonusMEdit = nullptr;
    QSpinBox* PanelsMEdit = nullptr;
    QSpinBox* TickRowsMEdit = nullptr;
    QSpinBox* PanelColMEdit = nullptr;
    QSpinBox* PanelRowMEdit = nullptr;
    QGroupBox* GbxDays = nullptr;
    std::array<QCheckBox*, 7> CkBDays{};   // CkBSun .. CkBSat
    QCheckBox* CkBoxDaily = nullptr;
    QSpinBox* mEdDrawsPerDay = nullptr;
    QCheckBox* cboNumDown = nullptr;
    QCheckBox* cBoxUnsorted = nullptr;
    QCheckBox* cBoxUnsortedDraws = nullptr;
    QCheckBox* cbxPick34Type = nullptr;
    QGroupBox* cboxBNSType = nullptr;
    QCheckBox* cboxPBBonus = nullptr;
    QCheckBox* cboxCard = nullptr;
    QGroupBox* pnlPB = nullptr;
    QLabel* lblLinkedGame = nullptr;
    QComboBox* CboLinkedGame = nullptr;
    QGroupBox* GbxPBMin = nullptr;
    QRadioButton* rdoPBZero = nullptr;
    QRadioButton* rdoPBOne = nullptr;
    QLabel* lblPBMin = nullptr;
    QLabel* lblPBMax = nullptr;
    QSpinBox* edPBMaxVal = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The status bar's line with the long hint of the control under the mouse.
    ElidedLabel* HintLine() const { return hintLine_; }

public slots:
    void OKButtonClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void setHints();
    void loadGameIntoForm(const QString& name);
    void showDefinition(const GameDefinition& def);

    void daysClick(int index);
    void highestChanged();
    void highestLeft();
    void pbMaxChanged();
    void rowsChanged();
    void colsChanged();
    void bonusChanged();
    void numsDrawnChanged();
    void pick34Changed(bool checked);
    void powerballClicked(bool checked);
    void cardClicked(bool checked);
    void updateZeroButtons();
    void updatePickLimits();
    void updatePowerballPanel();
    void setIdentityEnabled(bool enabled);

    Table& params_;
    Table& draws_;
    GameDialogMode mode_;
    QString editedName_;
    QString storedName_;
    int highestFloor_ = 1;
    LinkList linkList_ = LinkList::None;
    QList<QWidget*> identityLabels_;
    QLabel* lblSelect_ = nullptr;
    ElidedLabel* hintLine_ = nullptr;
    bool loading_ = false;
};
