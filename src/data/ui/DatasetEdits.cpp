/*
 * Lets the user browse, edit, delete and restore the rows of one table in a grid. The table's
 * cursor is shared by all parts: the grid's current row is passed on to it, and edits and deletes
 * act on the record it stands on. A typed value passes through the model's setData, which checks
 * it, then calls Edit and Post. A delete first copies the row's values to undoRows_, from which
 * Undo writes them back before emptying the list. Changes are reported by rowsChanged, with true
 * for deletes and restores and false for a cell edit.
 */
#include "data/ui/DatasetEdits.h"

#include "common/DateTime.h"
#include "common/DrawWording.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawDates.h"
#include "data/DrawEntry.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The grid's model: the table's rows, and, while editing is allowed, cells that take a typed value. A value is
// checked as the game requires before it is stored; a refused one changes nothing and says why.
class DrawRowsModel : public TableModel {
public:
    DrawRowsModel(Table* table, const DrawRowsEditing& game, QObject* parent)
        : TableModel(table, parent)
        , game_(game)
    {
    }

    // Off until the dialog's check box turns it on. Both flags() and setData() read it, so a value
    // is also refused when it arrives by another way than the grid's editor.
    bool editable = false;
    // Called after a successful Post, never after a refused value; it may be left empty.
    std::function<void()> changed;

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = TableModel::flags(index);
        if (editable && index.isValid())
            f |= Qt::ItemIsEditable;
        return f;
    }

    // Returns true only once the value has been posted. The text is first checked by the kind of
    // field, and the table enters Edit state only after that, so a refused value never leaves a
    // record half edited.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        Table* t = table();
        if (role != Qt::EditRole || !editable || !t || !t->Active() || !index.isValid())
            return false;
        const int field = fieldOfColumn(index.column());
        if (field < 0)
            return false;
        const QString typed = value.toString();
        // Leaving a cell without typing ends here, before any check or Post. No change is reported
        // then, and a stored value that today's checks would refuse raises no message just because
        // its cell was opened.
        if (typed == data(index, Qt::EditRole).toString())
            return false;
        const Field& f = t->Fields(field);
        QString stored = typed.trimmed();
        QString problem;
        DateTime date;
        if (f.FieldName().compare(QLatin1String("DRAW"), Qt::CaseInsensitive) == 0) {
            problem = CheckDrawNumbersText(typed, game_.shape, stored);
        } else if (f.DataType() == FieldType::DateTime || f.DataType() == FieldType::Date) {
            // The whole text must be read: "12/31/2100" by "mm/dd/yy" is no date of 2021. A four-digit year is
            // taken where the grid shows two.
            const QString format = f.DisplayFormat().isEmpty() ? game_.drawDateFormat : f.DisplayFormat();
            const QString text = typed.trimmed();
            if (!ReadWholeDateTimeByFormat(format, text, date) &&
                !ReadWholeDateTimeByFormat(FourDigitYears(format), text, date) && !TextToDateTime(text, date))
                problem = QStringLiteral("\"%1\" is not a date").arg(text);
            // The range is tested only when one of the three readings succeeded; otherwise date
            // holds nothing worth checking and the first message would be overwritten.
            if (problem.isEmpty())
                problem = DrawDateRangeError(date);
        } else if (field > t->FieldIndex(QStringLiteral("DRAW"))) {
            // Position decides here: a field to the right of DRAW that holds no date is taken as a
            // bonus number. A field that matches none of the branches is stored as its trimmed
            // text.
            problem = CheckBonusText(typed, game_.shape, stored);
        }
        if (!problem.isEmpty()) {
            Beep();
            Prompt().message(MsgKind::Error, QStringLiteral("Error Message"), problem);
            return false;
        }
        try {
            // Edit() works on the record under the table's cursor, so the cursor is first moved to
            // the row the value was typed in.
            setCurrentRow(index.row());
            t->Edit();
            // A date is stored as the value read above and not as text, so storing does not depend
            // on parsing it a second time, perhaps by another format.
            if (f.DataType() == FieldType::DateTime || f.DataType() == FieldType::Date)
                t->Fields(field).SetAsDateTime(date);
            else
                t->Fields(field).SetAsString(stored);
            t->Post();
        } catch (const std::exception& e) {
            // Cancelled before the message appears: the message box is modal and events go on
            // being handled, so the record should not stay in Edit state behind it.
            t->Cancel();
            Beep();
            Prompt().message(MsgKind::Error, QStringLiteral("Error Message"), QString::fromUtf8(e.what()));
            return false;
        }
        if (changed)
            changed();
        return true;
    }

