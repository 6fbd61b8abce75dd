// The thorough statistical analysis through the real window: the rows it tests, its refusals, its cancel by a
// second click or by closing the window, and the question of the statistical-hits chart; the hits against the
// top graphs on the Performance page; Refresh Graphs and the option dialogs.
#include "analysis_fixture.h"
#include "ModalDialogs.h"

#include "analysis/DrawFilter.h"
#include "analysis/ThoroughAnalysis.h"
#include "analysis/ui/AskRefreshDlg.h"
#include "analysis/ui/FilterDlg.h"
#include "analysis/ui/FrmGrpOptions.h"
#include "analysis/ui/FrmPriority.h"
#include "analysis/ui/FrmTopMax.h"
#include "common/DrawWording.h"
#include "common/NumbersText.h"
#include "data/GameSession.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/ToolBarPanel.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "mainwindow/ui/performance/PerformanceChart.h"

#include <QChart>
#include <QCheckBox>
#include <QPieSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <optional>

using namespace analysis_test;

namespace {
QString storedRatio(const QString& game, int k)
{
    RegSettings reg;
    return reg.ReadString(GameSection(game), GraphNames[size_t(k)], QStringLiteral("NoVal"));
}

// What the window showed whenever a question was asked.
class AskWatcher final : public UserPrompt {
public:
    AskWatcher(UserPrompt& inner, std::function<QString()> state) : inner_(inner), state_(std::move(state))
    {
        previous_ = SetPrompt(this);
    }
    ~AskWatcher() override { SetPrompt(previous_); }
    MsgButton ask(MsgKind k, const QString& c, const QString& t, MsgButtons b, MsgButton d) override
    {
        seen << state_();
        return inner_.ask(k, c, t, b, d);
    }
    void message(MsgKind k, const QString& c, const QString& t) override { inner_.message(k, c, t); }
    bool inputQuery(const QString& c, const QString& l, QString& v) override { return inner_.inputQuery(c, l, v); }
    int chooseItem(const QString& c, const QString& l, const QStringList& i, int n) override
    {
        return inner_.chooseItem(c, l, i, n);
    }
    QString openFileName(const FileDialogRequest& r) override { return inner_.openFileName(r); }
    QString saveFileName(const FileDialogRequest& r) override { return inner_.saveFileName(r); }
    QString existingFolder(const QString& c, const QString& f) override { return inner_.existingFolder(c, f); }
    void beep() override { inner_.beep(); }

    QStringList seen;

private:
    UserPrompt& inner_;
    std::function<QString()> state_;
    UserPrompt* previous_ = nullptr;
};

}

