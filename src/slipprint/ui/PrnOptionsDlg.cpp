/*
 * Lets the user choose how many lines go on a page and whether numbers print in one column or
 * several, both kept in CurrentGame. Showing the dialog loads the controls from CurrentGame and
 * remembers that state; closing it by either button passes through done(), which writes the
 * controls back.
 */
#include "slipprint/ui/PrnOptionsDlg.h"

#include "common/GameRecord.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPrnOptionsDlg::TPrnOptionsDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrnOptionsDlg"));
    setWindowTitle(QStringLiteral("Print Numbers Option"));
    setModal(true);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The spin box clamps to this range, so a stored 120 is shown as 90 and a stored 10 as 30.
    SpinEdit1->setRange(30, 90);
    SpinEdit1->setValue(61);
    auto* group = new QGroupBox(QStringLiteral("Print on:"), this);
    rdoSingleCol = new QRadioButton(QStringLiteral("Single Column"), group);
    rdoSingleCol->setObjectName(QStringLiteral("rdoSingleCol"));
    rdoMulCol = new QRadioButton(QStringLiteral("Multiple Columns"), group);
    rdoMulCol->setObjectName(QStringLiteral("rdoMulCol"));
    rdoMulCol->setChecked(true);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(rdoSingleCol);
    choices->addWidget(rdoMulCol);
    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lines Per Page:"), SpinEdit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

void TPrnOptionsDlg::showEvent(QShowEvent* event)
{
    SpinEdit1->setValue(CurrentGame.PrintLines);
    (CurrentGame.MulPrintLines ? rdoMulCol : rdoSingleCol)->setChecked(true);
    // Read back from the controls rather than from CurrentGame, so the remembered count is the
    // clamped one.
    shownLines_ = SpinEdit1->value();
    shownSingle_ = rdoSingleCol->isChecked();
    QDialog::showEvent(event);
}

void TPrnOptionsDlg::restoreShown()
{
    SpinEdit1->setValue(shownLines_);
    QRadioButton* shown = shownSingle_ ? rdoSingleCol : rdoMulCol;
    // The two buttons share a parent and exclude each other, so checking one clears the other.
    shown->setChecked(true);
    shown->setFocus();
}

void TPrnOptionsDlg::done(int result)
{
    // Must come before the writes below: they run for every result, and on Cancel would otherwise
    // store the user's abandoned edits.
    if (result != QDialog::Accepted)
        restoreShown();
    CurrentGame.PrintLines = SpinEdit1->value();
    CurrentGame.MulPrintLines = rdoMulCol->isChecked();
    QDialog::done(result);
}