private:
    DrawRowsEditing game_;
};

namespace {
QToolButton* navButton(QWidget* parent, const char* name, const QString& text, const char* icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

QString deletedHint()
{
    return QStringLiteral("Select the draw") + DrawWordSuffix + QStringLiteral("s that you wish to delete by") +
           QStringLiteral(" holding the CTRL or the SHIFT button and use your mouse or arrow key");
}
}   // namespace

TFrmDatasetEdits::TFrmDatasetEdits(Table& table, const DrawRowsEditing& game, QWidget* parent)
    : QDialog(parent)
    , table_(table)
    , game_(game)
{
    setObjectName(QStringLiteral("FrmDatasetEdits"));
    setWindowTitle(QStringLiteral("Delete / Edit Rows"));

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    mnFile = menuBar->addMenu(QStringLiteral("File"));
    mnFile->setObjectName(QStringLiteral("File1"));
    // Makes a menu item and also registers it with the dialog. A null keys argument means no
    // shortcut.
    auto item = [this](const char* name, const QString& caption, const char* keys) {
        QAction* a = mnFile->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (keys)
            a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        addAction(a);   // the shortcuts work while the grid has the focus
        return a;
    };
    mnSelectAll = item("mnSelectAll", QStringLiteral("Select &All"), "Ctrl+A");
    mnSelectUp = item("mnSelectUp", QStringLiteral("Select All &Up"), "Ctrl+U");
    mnSelectDown = item("mnSelectDown", QStringLiteral("Select All &Down"), "Ctrl+D");
    mnInvert = item("mnInvert", QStringLiteral("&Invert Selection"), "Ctrl+I");
    mnDeselect = item("mnDeselect", QStringLiteral("D&eselect All"), "Ctrl+R");
    mnFile->addSeparator();
    mnUndo = item("mnUndo", QStringLiteral("&Undo"), nullptr);
    mnFile->addSeparator();
    mnClose = item("mnClose", QStringLiteral("&Close"), nullptr);
    connect(mnSelectAll, &QAction::triggered, this, [this] { select(Pick::All); });
    connect(mnSelectUp, &QAction::triggered, this, [this] { select(Pick::Up); });
    connect(mnSelectDown, &QAction::triggered, this, [this] { select(Pick::Down); });
    connect(mnInvert, &QAction::triggered, this, [this] { select(Pick::Invert); });
    connect(mnDeselect, &QAction::triggered, this, [this] { select(Pick::None); });
    connect(mnUndo, &QAction::triggered, this, &TFrmDatasetEdits::mnUndoClick);
    connect(mnClose, &QAction::triggered, this, &QDialog::reject);
    // Undo has no shortcut, so the moment its menu opens is early enough to bring the item up to
    // date; mnUndoClick tests the list again itself.
    connect(mnFile, &QMenu::aboutToShow, this, [this] { mnUndo->setEnabled(!undoRows_.empty()); });

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DrawRowsModel(&table_, game_, this);
    // The false tells listeners that a cell was edited and that the set of rows is the same.
    model_->changed = [this] { emit rowsChanged(false); };
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
    DBGrid1->setToolTip(deletedHint());
    DBGrid1->setStatusTip(deletedHint());
    // Keeps the table's cursor on the grid's current row. It has to come after setModel(), which
    // gives the view a new selection model; a connection to the earlier one would be lost.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    model_->setCurrentRow(current.row());
            });
    // The opposite direction: a model reset clears the grid's current index, so it is set again
    // from the table's cursor. The view connected its own reset handler in setModel(), which
    // therefore runs before this one and does not undo it.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        const int row = model_->currentRow();
        if (row >= 0)
            DBGrid1->setCurrentIndex(model_->index(row, 0));
    });

    cbxAllowEdits = new QCheckBox(QStringLiteral("Allow editing"), this);
    cbxAllowEdits->setObjectName(QStringLiteral("cbxAllowEdits"));
    connect(cbxAllowEdits, &QCheckBox::toggled, this, &TFrmDatasetEdits::cbxAllowEditsClick);

    navFirst = navButton(this, "navFirst", QStringLiteral("First"), "go-first");
    navPrior = navButton(this, "navPrior", QStringLiteral("Prior"), "go-previous");
    navNext = navButton(this, "navNext", QStringLiteral("Next"), "go-next");
    navLast = navButton(this, "navLast", QStringLiteral("Last"), "go-last");
    navEdit = navButton(this, "navEdit", QStringLiteral("Edit"), "document-edit");
    navPost = navButton(this, "navPost", QStringLiteral("Post"), "dialog-ok-apply");
    navCancel = navButton(this, "navCancel", QStringLiteral("Cancel"), "dialog-cancel");
    // Sets the grid's current cell, and the table's cursor follows through currentRowChanged. Rows
    // out of range are clamped: with 10 rows, Next on row 9 asks for 10 and stays on 9, and Prior
    // on row 0 asks for -1 and stays on 0. The column is kept; without a current cell it is -1 and
    // becomes 0.
    auto moveTo = [this](int row) {
        const int rows = model_->rowCount();
        if (rows <= 0)
            return;
        row = std::clamp(row, 0, rows - 1);
        DBGrid1->setCurrentIndex(model_->index(row, std::max(0, DBGrid1->currentIndex().column())));
    };
    connect(navFirst, &QToolButton::clicked, this, [moveTo] { moveTo(0); });
    connect(navPrior, &QToolButton::clicked, this, [this, moveTo] { moveTo(currentRow() - 1); });
    connect(navNext, &QToolButton::clicked, this, [this, moveTo] { moveTo(currentRow() + 1); });
    connect(navLast, &QToolButton::clicked, this, [this, moveTo] { moveTo(model_->rowCount() - 1); });
    connect(navEdit, &QToolButton::clicked, this, [this] {
        QModelIndex at = DBGrid1->currentIndex();
        // Without a current cell, editing starts in the first cell of the first row; an empty
        // table leaves the index invalid and nothing is opened.
        if (!at.isValid() && model_->rowCount() > 0)
            at = model_->index(0, 0);
        if (at.isValid())
            DBGrid1->edit(at);
    });
    // Post and Cancel end the cell being typed in: moving the focus commits it, Escape drops it.
    connect(navPost, &QToolButton::clicked, this, [this] { DBGrid1->setFocus(); });
    connect(navCancel, &QToolButton::clicked, this, [this] {
        if (QWidget* editor = DBGrid1->indexWidget(DBGrid1->currentIndex()))
            editor->close();
        DBGrid1->reset();
        DBGrid1->setFocus();
    });

    btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
    btnDelete->setEnabled(table_.Active());
    connect(btnDelete, &QPushButton::clicked, this, &TFrmDatasetEdits::btnDeleteClick);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* navigator = new QHBoxLayout;
    for (QToolButton* b : {navFirst, navPrior, navNext, navLast, navEdit, navPost, navCancel})
        navigator->addWidget(b);
    navigator->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbxAllowEdits);
    bottom->addStretch(1);
    bottom->addWidget(btnDelete);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(navigator);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    // The check box has not been toggled yet, so its handler is called once by hand to bring the
    // model, the grid and the buttons in line with the unchecked box. The navigator buttons must
    // exist by then.
    cbxAllowEditsClick();
}

