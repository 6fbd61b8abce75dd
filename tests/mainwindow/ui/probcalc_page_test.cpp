/*
 * Drives the probability calculator both alone in a small window and inside the main form. Values
 * enter through the edits, by typed keys, by clicks on the number pads or set directly; a menu
 * item, a tool button, Enter, leaving an edit or a press elsewhere then starts a check or a
 * calculation. The tests read the outcome back as the text of each result, and read refusals from
 * the scripted prompt, which records messages and beeps. The thread through them is that a shown
 * result belongs to the values now in the boxes.
 */
#include "UiChecks.h"
#include "../FixtureGames.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProbCalcPage.h"
#include "mainwindow/ui/probcalc/ProbCalcView.h"
#include "panels/ui/TenNumPanel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
using enum CalcInput;

class ProbCalcPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        // The expected texts contain grouped digits such as "608,281,864,034", so the separators
        // are fixed here instead of being left to the machine's locale.
        ThousandSeparatorText = QStringLiteral(",");
        DecimalSeparatorText = QStringLiteral(".");
    }
    void TearDown() override
    {
        // The separators are global, so they are emptied again to keep this choice from reaching
        // tests that run later.
        ThousandSeparatorText.clear();
        DecimalSeparatorText.clear();
    }

    // A member of the fixture, so every test starts with a new one, and it outlives the windows
    // that the test bodies create as locals.
    ScriptedPrompt prompt;
};

// A view on its own window, shown.
struct ShownView {
    QWidget window;
    ProbCalcView* view = nullptr;
    ShownView()
    {
        window.resize(800, 500);
        auto* layout = new QVBoxLayout(&window);
        // No delete is needed: adding the view to the layout makes the window its parent, and the
        // window destroys it.
        view = new ProbCalcView;
        layout->addWidget(view);
        window.show();
        // Mouse clicks and the isVisible() checks in the tests count on a window that is really on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

void clickPadButton(TTenNumPanel* pad, int button)
{
    // The pad draws its buttons itself, so there is no child widget to click; the place is worked
    // out from the pad's present size.
    QTest::mouseClick(pad, Qt::LeftButton, {}, pad->ButtonRect(button, pad->size()).center());
}

QStringList allResults(const ProbCalcView& v)
{
    QStringList texts;
    // The order of CalcResults is fixed, so two such lists can be compared as a whole.
    for (CalcResult r : CalcResults)
        texts << v.resultText(r);
    return texts;
}

void setInputs(ProbCalcView& v, std::initializer_list<std::pair<CalcInput, const char*>> values)
{
    // setText() bypasses the key handling, so a combination that a check would refuse, such as N 5
    // with R 9, can stand in the boxes until something triggers that check.
    for (const auto& [input, text] : values)
        v.edit(input)->setText(QString::fromLatin1(text));
}
}

TEST_F(ProbCalcPageTest, EachTagsButtonAndMenuItemGiveTheSameLabels)
{
    // Tables and launcher are declared before the form, so they exist while it is built and are
    // destroyed after it.
    fixture::FixtureTables tables;
    RecordingLauncher launcher;
    TForm1 form;
    ProbCalcView* view = form.probCalcPage()->view();
    // This array, the buttons and the shownBy list run in parallel: one index stands for one
    // calculation.
    const Cmd items[] = {Cmd::FactorialN1, Cmd::CombinationofNtakenR1, Cmd::Probability1,
                         Cmd::ProbabilitywithStandardNumbers1};
    const Cmd buttons[] = {Cmd::FactorialButton, Cmd::CombinationButton, Cmd::ProbabilityButton,
                           Cmd::StandardProbButton};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PageControl1()->setCurrentWidget(form.probCalcPage());
    setInputs(*view, {{N, "49"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "8"}});

    const CalcResult shownBy[] = {CalcResult::NFactResult, CalcResult::ResultLab, CalcResult::ProbLab,
                                  CalcResult::VtakenRmS};
    for (int i = 0; i < 4; ++i) {
        // Cleared before both runs, so neither can pass on texts left by the one before.
        view->calculator().ClearCalcResults();
        form.command(items[i])->trigger();
        const QStringList byMenu = allResults(*view);
        // Without this, a menu item and a button that both did nothing would count as equal.
        EXPECT_FALSE(view->resultText(shownBy[i]).isEmpty()) << i;
        if (i == 0) {
            EXPECT_TRUE(view->resultText(CalcResult::NFactResult).startsWith(QStringLiteral("49 Factorial is 608,281,864,034")));
        }

        view->calculator().ClearCalcResults();
        // Opened by hand, so that its being hidden after the click can be put down to the
        // calculation.
        view->pad(N)->show();
        QToolButton* button = form.toolButton(buttons[i]);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << i;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(allResults(*view), byMenu) << i;
        EXPECT_TRUE(view->pad(N)->isHidden()) << "a calculation hides the pads";
    }
    EXPECT_TRUE(prompt.messageTexts().isEmpty()) << prompt.messageTexts().join('|').toStdString();
}

TEST_F(ProbCalcPageTest, AClickOutsideTheEditsClosesTheOpenPadAndChecksIt)
{
    ShownView shown;
    ProbCalcView& v = *shown.view;
    QTest::mouseClick(v.edit(N), Qt::LeftButton);
    TTenNumPanel* pad = v.pad(N);
    ASSERT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->size(), QSize(100, 100));
    EXPECT_TRUE(v.rect().contains(pad->geometry()));
    // The edit's lower border is mapped into the view's coordinates, the ones the pad's y is given
    // in.
    EXPECT_GE(pad->y(), v.edit(N)->mapTo(&v, QPoint(0, v.edit(N)->height())).y());   // under its edit
    clickPadButton(pad, 1);
    clickPadButton(pad, 2);
    EXPECT_EQ(v.edit(N)->text(), QStringLiteral("12"));
    // Pad digits just fill the edit; nothing is calculated until the pad is closed or Enter is
    // pressed.
    EXPECT_TRUE(v.resultText(CalcResult::NFactResult).isEmpty());

