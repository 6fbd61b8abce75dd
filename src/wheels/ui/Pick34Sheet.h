#pragma once
#include "wheels/CombinationSink.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TP3P4Panel;
class TTenNumPanel;
class TWheel;
struct RunOutcome;

// The "3 and 4" page's content: the pick-3 and pick-4 lists (P3Memo, P4Memo) beside their digit panels, their
// totals and status labels, and the wheeling group typed on the key pad (TenNumPanel1). The page's commands come
// here by Tag (Clicks); the window's commands follow stateChanged(). A wheel runs as a TWheel whose lines go to
// the list of its pick size in batches. The controls sit at their design places; the window's resize moves them.
class TPick34Sheet : public QWidget {
    Q_OBJECT
public:
    explicit TPick34Sheet(QWidget* parent = nullptr);
    ~TPick34Sheet() override;

    QPlainTextEdit* P3Memo() const { return memo_[0]; }
    QPlainTextEdit* P4Memo() const { return memo_[1]; }
    TP3P4Panel* P3P4Panel1() const { return panel_[0]; }
    TP3P4Panel* P3P4Panel2() const { return panel_[1]; }
    QLabel* P3Label() const { return total_[0]; }
    QLabel* P4Label() const { return total_[1]; }
    QLabel* P3StatusLabel() const { return status_[0]; }
    QLabel* P4StatusLabel() const { return status_[1]; }
    TTenNumPanel* TenNumPanel1() const { return tenNumPanel_; }
    QLineEdit* EdP34WheelGrp() const { return wheelGroup_; }
    QLabel* TenNumLabel() const { return tenNumLabel_; }
    QLabel* WheelGrpLabel() const { return wheelGrpLabel_; }

    // The lines of the list of pick size r (3 or 4).
    QStringList lines(int r) const;
    // The commands by Tag: 30/40 random, 31/41 clear the panel, 32/42 clear the last line, 33/43 clear the list,
    // 35/45 the wheel, 36/46 the wheeling group's last digit / all digits. Print Tags (34, 44, 69) are the
    // window's; they change nothing here.
    void Clicks(int tag);

    // What the window's commands show.
    bool canPrint(int r) const;
    bool canWheel(int r) const;
    bool wheelRunning() const;
    // The pick size of the running wheel; 0 when none runs.
    int wheelPickSize() const;
    // The running wheel was told to stop.
    bool stopRequested() const;

    // The stop command: the wheel holds while "Stop the wheeling system?" is asked; Yes ends it after the pick
    // in hand.
    void tbWheelTermClick();
    // Ends a running wheel and returns once it has ended (an event loop runs meanwhile).
    void stopWheelAndWait();

signals:
    void stateChanged();
    // A wheel ended; its lines stay in the list.
    void wheelDone();

private:
    class MemoSink;
    void P3P4PanelClick(int r);
    void TenNumPanel1Click();
    void StartWheel(int r);
    void WheelDone(const RunOutcome& outcome);
    void ShowPickTotal(int r, int count);
    void TimerPairsTimer();
    void placeControls();

    QPlainTextEdit* memo_[2] = {};
    TP3P4Panel* panel_[2] = {};
    QLabel* total_[2] = {};
    QLabel* status_[2] = {};
    TTenNumPanel* tenNumPanel_ = nullptr;
    QLineEdit* wheelGroup_ = nullptr;
    QLabel* tenNumLabel_ = nullptr;
    QLabel* wheelGrpLabel_ = nullptr;

    std::unique_ptr<MemoSink> sink_;
    std::unique_ptr<TWheel> wheel_;
    int linesBefore_ = 0;   // the list's lines when the wheel started
    QTimer timerPairs_;
    QString blinkText_;
};
