/*
 * Turns the numbers typed or padded into the calculator page into exact counts and odds, written
 * to its result labels. Closing a pad or committing an edit hides the pad and hands its input to
 * ValidateProbCalcInput, which checks it against the others and calls CalcProbability. Kinds 2 to
 * 4 make range checks of their own, because the validation covers just the inputs around the
 * changed one. Numbers travel through values_, which readInputs fills, so value() is current only
 * after a readInputs that named the input. FilterCalcEditKey stands apart and decides from its
 * arguments alone.
 */
#include "analysis/ProbCalc.h"

#include "common/Combinatorics.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/platform/UserPrompt.h"

#include <algorithm>

namespace {
const QString NL = QStringLiteral("\n");
const QString WholeNumbersOnly = QStringLiteral("Please enter integer (whole) numbers only !");
const QString NoDecimals = QStringLiteral("Do not enter decimal or other numeric values");
// The message in kindFactorial spells out the same 170 as text, so the two have to change
// together.
constexpr int MaxFactorial = 170;
// Counts from here on are put on a line of their own after "at a time is: ".
const mpz_class LongCount("9999999999999");

QString num(int v) { return QString::number(v); }

// The comparison is strict: 9999999999999 itself stays on the line and 10000000000000 is the first
// count to be moved below it. It looks at the number, not at the length of the formatted text.
QString atATime(const mpz_class& count, const QString& text) { return (count > LongCount ? NL : QString()) + text; }

// A negative width gives an empty string, so callers can subtract without testing first.
QString blanks(int n) { return QString(std::max(0, n), QChar(' ')); }

// The line under the winning tickets that adds a lower prize; the blanks set it under the counts above.
QString lowerPrizeLine(const QString& combinationsText, const QString& lead, const mpz_class& tickets, int hits,
                       const QString& hitsOutOf, int r)
{
    // The indent grows by two blanks for each character of the count shown in the line above,
    // separators included. A count of 5 characters such as "1,287" gives 56 + 2 * 5 - 2 = 64
    // blanks, a single "1" gives 56. Callers must therefore pass the same text they printed above,
    // or the lines drift apart.
    return NL + blanks(56) + blanks(2 * static_cast<int>(combinationsText.size()) - 2) + lead +
           CalcCountText(tickets) + QStringLiteral("  winning ticket(s) of  ") + num(hits) + hitsOutOf + num(r) +
           QStringLiteral("    \"");
}

// Accepts the ASCII digits alone; QChar::isDigit would also let in the decimal digits of other
// scripts.
bool isDigitKey(QChar key) { return key >= QChar('0') && key <= QChar('9'); }
}

// The range test has to come before the cast: the result minus one is used as an index into the
// six slots of values_, so an unknown tag must not get through as an enum value.
CalcInput CalcInputOfTag(int tag) { return tag >= 1 && tag <= 6 ? static_cast<CalcInput>(tag) : CalcInput::N; }

// Both the key filter and the transfer from edit to pad use this limit, so by these two ways N
// reaches 999 at most and the other inputs 99.
int CalcMaxDigits(CalcInput input) { return input == CalcInput::N ? 3 : 2; }

// The count goes through its decimal string because it can be far larger than any built-in integer
// type.
QString CalcCountText(const mpz_class& count) { return IntegerDisplayText(QString::fromStdString(count.get_str())); }

QString CalcQuotientText(const mpz_class& numerator, const mpz_class& denominator)
{
    // GMP aborts the program on a division by zero, so a denominator that is not positive gives an
    // empty text instead.
    if (denominator <= 0)
        return QString();
    // Hundredths, half up: floor((200 n + d) / 2d).
    const mpz_class hundredths = (200 * numerator + denominator) / (2 * denominator);
    // With 120 / 36, hundredths is (24000 + 36) / 72 = 333, which splits into 3 and 33 for "3.33".
    // GMP's division cuts toward zero, so the rounding is half up for numerators that are not
    // negative.
    const mpz_class whole = hundredths / 100;
    const int cents = static_cast<int>(mpz_class(hundredths % 100).get_si());
    QString text = CalcCountText(whole);
    if (cents != 0) {
        // Two digits keep the place of the hundredths: 5 has to become "05", since a plain "5"
        // after the separator would read as five tenths.
        QString decimals = QString::asprintf("%02d", cents);
        // Stops by itself, because cents is not 0 here and so one of the two digits is not '0'. 50
        // becomes "5", 5 stays "05".
        while (decimals.endsWith('0'))
            decimals.chop(1);
        text += (DecimalSeparatorText.isEmpty() ? QStringLiteral(".") : DecimalSeparatorText) + decimals;
    }
    return text;
}

