/*
 * Edits the open game's list of numbers from which boxes move on. Each showing calls loadList,
 * which reads the stored items and fills the table from the highest number down. OK goes the other
 * way: rowsToList checks the rows and sorts them into items, and accept saves those and closes.
 * The table is the only working copy, so Cancel leaves the stored list as it was.
 */
#include "slipprint/ui/PrintBoxesToSkip.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "slipprint/BoxesToSkip.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString Help = QStringLiteral(
    "Some slips leave boxes out between the numbers of a panel. For every number from which the boxes move on, "
    "enter the number and how many boxes it and every higher number move on.\n"
    "Example: with 42 = 4, number 42 is marked in box 46, 43 in box 47, and so on.");

// True only for a whole number of 0 or more. `value` is written even on false: "x" leaves 0 and
// "-1" leaves -1, so it counts only when the result is true.
bool wholeNumber(const QTableWidgetItem* item, int& value)
{
    if (!item)
        return false;
    bool ok = false;
    value = item->text().trimmed().toInt(&ok);
    return ok && value >= 0;
}

// A cell that was never given an item is a null pointer and counts as empty, like one holding only
// blanks.
bool filled(const QTableWidgetItem* item) { return item && !item->text().trimmed().isEmpty(); }
}

TfrmPrintBoxesToSkip::TfrmPrintBoxesToSkip(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintBoxesToSkip"));
    setWindowTitle(QStringLiteral("Boxes to Advance in: "));
    Label1 = new QLabel(
        QStringLiteral("Please indicate in ascending order the amount of boxes to skip in a panel from a particular "
                       "number."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    ValueListEditor1 = new QTableWidget(0, 2, this);
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setHorizontalHeaderLabels(
        {QStringLiteral("If Number is >= to:"), QStringLiteral("Advance it by this many boxes:")});
    ValueListEditor1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->setSelectionBehavior(QAbstractItemView::SelectRows);

    HelpText = new QPlainTextEdit(Help, this);
    HelpText->setObjectName(QStringLiteral("HelpText"));
    HelpText->setReadOnly(true);
    HelpText->setMaximumHeight(HelpText->fontMetrics().lineSpacing() * 6 + 12);

    AddButton = new QPushButton(QStringLiteral("&Add"), this);
    AddButton->setToolTip(QStringLiteral("Add a row"));
    DeleteButton = new QPushButton(QStringLiteral("&Delete"), this);
    DeleteButton->setToolTip(QStringLiteral("Delete the selected row"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    // Buttons in a dialog are auto-default otherwise, and Enter pressed while editing the table
    // could click one of them.
    for (QPushButton* b : {AddButton, DeleteButton, OKButton, CancelButton})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton);
    buttons->addWidget(DeleteButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ValueListEditor1, 1);
    layout->addWidget(HelpText);
    layout->addLayout(buttons);

    connect(AddButton, &QPushButton::clicked, this, [this] {
        const int row = ValueListEditor1->rowCount();
        ValueListEditor1->insertRow(row);
        ValueListEditor1->setCurrentCell(row, 0);
        ValueListEditor1->editItem(ValueListEditor1->item(row, 0));
    });
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        const int row = ValueListEditor1->currentRow();
        // currentRow is -1 when no cell is current; then there is nothing to delete.
        if (row >= 0)
            ValueListEditor1->removeRow(row);
    });
    connect(OKButton, &QPushButton::clicked, this, &TfrmPrintBoxesToSkip::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrintBoxesToSkip::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Title and rows are taken anew at each showing, so they follow the game open at that moment,
    // and edits left from an earlier showing are dropped.
    setWindowTitle(QStringLiteral("Boxes to Advance in: ") + CurrentGame.GameName);
    loadList();
}

void TfrmPrintBoxesToSkip::loadList()
{
    QStringList items;
    ReadBoxesToSkip(RegSettings(), CurrentGame.GameName, items);
    const QList<SkipEntry> entries = ParseBoxesToSkip(items);
    // Emptied first, so a repeated call does not add the entries a second time.
    ValueListEditor1->setRowCount(0);
    // Walked from the back, so that an ascending list shows its highest number on top: 09=2, 42=4
    // gives the row 42, 4 and below it 09, 2. Numbers are padded to two digits, counts are not.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const int row = ValueListEditor1->rowCount();
        ValueListEditor1->insertRow(row);
        ValueListEditor1->setItem(row, 0, new QTableWidgetItem(QString::asprintf("%.2d", it->Threshold)));
        ValueListEditor1->setItem(row, 1, new QTableWidgetItem(QString::number(it->Count)));
    }
}

bool TfrmPrintBoxesToSkip::rowsToList(QStringList& list) const
{
    list.clear();
    QList<int> thresholds;
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row) {
        const QTableWidgetItem* number = ValueListEditor1->item(row, 0);
        const QTableWidgetItem* count = ValueListEditor1->item(row, 1);
        int t = 0;
        int k = 0;
        // A row that is half filled or holds something like "x" or "-1" is passed over without a
        // message and so is missing from the saved list.
        if (!filled(number) || !filled(count) || !wholeNumber(number, t) || !wholeNumber(count, k))
            continue;
        // Compared as numbers, not as text, so "9" and "09" are the same number. On this return
        // `list` holds the rows before the duplicate and must not be used.
        if (thresholds.contains(t)) {
            Beep();
            ShowMessage(QStringLiteral("The number %1 is listed twice: each number can have one row only.")
                            .arg(QString::asprintf("%.2d", t)));
            return false;
        }
        thresholds << t;
        list << BoxesToSkipItem(t, k);
    }
    // The table usually runs downwards, or in any order the user typed, while the stored list is
    // ascending.
    SortBoxesToSkip(list);
    return true;
}

void TfrmPrintBoxesToSkip::accept()
{
    // An open cell editor holds the last typed text until it is committed.
    ValueListEditor1->setCurrentItem(nullptr);
    QStringList list;
    // A duplicate keeps the dialog open with the rows as typed, so the user can correct them;
    // nothing has been saved yet.
    if (!rowsToList(list))
        return;
    RegSettings reg;
    SaveBoxesToSkip(reg, list);
    // Written out before the dialog closes, so the new list is stored by the time exec returns to
    // the caller.
    reg.sync();
    QDialog::accept();
}

void ShowBoxesToSkipDialog(QWidget* parent)
{
    TfrmPrintBoxesToSkip dialog(parent);
    dialog.exec();
}
