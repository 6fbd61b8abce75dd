// The Performance page as a user sees it: proportions at every size, long picks, the run's progress, pause and
// continue from the menu, the typed boxes and the status bar after another game.
#include "program_window.h"

#include "common/IntegerDisplay.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/ui/performance/PerformanceChart.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>

using namespace program_window;

namespace {
class PerformanceView : public ProgramWindow {
protected:
    QWidget* content() const { return form->findChild<QWidget*>(QStringLiteral("CombSheetContent")); }
    QTableView* grid() const { return sheet()->CombMemo(); }
    QLineEdit* box(const char* name) const { return content()->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    // Starts a run of 593,775 rows and holds it paused.
    void startLongRunPaused()
    {
        pick({}, range(1, 30));
        command(Cmd::CombButton)->trigger();
        ASSERT_TRUE(CurrentGame.CombinationsRunning);
        bool held = false;
        // Disconnected before `held` goes: the run pauses again later in a test.
        const QMetaObject::Connection heard =
            QObject::connect(sheet()->CombThread(), &TCombinationsThread::pauseReached, [&held] { held = true; });
        command(Cmd::TBStopComb)->trigger();
        const bool reached = test_support::waitFor([&held] { return held; });
        QObject::disconnect(heard);
        ASSERT_TRUE(reached);
    }
};


struct Picks {
    const char* name;
    TSmallIntArray standard;
    TSmallIntArray variable;
};
}

// The chart, the panel side and the grid keep the design's shares of the width; 30 or 49 numbers picked change
// neither the window's size nor how narrow it can be made; the grid shows its two columns side by side.
TEST_F(PerformanceView, ThePageKeepsItsProportionsAtEverySizeAndLongPicksNeverWidenTheWindow)
{
    open(QStringLiteral("Lotto 6"));
    form->command(Cmd::mnModePerformance)->trigger();
    pick(numbers({5, 17}), range(20, 29));
    runToEnd();

    const Picks cases[] = {{"2 standard, 10 variable", numbers({5, 17}), range(20, 29)},
                           {"30 variable", {}, range(1, 30)},
                           {"6 standard, 43 variable", range(1, 6), range(7, 49)}};
    for (const QSize size : {QSize(640, 480), QSize(800, 580), QSize(1280, 1000)}) {
        for (const Picks& c : cases) {
            const std::string tag = QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height()).toStdString() + c.name;
            form->resize(size);
            pick(c.standard, c.variable);
            QTest::qWait(20);
            EXPECT_EQ(form->size(), size) << tag;
            EXPECT_LE(form->minimumSizeHint().width(), 640) << tag;
            const double chartShare = double(sheet()->Chart2()->width()) / content()->width();
            EXPECT_NEAR(chartShare, 318.0 / 640, 0.02) << tag;
            EXPECT_GE(grid()->width(), ScaleToWidth(form->width(), 144)) << tag;
            // COMBS and ROW side by side, whole.
            int columns = 0;
            for (int c2 = 0; c2 < grid()->model()->columnCount(); ++c2)
                columns += grid()->columnWidth(c2);
            EXPECT_LE(columns, grid()->viewport()->width()) << tag;
            ui_checks::expectReadable(*form->performancePage(), {}, tag);
        }
    }
    // The chart's texts are no smaller than the desktop's small font.
    const qreal smallest = std::min(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                                    QApplication::font().pointSizeF());
    QChart* chart = sheet()->Chart2()->chart();
    ASSERT_FALSE(chart->axes().isEmpty());
    EXPECT_GE(chart->titleFont().pointSizeF(), smallest);
    for (QAbstractAxis* axis : chart->axes()) {
        EXPECT_GE(axis->titleFont().pointSizeF(), smallest) << axis->titleText().toStdString();
        EXPECT_GE(axis->labelsFont().pointSizeF(), smallest) << axis->titleText().toStdString();
    }
    // The long picks' texts are kept whole for the tool tip while the caption shortens.
    EXPECT_EQ(content()->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Variable Numbers - (Sum: 1204), (22 odd / 21 even)"));
}

TEST_F(PerformanceView, PauseAndContinueFromTheMenuFollowThePauseButton)
{
    open(QStringLiteral("Lotto 6"));
    EXPECT_FALSE(command(Cmd::MnStopGoComb)->isEnabled());
    startLongRunPaused();
    ASSERT_TRUE(sheet()->CombThread()->isPaused());
    EXPECT_TRUE(button(Cmd::TBStopComb)->isHidden());
    // Paused: the item continues the run.
    ASSERT_TRUE(command(Cmd::MnStopGoComb)->isEnabled());
    command(Cmd::MnStopGoComb)->trigger();
    EXPECT_FALSE(sheet()->CombThread()->isPaused());
    EXPECT_FALSE(button(Cmd::TBStopComb)->isHidden());
    EXPECT_TRUE(button(Cmd::TBGoComb)->isHidden());
    // Running: the item pauses it again.
    ASSERT_TRUE(command(Cmd::MnStopGoComb)->isEnabled());
    command(Cmd::MnStopGoComb)->trigger();
    EXPECT_TRUE(sheet()->CombThread()->isPaused());
    EXPECT_FALSE(button(Cmd::TBGoComb)->isHidden());
    EXPECT_TRUE(command(Cmd::MnStopGoComb)->isEnabled());

    prompt.expectAsk(QStringLiteral("Cancel Combinations of the wheeling system?"), mbYes);
    command(Cmd::tbCancelComb)->trigger();
    ASSERT_TRUE(test_support::waitFor([this] { return sheet()->CombThread()->hasEnded(); }));
    EXPECT_FALSE(command(Cmd::MnStopGoComb)->isEnabled());
}

TEST_F(PerformanceView, ARunShowsItsProgressAndACancelledOneCountsTheRowsItMade)
{
    open(QStringLiteral("Lotto 6"));
    QProgressBar* bar = sheet()->RunProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(form->StatusBar1()->isAncestorOf(bar));
    EXPECT_TRUE(bar->isHidden());

    startLongRunPaused();
    const qint64 rows = module->TblComb->RecordCount();
    ASSERT_GT(rows, 0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), IntegerDisplayText(rows) + QStringLiteral(" / ") + IntegerDisplayText(593775));
    EXPECT_EQ(bar->value(), int(rows * 1000 / 593775));
    ui_checks::expectReadable(*form->StatusBar1());
    // At the smallest size too, with a long hint beside the counts.
    form->resize(640, 480);
    form->ShowHintInStatusBar(command(Cmd::tbCancelComb)->statusTip());
    QTest::qWait(20);
    ui_checks::expectReadable(*form->StatusBar1());
    EXPECT_LE(form->StatusBar1()->geometry().right(), form->width() - 1);
    ui_checks::save(*form, QStringLiteral("performance_running_640x480.png"));