// --- Messages and corrections ------------------------------------------------------------------------------

void ProbCalculator::complain(const QString& message)
{
    Beep();
    ShowMessage(message);
}

void ProbCalculator::focus(CalcInput input)
{
    // focusEdit may be called only while the page is active, so focus requests of the calculator
    // go through this test. A validation that runs while another page is in front still shows its
    // message but moves no focus.
    if (c_.pageActive())
        c_.focusEdit(input);
}

// The pad is left empty while the edit gets the corrected number; ToggleCalcPanel fills the digits
// from the edit when the pad is next opened. values_ still holds the refused number until the next
// readInputs, so callers return without calculating from it.
void ProbCalculator::refuse(CalcInput input, const QString& message, int putValue)
{
    complain(message);
    c_.resetPadDigits(input);
    focus(input);
    c_.setEditText(input, num(putValue));
}

// Reads all the named inputs or none of them: one bad text leaves values_ as it was. Signs are not
// judged here, so a caller that can't use negative numbers has to test for them after the call.
bool ProbCalculator::readInputs(std::initializer_list<CalcInput> inputs, bool withDecimalHint)
{
    // Works on a copy that starts with the current values, so inputs that are not named keep their
    // last number. Reading {N, R} leaves A, B, S and V alone.
    int read[6];
    std::copy(std::begin(values_), std::end(values_), read);
    for (CalcInput input : inputs) {
        bool ok = false;
        // toInt fails on an empty text, on "3.5" and on a number too large for int, so all of
        // these end in the same message. Blanks around the number are accepted.
        const int v = c_.editText(input).trimmed().toInt(&ok);
        if (!ok) {
            // A text that is not a whole number stops the calculation: an old value must not stand in for it.
            complain(withDecimalHint ? WholeNumbersOnly + NL + NoDecimals : WholeNumbersOnly);
            return false;
        }
        read[static_cast<int>(input) - 1] = v;
    }
    // Reached only when every named input was a whole number; storing inside the loop would leave
    // a mix of new and old values after a failure.
    std::copy(std::begin(read), std::end(read), values_);
    return true;
}

// --- The four kinds ----------------------------------------------------------------------------------------

void ProbCalculator::CalcProbability(int kind)
{
    // A kind outside 1 to 4 does nothing and leaves the labels as they are.
    switch (kind) {
    case 1:
        kindFactorial();
        break;
    case 2:
        kindNTakenR();
        break;
    case 3:
        kindHits();
        break;
    case 4:
        kindStandard();
        break;
    default:
        break;
    }
}

void ProbCalculator::kindFactorial()
{
    using enum CalcInput;
    if (!present(N)) {
        complain(QStringLiteral("No Value N was entered !"));
        focus(N);
        return;
    }
    if (!readInputs({N}, false))
        return;
    const int n = value(N);
    // The edit is corrected to the limit but nothing is calculated for it: the label is emptied so
    // that it shows no factorial of another N, and the result for 170 appears with the next run.
    if (n > MaxFactorial) {
        ShowMessage(QStringLiteral("N can not be greater than 170 !"));
        c_.setEditText(N, num(MaxFactorial));
        c_.setResult(CalcResult::NFactResult, QString());
        return;
    }
    // A negative N just empties the label, without a beep or message, unlike the negative inputs
    // of kinds 3 and 4.
    if (n < 0) {
        c_.setResult(CalcResult::NFactResult, QString());
        return;
    }
    c_.setResult(CalcResult::NFactResult, num(n) + QStringLiteral(" Factorial is ") + CalcCountText(Factorial(n)));
}

