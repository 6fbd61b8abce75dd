#pragma once
#include "slipprint/SlipLayoutEntry.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTimer;
class TNumEdit;

// The scaled picture of the slip on the printer's page: every box and a frame around each panel.
class TPrintPrevPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPrintPrevPanel(QWidget* parent = nullptr);
    void setPreview(const SlipPreviewGeometry& preview);
    const SlipPreviewGeometry& preview() const { return preview_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SlipPreviewGeometry preview_;
};

// The slip-layout window ("Ticket Printing Properties - " game " - " printer): the measured layout of the open
// game's bet slip for the selected printer. Showing it loads the stored values (or the games table's, or the
// definition's) and stops printing until a usable layout is loaded again; OK saves them to the settings and
// the games table. Distances are shown in millimetres or inches and kept in millimetres.
class TPrintPropertiesForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPropertiesForm(QWidget* parent = nullptr);
    ~TPrintPropertiesForm() override;

    // The window's present values, and filling the window with values.
    SlipLayoutEntry entry() const;
    void setEntry(const SlipLayoutEntry& entry);
    // The selected printer's short name.
    QString printerName() const;

    // Loads the stored values of the game and printer into the window (saying what is missing).
    void RadioGroup2Click();
    // Saves the window's values: settings, the game's flags and the games table.
    void SaveValuesButtonClick();
    // "&Reset Default Printing Values": after the question, the games table's earlier values.
    void ResetDefaultPrintValues();
    // Asks the print dialog, then prints a slip with every box marked from the window's values.
    void btnTestPrintClick();
    // Saves, runs the printer set-up and, for another printer, loads its values.
    void btnPrinterClick();
    // Shown modally for a slip print that found the layout missing and said so: the window does not say it again.
    int execForPrint();

    // The print dialog before the test print; true to print. Tests replace it.
    std::function<bool()> confirmPrint;
    // The selected printer's short name (that of the slip printer device); tests name their own.
    std::function<QString()> currentPrinter;

    QSpinBox* edPAcross = nullptr;   // with UpDown1
    QSpinBox* edPDown = nullptr;     // with UpDown2
    QSpinBox* edBAcross = nullptr;   // with UpDown3
    QSpinBox* edBDown = nullptr;     // with UpDown4
    TNumEdit* edPVPitch = nullptr;
    TNumEdit* edPHPitch = nullptr;
    TNumEdit* edBTop = nullptr;
    TNumEdit* edBLeft = nullptr;
    TNumEdit* edBWidth = nullptr;
    TNumEdit* edBHeight = nullptr;
    TNumEdit* edBVPitch = nullptr;
    TNumEdit* edBHPitch = nullptr;
    TNumEdit* edBTopX = nullptr;
    TNumEdit* edBLeftX = nullptr;
    TNumEdit* edbTopTickNo = nullptr;
    TNumEdit* edbLeftTickNo = nullptr;
    QRadioButton* rdoMil = nullptr;
    QRadioButton* rdoInc = nullptr;
    QRadioButton* rdoNormalPnlOrder = nullptr;
    QRadioButton* rdoPanelsGoDown = nullptr;
    QRadioButton* rdoNormalBoxOrder = nullptr;
    QRadioButton* rdoNumGoDown = nullptr;
    QRadioButton* rdoNumGoUp = nullptr;
    QSpinBox* mEdOffSetNum = nullptr;   // with UpDOffSetNum
    QCheckBox* cbxPrintX = nullptr;
    QCheckBox* cbxPrnLinkedGame = nullptr;
    QCheckBox* cbxMarkCash = nullptr;
    QCheckBox* cbxPrintTickNumber = nullptr;
    QLabel* lbInfo = nullptr;
    QLabel* LblHoldtkt = nullptr;
    QGroupBox* gbUnit = nullptr;
    QGroupBox* gbPanelOrder = nullptr;
    QLabel* lblOffSetNum = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* btnTestPrint = nullptr;
    QPushButton* btnBoxesToSkip = nullptr;
    QPushButton* btnPrinter = nullptr;
    QAction* mnResetDefaults = nullptr;
    QAction* mnBoxesToSkip = nullptr;
    TPrintPrevPanel* PrintPrevPanel = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildForm(QScrollArea* area);
    void GetMeasurementHints();
    void SetFormCaption();
    void FormShow();
    void unitChanged();
    void DrawPreview();
    void limitPanelsDown();
    QList<TNumEdit*> distanceEdits() const;
    void setDistancesMm(const PrintValues& values);

    bool missingSaid_ = false;   // the next load keeps quiet about missing values
    QList<QLabel*> cashLabels_;
    QList<QLabel*> ticketLabels_;
};

// Creates the slip-layout window over `parent` (once) and returns it; it stays until its parent goes. From then on
// a slip print that finds values missing (GameSession::slipLayoutWanted) shows it modally (execForPrint).
TPrintPropertiesForm* InstallSlipLayoutWindow(QWidget* parent);
// The installed window; nullptr before InstallSlipLayoutWindow.
TPrintPropertiesForm* SlipLayoutWindow();
