#pragma once
#include "data/UpdateSettings.h"
#include "common/ui/ElidedLabel.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QProgressBar;
class QPushButton;
class TDataModule2;
class TDlgFilterNames;
class TDrawUpdate;

// "Update Draws via Internet": fetches, for every checked draw file of the list, the game's draws from the
// server and merges them (TDrawUpdate); with "Auto-create New Games" first the games list, then offers to create
// the draw files of the new games. The server address, the proxy and the overwrite choice are its settings
// (`URLSettings`). While a download runs, Close reads Abort; closing the window aborts the run first.
//
// The host shows it modally and connects two signals:
//   THttpGetForm form(*DataModule2, this);
//   connect(&form, &THttpGetForm::drawsStored, this, [this](const QString& game) { SyncLinkedGameBonus(game); });
//   connect(&form, &THttpGetForm::openGameDrawsChanged, this, [this] { /* re-apply the draw filter */
//           mnRefreshGraphsClick(); });
//   form.exec();
class THttpGetForm : public QDialog {
    Q_OBJECT
public:
    explicit THttpGetForm(TDataModule2& data, QWidget* parent = nullptr);
    ~THttpGetForm() override;

    // Whether the system reports a connection to the Internet (asked before each update; tests replace it).
    std::function<bool()> InternetConnected;
    // The time-out of each download.
    int TimeoutMs = 30000;

    bool running() const;
    // The status line as the update wrote it (CR LF between its lines).
    QString infoText() const { return info_; }
    // The summary line (lblInfo) as written, before it was fitted to the window.
    QString statusText() const { return status_; }
    // NewGamesList: the new games of the last games list, until the create-games dialog made them.
    const QStringList& newGamesList() const { return newGamesList_; }

    QMenuBar* menuBar = nullptr;
    QAction* mnFilterOut = nullptr;
    QAction* mnFilterIn = nullptr;
    QListWidget* cbxlGames = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnClear = nullptr;
    QLineEdit* edURL = nullptr;
    QLineEdit* edProxyHost = nullptr;
    QLineEdit* edProxyPort = nullptr;
    QCheckBox* cboxOverwrite = nullptr;
    QCheckBox* cBoxAutoCreate = nullptr;
    ElidedLabel* lblGame = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* lblInfo = nullptr;   // two lines, wrapped
    QProgressBar* ProgBar = nullptr;
    QPushButton* GetButton = nullptr;
    QPushButton* btnClose = nullptr;
    TDlgFilterNames* DlgFilterNames = nullptr;

signals:
    // Draws of a game were stored: its name in upper case (the host rebuilds its linked game's draws).
    void drawsStored(const QString& gameName);
    // The open game's draws were merged into: the host re-applies its draw filter and refreshes the graphs.
    void openGameDrawsChanged();

public slots:
    void GetButtonClick();
    void btnCloseClick();
    void btnAllClick();
    void btnClearClick();
    void cbxlGamesClick();
    void mnFilterOutClick();
    void mnFilterInClick();
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitUpdateForm();
    void GetTheGameNames();
    void RunDrawUpdate();
    void runFinished();
    void FormClose();
    void ApplyNameFilter(bool filterIn);
    void setInfo(const QString& text);
    void setStatus(const QString& text);
    void setRunning(bool on);
    void checkCreatedGames();
    void showRefusals();

    TDataModule2& data_;
    TDrawUpdate* update_ = nullptr;
    UpdateSettings settings_;
    QString shownUrl_;
    QString info_;
    QString status_;
    QStringList newGamesList_;
    QList<QListWidgetItem*> runItems_;   // the checked entries of the run, in order
    int runIndex_ = -1;
    bool closing_ = false;
    bool waitCursor_ = false;
};
