/*
 * Stores rows of numbers in a table file, with a set of their keys and the highest ROW kept beside
 * it. known_ and rowsKnown_ say whether these two still follow the table; the connected table
 * signals clear both unless ownChange_ shows that the change was made here, so the methods that
 * store, delete or rebuild hold an Own. The append methods first have PrepareMulTable check the
 * table, then number and store the rows and update the kept values. What is out of step is read
 * back at the next question, not at once.
 */
#include "wheels/MulSystem.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "data/DataModule.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "wheels/MulSystemSettings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString Combs = QStringLiteral("COMBS");
const QString Row = QStringLiteral("ROW");
const QString Bonus = QStringLiteral("B");
const QString Hit = QStringLiteral("HIT");

// Counts the object's own changes, so that the table's signals of them are not taken for changes elsewhere.
class Own {
public:
    // A count and not a flag, because guards nest: PrepareMulTable with k 0 calls
    // DeleteMulTableFile, which takes a second one, and the first must still hold after it.
    explicit Own(int& count) : count_(count) { ++count_; }
    ~Own() { --count_; }
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;

private:
    int& count_;
};
}

MulSystemTable::MulSystemTable(TDataModule2& module, Table& table, QObject* parent)
    : QObject(parent), module_(module), table_(table)
{
    for (auto signal : {&Table::afterOpen, &Table::afterClose, &Table::afterPost, &Table::afterDelete,
                        &Table::controlsChanged})
        connect(&table_, signal, this, &MulSystemTable::changedElsewhere);
}

void MulSystemTable::changedElsewhere()
{
    if (ownChange_ == 0) {
        known_ = false;
        rowsKnown_ = false;
    }
}

QString MulSystemTable::fileName() const { return CurrentGame.CombsFolder + QStringLiteral("MulCombs.cds"); }

// Combinations asked about go through the same conversion as stored ones, or their keys would not
// match.
QString MulSystemTable::storedText(const QString& numbersText) const
{
    return CurrentGame.IsP34Type ? ColumnNumbersTextToDigits(numbersText) : numbersText;
}

void MulSystemTable::DeleteMulTableFile()
{
    const Own own(ownChange_);
    // Closed first: closing saves a changed table, which would bring the file back.
    try {
        table_.Close();
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: DeleteMulTableFile ") + QString::fromStdString(e.what()));
    }
    module_.RestoreTbl(table_);
    // The guard kept the signals of the close from clearing these, so it is done here.
    known_ = false;
    rowsKnown_ = false;
}

bool MulSystemTable::PrepareMulTable(int k)
{
    const Own own(ownChange_);
    const QString path = fileName();
    if (k <= 0) {
        k_ = 0;
        DeleteMulTableFile();
        return false;
    }
    // The table in hand: open at this width, its file made by this object or read back (a deleted file closes it).
    if (k == k_ && table_.Active() && !table_.BatchOpen()) {
        const Field* combs = table_.FindField(Combs);
        // The COMBS width tells k: two characters a number and the commas between, 17 for 6
        // numbers.
        if (combs && combs->Size() == 3 * k - 1)
            return true;
    }
    try {
        if (DataFileExists(path)) {
            if (!table_.Active())
                table_.Open();
            const Field* combs = table_.FindField(Combs);
            if (combs && combs->Size() == 3 * k - 1) {
                // The set and its rank table were made for the old k.
                if (k_ != k) {
                    known_ = false;
                    rowsKnown_ = false;
                }
                k_ = k;
                return true;
            }
        }
        // No usable file: a new one takes its place, and rows of another width are not carried
        // over. The table is closed before its name and fields change.
        QDir().mkpath(CurrentGame.CombsFolder);
        table_.Close();
        if (table_.FileName().compare(path, Qt::CaseInsensitive) != 0)
            table_.SetFileName(path);
        table_.ClearFieldDefs();
        table_.AddFieldDef(Combs, FieldType::String, 3 * k - 1);
        table_.AddFieldDef(Bonus, FieldType::String, 2);
        table_.AddFieldDef(Hit, FieldType::String, 4);
        table_.AddFieldDef(Row, FieldType::Integer);
        table_.CreateDataSet();
        table_.SaveToFile(table_.FileName());
        if (!table_.Active())
            table_.Open();
        // Set before clearKeys, which sizes the set by k_.
        k_ = k;
        clearKeys();
        highestRow_ = 0;
        known_ = rowsKnown_ = table_.RecordCount() == 0;
        return true;
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: PrepareMulTable [") + path + QStringLiteral("] ") +
                 QString::fromStdString(e.what()));
        return false;
    }
}

