// The files of the hit reports as a person meets them: the open dialog lists the game's reports, a damaged report
// is refused with a message, and what a killed run left is cleared away.
#include "../HitReportFixture.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "common/DrawWording.h"
#include "common/platform/ui/QtPrompt.h"
#include "wheels/HitCriteria.h"
#include "wheels/ui/FrmReport.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/HitsChart.h"
#include "wheels/ui/MatchesDlg.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace hits_test;

namespace {

class ReportFiles : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        DrawWordSuffix = QStringLiteral("ing");
        WinningCriteria() = HitCriteria::Defaults(6);
        folder = TestEnv::home() + QStringLiteral("ReportBase/");
        CurrentGame.ReportFolder = folder;
        QDir().mkpath(folder);
        reports = std::make_unique<TFrmReport>(*module);
    }
    void TearDown() override
    {
        reports.reset();
        tab.reset();
        criteria.reset();
        ModuleTest::TearDown();
    }

    // A report as a run writes it: the totals row and one row per draw, `cells` the 0..6 hit cells of each.
    void writeReport(const QString& name, const QList<QStringList>& cells)
    {
        Table report;
        DefineHitReport(report, 6, 11);
        for (int r = 0; r < cells.size(); ++r) {
            report.Append();
            report.Fields(0).SetAsString(r == 0 ? TotalHitsText : QStringLiteral("01/%1/2020").arg(r, 2, 10, QLatin1Char('0')));
            for (int k = 0; k < cells[r].size(); ++k)
                report.Fields(k + 1).SetAsString(cells[r][k]);
            report.Post();
        }
        report.SaveToFile(folder + name);
    }
    // What a run killed after it started leaves: its empty report and the lock of a process that is gone.
    void leaveKilledRun(const QString& name)
    {
        writeReport(name, {});
        const QString lockFile = folder + name + QStringLiteral(".lock");
        {
            QLockFile lock(lockFile);
            ASSERT_TRUE(lock.tryLock(0));
            QFile f(lockFile);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray contents = f.readAll();
            f.close();
            contents.replace(0, contents.indexOf('\n'), "2147483646");   // no such process
            lock.unlock();
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
    }
    void makeHitsTab()
    {
        ASSERT_TRUE(module->PrepareCombTable(*module->TblComb));
        fill(*module->TblComb, completeSystem({3, 7, 11, 19, 25, 31, 33, 40, 44, 48}, 6));
        fillDraws(*module->TblGame, shape, randomDraws(shape, 20, 5));
        criteria = std::make_unique<TMatchesDlg>();
        tab = std::make_unique<THitsAgainstCombDlg>(*module, *criteria, HitsTabLinks{});
        tab->resize(900, 520);
        tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }
    QStringList files() const
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        return names;
    }

    ScriptedPrompt prompt;
    QString folder;
    std::unique_ptr<TMatchesDlg> criteria;
    std::unique_ptr<THitsAgainstCombDlg> tab;
    std::unique_ptr<TFrmReport> reports;
};

const QStringList NoHits = {QString(), QString(), QString(), QString(), QString(), QString(), QString()};

}   // namespace

// "Open" in the real file dialog: its first filter lists the reports of "Lotto 6", whose name holds a blank, and
// no other game's; the one clicked opens.
TEST_F(ReportFiles, TheOpenDialogListsTheReportsOfAGameWhoseNameHoldsABlank)
{
    writeReport(QStringLiteral("Lotto 6 Report.cds"), {{"5", "3", "1", "", "", "", ""}, {"5", "3", "1", "", "", "", ""}});
    writeReport(QStringLiteral("Lotto 6 Report_1.cds"), {{"1", "", "", "", "", "", ""}});
    writeReport(QStringLiteral("Other Game Report.cds"), {{"1", "", "", "", "", "", ""}});
    reports->resize(800, 500);
    reports->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reports.get()));

    QtPrompt real;
    UserPrompt* scripted = SetPrompt(&real);
    QStringList listed;
    QString filter;
    test_support::onModal<QFileDialog>([&](QFileDialog& d) {
        filter = d.selectedNameFilter();
        QAbstractItemView* view = nullptr;
        for (const char* name : {"listView", "treeView"})
            if (auto* v = d.findChild<QAbstractItemView*>(QLatin1String(name)); v && v->isVisible())
                view = v;
        ASSERT_TRUE(view);
        // The dialog reads the folder in the background.
        (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }, 3000);
        QModelIndex wanted;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            const QModelIndex at = view->model()->index(r, 0, view->rootIndex());
            listed << at.data().toString();
            if (at.data().toString() == QStringLiteral("Lotto 6 Report.cds"))
                wanted = at;
        }
        if (wanted.isValid()) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(wanted).center());
            QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
        } else {
            d.reject();
        }
    });
    reports->command(ReportCmd::btnOpenReport)->trigger();
    SetPrompt(scripted);

    EXPECT_EQ(filter, QStringLiteral("Lotto 6 Detailed Hit Reports (Lotto?6*.cds)"));
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Lotto 6 Report.cds"), QStringLiteral("Lotto 6 Report_1.cds")}));
    EXPECT_TRUE(module->TblReport->Active());
    EXPECT_EQ(reports->windowTitle(), QStringLiteral("Report [Lotto 6 Report]"));
}

