/*
 * A floating board that writes picked numbers or a playing card into the table behind a grid.
 * setGrid has to supply the grid and model before an insert can work, and prepare sets the number
 * range, the selection limit and the card row for the open game. In the card row a rank and a
 * number exclude each other while the suit is independent; enableInsert turns these choices into
 * the state of the Insert button. btnInsertClick writes the value, clears the board after the
 * attempt and emits bonusInserted only when the value was stored.
 */
#include "mainwindow/ui/drawmaint/NumPanelDlg.h"

#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawValues.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "panels/ui/TicketPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The order ties each caption to its button index, and the letters themselves are what is stored
// as the card.
const char* const RankCaptions[4] = {"A", "J", "Q", "K"};
const char* const SuitCaptions[4] = {"H", "S", "D", "C"};
}

TNumPanelDlg::TNumPanelDlg(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("NumPanelDlg"));
    setModal(false);
    Label2 = new QLabel(QStringLiteral("Select bonus numbers for :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TicketPanel3 = new TTicketPanel(this);
    TicketPanel3->setObjectName(QStringLiteral("TicketPanel3"));
    TicketPanel3->SetBtnQuick(false);
    connect(TicketPanel3, &TTicketPanel::OnClick, this, [this] {
        // A number of a card game stands for the card's value: the rank goes.
        if (cardRowShown() && !TicketPanel3->Picks().IsEmpty()) {
            CardRank.clear();
            // setChecked does not emit clicked, so releasing the ranks does not run rankClicked,
            // which would clear the number just picked.
            for (QToolButton* b : ranks_)
                b->setChecked(false);
        }
        enableInsert();
    });

    pnlCard = new QWidget(this);
    pnlCard->setObjectName(QStringLiteral("pnlCard"));
    auto* cards = new QHBoxLayout(pnlCard);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        auto make = [this](const char* caption, int n, const char* kind) {
            auto* b = new QToolButton(pnlCard);
            b->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
            b->setText(QString::fromLatin1(caption));
            b->setToolTip(QString::fromLatin1(kind) + QLatin1Char(' ') + QString::fromLatin1(caption));
            b->setCheckable(true);
            return b;
        };
        ranks_[i] = make(RankCaptions[i], i + 1, "Card");
        connect(ranks_[i], &QToolButton::clicked, this, [this, i] { rankClicked(i); });
        cards->addWidget(ranks_[i]);
    }
    cards->addSpacing(8);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(pnlCard);
        // The suits continue the numbering of the ranks: SpeedButton1 to 4 are ranks, 5 to 8
        // suits.
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 5));
        b->setText(QString::fromLatin1(SuitCaptions[i]));
        b->setToolTip(QStringLiteral("Suit ") + QString::fromLatin1(SuitCaptions[i]));
        b->setCheckable(true);
        suits_[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { suitClicked(i); });
        cards->addWidget(b);
    }
    cards->addStretch(1);

    btnInsert = new QPushButton(QStringLiteral("&Insert"), this);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnInsert->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    connect(btnInsert, &QPushButton::clicked, this, &TNumPanelDlg::btnInsertClick);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    btnClose->setToolTip(QStringLiteral("Do nothing and return"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnInsert);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addWidget(TicketPanel3, 1);
    layout->addWidget(pnlCard);
    layout->addLayout(buttons);
}

void TNumPanelDlg::setGrid(QTableView* grid, TableModel* model)
{
    grid_ = grid;
    model_ = model;
}

// Asks isHidden and not isVisible, so the answer holds even while the dialog itself is not on
// screen, as it may be during prepare.
bool TNumPanelDlg::cardRowShown() const { return !pnlCard->isHidden(); }

void TNumPanelDlg::prepare(bool flatButtons)
{
    if (mainWindow_)
        move(mainWindow_->frameGeometry().topLeft());
    // Choices and the card row of the game shown before are dropped first; the row comes back
    // below only for a game with a bonus card.
    releaseCards();
    pnlCard->hide();
    const TGame& g = CurrentGame;
    setWindowTitle(QStringLiteral("Dravik Ternis - ") + g.GameName);
    TicketPanel3->ClearPicks();
    TicketPanel3->SetFlatButtons(flatButtons);
    TicketPanel3->SetIsP34Panel(false);
    TicketPanel3->SetColumns(std::max(1, g.PanelCols));
    TicketPanel3->SetTranspose(g.NumsGoDown);
    // Only bonus numbers the game can draw are offered.
    int lo = g.MinValue, hi = g.MaxNumber;
    BonusRange(ShapeOf(g), lo, hi);
    TicketPanel3->SetMinField(lo);
    TicketPanel3->SetFields(hi);
    // Without a bonus the board serves the main numbers: their full range replaces the bonus range
    // just set, and as many can be picked as a draw has.
    if (g.Bonus <= 0) {
        TicketPanel3->SetMinField(g.MinValue);
        TicketPanel3->SetFields(g.MaxNumber);
        TicketPanel3->SetMaxSelected(g.NumsDrawn);
        TicketPanel3->setToolTip(QStringLiteral("Click to select the numbers"));
        btnInsert->setToolTip(QStringLiteral("Insert number(s) at the selected cell"));
    } else {
        TicketPanel3->SetMaxSelected(1);
        // The board covers the cards 1 to 10 and the rank buttons the rest. Transposing is
        // switched off here even if the game's numbers go down.
        if (g.BonusCard) {
            TicketPanel3->SetTranspose(false);
            pnlCard->show();
            TicketPanel3->SetMinField(1);
            TicketPanel3->SetFields(10);
            TicketPanel3->setToolTip(QStringLiteral("Click to select the Card and the number"));
            for (QToolButton* b : ranks_)
                b->setAutoRaise(flatButtons);
            for (QToolButton* b : suits_)
                b->setAutoRaise(flatButtons);
        } else {
            TicketPanel3->setToolTip(QStringLiteral("Click to select the bonus number"));
            btnInsert->setToolTip(QStringLiteral("Insert bonus number at the selected cell"));
        }
    }
    TicketPanel3->update();
    // Comes last because it depends on whether the card row is shown and on the cleared picks.
    enableInsert();
}

