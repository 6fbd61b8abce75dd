#include "../NameLookup.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "../FixtureGames.h"
#include "common/GameRecord.h"
#include "common/DrawWording.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Pick34Page.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {
const Cmd ModeMenus[6] = {Cmd::mnAnalysis, Cmd::mnPerformance, Cmd::mnPrintingCenter,
                          Cmd::mnDrawMaintenance, Cmd::mn3and4, Cmd::MnProbCalc};
const Cmd ModeItems[6] = {Cmd::mnModeAnalysis, Cmd::mnModePerformance, Cmd::mnModePrintingCenter,
                          Cmd::mnModeDMaintenance, Cmd::mnMode3and4, Cmd::mnModeProbCalc};

class MainWindowFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
    }

    // Shows the window and waits for its first showing to finish.
    static void showAndSettle(TForm1& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.formShown(); }));
    }

    static QStringList visibleModeMenus(const TForm1& w)
    {
        QStringList shown;
        for (Cmd id : ModeMenus)
            if (w.command(id)->isVisible())
                shown << CommandName(id);
        return shown;
    }

    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    fixture::FixtureTables tables;
};
}

TEST_F(MainWindowFrame, OpensCentredWithTheNoGameCaption)
{
    TForm1 w;
    showAndSettle(w);
    // The design size as far as the screen's free area holds it with the frame, centred on that area.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame = w.frameMargins();
    const QSize outer(std::min(800 + frame.left() + frame.right(), free.width()),
                      std::min(580 + frame.top() + frame.bottom(), free.height()));
    EXPECT_EQ(w.size(), outer - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    EXPECT_EQ(w.pos(), QPoint(free.left() + (free.width() - outer.width()) / 2,
                              free.top() + (free.height() - outer.height()) / 2));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravik Ternis v4.05 - No Game Selected"));
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("No Game Selected"));
    EXPECT_FALSE(CurrentGame.GameLoaded);
    EXPECT_EQ(tables.imports, 1);   // the pending games list was merged once
    // Without a game the game commands are off, and the Analysis page and menu show.
    EXPECT_FALSE(w.command(Cmd::mnAnalysis)->isEnabled());
    EXPECT_EQ(w.PageControl1()->currentIndex(), 0);
    EXPECT_EQ(visibleModeMenus(w), QStringList{QStringLiteral("mnAnalysis")});
    EXPECT_EQ(w.PageControl1()->tabPosition(), QTabWidget::South);
    EXPECT_EQ(w.PageControl1()->tabText(3), QStringLiteral("Draw") + DrawWordSuffix + QStringLiteral(" Maintenance"));
    EXPECT_EQ(w.command(Cmd::MnPrintDrawings)->text(), QStringLiteral("&Print Draw") + DrawWordSuffix + "s");
}

TEST_F(MainWindowFrame, TabsAndModeItemsShowTheSamePageAndOneMenu)
{
    TForm1 w;
    showAndSettle(w);
    QTabBar* tabs = w.PageControl1()->tabBar();
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        // By the mode's tab.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        EXPECT_EQ(w.PageControl1()->currentIndex(), page);
        EXPECT_EQ(visibleModeMenus(w), QStringList{CommandName(ModeMenus[page])});
        EXPECT_TRUE(w.command(ModeItems[page])->isChecked());
        EXPECT_EQ(w.command(Cmd::mnSubMode)->isVisible(), page == 1);

        // Away first, then by the Mode menu.
        w.command(ModeItems[(page + 3) % 6])->trigger();
        w.command(ModeItems[page])->trigger();
        EXPECT_EQ(w.PageControl1()->currentIndex(), page);
        EXPECT_EQ(visibleModeMenus(w), QStringList{CommandName(ModeMenus[page])});
        EXPECT_EQ(w.command(Cmd::mnSubMode)->isVisible(), page == 1);
        EXPECT_EQ(Tag(w.PageControl1()->currentWidget()), page + 1);
    }
}

