// The hits sheet's report over the draws, its "Total Hits" chart, and the grid's filter and listing.
#include "wheels/ui/HitsAgainstCombDlg.h"

#include "common/Combinatorics.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/ElidedLabel.h"
#include "data/DataModule.h"
#include "data/FilterBuilder.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/FilterForm.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/HitCriteria.h"
#include "wheels/HitReport.h"
#include "wheels/ui/HitsChart.h"

#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
const QColor ReportBarColour = QColor(0x40, 0x80, 0x80);   // 8421440
// The charts follow a run this often; painting them after every draw would cost more than the draws.
constexpr qint64 PaintEveryMs = 100;
const QString CrLf = QStringLiteral("\r\n");

// Pads with a zero to two digits: 3 gives 03 and 12 stays 12.
QString twoDigits(int v) { return QString::asprintf("%.2d", v); }
}

// A finished run stays in report_, because the charts still read its counts, so the pointer alone
// does not tell whether one is going on.
bool THitsAgainstCombDlg::reportRunning() const { return report_ && report_->running(); }

void THitsAgainstCombDlg::gameClosing()
{
    // The run's rows and draws belong to the game that closes: the report ends with the draws done.
    if (reportRunning())
        report_->stopAndWait();
    // Must follow the stop above: the checked table may not be let go while a run is still at work
    // for it.
    DetachCheckedTable();
}

// Builds the description of the checked system for the report's setup. Complete and file systems
// list both number groups; the abbreviated ones list the variable group and the guarantee. The
// caller passes the row count and has already turned away an empty system.
QString THitsAgainstCombDlg::reportInfo(int rows) const
{
    const QString total = QLatin1Char('[') + IntegerDisplayText(rows) + QStringLiteral(" Combinations]");
    auto groups = [&](const SystemNumbers& n) {
        return CrLf + QString::number(n.standardCount) + QStringLiteral("#s in Standard Group: ") + n.standard + CrLf +
               QString::number(n.variableCount) + QStringLiteral("#s in Variable Group: ") + n.variable;
    };
    const GameShape g = ShapeOf(CurrentGame);
    switch (checkedSource()) {
    case Source::Complete: {
        // The links are optional callbacks. An unset one must not be called, so a default
        // SystemNumbers stands in for its answer.
        const SystemNumbers n = links_.completeSystem ? links_.completeSystem() : SystemNumbers();
        QString info = edit1_->text().isEmpty() ? QStringLiteral("Complete Wheeling System - ")
                                                : QStringLiteral("Partial Wheeling System - ");
        const int r = g.Selection - n.standardCount;
        // The standard numbers are in every combination, so only the remaining places are chosen
        // from the variable group. With a Selection of 6, 2 standard and 10 variable numbers, 4 of
        // 10 gives 210; 200 rows then read "The First [200 Combinations]". More standard numbers
        // than places make r negative and the whole 0.
        const std::uint64_t whole = r < 0 ? 0 : CombinationCount(n.variableCount, r);
        if (std::uint64_t(rows) != whole)
            info += QStringLiteral("The First ");
        return info + total + groups(n);
    }
    case Source::File: {
        // For a file only the two number texts are kept, so the counts are found by parsing them
        // with the present game's shape.
        SystemNumbers n;
        n.standard = checkedFileStdNumbers_;
        n.variable = checkedFileVarNumbers_;
        n.standardCount = ParseNumberList(n.standard, g).Count();
        n.variableCount = ParseNumberList(n.variable, g).Count();
        return QStringLiteral("File Wheeling System - ") + total + groups(n);
    }
    case Source::Abbreviated: break;
    }
    const SystemNumbers n = links_.abbreviatedSystem ? links_.abbreviatedSystem() : SystemNumbers();
    return rdoAbbrev_->text() + QStringLiteral(" Wheeling System - ") + total + CrLf +
           QString::number(n.variableCount) + QStringLiteral("#s in Variable Group: ") + n.variable + CrLf +
           QString::number(n.guarantee) + QStringLiteral(" numbers guaranteed to hit");
}

