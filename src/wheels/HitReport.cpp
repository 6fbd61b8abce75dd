/*
 * Builds a report that tells, for each draw, how many rows of a table scored each number of hits,
 * with a row of totals on top. ReportRows copies the table's rows into memory once and counts them
 * against one draw at a time. HitReportRun is the job around it: prepare() reserves a file name
 * under a lock and writes an empty report, work() fills a table draw by draw and saves it over
 * that file, and conclude() releases the lock. The free functions read the draws, define the
 * columns, and convert cells between counts and text.
 */
#include "wheels/HitReport.h"

#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"
#include "wheels/HitCount.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <algorithm>
#include <bit>

qint64 SumHitText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qsizetype plus = t.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        const qint64 v = t.toLongLong(&ok);
        return ok ? v : 0;
    }
    bool ok2 = false;
    // Both sides must read as numbers: "5+2" gives 7, while "+1" has an empty left side and gives
    // 0. A sum that overflows gives 0 as well.
    const qint64 a = t.left(plus).trimmed().toLongLong(&ok);
    const qint64 b = t.mid(plus + 1).trimmed().toLongLong(&ok2);
    qint64 sum = 0;
    return ok && ok2 && !__builtin_add_overflow(a, b, &sum) ? sum : 0;
}

namespace {
bool allDigits(QStringView t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}   // namespace

bool HitTextFits(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype plus = t.indexOf(QLatin1Char('+'));
    // The views point into t, which must outlive them. Without a plus, b stays empty, and an empty
    // side is neither a count nor an overflow.
    const QStringView a = plus < 0 ? QStringView(t) : QStringView(t).left(plus).trimmed();
    const QStringView b = plus < 0 ? QStringView() : QStringView(t).mid(plus + 1).trimmed();
    bool okA = false, okB = false;
    const qint64 x = a.toLongLong(&okA);
    const qint64 y = b.toLongLong(&okB);
    // Counts written by a run: what does not read as one is left to SumHitText's 0, unless it is a count.
    if ((allDigits(a) && !okA) || (allDigits(b) && !okB))
        return false;
    qint64 sum = 0;
    return !(okA && okB && __builtin_add_overflow(x, y, &sum));
}

QString HitReportFault(Table& report)
{
    // May be -1; the message then shows an empty date instead of failing.
    const int date = report.FieldIndex(QStringLiteral("DATE"));
    for (int f = 0; f < report.FieldCount(); ++f) {
        if (!report.Fields(f).FieldName().endsWith(QStringLiteral("_Hits"), Qt::CaseInsensitive))
            continue;
        for (int r = 0; r < report.RecordCount(); ++r) {
            const QString cell = report.IsNullAt(r, f) ? QString() : report.DisplayTextAt(r, f);
            if (HitTextFits(cell))
                continue;
            // One arg call with all three values replaces the markers in a single pass, so a cell
            // that itself contains "%1" is shown as it is.
            return QStringLiteral("The cell %1 of the row \"%2\" holds \"%3\", a count too large for a report.")
                .arg(report.Fields(f).FieldName(), date >= 0 ? report.DisplayTextAt(r, date).trimmed() : QString(),
                     cell.trimmed());
        }
    }
    return {};
}

QString HitReportCellText(qint64 count, qint64 withBonus)
{
    if (count == 0)
        return {};
    // Rows with a bonus hit are part of count, so they are taken off the left side: 7 rows, 2 of
    // them with a bonus hit, give "5+2", which SumHitText adds back to 7. If all 2 of 2 rows have
    // one, the cell is "0+2".
    if (withBonus == 0)
        return QString::number(count);
    return QString::number(count - withBonus) + QLatin1Char('+') + QString::number(withBonus);
}

QString HitFieldName(int hits) { return QString::number(hits) + QStringLiteral("_Hits"); }

QString HitReportFileName(const QString& folder, const QString& gameName)
{
    // The folder is joined without a separator, so it must end with one.
    const QString base = folder + gameName + QStringLiteral(" Report");
    QString name = base + QStringLiteral(".cds");
    // The first free name wins: " Report.cds", then " Report_1.cds", " Report_2.cds" and so on.
    for (int k = 1; DataFileExists(name); ++k)
        name = base + QLatin1Char('_') + QString::number(k) + QStringLiteral(".cds");
    return name;
}

void RemoveAbandonedReports(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    atomicfile::RemoveLeftovers(dir.path());
    for (const QString& name : dir.entryList({QStringLiteral("*.cds"), QStringLiteral("*.CDS")}, QDir::Files)) {
        const QString path = dir.filePath(name);
        try {
            // prepare() leaves a file without records until work() saves over it, and a saved
            // report has at least its totals row. Zero records therefore mark a run that never got
            // to its save.
            if (Table::FileRecordCount(path) != 0)
                continue;
        } catch (const std::exception&) {
            continue;   // not a report this can judge: the user's to delete
        }
        // A run that still writes the file holds its lock; a killed run's lock is stale and taken over.
        QLockFile lock(path + QStringLiteral(".lock"));
        // Zero turns off staleness by age, so a long run keeps its lock; only a lock whose process
        // is gone is taken over.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        // Removed while the lock is held, so a run that respects the lock cannot start on the file
        // in between.
        QFile::remove(path);
        lock.unlock();
    }
}

// Pads short dates to nine characters but does not cut longer ones, which is why prepare()
// measures the widest date for the column.
QString ReportDateText(const QString& dateText) { return dateText.leftJustified(9, QLatin1Char(' ')); }

void DefineHitReport(Table& report, int lastSlot, int dateWidth)
{
    report.ClearFieldDefs();
    report.AddFieldDef(QStringLiteral("DATE"), FieldType::String, std::max(ReportDateMinWidth, dateWidth));
    // The order of the columns is relied on elsewhere: DATE is field 0 and the count for k hits is
    // field k + 1, with INFO after the last slot.
    for (int k = 0; k <= lastSlot; ++k)
        report.AddFieldDef(HitFieldName(k), FieldType::String, HitCellWidth);
    report.AddFieldDef(QStringLiteral("INFO"), FieldType::Memo);
    report.CreateDataSet();
    report.FieldByName(QStringLiteral("INFO")).SetVisible(false);
}

bool IsNumberInGameRange(const QString& text, const GameShape& shape)
{
    const QString t = text.trimmed();
    if (!IsNumberToken(t))
        return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok && v <= 255 && v >= shape.MinValue && v <= shape.MaxNumber;
}

std::vector<ReportDraw> ReadReportDraws(Table& draws, const GameShape& shape, bool bonusInAnalysis)
{
    std::vector<ReportDraw> out;
    EnsureDateIndex(draws);
    if (!draws.Active())
        return out;
    const int count = draws.RecordCount();
    out.reserve(size_t(count));
    // A Powerball-style game gives one bonus column if it draws exactly one bonus and none
    // otherwise. Other games give one for each bonus number, and only when the analysis includes
    // them.
    const int bonusFields = shape.BonusIsPB ? (shape.Bonus == 1 ? 1 : 0)
                                            : (bonusInAnalysis && !shape.BonusIsPB ? std::max(0, shape.Bonus) : 0);
    // Read from the last record to the first, because work() inserts each draw above the one
    // before.
    for (int row = count - 1; row >= 0; --row) {
        ReportDraw d;
        d.date = draws.DisplayTextAt(row, 0);
        d.main = ParseNumberList(DigitsTextToColumnNumbers(draws.DisplayTextAt(row, 1), shape), shape);
        QStringList bonus;
        // Column 0 is the date, column 1 the main numbers, and the bonus columns start at 2. Cells
        // that are empty or out of range are left out, and a table with fewer columns ends the
        // loop early.
        for (int f = 2; f < 2 + bonusFields && f < draws.FieldCount(); ++f) {
            const QString v = draws.DisplayTextAt(row, f);
            if (IsNumberInGameRange(v, shape))
                bonus << v.trimmed();
        }
        if (!bonus.isEmpty())
            d.bonus = ParseNumberList(bonus.join(QLatin1Char(',')), shape);
        out.push_back(std::move(d));
    }
    return out;
}

// ---- The rows

ReportRows::ReportRows(Table& table, const GameShape& shape, bool straight)
    : shape_(shape), straight_(straight), masks_(!shape.IsP34Type), pbBonus_(shape.BonusIsPB && shape.Bonus == 1)
{
    if (!table.Active())
        table.Open();
    // Without a COMBS column the first column is read. A missing B stays at -1, and the bonus of
    // every row is then empty.
    const int combs = std::max(0, table.FieldIndex(QStringLiteral("COMBS")));
    const int bonus = pbBonus_ ? table.FieldIndex(QStringLiteral("B")) : -1;
    rows_ = table.RecordCount();
    const hitcount::RowReader reader(shape, straight);
    wide_ = shape.MaxNumber >= 64;
    QByteArrayView text;
    if (masks_) {
        lo_.resize(size_t(rows_));
        if (wide_)
            hi_.resize(size_t(rows_));
        if (pbBonus_) {
            bonusLo_.resize(size_t(rows_));
            bonusHi_.resize(size_t(rows_));
        }
    }
    for (int r = 0; r < rows_; ++r) {
        table.TextBytesOfRows(combs, r, 1, &text);
        QByteArrayView b;
        if (bonus >= 0)
            table.TextBytesOfRows(bonus, r, 1, &b);
        // Digit games keep the texts as owned copies, since HitCounter reads them again for each
        // draw.
        if (!masks_) {
            combs_ << text.toByteArray();
            bonus_ << b.toByteArray();
            continue;
        }
        const hitcount::RowReader::Mask m = reader.mask(text);
        lo_[size_t(r)] = m.lo;
        // The upper halves are stored only when needed. If a row holds a number of 64 or more
        // although the game's highest is lower, they are added at that point; the rows before it
        // had none, so zeros are right for them.
        if (wide_)
            hi_[size_t(r)] = m.hi;
        else if (m.hi)
            wide_ = true, hi_.assign(size_t(rows_), 0), hi_[size_t(r)] = m.hi;
        if (pbBonus_) {
            const hitcount::RowReader::Mask bm = reader.mask(b);
            bonusLo_[size_t(r)] = bm.lo;
            bonusHi_[size_t(r)] = bm.hi;
        }
    }
}

ReportRows::Mask ReportRows::maskOf(const TSmallIntArray& list) const
{
    // Uses the same layout as RowReader::Mask, as the two are compared bit by bit: 5 is bit 5 of
    // lo, and 70 is bit 6 of hi.
    Mask m;
    for (int v : list) {
        if (v >= 0 && v < 64)
            m.lo |= std::uint64_t(1) << v;
        else if (v >= 64 && v < 128)
            m.hi |= std::uint64_t(1) << (v - 64);
    }
    return m;
}

void ReportRows::count(const TSmallIntArray& picks, const TSmallIntArray& varPicks, std::vector<qint64>& counts,
                       std::vector<qint64>& withBonus) const
{
    // HitCounter decides what counts; the masks only count faster what it would count row by row.
    const HitCounter counter(shape_, picks, varPicks, straight_);
    const int lastSlot = counter.slotCount();
    counts.assign(size_t(lastSlot) + 1, 0);
    withBonus.assign(size_t(lastSlot) + 1, 0);
    if (!counter.anyWinning()) {
        // With no winning numbers every row has zero hits, so the slots still add up to the number
        // of rows.
        counts[0] = rows_;
        return;
    }
    auto tally = [&](int main, int bonus) {
        // The same cap as in HitCounter, needed because the mask path below arrives with raw bit
        // counts. It also keeps slot inside the two vectors.
        main = std::min(main, lastSlot);
        bonus = std::min(bonus, lastSlot - main);
        const size_t slot = size_t(main + bonus);
        ++counts[slot];
        if (bonus > 0)
            ++withBonus[slot];
    };
    if (!masks_) {
        for (int r = 0; r < rows_; ++r) {
            const RowHits h = counter.count(QByteArrayView(combs_[r]), QByteArrayView(bonus_[r]));
            tally(h.main, h.bonus);
        }
        return;
    }
    const bool bonusGame = shape_.Bonus > 0 || shape_.BonusIsPB;
    const bool comboBonus = !pbBonus_ && shape_.Bonus > 0;
    Mask win = maskOf(picks);
    const Mask var = maskOf(varPicks);
    // Without bonus numbers both lists win as main numbers, just as HitCounter merges them.
    if (!bonusGame)
        win.lo |= var.lo, win.hi |= var.hi;
    const std::uint64_t* lo = lo_.data();
    const int n = rows_;
    // Only lo matters here and no bonus can occur, so withBonus rightly stays at zero.
    if (!pbBonus_ && !comboBonus && !wide_) {
        // The usual case: one count per row.
        qint64 byHits[65] = {};
        for (int r = 0; r < n; ++r)
            ++byHits[std::popcount(lo[r] & win.lo)];
        // Counts above the last slot are folded into it, which matches the cap in tally.
        for (int k = 0; k <= 64; ++k)
            counts[size_t(std::min(k, lastSlot))] += byHits[k];
        return;
    }
    for (int r = 0; r < n; ++r) {
        const std::uint64_t hi = wide_ ? hi_[size_t(r)] : 0;
        const int main = std::popcount(lo[r] & win.lo) + std::popcount(hi & win.hi);
        int bonus = 0;
        if (pbBonus_)
            bonus = std::popcount(bonusLo_[size_t(r)] & var.lo) + std::popcount(bonusHi_[size_t(r)] & var.hi);
        else if (comboBonus)
            bonus = std::popcount(lo[r] & var.lo) + std::popcount(hi & var.hi);
        tally(main, bonus);
    }
}

// ---- The run

HitReportRun::HitReportRun(std::unique_ptr<ReportRows> rows, HitReportSetup setup, QObject* parent)
    : LongJob(JobRegistry::Kind::HitReport, QStringLiteral("Hit report"), parent),
      rows_(std::move(rows)),
      setup_(std::move(setup))
{
    // Read from setup_ because setup has been moved from. HitCounter takes its slots from the same
    // function, so the vectors filled by ReportRows::count have slots_ + 1 entries as long as both
    // were given the same shape.
    slots_ = HitSlots(setup_.shape);
    totals_.assign(size_t(slots_) + 1, 0);
    counted_.totals = totals_;
}

// The worker uses the members of this class, so it has to stop before they are destroyed.
HitReportRun::~HitReportRun() { stopWorker(); }

HitReportRun::Counted HitReportRun::counted() const
{
    // The copy is made while the mutex is held, so its draws done, totals and last counts belong
    // to the same draw.
    std::lock_guard lock(countedMutex_);
    return counted_;
}

QString HitReportRun::prepare()
{
    for (const ReportDraw& d : setup_.draws)
        dateWidth_ = std::max(dateWidth_, int(ReportDateText(d.date).size()));
    setTotal(drawCount());
    try {
        QDir().mkpath(setup_.reportFolder);
        // What killed runs left goes first: their names are free again.
        RemoveAbandonedReports(setup_.reportFolder);
        fileName_ = HitReportFileName(setup_.reportFolder, setup_.gameName);
        // The lock is taken before the empty file appears, so that another run's clean-up does not
        // take the new file for an abandoned one.
        lock_ = std::make_unique<QLockFile>(fileName_ + QStringLiteral(".lock"));
        lock_->setStaleLockTime(0);
        lock_->tryLock(0);
        Table empty;
        DefineHitReport(empty, slots_, dateWidth_);
        empty.SaveToFile(fileName_);
    } catch (const std::exception& e) {
        lock_.reset();
        // Kept for the message, since fileName_ is cleared so that conclude() does not name a file
        // that was not made.
        const QString failed = fileName_;
        fileName_.clear();
        return QStringLiteral("The report \"%1\" cannot be created: %2").arg(failed, QString::fromUtf8(e.what()));
    }
    return {};
}

bool HitReportRun::work()
{
    // The run's own table, made here like the empty file and written over it at the end.
    Table report;
    DefineHitReport(report, slots_, dateWidth_);
    std::vector<qint64> counts, withBonus;
    int done = 0;
    bool failed = false;
    // A false answer from checkpoint ends the loop; asking before the first draw lets the run stop
    // without counting anything.
    bool more = checkpoint(0);
    while (more && done < drawCount()) {
        const ReportDraw& d = setup_.draws[size_t(done)];
        rows_->count(d.main, d.bonus, counts, withBonus);
        try {
            // Each row goes before the one written just before it: the file reads from the oldest draw on.
            report.Insert();
            for (int k = 0; k <= slots_; ++k) {
                totals_[size_t(k)] += counts[size_t(k)];
                report.Fields(k + 1).SetAsString(HitReportCellText(counts[size_t(k)], withBonus[size_t(k)]));
            }
            report.Fields(0).SetAsString(ReportDateText(d.date));
            report.Post();
        } catch (const std::exception& e) {
            report.Cancel();
            fail(QString::fromUtf8(e.what()));
            failed = true;
        }
        ++done;
        {
            // totals_ belongs to the work loop and needs no lock; other threads see only the copy
            // in counted_, updated once per draw.
            std::lock_guard lock(countedMutex_);
            counted_.drawsDone = done;
            counted_.totals = totals_;
            counted_.lastCounts = counts;
        }
        if (failed)
            break;
        more = checkpoint(done);
    }
    // Also reached after a stop or a failure, so the draws counted so far are saved with their
    // totals.
    writeTotals(report);
    return !failed && done == drawCount();
}

void HitReportRun::writeTotals(Table& report)
{
    try {
        report.First();
        // An existing totals row is written over; otherwise a new one is inserted above the first
        // draw. A run without draws still gets this one row.
        if (!report.IsEmpty() && report.Fields(0).AsString() == TotalHitsText)
            report.Edit();
        else
            report.Insert();
        report.Fields(0).SetAsString(TotalHitsText);
        // Totals are plain numbers, not split by bonus hits as the cells of a draw are.
        for (int k = 0; k <= slots_; ++k)
            report.Fields(k + 1).SetAsString(QString::number(totals_[size_t(k)]));
        report.FieldByName(QStringLiteral("INFO")).SetAsString(setup_.info);
        report.Post();
        report.SaveToFile(fileName_);
    } catch (const std::exception& e) {
        report.Cancel();
        fail(QString::fromUtf8(e.what()));
    }
}

void HitReportRun::conclude(JobOutcome& outcome)
{
    // Released only now, after work() has saved: until then the file has no records and the lock
    // is what protects it from a clean-up.
    lock_.reset();
    outcome.made = fileName_;
}
