/*
 * Edits the number groups as rows of text and turns them into a GroupSetup only on OK. showEvent
 * loads the stored set-up into shown_ and FillinGrid writes it to the grid; after that typing, the
 * count box and "Adjust Range" change the cells. AdjustGridValues mends the rows when the focus
 * leaves the grid, a check box is clicked or OK is pressed. accept() parses the rows, stores them,
 * makes them current and compares them with shown_ to decide whether groupsChanged is sent.
 * filling_ marks rows being written by the program, so that itemChanged does not rebuild labels
 * from half-filled rows.
 */
#include "analysis/ui/FrmGrpOptions.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString Caption = QStringLiteral("Select Range for Groups");
constexpr int LabelColumn = 0;
constexpr int MinColumn = 1;
constexpr int MaxColumn = 2;
}

// --- GroupCellDelegate

QWidget* GroupCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // The base class picks the editor, so the cast checks that it is a line edit before limiting a
    // bound to three characters.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setMaxLength(3);
    return editor;
}

bool GroupCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Returning true for a refused key stops it before the editor sees it. Accepted keys go on
        // to the base class, whose filter handles committing and closing, for example on Enter.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!GroupKeyAccepted(key->key(), key->text()))
            return true;   // dropped
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// --- TFrmGrpOptions

TFrmGrpOptions::TFrmGrpOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGrpOptions"));
    setWindowTitle(Caption);
    setModal(true);

    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    spedNoGroups = new QSpinBox(this);
    spedNoGroups->setObjectName(QStringLiteral("spedNoGroups"));
    spedNoGroups->setRange(MinGroupCount, MaxGroupCount);
    auto* countLabel = new QLabel(QStringLiteral("Number of Groups:"), this);
    countLabel->setBuddy(spedNoGroups);

    sgrdGroups = new QTableWidget(0, 3, this);
    sgrdGroups->setObjectName(QStringLiteral("sgrdGroups"));
    sgrdGroups->setHorizontalHeaderLabels({QStringLiteral("GROUPS"), QStringLiteral("MIN"), QStringLiteral("MAX")});
    sgrdGroups->verticalHeader()->hide();
    sgrdGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is made the parent because setItemDelegateForColumn does not take ownership; one
    // delegate serves both bound columns.
    auto* cells = new GroupCellDelegate(sgrdGroups);
    sgrdGroups->setItemDelegateForColumn(MinColumn, cells);
    sgrdGroups->setItemDelegateForColumn(MaxColumn, cells);
    sgrdGroups->horizontalHeader()->setSectionResizeMode(LabelColumn, QHeaderView::Stretch);
    sgrdGroups->setColumnWidth(MinColumn, 70);
    sgrdGroups->setColumnWidth(MaxColumn, 70);

    cbxAutofill = new QCheckBox(QStringLiteral("Auto-Adjust Range"), this);
    cbxAutofill->setObjectName(QStringLiteral("cbxAutofill"));
    cbxAllowOverlap = new QCheckBox(QStringLiteral("Allow gaps or overlaps (applies to wheeling system filtering only!)"), this);
    cbxAllowOverlap->setObjectName(QStringLiteral("cbxAllowOverlap"));
    btnAutofill = new QPushButton(QStringLiteral("Adjust Range"), this);
    btnAutofill->setObjectName(QStringLiteral("btnAutofill"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(countLabel);
    top->addWidget(spedNoGroups);
    top->addStretch();
    top->addWidget(cbxAutofill);
    top->addWidget(btnAutofill);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addLayout(top);
    layout->addWidget(sgrdGroups, 1);
    layout->addWidget(cbxAllowOverlap);
    layout->addLayout(buttons);
    resize(480, 400);

    connect(spedNoGroups, &QSpinBox::valueChanged, this, &TFrmGrpOptions::spedNoGroupsChange);
    connect(btnAutofill, &QPushButton::clicked, this, &TFrmGrpOptions::btnAutofillClick);
    // clicked is sent for user clicks but not for setChecked, so showEvent can set the overlap box
    // without the freshly loaded groups being adjusted.
    connect(cbxAutofill, &QCheckBox::clicked, this, &TFrmGrpOptions::AdjustGridValues);
    connect(cbxAllowOverlap, &QCheckBox::clicked, this, &TFrmGrpOptions::AdjustGridValues);
    // Label changes are ignored, as refreshLabel writes that column itself.
    connect(sgrdGroups, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() != LabelColumn)
            refreshLabel(item->row());
    });
    // Leaving the grid closes its gaps (the editor has handed its text over by then).
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A cell editor is a descendant of the grid, so moving between a cell and its editor does
        // not count as leaving.
        const auto inGrid = [this](QWidget* w) { return w && (w == sgrdGroups || sgrdGroups->isAncestorOf(w)); };
        if (isVisible() && inGrid(old) && !inGrid(now))
            AdjustGridValues();
    });
    connect(btnOK, &QPushButton::clicked, this, &TFrmGrpOptions::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmGrpOptions::reject);
}

