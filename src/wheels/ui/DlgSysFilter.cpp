/*
 * Gathers filtering criteria in a modal dialog and applies them to a table of number combinations.
 * FilterDataset stores the parameters of the run, shows the dialog, checks the group demands,
 * takes a snapshot through Criteria and hands it to FilterCombinationRows, then reports the rows
 * that failed. Each showing passes through FormShow, which derives ranges and start values from
 * FilterSelection and the open game, so FilterSelection has to be set before exec(). Check boxes
 * share one handler that works out which controls are enabled. When one bound moves another, the
 * write happens with signals blocked, so the handlers don't call each other.
 */
#include "wheels/ui/DlgSysFilter.h"

#include "analysis/NumberGroups.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/TextFileWindow.h"
#include "data/table/Table.h"
#include "wheels/ui/GroupGridWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Starts disabled because cboxUseGroupsClick later enables it according to its check box. The
// range stays at Qt's default of 0 to 99 until the constructor or FormShow sets another.
QSpinBox* spinEdit(QWidget* parent, const char* name)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    QFont bold = s->font();
    bold.setBold(true);
    s->setFont(bold);
    s->setEnabled(false);
    return s;
}

// Two radio buttons of their own group ("AND", "OR"), in a row.
QWidget* andOr(QWidget* parent, QRadioButton*& andButton, QRadioButton*& orButton, const char* andName,
               const char* orName, bool orChecked)
{
    // The box owns both buttons, the button group and the layout; the pointers handed back through
    // the reference parameters are valid only as long as it lives.
    auto* box = new QWidget(parent);
    andButton = new QRadioButton(QStringLiteral("AND"), box);
    andButton->setObjectName(QLatin1String(andName));
    orButton = new QRadioButton(QStringLiteral("OR"), box);
    orButton->setObjectName(QLatin1String(orName));
    (orChecked ? orButton : andButton)->setChecked(true);
    auto* group = new QButtonGroup(box);
    group->addButton(andButton);
    group->addButton(orButton);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(andButton);
    row->addWidget(orButton);
    row->addStretch(1);
    return box;
}

}   // namespace

