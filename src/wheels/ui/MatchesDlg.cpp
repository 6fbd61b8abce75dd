/*
 * Edits the hit criteria that the program shares through WinningCriteria(). Showing the dialog
 * reads the open game's stored criteria into that shared object and from there into the controls,
 * then hides the options the game does not offer. OK goes the other way: the controls are
 * collected into one HitCriteria, which replaces the shared one and is then written to the
 * settings. The showCriteria and controlsCriteria methods are the two directions of the same
 * mapping and must be changed together.
 */
#include "wheels/ui/MatchesDlg.h"

#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/platform/RegSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The Tag property carries the relation's HitCriteria value, which controlsCriteria reads back.
// The buttons must share one parent, because Qt makes radio buttons exclusive among siblings.
QRadioButton* relation(QWidget* parent, const char* name, const QString& caption, int tag)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("Tag", tag);
    return b;
}
}

TMatchesDlg::TMatchesDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MatchesDlg"));
    setWindowTitle(QStringLiteral("Search/Winning Hits Criteria "));
    setModal(true);

    pnlWinHits_ = new QGroupBox(QStringLiteral("Winning Hits:"), this);
    pnlWinHits_->setObjectName(QStringLiteral("pnlWinHits"));
    auto* matches = new QGroupBox(QStringLiteral("Matches to Search for: "), pnlWinHits_);
    matches->setObjectName(QStringLiteral("GroupBox1"));
    rdoEqual_ = relation(matches, "rdoEqual", QStringLiteral("Equal to"), HitCriteria::EqualTo);
    rdoGreater_ = relation(matches, "rdoGreater", QStringLiteral("Greater than"), HitCriteria::GreaterThan);
    rdoGreaterEqual_ = relation(matches, "rdoGreaterEqual", QStringLiteral("Greater or Equal to"),
                                HitCriteria::GreaterOrEqual);
    // Stays the choice if the criteria shown at the end of the constructor hold a relation that
    // has no button.
    rdoGreater_->setChecked(true);
    upDown1_ = new QSpinBox(matches);
    upDown1_->setObjectName(QStringLiteral("UpDown1"));
    upDown1_->setRange(0, HitCriteria::MaxMatch);
    upDown1_->setAccessibleName(QStringLiteral("Hits"));

    auto* relations = new QVBoxLayout;
    for (QRadioButton* b : {rdoEqual_, rdoGreater_, rdoGreaterEqual_})
        relations->addWidget(b);
    auto* matchRow = new QHBoxLayout(matches);
    matchRow->addLayout(relations, 1);
    auto* count = new QVBoxLayout;
    count->addStretch();
    count->addWidget(upDown1_);
    count->addStretch();
    matchRow->addLayout(count);

    ckBoxMatches_ = new QCheckBox(QStringLiteral("Do not show this box again !"), pnlWinHits_);
    ckBoxMatches_->setObjectName(QStringLiteral("CkBoxMatches"));
    ckboxIncludeSuppl_ = new QCheckBox(QStringLiteral("Include the bonus number(s) in search !"), pnlWinHits_);
    ckboxIncludeSuppl_->setObjectName(QStringLiteral("CkboxIncludeSuppl"));
    cbxStraightHits_ = new QCheckBox(QStringLiteral("Straight matches only!"), pnlWinHits_);
    cbxStraightHits_->setObjectName(QStringLiteral("cbxStraightHits"));
    auto* panel = new QVBoxLayout(pnlWinHits_);
    panel->addWidget(matches);
    panel->addWidget(ckboxIncludeSuppl_);
    panel->addWidget(cbxStraightHits_);
    panel->addWidget(ckBoxMatches_);

    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pnlWinHits_, 1);
    layout->addLayout(buttons);

    // Storing is kept apart from closing, so OKBtnClick can also be called without ending the
    // dialog.
    connect(okBtn_, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    // Shows the shared criteria as they stand; the stored ones are read later, when LoadCriteria
    // runs.
    showCriteria(WinningCriteria());
}

// Gives null for a value without a button, HitCriteria::None among them, so callers must test the
// result.
QRadioButton* TMatchesDlg::relationButton(int tag) const
{
    switch (tag) {
    case HitCriteria::EqualTo: return rdoEqual_;
    case HitCriteria::GreaterThan: return rdoGreater_;
    case HitCriteria::GreaterOrEqual: return rdoGreaterEqual_;
    default: return nullptr;
    }
}