// The whole command list: every command of the window is found under its id and carries its Tag (a tool button
// the same Tag as its action). A bare window marks what its hosted features handle as pending, disabled until
// they are hosted; the program as it starts has a handler for every command (hosted_features_test).
TEST_F(MainWindowFrame, EveryCommandHasItsHandlerOrIsPending)
{
    TForm1 w;
    QSet<QAction*> seen;
    for (int i = 0; i < CommandCount; ++i) {
        const Cmd id = static_cast<Cmd>(i);
        SCOPED_TRACE(CommandName(id).toStdString());
        QAction* a = w.command(id);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(seen.contains(a));   // one action per command
        seen.insert(a);
        EXPECT_EQ(a->objectName(), CommandName(id));
        EXPECT_EQ(CommandByName(a->objectName()), id);
        EXPECT_TRUE(a->property(TagProperty).canConvert<int>());
        if (QToolButton* b = w.toolButton(id)) {
            EXPECT_EQ(b->defaultAction(), a);
            EXPECT_EQ(Tag(b), Tag(a));
        }
        if (a->menu() || a->property(NoCommandProperty).toBool())
            continue;
        // Pending and handled exclude each other, however many of each there are as the modes are built.
        EXPECT_NE(IsPending(a), w.hasHandler(id));
        if (IsPending(a)) {
            EXPECT_FALSE(a->isEnabled());
        }
    }
    EXPECT_EQ(w.commands().size(), CommandCount);
    // A sample of names, captions and Tags from every menu and tool bar.
    struct Sample {
        Cmd id;
        const char* caption;
        int tag;
    };
    const Sample samples[] = {{Cmd::New1, "&New...", 1},
                              {Cmd::MnGradient, "&Gradient Charts", 4},
                              {Cmd::mnModeProbCalc, "Probability &Calculator", 5},
                              {Cmd::TopTenMustPlay1, "Top Pr&edictions", 18},
                              {Cmd::Paper1, "On &Paper", 11},
                              {Cmd::Paper2, "&Paper", 22},
                              {Cmd::mnLargest, "Largest", 12},
                              {Cmd::BothSides1, "&Both Sides", 69},
                              {Cmd::ProbabilitywithStandardNumbers1, "Probability with &Standard Numbers", 4},
                              {Cmd::mnDownloadHelpFile1, "Download Help File", 4}};
    for (const Sample& s : samples) {
        QAction* a = w.command(s.id);
        EXPECT_EQ(a->text(), QString::fromLatin1(s.caption));
        EXPECT_EQ(Tag(a), s.tag);
    }
    for (const auto& [id, tag] : {std::pair{Cmd::tbHistogram, 11}, std::pair{Cmd::tbPredictions, 18},
                                  std::pair{Cmd::tbAnyPair, 22}, std::pair{Cmd::tbPrintNum, 11},
                                  std::pair{Cmd::tbPrintPnlsNum, 22}, std::pair{Cmd::tbPrintBoth, 69},
                                  std::pair{Cmd::StandardProbButton, 4}, std::pair{Cmd::EnterToSelecPosInDB, 2}}) {
        QToolButton* b = w.toolButton(id);
        ASSERT_NE(b, nullptr) << CommandName(id).toStdString();
        EXPECT_EQ(Tag(b), tag);
    }
    // Each tool bar sits on its mode page, 28 pixels high.
    for (int i = 1; i <= 6; ++i) {
        QWidget* bar = w.findChild<QWidget*>(QStringLiteral("ToolBar%1").arg(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->maximumHeight(), 28);
        EXPECT_TRUE(w.PageControl1()->widget(i - 1)->isAncestorOf(bar)) << i;
    }
}

TEST_F(MainWindowFrame, ViewOptionsApplyAtOnce)
{
    TForm1 w;
    showAndSettle(w);
    w.command(Cmd::mnTBar)->trigger();
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("ToolBar%1").arg(i))->isHidden()) << i;
    w.command(Cmd::mnTBar)->trigger();
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("ToolBar%1").arg(i))->isHidden()) << i;

    w.command(Cmd::mnSBar)->trigger();
    EXPECT_TRUE(w.StatusBar1()->isHidden());

    // "No Background" disables the gradient option; unchecking it gives it back.
    w.command(Cmd::mnNoBackgr)->trigger();
    EXPECT_FALSE(w.command(Cmd::MnGradient)->isEnabled());
    EXPECT_EQ(w.chartLook().gradientEnd, QColor(Qt::white));
    w.command(Cmd::mnNoBackgr)->trigger();
    EXPECT_TRUE(w.command(Cmd::MnGradient)->isEnabled());
    // The gradient option is applied again: on by default at a first start.
    ASSERT_TRUE(w.command(Cmd::MnGradient)->isChecked());
    EXPECT_EQ(w.chartLook().gradientEnd, QColor(0x00, 0x80, 0xC0));
    EXPECT_EQ(w.chartLook().gradientStart, QColor(Qt::cyan));

    w.command(Cmd::mnPositionTabsonTop)->trigger();
    EXPECT_EQ(w.PageControl1()->tabPosition(), QTabWidget::North);
    EXPECT_EQ(w.PageControl2()->tabPosition(), QTabWidget::North);
    EXPECT_EQ(w.PageControl3()->tabPosition(), QTabWidget::North);

    w.command(Cmd::MnFlatTBars)->setChecked(false);
    w.command(Cmd::MnFlatTBars)->trigger();
    EXPECT_TRUE(w.toolButton(Cmd::tbHistogram)->autoRaise());

    // The status-bar item writes its value at once.
    const bool saveOnExit = w.command(Cmd::MnSaveOnExit1)->isChecked();
    w.command(Cmd::MnSaveOnExit1)->trigger();
    EXPECT_EQ(RegSettings().ReadBool({QStringLiteral("Settings")}, QStringLiteral("SaveOnExit"), saveOnExit),
              !saveOnExit);
}

