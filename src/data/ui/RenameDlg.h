#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class Table;

// "Rename Game": renames the game of the open dialog's file (its draw file, its games-table row and its
// settings). The host runs it modally and, when GameRenamed, reopens the game under NewName when it was the open
// one and drops OldName from the Reopen list.
class TRenameFrm : public QDialog {
    Q_OBJECT
public:
    // `openDialogFile`: the game's draw file (or name); its base name is the old name. `draws` is the open
    // game's draws table.
    TRenameFrm(Table& params, Table& draws, const QString& openDialogFile, QWidget* parent = nullptr);

    bool GameRenamed = false;
    QString OldName() const;
    QString NewName;   // capitalised, once renamed

    QLineEdit* OldNameEdit = nullptr;
    QLineEdit* NewNameEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Table& params_;
    Table& draws_;
};