void ProbCalculator::kindNTakenR()
{
    using enum CalcInput;
    if (!present(N)) {
        complain(QStringLiteral("No value for N was entered !"));
        return;
    }
    if (!present(R)) {
        complain(QStringLiteral("No value R was entered !"));
        return;
    }
    if (!readInputs({N, R}, true))
        return;
    const int n = value(N);
    const int r = value(R);
    if (n < 0 || r < 0) {
        c_.setResult(CalcResult::ResultLab, QString());
        return;
    }
    // The tests before this one leave both numbers at 0 or more, so from here on 0 <= R <= N holds
    // and the count is at least 1. N = 49 with R = 6 gives 13983816, short enough to stay on the
    // line.
    if (r > n) {
        ShowMessage(QStringLiteral("R can not be larger than N "));
        focus(R);
        c_.setResult(CalcResult::ResultLab, QString());
        return;
    }
    const mpz_class count = BigCombinationCount(n, r);
    c_.setResult(CalcResult::ResultLab, c_.editText(N) + QStringLiteral(" taken ") + c_.editText(R) +
                                            QStringLiteral(" at a time is: ") + atATime(count, CalcCountText(count)));
}

void ProbCalculator::kindHits()
{
    using enum CalcInput;
    // The order of the table is the order of the questions: only the first empty input is
    // reported, and the next one comes up on the next run.
    const std::pair<CalcInput, const char*> required[] = {{N, "No value for N was entered !"},
                                                          {R, "No value R was entered !"},
                                                          {A, "No value A was entered !"},
                                                          {B, "No value B was entered !"}};
    for (const auto& [input, message] : required) {
        if (!present(input)) {
            complain(QString::fromLatin1(message));
            return;
        }
    }
    if (!readInputs({N, R, A, B}, true))
        return;
    const int n = value(N);
    const int r = value(R);
    const int a = value(A);
    const int b = value(B);
    if (n < 0 || r < 0 || a < 0 || b < 0) {
        complain(QStringLiteral("No negative valuess !"));
        return;
    }
    if (n < r) {
        complain(QStringLiteral("ERROR ! n can not be < r  : please check your input"));
        return;
    }
    const mpz_class all = BigCombinationCount(n, r);
    // Set before A and B are checked, because this count depends on N and R alone and stays right
    // when one of them is refused below. A quotient by 1 has no decimals, so the text is the plain
    // count.
    c_.setResult(CalcResult::ResultLab, num(n) + QStringLiteral("  taken ") + num(r) +
                                            QStringLiteral(" at a time is: ") +
                                            atATime(all, CalcQuotientText(all, 1)));

    // A full wheel needs at least one ticket, so A must reach R. Together with B <= R, tested
    // further down, this also keeps A - B at or above R - B for the winning tickets.
    if (a < r) {
        complain(QStringLiteral("               A can not be smaller than R ") + NL + NL +
                 QStringLiteral("    The max # of combinations you wish to play ") + NL +
                 QStringLiteral("      can not be less than ") + num(r) + QStringLiteral(" #s") +
                 QStringLiteral(" Please reenter #"));
        focus(A);
        return;
    }
    // N - A is used below as the count of numbers outside the player's choice and must not become
    // negative.
    if (a > n) {
        complain(QStringLiteral("                         A can not be greater than N ") + NL + NL +
                 QStringLiteral("      The max # of combinations you wish to play, can not be more than") + NL +
                 QStringLiteral("       the max number on the ticket, which is ") + num(n) +
                 QStringLiteral(" #(s).  Please reenter #"));
        focus(A);
        return;
    }
    if (b > r) {
        complain(QStringLiteral("              B can not be larger than R") + NL + NL +
                 QStringLiteral(" Since you are selecting ") + num(r) + QStringLiteral(" #(s) out of ") + num(n) + NL +
                 QStringLiteral(" you can not hit more than ") + num(r) + QStringLiteral(" #s.  Please reenter #"));
        focus(B);
        return;
    }

    // C(A, R) combinations of a full wheel; C(A - B, R - B) of them hold the B hits.
    const mpz_class combinations = r == 0 ? mpz_class(0) : BigCombinationCount(a, r);
    // With A = 10, R = 6 and B = 5 the wheel has C(10, 6) = 210 tickets, and C(5, 1) = 5 of them
    // hold all five hits. R = 0 counts as no ticket at all, so nothing can win.
    const mpz_class winning = combinations == 0 ? mpz_class(0) : BigCombinationCount(a - b, r - b);
    c_.setResult(CalcResult::AtakenRLab, c_.editText(A) + QStringLiteral("  taken ") + c_.editText(R) +
                                             QStringLiteral("  at a time is: ") +
                                             atATime(combinations, CalcCountText(combinations)));
    const QString lead = num(b) + QStringLiteral(" #s when you play ") + num(a) + QStringLiteral("  #s is: ");
    // With N = 10, R = 6, A = 9 and B = 4, two drawn numbers would have to lie outside the A, but
    // only one number does. This case must leave before the odds are formed, since there would be
    // 0 ways to divide by. DetailLab is emptied so that the text of an earlier run does not stay
    // under the new message.
    if (n - a < r - b) {
        // More numbers are drawn from the A than the others can take: every draw hits more than B.
        c_.setResult(CalcResult::ProbLab, lead + QStringLiteral("impossible, no draw of ") + num(r) +
                                              QStringLiteral(" #s gives exactly ") + num(b) + QStringLiteral(" hits"));
        c_.setResult(CalcResult::DetailLab, QString());
        return;
    }
    // Counts the draws with exactly B hits: B of the A numbers times R - B of the others. For N =
    // 10, R = 3, A = 4 and B = 2 that is 6 * 6 = 36 of 120 draws, shown as 1 out of 3.33.
    const mpz_class ways = BigCombinationCount(a, b) * BigCombinationCount(n - a, r - b);
    c_.setResult(CalcResult::ProbLab, lead + QStringLiteral("1 out of  ") + CalcQuotientText(all, ways) + NL);

    // Under "Numbers Drawn" there is one ticket, so both counts in the sentence are 1; the wheel
    // counts apply only to the wheeling system.
    const bool wheel = c_.wheelSystem();
    const QString shown = CalcCountText(wheel ? combinations : mpz_class(1));
    QString detail = QStringLiteral("If you hit ") + num(b) + QStringLiteral(" #s in  ") + shown +
                     QStringLiteral("   combination(s) then you'll have  ") +
                     CalcCountText(wheel ? winning : mpz_class(1)) + QStringLiteral("  winning ticket(s) of  ") +
                     num(b) + QStringLiteral(" hits out of ") + num(r) + QStringLiteral(" numbers");
    // Lower prizes are listed for a wheel of more than one ticket when B is R or one less. B = 1
    // is left out, as its next lower line would be about tickets with no hit.
    if (wheel && b >= r - 1 && combinations > 1 && b != 1) {
        // Tickets with one and two hits fewer: C(B, B - j) x C(A - B, R - B + j).
        const mpz_class lower1 = b * BigCombinationCount(a - b, r - b + 1);
        // The second line applies only if tickets remain after the first two groups. A = 7, R = B
        // = 6: 1 + 6 is already all 7 tickets, so it stays 0. A = 8: 1 + 12 leaves 15 of 28, which
        // is C(6, 2) * C(2, 2).
        mpz_class lower2 = 0;
        if (b == r && winning + lower1 != combinations)
            lower2 = BigCombinationCount(r, 2) * BigCombinationCount(a - r, 2);
        const QString outOf = QStringLiteral(" hits out of ");
        detail += lowerPrizeLine(shown, QStringLiteral("   and                 "), lower1, b - 1, outOf, r);
        if (b == r && r > 1 && lower2 != 0)
            detail += lowerPrizeLine(shown, QStringLiteral("   and also          "), lower2, b - 2, outOf, r);
    }
    c_.setResult(CalcResult::DetailLab, detail);
}

