/*
 * Lets the user choose which numbers the multi-system generators may use for the open game. Each
 * showing sets up the board for that game and reloads the stored set and its switch through
 * CurrentGame. Random and Vorn replace the picks on the board, and OK hands the board's set and
 * the check box to SaveMulSysSet.
 */
#include "wheels/ui/FrmMulSysNumSet.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/Random.h"
#include "common/platform/RegSettings.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/MulSystemSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Counts the dialogs that exist, shown or not: the constructor raises it and the destructor lowers
// it.
int openDialogs = 0;
}

TFrmMulSysNumSet::TFrmMulSysNumSet(int systemSize, const TTicketPanel* mainPanel, QWidget* parent)
    : TPickSetDlg(Picks::Standard, mainPanel, parent), systemSize_(systemSize)
{
    ++openDialogs;
    setObjectName(QStringLiteral("FrmMulSysNumSet"));
    setWindowTitle(QStringLiteral("Multi-System Number Selection"));
    Panel->setObjectName(QStringLiteral("TPnlMulOp"));
    btnVorn = new QPushButton(QStringLiteral("&Vorn"), this);
    btnVorn->setObjectName(QStringLiteral("btnVorn"));
    cboxUseMulSet = new QCheckBox(QStringLiteral("Use Selected Numbers"), this);
    cboxUseMulSet->setObjectName(QStringLiteral("cboxUseMulSet"));
    options()->addWidget(cboxUseMulSet, 0, 0);
    options()->addWidget(btnVorn, 0, 1, Qt::AlignRight);
    lblInfo->setText(QStringLiteral("Only the numbers selected here, will be used by the \"Random/Vorn Numbers\" "
                                    "generator from the Multi-System, if the \"Use Selected Numbers\" option is "
                                    "checked. "));
    connect(btnRandom, &QPushButton::clicked, this, &TFrmMulSysNumSet::btnRandomClick);
    connect(btnVorn, &QPushButton::clicked, this, &TFrmMulSysNumSet::btnVornClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmMulSysNumSet::btnOKClick);
}

TFrmMulSysNumSet::~TFrmMulSysNumSet() { --openDialogs; }

bool TFrmMulSysNumSet::NumberSetDialogOpen() { return openDialogs > 0; }

void TFrmMulSysNumSet::showEvent(QShowEvent* event)
{
    FormShow();
    TPickSetDlg::showEvent(event);
}

void TFrmMulSysNumSet::FormShow()
{
    const TGame& g = CurrentGame;
    LblMain->setText(QStringLiteral("Multi-System Number Set: [") + g.GameName + QStringLiteral("]"));
    if (g.GameLoaded)
        setUpBoard(g.MinValue, g.MaxNumber, QStringLiteral("Click to select the set of numbers to be used by "
                                                           "Multi-System"));
    // Loading comes before the two lines below because they read the switch and the set from
    // CurrentGame. The board already has the game's range by then.
    LoadMulSysSet(RegSettings(), CurrentGame);
    cboxUseMulSet->setChecked(CurrentGame.UseMulSysSet);
    SetSet(CurrentGame.MulSysSet);
}

void TFrmMulSysNumSet::btnRandomClick()
{
    const TGame& g = CurrentGame;
    const int k = std::max(0, systemSize_);
    const int h = g.MaxNumber;
    // Numbers 0 to 9 make 10, numbers 1 to 49 make 49. With k = 6 and h = 49 the count is 7 +
    // RandomBelow(43). When h is not above k, the whole range is taken and RandomBelow is not
    // called.
    const int available = h - g.MinValue + 1;
    // k + 1 to h numbers, as far as the game has them.
    const int c = std::min(available, h > k ? k + 1 + RandomBelow(h - k) : available);
    Panel->ClearPicks();
    SetSet(RandomDistinctNumbers(c, g.MinValue, h));
}

void TFrmMulSysNumSet::btnVornClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    // Without Vorn numbers an empty set follows, so the board ends up blank.
    Panel->ClearPicks();
    SetSet(VornNumbers ? *VornNumbers : TSmallIntArray());
}

void TFrmMulSysNumSet::btnOKClick()
{
    RegSettings reg;
    SaveMulSysSet(reg, CurrentGame, Set(), cboxUseMulSet->isChecked());
    accept();
}
