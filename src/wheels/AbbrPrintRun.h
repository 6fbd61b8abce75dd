#pragma once
#include "wheels/GeneratorRun.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class Table;

// The rows a print run prints: all of them (first = 0), or rows first .. last counted from 1. A last row beyond
// the rows there are means the last row.
struct AbbrPrintRange {
    int first = 0;
    qint64 last = 0;
};

// One row to print: its numbers text and, from a table of a game with one Powerball-style bonus, its bonus text.
struct AbbrPrintRow {
    QString numbers;
    QString bonus;
};

// How a print run's rows go on the slips when they are not the game's combinations: rows of `numbers` numbers
// (0: the game's pick size), each on a panel of as many numbers; with `bonusPerPanel` every row gives one bonus
// number, its bonus text's or 0.
struct AbbrPrintRowsAs {
    int numbers = 0;
    bool bonusPerPanel = false;
};

// A print run's progress as the print-range dialog shows it: "first - counter of total".
struct AbbrPrintProgress {
    qint64 firstRow = 0;   // first row of the slip being printed
    qint64 counter = 0;    // the last row taken
    qint64 total = 0;      // the last row of the range
    bool finished = false;   // the run has ended; the dialog closes
    QString statLabel() const;
};

// The combination lines of a system file, for the complete/partial header (five lines) and the abbreviated one
// (six) alike: row 1 is the first combination. A line keeps its bonus after three blanks. False, with the reason,
// when the file cannot be read.
bool ReadSystemFileRows(const QString& fileName, QStringList& rows, QString& error);

// A combination table's rows as printing takes them (main thread): COMBS, and B in a game with one
// Powerball-style bonus.
std::vector<AbbrPrintRow> TablePrintRows(Table& table, const GameShape& shape);

// Rows printed on bet slips without searching, as a run's source: a slip every P rows of the range, the last
// one padded. Each row's numbers text is cut before three blanks (a file's bonus is not printed); an empty row
// is passed over. A row that is not a combination of the game ends the run and says where printing stopped.
// The run stops when its SlipRun stops printing (the dialog's Cancel) or is cancelled.
class AbbrPrintSource : public CombinationSource {
public:
    AbbrPrintSource(AbbrPrintRange range, SlipRun& slips, AbbrPrintRowsAs as = {});

    // Takes the rows (loadRows) and the range; refuses an unreadable file, no rows or an empty range.
    QString prepare(const RunInputs& inputs) override;
    qint64 total() const override { return end_ - begin_; }
    qint64 slipPanelsTotal() const override { return end_; }
    bool next(SourceRow& row) override;
    bool exhausted() const override { return index_ >= end_ && error_.isEmpty(); }
    QString summary(bool cancelled) const override;
    SlipRun::StatusText slipStatusText() const override;

    // Main thread, while a slip is handed over or after the run.
    AbbrPrintProgress progress() const;

protected:
    // Main thread: the rows of the table or file; false with the reason when there are none to be had.
    virtual bool loadRows(std::vector<AbbrPrintRow>& rows, QString& error) = 0;
    // Which of the two kinds of print run this is (the slips' flags say so while it runs).
    virtual bool fromFile() const = 0;

private:
    AbbrPrintRange range_;
    SlipRun& slips_;
    AbbrPrintRowsAs as_;
    int rowSize_ = 0;
    GameShape shape_;
    std::vector<AbbrPrintRow> rows_;
    qint64 begin_ = 0;   // rows_ indexes of the range: [begin_, end_)
    qint64 end_ = 0;
    qint64 lastFed_ = -1;   // the range's last row that is not empty
    qint64 index_ = 0;
    qint64 fed_ = 0;
    qint64 slipEndRow_ = 0;   // the row that filled the last full slip
    std::atomic<qint64> counter_{0};
    TSmallIntArray numbers_;
    QString error_;
};

// Prints rows of the abbreviated table, taken when the run is made (TablePrintRows).
class PrintFromGrid final : public AbbrPrintSource {
public:
    PrintFromGrid(std::vector<AbbrPrintRow> rows, AbbrPrintRange range, SlipRun& slips, AbbrPrintRowsAs as = {});

protected:
    bool loadRows(std::vector<AbbrPrintRow>& rows, QString& error) override;
    bool fromFile() const override { return false; }

private:
    std::vector<AbbrPrintRow> snapshot_;
};

// Prints combination lines of a system file (ReadSystemFileRows), read when the run starts.
class PrintFromSystemFile final : public AbbrPrintSource {
public:
    PrintFromSystemFile(QString fileName, AbbrPrintRange range, SlipRun& slips);

protected:
    bool loadRows(std::vector<AbbrPrintRow>& rows, QString& error) override;
    bool fromFile() const override { return true; }

private:
    QString fileName_;
};

// A print run of the abbreviated tab: a GeneratorRun of kind Abbreviated over a print source, feeding its own
// SlipRun (no table, no file). Its progress goes to the print-range dialog before every slip and once at the end.
// The slips' printing and mode flags and buffers are cleared on every way the run ends, a refusal included.
//
//     RunInputs in = RunInputsFor({}, {});
//     in.slipPanels = SlipPanelsOfLayout(CurrentGame);
//     auto source = std::make_unique<PrintFromGrid>(TablePrintRows(*module.TblAbbr, in.shape), range, slipRun_);
//     run_ = std::make_unique<TAbbrPrintRun>(in, std::move(source), slipRun_);
//     connect(run_.get(), &TAbbrPrintRun::printProgress, dialog, ...);   // StatLabel, ProgressBar1; close when finished
//     const QString refused = run_->startPrint();                        // else a message, no dialog
class TAbbrPrintRun : public GeneratorRun {
    Q_OBJECT
public:
    TAbbrPrintRun(RunInputs inputs, std::unique_ptr<AbbrPrintSource> source, SlipRun& slips,
                  QObject* parent = nullptr);

    // Sets the slips printing and starts; empty, or the reason it cannot print.
    QString startPrint();
    AbbrPrintProgress progressNow() const;

signals:
    void printProgress(const AbbrPrintProgress& progress);
    // After each per-slip question: the tab's Panel2 text ("Printed x of y").
    void slipAsked(const QString& printedText);

protected:
    void slipComing() override;
    void slipQuestionAnswered() override;

private:
    void clearPrintFlags();

    SlipRun& slips_;
};
