#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class SlipRun;

// The per-slip question of a print run: before every slip but the first it asks the user to load the next
// blank slip, shows how many slips are printed and how many there will be, and offers continuous feed and
// cancelling the run.
class TOKPrintChoiceDlgFrm : public QDialog {
    Q_OBJECT
public:
    explicit TOKPrintChoiceDlgFrm(QWidget* parent = nullptr);

    // Asks modally, with the counts of `run`, unless continuous feed is on. false when the user cancelled the
    // print run.
    bool askNextSlip(SlipRun& run);
    // The run the dialog serves outside askNextSlip (not owned; nullptr for none): a print run on the main thread
    // shows its counts and ends it with Cancel.
    void setRun(SlipRun* run) { run_ = run; }
    SlipRun* run() const { return run_; }

    bool continuousFeed() const;
    // The main window's "Continuous Ticket Feeding" item sets the check box without a signal back.
    void setContinuousFeed(bool on);

    QLabel* SoFarLabel = nullptr;
    QLabel* TotalLabel = nullptr;
    QCheckBox* CkBContinuous = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    // The user ticked or unticked continuous feed; the main window's item follows.
    void continuousFeedChanged(bool on);

public slots:
    // Cancel and closing: without a running job the dialog closes and the run ends; with one, the job waits
    // while "Are you sure you want to Cancel" is asked, and only Yes ends the run (its PrintingSlips cleared,
    // its CancelGeneration set).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCounts();
    bool cancelled_ = false;
    SlipRun* run_ = nullptr;
};
