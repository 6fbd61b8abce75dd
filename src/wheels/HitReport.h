#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLockFile;
class QTimer;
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

// A report run: the report file, the draws checked one per step from the newest to the oldest, the totals. It
// stays on the main thread: each step is one draw, and the event loop runs between steps. Listed with the job
// registry as a hit report while it runs.
struct HitReportSetup {
    GameShape shape;
    QString gameName;
    QString reportFolder;
    QString info;                     // the description in the totals row
    std::vector<ReportDraw> draws;    // newest first
};

class HitReportRun : public QObject {
    Q_OBJECT
public:
    HitReportRun(std::unique_ptr<ReportRows> rows, HitReportSetup setup, QObject* parent = nullptr);
    ~HitReportRun() override;

    // Creates the (empty) report file and lists the job; with `timed` the steps follow from the event loop, else
    // the caller steps. An error's text when the file could not be created (nothing runs then).
    QString start(bool timed = true);
    // Checks the next draw; false when none is left or the run was cancelled (the run has then ended).
    bool step();
    // Ends the run after the draw in hand: the totals row of the draws done is written now.
    void cancel();

    bool running() const { return running_; }
    bool wasCancelled() const { return cancelled_; }
    int drawCount() const { return int(setup_.draws.size()); }
    int drawsDone() const { return done_; }
    const ReportDraw& draw(int i) const { return setup_.draws[size_t(i)]; }
    const std::vector<qint64>& totals() const { return totals_; }
    const std::vector<qint64>& lastCounts() const { return counts_; }
    QString fileName() const { return fileName_; }
    // Why the totals row or the file could not be written; empty when it was.
    QString error() const { return error_; }

signals:
    // A draw was checked (its index in the draws, newest first).
    void drawChecked(int index);
    void ended();

private:
    void finish();

    std::unique_ptr<ReportRows> rows_;
    HitReportSetup setup_;
    std::unique_ptr<Table> report_;
    std::unique_ptr<QLockFile> lock_;   // beside the report while it is written
    QTimer* timer_ = nullptr;
    QString fileName_;
    QString error_;
    std::vector<qint64> totals_, counts_, withBonus_;
    int slots_ = 0;
    int done_ = 0;
    int jobId_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
};