void TNumPanelDlg::enableInsert()
{
    const bool number = !TicketPanel3->Picks().IsEmpty();
    if (!cardRowShown()) {
        btnInsert->setEnabled(number);
        return;
    }
    // A card needs a suit and either exactly one number or a rank. H with 7 or H with K enables
    // the button; H alone or K alone does not.
    btnInsert->setEnabled(!CardSuit.isEmpty() &&
                          ((number && TicketPanel3->Picks().Count() == 1) || (!CardRank.isEmpty() && !number)));
}

void TNumPanelDlg::rankClicked(int i)
{
    // A click on the checked rank releases it, which leaves CardRank empty. The loop keeps at most
    // one rank checked while still allowing none, which an auto-exclusive group would not.
    CardRank = ranks_[i]->isChecked() ? QString::fromLatin1(RankCaptions[i]) : QString();
    for (int k = 0; k < 4; ++k)
        if (k != i)
            ranks_[k]->setChecked(false);
    // A rank is the card's value: the number goes.
    TicketPanel3->ClearPicks();
    TicketPanel3->update();
    enableInsert();
}

void TNumPanelDlg::suitClicked(int i)
{
    CardSuit = suits_[i]->isChecked() ? QString::fromLatin1(SuitCaptions[i]) : QString();
    for (int k = 0; k < 4; ++k)
        if (k != i)
            suits_[k]->setChecked(false);
    // The suit joins a number as well as a rank, so neither is cleared here.
    enableInsert();
}

void TNumPanelDlg::releaseCards()
{
    CardRank.clear();
    CardSuit.clear();
    for (QToolButton* b : ranks_)
        b->setChecked(false);
    for (QToolButton* b : suits_)
        b->setChecked(false);
}

void TNumPanelDlg::btnInsertClick()
{
    Table* table = model_ ? model_->table() : nullptr;
    // The model may not be set yet, and a table without rows has no draw that could take the
    // value.
    if (!grid_ || !table || !table->Active() || table->IsEmpty()) {
        Beep();
        return;
    }
    const int draw = table->FieldIndex(QStringLiteral("DRAW"));
    QModelIndex cell = grid_->currentIndex();
    int field = cell.isValid() ? model_->fieldOfColumn(cell.column()) : -1;
    // The date and the numbers take no bonus: the first bonus column does.
    if (field <= draw && draw >= 0 && draw + 1 < table->FieldCount()) {
        field = draw + 1;
        const int row = cell.isValid() ? cell.row() : std::max(0, model_->currentRow());
        const int column = model_->columnOfField(field);
        // A field without a column in the grid cannot be selected; the value is still written to
        // it.
        if (column >= 0)
            grid_->setCurrentIndex(model_->index(row, column));
    }
    if (field < 0) {
        Beep();
        return;
    }
    // Read again, because the selection may just have moved to another cell.
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : model_->currentRow();
    bool stored = false;
    try {
        // The model's current row is set before Edit so that the edit applies to the draw selected
        // in the grid.
        model_->setCurrentRow(row);
        table->Edit();
        if (CurrentGame.Bonus == 1 && cardRowShown()) {
            // Either the number or the rank is empty here, so the parts join to one card: 7 and H
            // give "7H", K and S give "KS".
            const QString value = TicketPanel3->Picks().IsEmpty() ? QString()
                                                                   : QString::number(TicketPanel3->Picks()[0]);
            table->FieldByName(QStringLiteral("B")).SetAsString(value + CardRank + CardSuit);
        } else {
            table->Fields(field).SetAsString(TicketPanel3->PicksAsString());
        }
        table->Post();
        // Reached only when Post did not throw, so a failure in any step leaves stored false.
        stored = true;
    } catch (const std::exception& e) {
        // Cancel ends the edit before the message opens, so the table is not left in edit mode
        // behind it.
        table->Cancel();
        Prompt().message(MsgKind::Error, QStringLiteral("Error Message"),
                         QString::fromUtf8(e.what()) + QStringLiteral("! Unable to insert numbers"));
    }
    // The board is emptied after a failure too, so the next insert needs a fresh choice.
    TicketPanel3->ClearPicks();
    TicketPanel3->update();
    releaseCards();
    enableInsert();
    // Emitted last, so a receiver finds the record posted and the board already cleared.
    if (stored)
        emit bonusInserted();
}
