#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SlipRun;

// The print-range dialog ("Printing Status"): starts a print run of the abbreviated-systems tab over all rows
// or a range of rows, shows its progress and lets the user cancel it. The tab sets the spin edits' limits and
// the job tag before it shows the dialog; the run updates StatLabel and ProgressBar1.
class TPrnStatusDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrnStatusDlg(QWidget* parent = nullptr);

    // The print run the dialog starts and shows (not owned; nullptr for none).
    void setRun(SlipRun* run) { run_ = run; }
    SlipRun* run() const { return run_; }

    QLabel* LblPrn = nullptr;
    QRadioButton* rdoAll = nullptr;
    QRadioButton* rdoFrom = nullptr;
    QSpinBox* speStart = nullptr;
    QSpinBox* speEnd = nullptr;
    QLabel* StatLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* PrinterBtn = nullptr;

    // The game of the last show or close; the range is kept for it and reset for another game.
    QString PrintRangeGame;
    bool PrintRangeFirstShow = true;

public slots:
    void printClick();
    // Cancel: closes when no print run is going on; otherwise asks "Cancel Printing?" with the run held, and
    // stays open.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void prepareShow();
    void checkRange();
    void printerClick();
    void showPrinterName();
    bool printing() const;

    SlipRun* run_ = nullptr;
};
