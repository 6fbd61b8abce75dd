// The stored wheels library as the abbreviated systems sheet offers it: a damaged wheel is not offered.
#include "../HitsFixture.h"
#include "../WheelsFixture.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "data/table/Table.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/StoredSystems.h"
#include "wheels/ui/AdvancedForm.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace hits_test;

using wheels_test::range;

namespace {
class StoredWheels : public ModuleTest {};
}   // namespace

// A wheel whose TOTAL says 255 while it holds 3 rows would be offered as "255 Combinations" and lay no row: the
// sheet offers only the wheels whose rows are as many as their TOTAL, and a damaged one is never laid out.
TEST_F(StoredWheels, AStoredWheelWhoseRowsAreNotItsTotalIsNotOffered)
{
    QList<StoredSystemSource> systems;
    ASSERT_EQ(ParseStoredSystemsText(QStringLiteral("[4 10 3 3 3]\n1,2,3,4\n5,6,7,8\n7,8,9,10\n"
                                                    "[4 10 3 3 4]\n1,2,3,4\n5,6,7,8\n7,8,9,10\n2,4,6,8\n"),
                                     &systems),
              QString());
    Table library;
    FillStoredSystemsTable(library, systems);
    // The first wheel damaged: its count no longer that of its rows.
    library.SetIndexName(QString());
    library.First();
    library.Edit();
    library.FieldByName(QStringLiteral("TOTAL")).SetAsInteger(255);
    library.Post();
    QDir().mkpath(QFileInfo(StoredSystemsFile()).path());
    library.SaveToFile(StoredSystemsFile());
    ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));

    ScriptedPrompt prompt;
    TAdvancedForm tab(*module);
    tab.resize(1000, 560);
    tab.InitializeObjects();
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    tab.TicketPanel1()->SetPicks(range(1, 2));
    tab.TicketPanel1()->SetVarPicks(range(11, 20));
    tab.SpEdWHit()->setValue(5);
    tab.SpEdGuarHit()->setValue(3);
    tab.SpEdWHit()->setValue(5);
    QStringList offered;
    for (int i = 0; i < tab.lbxDispSetSys()->count(); ++i)
        offered << tab.lbxDispSetSys()->item(i)->text();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Calculate System"), QStringLiteral("4 Combinations")}));

    tab.lbxDispSetSys()->setCurrentRow(1);
    tab.command(AbbrCmd::RunBtn)->trigger();
    EXPECT_EQ(module->TblAbbr->RecordCount(), 4);

    // Laid out by its key all the same, the damaged wheel says so and lays no row.
    Table opened;
    ASSERT_TRUE(OpenStoredSystems(opened, StoredSystemsFile()));
    const StoredSystemExpansion damaged =
        ExpandStoredSystem(opened, StoredSystemKeyFor(6, 2, 10, 3, 5), 255, range(1, 2), range(11, 20), shape);
    EXPECT_TRUE(damaged.Lines.isEmpty());
    EXPECT_EQ(damaged.Error, QStringLiteral("The stored system of 255 combinations holds 3 rows."));
}
