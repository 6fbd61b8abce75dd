/*
 * Drives the probability calculator through a fake page that stores what a real page would show,
 * so that texts, focus and pads can be compared directly. A test puts texts into the edits, calls
 * the calculator or one of its input handlers, and then reads the result labels back from the page
 * and the messages from a scripted prompt. Table tests build a new page and calculator for each
 * row, while the others reuse the fixture's pair and depend on what earlier steps left in the
 * edits. The separators are global settings, which the fixture sets before a test and empties
 * after it. The key filter and the quotient text are free functions and are checked without a
 * page.
 */
#include "ScriptedPrompt.h"

#include "analysis/ProbCalc.h"
#include "common/GameRecord.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace {
// CalcInput counts from 1 and the page's arrays from 0. The arrays have six places, so an input
// outside 1..6 would index past their ends.
int at(CalcInput i) { return static_cast<int>(i) - 1; }

// The page as the calculator sees it: six edits with their pads, the result labels and the choice of A.
class FakePage final : public ProbCalcControls {
public:
    // Edits, pad flags and digits share the index given by at(), so one input's state lies at the
    // same place in all three arrays.
    QString edits[6];
    bool pads[6] = {};
    TSmallIntArray digits[6];
    // A label that was never written has no entry here and reads as an empty text, the same as a
    // label that was cleared.
    QMap<CalcResult, QString> results;
    bool probHit = false;
    bool wheel = true;
    bool active = true;
    // Stays without a value until focusEdit is called, which lets a test tell "focus not moved"
    // from "focus moved to this edit".
    std::optional<CalcInput> focused;

    QString editText(CalcInput i) const override { return edits[at(i)]; }
    void setEditText(CalcInput i, const QString& t) override { edits[at(i)] = t; }
    void focusEdit(CalcInput i) override { focused = i; }
    bool pageActive() const override { return active; }
    bool wheelSystem() const override { return wheel; }
    void setResult(CalcResult l, const QString& t) override { results[l] = t; }
    void showProbHitLabel(bool on) override { probHit = on; }
    bool padVisible(CalcInput i) const override { return pads[at(i)]; }
    void setPadVisible(CalcInput i, bool on) override { pads[at(i)] = on; }
    TSmallIntArray padDigits(CalcInput i) const override { return digits[at(i)]; }
    void setPadDigits(CalcInput i, const TSmallIntArray& d) override { digits[at(i)] = d; }
    void resetPadDigits(CalcInput i) override { digits[at(i)].Clear(); }

    // Changes the listed edits and leaves the others as they are. Steps on a shared page build on
    // this: N stays 12 while R is set later. To empty an edit it must be listed with "".
    void set(std::initializer_list<std::pair<CalcInput, const char*>> values)
    {
        for (const auto& [i, t] : values)
            edits[at(i)] = QString::fromLatin1(t);
    }
    QString result(CalcResult l) const { return results.value(l); }
};

class ProbCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Expected texts such as 13,983,816 and 54,200.84 need these two separators, whatever the
        // rest of the program has set.
        ThousandSeparatorText = QStringLiteral(",");
        DecimalSeparatorText = QStringLiteral(".");
    }
    void TearDown() override
    {
        // The separators outlive the fixture object, so they are emptied here. This also undoes a
        // test that changes them halfway.
        ThousandSeparatorText.clear();
        DecimalSeparatorText.clear();
    }
    // Members are built in this order. The calculator is given the page when it is constructed and
    // works on it in later calls, so page must stay declared before calc.
    ScriptedPrompt prompt;
    FakePage page;
    ProbCalculator calc{page};
};

using enum CalcInput;
}