// The dialog is the connection's context, but Qt cuts that only in the QObject destructor. A focus
// change before then would run the lambda on a partly destroyed dialog.
TFrmGrpOptions::~TFrmGrpOptions() { disconnect(focusWatch_); }

// Gives one entry per row, empty where the cell has no item, so that list index and row number
// stay equal.
QStringList TFrmGrpOptions::minima() const
{
    QStringList list;
    for (int r = 0; r < sgrdGroups->rowCount(); ++r)
        list << (sgrdGroups->item(r, MinColumn) ? sgrdGroups->item(r, MinColumn)->text() : QString());
    return list;
}

QStringList TFrmGrpOptions::maxima() const
{
    QStringList list;
    for (int r = 0; r < sgrdGroups->rowCount(); ++r)
        list << (sgrdGroups->item(r, MaxColumn) ? sgrdGroups->item(r, MaxColumn)->text() : QString());
    return list;
}

void TFrmGrpOptions::setCell(int row, int col, const QString& text)
{
    QTableWidgetItem* item = sgrdGroups->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // Flags and alignment are set before the grid owns the item, so they send no itemChanged
        // of their own. Labels cannot be edited; bounds are aligned right.
        if (col == LabelColumn)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        else
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sgrdGroups->setItem(row, col, item);
    }
    if (item->text() != text)
        item->setText(text);
}

void TFrmGrpOptions::refreshLabel(int row)
{
    int min = 0;
    int max = 0;
    const QStringList mins = minima();
    const QStringList maxs = maxima();
    // The former value is restored at the end rather than false, so a call made during a fill
    // would not end that fill's protection.
    const bool filling = filling_;
    filling_ = true;
    // The label follows the bounds only while both can be read. Emptying MAX in a labelled row
    // keeps the old label; a row without a label gets "Group " and its number counted from 1, so
    // row 0 is "Group 1".
    if (ReadGroupBound(mins.value(row), min) && ReadGroupBound(maxs.value(row), max))
        setCell(row, LabelColumn, GroupRowLabel(row + 1, min, max));
    else if (!sgrdGroups->item(row, LabelColumn) || sgrdGroups->item(row, LabelColumn)->text().isEmpty())
        setCell(row, LabelColumn, QStringLiteral("Group ") + QString::number(row + 1));
    filling_ = filling;
}

void TFrmGrpOptions::FillinGrid(const GroupSetup& setup)
{
    filling_ = true;
    // Remembered so that spedNoGroupsChange can tell whether the count has moved away from the
    // ranges in the grid.
    groupCount_ = setup.count();
    {
        const QSignalBlocker quiet(spedNoGroups);
        // The limit is raised first so that a set-up with more groups than the box allows is not
        // clamped, which would leave the box and the rows disagreeing. The blocker keeps
        // spedNoGroupsChange from running in the middle of the fill.
        spedNoGroups->setMaximum(std::max(spedNoGroups->maximum(), groupCount_));
        spedNoGroups->setValue(groupCount_);
    }
    // The rows must exist before setCell puts items into them.
    sgrdGroups->setRowCount(groupCount_);
    for (int r = 0; r < groupCount_; ++r) {
        const NumberGroup& g = setup.groups[static_cast<size_t>(r)];
        setCell(r, MinColumn, QString::number(g.min));
        setCell(r, MaxColumn, QString::number(g.max));
        setCell(r, LabelColumn, GroupRowLabel(r + 1, g.min, g.max));
    }
    filling_ = false;
    // The ranges now match the count, so there is nothing to adjust until the count changes.
    btnAutofill->setEnabled(false);
}

