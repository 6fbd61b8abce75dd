#include "draw_maintenance_fixture.h"
#include "UiChecks.h"

#include "mainwindow/ui/DrawMaintenancePage.h"

#include <QLineEdit>

using namespace drawmaint_test;

namespace {
class DrawMaintenanceLook : public DrawMaintenanceWindow {};
}

// The page at the three sizes a person uses, with a game of six numbers and two bonus numbers open: nothing
// overlaps, no text is cut or too small, and the draw fields under the grid show the current draw.
TEST_F(DrawMaintenanceLook, ThePageIsWholeAtEverySize)
{
    fixture::GameDef lotto{.name = QStringLiteral("Lotto 6"), .bonus = 2, .drawDays = QStringLiteral("7"),
                           .drawsPerDay = 3};
    fixture::WriteGamesTable(fixture::GamesFile(), {lotto});
    WriteDraws(QStringLiteral("Lotto 6"), 6, 2, WeeklyDraws(40, 6, 2));
    start();
    open(QStringLiteral("Lotto 6"));
    pick({3, 9, 12, 25, 33, 41}, {7, 44});

    const QSize sizes[] = {{640, 480}, {800, 580}, {1280, 1000}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        form->resize(size);
        // The page settles its parts over a few turns of the event loop (fonts follow the grid's width).
        const QTableView* view = page()->DBGrid1();
        const bool settled = QTest::qWaitFor([this, view] {
            for (int n = 1; n <= 4; ++n)
                if (page()->DBEdit(n)->height() < page()->DBEdit(n)->sizeHint().height())
                    return false;
            return view->viewport()->rect().contains(view->visualRect(view->currentIndex()).center());
        }, 3000);
        EXPECT_TRUE(settled) << "the page did not settle";
        QTest::qWait(20);
        // The tool bar is the window's own (its look is checked with the window's).
        ui_checks::expectReadable(*page()->content());
        ui_checks::save(*form, QStringLiteral("drawmaint_page_%1x%2.png").arg(size.width()).arg(size.height()));
        const QTableView* grid = page()->DBGrid1();
        EXPECT_GT(grid->height(), 100);
        EXPECT_LE(grid->geometry().right(), grid->parentWidget()->width());
        EXPECT_EQ(page()->DBEdit(2)->text(), draws().FieldByName(QStringLiteral("DRAW")).AsString());
        // The draw fields are as high as their text, and the current draw is in sight.
        for (int n = 1; n <= 4; ++n)
            EXPECT_GE(page()->DBEdit(n)->height(), page()->DBEdit(n)->sizeHint().height()) << "DBEdit" << n;
        const QRect current = grid->visualRect(grid->currentIndex());
        EXPECT_TRUE(grid->viewport()->rect().contains(current.center())) << "the last draw is out of sight";
    }
}