// 23! is larger than a 64-bit integer can hold, and 170! is the largest factorial within the range
// of a double. A double has about 17 significant digits, so the 19 leading digits compared for
// 170! need whole-number arithmetic of arbitrary length.
TEST_F(ProbCalcTest, FactorialsAreExact)
{
    page.set({{N, "23"}});
    calc.CalcProbability(1);
    EXPECT_EQ(page.result(CalcResult::NFactResult), QStringLiteral("23 Factorial is 25,852,016,738,884,976,640,000"));

    page.set({{N, "170"}});
    calc.CalcProbability(1);
    const QString text = page.result(CalcResult::NFactResult);
    ASSERT_TRUE(text.startsWith(QStringLiteral("170 Factorial is 7,257,415,615,307,998,967,"))) << text.toStdString();
    // Takes off the heading and the separators so that the bare digits can be counted.
    QString digits = text.mid(QStringLiteral("170 Factorial is ").size());
    digits.remove(',');
    EXPECT_EQ(digits.size(), 307);
    // The count of trailing zeros is the length minus the length without them; the copy is there
    // because remove() changes its string in place. 170! ends in 41 zeros: 34 multiples of 5, 6 of
    // 25 and 1 of 125 give the factors of 5, and there are more than enough factors of 2.
    EXPECT_EQ(digits.size() - QString(digits).remove(QRegularExpression(QStringLiteral("0+$"))).size(), 41);

    // Zero is a valid N with the factorial 1 and must not be taken for a missing value, which
    // would raise a message.
    page.set({{N, "0"}});
    calc.CalcProbability(1);
    EXPECT_EQ(page.result(CalcResult::NFactResult), QStringLiteral("0 Factorial is 1"));
    EXPECT_TRUE(prompt.messageTexts().isEmpty());
}

TEST_F(ProbCalcTest, TheCalculatorTable)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<CalcInput, const char*>> inputs;
        bool wheel;
        // Chooses the calculation: 1 is the factorial of N, 2 is N taken R, 3 is the odds of B
        // hits when A numbers are played, and 4 is the same with S standard and V variable
        // numbers.
        int kind;
        CalcResult label;
        const char* expected;   // the label's whole text
    };
    // The odds are N taken R divided by the draws that give exactly B hits. For 5 hits with 6
    // numbers that is 13,983,816 / (6 x 43) = 54,200.84. With 8 of 10 played, 2 numbers are left
    // over, so a draw of 6 holds at least 4 played ones: 2 hits cannot happen, and 4 hits give 210
    // / 70 = 3. With S = 2 the other 4 places come from 8 variable numbers, 70 ways, and
    // 13,983,816 / 70 = 199,768.8. With S = 6 no place is left to vary, which makes one
    // combination.
    const Case cases[] = {
        {"80 taken 20 on a line of its own", {{N, "80"}, {R, "20"}}, true, 2, CalcResult::ResultLab,
         "80 taken 20 at a time is: \n3,535,316,142,212,174,320"},
        {"49 taken 6 on one line", {{N, "49"}, {R, "6"}}, true, 2, CalcResult::ResultLab,
         "49 taken 6 at a time is: 13,983,816"},
        {"6 drawn, 5 hits: the odds", {{N, "49"}, {R, "6"}, {A, "6"}, {B, "5"}}, false, 3, CalcResult::ProbLab,
         "5 #s when you play 6  #s is: 1 out of  54,200.84\n"},
        {"6 drawn, 6 hits: one combination, one ticket", {{N, "49"}, {R, "6"}, {A, "6"}, {B, "6"}}, false, 3,
         CalcResult::DetailLab,
         "If you hit 6 #s in  1   combination(s) then you'll have  1  winning ticket(s) of  6 hits out of 6 numbers"},
        {"6 drawn, 6 hits: the odds are all combinations", {{N, "49"}, {R, "6"}, {A, "6"}, {B, "6"}}, false, 3,
         CalcResult::ProbLab, "6 #s when you play 6  #s is: 1 out of  13,983,816\n"},
        {"a wheel of 10: 210 combinations", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}}, true, 3,
         CalcResult::AtakenRLab, "10  taken 6  at a time is: 210"},
        {"8 of 10 played, 2 hits: impossible", {{N, "10"}, {R, "6"}, {A, "8"}, {B, "2"}}, true, 3,
         CalcResult::ProbLab, "2 #s when you play 8  #s is: impossible, no draw of 6 #s gives exactly 2 hits"},
        {"8 of 10 played, 2 hits: no tickets", {{N, "10"}, {R, "6"}, {A, "8"}, {B, "2"}}, true, 3,
         CalcResult::DetailLab, ""},
        {"8 of 10 played, 4 hits: possible", {{N, "10"}, {R, "6"}, {A, "8"}, {B, "4"}}, true, 3, CalcResult::ProbLab,
         "4 #s when you play 8  #s is: 1 out of  3\n"},
        {"2 standard, 8 variable: the odds",
         {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "8"}}, true, 4, CalcResult::ProbLab,
         "6  #s if you play 2  standard #(s) and  8 #s  taken 4  #s at a time is 1 in  199,768.8"},
        {"2 standard, 8 variable: V taken R-S",
         {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "8"}}, true, 4, CalcResult::VtakenRmS,
         "8 taken 4 at a time is: 70"},
        {"2 standard, 8 variable: A taken R",
         {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "8"}}, true, 4, CalcResult::AtakenRLab,
         " 10 taken 6 at a time is: 210"},
        {"all standard: one combination, no heading",
         {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "6"}, {V, "8"}}, true, 4, CalcResult::DetailLab,
         "\n\nIf you hit 6 #s in  1   combination(s) then you'll have   1  winning ticket(s) of  6  hits out of  6 "
         "numbers"},
    };
    for (const Case& c : cases) {
        // A new page for each row, so a text left by an earlier row cannot satisfy a later one.
        FakePage p;
        p.wheel = c.wheel;
        p.set(c.inputs);
        ProbCalculator calc(p);
        calc.CalcProbability(c.kind);
        EXPECT_EQ(p.result(c.label), QString::fromLatin1(c.expected)) << c.name;
    }
    // Covers the whole table: an impossible number of hits is told in the label and raises no
    // message.
    EXPECT_TRUE(prompt.messageTexts().isEmpty()) << prompt.messageTexts().join('|').toStdString();
}