void TMatchesDlg::showCriteria(const HitCriteria& c)
{
    // Mind the sense: the box reads "Do not show this box again !", so ShowMatchBox being true
    // means the user asked not to see it.
    ckBoxMatches_->setChecked(c.ShowMatchBox);
    ckboxIncludeSuppl_->setChecked(c.IncludeBonus);
    cbxStraightHits_->setChecked(c.StraightHitsOnly);
    // The spin box limits the value to its range of 0 to MaxMatch, so what is read back can differ
    // from an out-of-range c.Match.
    upDown1_->setValue(c.Match);
    // Checking one button clears its siblings. With no matching button the present choice stays.
    if (QRadioButton* b = relationButton(c.RdoMatch))
        b->setChecked(true);
}

HitCriteria TMatchesDlg::controlsCriteria() const
{
    HitCriteria c;
    c.ShowMatchBox = ckBoxMatches_->isChecked();
    // A hidden option is never in force.
    c.IncludeBonus = !ckboxIncludeSuppl_->isHidden() && ckboxIncludeSuppl_->isChecked();
    c.StraightHitsOnly = cbxStraightHits_->isChecked();
    c.Match = upDown1_->value();
    // None remains only when no button is checked; the buttons exclude each other, so at most one
    // sets the relation.
    c.RdoMatch = HitCriteria::None;
    for (QRadioButton* b : {rdoEqual_, rdoGreater_, rdoGreaterEqual_})
        if (b->isChecked())
            c.RdoMatch = b->property("Tag").toInt();
    return c;
}

void TMatchesDlg::LoadCriteria()
{
    const GameShape shape = ShapeOf(CurrentGame);
    setWindowTitle(QStringLiteral("Search Criteria - ") + CurrentGame.GameName);
    // A reference, so the changes below act on the shared criteria and not on a copy.
    HitCriteria& criteria = WinningCriteria();
    try {
        // If the read throws, the assignment does not take place and the rest of the method still
        // brings the controls into line with the game.
        criteria = ReadHitCriteria(RegSettings(), shape, CurrentGame.JobTag, criteria);
    } catch (const std::exception&) {
        // The relation and the options below still follow the game.
    }
    showCriteria(criteria);
    const bool bonusOffered = IncludeBonusOffered(shape, CurrentGame.JobTag);
    ckboxIncludeSuppl_->setVisible(bonusOffered);
    // Must follow showCriteria, which would set the tick again. The flag is cleared in the shared
    // criteria too, so readers elsewhere do not apply an option the user cannot see.
    if (!bonusOffered) {
        ckboxIncludeSuppl_->setChecked(false);
        criteria.IncludeBonus = false;
    }
    cbxStraightHits_->setVisible(StraightOffered(shape));
    // Showing or hiding options changes the space needed, so the size is fitted last.
    adjustSize();
}

void TMatchesDlg::OKBtnClick()
{
    if (ckboxIncludeSuppl_->isHidden())
        ckboxIncludeSuppl_->setChecked(false);
    const HitCriteria c = controlsCriteria();
    // Set before the settings are written, so a failure to store still leaves the new criteria in
    // force for this run.
    WinningCriteria() = c;
    try {
        RegSettings reg;
        WriteHitCriteria(reg, ShapeOf(CurrentGame), CurrentGame.JobTag, c);
    } catch (const std::exception&) {
    }
}

// Changes only the shared criteria and the controls; nothing is written to the settings. The bonus
// and straight options keep their values.
void TMatchesDlg::LoadCriteriaSettings(bool doNotShow, int match, int rdoMatch)
{
    HitCriteria& c = WinningCriteria();
    c.ShowMatchBox = doNotShow;
    // A match of -1 becomes 0, and one above MaxMatch becomes MaxMatch.
    c.Match = std::clamp(match, 0, HitCriteria::MaxMatch);
    if (rdoMatch >= HitCriteria::EqualTo && rdoMatch <= HitCriteria::GreaterOrEqual)
        c.RdoMatch = rdoMatch;
    showCriteria(c);
}

void TMatchesDlg::showEvent(QShowEvent* event)
{
    // Loaded before the base class handles the event, so the controls are up to date when the
    // dialog appears. This replaces values given through LoadCriteriaSettings with those read for
    // the game.
    LoadCriteria();
    QDialog::showEvent(event);
}