void ProbCalculator::kindStandard()
{
    using enum CalcInput;
    const std::pair<CalcInput, QString> required[] = {
        {N, QStringLiteral("No value for N was entered !")},
        {R, QStringLiteral("No value for R was entered !")},
        {A, QStringLiteral("               No value for A was entered !") + NL +
                QStringLiteral("                    Here you enter ") + NL +
                QStringLiteral("How many combinations you like to have, taken R at a time")},
        {B, QStringLiteral("             No value for B was entered !") + NL +
                QStringLiteral("                    Here you enter ") + NL +
                QStringLiteral("        How many numbers you like to hit out of R")},
        {S, QStringLiteral("                  No value for S was entered !") + NL +
                QStringLiteral("                         Here you enter ") + NL +
                QStringLiteral("How many standard #s you would like to have in you combinations")},
        {V, QStringLiteral("                  No value for V was entered !") + NL +
                QStringLiteral("                         Here you enter ") + NL +
                QStringLiteral("How many combinations you like to have with your standard #s") + NL +
                QStringLiteral("                        V taken R-S at a time ")},
    };
    for (const auto& [input, message] : required) {
        if (!present(input)) {
            complain(message);
            return;
        }
    }
    if (!readInputs({N, R, A, B, S, V}, true))
        return;
    const int n = value(N);
    const int r = value(R);
    const int a = value(A);
    const int b = value(B);
    const int s = value(S);
    const int v = value(V);
    if (n < 0 || r < 0 || a < 0 || b < 0 || s < 0 || v < 0) {
        complain(QStringLiteral("No negative valuess !"));
        return;
    }
    // Returns true when the input is bad, so the || chain below stops at the first failure and
    // shows one message. Unlike refuse, it leaves the edit's text as typed.
    const auto check = [this](bool bad, CalcInput input, const QString& message) {
        if (!bad)
            return false;
        complain(message);
        c_.resetPadDigits(input);
        focus(input);
        return true;
    };
    // The order matters: S > R is tested before V < R - S, because with S = 7 and R = 6 the lower
    // bound would be -1 and any V would pass it.
    if (check(n < r, R,
              QStringLiteral("R can not be larger than N ") + NL + QStringLiteral("You can not select more than ") +
                  c_.editText(N) + QStringLiteral(" numbers")) ||
        check(a < r, A,
              QStringLiteral("         A can not be smaller than R") + NL + NL +
                  QStringLiteral(" Since you are selecting ") + num(r) + QStringLiteral(" numbers out of ") + num(n) +
                  QStringLiteral(" numbers") + NL + QStringLiteral(" you can not choose less than ") + num(r) +
                  QStringLiteral(" numbers.  Please reenter number")) ||
        check(b > r, B,
              QStringLiteral("               B can not be larger than R ") + NL + NL +
                  QStringLiteral("    You can not hit more #s than what you're allowed to select ") + NL +
                  QStringLiteral("      can not be more than ") + num(r) + QStringLiteral(" numbers") +
                  QStringLiteral(" Please reenter number")) ||
        check(s > r, S,
              QStringLiteral("         S (standard numbers) can not be larger than R") + NL + NL +
                  QStringLiteral(" Since you are selecting ") + num(r) + QStringLiteral(" numbers out of ") + num(n) +
                  QStringLiteral(" numbers") + NL + QStringLiteral(" you can not choose more than ") + num(r) +
                  QStringLiteral(" numbers.  Please reenter number")) ||
        check(v < r - s, V,
              QStringLiteral("               V can not be smaller than R-S ") + NL + NL +
                  QStringLiteral("The Variable numbers can not be less than ") + num(r - s) +
                  QStringLiteral(" number(s)") + QStringLiteral(" Please reenter number")) ||
        // Standard and variable numbers are all numbers of the game.
        check(v + s > n, V,
              QStringLiteral("               V+S can not be larger than N ") + NL + NL +
                  QStringLiteral("The Variable numbers can not be less than ") + num(r - s) +
                  QStringLiteral(" number(s)") + NL + QStringLiteral("or greater than ") + num(n - s) +
                  QStringLiteral(" numbers. Please reenter number !")))
        return;

    // Numbers each ticket takes from the variable ones. The checks above give 0 <= k <= V, so C(V,
    // k) is at least 1 and can be used as a divisor.
    const int k = r - s;
    const mpz_class all = BigCombinationCount(n, r);
    const mpz_class variable = BigCombinationCount(v, k);
    c_.setResult(CalcResult::ResultLab, num(n) + QStringLiteral(" taken ") + num(r) +
                                            QStringLiteral(" at a time is: ") + atATime(all, CalcCountText(all)));
    c_.setResult(CalcResult::VtakenRmS, c_.editText(V) + QStringLiteral(" taken ") + num(k) +
                                            QStringLiteral(" at a time is: ") +
                                            atATime(variable, CalcCountText(variable)));
    // The C(V, k) tickets are all different, so together they cover that many of the possible
    // draws. N = 49, R = 6, S = 2 and V = 8 give k = 4 and 70 tickets, and 13983816 / 70 is
    // 199768.8.
    c_.setResult(CalcResult::ProbLab, num(r) + QStringLiteral("  #s if you play ") + num(s) +
                                          QStringLiteral("  standard #(s) and  ") + num(v) +
                                          QStringLiteral(" #s  taken ") + num(k) +
                                          QStringLiteral("  #s at a time is 1 in  ") + CalcQuotientText(all, variable));
    // A single ticket has no condition to explain. This happens when k is 0 or when V equals k.
    const QString heading =
        variable == 1 ? QString()
                      : QStringLiteral("The following applies only when all standard numbers are drawn !") + NL +
                            QStringLiteral("If you do have the winning draw with all standard ") +
                            QStringLiteral("numbers then it will be the following:");
    const mpz_class aTakenR = s == r ? mpz_class(1) : BigCombinationCount(a, r);
    c_.setResult(CalcResult::AtakenRLab, QStringLiteral(" ") + num(a) + QStringLiteral(" taken ") + num(r) +
                                             QStringLiteral(" at a time is: ") +
                                             atATime(aTakenR, CalcCountText(aTakenR)));

    const bool wheel = c_.wheelSystem();
    const QString shown = CalcCountText(wheel ? variable : mpz_class(1));
    QString detail = heading + NL + NL + QStringLiteral("If you hit ") + num(r) + QStringLiteral(" #s in  ") + shown +
                     QStringLiteral("   combination(s) then you'll have   ") + CalcCountText(1) +
                     QStringLiteral("  winning ticket(s) of  ") + num(r) + QStringLiteral("  hits out of  ") + num(r) +
                     QStringLiteral(" numbers");
    // More than one ticket rules out k = 0, and k = 1 is excluded, so inside this block k and with
    // it R are at least 2 and R - 2 can't become negative.
    if (wheel && variable > 1 && k != 1) {
        // Tickets of the variable wheel with one and two variable numbers missed: C(k, k - j) x C(V - k, j).
        const mpz_class lower1 = k * BigCombinationCount(v - k, 1);
        // V = 5 and k = 4 give 5 tickets, and 1 + 4 uses them all, so there is no second line.
        // With V = 6 there are 15: 1 + 8 leaves 6, which is C(4, 2) * C(2, 2).
        const mpz_class lower2 =
            1 + lower1 != variable ? BigCombinationCount(k, 2) * BigCombinationCount(v - k, 2) : mpz_class(0);
        const QString outOf = QStringLiteral("  hits out of  ");
        detail += lowerPrizeLine(shown, QStringLiteral("   and                   "), lower1, r - 1, outOf, r);
        if (k > 1 && lower2 != 0)
            detail += lowerPrizeLine(shown, QStringLiteral("   and also            "), lower2, r - 2, outOf, r);
    }
    c_.setResult(CalcResult::DetailLab, detail);
}

