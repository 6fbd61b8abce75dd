// The counts the wheel windows show are written one way: digits grouped by three with the thousands separator.
#include "common/GameRecord.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/AbbrResult.h"
#include "wheels/CountDisplay.h"

#include <gtest/gtest.h>

namespace {
// The separator of the desktop's locale while it lives (tests run with none set).
class ThousandsWithComma {
public:
    // The member is initialised before the body runs, so was_ holds the old separator and not the
    // comma.
    ThousandsWithComma() : was_(ThousandSeparatorText) { ThousandSeparatorText = QStringLiteral(","); }
    // Puts the separator back however the test ends, so later tests see the global unchanged.
    ~ThousandsWithComma() { ThousandSeparatorText = was_; }
    // A copy would restore the separator a second time, possibly while the first object still
    // needs the comma.
    ThousandsWithComma(const ThousandsWithComma&) = delete;
    ThousandsWithComma& operator=(const ThousandsWithComma&) = delete;

private:
    QString was_;
};

// Sets just the three fields the label cases vary.
AbbrPrintProgress progress(qint64 first, qint64 counter, qint64 total)
{
    AbbrPrintProgress p;
    p.firstRow = first;
    p.counter = counter;
    p.total = total;
    return p;
}
}

TEST(CountTexts, EveryCountIsGroupedByThousands)
{
    // Has to come before the table: the shown texts are formatted while the table is being
    // initialised, so a later separator would not reach them.
    const ThousandsWithComma comma;
    const struct {
        QString shown;
        QString expected;
    } cases[] = {
        {ShowAbbrResult::of(false, 0, 6, 3, QStringLiteral("13983816"), 1712304).Panel1,
         QStringLiteral("13,983,816 Complete combinations - 1,712,304 Abbreviated combinations")},
        {ShowAbbrResult::of(false, 1, 6, 3, QStringLiteral("1906884"), 2500).Panel1,
         QStringLiteral("1,906,884 Partial combinations - 2,500 Abbreviated combinations")},
        {ShowAbbrResult::of(false, 0, 6, 6, QStringLiteral("13983816"), 13983816).Panel1,
         QStringLiteral("13,983,816 Complete combinations")},
        {CombinationsLabelText(0, 49, 6), QStringLiteral("13,983,816 Combinations")},
        {progress(1001, 1004, 250000).statLabel(), QStringLiteral("1,001 - 1,004 of 250,000")},
        {progress(1, 4, 10).statLabel(), QStringLiteral("1 - 4 of 10")},
    };
    // Compared as std::string so that a failure prints readable text.
    for (const auto& c : cases)
        EXPECT_EQ(c.shown.toStdString(), c.expected.toStdString());
}