// Five draws test rows 4 and 5; a hundred with DrawsToAnalyze 50 rows 53 to 100. Each tested draw goes to the
// combination table while the run goes on; at the end the gauge is gone, the table empty, the commands back
// and the ratios stored as shares of the tested draws' numbers.
TEST_F(AnalysisWindow, TheThoroughAnalysisTestsTheRowsAfterItsWindow)
{
    struct Case {
        const char* game;
        int recent;   // the draw filter's most recent N (0: all draws)
        int firstRow, lastRow;   // rows of the filter's range
    };
    const Case cases[] = {{"Five", 0, 4, 5}, {"Hundred", 0, 53, 100}, {"Hundred", 30, 17, 30}};
    for (const Case& c : cases) {
        const QString game = QString::fromLatin1(c.game);
        SCOPED_TRACE(testing::Message() << c.game << " " << c.recent);
        open(game);
        // The draw filter as the user sets it in the range dialog; the window applies it whenever the draws
        // table was opened anew.
        DrawFilter filter;
        if (c.recent > 0) {
            filter.kind = DrawFilter::Kind::Recent;
            filter.recentCount = c.recent;
        }
        form->drawMaintenance()->FilterDlg()->ApplyStoredFilter(filter);
        std::vector<std::vector<int>> appended;
        const auto recorder = QObject::connect(&comb(), &Table::afterPost, [&] {
            appended.push_back(ParseNumberList(comb().FieldByName(QStringLiteral("COMBS")).AsString()).toVector());
        });
        prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?\r\nThis may take a few minutes !"), mbYes);
        command(Cmd::tbThoroughAnalysis)->trigger();
        ASSERT_TRUE(mode()->ThoroughRunning());
        EXPECT_TRUE(CurrentGame.AnalysisRunning);
        EXPECT_TRUE(chart()->GaugeBar1()->isVisible());
        EXPECT_EQ(chart()->GaugeBar1()->maximum(), c.lastRow - c.firstRow + 1);
        // The gauge lies below the chart's foot text, never on it.
        if (!chart()->FootText().isEmpty()) {
            EXPECT_FALSE(chart()->GaugeBar1()->geometry().intersects(chart()->footRect()));
        }
        EXPECT_FALSE(command(Cmd::File1)->isEnabled());
        EXPECT_FALSE(command(Cmd::tbPair)->isEnabled());
        ASSERT_TRUE(waitFor([this] { return !mode()->ThoroughRunning(); }));
        QObject::disconnect(recorder);

        ASSERT_EQ(int(appended.size()), c.lastRow - c.firstRow + 1);
        Table& draws = *module->TblGame;
        for (int row = c.firstRow; row <= c.lastRow; ++row) {
            draws.SetRecNo(row);
            EXPECT_EQ(appended[size_t(row - c.firstRow)],
                      ParseNumberList(draws.FieldByName(QStringLiteral("DRAW")).AsString()).toVector())
                << row;
        }
        EXPECT_FALSE(chart()->GaugeBar1()->isVisible());
        EXPECT_EQ(comb().RecordCount(), 0);
        EXPECT_TRUE(command(Cmd::File1)->isEnabled());
        EXPECT_TRUE(command(Cmd::tbPair)->isEnabled());
        EXPECT_TRUE(command(Cmd::tbCheckPerf)->isChecked());   // the performance hits, as before the run
        EXPECT_FALSE(CurrentGame.AnalysisRunning);
        EXPECT_TRUE(panel()->Picks().IsEmpty());
        const int tested = c.lastRow - c.firstRow + 1;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(storedRatio(game, k), QString::asprintf("%5.4f", TopGraphHits[size_t(k)] / (6.0 * tested))) << k;
        // The graphs were analysed again over every draw of the range.
        EXPECT_EQ(CurrentGame.DrawCount, c.lastRow);
        CurrentGame.RecentFilterOn = false;
    }
}