void TFrmGrpOptions::showEvent(QShowEvent* event)
{
    lblName->clear();
    // Lowering the maximum can clamp the old count and run spedNoGroupsChange, so this must come
    // before FillinGrid, which rewrites the rows.
    spedNoGroups->setMaximum(MaxGroupsFor(CurrentGame.MaxNumber, CurrentGame.GameLoaded));
    // Kept as the baseline that accept() compares with.
    shown_ = LoadGroupSetup();
    cbxAllowOverlap->setChecked(shown_.allowOverlap);
    if (CurrentGame.GameLoaded)
        lblName->setText(CurrentGame.GameName);
    FillinGrid(shown_);
    // A digit game has one group per column.
    spedNoGroups->setEnabled(!CurrentGame.IsP34Type);
    QDialog::showEvent(event);
}

void TFrmGrpOptions::spedNoGroupsChange(int count)
{
    const int before = sgrdGroups->rowCount();
    filling_ = true;
    sgrdGroups->setRowCount(count);
    // Going from 3 to 5 groups adds rows 3 and 4 as "Group 4" and "Group 5" with empty bounds.
    // Going down cuts the last rows and the loop does not run.
    for (int r = before; r < count; ++r) {
        setCell(r, MinColumn, QString());
        setCell(r, MaxColumn, QString());
        setCell(r, LabelColumn, QStringLiteral("Group ") + QString::number(r + 1));
    }
    filling_ = false;
    // With the box ticked all ranges are made anew and typed bounds are lost. Otherwise the button
    // is offered only while the count differs from groupCount_, so returning to that count
    // disables it again.
    if (cbxAutofill->isChecked())
        btnAutofillClick();
    else
        btnAutofill->setEnabled(count != groupCount_);
}

// Replaces every row with default ranges for the chosen count. It can be called from the count
// box's own signal because FillinGrid blocks that signal.
void TFrmGrpOptions::btnAutofillClick()
{
    GroupSetup s = DefaultGroupSetup(spedNoGroups->value(), CurrentGame.MinValue, CurrentGame.MaxNumber);
    s.allowOverlap = cbxAllowOverlap->isChecked();
    FillinGrid(s);
}

void TFrmGrpOptions::AdjustGridValues()
{
    if (cbxAllowOverlap->isChecked())
        return;
    QStringList mins = minima();
    QStringList maxs = maxima();
    // Both lists are changed in place, and the result tells whether the ranges have to be made
    // anew instead.
    const bool recompute = CloseGroupGaps(mins, maxs, CurrentGame.MinValue, CurrentGame.MaxNumber);
    // filling_ is off here, so each bound that changes also refreshes its row's label.
    for (int r = 0; r < sgrdGroups->rowCount(); ++r) {
        setCell(r, MinColumn, mins.value(r));
        setCell(r, MaxColumn, maxs.value(r));
    }
    if (recompute)
        btnAutofillClick();
}

void TFrmGrpOptions::accept()
{
    // Without an open game there is nothing to store the groups under, so OK just closes.
    if (!CurrentGame.GameLoaded) {
        QDialog::accept();
        return;
    }
    // Enter can press the default button without moving the focus, so the focus watch may not have
    // run yet.
    AdjustGridValues();
    GroupSetup setup;
    const QString problem = GroupSetupFromRows(minima(), maxima(), cbxAllowOverlap->isChecked(), CurrentGame.MinValue,
                                               CurrentGame.MaxNumber, setup);
    // On a problem nothing is stored, the message is shown and the dialog stays open with the
    // typed rows.
    if (!problem.isEmpty()) {
        Prompt().message(MsgKind::Warning, Caption, problem);
        sgrdGroups->setFocus();
        return;
    }
    // Compared before storing, against what was loaded when the dialog opened.
    const bool changed = !setup.sameGroups(shown_);
    RegSettings reg;
    WriteGroupSetup(reg, CurrentGame.GameName, setup);
    reg.sync();
    SetCurrentGroupSetup(setup);
    QDialog::accept();
    // Sent last, when the groups are stored and current and the dialog is hidden, so receivers can
    // work with the new groups.
    if (changed)
        emit groupsChanged();
}