TEST_F(MainWindowFrame, ResizeLaysControlsOutByTheWindowSize)
{
    TForm1 w;
    // The controls the modes hand to the window: a free one takes its place, one in a layout its size.
    auto* memo = new QWidget(w.pick34Page()->systemsSheet());
    w.setControl(FormControl::P3Memo, memo);
    memo->setGeometry(7, 40, 50, 50);
    showAndSettle(w);
    w.resize(1000, 700);
    QTest::qWait(20);
    const int W = w.frameGeometry().width();
    const int H = w.frameGeometry().height();
    EXPECT_EQ(w.statusPanelWidth(0), std::lround(W * 134.0 / 640));
    EXPECT_EQ(w.statusPanelWidth(1), std::lround(W * 90.0 / 640));
    EXPECT_EQ(memo->geometry(), QRect(7, 40, std::lround(W * 110.0 / 640), std::lround(H * 220.0 / 480)));

    // The Quick Pick Center widens the second panel.
    w.command(Cmd::mnModePrintingCenter)->trigger();
    EXPECT_EQ(w.statusPanelWidth(1), std::lround(W * 175.0 / 640));
}

TEST_F(MainWindowFrame, ScreenshotsOfEveryModeWithoutAGame)
{
    TForm1 w;
    showAndSettle(w);
    for (int page = 0; page < 6; ++page) {
        w.command(ModeItems[page])->trigger();
        QTest::qWait(10);
        ui_checks::expectReadable(w, ui_checks::WholeTexts(), "mode " + std::to_string(page + 1));
        ui_checks::save(w, QStringLiteral("mainwindow_nogame_mode%1.png").arg(page + 1));
    }
}