// With B hits among the A wheeled numbers, the tickets holding j hits number (B taken j) x (A-B
// taken R-j). The detail label lists them from the top prize down to 4 hits.
TEST_F(ProbCalcTest, AWheelCountsItsLowerPrizes)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<CalcInput, const char*>> inputs;
        int kind;
        // The tickets of each line of the detail: the top prize first.
        QStringList lines;
    };
    // For A = 10, B = 5 the ticket holds all 5 hits and one of 5 others, 5 tickets, or 4 hits and
    // two others, 5 x 10 = 50. For A = 7 a single number is not a hit, so no ticket can have 4
    // hits and that line is missing. For S = 2, V = 8 both standard numbers hit; the variable part
    // has 3 of 4 hits in 4 x 4 = 16 tickets and 2 of 4 in 6 x 6 = 36.
    const Case cases[] = {
        {"A = 10, B = 6: 1 of 6, 24 of 5 (6 x 4), 90 of 4 (15 x 6)", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}}, 3,
         {"  1  winning ticket(s) of  6 hits out of 6", "24  winning ticket(s) of  5 hits out of 6",
          "90  winning ticket(s) of  4 hits out of 6"}},
        {"A = 10, B = 5: 5 of 5, 50 of 4", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "5"}}, 3,
         {"  5  winning ticket(s) of  5 hits out of 6", "50  winning ticket(s) of  4 hits out of 6"}},
        {"A = 7, B = 6: every other ticket has 5 hits", {{N, "49"}, {R, "6"}, {A, "7"}, {B, "6"}}, 3,
         {"  1  winning ticket(s) of  6 hits out of 6", "6  winning ticket(s) of  5 hits out of 6"}},
        {"A = 10, B = 4: no lower lines", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "4"}}, 3,
         {"  15  winning ticket(s) of  4 hits out of 6"}},
        {"S = 2, V = 8: 70 combinations, 16 of 5, 36 of 4",
         {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "8"}}, 4,
         {"   1  winning ticket(s) of  6  hits out of  6", "16  winning ticket(s) of  5  hits out of  6",
          "36  winning ticket(s) of  4  hits out of  6"}},
    };
    for (const Case& c : cases) {
        FakePage p;
        p.set(c.inputs);
        ProbCalculator calc(p);
        calc.CalcProbability(c.kind);
        QStringList lines = p.result(CalcResult::DetailLab).split('\n');
        // Line breaks before or between the blocks leave empty strings after the split; they are
        // dropped so that the indexes match the expected lines.
        lines.removeAll(QString());
        if (c.kind == 4)
            lines = lines.mid(2);   // the heading's two lines
        // Must stop the test on a mismatch, because the loops below index both lists by the same
        // counter. It also proves that no further prize line is shown, as for B = 4.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name << ": " << p.result(CalcResult::DetailLab).toStdString();
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].contains(c.lines[i])) << c.name << ": " << lines[i].toStdString();
        // The lower lines stand under the counts above them.
        for (int i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(QString(56, ' '))) << c.name;
    }

    // With "Numbers Drawn" there is one combination and no lower prize.
    FakePage drawn;
    // The inputs are those of the first row above, which gives three lines with a wheel, so the
    // difference comes from the page's choice alone.
    drawn.wheel = false;
    drawn.set({{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}});
    ProbCalculator calc(drawn);
    calc.CalcProbability(3);
    EXPECT_FALSE(drawn.result(CalcResult::DetailLab).contains('\n'));
    EXPECT_TRUE(drawn.result(CalcResult::DetailLab).contains(QStringLiteral("in  1   combination(s)")));
}