    // Places beside the edits: a caption, the page itself, a result line, the choice of A, the mode tabs.
    QTabBar tabs;
    // The tab bar lies outside the view, so the view has to be told to watch it for presses.
    v.closePadsOnMouseDown(&tabs);
    const QList<QWidget*> outside{v.findChild<QLabel*>(QStringLiteral("Label4")), &v, v.resultWidget(CalcResult::DetailLab),
                                  v.GroupBox1, &tabs};
    int n = 12;
    for (QWidget* where : outside) {
        ASSERT_NE(where, nullptr);
        // The number grows with each place, from 12 to 16, so a result left over from the place
        // before can't pass for a new one.
        v.edit(N)->setText(QString::number(n));
        v.edit(N)->clearFocus();
        pad->show();
        QWidget* target = where;
        // A scroll area gets its mouse events on its viewport, so the press has to be sent there.
        if (auto* text = qobject_cast<QAbstractScrollArea*>(where))
            target = text->viewport();
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(2, 2));
        if (where == &tabs)
            QTest::qWait(5);   // the mode tabs take the press first, the check follows
        EXPECT_TRUE(pad->isHidden()) << where->objectName().toStdString();
        EXPECT_TRUE(v.resultText(CalcResult::NFactResult).startsWith(QString::number(n) + " Factorial is "))
            << where->objectName().toStdString();
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(2, 2));
        ++n;
    }

    // A second open pad is left alone: only the first open one (in input order) is checked.
    setInputs(v, {{N, "5"}, {R, "6"}});
    v.pad(R)->show();
    QTest::mousePress(&v, Qt::LeftButton, {}, QPoint(2, v.height() - 2));
    EXPECT_TRUE(v.pad(R)->isHidden());
    ASSERT_EQ(prompt.messageTexts().size(), 1);
    EXPECT_TRUE(prompt.messageTexts()[0].startsWith(QStringLiteral("R can not be larger than N ")));
    // R was 6 with N at 5: besides the message, the box is corrected to the largest R allowed,
    // which is N.
    EXPECT_EQ(v.edit(R)->text(), QStringLiteral("5"));
}

