/*
 * Lets the user choose the pool of numbers that fills the Powerball column and the number of rows
 * after which the next one is taken. Each showing reloads the stored values into CurrentGame and
 * from there into the board and the spin box. Random picks change only the board. OK writes pool
 * and interval to the settings and to CurrentGame, so leaving the dialog any other way stores
 * nothing.
 */
#include "wheels/ui/FrmPBSetup.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/Random.h"
#include "common/platform/RegSettings.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/MulSystemSettings.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The Powerball range of the game; a game that names none draws its Powerball from its own numbers.
std::pair<int, int> powerballRange(const TGame& g)
{
    // An upper limit of 0 means that no separate range is set. With 1 to 26 given the result is
    // {1, 26}; with PBMaxVal 0 and game numbers 1 to 49 it is {1, 49}.
    return g.PBMaxVal > 0 ? std::pair{g.PBMinVal, g.PBMaxVal} : std::pair{g.MinValue, g.MaxNumber};
}
}

TFrmPBSetup::TFrmPBSetup(const TTicketPanel* mainPanel, QWidget* parent)
    : TPickSetDlg(Picks::Variable, mainPanel, parent)
{
    setObjectName(QStringLiteral("FrmPBSetup"));
    setWindowTitle(QStringLiteral("Powerball Number Selection"));
    Panel->setObjectName(QStringLiteral("TPnlPB"));

    auto* group = new QGroupBox(QStringLiteral("Powerball Option:"), this);
    SpEdAlter = new QSpinBox(group);
    SpEdAlter->setObjectName(QStringLiteral("SpEdAlter"));
    SpEdAlter->setRange(1, 1000);
    SpEdAlter->setValue(1);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Alternate Numbers every"), group));
    row->addWidget(SpEdAlter);
    row->addWidget(new QLabel(QStringLiteral("Row(s)"), group));
    row->addStretch(1);
    options()->addWidget(group, 0, 0);

    // FormCreate
    const QString linked = CurrentGame.LinkedGameName.isEmpty()
                               ? QString()
                               : QStringLiteral("\"") + CurrentGame.LinkedGameName + QStringLiteral("\" ");
    lblInfo->setText(QStringLiteral("The numbers selected here will be used to fill in the Powerball column when "
                                    "generating wheeling systems.\r\n\r\nTip: You can use the linked game ") +
                     linked + QStringLiteral("to get the best possible numbers"));

    connect(btnRandom, &QPushButton::clicked, this, &TFrmPBSetup::btnRandomClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmPBSetup::btnOKClick);
}

void TFrmPBSetup::showEvent(QShowEvent* event)
{
    // The board is filled before the base class handles the event, and this happens at each
    // showing, so picks dropped earlier do not come back.
    FormShow();
    TPickSetDlg::showEvent(event);
}

void TFrmPBSetup::FormShow()
{
    const TGame& g = CurrentGame;
    LblMain->setText(QStringLiteral("Powerball Number Setup: [") + g.GameName + QStringLiteral("]"));
    const auto [lowest, highest] = powerballRange(g);
    if (g.GameLoaded)
        setUpBoard(lowest, highest,
                   QStringLiteral("Right-click to select the numbers for the ") + PowerballWord(g.GameName));
    // The load fills PBPool and PBAlter in CurrentGame, so it has to come before the two lines
    // that read them. The board needs its range before SetSet marks numbers on it.
    LoadPBNumbers(RegSettings(), CurrentGame);   // LoadPBNumbers: the dialog follows the stored pool
    SpEdAlter->setValue(CurrentGame.PBAlter);
    SetSet(CurrentGame.PBPool);
}

void TFrmPBSetup::btnRandomClick()
{
    const auto [lowest, highest] = powerballRange(CurrentGame);
    if (highest <= lowest)
        return;
    // The count is drawn from the highest number and then capped by the size of the range. For 10
    // to 20 a draw of 15 becomes 11, since no more distinct numbers exist there.
    const int c = 1 + RandomBelow(highest - 1);
    Panel->ClearPicks();
    SetSet(RandomDistinctNumbers(std::min(c, highest - lowest + 1), lowest, highest));
}

void TFrmPBSetup::btnOKClick()
{
    RegSettings reg;
    // Settings and open game get the same values, so wheels made now and the next showing of the
    // dialog agree.
    SavePBNumbers(reg, CurrentGame, Set(), SpEdAlter->value());
    CurrentGame.PBPool = Set();
    CurrentGame.PBAlter = SpEdAlter->value();
    accept();
}
