// A Pick 3 system on the Performance page: every row keeps one digit in each column, whatever columns the
// numbers were picked in, and the numbers on the panel come back in their columns at the next start.
#include "program_window.h"

#include <QLabel>

using namespace program_window;

namespace {
class DigitSystem : public ProgramWindow {
protected:
    // A click on the panel's button of a column number (column c holds 10c .. 10c + 9).
    void clickAt(int number, Qt::MouseButton button)
    {
        TTicketPanel* p = panel();
        QTest::mouseClick(p, button, {}, p->ButtonRect(p->ButtonOfNumber(number), p->size()).center());
    }

    QStringList rows() const
    {
        QStringList out;
        Table* t = module->TblComb;
        for (int r = 0; r < t->RecordCount(); ++r)
            out << t->DisplayTextAt(r, t->FieldIndex(QStringLiteral("COMBS")));
        return out;
    }
};

struct Case {
    const char* name;
    std::vector<int> standard;   // left clicks
    std::vector<int> variable;   // right clicks
    QStringList rows;
};
}

TEST_F(DigitSystem, EveryRowKeepsItsDigitsInTheirColumns)
{
    open(QStringLiteral("Pick 3"));
    form->command(Cmd::mnModePerformance)->trigger();
    const Case cases[] = {
        {"fixed first and second digit, the third varies", {1, 12}, {23, 24, 25, 27},
         {"1,2,3", "1,2,4", "1,2,5", "1,2,7"}},
        // Other first digits cannot stand beside a fixed first digit: no row would keep its columns.
        {"variable digits in the fixed first column", {1, 12}, {3, 4, 5, 7}, {}},
        {"fixed first digit, two columns vary", {1}, {13, 14, 23, 24}, {"1,3,3", "1,3,4", "1,4,3", "1,4,4"}},
        {"a variable digit in a fixed column is left out", {1}, {5, 13, 24}, {"1,3,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel()->ClearPanel();
        command(Cmd::tbClearP1)->trigger();
        for (int v : c.standard)
            clickAt(v, Qt::LeftButton);
        for (int v : c.variable)
            clickAt(v, Qt::RightButton);
        ASSERT_EQ(panel()->Picks().Count(), int(c.standard.size()));
        ASSERT_EQ(panel()->VarPicks().Count(), int(c.variable.size()));
        EXPECT_EQ(sheet()->TotalCombLabel()->text(), QString::number(c.rows.size()) + QStringLiteral(" Combinations"));
        EXPECT_EQ(command(Cmd::CombButton)->isEnabled(), !c.rows.isEmpty());
        if (c.rows.isEmpty())
            continue;
        runToEnd();
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(DigitSystem, ThePanelsNumbersComeBackInTheirColumnsAtTheNextStart)
{
    open(QStringLiteral("Pick 3"));
    // First and third digit fixed, the second varies: the standard digits skip a column.
    for (int v : {1, 25})
        clickAt(v, Qt::LeftButton);
    for (int v : {12, 13})
        clickAt(v, Qt::RightButton);
    const TSmallIntArray standard = panel()->Picks();
    const TSmallIntArray variable = panel()->VarPicks();
    ASSERT_EQ(standard, numbers({1, 25}));
    ASSERT_EQ(variable, numbers({12, 13}));
    command(Cmd::MnSaveOnExit1)->setChecked(true);
    form->close();
    form.reset();

    build();
    ASSERT_TRUE(CurrentGame.GameLoaded);
    ASSERT_EQ(CurrentGame.GameName, QStringLiteral("Pick 3"));
    EXPECT_EQ(panel()->Picks(), standard);
    EXPECT_EQ(panel()->VarPicks(), variable);
    EXPECT_EQ(sheet()->TotalCombLabel()->text(), QStringLiteral("2 Combinations"));
}
