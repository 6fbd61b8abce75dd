#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Table;

// "Go To Row Number ...": asks for a row number of the draws table. It shows the game's name and its number of
// draws, and proposes the current row; the box takes digits only (at most 9). An empty box reads as 1.
class TFrmGoto : public QDialog {
    Q_OBJECT
public:
    TFrmGoto(Table& draws, const QString& gameName, QWidget* parent = nullptr);

    // The typed row number (1 for an empty box).
    int RowNumber() const;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Table& draws_;
    QString gameName_;
};