// --- Inputs and key pads -----------------------------------------------------------------------------------

void ProbCalculator::ClearCalcResults()
{
    // Only the output is cleared; the edits, the pads and values_ keep what they hold.
    for (CalcResult label : CalcResults)
        c_.setResult(label, QString());
    c_.showProbHitLabel(false);
}

void ProbCalculator::ValidateProbCalcInput(CalcInput input)
{
    using enum CalcInput;
    // Taken once at the start, so a correction that refuse writes into an edit does not change
    // which branch runs. Present means not empty; whether the text is a number is left to
    // readInputs.
    const bool n = present(N), r = present(R), a = present(A), b = present(B), s = present(S), v = present(V);
    // Takes its numbers from values_, so it may be called only after N, R and A have been read. It
    // expects A to be out of range: any A not below R gets the heading for too large.
    const auto aMessage = [this] {
        const int rv = value(R);
        const int nv = value(N);
        return (value(A) < rv ? QStringLiteral("         A can not be smaller than R")
                              : QStringLiteral("         A can not be larger than N")) +
               NL + NL + QStringLiteral(" Since you are selecting ") + num(rv) + QStringLiteral(" numbers out of ") +
               num(nv) + QStringLiteral(" numbers") + NL + QStringLiteral(" you can not choose less than ") + num(rv) +
               QStringLiteral(" numbers or more than ") + num(nv) + QStringLiteral(" numbers.") + NL +
               QStringLiteral(" Please reenter number !");
    };
    const auto sMessage = [this] {
        return QStringLiteral("         S (standard numbers) can not be larger than R") + NL + NL +
               QStringLiteral(" Since you are selecting ") + num(value(R)) + QStringLiteral(" numbers out of ") +
               num(value(N)) + QStringLiteral(" numbers") + NL + QStringLiteral(" you can not choose more than ") +
               num(value(R)) + QStringLiteral(" numbers.  Please reenter number !");
    };
    // Shows the hit label before the run, so it stays visible even if the kind then stops with a
    // message.
    const auto showHitsAndRun = [this](int kind) {
        c_.showProbHitLabel(true);
        CalcProbability(kind);
    };

    switch (input) {
    case N:
        // N alone allows just the factorial. While the pad of N is open nothing runs, so digits
        // still being clicked don't start a calculation.
        if (n && !r && !c_.padVisible(N)) {
            CalcProbability(1);
        } else if (r && n && !c_.padVisible(R)) {
            CalcProbability(1);
            CalcProbability(2);
        } else if (!n) {
            ClearCalcResults();
        }
        break;
    case R:
        if (r && n) {
            // R is compared with N before kind 2 runs, so that a value too large can be corrected:
            // N = 5 and R = 9 put 5 into the edit. Kind 2 by itself would only empty its label.
            if (!readInputs({N, R}, true))
                return;
            if (value(R) > value(N))
                refuse(R,
                       QStringLiteral("R can not be larger than N ") + NL +
                           QStringLiteral("You can not select more than ") + num(value(N)) +
                           QStringLiteral(" numbers"),
                       value(N));
            else
                CalcProbability(2);
        } else if (!r) {
            ClearCalcResults();
        }
        break;
    case A:
        // Without B there is nothing to calculate yet, so A is only checked against its range R to
        // N.
        if (r && n && a && !b) {
            if (!readInputs({N, R, A}, true))
                return;
            if (value(A) < value(R) || value(A) > value(N))
                refuse(A, aMessage(), value(R));
        } else if (r && n && a && b && !c_.padVisible(A)) {
            // A refused A is replaced by R, the smallest value allowed, also when it was too
            // large: with N = 49 and R = 6, an A of 60 becomes 6.
            if (!readInputs({N, R, A}, true))
                return;
            if (value(A) >= value(R) && value(A) <= value(N))
                showHitsAndRun(3);
            else
                refuse(A, aMessage(), value(R));
        } else if (!a || !b) {
            ClearCalcResults();
        }
        break;
    case B:
        // Only B is judged here. An A outside R to N passes and is then stopped by the checks in
        // kindHits.
        if (r && n && a && b && !c_.padVisible(B)) {
            if (!readInputs({N, R, A, B}, true))
                return;
            if (value(B) > value(R))
                refuse(B,
                       QStringLiteral("               B can not be larger than R ") + NL + NL +
                           QStringLiteral("    You can not hit more than ") + num(value(R)) +
                           QStringLiteral(" numbers. ") + QStringLiteral(" Please reenter number !"),
                       value(R));
            else
                showHitsAndRun(3);
        } else if (!a || !b) {
            ClearCalcResults();
        }
        break;
    case S:
        // As long as V is empty, S is only held to R; the calculation waits for V.
        if (r && n && a && b && s && !v) {
            if (!readInputs({N, R, S}, true))
                return;
            if (value(S) > value(R))
                refuse(S, sMessage(), value(R));
        } else if (r && n && a && s && v && !c_.padVisible(S)) {
            // B is not part of this condition; if it is empty, kindStandard asks for it.
            if (!readInputs({N, R, S}, true))
                return;
            if (value(S) > value(R))
                refuse(S, sMessage(), value(R));
            else
                showHitsAndRun(4);
        } else if (!s || !v) {
            ClearCalcResults();
        }
        break;
    case V:
        if (r && n && a && s && v && !c_.padVisible(V)) {
            if (!readInputs({N, R, S, V}, true))
                return;
            // S numbers are fixed, so V must fill the rest of a ticket and fit into the rest of
            // the game. N = 49, R = 6 and S = 2 allow 4 to 47; a refused V is set to 4.
            const int low = value(R) - value(S);
            const int high = value(N) - value(S);
            if (value(V) >= low && value(V) <= high) {
                showHitsAndRun(4);
            } else {
                refuse(V,
                       (value(N) < value(V) + value(S))
                           ? QStringLiteral("               V+S can not be larger than N ") + NL + NL +
                                 QStringLiteral("The Variable numbers can not be less than ") + num(low) +
                                 QStringLiteral(" number(s)") + NL + QStringLiteral("or greater than ") + num(high) +
                                 QStringLiteral(" numbers. Please reenter number !")
                           : QStringLiteral("               V can not be smaller than R-S ") + NL + NL +
                                 QStringLiteral("The Variable numbers can not be less than ") + num(low) +
                                 QStringLiteral(" number(s)") + NL + QStringLiteral("or greater than ") + num(high) +
                                 QStringLiteral(" numbers. Please reenter number !"),
                       low);
            }
        } else if (!s || !v) {
            ClearCalcResults();
        }
        break;
    }
}