// A cell whose counts overflow a 64-bit sum refuses the report, opened or reopened as the last one, with a message
// that names the cell; nothing is shown.
TEST_F(ReportFiles, AReportWhoseCountsDoNotFitIsRefused)
{
    struct Case {
        const char* cell;
        bool refused;
    };
    const Case cases[] = {{"9223372036854775807+1", true},  {"99999999999999999999", true},
                          {"1+9223372036854775807", true},  {"9223372036854775806+1", false},
                          {"12+3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        prompt.clear();
        reports->btnCloseReportClick();
        const QString name = QStringLiteral("Lotto 6 Damaged.cds");
        writeReport(name, {{"0", "0", "0", "0", "0", "0", "0"}, {"", "", "", QString::fromLatin1(c.cell), "", "", ""}});
        prompt.expectOpenFile(folder + name);
        reports->command(ReportCmd::btnOpenReport)->trigger();
        EXPECT_EQ(module->TblReport->Active(), !c.refused);
        if (!c.refused) {
            EXPECT_TRUE(prompt.messages().empty());
            continue;
        }
        ASSERT_EQ(prompt.messages().size(), 1u);
        EXPECT_EQ(prompt.messages()[0].text,
                  QStringLiteral("The report \"Lotto 6 Damaged.cds\" cannot be opened: The cell 3_Hits of the row "
                                 "\"01/01/2020\" holds \"%1\", a count too large for a report.")
                      .arg(QString::fromLatin1(c.cell)));
        EXPECT_FALSE(reports->command(ReportCmd::btnSaveReport)->isEnabled());
        EXPECT_TRUE(reports->chart()->values().empty());

        // The same file as the last report, shown when the sheet comes up.
        reports->setLastReportFile(folder + name);
        reports->InitializeObjects();
        EXPECT_FALSE(module->TblReport->Active());
        EXPECT_EQ(prompt.messages().size(), 2u);
    }
}

// A run killed after it began left its empty report, the stale lock beside it and, when it was killed while the
// report was being saved, a temporary file. The next run removes them and takes the name again; a report another
// copy is writing (its lock held) stays. The next start of the program clears them as well.
TEST_F(ReportFiles, WhatAKilledRunLeftIsRemovedByTheNextRunAndTheNextStart)
{
    leaveKilledRun(QStringLiteral("Lotto 6 Report.cds"));
    const QString leftover = QStringLiteral("Lotto 6 Report.cds.~2147483646-3.tmp");
    {
        QFile f(folder + leftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a report");
    }
    writeReport(QStringLiteral("Lotto 6 Report_1.cds"), {});
    QLockFile otherCopy(folder + QStringLiteral("Lotto 6 Report_1.cds.lock"));
    ASSERT_TRUE(otherCopy.tryLock(0));
    writeReport(QStringLiteral("Lotto 6 Kept.cds"), {NoHits});
    ASSERT_NO_FATAL_FAILURE(makeHitsTab());

    tab->toolButton(HitsCmd::tbRunReport)->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !tab->reportRunning(); }, 10000));
    EXPECT_EQ(QFileInfo(tab->reportRun()->fileName()).fileName(), QStringLiteral("Lotto 6 Report.cds"));
    EXPECT_EQ(Table::FileRecordCount(folder + QStringLiteral("Lotto 6 Report.cds")), 21u);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Lotto 6 Kept.cds"), QStringLiteral("Lotto 6 Report.cds"),
                                    QStringLiteral("Lotto 6 Report_1.cds"),
                                    QStringLiteral("Lotto 6 Report_1.cds.lock")}));

    // The other copy ends without a word; the program starts again.
    otherCopy.unlock();
    leaveKilledRun(QStringLiteral("Lotto 6 Report_2.cds"));
    {
        QFile f(folder + QStringLiteral("Lotto 6 Report_2.cds.~2147483646-0.tmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    reports.reset();
    reports = std::make_unique<TFrmReport>(*module);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("Lotto 6 Kept.cds"), QStringLiteral("Lotto 6 Report.cds")}));
    EXPECT_TRUE(prompt.messages().empty());
}