TEST_F(AnalysisWindow, TheThoroughAnalysisIsRefusedWhenItCannotRun)
{
    struct Case {
        const char* game;
        std::optional<JobRegistry::Kind> running;
        QString message;
    };
    const Case cases[] = {
        {"Four", std::nullopt,
         QStringLiteral("There must be at least 5 draw") + DrawWordSuffix + "s in the database to run the Statistical Analysis"},
        {"Lotto 6", JobRegistry::Kind::Groupings, "Please, wait until the calculation of the groups is done!"},
        {"Lotto 6", JobRegistry::Kind::Combinations, "Please, wait until the combinations are done!"},
        {"Lotto 6", JobRegistry::Kind::Abbreviated, "Please, wait until the combinations are done!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        open(QString::fromLatin1(c.game));
        const int job = c.running ? JobRegistry::instance().add(*c.running, QStringLiteral("test job"), {}) : 0;
        prompt.clear();
        command(Cmd::tbThoroughAnalysis)->trigger();
        EXPECT_FALSE(mode()->ThoroughRunning());
        EXPECT_EQ(prompt.beeps(), 1);
        EXPECT_EQ(prompt.messageTexts(), QStringList{c.message});
        EXPECT_TRUE(prompt.askedTexts().isEmpty());
        EXPECT_EQ(storedRatio(QString::fromLatin1(c.game), 0), QStringLiteral("NoVal"));
        if (job)
            JobRegistry::instance().finish(job);
    }
}

TEST_F(AnalysisWindow, ASecondClickCancelsTheRunWhichStillSavesItsRatios)
{
    open(QStringLiteral("Long"));
    prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?"), mbYes);
    command(Cmd::tbThoroughAnalysis)->trigger();
    ASSERT_EQ(mode()->thorough()->Total(), 298);
    ASSERT_TRUE(waitFor([this] { return mode()->thorough()->Done() >= 3; }));
    // Refresh Graphs would analyse other windows meanwhile: it waits for the run.
    int analyses = 0;
    QObject::connect(&GameSession::instance(), &GameSession::analysisDone, form.get(), [&] { ++analyses; });
    command(Cmd::mnRefreshGraphs)->trigger();
    EXPECT_EQ(analyses, 0);

    // No goes on, Yes stops after the step in hand.
    prompt.expectAsk(QStringLiteral("Cancel Thorough Analysis ?"), mbNo);
    command(Cmd::mnThoroughAnalysis)->trigger();
    EXPECT_TRUE(mode()->ThoroughRunning());
    prompt.expectAsk(QStringLiteral("Cancel Thorough Analysis ?"), mbYes);
    command(Cmd::tbThoroughAnalysis)->trigger();
    ASSERT_TRUE(waitFor([this] { return !mode()->ThoroughRunning(); }));
    const int done = mode()->thorough()->Done();
    EXPECT_LT(done, 298);

    EXPECT_FALSE(chart()->GaugeBar1()->isVisible());
    EXPECT_EQ(comb().RecordCount(), 0);
    for (Cmd id : {Cmd::File1, Cmd::View1, Cmd::MnResetPairs, Cmd::MnPair, Cmd::tbPair, Cmd::tbAnyPair})
        EXPECT_TRUE(command(id)->isEnabled()) << CommandName(id).toStdString();
    EXPECT_TRUE(form->performancePage()->toolBar()->isEnabled());
    EXPECT_FALSE(CurrentGame.AnalysisRunning);
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::ThoroughAnalysis));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(storedRatio(QStringLiteral("Long"), k), QString::asprintf("%5.4f", TopGraphHits[size_t(k)] / (6.0 * done)))
            << k;
    EXPECT_EQ(CurrentGame.DrawCount, 400);
    EXPECT_EQ(analyses, 1);   // the graphs of every draw, once the run ended
}

// While the back-test goes on, the status bar's draw count says how many of the game's draws it has analysed,
// never a smaller count alone as if the game had no more; at the end it is the game's count again.
TEST_F(AnalysisWindow, TheStatusBarCountsTheDrawsAnalysedOfTheGamesWhileTheRunGoesOn)
{
    open(QStringLiteral("Long"));
    const QString all = DrawCountText(400);
    EXPECT_EQ(form->statusText(1), all);
    prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?"), mbYes);
    command(Cmd::tbThoroughAnalysis)->trigger();
    QStringList seen;
    ASSERT_TRUE(waitFor([&] {
        const QString text = form->statusText(1);
        if (seen.isEmpty() || seen.last() != text)
            seen << text;
        return !mode()->ThoroughRunning();
    }));
    const QRegularExpression during(QStringLiteral("^(\\d+) of ") + QRegularExpression::escape(all) + '$');
    int counts = 0;
    for (const QString& text : seen) {
        if (text == all)
            continue;
        const QRegularExpressionMatch m = during.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        EXPECT_GE(m.captured(1).toInt(), 100);
        EXPECT_LT(m.captured(1).toInt(), 400);
        ++counts;
    }
    EXPECT_GE(counts, 1) << seen.join('|').toStdString();
    EXPECT_EQ(form->statusText(1), all);
}

