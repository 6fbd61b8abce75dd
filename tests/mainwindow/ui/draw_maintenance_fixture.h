#pragma once
// The main window over the program's own data module, with fixture games open on the Draw Maintenance page.
#include "EventLoopWait.h"
#include "running_program.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "../FixtureGames.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "data/DataModule.h"
#include "data/TableCommit.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "panels/ui/TicketPanel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace drawmaint_test {

struct DrawRow {
    DateTime date;
    QString draw;
    QStringList bonus;   // in field order; an empty text leaves the field empty
};

// A draw file with the given rows: DRAW as wide as the numbers drawn need, `bonusCount` bonus fields ("B" for
// one, "B1".."Bk" for more), `bonusSize` characters each.
inline void WriteDraws(const QString& game, int numsDrawn, int bonusCount, const std::vector<DrawRow>& rows,
                       int bonusSize = 2)
{
    Table t;
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 3 * numsDrawn - 1);
    for (int i = 1; i <= bonusCount; ++i)
        t.AddFieldDef(bonusCount == 1 ? QStringLiteral("B") : QStringLiteral("B%1").arg(i), FieldType::String,
                      bonusSize);
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    for (const DrawRow& r : rows) {
        t.Append();
        t.Fields(0).SetAsDateTime(r.date);
        t.Fields(1).SetAsString(r.draw);
        for (int i = 0; i < r.bonus.size() && i < bonusCount; ++i)
            if (!r.bonus[i].isEmpty())
                t.Fields(2 + i).SetAsString(r.bonus[i]);
        t.Post();
    }
    QDir().mkpath(QFileInfo(fixture::DrawFile(game)).absolutePath());
    t.SaveToFile(fixture::DrawFile(game));
}

// `count` weekly draws from Saturday 2020-01-04: draw d holds d+1, d+8, ... (mod 49) and, with a bonus, the
// bonus d mod 49 + 1.
inline std::vector<DrawRow> WeeklyDraws(int count, int numsDrawn = 6, int bonusCount = 1)
{
    std::vector<DrawRow> rows;
    for (int d = 0; d < count; ++d) {
        DrawRow r;
        r.date = DateTime::fromDate(QDate(2020, 1, 4).addDays(7 * d));
        TSmallIntArray n = TSmallIntArray::sortedList();
        for (int k = 0; k < numsDrawn; ++k)
            n.Add((d + k * 7) % 49 + 1);
        QStringList texts;
        for (int v : n)
            texts << QString::asprintf("%.2d", v);
        r.draw = texts.join(QLatin1Char(','));
        for (int b = 0; b < bonusCount; ++b)
            r.bonus << QString::asprintf("%.2d", (d + 40 + b) % 49 + 1);
        rows.push_back(r);
    }
    return rows;
}

// Sets a Boolean field of a game's row in the games table.
inline void SetGameFlag(const QString& game, const char* field, bool value)
{
    Table t;
    t.LoadFromFile(fixture::GamesFile());
    t.SetIndexName(QStringLiteral("GAMENAME"));
    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {game.toUpper()}, loCaseInsensitive));
    t.Edit();
    t.FieldByName(QString::fromLatin1(field)).SetAsBoolean(value);
    t.Post();
    t.SaveToFile(fixture::GamesFile());
}

using test_support::onModal;

class DrawMaintenanceWindow : public ::testing::Test, protected RunningProgram {
protected:
    // Games are written by the test before start().
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
    }

    void start()
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // Never the refresh question, unless a test asks for it.
        CurrentGame.DrawRefresh = 2;
        form->command(Cmd::mnModeDMaintenance)->trigger();
    }

    void TearDown() override
    {
        stopProgram();
    }

    void open(const QString& game)
    {
        ASSERT_NO_FATAL_FAILURE(RunningProgram::open(game));
        form->command(Cmd::mnModeDMaintenance)->trigger();
        QTest::qWait(5);
    }

    DrawMaintenance* page() const { return form->drawMaintenance(); }
    TTicketPanel* board() const { return page()->TicketPanel2(); }
    Table& draws() const { return *module->TblGame; }
    QAction* command(Cmd id) const { return form->command(id); }

    // A click on a number of the entry board, as the user gives it (right: a bonus number).
    void click(int number, Qt::MouseButton button = Qt::LeftButton)
    {
        TTicketPanel* b = board();
        const QRect r = b->ButtonRect(b->ButtonOfNumber(number), b->size());
        QTest::mouseClick(b, button, Qt::NoModifier, r.center());
    }

    void pick(std::initializer_list<int> numbers, std::initializer_list<int> bonus = {})
    {
        for (int n : numbers)
            click(n);
        for (int n : bonus)
            click(n, Qt::RightButton);
    }

    std::vector<RowValues> rows() { return ViewRows(draws()); }

    static QStringList fileRows(const QString& game)
    {
        Table t;
        t.LoadFromFile(fixture::DrawFile(game));
        t.SetIndexName(QStringLiteral("DDATE"));
        QStringList out;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList fields;
            for (int f = 0; f < t.FieldCount(); ++f)
                fields << (f == 0 ? t.Fields(0).AsDateTime().date().toString(Qt::ISODate) : t.Fields(f).AsString());
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

};

}   // namespace drawmaint_test
