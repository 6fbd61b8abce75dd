/*
 * Checks the hints that MainFormHints() builds for the main window from a draw-word suffix and a
 * printer name. The function yields pairs of target and text in which a target may occur more than
 * once. Most tests therefore read them through lasting(), which keeps the final text for each
 * design name. The last test walks the raw pairs and resolves the names through the lookups of
 * NameLookup.h.
 */
#include "NameLookup.h"
#include "mainwindow/CommandIds.h"
#include "mainwindow/FormControls.h"
#include "mainwindow/MainFormHints.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {
// Collapses the pairs into a map from name to hint. The suffix is what follows "draw" in the
// texts: an empty one gives "draws", "ing" gives "drawings".
QHash<QString, QString> lasting(const QString& suffix, const QString& printer)
{
    QHash<QString, QString> h;
    for (const auto& [target, hint] : MainFormHints(suffix, printer))
        h.insert(HintTargetName(target), hint);   // a control named twice keeps the later text
    return h;
}
}

TEST(MainFormHints, DrawWordingFollowsTheSuffix)
{
    const auto uk = lasting(QString(), QStringLiteral("P"));
    EXPECT_EQ(uk.value(QStringLiteral("MnFilter")), QStringLiteral("Filter draws"));
    EXPECT_EQ(uk.value(QStringLiteral("tbOverdue")),
              QStringLiteral("Overdue Histogram|Frequency of draws passed since a number was last drawn"));
    const auto us = lasting(QStringLiteral("ing"), QStringLiteral("P"));
    EXPECT_EQ(us.value(QStringLiteral("MnFilter")), QStringLiteral("Filter drawings"));
    EXPECT_EQ(us.value(QStringLiteral("mnModeDMaintenance")),
              QStringLiteral("Go to the Drawing Maintenance section"));
}

TEST(MainFormHints, PrintingHintsEndWithThePrinter)
{
    const auto h = lasting(QStringLiteral("ing"), QStringLiteral("LaserJet"));
    // The four backslashes in the literal are two in the text, so the hint ends with (\\LaserJet).
    EXPECT_EQ(h.value(QStringLiteral("tbPrintGraph")), QStringLiteral("Print graph|Print displayed graph (\\\\LaserJet)"));
    EXPECT_EQ(h.value(QStringLiteral("tbPrintDrawings")),
              QStringLiteral("Print drawings|Print drawings (\\\\LaserJet)"));
    // Only the ending is compared here, since the wording before it differs from control to
    // control.
    for (const char* name : {"tbPrintComb", "tbPrintNum", "Tickets1", "Paper2", "tbPrintP3", "LeftSide1"})
        EXPECT_TRUE(h.value(QString::fromLatin1(name)).endsWith(QStringLiteral(" (\\\\LaserJet)"))) << name;
}

TEST(MainFormHints, CopiesAndLaterTexts)
{
    const auto h = lasting(QStringLiteral("ing"), QStringLiteral("P"));
    // These two pairs of controls must carry the same text, so a change to one hint has to reach
    // its copy.
    EXPECT_EQ(h.value(QStringLiteral("tbFilter2")), h.value(QStringLiteral("tbFilter")));
    EXPECT_EQ(h.value(QStringLiteral("InsertBitBtn")), h.value(QStringLiteral("tbEnterToDB2")));
    EXPECT_EQ(h.value(QStringLiteral("DBEdit4")), QStringLiteral("Double-click on to insert the bonus number(s)"));
    EXPECT_EQ(h.value(QStringLiteral("tbGraphHit2")), QStringLiteral("Hits Against Top Graphs"));
    EXPECT_EQ(h.value(QStringLiteral("tbCheckPerf")),
              QStringLiteral("Performance | Chart displays hits of all numbers you picked against the database"));
}

TEST(MainFormHints, ShortAndLongParts)
{
    // The bar divides the short part from the long one; a text without a bar serves whole as both.
    EXPECT_EQ(ShortHint(QStringLiteral("Histogram|Frequency")), QStringLiteral("Histogram"));
    EXPECT_EQ(LongHint(QStringLiteral("Histogram|Frequency")), QStringLiteral("Frequency"));
    EXPECT_EQ(ShortHint(QStringLiteral("Exit Dravik Ternis")), QStringLiteral("Exit Dravik Ternis"));
    EXPECT_EQ(LongHint(QStringLiteral("Exit Dravik Ternis")), QStringLiteral("Exit Dravik Ternis"));
}

// A hint is given by a control's design name: every name must be a command of the window or one of the page
// controls it is handed, or the hint would silently go nowhere.
TEST(MainFormHints, EveryHintBelongsToACommandOrAPageControl)
{
    // Goes through the raw pairs, not lasting(), so an entry that a later one replaces is checked
    // as well.
    for (const auto& [target, hint] : MainFormHints(QStringLiteral("ing"), QStringLiteral("P"))) {
        const QString name = HintTargetName(target);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(CommandByName(name).has_value() || FormControlByName(name).has_value());
    }
}
