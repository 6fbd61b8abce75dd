#pragma once
// The main window over the program's own data module, on its Analysis page, with fixture games (and the real
// 6-of-49 history imported through the draw import).
#include "EventLoopWait.h"
#include "running_program.h"
#include "../../data/DrawTestTables.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "../FixtureGames.h"
#include "analysis/ChartSeries.h"
#include "analysis/GroupThread.h"
#include "analysis/ui/GroupingsGrids.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/platform/RegSettings.h"
#include "data/DataModule.h"
#include "data/DrawImport.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/analysis/AnalysisChart.h"
#include "mainwindow/ui/analysis/AnalysisMode.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace analysis_test {

using test_support::spinFor;

inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 60000)
{
    return test_support::waitFor(done, timeoutMs);
}

inline void storeGameValue(const QString& game, const QString& ident, const QString& value)
{
    RegSettings reg;
    reg.WriteString(GameSection(game), ident, value);
    reg.sync();
}

// Games: "Lotto 6" (6 of 49, 30 draws; top lists of 7, sets of 5), "Four", "Five" and "Hundred" (4, 5 and 100
// draws), "Long" (400 draws, 300 of them tested by the thorough analysis), and "Lotto 649" (6 of 49 with a
// bonus number) whose draws the test imports from the real history when it needs them.
class AnalysisWindow : public ::testing::Test, protected RunningProgram {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        for (ChartSeries& s : Chart1Series)
            s.Clear();
        const fixture::GameDef lotto{.name = QStringLiteral("Lotto 6")};
        const fixture::GameDef four{.name = QStringLiteral("Four")};
        const fixture::GameDef five{.name = QStringLiteral("Five")};
        const fixture::GameDef hundred{.name = QStringLiteral("Hundred")};
        const fixture::GameDef longGame{.name = QStringLiteral("Long")};
        const fixture::GameDef real{.name = QStringLiteral("Lotto 649"), .bonus = 1};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto, four, five, hundred, longGame, real});
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Lotto 6")), 6, 0, 30);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Four")), 6, 0, 4);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Five")), 6, 0, 5);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Hundred")), 6, 0, 100);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Long")), 6, 0, 400);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Lotto 649")), 6, 1, 0);
        storeGameValue(QStringLiteral("Lotto 6"), QStringLiteral("TopMax"), QStringLiteral("7"));
        storeGameValue(QStringLiteral("Lotto 6"), QStringLiteral("AnyPairNo"), QStringLiteral("5"));
        storeGameValue(QStringLiteral("Long"), QStringLiteral("DrawsToAnalyze"), QStringLiteral("300"));

        ASSERT_NO_FATAL_FAILURE(startProgram());
    }

    void TearDown() override
    {
        stopProgram();
        JobRegistry::instance().setPatience(30000);
    }

    // Opens a game and waits for the groupings its analysis started.
    void open(const QString& game)
    {
        ASSERT_NO_FATAL_FAILURE(RunningProgram::open(game));
        ASSERT_TRUE(waitFor([] { return !CurrentGame.GroupingRunning; }));
    }

    // The real 6-of-49 history into "Lotto 649"'s draw file, through the draw import as a user runs it.
    void importRealHistory()
    {
        Table draws;
        draws.SetFileName(fixture::DrawFile(QStringLiteral("Lotto 649")));
        draws.Open();
        draws.SetIndexName(QStringLiteral("DDATE"));
        DrawImportOptions options;
        options.delimiterText = QStringLiteral(",");
        options.dateFormat = QStringLiteral("mmmm d, yyyy");
        const DrawImportResult r = DrawImport(draws, drawtest::lotto649(), options).run(TestEnv::realData("lotto649-draws.csv"));
        ASSERT_EQ(r.end, ImportEnd::Finished);
        ASSERT_GT(r.inserted, 3600);
    }

    AnalysisMode* mode() const { return form->analysisMode(); }
    TAnalysisChart* chart() const { return mode()->Chart1(); }
    QAction* command(Cmd id) const { return form->command(id); }
    QToolButton* button(Cmd id) const { return form->toolButton(id); }
    Table& comb() const { return *module->TblComb; }
    TTicketPanel* panel() const { return form->completeSystems()->TicketPanel1(); }

};

}   // namespace analysis_test
