#pragma once
// The main window as the program builds it (data module, tables, hosted features), with fixture games.
#include "EventLoopWait.h"
#include "running_program.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "../FixtureGames.h"
#include "common/GameRecord.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/HostedFeatures.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/SlipPrinter.h"
#include "wheels/CombinationsThread.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace program_window {

inline TSmallIntArray numbers(std::initializer_list<int> values)
{
    TSmallIntArray list;
    for (int v : values)
        list.Add(v);
    return list;
}

inline TSmallIntArray range(int from, int to)
{
    TSmallIntArray list;
    for (int v = from; v <= to; ++v)
        list.Add(v);
    return list;
}

// Games: "Lotto 6" (6 of 49, 30 draws), "Bonus 6" (6 of 49 and a bonus, 12 draws), "No Draws" (6 of 49, an
// empty draw file) and "Pick 3" (a digit game, lowest number 0, 5 draws).
class ProgramWindow : public ::testing::Test, protected RunningProgram {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        writeGames();
        build();
    }

    void TearDown() override
    {
        stopProgram();
    }

    static void writeGames()
    {
        fixture::GameDef lotto{.name = QStringLiteral("Lotto 6")};
        fixture::GameDef bonus{.name = QStringLiteral("Bonus 6"), .bonus = 1};
        fixture::GameDef empty{.name = QStringLiteral("No Draws")};
        fixture::GameDef pick3{.name = QStringLiteral("Pick 3"), .maxNumber = 29, .selection = 3, .numsDrawn = 3,
                               .minValue = 0, .panels = 5, .ticketRows = 1, .panelCols = 3, .isP34 = true};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto, bonus, empty, pick3});
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Lotto 6")), 6, 0, 30);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Bonus 6")), 6, 1, 12);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("No Draws")), 6, 0, 0);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Pick 3")), 3, 0, 5, 29, true);
    }

    // The window, the data module and the features, as the program's start-up builds them; then shown.
    void build()
    {
        ASSERT_NO_FATAL_FAILURE(startProgram([this] {
            hosted = HostFeatures(*form, *module);
            form->completeSystems()->confirmPrint = [] { return true; };
        }));
    }

    CompleteSystems* sheet() const { return form->completeSystems(); }
    TTicketPanel* panel() const { return sheet()->TicketPanel1(); }
    QAction* command(Cmd id) const { return form->command(id); }
    QToolButton* button(Cmd id) const { return form->toolButton(id); }

    void pick(const TSmallIntArray& standard, const TSmallIntArray& variable)
    {
        panel()->SetPicks(standard);
        panel()->SetVarPicks(variable);
    }

    // Runs the system on the panel and waits for its end.
    void runToEnd()
    {
        command(Cmd::CombButton)->trigger();
        ASSERT_TRUE(test_support::waitFor([] { return !CurrentGame.CombinationsRunning; }, 60000));
        ASSERT_TRUE(test_support::waitFor(
            [this] { return sheet()->CombThread() && sheet()->CombThread()->hasEnded(); }, 60000));
    }

    void showMode(int page)
    {
        form->PageControl1()->setCurrentIndex(page);
        QTest::qWait(10);
    }

    // The Performance sub-page that holds `sheet`.
    void showPerformanceSheet(QWidget* sheet)
    {
        showMode(1);
        form->PageControl2()->setCurrentWidget(sheet);
        QTest::qWait(10);
    }

    // The menus shown in the menu bar, by object name.
    QStringList shownMenus() const
    {
        QStringList names;
        for (QAction* a : form->menuBar()->actions())
            if (a->isVisible() && a->menu())
                names << a->menu()->objectName();
        return names;
    }

    HostedFeatures hosted;
};

}   // namespace program_window
