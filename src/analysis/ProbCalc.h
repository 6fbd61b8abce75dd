#pragma once
#include "common/NumberList.h"

#include <QChar>
#include <QString>
#include <gmpxx.h>

// The probability calculator: N factorial, N taken R, the odds of B hits when A numbers are drawn or played,
// and the odds with S standard and V variable numbers. Counts and odds are exact (big integers and exact
// quotients); the page shows them with the locale's separators.

// The six inputs, numbered by the Tag their edit and key pad share.
enum class CalcInput { N = 1, R = 2, A = 3, B = 4, S = 5, V = 6 };
inline constexpr CalcInput CalcInputs[] = {CalcInput::N, CalcInput::R, CalcInput::A,
                                           CalcInput::B, CalcInput::S, CalcInput::V};
// The input of a Tag; N for a Tag outside 1 .. 6.
CalcInput CalcInputOfTag(int tag);
// Digits an input holds at most: 3 for N, 2 for the others.
int CalcMaxDigits(CalcInput input);

// The result labels of the page.
enum class CalcResult { NFactResult, ResultLab, AtakenRLab, ProbLab, DetailLab, VtakenRmS };
inline constexpr CalcResult CalcResults[] = {CalcResult::NFactResult, CalcResult::ResultLab,
                                             CalcResult::AtakenRLab,  CalcResult::ProbLab,
                                             CalcResult::DetailLab,   CalcResult::VtakenRmS};

// What the calculator reads and writes on its page: the page implements it over its widgets.
class ProbCalcControls {
public:
    virtual ~ProbCalcControls() = default;
    virtual QString editText(CalcInput input) const = 0;
    virtual void setEditText(CalcInput input, const QString& text) = 0;
    // Called only while the calculator's page is the active page.
    virtual void focusEdit(CalcInput input) = 0;
    virtual bool pageActive() const = 0;
    // "Wheeling system" is chosen for what A is (else "Numbers Drawn").
    virtual bool wheelSystem() const = 0;
    virtual void setResult(CalcResult label, const QString& text) = 0;
    virtual void showProbHitLabel(bool on) = 0;
    // The key pads. Setting or resetting digits fires nothing.
    virtual bool padVisible(CalcInput input) const = 0;
    virtual void setPadVisible(CalcInput input, bool on) = 0;
    virtual TSmallIntArray padDigits(CalcInput input) const = 0;
    virtual void setPadDigits(CalcInput input, const TSmallIntArray& digits) = 0;
    virtual void resetPadDigits(CalcInput input) = 0;
};

// The calculator's routines over its page. Messages, beeps and questions go through the prompt.
class ProbCalculator {
public:
    explicit ProbCalculator(ProbCalcControls& controls) : c_(controls) {}

    // Runs kind 1 (factorial), 2 (N taken R), 3 (odds of B hits) or 4 (standard and variable numbers).
    void CalcProbability(int kind);
    // Checks an input against the others and runs the kinds its inputs allow; a value out of range is said,
    // corrected and focused.
    void ValidateProbCalcInput(CalcInput input);
    void ClearCalcResults();
    // The edit := the pad's digits as one number (the pad's click).
    void CopyCalcPanelValue(CalcInput input);
    // Shows or hides the pad, its digits first set from the edit.
    void ToggleCalcPanel(CalcInput input);
    // A click on an edit: the open pad is closed and checked, then the clicked edit's pad toggled.
    void SwitchCalcPanel(CalcInput input);
    // Leaving an edit or Enter in it: an empty edit clears the results, any other is checked.
    void CommitCalcEdit(CalcInput input);
    // The first open pad (in input order) is hidden and its input checked; then all pads are hidden.
    void CloseCalcPanels();
    void HideCalcPanels();

private:
    bool present(CalcInput input) const { return !c_.editText(input).isEmpty(); }
    bool readInputs(std::initializer_list<CalcInput> inputs, bool withDecimalHint);
    int value(CalcInput input) const { return values_[static_cast<int>(input) - 1]; }
    void complain(const QString& message);
    void focus(CalcInput input);
    // A value the validation refuses: message, the pad's digits reset, focus, and the edit set to `putValue`.
    void refuse(CalcInput input, const QString& message, int putValue);
    void kindFactorial();
    void kindNTakenR();
    void kindHits();
    void kindStandard();

    ProbCalcControls& c_;
    int values_[6] = {0, 0, 0, 0, 0, 0};   // the last values read, by Tag
};

// What a key typed into one of the six edits does. `key` is the typed character: '\b' for Backspace, '\r' for
// Enter. Only digits go in, at most CalcMaxDigits of them; a key refused while the whole text is selected is
// checked again against the empty edit and, if it goes in then, replaces the text.
struct CalcKeyDecision {
    enum class Action {
        Insert,   // the edit takes the key (after emptying itself when `clearFirst`)
        Refuse,   // beep, the key is dropped
        Commit,   // Enter on a non-empty edit: CommitCalcEdit
        Drop,     // nothing happens (Enter on an empty edit)
    };
    Action action = Action::Insert;
    bool clearFirst = false;
    bool operator==(const CalcKeyDecision&) const = default;
};
CalcKeyDecision FilterCalcEditKey(CalcInput input, QChar key, const QString& text, bool wholeTextSelected);

// Display texts: a count with the locale's thousands separator; a quotient rounded to two decimals (half up),
// trailing zeros of the decimals dropped.
QString CalcCountText(const mpz_class& count);
QString CalcQuotientText(const mpz_class& numerator, const mpz_class& denominator);