MulSystemTable::~MulSystemTable() = default;

bool MulSystemTable::hasKey(const TSmallIntArray& numbers) const { return keys_.contains(numbers); }

void MulSystemTable::addKey(const TSmallIntArray& numbers) { keys_.insert(numbers); }

void MulSystemTable::clearKeys() { keys_.reset(k_, CurrentGame.MaxNumber + 1); }

MulRowKeys MulSystemTable::rowKeys()
{
    if (!known_)
        readBack();
    return keys_;
}

TSmallIntArray MulSystemTable::numbersOfText(const QString& numbersText) const
{
    return ParseNumberList(storedText(numbersText));
}

void MulSystemTable::readBack()
{
    clearKeys();
    if (table_.Active()) {
        const int combs = table_.FieldIndex(Combs);
        const int n = table_.RecordCount();
        keys_.reserve(n);
        // COMBS is already in stored form, so it is parsed as it is; numbersOfText would convert
        // it a second time.
        for (int r = 0; r < n && combs >= 0; ++r)
            addKey(ParseNumberList(table_.ValueAt(r, combs).toString()));
    }
    known_ = true;
}

int MulSystemTable::HighestRow()
{
    if (!rowsKnown_) {
        highestRow_ = 0;
        const int row = table_.Active() ? table_.FieldIndex(Row) : -1;
        const int n = row >= 0 ? table_.RecordCount() : 0;
        // Rows without a ROW count for nothing. With 1, 2 and 5 stored the result is 5, so the
        // next append takes 6 and the gap stays.
        for (int r = 0; r < n; ++r)
            if (!table_.IsNullAt(r, row))
                highestRow_ = std::max(highestRow_, table_.ValueAt(r, row).toInt());
        rowsKnown_ = true;
    }
    return highestRow_;
}

bool MulSystemTable::ContainsCombination(const QString& numbersText)
{
    if (!known_)
        readBack();
    return hasKey(numbersOfText(numbersText));
}

bool MulSystemTable::ContainsNumbers(const TSmallIntArray& combination)
{
    // A digit game stores digits, so the combination goes through its text to be turned into them;
    // elsewhere the numbers are the key.
    if (CurrentGame.IsP34Type)
        return ContainsCombination(NumbersToText(combination));
    if (!known_)
        readBack();
    return hasKey(combination);
}

bool MulSystemTable::AppendMulCombination(const QString& numbersText, const QString& bonusText,
                                          const TSmallIntArray* numbers)
{
    // The width must have been set by an earlier PrepareMulTable: with k_ 0 this call deletes the
    // file and nothing is stored.
    if (!PrepareMulTable(k_))
        return false;
    const Own own(ownChange_);
    const int row = HighestRow() + 1;
    const QString text = storedText(numbersText);
    try {
        QString bonus = CurrentGame.BonusIsPB ? bonusText : QString();
        // The record count is read before Append, so it is the new row's index from 0.
        if (CurrentGame.BonusIsPB && bonus.isEmpty())
            bonus = PowerballOfRow(CurrentGame, table_.RecordCount());
        table_.Append();
        table_.FieldByName(Combs).SetAsString(text);
        table_.FieldByName(Row).SetAsInteger(row);
        if (!bonus.isEmpty())
            table_.FieldByName(Bonus).SetAsString(bonus);
        table_.Post();
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: AppendMulCombination [") + table_.FileName() + QStringLiteral("] ") +
                 QString::fromStdString(e.what()));
        // Drops the half-filled row. An error of Cancel itself is swallowed, so that the caller
        // still gets false.
        try {
            table_.Cancel();
        } catch (const std::exception&) {
        }
        return false;
    }
    // With the set out of step there is nothing to add to; the later read-back finds this row too.
    if (known_)
        addKey(numbers && !CurrentGame.IsP34Type ? *numbers : numbersOfText(numbersText));
    highestRow_ = row;
    return true;
}