TEST_F(ProbCalcPageTest, EnterOnAPadChecksItsInputAndTheChoiceOfARecalculates)
{
    ShownView shown;
    ProbCalcView& v = *shown.view;
    setInputs(v, {{N, "49"}, {R, "6"}, {A, "10"}});
    QTest::mouseClick(v.edit(B), Qt::LeftButton);
    TTenNumPanel* pad = v.pad(B);
    ASSERT_TRUE(pad->isVisible());
    clickPadButton(pad, 6);
    clickPadButton(pad, TenNumPanelModel::EnterButton);
    EXPECT_TRUE(pad->isHidden());
    EXPECT_TRUE(v.ProbHitLabel->isVisible());
    // Ten numbers give C(10,6) = 210 tickets of six; if six of the ten are hit, C(6,4) x C(4,2) =
    // 15 x 6 = 90 of them have exactly four hits.
    EXPECT_TRUE(v.resultText(CalcResult::DetailLab).contains(QStringLiteral("in  210   combination(s)")));
    EXPECT_TRUE(v.resultText(CalcResult::DetailLab).contains(QStringLiteral("90  winning ticket(s) of  4 hits")));

    // The choice recalculates by itself, without Enter; the answer drops to one combination and so
    // to a single line.
    QTest::mouseClick(v.rdoNumDrawn, Qt::LeftButton);
    EXPECT_TRUE(v.resultText(CalcResult::DetailLab).contains(QStringLiteral("in  1   combination(s)")));
    EXPECT_FALSE(v.resultText(CalcResult::DetailLab).contains('\n'));

    // An emptied input clears the results and hides the heading of the odds.
    v.edit(B)->setFocus();
    v.edit(B)->clear();
    // Tab leaves the edit, which commits the emptied box; an empty value counts as nothing to
    // calculate and brings no message.
    QTest::keyClick(v.edit(B), Qt::Key_Tab);
    EXPECT_TRUE(v.resultText(CalcResult::ProbLab).isEmpty());
    EXPECT_FALSE(v.ProbHitLabel->isVisible());
    EXPECT_TRUE(prompt.messageTexts().isEmpty());
}

TEST_F(ProbCalcPageTest, TheEditsTakeDigitsOnly)
{
    ShownView shown;
    ProbCalcView& v = *shown.view;
    QLineEdit* n = v.edit(N);
    n->setFocus();
    // The leading zero is dropped silently, without a beep, unlike the characters refused below.
    QTest::keyClicks(n, QStringLiteral("07"));
    EXPECT_EQ(n->text(), QStringLiteral("7"));
    EXPECT_EQ(prompt.beeps(), 0);
    QTest::keyClicks(n, QStringLiteral("a!-="));
    EXPECT_EQ(n->text(), QStringLiteral("7"));
    EXPECT_EQ(prompt.beeps(), 4);
    QTest::keyClicks(n, QStringLiteral("123"));
    // The box holds "7" and has room for three digits: 1 and 2 go in, 3 is refused with the fifth
    // beep.
    EXPECT_EQ(n->text(), QStringLiteral("712"));
    EXPECT_EQ(prompt.beeps(), 5);   // a fourth digit
    n->selectAll();
    QTest::keyClicks(n, QStringLiteral("1"));
    EXPECT_EQ(n->text(), QStringLiteral("1"));   // typed over the selection

    // Enter commits: N above 170 is refused and corrected.
    n->setText(QStringLiteral("171"));
    QTest::keyClick(n, Qt::Key_Return);
    EXPECT_EQ(n->text(), QStringLiteral("170"));
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("N can not be greater than 170 !")});
    EXPECT_TRUE(v.pad(N)->isHidden());
}

TEST_F(ProbCalcPageTest, ThePageAtEverySizeShowsEverythingWhole)
{
    fixture::FixtureTables tables;
    RecordingLauncher launcher;
    TForm1 form;
    ProbCalcView* view = form.probCalcPage()->view();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PageControl1()->setCurrentWidget(form.probCalcPage());
    // 170 is the largest N accepted, and its factorial has 307 digits.
    setInputs(*view, {{N, "170"}, {R, "6"}, {A, "10"}, {B, "6"}, {S, "2"}, {V, "8"}});
    view->CalculateProbabilty(1);
    view->CalculateProbabilty(3);
    view->edit(N)->setText(QStringLiteral("49"));
    view->CalculateProbabilty(4);
    // Shown by hand so that the heading takes its room in the layouts measured below.
    view->ProbHitLabel->show();

    for (const QSize size : {QSize(640, 480), QSize(800, 580), QSize(1280, 1000)}) {
        form.resize(size);
        QTest::qWait(20);
        QWidget* page = form.probCalcPage();
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        ui_checks::expectReadable(*page, {}, tag.toStdString());
        // A window can't be made narrower than its contents' minimum, so a page that needs more
        // room would show up as a wider form.
        EXPECT_LE(form.width(), size.width()) << "the page widened the window";
        // 170! wraps inside the page.
        EXPECT_LE(view->resultWidget(CalcResult::NFactResult)->width(), page->width());
        form.grab().save(TestEnv::outputFolder() + QStringLiteral("probcalc-page-") + tag + QStringLiteral(".png"));
    }

    form.resize(800, 580);
    QTest::qWait(20);
    QTest::mouseClick(view->edit(A), Qt::LeftButton);
    ASSERT_TRUE(view->pad(A)->isVisible());
    EXPECT_TRUE(view->rect().contains(view->pad(A)->geometry()));
    EXPECT_FALSE(view->pad(A)->geometry().intersects(view->edit(A)->geometry()));
    form.grab().save(TestEnv::outputFolder() + QStringLiteral("probcalc-page-pad.png"));
    form.PageControl1()->setCurrentIndex(0);
    view->HideCalcPanels();
    // isHidden() tells the pad's own state; isVisible() would be false here in any case, as the
    // page is no longer the current one.
    EXPECT_TRUE(view->pad(A)->isHidden());
}

