/*
 * Lets the user put together a filter expression for a table and hands the accepted one back with
 * an updated history. Field, operand and value are joined by BuildFilterExpression and appended to
 * the memo; typed text and recalled history entries end up there too, and Expression() reads the
 * result from it alone. The form browses and clears its own copy of the history, so the caller's
 * filter and list change only in EditFilter, after OK with an expression that is not blank.
 */
#include "data/ui/FilterForm.h"

#include "common/platform/UserPrompt.h"
#include "data/FilterBuilder.h"
#include "data/table/Table.h"
#include "data/ui/GetFieldVal.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString examplesText()
{
    const QString line(102, QLatin1Char('-'));
    return QStringLiteral("Filter Condition: <FIELDNAME> <operand> <VALUE>\r\n\r\nExample:\r\n") + line +
           QStringLiteral("\r\nROW = 123456\r\n") + line;
}

}   // namespace

TfrmFilter::TfrmFilter(Table& dataset, const QString& filter, const QStringList& history, QWidget* parent)
    : QDialog(parent)
    , dataset_(dataset)
    , historyCopy_(history)
{
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(QStringLiteral("Filter Conditions"));

    lbxFields = new QListWidget(this);
    lbxFields->setObjectName(QStringLiteral("lbxFields"));
    lbxFields->setToolTip(QStringLiteral("Select field to filter (double-click to sort)"));
    lbxOperands = new QListWidget(this);
    lbxOperands->setObjectName(QStringLiteral("lbxOperands"));
    lbxOperands->addItems({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral(">="),
                           QStringLiteral("<"), QStringLiteral("<=")});
    // Keeps the operand column narrow at any font size: with "<>" 14 pixels wide the limit is 14 *
    // 4 + 24 = 80.
    lbxOperands->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("<>")) * 4 + 24);
    edValue = new QLineEdit(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setToolTip(QStringLiteral("enter filter value"));
    btnGetVal = new QPushButton(QStringLiteral("..."), this);
    btnGetVal->setObjectName(QStringLiteral("btnGetVal"));
    btnGetVal->setToolTip(QStringLiteral("Get all field values..."));
    cbxParen = new QCheckBox(QStringLiteral("Surround expression with ( )"), this);
    cbxParen->setObjectName(QStringLiteral("cbxParen"));
    btnAddFilter = new QPushButton(QStringLiteral("Add Expression"), this);
    btnAddFilter->setObjectName(QStringLiteral("btnAddFilter"));
    btnAddAnd = new QPushButton(QStringLiteral("Add AND"), this);
    btnAddAnd->setObjectName(QStringLiteral("btnAddAnd"));
    btnAddOr = new QPushButton(QStringLiteral("Add OR"), this);
    btnAddOr->setObjectName(QStringLiteral("btnAddOr"));
    btnClearFilter = new QPushButton(QStringLiteral("Clear Filter"), this);
    btnClearFilter->setObjectName(QStringLiteral("btnClearFilter"));

    auto* tabs = new QTabWidget(this);
    auto* filterPage = new QWidget(tabs);
    auto* memoLabel = new QLabel(QStringLiteral("Add or Type Filter Expression Below:"), filterPage);
    mmoFilter = new QPlainTextEdit(filterPage);
    mmoFilter->setObjectName(QStringLiteral("mmoFilter"));
    auto* filterLayout = new QVBoxLayout(filterPage);
    filterLayout->addWidget(memoLabel);
    filterLayout->addWidget(mmoFilter);
    tabs->addTab(filterPage, QStringLiteral("Filter"));
    mmoExamples = new QPlainTextEdit(tabs);
    mmoExamples->setObjectName(QStringLiteral("mmoExamples"));
    mmoExamples->setReadOnly(true);
    mmoExamples->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoExamples->setPlainText(examplesText());
    tabs->addTab(mmoExamples, QStringLiteral("Examples"));

    auto* historyBox = new QGroupBox(QStringLiteral("Filter History"), this);
    spnFilterUp = new QToolButton(historyBox);
    spnFilterUp->setObjectName(QStringLiteral("spnFilterUp"));
    spnFilterUp->setArrowType(Qt::UpArrow);
    spnFilterUp->setToolTip(QStringLiteral("Next expression"));
    spnFilterDown = new QToolButton(historyBox);
    spnFilterDown->setObjectName(QStringLiteral("spnFilterDown"));
    spnFilterDown->setArrowType(Qt::DownArrow);
    spnFilterDown->setToolTip(QStringLiteral("Previous expression"));
    btnClearFilterHistory = new QPushButton(QStringLiteral("Clear History"), historyBox);
    btnClearFilterHistory->setObjectName(QStringLiteral("btnClearFilterHistory"));
    auto* historyLayout = new QHBoxLayout(historyBox);
    historyLayout->addWidget(spnFilterDown);
    historyLayout->addWidget(spnFilterUp);
    historyLayout->addWidget(btnClearFilterHistory);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOk = buttons->button(QDialogButtonBox::Ok);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(edValue, 1);
    valueRow->addWidget(btnGetVal);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(btnAddFilter);
    addRow->addWidget(btnAddAnd);
    addRow->addWidget(btnAddOr);
    addRow->addWidget(btnClearFilter);
    auto* grid = new QGridLayout;
    grid->addWidget(lbxFields, 0, 0, 3, 1);
    grid->addWidget(lbxOperands, 0, 1, 3, 1);
    grid->addLayout(valueRow, 0, 2);
    grid->addWidget(cbxParen, 1, 2);
    grid->addWidget(historyBox, 2, 2, Qt::AlignTop);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(addRow);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);

    // Only visible fields are offered. fieldOrder_ keeps them in the table's order, so that
    // SortItems can go back to it.
    for (int f = 0; f < dataset_.FieldCount(); ++f)
        if (dataset_.Fields(f).Visible())
            fieldOrder_ << dataset_.Fields(f).FieldName();
    lbxFields->addItems(fieldOrder_);
    if (lbxFields->count() > 0)
        lbxFields->setCurrentRow(0);
    lbxOperands->setCurrentRow(0);
    // A filter missing from the history gives -1, which stands for "before the first entry": Up
    // then shows entry 0 and Down does nothing.
    historyIndex_ = int(historyCopy_.indexOf(filter));
    mmoFilter->setPlainText(filter);

    // Connected after the lists and the memo are filled, so no handler runs on a half-built form.
    // The three calls at the end set the buttons to match that first content.
    connect(btnAddFilter, &QPushButton::clicked, this, &TfrmFilter::btnAddFilterClick);
    connect(btnAddAnd, &QPushButton::clicked, this, [this] { AddAndOrClick(false); });
    connect(btnAddOr, &QPushButton::clicked, this, [this] { AddAndOrClick(true); });
    connect(btnClearFilter, &QPushButton::clicked, this, &TfrmFilter::btnClearFilterClick);
    connect(btnClearFilterHistory, &QPushButton::clicked, this, &TfrmFilter::btnClearFilterHistoryClick);
    connect(btnGetVal, &QPushButton::clicked, this, &TfrmFilter::btnGetValClick);
    connect(spnFilterUp, &QToolButton::clicked, this, &TfrmFilter::spnFilterUpClick);
    connect(spnFilterDown, &QToolButton::clicked, this, &TfrmFilter::spnFilterDownClick);
    connect(lbxFields, &QListWidget::itemSelectionChanged, this, &TfrmFilter::CheckTheAddFilterButton);
    connect(lbxOperands, &QListWidget::itemSelectionChanged, this, &TfrmFilter::CheckTheAddFilterButton);
    connect(lbxFields, &QListWidget::itemDoubleClicked, this, &TfrmFilter::lbxFieldsDblClick);
    connect(mmoFilter, &QPlainTextEdit::textChanged, this, &TfrmFilter::mmoFilterChange);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    historyButtons();
    mmoFilterChange();
    CheckTheAddFilterButton();
}

