#pragma once
#include "common/GameShape.h"
#include "common/JobRegistry.h"
#include "common/NumberList.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataModule2;
class Table;

// The multi-system table: rows of k numbers each (k, the system size, need not be the game's pick size) in the
// data module's TblMul. It keeps the set of the stored numbers texts and the highest ROW with every change, so
// that the duplicate test does not depend on the cursor and a row never takes a ROW in use; a change made by
// someone else (a filter, the clipboard) is noticed through the table's signals and the set is read again.
class MulSystemTable : public QObject {
    Q_OBJECT
public:
    MulSystemTable(TDataModule2& module, Table& table, QObject* parent = nullptr);
    ~MulSystemTable() override;

    Table& table() const { return table_; }
    int k() const { return k_; }

    // Makes the table usable for k numbers a row: kept when its file holds rows of that width, else made anew
    // (k = 0 deletes the file and gives false). False on any error.
    bool PrepareMulTable(int k);
    void DeleteMulTableFile();
    // Appends a row when the table is usable: COMBS (digits in digit games), ROW one more than the highest ROW,
    // and in Powerball games B (the given bonus, else the pool's). False when nothing was stored.
    // `numbers`: the combination of the text when the caller has it (saves reading the text again).
    bool AppendMulCombination(const QString& numbersText, const QString& bonusText = QString(),
                              const TSmallIntArray* numbers = nullptr);
    // Many rows in one step, as AppendMulCombination stores each; all or none. Returns how many were stored.
    // `numbers`: the combinations of the texts, when the caller has them.
    int AppendMulCombinations(const QStringList& numbersTexts, const std::vector<TSmallIntArray>* numbers = nullptr);
    void EmptyMulTable();
    // The rows of the table; 0 while its file does not exist.
    int MulCombinationCount() const;
    // A row with these numbers (a numbers text as the generators write it) is stored.
    bool ContainsCombination(const QString& numbersText);
    bool ContainsNumbers(const TSmallIntArray& combination);
    // Shows HIT as asked, B as asked (Powerball games only), ROW as the line-number item says.
    void SetMulColumnsVisible(bool showHit, bool showBonus);
    // The highest ROW stored (0 for none).
    int HighestRow();

private:
    class RowKeys;

    QString storedText(const QString& numbersText) const;
    bool hasKey(const TSmallIntArray& numbers) const;
    void addKey(const TSmallIntArray& numbers);
    void clearKeys();
    TSmallIntArray numbersOfText(const QString& numbersText) const;
    QString fileName() const;
    void changedElsewhere();
    void readBack();

    TDataModule2& module_;
    Table& table_;
    int k_ = 0;
    std::unique_ptr<RowKeys> keys_;
    int highestRow_ = 0;
    bool known_ = false;       // keys_ follows the table
    bool rowsKnown_ = false;   // highestRow_ follows the table
    int ownChange_ = 0;
};

// One long job of a window on the main thread: listed in the job registry while it lives, a stop flag, and
// the window's events processed every `every` steps so that its Cancel can be pressed. Tests give their own
// events (pressing Cancel after so many steps).
class JobPump {
public:
    using Events = std::function<void()>;
    JobPump(const QString& name, int every, Events events = {});
    ~JobPump();
    JobPump(const JobPump&) = delete;
    JobPump& operator=(const JobPump&) = delete;

    // Counts one step and processes the events at every `every`-th; false once stopped.
    bool step();
    void processEvents();
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    qint64 steps() const { return steps_; }

private:
    Events events_;
    int every_;
    qint64 steps_ = 0;
    bool stopped_ = false;
    int jobId_ = 0;
};

// The random and the suggested-numbers (Vorn) generators of the window.
struct MulGeneration {
    int k = 0;
    int lowest = 1;
    int highest = 0;
    int amount = 0;   // rows to add
    GameShape shape;
    // Draws a candidate (random numbers, or by groups); a list shorter than k is dropped.
    std::function<TSmallIntArray()> draw;
    // Vorn: a candidate goes on only when it shares at least k div 2 numbers with these.
    const TSmallIntArray* vornNumbers = nullptr;
    // The window's filter.
    std::function<bool(const TSmallIntArray&)> passes;
    // After every added row (the row label).
    std::function<void()> rowAdded;
};

struct MulGenerationResult {
    int added = 0;
    qint64 tries = 0;
};

// Adds up to `amount` new rows: stops at the amount, when the table holds every combination of k numbers, or
// when the pump is stopped. Events every 100 tries; the rows found meanwhile are stored before them.
MulGenerationResult GenerateMulSystems(MulSystemTable& table, const MulGeneration& generation, JobPump& pump);

// The deepest full wheel: more variable numbers to choose give nothing.
constexpr int MaxWheelDepth = 20;

struct MulWheelResult {
    qint64 combinations = 0;   // made, passing or not
    int added = 0;
};

// The full wheel: every combination of all f standard numbers and k - f of the variable numbers (in the
// complete system's order), each that passes the filter appended. Nothing when f > k, k - f > 20 or too few
// variables; a combination that lost a number picked both ways is dropped. Events every 200 combinations,
// after the rows made so far are stored; a stop ends it there.
MulWheelResult WheelAllCombinations(MulSystemTable& table, const TSmallIntArray& standard,
                                    const TSmallIntArray& variable, int k, const GameShape& shape,
                                    const std::function<bool(const TSmallIntArray&)>& passes, JobPump& pump);
