/*
 * Shows and stores how many standard and variable numbers the suggested system takes for the open
 * game. Each showing reloads the choice kept for CurrentGame; a click on a radio button refills
 * both counts, a count changed by the user selects "Custom Values", and OK writes the result back.
 * Counts set by the code go through setCounts with signals blocked, which keeps them apart from
 * the user's changes.
 */
#include "wheels/ui/WheelSysOptionDlg.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// A null list counts as no common numbers.
int commonCount() { return VornCommonNumbers ? VornCommonNumbers->Count() : 0; }
}

TWheelSysOptionDlg::TWheelSysOptionDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wheeling System Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Options for the Suggested Wheeling System:"), this));
    game_ = new QLabel(this);
    QFont bold = game_->font();
    bold.setBold(true);
    game_->setFont(bold);
    layout->addWidget(game_);

    auto* box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    rdoDefault_ = new QRadioButton(QStringLiteral("Default Values"), box);
    rdoCustom_ = new QRadioButton(QStringLiteral("Custom Values"), box);
    rdoDefault_->setChecked(true);
    boxLayout->addWidget(rdoDefault_);
    boxLayout->addWidget(rdoCustom_);
    auto* counts = new QFormLayout;
    std_ = new QSpinBox(box);
    var_ = new QSpinBox(box);
    counts->addRow(QStringLiteral("Standard Numbers (Fixed)"), std_);
    counts->addRow(QStringLiteral("Variable Numbers "), var_);
    boxLayout->addLayout(counts);
    layout->addWidget(box);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TWheelSysOptionDlg::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // clicked is sent for the user's clicks but not for setChecked, so loading a choice or
    // switching to custom in UpDClick does not refill the counts.
    connect(rdoDefault_, &QRadioButton::clicked, this, &TWheelSysOptionDlg::rdoDefaultSysClick);
    connect(rdoCustom_, &QRadioButton::clicked, this, &TWheelSysOptionDlg::rdoDefaultSysClick);
    connect(std_, &QSpinBox::valueChanged, this, &TWheelSysOptionDlg::UpDClick);
    connect(var_, &QSpinBox::valueChanged, this, &TWheelSysOptionDlg::UpDClick);
}

void TWheelSysOptionDlg::setCounts(int standard, int variable)
{
    // Counts set here are no user's change: they must not switch to "Custom Values".
    const QSignalBlocker a(std_), b(var_);
    std_->setValue(standard);
    var_->setValue(variable);
}

void TWheelSysOptionDlg::LoadSystemOptions()
{
    const int r = CurrentGame.Selection;
    {
        // Narrowing a range can move the current value and emit valueChanged, which would select
        // "Custom Values".
        const QSignalBlocker a(std_), b(var_);
        // A game that picks 6 of 49 allows 0 to 5 standard and 0 to 43 variable numbers. The lower
        // bound of 0 keeps the range valid when no game has set these fields.
        std_->setRange(0, std::max(0, r - 1));
        var_->setRange(0, std::max(0, CurrentGame.MaxNumber - r));
    }
    if (!CurrentGame.GameLoaded || CurrentGame.DrawCount <= 0)
        return;
    const VornChoice c = ReadVornChoice(RegSettings(), CurrentGame, commonCount());
    rdoDefault_->setChecked(c.useDefault);
    rdoCustom_->setChecked(!c.useDefault);
    // The default takes half the selection, rounded down (6 gives 3, 5 gives 2), and as many
    // variable numbers as there are common ones.
    if (c.useDefault)
        setCounts(r / 2, commonCount());
    else
        setCounts(c.standardCount, c.variableCount);
}

VornChoice TWheelSysOptionDlg::Choice() const
{
    // Reads the controls, not the settings, so unsaved changes are included.
    return {rdoDefault_->isChecked(), std_->value(), var_->value()};
}

void TWheelSysOptionDlg::showEvent(QShowEvent* event)
{
    game_->setText(CurrentGame.GameName);
    LoadSystemOptions();
    QDialog::showEvent(event);
}

void TWheelSysOptionDlg::rdoDefaultSysClick()
{
    if (rdoDefault_->isChecked()) {
        setCounts(CurrentGame.Selection / 2, commonCount());
    } else if (CurrentGame.GameLoaded) {
        // Returning to custom brings back the stored counts, not those last typed; with no game
        // loaded the counts stay.
        const VornChoice stored = ReadVornChoice(RegSettings(), CurrentGame, commonCount());
        setCounts(stored.standardCount, stored.variableCount);
    }
}

void TWheelSysOptionDlg::UpDClick()
{
    const QSignalBlocker quiet(rdoCustom_);
    // The two buttons share a parent and exclude each other, so this also unchecks "Default
    // Values".
    rdoCustom_->setChecked(true);
}

void TWheelSysOptionDlg::OKBtnClick()
{
    // Without a loaded game there is nothing to store the choice under, so OK just closes the
    // dialog.
    if (CurrentGame.GameLoaded) {
        RegSettings reg;
        WriteVornChoice(reg, CurrentGame, Choice());
    }
    accept();
}