TFrmDatasetEdits::~TFrmDatasetEdits() = default;

// Switches editing at both ends: the triggers decide whether the grid opens an editor, and the
// model's flag decides whether a cell accepts a value. The buttons that serve only editing are
// hidden while it is off.
void TFrmDatasetEdits::cbxAllowEditsClick()
{
    const bool on = cbxAllowEdits->isChecked();
    model_->editable = on;
    DBGrid1->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    for (QToolButton* b : {navEdit, navPost, navCancel})
        b->setVisible(on);
}

// The grid's current cell comes first, the table's cursor stands in when there is none, and -1 is
// returned when neither gives a row.
int TFrmDatasetEdits::currentRow() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() ? at.row() : model_->currentRow();
}

// The selection model promises no particular order, so the rows are sorted. btnDeleteClick depends
// on the ascending order when it works from the last row to the first.
QList<int> TFrmDatasetEdits::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFrmDatasetEdits::select(Pick pick)
{
    if (!table_.Active())
        return;
    ControlsOff quiet(table_);
    QItemSelectionModel* sel = DBGrid1->selectionModel();
    const int rows = model_->rowCount();
    // Without a current row the first one is taken, so Select All Up then marks just that row and
    // Select All Down marks all of them.
    const int current = std::max(0, currentRow());
    // Spans both ends inclusively and across all columns. It is called only after the test for an
    // empty table below, so the corner cells exist.
    auto rowRange = [this](int from, int to) {
        return QItemSelection(model_->index(from, 0), model_->index(to, std::max(0, model_->columnCount() - 1)));
    };
    if (rows <= 0)
        return;
    switch (pick) {
    case Pick::All:
        sel->select(rowRange(0, rows - 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        break;
    // The current row belongs to both directions: with 10 rows and row 3 current, Up selects rows
    // 0 to 3 and Down selects rows 3 to 9. ClearAndSelect drops what was selected before.
    case Pick::Up:
        sel->select(rowRange(0, current), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        break;
    case Pick::Down:
        sel->select(rowRange(current, rows - 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        break;
    case Pick::Invert:
        // Toggle flips each row against its present state, so there is no clearing first; clearing
        // would turn this into Select All.
        sel->select(rowRange(0, rows - 1), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        break;
    case Pick::None:
        sel->clearSelection();
        break;
    }
}

void TFrmDatasetEdits::btnDeleteClick()
{
    Beep();
    if (!table_.Active() || table_.IsEmpty())
        return;
    if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                     QStringLiteral("Delete selected records ?\r\nFrom \"") + game_.gameName + QLatin1Char('"'), mbYesNo,
                     mbNo) != mbYes)
        return;
    // Zero and one selected rows share the simple path: with no selection the current row is
    // deleted. Two or more go through bookmarks.
    const QList<int> rows = selectedRows();
    bool changed = false;
    if (rows.size() <= 1) {
        const int row = rows.isEmpty() ? currentRow() : rows.first();
        if (row >= 0) {
            try {
                model_->setCurrentRow(row);
                // Copied while the record still exists, since its values cannot be read after
                // Delete(). The list keeps growing over several deletes, and one Undo then brings
                // all of them back.
                undoRows_.push_back(CurrentRowValues(table_));
                table_.Delete();
                changed = true;
            } catch (const std::exception& e) {
                undoRows_.pop_back();
                Beep();
                Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                                 QStringLiteral("Error deleting record: ") + QString::fromUtf8(e.what()));
            }
        }
    } else {
        // From the last selected row back to the first, by bookmark: the rows move up as others go.
        QList<Bookmark> marks;
        // All bookmarks are taken before the first delete, while the row numbers still fit the
        // selection.
        for (int r : rows)
            marks << table_.BookmarkAt(r);
        // Lives to the end of this branch, so the grid repaints once for the whole batch, and the
        // table's notices are on again before the selection is cleared and rowsChanged is sent.
        ControlsOff quiet(table_);
        for (qsizetype i = marks.size() - 1; i >= 0; --i) {
            try {
                // A bookmark whose record is no longer there is passed over without a message.
                if (!table_.BookmarkValid(marks[i]))
                    continue;
                table_.GotoBookmark(marks[i]);
                undoRows_.push_back(CurrentRowValues(table_));
                table_.Delete();
                changed = true;
            } catch (const std::exception& e) {
                undoRows_.pop_back();
                Beep();
                // Answering No stops the batch but takes nothing back: rows deleted so far stay
                // deleted, remain in undoRows_ and are still reported, because changed is already
                // true.
                if (Prompt().ask(MsgKind::Error, QStringLiteral("Error"),
                                 QStringLiteral("Error deleting records: ") + QString::fromUtf8(e.what()) +
                                     QStringLiteral("\r\nContinue ?"),
                                 mbYesNo, mbNo) != mbYes)
                    break;
            }
        }
    }
    DBGrid1->clearSelection();
    if (changed)
        emit rowsChanged(true);
}

// Writes the kept rows back in the order they were deleted. Each is looked up by its DATE first:
// if a record with that date exists, the user decides whether it is overwritten; otherwise the row
// is appended.
void TFrmDatasetEdits::mnUndoClick()
{
    if (undoRows_.empty() || !table_.Active())
        return;
    const int dateField = table_.FieldIndex(QStringLiteral("DATE"));
    QString failure;
    {
        ControlsOff quiet(table_);
        try {
            for (const RowValues& row : undoRows_) {
                // An invalid date, from a table without a DATE field or a row too short to hold
                // it, skips the lookup and leads to an append.
                const QVariant date = dateField >= 0 && size_t(dateField) < row.size() ? row[size_t(dateField)] : QVariant();
                const bool found = date.isValid() && table_.Locate(QStringLiteral("DATE"), {date});
                if (found) {
                    Beep();
                    if (Prompt().ask(MsgKind::Warning, QStringLiteral("Warning"),
                                     QStringLiteral("Deleted draw") + DrawWordSuffix + QStringLiteral("s has already been ") +
                                         QStringLiteral("replaced!  Continue and undo?"),
                                     mbYesNo, mbNo) == mbYes) {
                        table_.Edit();
                        // Found by its date, the record already holds the right one, so writing
                        // begins with the field after DATE.
                        SetRowValues(table_, row, dateField + 1);
                        table_.Post();
                    }
                } else {
                    table_.Append();
                    SetRowValues(table_, row);
                    table_.Post();
                }
                repaint();
            }
        } catch (const std::exception& e) {
            // The failure may come in the middle of an Edit or Append, or between records; only an
            // open one is cancelled. Rows posted before it stay restored.
            if (table_.State() != TableState::Browse)
                table_.Cancel();
            // Only kept here and shown at the end, after controls are back on and listeners have
            // been told, so the message appears over an up-to-date grid.
            failure = QString::fromUtf8(e.what());
        }
        // Emptied after success, failure and a No answer alike: one Undo uses up the whole list,
        // and a second one cannot append the same rows again.
        undoRows_.clear();
    }
    emit rowsChanged(true);
    if (!failure.isEmpty()) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), failure);
    }
}