TEST_F(AnalysisWindow, ClosingTheWindowAsksAndStopsTheRun)
{
    JobRegistry::instance().setPatience(3000);
    open(QStringLiteral("Long"));
    prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?"), mbYes);
    command(Cmd::tbThoroughAnalysis)->trigger();
    ASSERT_TRUE(waitFor([this] { return mode()->thorough()->Done() >= 2; }));

    prompt.expectAsk(QStringLiteral("Cancel Thorough Analysis?"), mbNo);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(mode()->ThoroughRunning());

    prompt.expectAsk(QStringLiteral("Cancel Thorough Analysis?"), mbYes);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(JobRegistry::instance().anyRunning()) << JobRegistry::instance().runningNames().join(", ").toStdString();
    EXPECT_TRUE(prompt.messageTexts().isEmpty()) << prompt.messageTexts().join('\n').toStdString();
    EXPECT_NE(storedRatio(QStringLiteral("Long"), 0), QStringLiteral("NoVal"));
}

// The statistical-hits chart of a game never analysed asks; Yes runs the analysis once the chart has switched.
TEST_F(AnalysisWindow, TheNeverRunQuestionStartsTheRunAfterTheChartSwitch)
{
    open(QStringLiteral("Hundred"));
    AskWatcher watcher(prompt, [this] {
        return QStringLiteral("%1 %2 %3")
            .arg(chart()->ShownIndex())
            .arg(command(Cmd::HitsFromGraphs1)->isChecked())
            .arg(mode()->ThoroughRunning());
    });
    prompt.expectAsk(QStringLiteral("Thorough Statistical Analysis was never run !"), mbYes);
    prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?"), mbYes);
    bool ended = false;
    QObject::connect(mode(), &AnalysisMode::thoroughEnded, mode(), [&ended] { ended = true; });
    command(Cmd::HitsFromGraphs1)->trigger();
    EXPECT_FALSE(mode()->ThoroughRunning());
    ASSERT_TRUE(waitFor([&ended] { return ended; }));
    // Both questions with the pie shown and chosen; the run started only after the command had returned.
    EXPECT_EQ(watcher.seen, (QStringList{"8 1 0", "8 1 0"}));
    EXPECT_EQ(chart()->ShownIndex(), 8);
    ASSERT_EQ(chart()->PointCount(), 7);
    EXPECT_TRUE(chart()->ScrollBar1()->isVisible());
    EXPECT_TRUE(command(Cmd::tbPrintGraph)->isEnabled());
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(QString::asprintf("%5.4f", Chart1Series[8].Point(k).value), storedRatio(QStringLiteral("Hundred"), k));

    // Shown again later, the stored ratios are read without a question.
    command(Cmd::Histogram1)->trigger();
    command(Cmd::tbGraphHits)->trigger();
    EXPECT_EQ(chart()->PointCount(), 7);
}

// A question inside a step (a wrong number in the draws) runs an event loop, as a message box does: the run
// waits for the answer instead of starting its next step meanwhile.
TEST_F(AnalysisWindow, AQuestionInsideAStepHoldsTheRun)
{
    {
        Table draws;
        draws.SetFileName(fixture::DrawFile(QStringLiteral("Five")));
        draws.Open();
        draws.SetRecNo(2);
        draws.Edit();
        draws.FieldByName(QStringLiteral("DRAW")).SetAsString(QStringLiteral("01,02,03,04,05,50"));
        draws.Post();
        draws.SaveToFile();
    }
    prompt.expectOpenFile(fixture::DrawFile(QStringLiteral("Five")));
    prompt.expectAsk(QStringLiteral("There is a wrong number in the database of draws!"), mbYes);
    command(Cmd::Open1)->trigger();
    ASSERT_TRUE(CurrentGame.GameLoaded);
    ASSERT_TRUE(waitFor([] { return !CurrentGame.GroupingRunning; }));
    QList<int> doneAround;
    AskWatcher watcher(prompt, [this, &doneAround] {
        const int before = mode()->thorough() ? mode()->thorough()->Done() : -1;
        spinFor(100);
        doneAround << before << (mode()->thorough() ? mode()->thorough()->Done() : -1);
        return QString();
    });
    prompt.expectAsk(QStringLiteral("Run Thorough Statistical Analysis?"), mbYes);
    prompt.expectAsk(QStringLiteral("There is a wrong number in the database of draws!"), mbYesToAll);
    command(Cmd::tbThoroughAnalysis)->trigger();
    ASSERT_TRUE(waitFor([this] { return !mode()->ThoroughRunning(); }));
    EXPECT_EQ(mode()->thorough()->Done(), 2);
    // The second question came in the first step; nothing stepped while it was open.
    ASSERT_EQ(doneAround.size(), 4);
    EXPECT_EQ(doneAround[2], 0);
    EXPECT_EQ(doneAround[3], 0);
}

