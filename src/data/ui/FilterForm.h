#pragma once
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class Table;

// "Filter Conditions": composes a filter expression for a table from its field names, comparison operands and
// values, with the history of the expressions used since the program started. The caller applies the result.
class TfrmFilter : public QDialog {
    Q_OBJECT
public:
    TfrmFilter(Table& dataset, const QString& filter, const QStringList& history, QWidget* parent = nullptr);

    // The memo's expression with double-quoted literals made single-quoted.
    QString Expression() const;
    // The user emptied the history in the window.
    bool HistoryCleared() const { return historyCleared_; }

    void btnAddFilterClick();
    void AddAndOrClick(bool orJoin);
    void btnClearFilterClick();
    void btnClearFilterHistoryClick();
    void btnGetValClick();
    void spnFilterUpClick();
    void spnFilterDownClick();
    void lbxFieldsDblClick();
    void SortItems(bool sorted);
    void CheckTheAddFilterButton();

    QListWidget* lbxFields = nullptr;
    QListWidget* lbxOperands = nullptr;
    QLineEdit* edValue = nullptr;
    QPushButton* btnGetVal = nullptr;
    QCheckBox* cbxParen = nullptr;
    QPushButton* btnAddFilter = nullptr;
    QPushButton* btnAddAnd = nullptr;
    QPushButton* btnAddOr = nullptr;
    QPushButton* btnClearFilter = nullptr;
    QPlainTextEdit* mmoFilter = nullptr;
    QPlainTextEdit* mmoExamples = nullptr;
    QToolButton* spnFilterUp = nullptr;
    QToolButton* spnFilterDown = nullptr;
    QPushButton* btnClearFilterHistory = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void mmoFilterChange();
    void showHistoryEntry();
    void historyButtons();

    Table& dataset_;
    QStringList fieldOrder_;
    QStringList historyCopy_;
    int historyIndex_ = -1;
    bool historyCleared_ = false;
    bool sorted_ = false;
};

// Runs the filter window for the table, starting with `filter`. True when the user pressed OK with an
// expression, which is then in `filter` and in the history.
bool EditFilter(Table& dataset, QString& filter, QStringList& history, QWidget* parent = nullptr);