void THitsAgainstCombDlg::RunReportClick()
{
    // The same command starts and cancels. While a run goes on, a click can only ask to stop it
    // and never starts a second one.
    if (reportRunning()) {
        Beep();
        // The answer defaults to No. The running state is tested again after a Yes, since the run
        // may have ended by itself while the question stood open.
        if (Prompt().ask(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Statistical hits of combinations against the draws are running.\r\nCancel?"),
                         mbYesNo, mbNo) == mbYes && reportRunning())
            report_->stopAndWait();   // the totals row of the draws done is written first
        return;
    }
    if (!CurrentGame.GameLoaded)
        return;
    Table* table = checkedTable_;
    int rows = 0;
    try {
        // A closed table is opened when its file exists. A failure to open or count is treated as
        // zero rows, so it ends in the same warning as no system at all.
        if (table && !table->Active() && DataFileExists(table->FileName()))
            table->Open();
        rows = table && table->Active() ? table->RecordCount() : 0;
    } catch (const std::exception&) {
        rows = 0;
    }
    if (rows == 0) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Select or create the combinations to be checked first!"));
        return;
    }
    const GameShape g = shape();
    HitReportSetup setup;
    setup.shape = g;
    setup.gameName = CurrentGame.GameName;
    setup.reportFolder = CurrentGame.ReportFolder.isEmpty() ? AppFolder() + QStringLiteral("ReportBase/")
                                                            : CurrentGame.ReportFolder;
    setup.info = reportInfo(rows);
    std::unique_ptr<ReportRows> checked;
    try {
        // With neither an open game table nor its file, the draws are not read and setup.draws
        // keeps its initial state. An unset bonusInAnalysis link counts as false.
        if (module_.TblGame->Active() || DataFileExists(module_.TblGame->FileName()))
            setup.draws = ReadReportDraws(*module_.TblGame, g, links_.bonusInAnalysis && links_.bonusInAnalysis());
        // Every row of the system, also those a filter of the grid hides.
        const bool filtered = table->Filtered();
        if (filtered)
            table->SetFiltered(false);
        // Has to stand between the two filter switches, as the rows are to be taken while the
        // filter is off.
        checked = std::make_unique<ReportRows>(*table, g, WinningCriteria().Straight(g));
        if (filtered)
            table->SetFiltered(true);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    // The report tab lets go of the file it shows: the new report may take the name it had.
    module_.TblReport->Close();
    module_.TblReport->SetIndexName(QString());

    // Destroys the previous run before the next is constructed; the assignment alone would build
    // the new one first and have both alive for a moment.
    report_.reset();
    report_ = std::make_unique<HitReportRun>(std::move(checked), std::move(setup));
    // Connected for each new run, since the connections of the previous object ended with it. This
    // must precede startJob, or early signals could be missed.
    connect(report_.get(), &LongJob::progress, this, &THitsAgainstCombDlg::reportProgress);
    connect(report_.get(), &LongJob::ended, this, &THitsAgainstCombDlg::reportEnded);
    // The index is the number shown under the bar, counted from 00, hence the extra entry: with 6
    // slots the bars run from 00 to 06.
    reportTotals_.assign(size_t(HitSlots(g)) + 1, 0);
    // Zero lies far enough in the past for the first progress report to paint at once.
    lastReportPaint_ = 0;
    if (shownChart_ == ReportChartTag)
        chart_->EmptyChart();
    // Called once report_ is set, because the gauge takes its range from it, and before the start,
    // so that the inputs are closed by the time the job works. A refusal undoes both steps before
    // the message appears.
    setReportRunning(true);
    const QString refused = report_->startJob();
    if (!refused.isEmpty()) {
        setReportRunning(false);
        report_.reset();
        ShowError(refused);
    }
}

void THitsAgainstCombDlg::setReportRunning(bool running)
{
    // Nothing that would change the checked system or the board is taken while a run goes on.
    sourceGroup_->setEnabled(!running);
    ticketPanel4_->setEnabled(!running);
    edPicks_->setEnabled(!running);
    edBonus_->setEnabled(!running);
    commands_[HitsCmd::tbShowRep]->setEnabled(!running);
    for (HitsCmd id : {HitsCmd::mnGetNumDraws, HitsCmd::mnGetNumGrid})
        commands_[id]->setEnabled(!running);
    // The draws done against all draws.
    gaugeHit_->setVisible(running);
    if (running && report_) {
        // A progress bar with the range 0 to 0 shows a busy animation, so the maximum is at least
        // 1 even without draws.
        gaugeHit_->setRange(0, std::max(1, report_->drawCount()));
        gaugeHit_->setValue(0);
    }
    if (!running)
        lblStatus_->clear();
}

