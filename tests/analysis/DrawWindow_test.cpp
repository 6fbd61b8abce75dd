#include "AnalysisFixtures.h"

#include "analysis/DrawWindow.h"
#include "analysis/Groupings.h"
#include "common/NumbersText.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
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
        using Draws = std::vector<AnalysisDraw>;
        Draws window{d, ReadAnalysisDraw(QStringLiteral("day 2"), draw, QStringLiteral("01,02,04,06,08,10"))};
        Draws copy = window;
        EXPECT_EQ(valuesOf(copy[0].bonus), bonusValues);
        Draws moved = std::move(copy);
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

namespace {
// A numbers text as a draw file may hold it: mostly the stored form ("03,12,25"), sometimes out of order, with
// repeats, single digits, spaces, "00", numbers past 100, letters, or nothing.
QString randomNumbersText(std::mt19937& rng, int low, int high, int count)
{
    QStringList parts;
    const unsigned odd = rng() % 12;
    for (int k = 0; k < count; ++k) {
        int v = low + int(rng() % unsigned(high - low + 1));
        if (odd == 1 && k > 0 && rng() % 3 == 0)
            v = parts.back().trimmed().toInt();   // a repeat
        QString t = QString::asprintf("%.2d", v);
        if (odd == 2 && rng() % 3 == 0)
            t = QString::number(v);
        if (odd == 3 && rng() % 3 == 0)
            t = QLatin1Char(' ') + t;
        if (odd == 4 && rng() % 4 == 0)
            t = QString::number(100 + int(rng() % 200));
        if (odd == 5 && rng() % 4 == 0)
            t += QLatin1Char('x');
        parts << t;
    }
    if (odd == 6)
        return QString();
    if (odd == 7)
        std::sort(parts.begin(), parts.end());   // stored order, rising
    if (odd == 8)
        std::sort(parts.begin(), parts.end(), std::greater<>());
    return parts.join(odd == 9 ? QStringLiteral(", ") : QStringLiteral(","));
}

std::vector<int> valuesOf(NumberRun r) { return r.toVector(); }
}

// The window reads random histories exactly as every draw read on its own: sorted and unsorted games, from 0
// and from 1, up to 100 ("00"), digit games, no, one or several bonus numbers; every draw's numbers, bonus
// numbers and date, the numbers with and without the bonus, the window joined with its bonus numbers, and the
// groupings' draws newest first.
TEST(DrawWindowReading, MatchesEveryDrawReadOnItsOwn)
{
    struct Case {
        const char* name;
        Shape shape;
    };
    const Case cases[] = {
        {"6 of 49, bonus", {1, 49, 6, 6, 1, false, false, false}},
        {"6 of 49, no bonus", {1, 49, 6, 6, 0, false, false, false}},
        {"20 of 80, two bonus", {1, 80, 20, 20, 2, false, false, false}},
        {"5 of 100 from 0", {0, 100, 5, 5, 1, false, false, false}},
        {"unsorted, bonus", {1, 40, 5, 5, 3, true, false, false}},
        {"unsorted up to 100", {1, 100, 7, 7, 1, true, false, false}},
        {"digits", {0, 9, 4, 4, 1, false, true, false}},
        {"many numbers", {1, 99, 30, 30, 7, false, false, false}},
    };
    std::mt19937 rng(4044);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openGame(c.shape);
        const GameShape shape = ShapeOf(CurrentGame);
        for (int history = 0; history < 20; ++history) {
            const int draws = int(rng() % 60);
            std::vector<AnalysisDraw> alone;
            DrawWindow window;
            QStringList dates;
            std::vector<std::pair<QString, QString>> texts;
            for (int d = 0; d < draws; ++d) {
                const QString date = QStringLiteral("day %1").arg(d);
                const int low = c.shape.digits ? 0 : c.shape.minValue;
                const QString text = randomNumbersText(rng, low, c.shape.maxNumber, c.shape.numsDrawn);
                const QString bonus = c.shape.bonus > 0 && rng() % 5 != 0
                                          ? randomNumbersText(rng, low, c.shape.maxNumber, 1 + int(rng() % unsigned(c.shape.bonus)))
                                          : QString();
                alone.push_back(ReadAnalysisDraw(date, text, bonus, shape));
                window.Read(date, text, bonus, shape);
                dates << date;
                texts.emplace_back(text, bonus);
            }
            DrawWindow shared(dates);
            for (const auto& [text, bonus] : texts)
                shared.ReadNumbers(text, bonus, shape);
            const DrawWindow joined = window.WithBonusJoined(window.size());
            ASSERT_EQ(window.size(), alone.size());
            ASSERT_EQ(shared.size(), alone.size());
            ASSERT_EQ(joined.size(), alone.size());
            for (size_t i = 0; i < alone.size(); ++i) {
                const AnalysisDraw& d = alone[i];
                SCOPED_TRACE(texts[i].first.toStdString() + " + " + texts[i].second.toStdString());
                for (const DrawWindow* w : {&window, &shared}) {
                    EXPECT_EQ((*w)[i].dateText, d.dateText);
                    EXPECT_EQ(valuesOf((*w)[i].numbers), d.numbers.toVector());
                    EXPECT_EQ(valuesOf((*w)[i].bonus), std::vector<int>(d.bonus.begin(), d.bonus.end()));
                    for (bool withBonus : {false, true}) {
                        const TSmallIntArray list = w->NumberList(i, withBonus);
                        const TSmallIntArray old = AnalysisNumbers(d, withBonus);
                        EXPECT_EQ(list.toVector(), old.toVector());
                        EXPECT_EQ(list.Sorted(), old.Sorted());
                    }
                }
                EXPECT_EQ(valuesOf(joined.Numbers(i)), AnalysisNumbers(d, true).toVector());
                EXPECT_EQ(joined.DateText(i), d.dateText);
            }
            // The counts kept while reading are those of the numbers read (bonus numbers apart, unless joined).
            for (bool withBonus : {false, true}) {
                std::array<std::uint32_t, 256> counts{};
                for (const AnalysisDraw& d : alone)
                    for (int v : AnalysisNumbers(d, withBonus).toVector())
                        ++counts[v >= 0 && v < 255 ? size_t(v) : 255];
                if (withBonus) {
                    EXPECT_EQ(joined.ValueCounts(), counts);
                } else {
                    EXPECT_EQ(window.ValueCounts(), counts);
                    EXPECT_EQ(shared.ValueCounts(), counts);
                }
            }
            for (bool withBonus : {false, true}) {
                const GroupingsInput in =
                    MakeGroupingsInput(window, shape, DefaultGroupSetup(3, shape.MinValue, shape.MaxNumber), withBonus, {});
                ASSERT_EQ(in.draws.size(), alone.size());
                size_t i = alone.size();
                for (const GroupingsDraw d : in.draws) {
                    --i;
                    EXPECT_EQ(d.dateText, alone[i].dateText);
                    EXPECT_EQ(valuesOf(d.numbers), AnalysisNumbers(alone[i], withBonus).toVector());
                }
            }
        }
    }
}
