/*
 * Builds a small modal dialog from a text box and three exclusive radio buttons, and turns the
 * state of those widgets into a list of lines and a rule. The constructor creates and wires
 * everything, and the host then sets the heading, runs the dialog and reads the result. Nothing is
 * cached: both readers look at the widgets when called, so they also work after the dialog is
 * hidden.
 */
#include "data/ui/FilterNamesDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TDlgFilterNames::TDlgFilterNames(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgFilterNames"));
    setWindowTitle(QStringLiteral("Dialog"));

    lblHeading = new QLabel(this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    auto* hint = new QLabel(QStringLiteral("For multiple filters, type in each filter followed by a hard return"), this);
    hint->setWordWrap(true);
    auto* memoLabel = new QLabel(QStringLiteral("Filter &text:"), this);
    memFilter = new QPlainTextEdit(this);
    memFilter->setObjectName(QStringLiteral("memFilter"));
    // Tab leaves the box for the radio buttons instead of putting a tab character into a filter.
    memFilter->setTabChangesFocus(true);
    memoLabel->setBuddy(memFilter);

    auto* group = new QGroupBox(QStringLiteral("Tablename"), this);
    rdoEndsWith = new QRadioButton(QStringLiteral("&Ends with..."), group);
    rdoStartsWith = new QRadioButton(QStringLiteral("&Starts with..."), group);
    rdoContains = new QRadioButton(QStringLiteral("C&ontains..."), group);
    rdoEndsWith->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(rdoEndsWith);
    groupLayout->addWidget(rdoStartsWith);
    groupLayout->addWidget(rdoContains);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(hint);
    layout->addWidget(memoLabel);
    layout->addWidget(memFilter, 1);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setFilterIn(false);
}

void TDlgFilterNames::setFilterIn(bool filterIn)
{
    lblHeading->setText(filterIn ? QStringLiteral("Include Games where the") : QStringLiteral("Do not include Games where the"));
}

// Blank lines are kept: an empty box gives one empty string, and "abc" with a final return gives
// "abc" and "".
QStringList TDlgFilterNames::filterLines() const { return memFilter->toPlainText().split(QLatin1Char('\n')); }

NameFilterRule TDlgFilterNames::rule() const
{
    if (rdoStartsWith->isChecked())
        return NameFilterRule::StartsWith;
    if (rdoContains->isChecked())
        return NameFilterRule::Contains;
    // Ends-with is checked from the start, so it is the rule left when neither other button is on.
    return NameFilterRule::EndsWith;
}