TEST_F(AnalysisWindow, HitsAgainstTheTopGraphsAsPieOrBars)
{
    open(QStringLiteral("Lotto 6"));
    command(Cmd::mnModePerformance)->trigger();
    // Two of the hot numbers and one that stands in no list.
    TSmallIntArray picks;
    picks.Add(TopHotList[0]);
    picks.Add(TopHotList[1]);
    panel()->SetPicks(picks);
    PerformanceChart* chart2 = form->completeSystems()->Chart2();
    auto* scrollBar2 = qobject_cast<QScrollBar*>(form->control(FormControl::ScrollBar2));
    ASSERT_NE(scrollBar2, nullptr);

    ASSERT_TRUE(command(Cmd::tbGraphHit2)->isEnabled());
    command(Cmd::tbGraphHit2)->trigger();
    EXPECT_EQ(chart2->ShownIndex(), 1);
    EXPECT_TRUE(command(Cmd::tbGraphHit2)->isChecked());
    EXPECT_FALSE(command(Cmd::tbCheckPerf)->isChecked());
    ASSERT_GT(Chart2Series[1].Count(), 0);
    EXPECT_EQ(Chart2Series[1].Point(0).label.endsWith(QStringLiteral(":Hot")), true);
    auto* pie = qobject_cast<QPieSeries*>(chart2->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->count(), Chart2Series[1].Count());
    EXPECT_TRUE(scrollBar2->isVisible());
    EXPECT_TRUE(command(Cmd::tbPrintPerfGraph)->isEnabled());
    EXPECT_EQ(chart2->chart()->title(), QStringLiteral("Hits Against Top Graphs"));
    EXPECT_EQ(chart2->toolTip(), QStringLiteral("Chart displays hits of standard numbers against the Top Graphs"));
    scrollBar2->setValue(45);
    EXPECT_EQ(pie->pieStartAngle(), 45);
    spinFor(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui_checks::expectReadable(*chart2);
    ui_checks::save(*chart2, QStringLiteral("performance-hits-pie.png"));

    // As bars: no rotation bar; the foot follows "Any Number in Hit Chart".
    command(Cmd::mnViewasBar)->trigger();
    EXPECT_EQ(chart2->ShownIndex(), 2);
    EXPECT_FALSE(scrollBar2->isVisible());
    spinFor(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui_checks::save(*chart2, QStringLiteral("performance-hits-bars.png"));
    EXPECT_EQ(chart2->toolTip(), QStringLiteral("Standard Numbers picked against the Top graphs"));
    command(Cmd::mnAnyNumChart)->trigger();
    ASSERT_TRUE(command(Cmd::mnAnyNumChart)->isChecked());
    EXPECT_EQ(chart2->ShownIndex(), 2);
    EXPECT_EQ(chart2->toolTip(), QStringLiteral("All numbers selected against the Top Graphs"));
    // The hits button draws bars while "Bar Graph" is chosen.
    command(Cmd::tbGraphHit2)->trigger();
    EXPECT_EQ(chart2->ShownIndex(), 2);

    // The performance hits hide the rotation bar; "Pie Chart" draws the pie again.
    command(Cmd::mnViewasPie)->trigger();
    EXPECT_EQ(chart2->ShownIndex(), 1);
    EXPECT_TRUE(scrollBar2->isVisible());
    command(Cmd::tbCheckPerf)->trigger();
    EXPECT_EQ(chart2->ShownIndex(), 0);
    EXPECT_FALSE(scrollBar2->isVisible());
}

TEST_F(AnalysisWindow, RefreshGraphsAnalysesAgainAndKeepsTheChart)
{
    open(QStringLiteral("Lotto 6"));
    command(Cmd::TopTenCold1)->trigger();
    int analyses = 0;
    int viewRefreshes = 0;
    QObject::connect(&GameSession::instance(), &GameSession::analysisDone, form.get(), [&] { ++analyses; });
    QObject::connect(form.get(), &TForm1::drawsViewRefresh, form.get(), [&] { ++viewRefreshes; });
    Chart1Series[3].Clear();
    form->setStatusText(1, QString());
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(viewRefreshes, 1);
    EXPECT_EQ(chart()->ShownIndex(), 3);
    EXPECT_EQ(chart()->PointCount(), 7);
    EXPECT_EQ(form->statusText(1), QStringLiteral("30 draw") + DrawWordSuffix + QStringLiteral("s"));   // as every path words it
    EXPECT_TRUE(command(Cmd::TopTenCold1)->isChecked());
    // The groupings ran again with the analysis.
    ASSERT_TRUE(waitFor([this] { return !mode()->groupings()->IsRunning(); }));
    EXPECT_EQ(mode()->groupingsPanel()->groupModel()->drawRows(), 30);
}

TEST_F(AnalysisWindow, TheOptionDialogsRefreshTheGraphs)
{
    open(QStringLiteral("Lotto 6"));
    command(Cmd::TopTenCold1)->trigger();
    int analyses = 0;
    QObject::connect(&GameSession::instance(), &GameSession::analysisDone, form.get(), [&] { ++analyses; });

    // A new top-list size: the graphs again, the histogram chosen, the captions with the size.
    {
        test_support::ModalAnswer<TFrmTopMax> answer([](TFrmTopMax& d) {
            d.SpEdTopMax->setValue(4);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        command(Cmd::TopGraphsMaxNumbers1)->trigger();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(TopMax, 4);
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(chart()->ShownIndex(), 0);
    EXPECT_TRUE(command(Cmd::Histogram1)->isChecked());
    EXPECT_TRUE(command(Cmd::tbHistogram)->isChecked());
    EXPECT_EQ(command(Cmd::TopTenHot1)->text(), QStringLiteral("&Top 4 Hot"));
    EXPECT_EQ(command(Cmd::mnAnyPair)->text(), QStringLiteral("Top 4 Sets of 5"));
    EXPECT_EQ(Chart1Series[2].Count(), 4);

    // Priorities stored: the graphs again.
    {
        test_support::ModalAnswer<TFrmPriority> answer([](TFrmPriority& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
        command(Cmd::mnPriority)->trigger();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(analyses, 2);

    // Other groups: the graphs and the groupings again.
    {
        test_support::ModalAnswer<TFrmGrpOptions> answer([](TFrmGrpOptions& d) {
            d.spedNoGroups->setValue(3);
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        command(Cmd::mnGrpOptions)->trigger();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(analyses, 3);
    ASSERT_TRUE(waitFor([this] { return !mode()->groupings()->IsRunning(); }));
    EXPECT_EQ(mode()->groupingsPanel()->groupModel()->drawRows(), 30);

    // The refresh rule is the dialog's own: "Always refresh" sets it.
    {
        test_support::ModalAnswer<TAskRefreshDlg> answer([](TAskRefreshDlg& d) {
            d.CboxRefresh->setChecked(true);
            QTest::mouseClick(d.YesBtn, Qt::LeftButton);
        });
        command(Cmd::mnRefreshOptions)->trigger();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(CurrentGame.DrawRefresh, 1);
    EXPECT_EQ(analyses, 3);
}
