// The CSV exports of the multi-system window and of its hits window: a file that cannot be written is told and
// the window goes on (it once left the window through an exception), a written one is opened.
#include "JobHold.h"
#include "MulSystemFixture.h"

#include "common/platform/AppFolder.h"
#include "wheels/MulSystem.h"
#include "wheels/ui/FrmHitsAgainstNum.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

class WindowExports : public MulSystemFixture {};

TEST_F(WindowExports, AnExportThatCannotBeWrittenIsToldAndAWrittenOneOpens)
{
    RecordingLauncher launcher;
    TFrmMulSystem& w = open(6);
    ASSERT_TRUE(w.mulTable().AppendMulCombination(QStringLiteral("01,02,03,04,05,06")));
    w.MemMulSysChange();
    w.mnCheckNumbersClick();
    TFrmHitsAgainstNum& hits = *w.FrmHitsAgainstNum;
    emit w.PopMenTxt->aboutToShow();   // the grid's menu opens

    const QString mulFile = AppFolder() + QStringLiteral("Multi-System_Lotto 6.csv");
    const QString hitsFile = AppFolder() + QStringLiteral("Winning Hits_Lotto 6.csv");
    for (const QString& blocked : {mulFile, hitsFile})
        ASSERT_TRUE(QDir().mkpath(blocked));
    const std::function<void()> exports[] = {[&w] { w.command(MulSysCmd::mnExpToCSV)->trigger(); },
                                             [&hits] { hits.mnExpToCSV->trigger(); }};
    for (const auto& exportCsv : exports) {
        SCOPED_TRACE(&exportCsv == &exports[0] ? "multi-system window" : "hits window");
        prompt.clear();
        EXPECT_NO_THROW(exportCsv());
        ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
        ASSERT_EQ(prompt.messages().size(), 1u) << prompt.messageTexts().join('|').toStdString();
        EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    }
    EXPECT_TRUE(launcher.documents.isEmpty());

    for (const QString& blocked : {mulFile, hitsFile})
        ASSERT_TRUE(QDir(blocked).removeRecursively());
    for (const auto& exportCsv : exports) {
        exportCsv();
        ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    }
    EXPECT_EQ(launcher.documents, (QStringList{mulFile, hitsFile}));
    EXPECT_TRUE(QFileInfo(mulFile).isFile());
}

}   // namespace
