#include "draw_maintenance_fixture.h"
#include "UiChecks.h"

#include "mainwindow/ui/DrawMaintenancePage.h"

#include <QLineEdit>

using namespace drawmaint_test;

namespace {
class DrawMaintenanceLook : public DrawMaintenanceWindow {};
}

// The page at the three sizes a person uses, with a game open (six numbers, two bonus numbers and three draws a
// day; five numbers alone): nothing overlaps, no text is cut or too small, the draw fields show the current draw
// whole and the current draw is in sight.
TEST_F(DrawMaintenanceLook, ThePageIsWholeAtEverySize)
{
    fixture::GameDef lotto{.name = QStringLiteral("Lotto 6"), .bonus = 2, .drawDays = QStringLiteral("7"),
                           .drawsPerDay = 3};
    fixture::GameDef fortuna{.name = QStringLiteral("Fortuna"), .selection = 5, .numsDrawn = 5,
                             .drawDays = QStringLiteral("7")};
    fixture::WriteGamesTable(fixture::GamesFile(), {lotto, fortuna});
    WriteDraws(QStringLiteral("Lotto 6"), 6, 2, WeeklyDraws(40, 6, 2));
    WriteDraws(QStringLiteral("Fortuna"), 5, 0, WeeklyDraws(400, 5, 0));
    start();
    const struct {
        const char* game;
        const char* file;
    } games[] = {{"Lotto 6", "drawmaint_page"}, {"Fortuna", "drawmaint_page_nobonus"}};
    for (const auto& g : games) {
        open(QString::fromLatin1(g.game));
        pick({3, 9, 12, 25, 33});
        if (CurrentGame.Bonus > 0)
            pick({41}, {7, 44});
        const QSize sizes[] = {{640, 480}, {800, 580}, {1280, 1000}};
        for (const QSize& size : sizes) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 x %3").arg(QLatin1String(g.game)).arg(size.width()).arg(size.height()).toStdString());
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
            ui_checks::save(*form, QStringLiteral("%1_%2x%3.png").arg(QLatin1String(g.file)).arg(size.width()).arg(size.height()));
            EXPECT_GT(view->height(), 100);
            EXPECT_LE(view->geometry().right(), view->parentWidget()->width());
            EXPECT_EQ(page()->DBEdit(2)->text(), draws().FieldByName(QStringLiteral("DRAW")).AsString());
            EXPECT_EQ(page()->DBEdit(3)->isHidden(), CurrentGame.Bonus == 0);
        }
    }
}
