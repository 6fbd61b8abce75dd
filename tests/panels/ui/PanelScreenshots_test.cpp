/*
 * Builds each kind of panel with typical picks and saves its picture to the test output folder.
 * The checks cover only that the window appears and that a non-empty file is written.
 */
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"

#include "TestEnv.h"
#include "common/platform/Random.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

// Pictures of the panels for a person to look at; nothing is compared.
namespace {

// A failed ASSERT leaves only this helper, so the test goes on to the next panel.
void Save(QWidget& w, const QString& name)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString file = TestEnv::outputFolder() + name;
    ASSERT_TRUE(w.grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

TEST(PanelScreenshots, BoardSheetAndDigitPanels)
{
    // Keeps the sheet's quick picks, and so its picture, the same from run to run.
    SeedRandom(49);

    TTicketPanel board;
    board.SetFields(49);
    board.SetColumns(7);
    board.SetAcceptVariable(true);
    // Lets 33 stand in both lists below, so the picture shows a number marked both ways.
    board.SetAllowDupSelection(true);
    board.SetPicks(TSmallIntArray{4, 11, 19, 26, 33, 47});
    board.SetVarPicks(TSmallIntArray{8, 15, 29, 33, 41});
    board.resize(280, 360);
    Save(board, "ticket-panel-49.png");

    TTicketSheet sheet;
    sheet.SetFields(49);
    sheet.SetMaxSelected(6);
    sheet.SetPnlColumns(7);
    sheet.SetMaxPanels(5);
    sheet.SetRows(1);
    sheet.resize(900, 330);
    sheet.QuickPickAll();
    // Cleared after the quick pick, so one empty board is seen beside four filled ones.
    sheet.BoardPanel(4)->ClearPanel();
    Save(sheet, "ticket-sheet-5.png");

    TP3P4Panel pick3;
    pick3.SetColumns(3);
    // This panel takes button indexes, digit * 3 + column: 12, 1 and 23 for 4, 0, 7.
    pick3.SetPicks(TSmallIntArray{4 * 3 + 0, 0 * 3 + 1, 7 * 3 + 2});
    pick3.resize(150, 300);
    Save(pick3, "p3p4-panel.png");

    TTicketPanel digits;
    digits.SetColumns(4);
    digits.SetMinField(0);
    digits.SetIsP34Panel(true);
    // Here the picks are plain digits, one for each column.
    digits.SetPicks(TSmallIntArray{1, 9, 0, 5});
    digits.resize(160, 300);
    Save(digits, "ticket-panel-pick4.png");

    TTenNumPanel strip;
    strip.SetPicks(TSmallIntArray{1, 3, 5});
    strip.resize(300, 25);
    Save(strip, "tennum-strip.png");

    TTenNumPanel pad;
    pad.SetCalculatorStyle(true);
    pad.resize(100, 100);
    Save(pad, "tennum-calculator.png");
}

}
