/*
 * Asks how many numbers the top graphs show and keeps the answer for the open game. showEvent
 * loads the stored amount and clears changed_; edits after that set it. OK writes the amount in
 * either case but sends topMaxChanged only after an edit, and without an open game it just closes.
 */
#include "analysis/ui/FrmTopMax.h"

#include "analysis/AnalysisOptions.h"
#include "common/GameRecord.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TFrmTopMax::TFrmTopMax(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTopMax"));
    setWindowTitle(QStringLiteral("Select Amount of Top Numbers"));
    setModal(true);

    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    SpEdTopMax = new QSpinBox(this);
    SpEdTopMax->setObjectName(QStringLiteral("SpEdTopMax"));
    SpEdTopMax->setRange(1, 99);
    SpEdTopMax->setValue(10);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Amount of Numbers for the Top Graphs display: "), SpEdTopMax);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    // Any edit counts, even one taken back: 10 to 11 and back to 10 still sends topMaxChanged on
    // OK.
    connect(SpEdTopMax, &QSpinBox::valueChanged, this, [this] { changed_ = true; });
    connect(OKBtn, &QPushButton::clicked, this, &TFrmTopMax::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TFrmTopMax::reject);
}

void TFrmTopMax::showEvent(QShowEvent* event)
{
    lblName->clear();
    if (CurrentGame.GameLoaded) {
        lblName->setText(CurrentGame.GameName);
        const QSignalBlocker quiet(SpEdTopMax);
        // The limit comes before the value, which would otherwise be clamped to the previous
        // game's limit. At least 1 keeps the range valid.
        SpEdTopMax->setMaximum(std::max(CurrentGame.MaxNumber, 1));
        SpEdTopMax->setValue(ReadTopMax());
    }
    // Also forgets edits from an earlier showing that was cancelled.
    changed_ = false;
    QDialog::showEvent(event);
}

void TFrmTopMax::accept()
{
    if (CurrentGame.GameLoaded)
        WriteTopMax(CurrentGame.GameName, SpEdTopMax->value());
    QDialog::accept();
    // Sent after storing and closing, so receivers can already read the new amount.
    if (changed_ && CurrentGame.GameLoaded)
        emit topMaxChanged(SpEdTopMax->value());
}
