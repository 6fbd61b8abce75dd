/*
 * Builds a modal dialog in which a board, a count label and a text line show one set of numbers.
 * The constructor makes the widgets once, and setUpBoard then fits the board to the open game and
 * a number range. The board itself holds the set: Set reads it, SetSet writes it, and panelClick
 * redraws the count and the text after a board click or a SetSet. Since setUpBoard clears the
 * picks, it has to run before SetSet, not after.
 */
#include "wheels/ui/PickSetDlg.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/ui/BoardRoom.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The board's least size whatever its numbers.
const QSize BoardFloor(340, 260);
}

TPickSetDlg::TPickSetDlg(Picks picks, const TTicketPanel* mainPanel, QWidget* parent)
    : QDialog(parent), picks_(picks), mainPanel_(mainPanel)
{
    setModal(true);
    LblMain = new QLabel(this);
    LblMain->setObjectName(QStringLiteral("LblMain"));
    QFont bold = LblMain->font();
    bold.setBold(true);
    LblMain->setFont(bold);
    LblMain->setAlignment(Qt::AlignCenter);

    Panel = new TTicketPanel(this);
    Panel->SetColumns(10);
    Panel->SetBtnQuick(false);
    Panel->setMinimumSize(BoardFloor);

    SetAllBtn = new QPushButton(QStringLiteral("S&et All"), this);
    SetAllBtn->setObjectName(QStringLiteral("SetAllBtn"));
    btnRandom = new QPushButton(QStringLiteral("&Random"), this);
    btnRandom->setObjectName(QStringLiteral("btnRandom"));
    lblTot = new QLabel(QStringLiteral("0 Total Numbers"), this);
    lblTot->setObjectName(QStringLiteral("lblTot"));
    MemDisplay = new QLineEdit(this);
    MemDisplay->setObjectName(QStringLiteral("MemDisplay"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    CancelBtn = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* commands = new QHBoxLayout;
    commands->addWidget(SetAllBtn);
    commands->addWidget(btnRandom);
    commands->addStretch(1);
    commands->addWidget(lblTot);
    options_ = new QGridLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblMain);
    layout->addWidget(Panel, 1);
    layout->addLayout(commands);
    layout->addWidget(MemDisplay);
    layout->addLayout(options_);
    layout->addWidget(lblInfo);
    layout->addWidget(buttons);

    // Variable mode hands the text line to TypedNumberBoxes; in standard mode it only displays the
    // set, and typed_ stays null.
    if (picks_ == Picks::Variable)
        typed_ = new TypedNumberBoxes(Panel, nullptr, MemDisplay, this);
    else
        MemDisplay->setReadOnly(true);
    connect(Panel, &TTicketPanel::OnClick, this, &TPickSetDlg::panelClick);
    connect(SetAllBtn, &QPushButton::clicked, this, &TPickSetDlg::SetAllBtnClick);
}

void TPickSetDlg::setUpBoard(int lowest, int highest, const QString& hint)
{
    const TGame& g = CurrentGame;
    Panel->ClearPicks();
    Panel->SetIsP34Panel(false);
    Panel->SetMinField(lowest);
    Panel->SetFields(highest);
    // Without a main board the game's own column count is used, held to 10 at most, and 10 stands
    // in for a count of zero or less: 7 gives 7, 15 gives 10, 0 gives 10.
    Panel->SetColumns(mainPanel_ ? mainPanel_->Columns() : std::max(1, std::min(10, g.PanelCols > 0 ? g.PanelCols : 10)));
    Panel->SetFlatButtons(mainPanel_ && mainPanel_->FlatButtons());
    Panel->SetTranspose(g.NumsGoDown);
    Panel->SetClickOrder(g.Unsorted);
    if (picks_ == Picks::Variable) {
        Panel->SetMaxSelected(0);
        Panel->SetAcceptVariable(true);
    } else {
        // The limit is the size of the range, so that "S&et All" fits: 1 to 49 allows 49 picks, 0
        // to 9 allows 10.
        Panel->SetMaxSelected(highest - lowest + 1);
        Panel->SetAcceptVariable(false);
    }
    Panel->SetAcceptExtra(false);
    Panel->setToolTip(hint);
    if (typed_)
        typed_->setShape(ShapeOf(g));
    // The board is filled as the dialog shows, after it was sized.
    KeepBoardRoom(*Panel, BoardFloor);
}

// Reads the same list that SetSet writes; picks_ selects it and does not change after
// construction.
TSmallIntArray TPickSetDlg::Set() const { return picks_ == Picks::Variable ? Panel->VarPicks() : Panel->Picks(); }

void TPickSetDlg::SetSet(const TSmallIntArray& set)
{
    if (picks_ == Picks::Variable)
        Panel->SetVarPicks(set);
    else
        Panel->SetPicks(set);
    // Called directly, so the count and the text match the new set without relying on a signal
    // from the board.
    panelClick();
}

void TPickSetDlg::SetAllBtnClick()
{
    TSmallIntArray all;
    // Both ends are included, because setUpBoard passes the highest number itself to SetFields,
    // not a count.
    for (int v = Panel->MinField(); v <= Panel->Fields(); ++v)
        all.Add(v);
    Panel->ClearPicks();
    SetSet(all);
}

void TPickSetDlg::panelClick()
{
    // Read once, so that the count and the text describe the same set.
    const TSmallIntArray set = Set();
    lblTot->setText(QString::number(set.Count()) + QStringLiteral(" Total Numbers"));
    MemDisplay->setText(NumbersToText(set));
}
