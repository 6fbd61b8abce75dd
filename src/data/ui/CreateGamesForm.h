#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class TDataModule2;

// "Create Games": the games of the games list that have no draw file yet, each checked entry getting an empty
// draw file (with the numbers drawn, bonus count and card bonus of its games-table row) on "&Create".
class TfrmCreateGames : public QDialog {
    Q_OBJECT
public:
    // `newGamesList`: entries "GAMENAME=...,NUMS_DRAWN=...,BONUS=...,BONUSCARD=..." (TDrawUpdate::newGames).
    TfrmCreateGames(const QStringList& newGamesList, TDataModule2& data, QWidget* parent = nullptr);

    // The games whose draw files were made, as named in the list ("Florida Lotto").
    const QStringList& createdGames() const { return created_; }

    QLabel* lblFound = nullptr;
    QListWidget* cbxlNewGames = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnCreate = nullptr;
    QPushButton* btnClose = nullptr;

signals:
    void infoText(const QString& text);   // "Created new game: ..." for the update window's status line
    // A Create over a list that had entries ended: the update window lists its draw files again.
    void gamesCreated();

public slots:
    void CreateGameClick();

private:
    void checkAll(bool on);

    TDataModule2& data_;
    QStringList created_;
};
