#include "AnalysisFixtures.h"

#include "analysis/DrawWindow.h"
#include "common/NumbersText.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace AnalysisFixtures;

namespace {
std::vector<int> valuesOf(const BonusNumbers& b) { return {b.begin(), b.end()}; }
}

// A draw keeps a few bonus numbers inside and more on the heap: either way, with the bonus the draw reads as its
// draw text with the bonus text appended, and copies and moves keep every value.
TEST(DrawWindowBonus, ReadsAsTheJoinedTextWhateverTheCount)
{
    struct Case {
        const char* bonus;
        bool unsorted;
    };
    const Case cases[] = {
        {"", false},
        {"07", false},
        {"44,07", false},                 // sorted on reading
        {"07,08,09,10", false},           // as many as fit inside
        {"07,08,09,10,11", false},        // one more
        {"48,03,12,03,07,40,41", false},  // a duplicate of the bonus and of a main number
        {"48,03,12,03,07,40,41", true},   // stored order, duplicates kept
        {"02", true},
    };
    for (const Case& c : cases) {
        Shape s = lotto649();
        s.bonus = 7;
        s.unsorted = c.unsorted;
        openGame(s);
        const QString draw = QStringLiteral("03,05,19,22,30,47");
        const QString bonus = QString::fromLatin1(c.bonus);
        const AnalysisDraw d = ReadAnalysisDraw(QStringLiteral("day 1"), draw, bonus);
        const std::vector<int> expected =
            ParseNumberList(bonus.isEmpty() ? draw : draw + QLatin1Char(',') + bonus).toVector();
        const std::vector<int> bonusValues = ParseNumberList(bonus).toVector();
        SCOPED_TRACE(c.bonus);
        EXPECT_EQ(valuesOf(d.bonus), bonusValues);
        EXPECT_EQ(AnalysisNumbers(d, true).toVector(), expected);
        EXPECT_EQ(AnalysisNumbers(d, false).toVector(), ParseNumberList(draw).toVector());

        // Copies, moves and assignments between draws of every size, the source left usable.
        DrawWindow window{d, ReadAnalysisDraw(QStringLiteral("day 2"), draw, QStringLiteral("01,02,04,06,08,10"))};
        DrawWindow copy = window;
        EXPECT_EQ(valuesOf(copy[0].bonus), bonusValues);
        DrawWindow moved = std::move(copy);
        EXPECT_EQ(valuesOf(moved[0].bonus), bonusValues);
        moved[1] = moved[0];
        EXPECT_EQ(valuesOf(moved[1].bonus), bonusValues);
        moved[0] = window[1];
        EXPECT_EQ(valuesOf(moved[0].bonus), (std::vector<int>{1, 2, 4, 6, 8, 10}));
        moved[0] = std::move(moved[1]);
        EXPECT_EQ(valuesOf(moved[0].bonus), bonusValues);
        moved[1] = window[1];
        EXPECT_EQ(AnalysisNumbers(moved[1], true).toVector(), AnalysisNumbers(window[1], true).toVector());
        window.resize(1000);   // moves the draws to new storage
        EXPECT_EQ(AnalysisNumbers(window[0], true).toVector(), expected);
        EXPECT_EQ(valuesOf(window[1].bonus), (std::vector<int>{1, 2, 4, 6, 8, 10}));
    }
}

// A digit game reads only its columns: the bonus text is passed over.
TEST(DrawWindowBonus, DigitGamesKeepNoBonus)
{
    Shape s = lotto649();
    s.digits = true;
    s.maxNumber = 40;
    s.numsDrawn = 4;
    openGame(s);
    const AnalysisDraw d = ReadAnalysisDraw(QStringLiteral("day 1"), QStringLiteral("1,12,23,34"), QStringLiteral("5"));
    EXPECT_TRUE(d.bonus.IsEmpty());
}

// A draw read for a game's shape follows that shape, not the open game: the digit game keeps no bonus, the game up
// to 100 reads "00" as 100, an unsorted game keeps the stored order.
TEST(DrawWindowBonus, AGivenShapeRulesOverTheOpenGame)
{
    openGame(lotto649());   // the open game: sorted, up to 49, with no digits
    GameShape digits = ShapeOf(CurrentGame);
    digits.IsP34Type = true;
    EXPECT_TRUE(ReadAnalysisDraw(QStringLiteral("d"), QStringLiteral("1,12,23"), QStringLiteral("5"), digits)
                    .bonus.IsEmpty());

    GameShape hundred = ShapeOf(CurrentGame);
    hundred.MaxNumber = 100;
    hundred.Unsorted = true;
    const AnalysisDraw d =
        ReadAnalysisDraw(QStringLiteral("d"), QStringLiteral("40,00,07"), QStringLiteral("00"), hundred);
    EXPECT_EQ(d.numbers.toVector(), (std::vector<int>{40, 100, 7}));
    EXPECT_EQ(valuesOf(d.bonus), (std::vector<int>{100}));
    // The open game itself reads the same text its own way.
    EXPECT_EQ(ReadAnalysisDraw(QStringLiteral("d"), QStringLiteral("40,00,07"), QString()).numbers.toVector(),
              (std::vector<int>{0, 7, 40}));
}