void THitsAgainstCombDlg::reportProgress()
{
    if (!reportRunning())
        return;   // the end shows the last draw itself
    // Taken once, so that the number of draws done and the totals used below belong to the same
    // moment of the run.
    const HitReportRun::Counted counted = report_->counted();
    if (counted.drawsDone == 0)
        return;
    const int index = counted.drawsDone - 1;
    const ReportDraw& d = report_->draw(index);
    // The first figure counts down to 1: of 100 draws, the first shows 100 and the last shows 1.
    lblStatus_->setText(QString::number(report_->drawCount() - index) + QStringLiteral(" : ") + ReportDateText(d.date));
    gaugeHit_->setValue(counted.drawsDone);
    // Bounded by both sizes. The totals, the gauge and the status text are brought up to date on
    // each call, ahead of the time check that skips only the costly painting.
    for (size_t k = 0; k < reportTotals_.size() && k < counted.totals.size(); ++k)
        reportTotals_[k] = counted.totals[k];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // After a paint at 1000 ms, a call at 1060 leaves here and one at 1100 paints.
    if (now - lastReportPaint_ < PaintEveryMs)
        return;
    lastReportPaint_ = now;
    {
        // The board shows the draw in hand; the run counts its rows itself.
        const QSignalBlocker quiet(ticketPanel4_);
        ticketPanel4_->SetPicks(d.main);
        ticketPanel4_->SetVarPicks(d.bonus);
    }
    ticketPanel4_->update();
    // The panel's signals were blocked while its numbers changed, so nothing connected to them has
    // run; the two text fields are filled by hand.
    edPicks_->setText(ticketPanel4_->PicksAsString());
    edBonus_->setText(ticketPanel4_->VarPicksAsString());
    showChartOfTag();
}

void THitsAgainstCombDlg::reportEnded()
{
    HitReportRun& run = *report_;
    // Fetched again from the run, since reportProgress does nothing once it has stopped and the
    // last draws may not have reached the dialog.
    reportTotals_ = run.totals();
    // A run that ended before its first draw has no last one to show, and the board keeps its
    // numbers.
    if (run.drawsDone() > 0) {
        const ReportDraw& last = run.draw(run.drawsDone() - 1);
        const QSignalBlocker quiet(ticketPanel4_);
        ticketPanel4_->SetPicks(last.main);
        ticketPanel4_->SetVarPicks(last.bonus);
    }
    setReportRunning(false);
    // RunReportClick closed this table. It gets the new file name before reportWritten goes out,
    // so whoever handles the signal finds the table pointing at the new report.
    module_.TblReport->SetFileName(run.fileName());
    const QString error = run.error();
    emit reportWritten(run.fileName());
    // The board stands on the last draw checked, the HIT column and the charts with it.
    if (CurrentGame.GameLoaded && checkedTable_)
        TicketPanel4Click();
    else
        showChartOfTag();
    // Shown last, when the controls, the board and the chart already stand at their final state
    // behind the message.
    if (!error.isEmpty())
        ShowError(QStringLiteral("The report \"%1\" was not written whole: %2").arg(run.fileName(), error));
}

void THitsAgainstCombDlg::showReportTotals()
{
    QStringList labels;
    std::vector<double> values;
    // The position in the totals is itself the bar's label: the count at index 3 stands over 03.
    for (size_t k = 0; k < reportTotals_.size(); ++k) {
        labels << twoDigits(int(k));
        values.push_back(double(reportTotals_[k]));
    }
    chart_->ShowBars(QStringLiteral("Combination Hits Against Database"), QStringLiteral("Total Winning Numbers"),
                     labels, values, ReportBarColour);
    chart_->setToolTip(QStringLiteral("Chart displayes hits of Combinations displayed against the database"));
}

void THitsAgainstCombDlg::showChartOfTag()
{
    if (shownChart_ == ReportChartTag) {
        showReportTotals();
        return;
    }
    // A finished run still serves here, as report_ is kept until the next start. Before any draw
    // has been counted the list is empty and the chart is left alone.
    if (shownChart_ == HitsChartTag && report_) {
        // The draw in hand against the system.
        HitTotals t;
        for (qint64 c : report_->counted().lastCounts)
            t.counts.push_back(int(c));
        if (!t.counts.empty())
            showTotals(t);
    }
}

void THitsAgainstCombDlg::btnShowRepClick() { emit showReportRequested(); }

// --- Grid tools ---------------------------------------------------------------------------------------------

QStringList THitsAgainstCombDlg::filterHistory() const { return FilterHistory(); }

void THitsAgainstCombDlg::FilterClick()
{
    Table* table = checkedTable_;
    if (!table || !table->Active())
        return;
    try {
        // The filter window's value picker reads the file.
        if (!table->FileName().isEmpty())
            table->SaveToFile();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    // The editor starts from the table's present expression and changes this local copy, so
    // cancelling leaves the table's filter as it was.
    QString filter = table->Filter();
    if (!EditFilter(*table, filter, FilterHistory(), this))
        return;
    try {
        table->SetFilter(filter);
        table->SetFiltered(true);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    lblStatus_->setText(IntegerDisplayText(table->RecordCount()) + QStringLiteral(" rows"));
}

void THitsAgainstCombDlg::PrintGridClick()
{
    // An open table without rows still goes to the listing, unlike PreviewClick, which leaves when
    // there are none.
    if (checkedTable_ && checkedTable_->Active())
        PrintDatasetAsText(*checkedTable_, gridModel_.data(), QStringLiteral("Winning Hits"), links_.listing, this);
}