// Calls the calculation directly, without validating the edits first. A refusal gives one message,
// may move the focus or correct an edit, and leaves the checked labels empty.
TEST_F(ProbCalcTest, RefusedInputsAreSaidAndNothingIsComputed)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<CalcInput, const char*>> inputs;
        int kind;
        const char* messageStart;
        // No value means that the focus must not move at all, not that it is left unchecked.
        std::optional<CalcInput> focus;
        std::optional<std::pair<CalcInput, const char*>> corrected;
    };
    // N above 170 is set to 170 but its factorial is not computed in the same call, so a new
    // calculation is needed. In the last row V + S is 13 against N = 10. V must lie between R-S =
    // 3 and N-S = 7, and the message names both limits.
    const Case cases[] = {
        {"N above 170", {{N, "171"}}, 1, "N can not be greater than 170 !", std::nullopt, {{N, "170"}}},
        {"no N", {}, 1, "No Value N was entered !", N, std::nullopt},
        {"no R", {{N, "49"}}, 2, "No value R was entered !", std::nullopt, std::nullopt},
        {"R above N", {{N, "5"}, {R, "6"}}, 2, "R can not be larger than N ", R, std::nullopt},
        {"a decimal", {{N, "4.5"}, {R, "6"}}, 2, "Please enter integer (whole) numbers only !\nDo not enter", std::nullopt,
         std::nullopt},
        {"kind 3, A below R", {{N, "49"}, {R, "6"}, {A, "5"}, {B, "3"}}, 3, "               A can not be smaller than R",
         A, std::nullopt},
        {"kind 3, A above N", {{N, "49"}, {R, "6"}, {A, "50"}, {B, "3"}}, 3, "                         A can not be greater",
         A, std::nullopt},
        {"kind 3, B above R", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "7"}}, 3, "              B can not be larger than R",
         B, std::nullopt},
        {"kind 3, a negative value", {{N, "49"}, {R, "6"}, {A, "-10"}, {B, "3"}}, 3, "No negative valuess !",
         std::nullopt, std::nullopt},
        {"kind 4, no S", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {V, "8"}}, 4,
         "                  No value for S was entered !\n", std::nullopt, std::nullopt},
        {"kind 4, V below R-S", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "3"}}, 4,
         "               V can not be smaller than R-S ", V, std::nullopt},
        {"kind 4, V + S above N", {{N, "10"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "3"}, {V, "10"}}, 4,
         "               V+S can not be larger than N \n\nThe Variable numbers can not be less than 3 number(s)\nor "
         "greater than 7 numbers.",
         V, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each row has its own prompt, which takes the messages while it exists, so the count
        // below belongs to this row alone.
        ScriptedPrompt quiet;
        FakePage p;
        p.set(c.inputs);
        ProbCalculator calc(p);
        calc.CalcProbability(c.kind);
        // Exactly one message: the first problem found ends the calculation. The check must stop
        // the test, since the next line reads element 0.
        ASSERT_EQ(quiet.messageTexts().size(), 1) << c.name;
        EXPECT_TRUE(quiet.messageTexts()[0].startsWith(QString::fromLatin1(c.messageStart)))
            << c.name << ": " << quiet.messageTexts()[0].toStdString();
        // Compares the optionals themselves, so an unexpected move of the focus fails as well as a
        // missing one.
        EXPECT_EQ(p.focused, c.focus) << c.name;
        if (c.corrected) {
            EXPECT_EQ(p.editText(c.corrected->first), QString::fromLatin1(c.corrected->second)) << c.name;
        }
        for (CalcResult l : {CalcResult::NFactResult, CalcResult::ProbLab, CalcResult::DetailLab, CalcResult::VtakenRmS})
            EXPECT_TRUE(p.result(l).isEmpty()) << c.name;
    }
}