// Lines up the right edges of the two windows: a main window at 100 that is 1000 wide and a dialog
// 300 wide give 100 + 1000 - 300 = 800. The dialog's width must be final by then, so sizeColumns()
// runs first. Without a parent the window stays where it is.
void TFrmDatasetEdits::placeAtRightOfParent()
{
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    const QRect m = main->frameGeometry();
    resize(width(), std::max(minimumSizeHint().height(), m.height() - 22));
    move(m.left() + m.width() - frameGeometry().width(), m.top());
}

// Works on field 0, so the date has to be the table's first field. The settings belong to the
// table's field and outlast this window, which is why done() calls this again with false.
void TFrmDatasetEdits::setDateColumnFormat(bool withTime)
{
    if (!table_.Active() || table_.FieldCount() == 0)
        return;
    Field& date = table_.Fields(0);
    if (withTime) {
        dateFormatBefore_ = date.DisplayFormat();
        dateWidthBefore_ = date.DisplayWidth();
        // The width is the length of a longer pattern than the one displayed: "mm/dd/yy" has 8
        // characters and the added part 12, giving 20, which leaves room to spare beside the hours
        // and minutes.
        date.SetDisplayWidth(int((game_.drawDateFormat + QStringLiteral(" hh:nn:ss AM")).size()));
        date.SetDisplayFormat(game_.drawDateFormat + QStringLiteral(" hh:nn"));
    } else {
        date.SetDisplayFormat(game_.drawDateFormat);
        // Zero means that no width was saved, so the field's width is left alone.
        if (dateWidthBefore_ > 0)
            date.SetDisplayWidth(dateWidthBefore_);
    }
}