// The memo keeps the text as typed; SingleQuoteLiterals is applied only to the copy returned here,
// which is also what EditFilter puts into the history.
QString TfrmFilter::Expression() const
{
    return SingleQuoteLiterals(mmoFilter->toPlainText());
}

void TfrmFilter::btnAddFilterClick()
{
    // A list widget can have a current item that is not selected, so both are checked. Without a
    // field nothing is added, while a missing operand falls back to the first one, "=".
    QListWidgetItem* field = lbxFields->currentItem();
    if (!field || !field->isSelected())
        return;
    if (!lbxOperands->currentItem() || !lbxOperands->currentItem()->isSelected())
        lbxOperands->setCurrentRow(0);
    const QString e = BuildFilterExpression(field->text(), lbxOperands->currentItem()->text(), edValue->text(),
                                            cbxParen->isChecked());
    // After a blank, also in an empty memo: the memo's text is what the filter history keeps.
    mmoFilter->setPlainText(mmoFilter->toPlainText() + QLatin1Char(' ') + e);
}

void TfrmFilter::AddAndOrClick(bool orJoin)
{
    // The joining word brings its own blanks: "ROW = 1" becomes "ROW = 1 AND ", ready for the next
    // expression.
    mmoFilter->setPlainText(mmoFilter->toPlainText() + (orJoin ? QStringLiteral(" OR ") : QStringLiteral(" AND ")));
}