// At the smallest size the six mode captions do not fit side by side: they stay whole and the tab row scrolls,
// so that the chosen mode's tab is always in view.
TEST_F(MainWindowFrame, ModeTabsKeepTheirCaptionsAndScrollAtTheSmallestSize)
{
    TForm1 w;
    showAndSettle(w);
    w.resize(640, 480);
    QTest::qWait(20);
    QTabBar* bar = w.PageControl1()->tabBar();
    int captions = 0;
    for (int i = 0; i < bar->count(); ++i)
        captions += bar->fontMetrics().horizontalAdvance(bar->tabText(i));
    ASSERT_GT(captions, bar->width() - 6 * 12) << "the captions fit side by side; nothing to scroll";
    for (int page : {5, 0, 3, 5}) {
        w.command(ModeItems[page])->trigger();
        QTest::qWait(10);
        EXPECT_TRUE(ui_checks::tabProblems(*bar).isEmpty()) << ui_checks::text(ui_checks::tabProblems(*bar));
        // The scroll buttons stand at the row's right end; the chosen tab lies left of them.
        int buttonsLeft = bar->width();
        for (const QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->isVisible())
                buttonsLeft = std::min(buttonsLeft, b->x());
        ASSERT_LT(buttonsLeft, bar->width()) << "no scroll buttons";
        const QRect tab = bar->tabRect(page);
        EXPECT_GE(tab.left(), 0) << bar->tabText(page).toStdString();
        EXPECT_LE(tab.right(), buttonsLeft) << bar->tabText(page).toStdString();
    }
    EXPECT_EQ(w.size(), QSize(640, 480));
}

// The last draw date and the draw count stay whole at the smallest size while a long hint shows beside them;
// the hint gives way, and the date panel keeps its width while "Filtered" takes turns with the date.
TEST_F(MainWindowFrame, StatusPanelsKeepTheirTextsWholeBesideALongHint)
{
    TForm1 w;
    showAndSettle(w);
    w.resize(640, 480);
    QTest::qWait(20);
    const QString date = QStringLiteral("Last Draw Date 03/10/20");
    w.setStatusText(0, date);
    w.setStatusText(1, QStringLiteral("1,234 drawings"));
    w.ShowHintInStatusBar(QStringLiteral("Enter the amount of numbers drawn or numbers you wish to play in a "
                                         "wheeling system, then the numbers you select"));
    QTest::qWait(20);
    QLabel* dateLabel = w.StatusBar1()->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
    QLabel* hintLabel = w.StatusBar1()->findChild<QLabel*>(QStringLiteral("StatusPanel2"));
    ASSERT_TRUE(dateLabel && hintLabel);
    EXPECT_GE(dateLabel->contentsRect().width(), dateLabel->fontMetrics().horizontalAdvance(date));
    ui_checks::Options withoutHint;
    withoutHint.ignore << hintLabel;
    ui_checks::expectReadable(*w.StatusBar1(), withoutHint, "status bar");
    EXPECT_TRUE(w.StatusBar1()->geometry().right() < w.width()) << "the bar is wider than the window";
    EXPECT_TRUE(ui_checks::problems(*hintLabel).isEmpty()) << ui_checks::text(ui_checks::problems(*hintLabel));
    EXPECT_EQ(w.size(), QSize(640, 480));

    const int width = w.statusPanelWidth(0);
    w.setStatusText(0, QStringLiteral("Filtered"));
    QTest::qWait(20);
    EXPECT_EQ(w.statusPanelWidth(0), width);
    ui_checks::save(w, QStringLiteral("mainwindow_status_640x480.png"));
}

// The charts' titles read on the background the view options give them (the top of the gradient, where the
// title stands): a contrast of at least 4.5 to 1 with the gradient on and off and without a background.
TEST_F(MainWindowFrame, ChartTitlesReadOnTheirBackground)
{
    TForm1 w;
    showAndSettle(w);
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    auto expectReadableTitle = [&](const char* look) {
        EXPECT_GE(contrast(w.chartLook().title, w.chartLook().gradientStart), 4.5) << look;
    };
    ASSERT_TRUE(w.command(Cmd::MnGradient)->isChecked());
    expectReadableTitle("gradient");
    w.command(Cmd::MnGradient)->trigger();
    expectReadableTitle("no gradient");
    w.command(Cmd::mnNoBackgr)->trigger();
    expectReadableTitle("no background");
    w.command(Cmd::mnNoBackgr)->trigger();
    w.command(Cmd::MnGradient)->trigger();
}
