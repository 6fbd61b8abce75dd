// Number boards filled after their window was sized, seen at the size the window opens with: every number is
// inside the window, on top of its siblings, readable, and picked by a click.
#include "MulSystemFixture.h"
#include "ModalDialogs.h"
#include "UiChecks.h"

#include "panels/ui/TicketPanel.h"
#include "wheels/MulSystem.h"
#include "wheels/ui/FrmHitsAgainstNum.h"
#include "wheels/ui/FrmMulSysNumSet.h"
#include "wheels/ui/FrmPBSetup.h"

#include <QPushButton>
#include <QTest>

using test_support::ModalAnswer;

namespace {
struct BoardCase {
    const char* name;
    int lowest;
    int highest;
    int columns;
};

// Clicks every number of `board` where a person would, at the window's present size; `picked` counts the picks.
void expectEveryNumberPickable(QWidget& window, TTicketPanel& board, Qt::MouseButton button,
                               const std::function<int()>& picked, const std::string& where)
{
    SCOPED_TRACE(where);
    ui_checks::expectReadable(window, {}, where);
    // A cell holds a line of bold text with its border and a little air: a button a person can aim at.
    QFont bold = board.font();
    bold.setBold(true);
    const int lowest = QFontMetrics(bold).height() + 4;
    int reached = 0;
    for (int i = 0; i < board.ButtonCount(); ++i) {
        const QRect cell = board.ButtonRect(i, board.size());
        EXPECT_GE(cell.height(), lowest) << "number " << board.NumberOfButton(i) << " is squashed";
        const QPoint centre = cell.center();
        const QPoint inWindow = board.mapTo(&window, centre);
        const bool shown = window.rect().contains(inWindow) && window.childAt(inWindow) == &board;
        EXPECT_TRUE(shown) << "number " << board.NumberOfButton(i) << " at " << inWindow.x() << "," << inWindow.y()
                           << " in " << window.width() << "x" << window.height();
        if (!shown)
            continue;
        QTest::mouseClick(&board, button, {}, centre);
        ++reached;
    }
    EXPECT_EQ(picked(), reached);
    EXPECT_EQ(reached, board.ButtonCount());
}

// The main window's board, whose columns the dialogs take.
class MainBoard {
public:
    explicit MainBoard(int columns) { panel_.SetColumns(columns); }
    const TTicketPanel* get() const { return &panel_; }

private:
    TTicketPanel panel_;
};
}

class BoardRoom : public MulSystemFixture {};

TEST_F(BoardRoom, PowerballPoolOpensWithEveryNumberPickable)
{
    TFrmMulSystem& owner = open(6);
    CurrentGame.BonusIsPB = true;
    CurrentGame.GameName = QStringLiteral("Powerball");
    for (const BoardCase c : {BoardCase{"26 in 7 columns", 1, 26, 7}, BoardCase{"50 in 3 columns", 1, 50, 3}}) {
        CurrentGame.PBMinVal = c.lowest;
        CurrentGame.PBMaxVal = c.highest;
        const MainBoard main(c.columns);
        // As the main window opens it: a dialog of the window, its board filled as it shows.
        TFrmPBSetup d(main.get(), &owner);
        ModalAnswer<TFrmPBSetup> answer([&](TFrmPBSetup& dlg) {
            expectEveryNumberPickable(dlg, *dlg.Panel, Qt::RightButton, [&] { return dlg.Set().Count(); }, c.name);
            ui_checks::save(dlg, QStringLiteral("powerball_pool_as_opened_%1.png").arg(c.highest));
            dlg.CancelBtn->click();
        });
        d.exec();
        EXPECT_TRUE(answer.answered());
    }
}

TEST_F(BoardRoom, NumberSetOpensFromTheMultiSystemWindowWithEveryNumberPickable)
{
    for (const BoardCase c : {BoardCase{"69 in 7 columns", 1, 69, 7}, BoardCase{"80 in 5 columns", 1, 80, 5}}) {
        CurrentGame.MaxNumber = c.highest;
        const MainBoard main(c.columns);
        links.mainPanel = main.get();
        TFrmMulSystem& w = open(6);
        ModalAnswer<TFrmMulSysNumSet> answer([&](TFrmMulSysNumSet& dlg) {
            expectEveryNumberPickable(dlg, *dlg.Panel, Qt::LeftButton, [&] { return dlg.Set().Count(); }, c.name);
            ui_checks::save(dlg, QStringLiteral("number_set_as_opened_%1.png").arg(c.highest));
            dlg.CancelBtn->click();
        });
        w.command(MulSysCmd::mnNumberSet)->trigger();
        EXPECT_TRUE(answer.answered());
        window.reset();
    }
}

TEST_F(BoardRoom, HitsWindowBoardIsNotSquashed)
{
    CurrentGame.MaxNumber = 69;
    CurrentGame.Selection = 5;
    CurrentGame.NumsDrawn = 5;
    CurrentGame.PanelCols = 7;
    TFrmMulSystem& w = open(5);
    w.mulTable().AppendMulCombination(QStringLiteral("01,02,03,04,05"));
    w.MemMulSysChange();
    w.mnCheckNumbersClick();
    TFrmHitsAgainstNum& hits = *w.FrmHitsAgainstNum;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hits));
    QTest::qWait(50);   // the chart lays its axes out on the next event round
    // Only as many picks as the game draws: the rest of the clicks are refused, but every number is reached.
    TTicketPanel& board = *hits.TPnlNumHits;
    board.SetMaxSelected(board.ButtonCount());
    expectEveryNumberPickable(hits, board, Qt::LeftButton, [&] { return board.Picks().Count(); }, "hits window");
    ui_checks::save(hits, QStringLiteral("hits_against_numbers_69.png"));
}
