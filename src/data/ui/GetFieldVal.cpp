/*
 * Shows one field of a table file in a grid and hands back the value of the row the user settles
 * on. PickFieldValue checks the names, builds the file path and runs the dialog. The dialog opens
 * a table of its own, so filtering and moving in it leave the caller's table alone. Typing in the
 * search box sets a filter on that table, selecting a grid row moves its current record, and
 * ChosenValue reads the field from that record.
 */
#include "data/ui/GetFieldVal.h"

#include "common/DebugLog.h"
#include "data/DatasetUtils.h"
#include "data/FilterBuilder.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order decides: a field that passes the binary test is Binary whatever the later tests would
// say.
PickFieldKind kindOf(const Field& f)
{
    if (IsBinaryField(f))
        return PickFieldKind::Binary;
    if (IsDateTimeField(f))
        return PickFieldKind::DateTime;
    if (f.DataType() == FieldType::String)
        return PickFieldKind::Text;
    return PickFieldKind::Other;
}

}   // namespace

TdlgGetVal::TdlgGetVal(const QString& tableFile, const QString& field, QWidget* parent)
    : QDialog(parent)
    , table_(std::make_unique<Table>())
    , field_(field)
{
    setObjectName(QStringLiteral("dlgGetVal"));
    setWindowTitle(QStringLiteral("Get Value..."));
    table_->SetFileName(tableFile);
    table_->Open();
    const int shown = table_->FieldIndex(field);
    // Called only for the exception it raises; the result is not used.
    if (shown < 0)
        table_->FieldByName(field);   // raises "Field 'X' not found"
    // Hiding the other fields leaves the grid with the single column to pick from.
    for (int f = 0; f < table_->FieldCount(); ++f)
        table_->Fields(f).SetVisible(f == shown);
    table_->First();

    edSearchVal = new QLineEdit(this);
    edSearchVal->setObjectName(QStringLiteral("edSearchVal"));
    edSearchVal->setToolTip(QStringLiteral("Type the start of a value"));
    model_ = new TableModel(table_.get(), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOk = buttons->button(QDialogButtonBox::Ok);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Search:"), this));
    layout->addWidget(edSearchVal);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(buttons);

    connect(edSearchVal, &QLineEdit::textChanged, this, &TdlgGetVal::edSearchValChange);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);   // DBGrid1DblClick
    // The selection model exists only once setModel has run, so this connection must stay below
    // it. Grid rows count from 0 and records from 1: row 4 becomes record 5. An invalid index,
    // with no current row, leaves the record where it was.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    table_->SetRecNo(current.row() + 1);
            });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(320, 360);
}

// The model holds a bare pointer to the table, so it goes first. Left to the parent's clean-up it
// would be deleted after the table_ member was already gone.
TdlgGetVal::~TdlgGetVal()
{
    // The picker only reads: nothing of its own copy goes back to the file.
    delete model_;
    model_ = nullptr;
    table_.reset();
}

QString TdlgGetVal::ChosenValue() const
{
    // With no records, as when the search matches nothing, or with no current one there is no
    // value to read.
    if (table_->RecordCount() == 0 || table_->RecNo() == 0)
        return QString();
    const Field& f = table_->FieldByName(field_);
    const QString text = f.AsString();
    // An empty integer field gives "NULL", while an empty text field gives an empty string.
    if (text.isEmpty() && f.DataType() != FieldType::String && !IsBinaryField(f))
        return QStringLiteral("NULL");
    return text;
}

void TdlgGetVal::edSearchValChange()
{
    const Field& f = table_->FieldByName(field_);
    // The field's kind and display format go along because the expression is built from the text
    // as typed.
    const QString expression =
        PickerSearchExpression(kindOf(f), f.FieldName(), edSearchVal->text(), f.DisplayFormat());
    try {
        if (expression.isEmpty()) {
            table_->SetFiltered(false);
        } else {
            table_->SetFilter(expression);
            table_->SetFiltered(true);
        }
    } catch (const std::exception&) {
        // A text that makes no expression shows every value, as an empty search does.
        table_->SetFiltered(false);
    }
    // The record that was current may have been filtered out, so picking starts again at the first
    // one left.
    table_->First();
}

bool PickFieldValue(const QString& database, const QString& table, const QString& field, QString& value,
                    Table* /*dataset*/, QWidget* parent)
{
    // Emptied before any check, so an old value cannot survive a cancelled or refused call.
    value.clear();
    DebugLog(QStringLiteral("DBName= ") + database + QStringLiteral("\r\n  TableName=") + table +
             QStringLiteral("\r\n  FieldName=") + field);
    if (database.isEmpty() || table.isEmpty() || field.isEmpty())
        return false;
    // With database "/data/games", the table "draws.cds" opens "/data/games/draws.cds"; an
    // absolute table path is used unchanged and the database then plays no part.
    const QString file = QDir::isAbsolutePath(table) ? table : QDir(database).filePath(table);
    TdlgGetVal dialog(file, field, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.ChosenValue();
    return true;
}