void TfrmFilter::btnClearFilterClick()
{
    // Clearing emits textChanged, through which mmoFilterChange disables the button again.
    mmoFilter->clear();
}

void TfrmFilter::btnClearFilterHistoryClick()
{
    mmoFilter->clear();
    historyCopy_.clear();
    historyIndex_ = -1;
    // Only the copy is emptied here. The flag tells EditFilter to empty the caller's list as well,
    // so Cancel still keeps the old history.
    historyCleared_ = true;
    historyButtons();
}

void TfrmFilter::btnGetValClick()
{
    if (lbxFields->count() == 0)
        return;
    if (!lbxFields->currentItem())
        lbxFields->setCurrentRow(0);
    QString value;
    const QString file = dataset_.FileName();
    try {
        // The typed value is replaced only when a value was picked; otherwise edValue stays as it
        // is.
        if (PickFieldValue(file, file, lbxFields->currentItem()->text(), value, &dataset_, this))
            edValue->setText(value);
    } catch (const std::exception& e) {
        // A failure while the values are fetched is shown as a message, and the form stays open
        // with its filter intact.
        ShowError(QString::fromStdString(e.what()));
    }
}

void TfrmFilter::spnFilterUpClick()
{
    // Up moves to the higher index and stops at the end without wrapping: with 3 entries and index
    // 2, 3 < 3 fails and the memo is left alone.
    if (historyIndex_ + 1 >= 0 && historyIndex_ + 1 < historyCopy_.size()) {
        ++historyIndex_;
        showHistoryEntry();
    }
}

void TfrmFilter::spnFilterDownClick()
{
    // Nothing happens at entry 0, nor at -1, when no entry has been shown yet.
    if (historyIndex_ > 0 && !historyCopy_.isEmpty()) {
        --historyIndex_;
        showHistoryEntry();
    }
}

void TfrmFilter::lbxFieldsDblClick()
{
    SortItems(!sorted_);
}

void TfrmFilter::SortItems(bool sorted)
{
    // The name is remembered because clear() deletes the items and sorting moves the rows. With
    // ROW, DATE and ROW selected, the sorted list is DATE, ROW and row 1 becomes current.
    const QString selected = lbxFields->currentItem() ? lbxFields->currentItem()->text() : QString();
    sorted_ = sorted;
    // A copy is sorted, so fieldOrder_ stays unsorted for the next double-click.
    QStringList names = fieldOrder_;
    if (sorted_)
        names.sort(Qt::CaseInsensitive);
    lbxFields->clear();
    lbxFields->addItems(names);
    if (!selected.isEmpty())
        lbxFields->setCurrentRow(int(names.indexOf(selected)));
}

void TfrmFilter::CheckTheAddFilterButton()
{
    // Tests the selection, not the current item, in line with the field check in
    // btnAddFilterClick.
    btnAddFilter->setEnabled(!lbxFields->selectedItems().isEmpty() && !lbxOperands->selectedItems().isEmpty());
}

void TfrmFilter::mmoFilterChange()
{
    // Blanks count as text here, so a memo holding only a blank can still be cleared.
    btnClearFilter->setEnabled(!mmoFilter->toPlainText().isEmpty());
}

void TfrmFilter::showHistoryEntry()
{
    // Replaces the whole memo. at() needs a valid index, which both callers check before they
    // move.
    mmoFilter->setPlainText(historyCopy_.at(historyIndex_));
}

void TfrmFilter::historyButtons()
{
    // The arrows depend on there being entries, not on the position; the click handlers deal with
    // the ends. Call this again whenever historyCopy_ becomes empty or gets entries.
    const bool any = !historyCopy_.isEmpty();
    spnFilterUp->setEnabled(any);
    spnFilterDown->setEnabled(any);
    btnClearFilterHistory->setEnabled(any);
}

bool EditFilter(Table& dataset, QString& filter, QStringList& history, QWidget* parent)
{
    TfrmFilter form(dataset, filter, history, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    const QString expression = form.Expression();
    // A blank expression counts as Cancel: filter and history keep their values, even after Clear
    // History.
    if (expression.trimmed().isEmpty())
        return false;
    // Emptied before the new expression is added; the other way round it would be erased too.
    if (form.HistoryCleared())
        history.clear();
    AddToFilterHistory(history, expression);
    filter = expression;
    return true;
}
