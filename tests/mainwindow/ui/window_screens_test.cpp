// The whole window as a person sees it, with a game open, at the smallest, the usual and a large size.
#include "program_window.h"

#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/DigitPages.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "panels/ui/TenNumPanel.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/Pick34Sheet.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>

using namespace program_window;

namespace {
// On a desktop without an icon theme, as every bare installation is.
class WindowScreens : public ProgramWindow {
protected:
    ui_checks::NoIconTheme bare_;
};

struct Size {
    QSize size;
    bool wholeTexts;   // no label may shorten its text
};
const Size Sizes[] = {{QSize(640, 480), false}, {QSize(800, 580), true}, {QSize(1280, 1000), true}};

QString sizeTag(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The longest hint the status bar shows for a control in view or a command of the window, as when the mouse
// rests on it.
QString longestStatusTip(const TForm1& form)
{
    QString longest;
    for (const QWidget* w : form.findChildren<QWidget*>())
        if (w->isVisible() && w->statusTip().size() > longest.size())
            longest = w->statusTip();
    for (const QAction* a : form.commands())
        if (a->isVisible() && a->statusTip().size() > longest.size())
            longest = a->statusTip();
    return longest;
}

void showStatusTip(TForm1& form, const QString& tip)
{
    QStatusTipEvent event(tip);
    QApplication::sendEvent(&form, &event);
}
}

// Every mode page (and every Performance sub-page) with a system run and winning numbers on the hits sheet.
TEST_F(WindowScreens, EveryPageWithAGameOpenShowsEverythingWholeAtEverySize)
{
    open(QStringLiteral("Lotto 6"));
    pick(numbers({5, 17}), range(20, 29));
    runToEnd();
    command(Cmd::mnCheckNumbers1)->trigger();
    hosted.hits->TicketPanel4()->SetPicks(numbers({5, 17, 20, 21, 22, 23}));
    // The Quick Pick Center's sheet full, both pick lists longer than they show and a full wheeling group.
    command(Cmd::MnQuickAll)->trigger();
    for (int i = 0; i < 30; ++i) {
        command(Cmd::N33)->trigger();
        command(Cmd::N43)->trigger();
    }
    hosted.digitPages->pick34Sheet()->TenNumPanel1()->SetPicks(
        numbers({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    for (const Size& s : Sizes) {
        form->resize(s.size);
        QTest::qWait(20);
        const QString tag = sizeTag(s.size);
        const ui_checks::Options options = s.wholeTexts ? ui_checks::WholeTexts() : ui_checks::Options();
        auto check = [&](const QString& page) {
            // A long hint in the status bar takes no room from the panels beside it.
            const QString tip = longestStatusTip(*form);
            ASSERT_GT(tip.size(), 40);
            showStatusTip(*form, tip);
            QTest::qWait(10);
            // The hint line alone may shorten a hint longer than the bar; it must still show as a line of text.
            QWidget* hintPanel = form->StatusBar1()->findChild<QWidget*>(QStringLiteral("StatusPanel2"));
            ASSERT_TRUE(hintPanel);
            ui_checks::Options rest = options;
            rest.ignore << hintPanel;
            ui_checks::expectReadable(*form, rest, (tag + QLatin1Char(' ') + page).toStdString());
            ui_checks::expectReadable(*hintPanel, {}, (tag + QLatin1Char(' ') + page + " hint").toStdString());
            EXPECT_EQ(form->size(), s.size) << "the window changed its size on " << page.toStdString();
            ui_checks::save(*form, QStringLiteral("window-%1-%2.png").arg(page, tag));
        };
        for (int mode = 0; mode < form->PageControl1()->count(); ++mode) {
            showMode(mode);
            if (mode == 0) {
                QTabWidget* inner = form->PageControl3();
                for (int i = 0; i < inner->count(); ++i) {
                    inner->setCurrentIndex(i);
                    check(QStringLiteral("analysis%1").arg(i + 1));
                }
                inner->setCurrentIndex(0);
            } else if (mode == 1) {
                QTabWidget* inner = form->PageControl2();
                for (int i = 0; i < inner->count(); ++i) {
                    inner->setCurrentIndex(i);
                    check(QStringLiteral("performance%1").arg(i + 1));
                }
                inner->setCurrentIndex(0);
            } else {
                check(QStringLiteral("mode%1").arg(mode + 1));
            }
        }
    }
}

// Without a game the boards are hidden; the grid beside the Performance board and the fields under the Draw
// Maintenance board stay where they are with a game, instead of sliding into the board's place.
TEST_F(WindowScreens, PagesKeepTheirLayoutWhileNoGameIsOpen)
{
    form->resize(800, 580);
    QTest::qWait(20);
    QWidget* grid = form->completeSystems()->CombMemo();
    QWidget* fields = form->drawMaintenance()->Edit3()->parentWidget();
    auto place = [this](QWidget* w, int mode) {
        showMode(mode);
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    };
    ASSERT_FALSE(CurrentGame.GameLoaded);
    ASSERT_FALSE(panel()->isVisible());
    const QRect gridWithout = place(grid, 1);
    const QRect fieldsWithout = place(fields, 3);
    ui_checks::save(*form, QStringLiteral("window-nogame-performance.png"));

    open(QStringLiteral("Lotto 6"));
    QTest::qWait(20);
    const QRect gridWith = place(grid, 1);
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(gridWithout.right(), gridWith.right());
    EXPECT_EQ(gridWithout.top(), gridWith.top());
    const QRect fieldsWith = place(fields, 3);
    EXPECT_EQ(fieldsWithout.top(), fieldsWith.top());
}

// The other kinds of game: with a bonus number and a digit game, every mode page at the smallest and a large
// size.
TEST_F(WindowScreens, GamesWithABonusAndDigitGamesShowEverythingAtTheSmallestAndALargeSize)
{
    for (const QString& game : {QStringLiteral("Bonus 6"), QStringLiteral("Pick 3")}) {
        open(game);
        for (const Size& s : {Sizes[0], Sizes[2]}) {
            form->resize(s.size);
            QTest::qWait(20);
            const ui_checks::Options options = s.wholeTexts ? ui_checks::WholeTexts() : ui_checks::Options();
            for (int mode = 0; mode < form->PageControl1()->count(); ++mode) {
                showMode(mode);
                const QString name = QStringLiteral("%1 %2 mode%3").arg(game, sizeTag(s.size)).arg(mode + 1);
                // A page settles its parts over a few turns of the event loop (fonts follow the grid's width).
                (void)QTest::qWaitFor([&] { return ui_checks::problems(*form, options).isEmpty(); }, 2000);
                ui_checks::expectReadable(*form, options, name.toStdString());
                EXPECT_EQ(form->size(), s.size) << name.toStdString();
                QString file = name;
                file.replace(QLatin1Char(' '), QLatin1Char('-'));
                ui_checks::save(*form, QStringLiteral("window-%1.png").arg(file));
            }
        }
    }
}

// The first start (no settings yet) on an 800 x 600 screen whose desktop panel takes 24 pixels: the whole window,
// frame and status bar included, lies on the free area and shows everything whole.
TEST_F(WindowScreens, TheFirstStartFitsAnEightHundredBySixHundredScreen)
{
    const QRect free(0, 0, 800, 576);
    form->PlaceWindow(form->FirstPlace(free), {free});
    QTest::qWait(50);
    const QMargins frame = form->frameMargins();
    const QRect outer(form->pos(), form->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    EXPECT_TRUE(free.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                      << outer.height();
    EXPECT_EQ(outer.width(), 800);   // as wide as the screen allows, not narrower
    const QRect status(form->StatusBar1()->mapTo(form.get(), QPoint(0, 0)), form->StatusBar1()->size());
    EXPECT_TRUE(form->rect().contains(status));
    ui_checks::expectReadable(*form, ui_checks::WholeTexts(), "800x600 first start");
    ui_checks::save(*form, QStringLiteral("window-first-start-800x600.png"));

    open(QStringLiteral("Lotto 6"));
    QTest::qWait(20);
    for (int mode = 0; mode < form->PageControl1()->count(); ++mode) {
        showMode(mode);
        ui_checks::expectReadable(*form, ui_checks::WholeTexts(),
                                  QStringLiteral("800x600 first start, mode %1").arg(mode + 1).toStdString());
    }
    showMode(0);
    ui_checks::save(*form, QStringLiteral("window-first-start-800x600-game.png"));
}

// The complete system's progress in the status bar, at its largest for a 6-of-49 wheel, stays on one line
// whole beside the other panels.
TEST_F(WindowScreens, TheSystemsProgressShowsWholeInTheStatusBar)
{
    form->resize(800, 580);
    open(QStringLiteral("Lotto 6"));
    showMode(1);
    auto* progress = form->StatusBar1()->findChild<QProgressBar*>(QStringLiteral("CombProgress"));
    ASSERT_NE(progress, nullptr);
    progress->setRange(0, 1000);
    progress->setValue(307);
    progress->setFormat(QStringLiteral("4,304,896 / 13,983,816"));
    progress->show();
    QTest::qWait(20);
    ui_checks::expectReadable(*form->StatusBar1(), {}, "status bar with the progress");
    EXPECT_LE(progress->fontMetrics().height(), progress->height());
    ui_checks::save(*form->StatusBar1(), QStringLiteral("status-bar-progress.png"));
    progress->hide();
}
