// The filtering options dialog and the filtering of a combination table, driven offscreen.
#include "../WheelsFixture.h"
#include "FailingSync.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"

#include "analysis/NumberGroups.h"
#include "common/platform/ui/QtPrompt.h"
#include "common/ui/TextFileWindow.h"
#include "data/table/Table.h"
#include "wheels/ui/DlgSysFilter.h"
#include "wheels/ui/GroupGridWidget.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using test_support::ModalAnswer;
using test_support::onModal;

namespace {

// Drives the filtering of a small in-memory combination table through the real options dialog and
// checks what is left. Each test fills the table, registers the answer to the modal dialog and to
// the questions, and only then calls FilterDataset, which shows the dialog and asks about failing
// rows before it returns. The results are read back from the table, from the report file and from
// the recording launcher. Group setup, game and report file outlive a test, so the fixture sets
// them anew before each one. Column 0 of the table must be COMBS, as rows are compared by it.
QStringList combsOf(Table& t)
{
    QStringList rows;
    for (int r = 0; r < t.RecordCount(); ++r)
        rows << t.DisplayTextAt(r, 0);
    return rows;
}

// Holds one table, one dialog and one launcher per test. The dialog object is reused by every
// FilterDataset call within a test, which is what lets a test see which settings carry over from
// one showing to the next.
class SysFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wheels_test::setLotto();
        GroupCount = 5;
        SetCurrentGroupSetup(DefaultGroupSetup(5, 1, 49));
        // A report left by an earlier test would make the checks that no report was written fail.
        QFile::remove(report());
        // 17 characters hold six two-digit numbers and their five commas: 6 * 2 + 5.
        table.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
        table.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
        table.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
        table.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
        table.CreateDataSet();
    }
    // The wrong-total test replaces the shared setup with three groups, so the five groups over 1
    // to 49 are put back here.
    void TearDown() override { SetCurrentGroupSetup(DefaultGroupSetup(5, 1, 49)); }

    // Appends one row per combination in the given order, and the reports expected below number
    // the rows in that order, from 1.
    void addRows(const QStringList& combs)
    {
        for (const QString& c : combs) {
            table.Append();
            table.FieldByName(QStringLiteral("COMBS")).SetAsString(c);
            // The record count is read while the new row is not yet posted.
            table.FieldByName(QStringLiteral("ROW")).SetAsInteger(table.RecordCount() + 1);
            table.Post();
        }
    }
    // Three rows of six consecutive numbers among others.
    void addRunRows()
    {
        // Rows 1, 3 and 5 are runs of six. Row 2 has only the pair 41,42 and row 4 no neighbours
        // at all, so with the 5 entered in filterRuns exactly three rows fail.
        addRows({"01,02,03,04,05,06", "01,11,21,31,41,42", "10,11,12,13,14,15", "03,09,17,25,33,48",
                 "40,41,42,43,44,45"});
    }
    static QString report() { return TestEnv::home() + QStringLiteral("FilterFailures.txt"); }
    // Gives the report without its line ends, or an empty list when the file cannot be opened.
    static QStringList reportLines()
    {
        QFile f(report());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        // Text ending in a line break splits into one empty piece too many. It is dropped so that
        // the size is the heading's two lines plus one per listed row.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Runs FilterDataset with the runs test switched on and OK pressed.
    int filterRuns()
    {
        // Must exist before FilterDataset is called, because the dialog opens and closes inside
        // that call.
        ModalAnswer<TDlgSysFilter> answer([](TDlgSysFilter& d) {
            d.cbxRemConsec->setChecked(true);
            d.spEdRemConsec->setValue(5);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        const int removed = dialog.FilterDataset(table, 6, 0);
        // Without this check a filter that returned without showing its dialog could pass for one
        // that found nothing to remove.
        EXPECT_TRUE(answer.answered());
        return removed;
    }

    // Rows of a 6-of-49 game, four of them outside the sums 116..172.
    void addSumRows()
    {
        // The sums are 21, 165, 194, 135, 147, 255 and 42 in this order, so rows 2, 4 and 5 lie
        // within 116 to 172 and rows 1, 3, 6 and 7 fail.
        addRows({"01,02,03,04,05,06", "05,15,25,35,40,45", "10,20,30,40,45,49", "03,09,17,25,33,48",
                 "01,11,21,31,41,42", "40,41,42,43,44,45", "02,04,06,08,10,12"});
    }
    // The lines carry each row's place before any removal, so they must follow the order used in
    // addSumRows.
    static QStringList sumFailures()
    {
        return {"Row: 1 [01,02,03,04,05,06] : Failed on Sum!  [Sum = 21]",
                "Row: 3 [10,20,30,40,45,49] : Failed on Sum!  [Sum = 194]",
                "Row: 6 [40,41,42,43,44,45] : Failed on Sum!  [Sum = 255]",
                "Row: 7 [02,04,06,08,10,12] : Failed on Sum!  [Sum = 42]"};
    }
    static QStringList sumsKept() { return {"05,15,25,35,40,45", "03,09,17,25,33,48", "01,11,21,31,41,42"}; }
    // Runs FilterDataset with the sums 116..172 (the dialog's own values for 6 of 49) and OK pressed.
    int filterSums()
    {
        ModalAnswer<TDlgSysFilter> answer([](TDlgSysFilter& d) {
            d.cboxUseSums->setChecked(true);
            // The bounds are checked and not typed in: sumFailures and sumsKept hold only for
            // these two values.
            EXPECT_EQ(d.SpEdSum1->value(), 116);
            EXPECT_EQ(d.SpEdSum2->value(), 172);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        const int removed = dialog.FilterDataset(table, 6, 0);
        EXPECT_TRUE(answer.answered());
        return removed;
    }
    static QStringList heading() { return {"Numbers that did not pass the filter: ", QString(52, QLatin1Char('='))}; }
    // Finds the report window among the application's top-level widgets. Hidden or closed ones are
    // passed over, and null means that none is showing.
    static TTextFileWindow* textWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TTextFileWindow*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

    Table table;
    TDlgSysFilter dialog;
    // Keeps the paths of the documents that were to be opened. With opens set to false it plays a
    // desktop where no program takes them.
    RecordingLauncher launcher;
};

TEST_F(SysFilterTest, ShowsTheDefaultsOfTheGameAndCouplesOddAndEven)
{
    ModalAnswer<TDlgSysFilter> answer([](TDlgSysFilter& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Filtering Options"));
        // 21 is the smallest sum of six numbers, 1+2+3+4+5+6, and the 279 below the largest,
        // 44+45+46+47+48+49.
        EXPECT_EQ(d.SpEdSum1->minimum(), 21);
        EXPECT_EQ(d.SpEdSum1->maximum(), 192);
        EXPECT_EQ(d.SpEdSum2->minimum(), 72);
        EXPECT_EQ(d.SpEdSum2->maximum(), 279);
        EXPECT_EQ(d.SpEdSum1->value(), 116);
        EXPECT_EQ(d.SpEdSum2->value(), 172);
        // The default demands add up to the six numbers of a row: 1+1+1+1+2.
        EXPECT_EQ(d.sGridGroups->Grid().demands, (std::vector<int>{1, 1, 1, 1, 2}));
        EXPECT_EQ(d.sGridGroups->item(0, 4)->text(), QStringLiteral("41-49"));
        EXPECT_FALSE(d.SpEdSum1->isEnabled());
        EXPECT_FALSE(d.rdoAND->isEnabled());
        d.cboxUseSums->setChecked(true);
        d.cboxUseGroups->setChecked(true);
        EXPECT_TRUE(d.SpEdSum1->isEnabled());
        EXPECT_TRUE(d.rdoAND->isEnabled());
        EXPECT_TRUE(d.sGridGroups->isEnabled());
        // Sums follow each other.
        d.SpEdSum2->setValue(100);
        // The lower bound stood at 116, above the new upper bound of 100, and is pulled down to it
        // so that the range does not turn inside out.
        EXPECT_EQ(d.SpEdSum1->value(), 100);
        // Odd/even: AND on the ranges keeps odd + even = 6 reachable.
        d.cbxOdEvRange->setChecked(true);
        d.cbxOddRange->setChecked(true);
        d.cbxEvenRange->setChecked(true);
        EXPECT_TRUE(d.rdoAndOddEven->isEnabled());
        EXPECT_TRUE(d.rdoOROddEvenRange->isChecked());
        // Under OR the two ranges are not tied to each other, so the odd maximum is still 3.
        // Choosing AND is what recomputes it.
        EXPECT_EQ(d.spEdMaxOdd->value(), 3);
        d.rdoANDOddEvenRange->setChecked(true);
        EXPECT_EQ(d.spEdMaxOdd->value(), 6);   // 6 - the even minimum
        d.spEdMinOdd->setValue(4);
        // With at least 4 odd numbers out of 6, at most 6 - 4 = 2 can be even.
        EXPECT_EQ(d.spEdMaxEven->value(), 2);
        d.spEdMaxOdd->setValue(3);
        EXPECT_EQ(d.spEdMinOdd->value(), 3);   // a lowered maximum takes the minimum along
        // The odd minimum went back from 4 to 3, so the even maximum rises again to 6 - 3 = 3.
        EXPECT_EQ(d.spEdMaxEven->value(), 3);
        ui_checks::checkAndShoot(d, QStringLiteral("filtering_options"));
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    addRunRows();
    // Cancel returns 0 and leaves both table and report file alone, although three of the rows are
    // runs of six.
    EXPECT_EQ(dialog.FilterDataset(table, 6, 0), 0);
    EXPECT_EQ(table.RecordCount(), 5);
    EXPECT_FALSE(QFile::exists(report()));

    // The switches carry over; typed counts that add up to k stay.
    ModalAnswer<TDlgSysFilter> again([](TDlgSysFilter& d) {
        EXPECT_TRUE(d.cboxUseGroups->isChecked());
        EXPECT_EQ(d.spEdMinOdd->value(), 3);
        EXPECT_EQ(d.SpEdSum1->value(), 116);   // sums are set anew
        // Row 0 of the grid shows the ranges and row 1 the demands. The emptied cell comes back as
        // AnyCount in the next showing, while the others add up to 1+1+1+3 = 6.
        d.sGridGroups->item(1, 0)->setText(QString());
        d.sGridGroups->item(1, 4)->setText(QStringLiteral("3"));
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    dialog.FilterDataset(table, 6, 0);
    ModalAnswer<TDlgSysFilter> third([](TDlgSysFilter& d) {
        EXPECT_EQ(d.sGridGroups->Grid().demands, (std::vector<int>{GroupGrid::AnyCount, 1, 1, 1, 3}));
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    dialog.FilterDataset(table, 6, 0);
}

TEST_F(SysFilterTest, AnEmptyTableAsksNothingAndWritesNothing)
{
    ScriptedPrompt prompt;
    // The dialog is still shown and accepted here, as filterRuns itself checks. With no row to
    // test there is no question, no report and nothing to open.
    EXPECT_EQ(filterRuns(), 0);
    EXPECT_TRUE(prompt.askedTexts().isEmpty());
    EXPECT_FALSE(QFile::exists(report()));
    EXPECT_TRUE(launcher.documents.isEmpty());
}

TEST_F(SysFilterTest, AllRemovesEveryFailingRowAndListsThem)
{
    addRunRows();
    ScriptedPrompt prompt;
    // A single question is scripted for three failing rows: after All the rows 3 and 5 go without
    // being asked about.
    prompt.expectAsk(QStringLiteral("\"01,02,03,04,05,06\" did not pass the filter.  Remove?\r\n"
                                     "Failed on Consecutives = [6]"),
                     mbAll);
    EXPECT_EQ(filterRuns(), 3);
    EXPECT_EQ(combsOf(table), QStringList({"01,11,21,31,41,42", "03,09,17,25,33,48"}));
    // Rows 3 and 5 keep their numbers in the report although row 1 has been removed by then.
    EXPECT_EQ(reportLines(),
              QStringList({"Numbers that did not pass the filter: ", QString(52, QLatin1Char('=')),
                           "Row: 1 [01,02,03,04,05,06] : Failed on Consecutives!  [Consec. Numbers = 6]",
                           "Row: 3 [10,11,12,13,14,15] : Failed on Consecutives!  [Consec. Numbers = 6]",
                           "Row: 5 [40,41,42,43,44,45] : Failed on Consecutives!  [Consec. Numbers = 6]"}));
    EXPECT_EQ(launcher.documents, QStringList{report()});
}

TEST_F(SysFilterTest, NoKeepsTheRowAndListsItYesRemovesIt)
{
    addRunRows();
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("\"01,02,03,04,05,06\""), mbNo)
        .expectAsk(QStringLiteral("\"10,11,12,13,14,15\""), mbYes)
        .expectAsk(QStringLiteral("\"40,41,42,43,44,45\""), mbNo);
    EXPECT_EQ(filterRuns(), 1);
    EXPECT_EQ(combsOf(table), QStringList({"01,02,03,04,05,06", "01,11,21,31,41,42", "03,09,17,25,33,48",
                                           "40,41,42,43,44,45"}));
    // Two heading lines and three failing rows: the rows kept with No are listed just like the
    // removed one.
    EXPECT_EQ(reportLines().size(), 2 + 3);
}

TEST_F(SysFilterTest, CancelStopsAtThatRow)
{
    addRunRows();
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("\"01,02,03,04,05,06\""), mbYes)
        .expectAsk(QStringLiteral("\"10,11,12,13,14,15\""), mbCancel);
    EXPECT_EQ(filterRuns(), 1);
    // The removal agreed to before the cancel stands, 5 - 1 = 4, and the row at which Cancel was
    // pressed stays in the table but is listed.
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_TRUE(table.Locate(QStringLiteral("COMBS"), {QStringLiteral("10,11,12,13,14,15")}));
    const QStringList lines = reportLines();
    ASSERT_EQ(lines.size(), 2 + 2);   // the row after the cancel was not tested
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Row: 3 ")));
}

TEST_F(SysFilterTest, AWrongGroupTotalWarnsAndFiltersNothing)
{
    // Three groups start with demands of 2 each, a total of 6, which cannot match rows of five
    // numbers.
    GroupCount = 3;
    SetCurrentGroupSetup(DefaultGroupSetup(3, 1, 49));
    addRows({"01,02,03,04,05", "01,20,30,40,49"});
    ScriptedPrompt prompt;
    ModalAnswer<TDlgSysFilter> answer([](TDlgSysFilter& d) {
        EXPECT_EQ(d.sGridGroups->Grid().demands, (std::vector<int>{2, 2, 2}));
        d.cboxUseGroups->setChecked(true);
        // The request starts again: the second showing is cancelled.
        onModal<TDlgSysFilter>([](TDlgSysFilter& again) { QTest::mouseClick(again.CancelBtn, Qt::LeftButton); });
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.FilterDataset(table, 5, 0), 0);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(prompt.messageTexts(), QStringList{"The total amount of numbers from all groups must be equal to 5\r\n"
                                                 "Please, enter the correct values!"});
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_FALSE(QFile::exists(report()));
}

// Only the multi-system table is held to the number set; such a failure tells no reason and no line.
TEST_F(SysFilterTest, NumberSetAppliesToTheMultiSystemTableOnly)
{
    CurrentGame.UseMulSysSet = true;
    CurrentGame.MulSysSet = wheels_test::range(1, 8);
    // The first row lies wholly within 1 to 8; the second leaves the set by its 09 alone.
    addRows({"01,02,04,06,07,08", "01,02,04,06,07,09"});
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("\"01,02,04,06,07,09\" did not pass the filter.  Remove?\r\n"), mbYes);
    ModalAnswer<TDlgSysFilter> answer([](TDlgSysFilter& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
    EXPECT_EQ(dialog.FilterDataset(table, 6, 0, true), 1);
    EXPECT_TRUE(prompt.askedTexts().value(0).endsWith(QStringLiteral("Remove?\r\n")));
    EXPECT_FALSE(QFile::exists(report()));
    ModalAnswer<TDlgSysFilter> plain([](TDlgSysFilter& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
    // Puts the removed row back, so the second run sees the same two rows and differs only in its
    // last argument.
    addRows({"01,02,04,06,07,09"});
    EXPECT_EQ(dialog.FilterDataset(table, 6, 0, false), 0);
    // The game is shared between tests, so the switch must not stay on.
    CurrentGame.UseMulSysSet = false;
}

// The program's own message box, its buttons clicked: "All" at the first or at a later question removes that
// row and every later failing row, and the report lists them all.
TEST_F(SysFilterTest, AllInTheRealMessageBoxRemovesEveryFailingRow)
{
    QtPrompt real;
    // The previous prompt is kept and put back at the end, since the real one is a local of this
    // test and must not be used after it.
    UserPrompt* const before = SetPrompt(&real);
    struct Case {
        const char* name;
        std::vector<QString> clicks;   // the buttons clicked, question by question
    };
    for (const Case& c : {Case{"All at the first question", {"All"}}, Case{"Yes, then All", {"Yes", "All"}}}) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture's table and report file, so each starts by clearing them.
        table.EmptyDataSet();
        addSumRows();
        QFile::remove(report());
        QStringList questions;
        // Each question's box answers the next one before its button is clicked.
        std::function<void(size_t)> answerFrom = [&](size_t i) {
            // The index is captured by value because the handler runs after answerFrom has
            // returned. The function and the question list are captured by reference and outlive
            // it, as filterSums runs within the same loop pass.
            test_support::onModal<QMessageBox>([&, i](QMessageBox& box) {
                questions << box.text();
                QAbstractButton* button = nullptr;
                QStringList shown;
                for (QAbstractButton* b : box.buttons()) {
                    // Qt marks the shortcut letter of a button with an ampersand, which would
                    // spoil the comparison with the plain captions.
                    shown << b->text().remove(QLatin1Char('&'));
                    if (shown.last() == c.clicks[i])
                        button = b;
                }
                EXPECT_EQ(shown.size(), 4) << shown.join(u'|').toStdString();
                if (c.clicks[i] == QStringLiteral("All")) {
                    ui_checks::expectReadable(box);
                    ui_checks::save(box, QStringLiteral("filter-question-all-at-%1.png").arg(i + 1));
                }
                if (!button) {
                    ADD_FAILURE() << "no button " << c.clicks[i].toStdString();
                    // Closes the box even without the wanted button, as its modal loop would
                    // otherwise keep the test waiting.
                    box.done(0);
                    return;
                }
                if (i + 1 < c.clicks.size())
                    answerFrom(i + 1);
                QTest::mouseClick(button, Qt::LeftButton);
            });
        };
        answerFrom(0);
        EXPECT_EQ(filterSums(), 4);
        EXPECT_EQ(combsOf(table), sumsKept());
        EXPECT_EQ(reportLines(), heading() + sumFailures());
        // No further question follows All. In the second case Yes answers row 1 and All row 3, and
        // rows 6 and 7 go unasked.
        EXPECT_EQ(int(questions.size()), int(c.clicks.size()));
        EXPECT_EQ(questions.value(0),
                  QStringLiteral("\"01,02,03,04,05,06\" did not pass the filter.  Remove?\r\nFailed on Sum = [21]"));
        EXPECT_EQ(launcher.documents.value(0), report());
        launcher.documents.clear();
    }
    SetPrompt(before);
}

// A report that cannot be written is said, with the reason; an older report left there is not shown as this one.
TEST_F(SysFilterTest, AReportThatCannotBeWrittenIsSaidAndTheOlderOneIsNotOpened)
{
    {
        // The inner block closes the file, so the older text is on disk before the filter runs.
        QFile older(report());
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("Row: 9 [the list of an earlier run]\r\n");
    }
    addSumRows();
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("\"01,02,03,04,05,06\""), mbAll);
    {
        // Lives for this one run only; the reason it gives is looked for below as the system's
        // text for EIO.
        FailingSync fullDisk;
        EXPECT_EQ(filterSums(), 4);
    }
    // The rows are removed all the same; a failed report does not undo the filtering.
    EXPECT_EQ(combsOf(table), sumsKept());
    ASSERT_EQ(prompt.messages().size(), 1u);
    const QString said = prompt.messages().front().text;
    EXPECT_EQ(prompt.messages().front().kind, MsgKind::Error);
    EXPECT_TRUE(said.startsWith(QStringLiteral("The list of the numbers that did not pass the filter could not be "
                                               "written.\r\n")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(report())) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromLocal8Bit(strerror(EIO)))) << said.toStdString();
    EXPECT_TRUE(launcher.documents.isEmpty());
    EXPECT_EQ(textWindow(), nullptr);
    EXPECT_EQ(reportLines(), QStringList{"Row: 9 [the list of an earlier run]"});
}

// On a desktop where no program opens the report, it is shown in a window of the program that says where it is.
TEST_F(SysFilterTest, AReportNoProgramOpensIsShownWithItsPlace)
{
    addSumRows();
    launcher.opens = false;
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("\"01,02,03,04,05,06\""), mbAll);
    EXPECT_EQ(filterSums(), 4);
    // The launcher is asked first, and the window is the fallback when it opens nothing.
    EXPECT_EQ(launcher.documents, QStringList{report()});
    TTextFileWindow* window = textWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("FilterFailures.txt"));
    // The window shows plain line feeds where the file has carriage return and line feed, and
    // keeps the break after the last line.
    EXPECT_EQ(window->textView()->toPlainText(), (heading() + sumFailures()).join(QLatin1Char('\n')) + u'\n');
    EXPECT_EQ(window->whereLabel()->text(), QStringLiteral("Saved as ") + QDir::toNativeSeparators(report()));
    ui_checks::checkAndShoot(*window, QStringLiteral("filter-failures-window"));
    window->close();
    EXPECT_TRUE(prompt.messages().empty());
}

}   // namespace