    prompt.expectAsk(QStringLiteral("Cancel Combinations of the wheeling system?"), mbYes);
    command(Cmd::tbCancelComb)->trigger();
    ASSERT_TRUE(test_support::waitFor([this] { return sheet()->CombThread()->hasEnded(); }));
    const qint64 made = module->TblComb->RecordCount();
    EXPECT_EQ(sheet()->TotalCombLabel()->text(), IntegerDisplayText(made) + QStringLiteral(" Combinations"));
    EXPECT_TRUE(bar->isHidden());

    // A new choice of numbers shows its system's size again; a whole run ends with its total.
    pick(numbers({5, 17}), range(20, 29));
    EXPECT_EQ(sheet()->TotalCombLabel()->text(), QStringLiteral("210 Combinations"));
    runToEnd();
    EXPECT_EQ(sheet()->TotalCombLabel()->text(), QStringLiteral("210 Combinations"));
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(PerformanceView, TheBoxesTakeTypedNumbersOntoTheBoard)
{
    // Without a game they take nothing.
    EXPECT_FALSE(box("Edit1")->isEnabled());
    open(QStringLiteral("Lotto 6"));
    ASSERT_TRUE(box("Edit1")->isEnabled());
    EXPECT_FALSE(box("Edit1")->isReadOnly());
    box("Edit1")->setFocus();
    QTest::keyClicks(box("Edit1"), QStringLiteral("05,17,"));
    EXPECT_EQ(panel()->Picks(), numbers({5, 17}));
    box("Edit2")->setFocus();
    QTest::keyClicks(box("Edit2"), QStringLiteral("20,21,22,23,24,25,"));
    EXPECT_EQ(panel()->VarPicks(), range(20, 25));
    EXPECT_EQ(sheet()->TotalCombLabel()->text(), QStringLiteral("15 Combinations"));
    // A letter is refused.
    QTest::keyClicks(box("Edit2"), QStringLiteral("x"));
    EXPECT_EQ(panel()->VarPicks(), range(20, 25));
    EXPECT_FALSE(box("Edit2")->text().contains(QLatin1Char('x')));
}

TEST_F(PerformanceView, AGameWithoutDrawsShowsNoLastDrawDate)
{
    open(QStringLiteral("Lotto 6"));
    ASSERT_TRUE(form->statusText(0).startsWith(QStringLiteral("Last Draw Date ")));
    ASSERT_GT(form->statusText(0).size(), QStringLiteral("Last Draw Date ").size());
    open(QStringLiteral("No Draws"));
    EXPECT_EQ(form->statusText(0), QStringLiteral("Last Draw Date "));
    EXPECT_EQ(form->LastDrawDate, QString());
}