// The results always stand for the values in the boxes: a refused value, a value typed over a computed one and
// a value the calculator corrects leave no result of another value; a message of the check on a press on the
// mode tabs comes after the tabs have taken the press.
TEST_F(ProbCalcPageTest, ResultsAlwaysMatchTheBoxesShown)
{
    ShownView shown;
    ProbCalcView& v = *shown.view;
    // An empty result passes, since showing nothing is never wrong; a filled one has to begin with
    // the numbers now in the boxes.
    auto expectResultsMatchBoxes = [&v](const char* step) {
        const QString n = v.edit(N)->text();
        const QString r = v.edit(R)->text();
        const QString fact = v.resultText(CalcResult::NFactResult);
        if (!fact.isEmpty()) {
            EXPECT_TRUE(fact.startsWith(n + QStringLiteral(" Factorial is "))) << step << ": " << fact.toStdString();
        }
        const QString taken = v.resultText(CalcResult::ResultLab);
        if (!taken.isEmpty()) {
            EXPECT_TRUE(taken.startsWith(n + QStringLiteral(" taken ") + r)) << step << ": " << taken.toStdString();
        }
    };
    setInputs(v, {{N, "49"}, {R, "6"}});
    v.CalculateProbabilty(1);
    v.CalculateProbabilty(2);
    ASSERT_TRUE(v.resultText(CalcResult::ResultLab).startsWith(QStringLiteral("49 taken 6")));
    expectResultsMatchBoxes("49 taken 6");

    // 999 refused: the box is corrected, nothing of 49 stays.
    QLineEdit* n = v.edit(N);
    n->setFocus();
    n->selectAll();
    QTest::keyClicks(n, QStringLiteral("999"));
    QTest::keyClick(n, Qt::Key_Return);
    EXPECT_EQ(n->text(), QStringLiteral("170"));
    EXPECT_FALSE(v.resultText(CalcResult::ResultLab).startsWith(QStringLiteral("49 ")));
    expectResultsMatchBoxes("999 refused");

    // 0: no result of 170, a value not in the box.
    n->selectAll();
    QTest::keyClicks(n, QStringLiteral("0"));
    // Checked before Enter as well: typing alone must already remove results of the former value.
    expectResultsMatchBoxes("0 typed");
    QTest::keyClick(n, Qt::Key_Return);
    EXPECT_FALSE(v.resultText(CalcResult::ResultLab).startsWith(QStringLiteral("170 ")))
        << v.resultText(CalcResult::ResultLab).toStdString();
    expectResultsMatchBoxes("0 entered");

    // A value typed beside a result clears it at once.
    setInputs(v, {{N, "10"}, {R, "3"}});
    v.CalculateProbabilty(2);
    ASSERT_TRUE(v.resultText(CalcResult::ResultLab).startsWith(QStringLiteral("10 taken 3")));
    // N is unchanged and nothing is committed, yet "10 taken 3" has to go as soon as R reads 4.
    v.edit(R)->setText(QStringLiteral("4"));
    EXPECT_TRUE(v.resultText(CalcResult::ResultLab).isEmpty());

    // A pad left open on a refused value and a press on the mode tabs: the tabs take the press, the message
    // follows.
    QTabBar tabs;
    tabs.addTab(QStringLiteral("Analysis"));
    tabs.addTab(QStringLiteral("Probability Calculator"));
    // The second tab is made current, so the click on the first one has a visible effect to check.
    tabs.setCurrentIndex(1);
    tabs.show();
    v.closePadsOnMouseDown(&tabs);
    // The refused values above have left messages, and exactly one new message is counted below.
    prompt.clear();
    setInputs(v, {{N, "5"}, {R, "9"}});
    v.pad(R)->show();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
    // Checked before the event loop runs again: the tab has changed and the pad is closed, while
    // the message may follow only during the wait, so it can't swallow the click.
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_TRUE(v.pad(R)->isHidden());
    QTest::qWait(5);
    ASSERT_EQ(prompt.messageTexts().size(), 1);
    EXPECT_TRUE(prompt.messageTexts()[0].startsWith(QStringLiteral("R can not be larger than N ")));
    expectResultsMatchBoxes("after the tabs");
}
