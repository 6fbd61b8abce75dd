#pragma once
#include "common/GameShape.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TDataModule2;
class Table;

// "Import Numbers": combinations read from a text file, one a line, appended after the rows of a combination
// table (the abbreviated systems table). The delimiter and the file are remembered between uses.
class TfrmImportNumbers : public QDialog {
    Q_OBJECT
public:
    TfrmImportNumbers(TDataModule2& module, Table& table, const GameShape& shape, QWidget* parent = nullptr);

    // Reads the file and appends its rows; the state line tells how it went. Returns the rows appended.
    int ImportNumbersFile(const QString& file);

    QComboBox* cbxDelimiter() const { return delimiter_; }
    QLineEdit* edFile() const { return file_; }
    QPushButton* btnImport() const { return import_; }
    QPushButton* btnClose() const { return close_; }
    QPushButton* btnFileSelect() const { return select_; }
    QLabel* lblFormatExample() const { return example_; }
    QLabel* lblExpl() const { return explanation_; }
    QLabel* InfoLabel() const { return info_; }
    QProgressBar* ProgBar() const { return progress_; }

    void done(int result) override;   // FormClose: the settings are written

protected:
    void showEvent(QShowEvent* event) override;   // FormShow

private:
    void cbxDelimiterChange();
    void edFileChange();
    void btnFileSelectClick();
    void btnImportClick();
    void step(int value);

    TDataModule2& module_;
    Table& table_;
    GameShape shape_;
    QComboBox* delimiter_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* example_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* info_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

// Opens the dialog modally over the table for the game; returns how many rows were appended.
// The abbreviated tab: ImportCombinationsFromFile(this, *DataModule2, *DataModule2->TblAbbr, ShapeOf(CurrentGame)).
int ImportCombinationsFromFile(QWidget* parent, TDataModule2& module, Table& table, const GameShape& shape);