// The same calculator is used twice on purpose: after a good run with 49 and 6, the refused text
// must not fall back on values read before.
TEST_F(ProbCalcTest, ATextThatIsNotAWholeNumberStopsTheCalculation)
{
    page.set({{N, "49"}, {R, "6"}});
    calc.CalcProbability(2);
    ASSERT_FALSE(page.result(CalcResult::ResultLab).isEmpty());
    // The label still holds the text of the first run. Without clearing it, the check below could
    // not tell an old result from a newly computed one.
    page.results.clear();
    page.set({{N, "4x"}});
    calc.CalcProbability(2);
    EXPECT_TRUE(page.result(CalcResult::ResultLab).isEmpty());   // not computed with the old 49
    // Counts over both calculations, so the first one raised no message.
    EXPECT_EQ(prompt.messageTexts().size(), 1);
}

// Validation looks at one edit against the others. A value out of range is corrected with a
// message and the focus; a good one starts the calculations for which the inputs are there, so N
// with R gives both the factorial and N taken R.
TEST_F(ProbCalcTest, ValidationCorrectsTheInputAndRunsWhatItsInputsAllow)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<CalcInput, const char*>> inputs;
        CalcInput validated;
        bool message;
        std::optional<std::pair<CalcInput, const char*>> corrected;
        // Labels that must have a text. Other labels are not checked, so a row does not need to
        // list everything it fills.
        QList<CalcResult> filled;
        bool probHit;
    };
    // The corrected value is not always the nearest limit. A = 55 above N = 49 becomes R = 6, and
    // V = 10 above N-S = 7 becomes R-S = 3, while R = 6 above N = 5 becomes N. After a correction
    // probHit stays false, also where the corrected inputs would be enough for the odds.
    const Case cases[] = {
        {"N alone: its factorial", {{N, "12"}}, N, false, std::nullopt, {CalcResult::NFactResult}, false},
        {"N with R: factorial and N taken R", {{N, "12"}, {R, "6"}}, N, false, std::nullopt,
         {CalcResult::NFactResult, CalcResult::ResultLab}, false},
        {"R above N becomes N", {{N, "5"}, {R, "6"}}, R, true, {{R, "5"}}, {}, false},
        {"R within N", {{N, "49"}, {R, "6"}}, R, false, std::nullopt, {CalcResult::ResultLab}, false},
        {"A below R without B becomes R", {{N, "49"}, {R, "6"}, {A, "4"}}, A, true, {{A, "6"}}, {}, false},
        {"A above N becomes R", {{N, "49"}, {R, "6"}, {A, "55"}, {B, "3"}}, A, true, {{A, "6"}}, {}, false},
        {"A within R .. N: the odds", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "3"}}, A, false, std::nullopt,
         {CalcResult::ProbLab, CalcResult::DetailLab, CalcResult::AtakenRLab}, true},
        {"B above R becomes R", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "8"}}, B, true, {{B, "6"}}, {}, false},
        {"S above R becomes R", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "7"}}, S, true, {{S, "6"}}, {}, false},
        {"S with V: kind 4", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "8"}}, S, false, std::nullopt,
         {CalcResult::ProbLab, CalcResult::VtakenRmS}, true},
        {"V below R-S becomes R-S", {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "3"}}, V, true,
         {{V, "4"}}, {}, false},
        {"V above N-S becomes R-S", {{N, "10"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "3"}, {V, "10"}}, V, true,
         {{V, "3"}}, {}, false},
    };
    for (const Case& c : cases) {
        ScriptedPrompt quiet;
        FakePage p;
        p.set(c.inputs);
        // Puts digits on the pad first, so that finding it empty after a correction proves that it
        // was reset.
        p.digits[at(c.validated)] = {9, 9};
        ProbCalculator calc(p);
        calc.ValidateProbCalcInput(c.validated);
        EXPECT_EQ(quiet.messageTexts().size(), c.message ? 1 : 0) << c.name;
        if (c.message) {
            EXPECT_EQ(p.focused, c.validated) << c.name;
            EXPECT_TRUE(p.digits[at(c.validated)].IsEmpty()) << c.name;   // the pad starts again
        }
        if (c.corrected) {
            EXPECT_EQ(p.editText(c.corrected->first), QString::fromLatin1(c.corrected->second)) << c.name;
        }
        for (CalcResult l : c.filled)
            EXPECT_FALSE(p.result(l).isEmpty()) << c.name << " label " << static_cast<int>(l);
        EXPECT_EQ(p.probHit, c.probHit) << c.name;
    }

    // An emptied input clears every result; the focus moves only on the calculator's own page.
    page.set({{N, "12"}});
    calc.ValidateProbCalcInput(N);
    // Validating N alone does not show this label, so it is switched on by hand to see that
    // clearing the results hides it.
    page.probHit = true;
    page.set({{N, ""}});
    calc.ValidateProbCalcInput(N);
    EXPECT_TRUE(page.result(CalcResult::NFactResult).isEmpty());
    EXPECT_FALSE(page.probHit);
    // R = 6 above N = 5 moves the focus to R in the table above. Here the page is not the active
    // one, and nothing earlier in this test has set focused on the shared page.
    page.active = false;
    page.set({{N, "5"}, {R, "6"}});
    calc.ValidateProbCalcInput(R);
    EXPECT_FALSE(page.focused.has_value());
}