void ProbCalculator::CopyCalcPanelValue(CalcInput input)
{
    // The digits are stored highest first: 4 and 9 give 4 * 10 + 9 = 49. Leading zeros vanish in
    // the number, and a pad without digits writes "0".
    qint64 number = 0;
    for (int d : c_.padDigits(input))
        number = number * 10 + d;
    c_.setEditText(input, QString::number(number));
}

void ProbCalculator::ToggleCalcPanel(CalcInput input)
{
    const QString text = c_.editText(input);
    const TSmallIntArray digits = c_.padDigits(input);
    // The edit wins over the pad. Characters that are not digits are skipped and digits beyond the
    // limit dropped, so "123" in R becomes 1 and 2, and the edit is rewritten to "12". If the pad
    // already holds these digits, neither side is touched.
    if (!text.isEmpty()) {
        TSmallIntArray fromText;
        for (QChar ch : text)
            if (isDigitKey(ch) && fromText.Count() < CalcMaxDigits(input))
                fromText.Add(ch.digitValue());
        if (!(fromText == digits)) {
            c_.setPadDigits(input, fromText);
            CopyCalcPanelValue(input);
        }
    } else if (!digits.IsEmpty()) {
        c_.resetPadDigits(input);
    }
    c_.setPadVisible(input, !c_.padVisible(input));
}

