/*
 * Puts one of a few lottery games into the global CurrentGame and opens a data module over an
 * emptied program folder, so that hit checks run on real tables. SetUp resets the folder, sets the
 * game and then creates the module; a test fills a table, runs a check and reads columns back as
 * text. The shape member is a copy taken from CurrentGame, so the two must change together, as
 * they do in switchGame.
 */
#pragma once
// Game shapes and a data module for the hit checks.
#include "TestEnv.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "data/DataModule.h"
#include "data/table/Table.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace hits_test {

enum class Kind { Lotto, OneBonus, TwoBonus, Powerball, Pick3, Hundred, CardBonus };

// Sets CurrentGame to one of the test games and returns its shape.
inline GameShape setGame(Kind kind)
{
    InitialiseGameState();
    TGame& g = CurrentGame;
    // A 6 of 49 game is laid down first, so a case below states only what differs; Hundred, for
    // example, keeps MinValue 1.
    g.GameName = QStringLiteral("Lotto 6");
    g.Selection = 6;
    g.NumsDrawn = 6;
    g.MinValue = 1;
    g.MaxNumber = 49;
    g.NumberFormat = QStringLiteral("%.2d");
    g.PanelCols = 5;
    switch (kind) {
    case Kind::Lotto: break;
    case Kind::OneBonus:
        g.GameName = QStringLiteral("Bonus Lotto");
        g.Bonus = 1;
        break;
    case Kind::TwoBonus:
        g.GameName = QStringLiteral("Two Bonus");
        g.Bonus = 2;
        break;
    case Kind::CardBonus:
        g.GameName = QStringLiteral("Card Lotto");
        g.Bonus = 1;
        g.BonusCard = true;
        break;
    case Kind::Powerball:
        g.GameName = QStringLiteral("Powerball");
        g.Selection = 5;
        g.NumsDrawn = 5;
        g.MaxNumber = 69;
        g.Bonus = 1;
        g.BonusIsPB = true;
        g.PBMinVal = 1;
        g.PBMaxVal = 26;
        g.PBPool = TSmallIntArray{26};
        break;
    case Kind::Pick3:
        g.GameName = QStringLiteral("Pick 3");
        g.Selection = 3;
        g.NumsDrawn = 3;
        g.MinValue = 0;
        // The range runs past 9 on purpose of the digit checks: 1,12,23 is a valid line here, and
        // the table holds it as 1,2,3.
        g.MaxNumber = 29;
        g.IsP34Type = true;
        g.Unsorted = true;
        g.PanelCols = 3;
        g.NumberFormat = QStringLiteral("%.1d");
        break;
    case Kind::Hundred:
        g.GameName = QStringLiteral("Hundred");
        g.Selection = 5;
        g.NumsDrawn = 5;
        // With "%.2d" the number 100 still prints three digits, so the number texts of this game
        // differ in width.
        g.MaxNumber = 100;
        break;
    }
    g.GameLoaded = true;
    return ShapeOf(g);
}

inline TSmallIntArray sorted(std::initializer_list<int> values)
{
    TSmallIntArray list = TSmallIntArray::sortedList();
    for (int v : values)
        list.Add(v);
    return list;
}

// The program's data module over a fresh program folder.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        shape = setGame(Kind::Lotto);
        useFolders();
        module = std::make_unique<TDataModule2>();
        module->LockFolder = TestEnv::home();
        ASSERT_TRUE(module->DataModule2Create());
    }
    void TearDown() override { module.reset(); }

    static void useFolders()
    {
        // Has to run after setGame, which initialises the game state anew, and after the home
        // folder is known.
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        CurrentGame.SystemsFolder = TestEnv::home() + QStringLiteral("DvkSystems/");
    }
    // Switches the game, with the combination tables made again for its pick size.
    void switchGame(Kind kind)
    {
        shape = setGame(kind);
        useFolders();
        for (Table* t : {module->TblComb, module->TblHits, module->TblAbbr}) {
            // The table is closed before it is rebuilt for the new pick size. A failed ASSERT
            // leaves only this helper, not the calling test.
            t->Close();
            module->RestoreTbl(*t);
            ASSERT_TRUE(module->PrepareCombTable(*t));
        }
    }
    void fill(Table& table, const QStringList& rows, const QStringList& bonuses = {})
    {
        module->EmptyCombTable(table);
        // A row that the table refuses shows up here as a short count, before a check can give
        // misleading totals.
        ASSERT_EQ(module->AppendCombinations(table, rows, bonuses), rows.size());
    }
    // A NULL reads as an empty text, so "" in an expected list stands for both. With a filter on,
    // only the rows it lets through are returned.
    static QStringList column(Table& t, const char* name)
    {
        QStringList out;
        const int f = t.FieldIndex(QString::fromLatin1(name));
        for (int r = 0; r < t.RecordCount(); ++r)
            out << (t.IsNullAt(r, f) ? QString() : t.ValueAt(r, f).toString());
        return out;
    }

    GameShape shape;
    std::unique_ptr<TDataModule2> module;
};

}