// One page goes through all the steps in order, so the texts and pads left by one step are the
// start of the next.
TEST_F(ProbCalcTest, PadsFollowTheirEditsAndClosingChecksTheFirstOpenPad)
{
    // Opening a pad sets its digits from the edit, without a leading zero; an empty edit empties the pad.
    page.set({{N, "07"}});
    calc.ToggleCalcPanel(N);
    EXPECT_TRUE(page.pads[at(N)]);
    // The pad keeps both digits 0 and 7; it is the edit's text that loses the zero.
    EXPECT_EQ(page.digits[at(N)], (TSmallIntArray{0, 7}));
    EXPECT_EQ(page.editText(N), QStringLiteral("7"));
    calc.ToggleCalcPanel(N);
    EXPECT_FALSE(page.pads[at(N)]);

    // A leftover digit on the pad of an empty edit must go, or the next digit typed would be added
    // to it.
    page.digits[at(R)] = {4};
    calc.ToggleCalcPanel(R);
    EXPECT_TRUE(page.digits[at(R)].IsEmpty());

    // A digit typed on the pad goes into the edit.
    page.digits[at(N)] = {1, 2};
    calc.CopyCalcPanelValue(N);
    EXPECT_EQ(page.editText(N), QStringLiteral("12"));

    // Clicking another edit closes the open pad, checks its input and opens the other pad.
    calc.HideCalcPanels();
    // Two pads are opened by hand, which shows that the switch closes both although it checks just
    // one.
    page.pads[at(N)] = true;
    page.pads[at(A)] = true;
    page.set({{R, ""}});
    calc.SwitchCalcPanel(R);
    // N is checked, and with R empty its factorial is what can be computed. The text also shows
    // that A was not checked afterwards, since its empty edit would have cleared the results.
    EXPECT_EQ(page.result(CalcResult::NFactResult), QStringLiteral("12 Factorial is 479,001,600"));
    EXPECT_FALSE(page.pads[at(N)]);
    EXPECT_FALSE(page.pads[at(A)]);
    EXPECT_TRUE(page.pads[at(R)]);

    // Committing an edit checks it; committing an empty one clears the results.
    calc.HideCalcPanels();
    page.set({{R, "6"}});
    // N still holds 12 from the pad step, so committing R = 6 gives 12 taken 6 = 924.
    calc.CommitCalcEdit(R);
    EXPECT_EQ(page.result(CalcResult::ResultLab), QStringLiteral("12 taken 6 at a time is: 924"));
    EXPECT_FALSE(page.pads[at(R)]);
    page.set({{R, ""}});
    calc.CommitCalcEdit(R);
    EXPECT_TRUE(page.result(CalcResult::ResultLab).isEmpty());
    EXPECT_TRUE(prompt.messageTexts().isEmpty());
}