void ProbCalculator::SwitchCalcPanel(CalcInput input)
{
    // Closing comes first so that the input being left is checked before another pad opens. It
    // also hides the pad of the clicked edit, so the toggle after it opens that pad even if it was
    // open before.
    CloseCalcPanels();
    ToggleCalcPanel(input);
}

void ProbCalculator::CommitCalcEdit(CalcInput input)
{
    if (c_.editText(input).isEmpty()) {
        ClearCalcResults();
        return;
    }
    // Called for its transfer of the edit's digits to the pad, whichever way it flips the pad. The
    // pad is then forced visible because CloseCalcPanels validates only an input whose pad it
    // finds open.
    ToggleCalcPanel(input);
    c_.setPadVisible(input, true);
    CloseCalcPanels();
}

void ProbCalculator::CloseCalcPanels()
{
    for (CalcInput input : CalcInputs) {
        if (c_.padVisible(input)) {
            // The pad must be hidden before the validation, which holds back most calculations
            // while the pad of its input is visible. The loop ends after the first open pad, so
            // one call validates one input at most.
            c_.setPadVisible(input, false);
            ValidateProbCalcInput(input);
            break;
        }
    }
    HideCalcPanels();
}

void ProbCalculator::HideCalcPanels()
{
    // Hides without validating, so no message or calculation can come from here.
    for (CalcInput input : CalcInputs)
        c_.setPadVisible(input, false);
}