// The signals are connected after all controls have their start values, so building the dialog
// runs none of the handlers. The ranges of the sum and odd/even boxes are left to FormShow, since
// they depend on the game and on k.
TDlgSysFilter::TDlgSysFilter(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSysFilter"));
    setWindowTitle(QStringLiteral("Filtering Options"));
    setModal(true);

    Panel1 = new QLabel(QStringLiteral("Numbers must meet the following criteria:"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAlignment(Qt::AlignCenter);

    cboxUseSums = new QCheckBox(QStringLiteral("Sum is >="), this);
    cboxUseSums->setObjectName(QStringLiteral("cboxUseSums"));
    SpEdSum1 = spinEdit(this, "SpEdSum1");
    SpEdSum2 = spinEdit(this, "SpEdSum2");
    auto* Label1 = new QLabel(QStringLiteral("and <="), this);
    QWidget* sumJoin = andOr(this, rdoAND, rdoOR, "rdoAND", "rdoOR", false);

    cboxUseGroups = new QCheckBox(QStringLiteral("Use groups below:"), this);
    cboxUseGroups->setObjectName(QStringLiteral("cboxUseGroups"));
    sGridGroups = new TGroupGrid(this);
    sGridGroups->setEnabled(false);

    cbxOdEvRange = new QCheckBox(QStringLiteral("Use odd/even range below:"), this);
    cbxOdEvRange->setObjectName(QStringLiteral("cbxOdEvRange"));
    QWidget* gbxOdEv = andOr(this, rdoAndOddEven, rdoOROddEven, "rdoAndOddEven", "rdoOROddEven", false);
    gbxOdEv->setObjectName(QStringLiteral("gbxOdEv"));

    // The two range rows and their AND/OR pair are children of this panel, so disabling the panel
    // greys them all at once while each keeps its own enabled flag for when the panel comes back.
    pnlOdEvRange = new QWidget(this);
    pnlOdEvRange->setObjectName(QStringLiteral("pnlOdEvRange"));
    cbxOddRange = new QCheckBox(QStringLiteral("Odd #s >="), pnlOdEvRange);
    cbxOddRange->setObjectName(QStringLiteral("cbxOddRange"));
    spEdMinOdd = spinEdit(pnlOdEvRange, "spEdMinOdd");
    spEdMaxOdd = spinEdit(pnlOdEvRange, "spEdMaxOdd");
    cbxEvenRange = new QCheckBox(QStringLiteral("Even #s >="), pnlOdEvRange);
    cbxEvenRange->setObjectName(QStringLiteral("cbxEvenRange"));
    spEdMinEven = spinEdit(pnlOdEvRange, "spEdMinEven");
    spEdMaxEven = spinEdit(pnlOdEvRange, "spEdMaxEven");
    // This pair starts on OR, whereas the two joins above start on AND; the coupling of odd and
    // even limits therefore stays off until the user picks AND.
    QWidget* gbxOdEvRange = andOr(pnlOdEvRange, rdoANDOddEvenRange, rdoOROddEvenRange, "rdoANDOddEvenRange",
                                  "rdoOROddEvenRange", true);
    gbxOdEvRange->setObjectName(QStringLiteral("gbxOdEvRange"));
    auto* rangeGrid = new QGridLayout(pnlOdEvRange);
    rangeGrid->setContentsMargins(16, 0, 0, 0);
    rangeGrid->addWidget(cbxOddRange, 0, 0);
    rangeGrid->addWidget(spEdMinOdd, 0, 1);
    rangeGrid->addWidget(new QLabel(QStringLiteral("and <="), pnlOdEvRange), 0, 2);
    rangeGrid->addWidget(spEdMaxOdd, 0, 3);
    rangeGrid->addWidget(cbxEvenRange, 1, 0);
    rangeGrid->addWidget(spEdMinEven, 1, 1);
    rangeGrid->addWidget(new QLabel(QStringLiteral("and <="), pnlOdEvRange), 1, 2);
    rangeGrid->addWidget(spEdMaxEven, 1, 3);
    // Spans both rows, as the choice joins the odd range with the even one.
    rangeGrid->addWidget(gbxOdEvRange, 0, 4, 2, 1);
    rangeGrid->setColumnStretch(5, 1);
    pnlOdEvRange->setEnabled(false);

    cbxRemConsec = new QCheckBox(QStringLiteral("Remove numbers with >="), this);
    cbxRemConsec->setObjectName(QStringLiteral("cbxRemConsec"));
    spEdRemConsec = spinEdit(this, "spEdRemConsec");
    // A start range only: FormShow widens the upper end to k at each showing.
    spEdRemConsec->setRange(2, 3);
    spEdRemConsec->setValue(3);
    auto* consecLabel = new QLabel(QStringLiteral("consecutive #s"), this);

    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* sums = new QHBoxLayout;
    sums->addWidget(cboxUseSums);
    sums->addWidget(SpEdSum1);
    sums->addWidget(Label1);
    sums->addWidget(SpEdSum2);
    sums->addStretch(1);
    auto* groupsRow = new QHBoxLayout;
    groupsRow->addWidget(sumJoin);
    groupsRow->addWidget(cboxUseGroups);
    groupsRow->addStretch(1);
    auto* oddEvenRow = new QHBoxLayout;
    oddEvenRow->addWidget(gbxOdEv);
    oddEvenRow->addWidget(cbxOdEvRange);
    oddEvenRow->addStretch(1);
    auto* consec = new QHBoxLayout;
    consec->addWidget(cbxRemConsec);
    consec->addWidget(spEdRemConsec);
    consec->addWidget(consecLabel);
    consec->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(sums);
    layout->addLayout(groupsRow);
    layout->addWidget(sGridGroups);
    layout->addLayout(oddEvenRow);
    layout->addWidget(pnlOdEvRange);
    layout->addLayout(consec);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // One handler serves all six boxes because the state of a control can depend on several of
    // them. The toggled signal also fires when code changes a box, so the unticking in FormShow
    // arrives here too.
    for (QCheckBox* box : {cboxUseSums, cboxUseGroups, cbxOdEvRange, cbxOddRange, cbxEvenRange, cbxRemConsec})
        connect(box, &QCheckBox::toggled, this, &TDlgSysFilter::cboxUseGroupsClick);
    connect(SpEdSum1, &QSpinBox::valueChanged, this, [this] { SpEdSumChange(true); });
    connect(SpEdSum2, &QSpinBox::valueChanged, this, [this] { SpEdSumChange(false); });
    connect(spEdMinOdd, &QSpinBox::valueChanged, this, [this] { spEdOddEvenRangeChange(OddEvenEdit::MinOdd); });
    connect(spEdMaxOdd, &QSpinBox::valueChanged, this, [this] { spEdOddEvenRangeChange(OddEvenEdit::MaxOdd); });
    connect(spEdMinEven, &QSpinBox::valueChanged, this, [this] { spEdOddEvenRangeChange(OddEvenEdit::MinEven); });
    connect(spEdMaxEven, &QSpinBox::valueChanged, this, [this] { spEdOddEvenRangeChange(OddEvenEdit::MaxEven); });
    // The signal comes for switching on and for switching off. Only switching on couples the
    // limits; going back to OR leaves them as they stand.
    connect(rdoANDOddEvenRange, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdoANDOddEvenRangeClick();
    });
    // No box has been toggled yet, so the enabled states are brought in line once by hand.
    cboxUseGroupsClick();
}

// FormShow runs before the base handler so that the controls hold this run's ranges and values
// when the dialog appears. It runs again for every exec(), also after a refused OK.
void TDlgSysFilter::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Fits the controls to k and the open game. The ticks and radio choices of the previous showing
// are kept, except that the group switch is cleared for a game with IsP34Type set.
void TDlgSysFilter::FormShow()
{
    const int k = FilterSelection;
    const bool digits = CurrentGame.IsP34Type;
    const SumRanges sums = SumRangesFor(CurrentGame.MaxNumber, k, GroupCount, digits);
    {
        // Without the blockers, each setRange or setValue could call SpEdSumChange, which would
        // drag the other bound along while only one of the two is set up. They last until the
        // closing brace.
        const QSignalBlocker b1(SpEdSum1), b2(SpEdSum2);
        // The upper end is never below the lower one: a minimum of 21 with a maximum of 15 gives
        // the range 21 to 21.
        SpEdSum1->setRange(sums.min1, std::max(sums.min1, sums.max1));
        SpEdSum2->setRange(sums.min2, std::max(sums.min2, sums.max2));
        SpEdSum1->setValue(sums.value1);
        SpEdSum2->setValue(sums.value2);
    }
    sGridGroups->FillGroupGrid(CurrentGroupSetup(), k);
    {
        const QSignalBlocker b1(spEdMinOdd), b2(spEdMaxOdd), b3(spEdMinEven), b4(spEdMaxEven);
        // Narrowing a range clamps the value in it. The minimums are not set otherwise, so a
        // minimum of 5 left from an earlier run becomes 3 when k is 3.
        for (QSpinBox* s : {spEdMinOdd, spEdMaxOdd, spEdMinEven, spEdMaxEven})
            s->setRange(0, std::max(0, k));
        // Integer division: k = 6 gives 3 for both maximums, k = 5 gives 2 for both.
        spEdMaxOdd->setValue(k / 2);
        spEdMaxEven->setValue(k / 2);
    }
    // The blocked signals above kept the coupling from running, so it is applied here when AND is
    // the choice carried over.
    if (rdoANDOddEvenRange->isChecked())
        rdoANDOddEvenRangeClick();
    // Only the range is renewed; the value stays unless it falls outside. With k = 6 the range is
    // 2 to 6 and a 3 is kept, with k = 2 the value is forced to 2.
    spEdRemConsec->setRange(2, std::max(2, k));
    // Disabled before it is unticked, so the handler that the unticking triggers already sees the
    // final state. The tick does not come back by itself for a later game.
    cboxUseGroups->setEnabled(!digits);
    if (digits)
        cboxUseGroups->setChecked(false);
    // Needed although setChecked may have called it already: a box that was clear emits nothing,
    // yet its enabled state may have changed.
    cboxUseGroupsClick();
}

// Recomputes every dependent enabled state from the check boxes alone, keeping no state of its
// own, so it may be called at any time and in any order.
void TDlgSysFilter::cboxUseGroupsClick()
{
    const bool sums = cboxUseSums->isChecked();
    // A disabled box counts as unticked. Criteria and FilterDataset use the same test, and the
    // three have to stay alike.
    const bool groups = cboxUseGroups->isChecked() && cboxUseGroups->isEnabled();
    const bool oddEven = cbxOdEvRange->isChecked();
    SpEdSum1->setEnabled(sums);
    SpEdSum2->setEnabled(sums);
    // A join means something only between two active criteria, so this pair needs both sums and
    // groups.
    rdoAND->setEnabled(sums && groups);
    rdoOR->setEnabled(sums && groups);
    sGridGroups->setEnabled(groups);
    pnlOdEvRange->setEnabled(oddEven);
    // Joins odd/even with whatever stands above it. With sums and odd/even ticked but no groups,
    // the first pair is off and this one is on.
    rdoAndOddEven->setEnabled(oddEven && (sums || groups));
    rdoOROddEven->setEnabled(oddEven && (sums || groups));
    // Inside a disabled panel these calls only record the wish; Qt lets it take effect once the
    // panel itself is enabled.
    spEdMinOdd->setEnabled(cbxOddRange->isChecked());
    spEdMaxOdd->setEnabled(cbxOddRange->isChecked());
    spEdMinEven->setEnabled(cbxEvenRange->isChecked());
    spEdMaxEven->setEnabled(cbxEvenRange->isChecked());
    spEdRemConsec->setEnabled(cbxRemConsec->isChecked());
}

// Keeps the lower sum from exceeding the upper one by letting the bound just edited win: with 100
// and 150 set, raising the lower to 160 lifts the upper to 160, and dropping the upper to 90 pulls
// the lower down to 90. The moved box still clamps to its own range.
void TDlgSysFilter::SpEdSumChange(bool lowEdited)
{
    // While the user retypes a number the box can be empty for a moment; the other bound must not
    // follow that.
    if ((lowEdited ? SpEdSum1 : SpEdSum2)->text().isEmpty())
        return;
    if (lowEdited && SpEdSum1->value() > SpEdSum2->value()) {
        const QSignalBlocker b(SpEdSum2);
        SpEdSum2->setValue(SpEdSum1->value());
    } else if (!lowEdited && SpEdSum2->value() < SpEdSum1->value()) {
        const QSignalBlocker b(SpEdSum1);
        SpEdSum1->setValue(SpEdSum2->value());
    }
}

// The values go in by position, so their order has to match that of OddEvenLimits.
OddEvenLimits TDlgSysFilter::oddEvenLimits() const
{
    return {spEdMinOdd->value(), spEdMaxOdd->value(), spEdMinEven->value(), spEdMaxEven->value()};
}

// Writes the four limits as one step. With signals on, the first setValue would enter
// spEdOddEvenRangeChange, which would read a mix of new and old limits and write them back.
void TDlgSysFilter::setOddEvenLimits(const OddEvenLimits& l)
{
    const QSignalBlocker b1(spEdMinOdd), b2(spEdMaxOdd), b3(spEdMinEven), b4(spEdMaxEven);
    spEdMinOdd->setValue(l.minOdd);
    spEdMaxOdd->setValue(l.maxOdd);
    spEdMinEven->setValue(l.minEven);
    spEdMaxEven->setValue(l.maxEven);
}

// Reads all four boxes, lets CoupleOddEven adjust the copy with respect to the edited one, and
// writes the copy back. The last argument tells it whether both ranges have to hold together.
void TDlgSysFilter::spEdOddEvenRangeChange(OddEvenEdit edited)
{
    OddEvenLimits l = oddEvenLimits();
    CoupleOddEven(l, FilterSelection, edited, rdoANDOddEvenRange->isChecked());
    setOddEvenLimits(l);
}

// Applies the coupling twice to one copy, first as if the odd minimum had been edited and then the
// even one, so the second pass starts from the result of the first. The boxes are written only
// once, at the end.
void TDlgSysFilter::rdoANDOddEvenRangeClick()
{
    OddEvenLimits l = oddEvenLimits();
    CoupleOddEven(l, FilterSelection, OddEvenEdit::MinOdd, true);
    CoupleOddEven(l, FilterSelection, OddEvenEdit::MinEven, true);
    setOddEvenLimits(l);
}

// Values are copied even where their switch is off; the use flags tell which of them count.
// FilterSelection, CurrentGame and AllowGroupOverlap are read at the moment of the call, so the
// result belongs to the run set up last.
SysFilterCriteria TDlgSysFilter::Criteria() const
{
    SysFilterCriteria c;
    c.k = FilterSelection;
    c.shape = ShapeOf(CurrentGame);
    c.useNumberSet = FilterMulTable && CurrentGame.UseMulSysSet;
    if (c.useNumberSet)
        c.numberSet = CurrentGame.MulSysSet;
    c.useSums = cboxUseSums->isChecked();
    c.sumMin = SpEdSum1->value();
    c.sumMax = SpEdSum2->value();
    c.useGroups = cboxUseGroups->isChecked() && cboxUseGroups->isEnabled();
    c.groupsOr = rdoOR->isChecked();
    c.groups = sGridGroups->Grid();
    c.allowOverlap = AllowGroupOverlap;
    // Ticking the odd/even box alone is not enough: with neither range ticked the criterion counts
    // as unused.
    c.useOddEven = cbxOdEvRange->isChecked() && (cbxOddRange->isChecked() || cbxEvenRange->isChecked());
    c.oddEvenOr = rdoOROddEven->isChecked();
    c.bothRanges = rdoANDOddEvenRange->isChecked();
    c.oddEven = oddEvenLimits();
    c.removeConsecutive = cbxRemConsec->isChecked();
    c.consecutiveLimit = spEdRemConsec->value();
    return c;
}

// Cancel returns 0 and leaves the table as it was.
int TDlgSysFilter::FilterDataset(Table& table, int k, int bonusCount, bool multiSystemTable)
{
    FilterSelection = k;
    FilterMulTable = multiSystemTable;
    FilterBonusCount = bonusCount;
    // Repeats until the entries are accepted or the user cancels.
    for (;;) {
        if (exec() != QDialog::Accepted)
            return 0;
        // Cleared only after OK, so a cancelled dialog leaves the lines of the previous run in
        // place.
        FilterFailureList.clear();   // OKBtnClick
        // Without overlap, the groups together have to supply exactly k numbers: for k = 6,
        // demands of 2, 2 and 2 pass, while 2, 2 and 1 add up to 5 and bring the warning. With
        // overlap allowed the total is not checked.
        if (cboxUseGroups->isChecked() && cboxUseGroups->isEnabled() && !AllowGroupOverlap &&
            SumGroupDemands(sGridGroups->Grid(), sGridGroups->columnCount()) != k) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("The total amount of numbers from all groups must be equal to ") +
                                 QString::number(k) + QStringLiteral("\r\nPlease, enter the correct values!"));
            // The next exec() shows the dialog anew, so FormShow sets the sum values and the
            // odd/even maximums again, while the ticks remain.
            continue;
        }
        break;
    }
    const SysFilterCriteria criteria = Criteria();
    FilterFailureList.writeInto(AppFolder());   // as the lines come: a million failing rows make tens of megabytes
    FilterTableResult result;
    try {
        // The filter asks through this callback, which turns the button pressed into its own
        // answer type. An answer other than Yes, No or All, whatever its source, counts as Cancel.
        result = FilterCombinationRows(table, criteria, criteria.shape,
                                       [](const QString& question) {
                                           switch (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                                                question, mbYes | mbNo | mbCancel | mbAll, mbYes)) {
                                           case mbYes:
                                               return FilterAnswer::Yes;
                                           case mbNo:
                                               return FilterAnswer::No;
                                           case mbAll:
                                               return FilterAnswer::All;
                                           default:
                                               return FilterAnswer::Cancel;
                                           }
                                       },
                                       FilterFailureList);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
    // Also reached after an exception, with the lines gathered until then. An error brings a
    // message, a path opens the report, and neither of the two means there is nothing to show. The
    // report window prefers the dialog's parent as owner, since the dialog itself is already
    // closed.
    const FilterReportFile report = WriteFilterFailures(AppFolder(), FilterFailureList);
    if (!report.error.isEmpty())
        // An older report may still be there: it is not this run's, so it is not shown.
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("The list of the numbers that did not pass the filter could not be "
                                        "written.\r\n") +
                             report.error);
    else if (!report.path.isEmpty())
        OpenOrShowTextFile(QFileInfo(report.path).fileName(), report.path, parentWidget() ? parentWidget() : this);
    return result.removed;
}
