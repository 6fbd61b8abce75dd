/*
 * Turns the radio buttons, the count box and the two day pickers into a DrawFilter and applies it
 * to the open game. Choice() reads the controls, DrawFilterProblem may refuse the result, and
 * EffectiveDrawFilter settles it against span(). The outcome goes into applied_, the filter state
 * of CurrentGame and, if the draws table is active, its range. applied_ changes only through a
 * stored filter or a successful OK, so Cancel leaves it alone although the controls keep what was
 * typed. showFilter goes the other way, from a filter to the controls.
 */
#include "analysis/ui/FilterDlg.h"

#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "data/DatasetUtils.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int InitialRecent = 20;
constexpr int InitialMaximum = 1000;

// Asked anew at each use because the dialog outlives a single job; it decides the window title and
// whether OK stores the range.
bool printingDraws() { return CurrentGame.JobTag == QLatin1String("PrintDraws"); }
}

TFilterDlg::TFilterDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterDlg"));
    setWindowTitle(QStringLiteral("Select Range of Draws:"));
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("Select Range of Draws:"), this);
    rdoAll = new QRadioButton(QStringLiteral("All"), this);
    rdoAll->setObjectName(QStringLiteral("rdoAll"));
    rdoRecent = new QRadioButton(QStringLiteral("Recent"), this);
    rdoRecent->setObjectName(QStringLiteral("rdoRecent"));
    Edit1 = new QSpinBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setRange(1, InitialMaximum);
    Edit1->setSingleStep(10);
    Edit1->setValue(InitialRecent);
    Edit1->setAccelerated(true);
    rdoFromTo = new QRadioButton(QStringLiteral("From"), this);
    rdoFromTo->setObjectName(QStringLiteral("rdoFromTo"));
    StartDateTP = new QDateEdit(this);
    StartDateTP->setObjectName(QStringLiteral("StartDateTP"));
    EndDateTP = new QDateEdit(this);
    EndDateTP->setObjectName(QStringLiteral("EndDateTP"));
    for (QDateEdit* picker : {StartDateTP, EndDateTP}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    }
    // Until a stored range says otherwise: the last year.
    EndDateTP->setDate(QDate::currentDate());
    StartDateTP->setDate(QDate::currentDate().addDays(-365));
    auto* toLabel = new QLabel(QStringLiteral("To"), this);
    toLabel->setBuddy(EndDateTP);
    // N and the days get their first values before the connections below exist, so those values
    // cannot move the choice away from All.
    rdoAll->setChecked(true);

    auto* choices = new QGridLayout;
    choices->addWidget(rdoAll, 0, 0);
    choices->addWidget(rdoRecent, 1, 0);
    choices->addWidget(Edit1, 1, 1);
    choices->addWidget(rdoFromTo, 2, 0);
    choices->addWidget(StartDateTP, 2, 1);
    choices->addWidget(toLabel, 3, 0, Qt::AlignRight);
    choices->addWidget(EndDateTP, 3, 1);
    choices->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons->button(QDialogButtonBox::Cancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFilterDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFilterDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(choices);
    layout->addStretch();
    layout->addWidget(buttons);

    // Touching N or a day chooses its kind of range.
    connect(Edit1, &QSpinBox::valueChanged, rdoRecent, [this] { rdoRecent->setChecked(true); });
    for (QDateEdit* picker : {StartDateTP, EndDateTP})
        connect(picker, &QDateEdit::dateChanged, rdoFromTo, [this] { rdoFromTo->setChecked(true); });
    // Entering a control without altering it sends no change signal, so focus and mouse presses
    // are watched as well.
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(StartDateTP), static_cast<QWidget*>(EndDateTP)})
        w->installEventFilter(this);
}

// Only keeps the pointer; applied_ is put on the table by ApplyStoredFilter or OK. Pass nullptr
// before the table is destroyed, because span() and showEvent dereference it.
void TFilterDlg::SetDrawsTable(Table* draws) { draws_ = draws; }

bool TFilterDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        if (watched == Edit1)
            rdoRecent->setChecked(true);
        else if (watched == StartDateTP || watched == EndDateTP)
            rdoFromTo->setChecked(true);
    }
    // The event is passed on even after a radio button was ticked, so the control still handles
    // the click or focus itself.
    return QDialog::eventFilter(watched, event);
}