// Gives each column the widest of three needs: its display width in zeros, the last row's text,
// and its header. With a display width of 8 and digits 7 pixels wide, the text takes 56 and the
// cell 68; a header needing 80 wins.
void TFrmDatasetEdits::sizeColumns()
{
    if (!table_.Active())
        return;
    const QFontMetrics m = DBGrid1->fontMetrics();
    const QHeaderView* header = DBGrid1->horizontalHeader();
    int chars = 0;
    int columns = 0;
    const int last = model_->rowCount() - 1;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int field = model_->fieldOfColumn(c);
        const Field& f = table_.Fields(field);
        chars += f.DisplayWidth();
        int text = m.horizontalAdvance(QString(std::max(2, f.DisplayWidth()), QLatin1Char('0')));
        // One row is measured as a sample, which keeps the cost independent of the number of
        // records.
        if (last >= 0)
            text = std::max(text, m.horizontalAdvance(table_.DisplayTextAt(last, field)));
        const int cell = std::max(text + 12, header->sectionSizeHint(c));
        DBGrid1->setColumnWidth(c, cell);
        columns += cell;
    }
    // Every column in sight, and at least 7 pixels a character of every field.
    const int frame = 2 * DBGrid1->frameWidth() + DBGrid1->verticalHeader()->sizeHint().width() +
                      DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    const QMargins margins = layout()->contentsMargins();
    const int wanted = std::max(columns, chars * 7) + frame + margins.left() + margins.right();
    // Widens the window when needed but never narrows it, and leaves the height to
    // placeAtRightOfParent().
    resize(std::max(width(), std::max(wanted, minimumSizeHint().width())), height());
}

