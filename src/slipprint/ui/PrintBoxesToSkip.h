#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The boxes-to-skip list of the open game: rows of a number and how many boxes that number and those above it
// advance, shown from the highest number down. OK keeps every row whose two cells are whole numbers of 0 or
// more (a number listed twice is said and nothing is kept) and saves the list.
class TfrmPrintBoxesToSkip : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrintBoxesToSkip(QWidget* parent = nullptr);

    // Fills the rows from the game's stored list (SetOfPrintBoxesToSkip, else the games table's default).
    void loadList();
    // The list the rows make, as it would be stored ("09=2" items, ascending); false, with the reason said,
    // when a number is listed twice.
    bool rowsToList(QStringList& list) const;

    QLabel* Label1 = nullptr;
    QTableWidget* ValueListEditor1 = nullptr;
    QPlainTextEdit* HelpText = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the dialog modally over `parent`; OK saves the list.
void ShowBoxesToSkipDialog(QWidget* parent);
