#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

// "Confirm": refresh the graphs now that the draws changed? Its two boxes set the program-wide refresh mode
// (CurrentGame.DrawRefresh: 0 ask, 1 always refresh, 2 never refresh) when the dialog closes, whatever the
// answer. Shown by AskRefreshGraphs, and alone by "Refresh Options..." to change the mode.
class TAskRefreshDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAskRefreshDlg(QWidget* parent = nullptr);

    QCheckBox* CboxRefresh = nullptr;     // "Always refresh"
    QCheckBox* CBoxNoRefresh = nullptr;   // "Never refresh"
    QPushButton* YesBtn = nullptr;
    QPushButton* NoBtn = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

// After the draws were changed: with mode 1 true (refresh now), with mode 2 false; with mode 0 the dialog asks,
// and the answer is true for Yes unless "Never refresh" was ticked.
bool AskRefreshGraphs(QWidget* parent = nullptr);