int MulSystemTable::AppendMulCombinations(const QStringList& numbersTexts, const std::vector<TSmallIntArray>* numbers)
{
    if (numbersTexts.isEmpty() || !PrepareMulTable(k_))
        return 0;
    const Own own(ownChange_);
    const int first = HighestRow() + 1;
    const int count = int(numbersTexts.size());
    const bool digits = CurrentGame.IsP34Type;
    try {
        const int combs = table_.FieldIndex(Combs);
        const int row = table_.FieldIndex(Row);
        const int bonus = table_.FieldIndex(Bonus);
        const int before = table_.RecordCount();
        TableBatch batch(table_);
        batch.Reserve(count);
        for (int i = 0; i < count; ++i) {
            batch.AddRow();
            batch.SetText(combs, digits ? storedText(numbersTexts[i]) : numbersTexts[i]);
            // With a highest ROW of 12, three rows take 13 to 15, and 15 becomes the new highest
            // once Commit is through.
            batch.SetInteger(row, first + i);
            if (CurrentGame.BonusIsPB) {
                // before + i gives the same index as appending the rows one by one would.
                const QString b = PowerballOfRow(CurrentGame, before + i);
                if (!b.isEmpty())
                    batch.SetText(bonus, b);
            }
        }
        batch.Commit();
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: AppendMulCombination [") + table_.FileName() + QStringLiteral("] ") +
                 QString::fromStdString(e.what()));
        return 0;
    }
    if (known_ && numbers && !digits && numbers->size() == size_t(count)) {
        for (const TSmallIntArray& n : *numbers)
            addKey(n);
    } else {
        // A wheel does not ask for duplicates: the rows are read back when a duplicate test comes.
        known_ = false;
    }
    highestRow_ = first + count - 1;
    return count;
}

void MulSystemTable::EmptyMulTable()
{
    if (!PrepareMulTable(k_))
        return;
    {
        const Own own(ownChange_);
        // off is declared after own, so it ends first and the signals it may cause still count as
        // own changes.
        const ControlsOff off(table_);
        try {
            if (!table_.Active())
                table_.Open();
            try {
                table_.EmptyDataSet();
                clearKeys();
                highestRow_ = 0;
            } catch (const std::exception&) {
                // Emptying in one step failed, so rows are deleted singly. left bounds the loop by
                // the starting count, and a row that cannot be deleted is stepped over, so the
                // loop ends even if none can go.
                table_.First();
                int left = table_.RecordCount();
                while (left-- > 0 && !table_.IsEmpty()) {
                    try {
                        table_.Delete();
                    } catch (const std::exception&) {
                        table_.Next();
                    }
                }
            }
        } catch (const std::exception& e) {
            DebugLog(QStringLiteral("ERROR: EmptyMulTable ") + QString::fromStdString(e.what()));
        }
    }
    known_ = rowsKnown_ = table_.Active() && table_.RecordCount() == 0;
}

int MulSystemTable::MulCombinationCount() const
{
    // A closed table is not opened for this: the count comes from the file, and an error gives 0.
    if (table_.Active())
        return table_.RecordCount();
    try {
        return DataFileExists(fileName()) ? int(Table::FileRecordCount(ResolveDataPath(fileName()))) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void MulSystemTable::SetMulColumnsVisible(bool showHit, bool showBonus)
{
    if (!table_.Active())
        return;
    // PrepareMulTable accepts a file by its COMBS width alone, so the other columns may be absent.
    if (Field* f = table_.FindField(Hit))
        f->SetVisible(showHit);
    if (Field* f = table_.FindField(Bonus))
        f->SetVisible(showBonus && CurrentGame.BonusIsPB);
    if (Field* f = table_.FindField(Row)) {
        f->SetVisible(module_.LineNumbersVisible);
        f->SetDisplayWidth(6);
    }
}