void TFilterDlg::showFilter(const DrawFilter& f)
{
    // Blocked so that setting a value does not run the connections that tick a radio button; each
    // branch ticks its own.
    const QSignalBlocker a(Edit1);
    const QSignalBlocker b(StartDateTP);
    const QSignalBlocker c(EndDateTP);
    if (f.kind == DrawFilter::Kind::Recent) {
        // A spin box clamps to its maximum, so the limit is raised first: a stored 1500 against
        // the initial 1000 would otherwise show as 1000.
        Edit1->setMaximum(std::max(Edit1->maximum(), f.recentCount));
        Edit1->setValue(f.recentCount);
        rdoRecent->setChecked(true);
    } else if (f.kind == DrawFilter::Kind::DateRange) {
        // An invalid stored day leaves the picker on the day it already shows.
        if (f.startDate.isValid())
            StartDateTP->setDate(f.startDate);
        if (f.endDate.isValid())
            EndDateTP->setDate(f.endDate);
        rdoFromTo->setChecked(true);
    } else {
        rdoAll->setChecked(true);
    }
}

// Sends no drawRangeApplied, so the caller has to update whatever displays the filter.
void TFilterDlg::ApplyStoredFilter(const DrawFilter& stored)
{
    showFilter(stored);
    applied_ = stored;
    SetGameFilterState(applied_, CurrentGame);
    if (draws_ && draws_->Active())
        ApplyDrawFilter(*draws_, applied_);
}

DrawFilter TFilterDlg::Choice() const
{
    DrawFilter f;
    // All is the fallback when neither of the other two buttons is checked.
    f.kind = rdoRecent->isChecked()   ? DrawFilter::Kind::Recent
           : rdoFromTo->isChecked()   ? DrawFilter::Kind::DateRange
                                      : DrawFilter::Kind::All;
    // N and both days are filled in whatever the kind, so read kind before using them.
    f.recentCount = Edit1->value();
    f.startDate = StartDateTP->date();
    f.endDate = EndDateTP->date();
    return f;
}

DrawSpan TFilterDlg::span() const
{
    if (draws_ && draws_->Active())
        return PeekDrawSpan(*draws_, applied_);
    // Without an active table only the count is known, taken from the game's draw file; the days
    // stay as DrawSpan starts them.
    DrawSpan s;
    if (CurrentGame.GameLoaded)
        s.count = CdsFileRecordCount(DrawFilePath(CurrentGame.GameName), CurrentGame.GameName);
    return s;
}

// The leading :: picks the free function, which the member of the same name hides; SaveDrawRange
// needs it too.
bool TFilterDlg::RangeRestricts() const { return ::RangeRestricts(Choice(), span()); }

void TFilterDlg::showEvent(QShowEvent* event)
{
    if (CurrentGame.GameLoaded) {
        const int draws = span().count;
        // Lowering the maximum can clamp N and would then tick Recent through valueChanged. With
        // 12 draws an N of 20 becomes 12; with no draws the maximum is 1.
        const QSignalBlocker quiet(Edit1);
        Edit1->setMaximum(std::max(draws, 1));   // lowers the position with it
    }
    // With neither flag on, the dialog opens on All and lifts a range still set on the table. With
    // one on, the controls stay as they were last left.
    if (!CurrentGame.RecentFilterOn && !CurrentGame.DateFilterOn) {
        rdoAll->setChecked(true);
        if (draws_ && draws_->Active())
            draws_->CancelRange();
    }
    setWindowTitle(printingDraws() ? QStringLiteral("Dravik Ternis - Draw") + DrawWordSuffix + QStringLiteral("s to Print")
                                   : QStringLiteral("Dravik Ternis - Filter Draw") + DrawWordSuffix + QStringLiteral("s"));
    QDialog::showEvent(event);
}

bool TFilterDlg::OKBtnClick()
{
    const DrawFilter choice = Choice();
    const QString problem = DrawFilterProblem(choice);
    // A refusal comes before any state is touched, and the title set in showEvent heads the
    // message.
    if (!problem.isEmpty()) {
        Prompt().message(MsgKind::Warning, windowTitle(), problem);
        if (choice.kind == DrawFilter::Kind::DateRange)
            StartDateTP->setFocus();
        return false;
    }
    // span() still works with the previous applied_ here, since the assignment happens after the
    // call.
    applied_ = EffectiveDrawFilter(choice, span());
    SetGameFilterState(applied_, CurrentGame);
    if (draws_ && draws_->Active())
        ApplyDrawFilter(*draws_, applied_);
    // Receivers find CurrentGame and the table already updated; the stored values are written only
    // after they return.
    emit drawRangeApplied(applied_);
    SaveDrawRange();
    return true;
}

void TFilterDlg::SaveDrawRange()
{
    if (printingDraws() || !CurrentGame.GameLoaded)
        return;
    ::SaveDrawRange(CurrentGame.GameName, applied_);
}

void TFilterDlg::accept()
{
    // A refused choice keeps the dialog open for correction.
    if (OKBtnClick())
        QDialog::accept();
}
