#pragma once
#include <QDialog>
#include <QStringList>
#include "data/table/TableTypes.h"
#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class Table;
class TableModel;

// The title of the text listing being printed.
extern QString ListingTitle;

// What printing a listing needs of the main window: the application's printer, its print dialog and its printer
// set-up. Empty parts fall back to the program's printer and its printer choice (PrinterChoice.h).
struct ListingPrintHooks {
    QPrinter* printer = nullptr;
    std::function<bool(QPrinter&)> printDialog;   // true to print
    std::function<void()> printerSetup;
};

// The listing's print dialog: font size, all or the selected records, the printer. A title of several lines (a
// report's name and its description) shows whole in the box; the window's title takes its first line.
class TPrintDlgFrm : public QDialog {
    Q_OBJECT
public:
    TPrintDlgFrm(const QString& title, QPrinter& printer, std::function<void()> printerSetup,
                 QWidget* parent = nullptr);

    int fontSize() const;
    void setFontSize(int size);
    bool selectedOnly() const;

    QPlainTextEdit* memTitle = nullptr;   // only for a title of several lines
    QLabel* LblPrn = nullptr;
    QComboBox* cboSize = nullptr;
    QRadioButton* rdoAll = nullptr;
    QRadioButton* rdoSelected = nullptr;
    QPushButton* PrinterBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void showPrinter();
    void printerClick();

    QPrinter& printer_;
    std::function<void()> printerSetup_;
};

// Prints all rows or the rows selected in `grid` (the current row when none is) of a table as text columns
// (PaintTextListing): "Courier New" at the chosen size, the title and the header in bold. The chosen size is kept
// in the settings (PrintFontSize). True when the listing was printed to the end.
bool PrintDatasetAsText(Table& dataset, TableModel* grid, const QString& title, const ListingPrintHooks& hooks = {},
                        QWidget* parent = nullptr);
