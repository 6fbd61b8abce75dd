#pragma once
#include "common/NumberList.h"
#include "wheels/MulRowKeys.h"

#include <QObject>
#include <QString>
#include <QStringList>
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
    // The stored rows' keys, for a run's own duplicate test: a copy, taken on the main thread.
    MulRowKeys rowKeys();

private:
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
    MulRowKeys keys_;
    int highestRow_ = 0;
    bool known_ = false;       // keys_ follows the table
    bool rowsKnown_ = false;   // highestRow_ follows the table
    int ownChange_ = 0;
};