// A_ is a short name for the action type, because A already names a calculator input here.
TEST_F(ProbCalcTest, TheKeyFilterTakesDigitsOnly)
{
    using A_ = CalcKeyDecision::Action;
    struct Case {
        const char* name;
        CalcInput input;
        QChar key;
        const char* text;
        // True when the whole text is selected, so that a typed digit takes its place instead of
        // being added.
        bool selected;
        CalcKeyDecision expected;
    };
    // The flag in the result says that the digit replaces the whole text: after a lone 0, which
    // avoids 07, or over a full selection, where the digit limit does not apply either. N takes
    // three digits and R two. Backspace comes back as Insert, meaning that the key is let through,
    // even when the edit is full.
    const Case cases[] = {
        {"a digit", N, '7', "1", false, {A_::Insert, false}},
        {"a digit after a lone 0", N, '7', "0", false, {A_::Insert, true}},
        {"a letter", N, 'a', "1", false, {A_::Refuse, false}},
        {"a blank", R, ' ', "", false, {A_::Refuse, false}},
        {"an exclamation mark", R, '!', "", false, {A_::Refuse, false}},
        {"a hyphen", R, '-', "", false, {A_::Refuse, false}},
        {"an equals sign", R, '=', "", false, {A_::Refuse, false}},
        {"a fourth digit in N", N, '1', "170", false, {A_::Refuse, false}},
        {"a third digit in R", R, '1', "17", false, {A_::Refuse, false}},
        {"a digit over the whole text", R, '1', "17", true, {A_::Insert, true}},
        {"a letter over the whole text changes nothing", R, 'x', "17", true, {A_::Refuse, false}},
        {"Backspace at the most digits", N, '\b', "170", false, {A_::Insert, false}},
        {"Enter commits", N, '\r', "170", false, {A_::Commit, false}},
        {"Enter in an empty edit", N, '\r', "", false, {A_::Drop, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterCalcEditKey(c.input, c.key, QString::fromLatin1(c.text), c.selected), c.expected) << c.name;
}

// Rounds halves up and drops trailing zeros together with an unneeded decimal separator.
TEST_F(ProbCalcTest, QuotientsAreRoundedToTwoDecimals)
{
    struct Case {
        long num, den;
        const char* text;
    };
    // 1/8 = 0.125 becomes 0.13, where rounding halves to even would give 0.12. 1/200 = 0.005 is
    // just enough for 0.01, while 1/201 falls below it and gives a plain 0. 199,768.8 and 999.5
    // keep one decimal, 3 and 1,000 none.
    const Case cases[] = {{13983816, 258, "54,200.84"}, {13983816, 70, "199,768.8"}, {1, 8, "0.13"},
                          {1, 200, "0.01"},             {1, 201, "0"},            {3, 1, "3"},
                          {1999, 2, "999.5"},           {1000, 1, "1,000"}};
    for (const Case& c : cases)
        EXPECT_EQ(CalcQuotientText(c.num, c.den), QString::fromLatin1(c.text)) << c.num << "/" << c.den;
    // Swapping the two separators shows that they are read at the time of the call. TearDown
    // empties them again.
    DecimalSeparatorText = QStringLiteral(",");
    ThousandSeparatorText = QStringLiteral(".");
    EXPECT_EQ(CalcQuotientText(13983816, 258), QStringLiteral("54.200,84"));
}
