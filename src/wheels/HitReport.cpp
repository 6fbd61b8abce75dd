#include "wheels/HitReport.h"

#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"
#include "wheels/HitCount.h"

#include <QDir>
#include <QTimer>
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
    const qint64 a = t.left(plus).trimmed().toLongLong(&ok);
    const qint64 b = t.mid(plus + 1).trimmed().toLongLong(&ok2);
    qint64 sum = 0;
    return ok && ok2 && !__builtin_add_overflow(a, b, &sum) ? sum : 0;
}

QString HitReportCellText(qint64 count, qint64 withBonus)
{
    if (count == 0)
        return {};
    if (withBonus == 0)
        return QString::number(count);
    return QString::number(count - withBonus) + QLatin1Char('+') + QString::number(withBonus);
}

QString HitFieldName(int hits) { return QString::number(hits) + QStringLiteral("_Hits"); }

QString HitReportFileName(const QString& folder, const QString& gameName)
{
    const QString base = folder + gameName + QStringLiteral(" Report");
    QString name = base + QStringLiteral(".cds");
    for (int k = 1; DataFileExists(name); ++k)
        name = base + QLatin1Char('_') + QString::number(k) + QStringLiteral(".cds");
    return name;
}

QString ReportDateText(const QString& dateText) { return dateText.leftJustified(9, QLatin1Char(' ')); }

void DefineHitReport(Table& report, int lastSlot, int dateWidth)
{
    report.ClearFieldDefs();
    report.AddFieldDef(QStringLiteral("DATE"), FieldType::String, std::max(ReportDateMinWidth, dateWidth));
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
    const int bonusFields = shape.BonusIsPB ? (shape.Bonus == 1 ? 1 : 0)
                                            : (bonusInAnalysis && !shape.BonusIsPB ? std::max(0, shape.Bonus) : 0);
    for (int row = count - 1; row >= 0; --row) {
        ReportDraw d;
        d.date = draws.DisplayTextAt(row, 0);
        d.main = ParseNumberList(DigitsTextToColumnNumbers(draws.DisplayTextAt(row, 1), shape), shape);
        QStringList bonus;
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
        if (!masks_) {
            combs_ << text.toByteArray();
            bonus_ << b.toByteArray();
            continue;
        }
        const hitcount::RowReader::Mask m = reader.mask(text);
        lo_[size_t(r)] = m.lo;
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
        counts[0] = rows_;
        return;
    }
    auto tally = [&](int main, int bonus) {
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
    if (!bonusGame)
        win.lo |= var.lo, win.hi |= var.hi;
    const std::uint64_t* lo = lo_.data();
    const int n = rows_;
    if (!pbBonus_ && !comboBonus && !wide_) {
        // The usual case: one count per row.
        qint64 byHits[65] = {};
        for (int r = 0; r < n; ++r)
            ++byHits[std::popcount(lo[r] & win.lo)];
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
    : QObject(parent), rows_(std::move(rows)), setup_(std::move(setup))
{
    slots_ = HitSlots(setup_.shape);
    totals_.assign(size_t(slots_) + 1, 0);
}

HitReportRun::~HitReportRun()
{
    if (running_)
        cancel();
}

QString HitReportRun::start(bool timed)
{
    if (running_)
        return {};
    int dateWidth = 0;
    for (const ReportDraw& d : setup_.draws)
        dateWidth = std::max(dateWidth, int(ReportDateText(d.date).size()));
    try {
        QDir().mkpath(setup_.reportFolder);
        fileName_ = HitReportFileName(setup_.reportFolder, setup_.gameName);
        report_ = std::make_unique<Table>();
        DefineHitReport(*report_, slots_, dateWidth);
        report_->SaveToFile(fileName_);
    } catch (const std::exception& e) {
        report_.reset();
        const QString failed = fileName_;
        fileName_.clear();
        return QStringLiteral("The report \"%1\" cannot be created: %2").arg(failed, QString::fromUtf8(e.what()));
    }
    running_ = true;
    cancelled_ = false;
    done_ = 0;
    jobId_ = JobRegistry::instance().add(JobRegistry::Kind::HitReport, QStringLiteral("Hit report"),
                                         [this] { cancel(); });
    if (timed) {
        timer_ = new QTimer(this);
        timer_->setInterval(0);
        connect(timer_, &QTimer::timeout, this, [this] { step(); });
        timer_->start();
    }
    return {};
}

bool HitReportRun::step()
{
    if (!running_)
        return false;
    if (done_ >= drawCount()) {
        finish();
        return false;
    }
    const ReportDraw& d = setup_.draws[size_t(done_)];
    rows_->count(d.main, d.bonus, counts_, withBonus_);
    try {
        // Each row goes before the one written just before it: the file reads from the oldest draw on.
        report_->Insert();
        for (int k = 0; k <= slots_; ++k) {
            totals_[size_t(k)] += counts_[size_t(k)];
            report_->Fields(k + 1).SetAsString(HitReportCellText(counts_[size_t(k)], withBonus_[size_t(k)]));
        }
        report_->Fields(0).SetAsString(ReportDateText(d.date));
        report_->Post();
    } catch (const std::exception& e) {
        report_->Cancel();
        error_ = QString::fromUtf8(e.what());
    }
    const int index = done_++;
    emit drawChecked(index);
    if (!error_.isEmpty()) {
        finish();
        return false;
    }
    return true;
}

void HitReportRun::cancel()
{
    if (!running_)
        return;
    cancelled_ = true;
    finish();
}

void HitReportRun::finish()
{
    if (!running_)
        return;
    running_ = false;
    if (timer_)
        timer_->stop();
    try {
        report_->First();
        if (!report_->IsEmpty() && report_->Fields(0).AsString() == TotalHitsText)
            report_->Edit();
        else
            report_->Insert();
        report_->Fields(0).SetAsString(TotalHitsText);
        for (int k = 0; k <= slots_; ++k)
            report_->Fields(k + 1).SetAsString(QString::number(totals_[size_t(k)]));
        report_->FieldByName(QStringLiteral("INFO")).SetAsString(setup_.info);
        report_->Post();
        report_->SaveToFile(fileName_);
    } catch (const std::exception& e) {
        report_->Cancel();
        if (error_.isEmpty())
            error_ = QString::fromUtf8(e.what());
    }
    report_.reset();
    const int id = jobId_;
    jobId_ = 0;
    JobRegistry::instance().finish(id);
    emit ended();
}