// The order counts: the date format changes the display width that sizeColumns() measures, and
// sizeColumns() sets the window width that placeAtRightOfParent() needs. All of it happens before
// the base class handles the event.
void TFrmDatasetEdits::showEvent(QShowEvent* event)
{
    if (game_.shape.DrawsPerDay > 1)
        setDateColumnFormat(true);
    // RecNo() counts from 1 and rows from 0, so record 1 is row 0; the lower bound catches a
    // position of 0.
    model_->setCurrentRow(std::max(0, table_.RecNo() - 1));
    sizeColumns();
    placeAtRightOfParent();
    btnDelete->setEnabled(table_.Active());
    QDialog::showEvent(event);
}

// Accepting, rejecting and closing the window all pass through here, which makes it the one place
// to put the date column back.
void TFrmDatasetEdits::done(int result)
{
    if (game_.shape.DrawsPerDay > 1)
        setDateColumnFormat(false);
    QDialog::done(result);
}

// The callback is connected before the modal loop starts and runs during it, after each change,
// not once at the end. An empty callback is not connected, and for an inactive table the function
// returns without showing anything.
void EditDrawRows(Table& table, const DrawRowsEditing& game, QWidget* parent,
                  const std::function<void(bool deletedOrRestored)>& rowsChanged)
{
    TFrmDatasetEdits dlg(table, game, parent);
    if (rowsChanged)
        QObject::connect(&dlg, &TFrmDatasetEdits::rowsChanged, &dlg, rowsChanged);
    if (table.Active())
        dlg.exec();
}
