#pragma once
#include "common/GameShape.h"
#include "common/LongJob.h"
#include "common/NumberList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QLockFile;
class Table;

// Hit reports: how every combination of a system would have done in each past draw. One row per draw with the
// number of combinations per hit count, and a totals row with the description of the system.

// A hit cell read as a number: "" 0, "5" 5, "3+2" 5 (the sum on both sides of "+"), 0 on anything unreadable.
qint64 SumHitText(const QString& text);
// False for a cell whose counts are too large for 64 bits, alone or summed ("9223372036854775807+1"): a damaged
// report, whose sums would be wrong.
bool HitTextFits(const QString& text);
// Why an open report cannot be shown (a cell that does not fit, named with its row's date); empty when it can.
QString HitReportFault(Table& report);
// Removes what killed runs left in the report folder: reports without any row (a run writes its totals row when
// it ends, also when cancelled) and the temporary files of saves that never finished. A report that a running
// copy of the program is still writing is left alone: the run holds the lock file beside it.
void RemoveAbandonedReports(const QString& folder);
// A draw row's cell: empty for no combination; the count when none of them had bonus hits; else the count
// without bonus hits, "+" and the count with them.
QString HitReportCellText(qint64 count, qint64 withBonus);
// "k_Hits".
QString HitFieldName(int hits);
// The first file name free in the folder: game + " Report.cds", then game + " Report_1.cds", "_2"...
QString HitReportFileName(const QString& folder, const QString& gameName);

inline const QString TotalHitsText = QStringLiteral("TOTAL HITS:");
// Field widths: a cell holds any count of rows ("a+b" of two 32-bit counts) and any total of 64 bits; a date
// the longest date text of the draws, 11 at least.
constexpr int HitCellWidth = 21;
constexpr int ReportDateMinWidth = 11;
// A draw's date text as the report writes it: padded with blanks to 9 characters.
QString ReportDateText(const QString& dateText);
// DATE, 0_Hits .. N_Hits, INFO (hidden): an empty, open table.
void DefineHitReport(Table& report, int lastSlot, int dateWidth);

// One draw of the report: its date text and the numbers that take the board's place (main numbers as board
// picks, bonus numbers as variable picks).
struct ReportDraw {
    QString date;
    TSmallIntArray main;
    TSmallIntArray bonus;
};
// The draws of the open draws table from the newest to the oldest, in its date order and view. Bonus numbers:
// with `bonusInAnalysis` and a bonus that is not Powerball-style, the bonus fields (third field on, one per bonus
// number drawn) that hold a number of the game's range; with one Powerball-style bonus, the third field when it
// does; none otherwise.
std::vector<ReportDraw> ReadReportDraws(Table& draws, const GameShape& shape, bool bonusInAnalysis);

// A number text in the game's range (lowest to highest number, never above 255).
bool IsNumberInGameRange(const QString& text, const GameShape& shape);

// The combinations checked by a report, read once: a bit mask per row for number games, the texts for digit
// games. Counts follow HitCounter's rules (hit slots, main and bonus hits) for every draw.
class ReportRows {
public:
    ReportRows(Table& table, const GameShape& shape, bool straight);
    int rowCount() const { return rows_; }
    // Combinations per hit total and, of those, the ones whose hits include bonus hits (slots + 1 entries each).
    void count(const TSmallIntArray& picks, const TSmallIntArray& varPicks, std::vector<qint64>& counts,
               std::vector<qint64>& withBonus) const;

private:
    struct Mask {
        std::uint64_t lo = 0, hi = 0;
    };
    Mask maskOf(const TSmallIntArray& list) const;

    GameShape shape_;
    bool straight_ = false;
    bool masks_ = false;   // number games: masks; digit games: texts through HitCounter
    bool wide_ = false;    // numbers from 64 on
    bool pbBonus_ = false;
    int rows_ = 0;
    std::vector<std::uint64_t> lo_, hi_, bonusLo_, bonusHi_;
    QList<QByteArray> combs_, bonus_;
};

// What a report run is given, taken on the main thread when it starts.
struct HitReportSetup {
    GameShape shape;
    QString gameName;
    QString reportFolder;
    QString info;                     // the description in the totals row
    std::vector<ReportDraw> draws;    // newest first
};

// A report run: the report file, the draws checked one a step from the newest to the oldest on the job's worker,
// the totals. It works on its own copies, the rows and the draws taken when it was made, and on its own report
// table, written on the worker and read by nobody before its file is complete: nothing the program shows is read
// meanwhile. A hit report of the job registry while it runs; cancelled (also by closing the game or the program),
// it writes the totals row of the draws done.
class HitReportRun : public LongJob {
    Q_OBJECT
public:
    HitReportRun(std::unique_ptr<ReportRows> rows, HitReportSetup setup, QObject* parent = nullptr);
    ~HitReportRun() override;

    // What the run has counted so far (main thread, while it runs and after).
    struct Counted {
        int drawsDone = 0;
        std::vector<qint64> totals;       // per hit count, over the draws done
        std::vector<qint64> lastCounts;   // per hit count, in the last draw done
    };
    Counted counted() const;

    bool running() const { return isGoing(); }
    bool wasCancelled() const { return outcome().cancelled; }
    int drawCount() const { return int(setup_.draws.size()); }
    int drawsDone() const { return int(done()); }
    const ReportDraw& draw(int i) const { return setup_.draws[size_t(i)]; }
    // The totals over every draw checked; complete once the run has ended.
    const std::vector<qint64>& totals() const { return totals_; }
    // The report's file, named when the run started.
    QString fileName() const { return fileName_; }
    // Why the totals row or the file could not be written; empty when it was.
    QString error() const { return outcome().error; }

protected:
    // Creates the (empty) report file; an error's text when it cannot be created.
    QString prepare() override;
    bool work() override;
    void conclude(JobOutcome& outcome) override;

private:
    // Worker: the totals row, then the file.
    void writeTotals(Table& report);

    std::unique_ptr<ReportRows> rows_;
    HitReportSetup setup_;
    std::unique_ptr<QLockFile> lock_;   // beside the report while it is written
    QString fileName_;
    int slots_ = 0;
    int dateWidth_ = 0;
    std::vector<qint64> totals_;   // worker while it runs
    mutable std::mutex countedMutex_;
    Counted counted_;              // guarded by countedMutex_
};
