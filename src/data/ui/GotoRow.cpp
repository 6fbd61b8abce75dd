/*
 * Asks for a row number and returns it, without moving the table itself. Each showing refreshes
 * the draw count and the proposed number from the live table, so one dialog can be shown
 * repeatedly. The caller reads RowNumber afterwards and does the move.
 */
#include "data/ui/GotoRow.h"

#include "data/table/Table.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmGoto::TFrmGoto(Table& draws, const QString& gameName, QWidget* parent)
    : QDialog(parent)
    , draws_(draws)
    , gameName_(gameName)
{
    setObjectName(QStringLiteral("FrmGoto"));
    setWindowTitle(QStringLiteral("Go To Row Number ..."));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(9);
    // Nine digits reach 999999999 at most, which fits an int, so only an empty box makes the
    // conversion fail.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->button(QDialogButtonBox::Cancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(buttons);
}

// The number is not compared with the draw count: 0 or a row past the end comes back as typed.
int TFrmGoto::RowNumber() const
{
    bool ok = false;
    const int n = Edit1->text().toInt(&ok);
    return ok ? n : 1;
}

void TFrmGoto::showEvent(QShowEvent* event)
{
    const int count = draws_.Active() ? draws_.RecordCount() : 0;
    Label1->setText(gameName_ + QLatin1Char('\n') + QString::number(count) + QStringLiteral(" Draws"));
    // A closed table, or one without a current record, leaves the box as it was.
    const int current = draws_.Active() ? draws_.RecNo() : 0;
    if (current > 0)
        Edit1->setText(QString::number(current));
    // Selected text is replaced by the first digit typed.
    Edit1->selectAll();
    Edit1->setFocus();
    QDialog::showEvent(event);
}

// An emptied box is filled with the number it is read as, so the next showing has text even
// without a current record.
void TFrmGoto::hideEvent(QHideEvent* event)
{
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("1"));
    QDialog::hideEvent(event);
}