CalcKeyDecision FilterCalcEditKey(CalcInput input, QChar key, const QString& text, bool wholeTextSelected)
{
    using Action = CalcKeyDecision::Action;
    // Judges the key against a given text rather than the edit's own, so the same rules can be
    // asked again for an empty edit.
    const auto check = [&](const QString& t) {
        if (key == QChar('\r'))
            return t.isEmpty() ? Action::Drop : Action::Commit;
        // Has to come before the digit test, which would refuse Backspace, and before the length
        // test, so that a full edit can still be shortened.
        if (key == QChar('\b'))
            return Action::Insert;
        if (!isDigitKey(key) || t.size() >= CalcMaxDigits(input))
            return Action::Refuse;
        return Action::Insert;
    };
    // With "49" fully selected in R, a 7 is refused at first because the edit is full, then
    // accepted against the empty text, and the edit becomes "7". A letter is refused both times,
    // so the selected text survives it.
    const Action first = check(text);
    if (first == Action::Refuse) {
        // Typing over the whole text replaces it; a key the empty edit refuses too leaves the text alone.
        if (wholeTextSelected && !text.isEmpty() && check(QString()) == Action::Insert)
            return {Action::Insert, true};
        return {Action::Refuse, false};
    }
    // No leading zero: a lone "0" goes before the key comes in.
    return {first, first == Action::Insert && text == QStringLiteral("0")};
}
