#include "wheels/MulSystem.h"

#include "common/Combinatorics.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "data/DataModule.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/MulSystemSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <string>
#include <unordered_set>

namespace {
const QString Combs = QStringLiteral("COMBS");
const QString Row = QStringLiteral("ROW");
const QString Bonus = QStringLiteral("B");
const QString Hit = QStringLiteral("HIT");

// Counts the object's own changes, so that the table's signals of them are not taken for changes elsewhere.
class Own {
public:
    explicit Own(int& count) : count_(count) { ++count_; }
    ~Own() { --count_; }
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;

private:
    int& count_;
};
}

MulSystemTable::MulSystemTable(TDataModule2& module, Table& table, QObject* parent)
    : QObject(parent), module_(module), table_(table), keys_(std::make_unique<RowKeys>())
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
        if (combs && combs->Size() == 3 * k - 1)
            return true;
    }
    try {
        if (DataFileExists(path)) {
            if (!table_.Active())
                table_.Open();
            const Field* combs = table_.FindField(Combs);
            if (combs && combs->Size() == 3 * k - 1) {
                if (k_ != k) {
                    known_ = false;
                    rowsKnown_ = false;
                }
                k_ = k;
                return true;
            }
        }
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

// The duplicate test knows a row by its numbers in their order, as read from the stored text. A row of k
// ascending numbers from 0 to values - 1 (the usual row) is one bit at its rank among all such rows, when those
// are few enough; another row of up to eight numbers of 0 to 253 is one packed integer; a longer row a string of
// its numbers.
class MulSystemTable::RowKeys {
public:
    void reset(int k, int values)
    {
        packed_.clear();
        long_.clear();
        k_ = k;
        values_ = 0;
        ranked_.clear();
        // C(v, j) for v below values and j up to k, by Pascal's rule; held at most near 2^62, far above any rank
        // taken (a rank is below C(values, k)).
        constexpr quint64 Cap = quint64(1) << 62;
        if (k <= 0 || values <= k || values > 255)
            return;
        std::vector<quint64> c(size_t(values + 1) * size_t(k + 1), 0);
        auto at = [k](int v, int j) { return size_t(v) * size_t(k + 1) + size_t(j); };
        for (int v = 0; v <= values; ++v) {
            c[at(v, 0)] = 1;
            for (int j = 1; j <= k && v > 0; ++j)
                c[at(v, j)] = std::min(Cap, c[at(v - 1, j - 1)] + c[at(v - 1, j)]);
        }
        const quint64 rows = c[at(values, k)];
        if (rows > MaxRankedRows)
            return;
        values_ = values;
        binomials_.assign(c.begin(), c.begin() + qsizetype(at(values, 0)));
        ranked_.assign(size_t((rows + 63) / 64), 0);
    }
    void reserve(qsizetype n)
    {
        if (ranked_.empty())
            packed_.reserve(n);
    }
    bool contains(const TSmallIntArray& numbers) const
    {
        quint64 key;
        if (rank(numbers, key))
            return (ranked_[size_t(key >> 6)] >> (key & 63)) & 1;
        if (pack(numbers, key))
            return packed_.contains(key);
        return long_.count(longKey(numbers)) > 0;
    }
    void insert(const TSmallIntArray& numbers)
    {
        quint64 key;
        if (rank(numbers, key))
            ranked_[size_t(key >> 6)] |= quint64(1) << (key & 63);
        else if (pack(numbers, key))
            packed_.insert(key);
        else
            long_.insert(longKey(numbers));
    }

private:
    // 2 MB of bits at most: the rows of 6 of 49 fit.
    static constexpr quint64 MaxRankedRows = quint64(1) << 24;

    bool rank(const TSmallIntArray& numbers, quint64& key) const
    {
        if (values_ == 0 || numbers.Count() != k_)
            return false;
        key = 0;
        int below = -1;
        for (int i = 0; i < k_; ++i) {
            const int v = numbers[i];
            if (v <= below || v >= values_)
                return false;
            key += binomials_[size_t(v) * size_t(k_ + 1) + size_t(i + 1)];
            below = v;
        }
        return true;
    }
    static bool pack(const TSmallIntArray& numbers, quint64& key)
    {
        if (numbers.Count() > 8)
            return false;
        key = 0;
        for (int v : numbers) {
            if (v < 0 || v > 253)
                return false;
            key = key << 8 | quint64(v + 1);   // no byte 0: the count is known from the bytes
        }
        return true;
    }
    static std::string longKey(const TSmallIntArray& numbers)
    {
        std::string key;
        for (int v : numbers) {
            key += char(v & 0xFF);
            key += char((v >> 8) & 0xFF);
        }
        return key;
    }

    int k_ = 0;
    int values_ = 0;                     // 0: no row is ranked
    std::vector<quint64> binomials_;     // C(v, j) at v * (k + 1) + j
    std::vector<quint64> ranked_;        // a bit per rank
    QSet<quint64> packed_;
    std::unordered_set<std::string> long_;
};

MulSystemTable::~MulSystemTable() = default;

bool MulSystemTable::hasKey(const TSmallIntArray& numbers) const { return keys_->contains(numbers); }

void MulSystemTable::addKey(const TSmallIntArray& numbers) { keys_->insert(numbers); }

void MulSystemTable::clearKeys() { keys_->reset(k_, CurrentGame.MaxNumber + 1); }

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
        keys_->reserve(n);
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
    if (CurrentGame.IsP34Type)
        return ContainsCombination(NumbersToText(combination));
    if (!known_)
        readBack();
    return hasKey(combination);
}

bool MulSystemTable::AppendMulCombination(const QString& numbersText, const QString& bonusText,
                                          const TSmallIntArray* numbers)
{
    if (!PrepareMulTable(k_))
        return false;
    const Own own(ownChange_);
    const int row = HighestRow() + 1;
    const QString text = storedText(numbersText);
    try {
        QString bonus = CurrentGame.BonusIsPB ? bonusText : QString();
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
        try {
            table_.Cancel();
        } catch (const std::exception&) {
        }
        return false;
    }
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
    QStringList stored;
    stored.reserve(numbersTexts.size());
    try {
        const int combs = table_.FieldIndex(Combs);
        const int row = table_.FieldIndex(Row);
        const int bonus = table_.FieldIndex(Bonus);
        const int before = table_.RecordCount();
        TableBatch batch(table_);
        batch.Reserve(int(numbersTexts.size()));
        for (int i = 0; i < numbersTexts.size(); ++i) {
            stored << storedText(numbersTexts[i]);
            batch.AddRow();
            batch.SetText(combs, stored.last());
            batch.SetInteger(row, first + i);
            if (CurrentGame.BonusIsPB) {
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
    if (known_ && numbers && !CurrentGame.IsP34Type && numbers->size() == size_t(stored.size())) {
        for (const TSmallIntArray& n : *numbers)
            addKey(n);
    } else {
        // A wheel does not ask for duplicates: the rows are read back when a duplicate test comes.
        known_ = false;
    }
    highestRow_ = first + int(stored.size()) - 1;
    return int(stored.size());
}

void MulSystemTable::EmptyMulTable()
{
    if (!PrepareMulTable(k_))
        return;
    {
        const Own own(ownChange_);
        const ControlsOff off(table_);
        try {
            if (!table_.Active())
                table_.Open();
            try {
                table_.EmptyDataSet();
                clearKeys();
                highestRow_ = 0;
            } catch (const std::exception&) {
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
    if (Field* f = table_.FindField(Hit))
        f->SetVisible(showHit);
    if (Field* f = table_.FindField(Bonus))
        f->SetVisible(showBonus && CurrentGame.BonusIsPB);
    if (Field* f = table_.FindField(Row)) {
        f->SetVisible(module_.LineNumbersVisible);
        f->SetDisplayWidth(6);
    }
}

// ---------------------------------------------------------------------------------------------------------------

JobPump::JobPump(const QString& name, int every, Events events)
    : events_(events ? std::move(events) : Events([] { QCoreApplication::processEvents(); })),
      every_(std::max(1, every))
{
    jobId_ = JobRegistry::instance().add(JobRegistry::Kind::Other, name, [this] { stop(); });
}

JobPump::~JobPump() { JobRegistry::instance().finish(jobId_); }

bool JobPump::step()
{
    if (++steps_ % every_ == 0)
        events_();
    return !stopped_;
}

void JobPump::processEvents() { events_(); }

// ---------------------------------------------------------------------------------------------------------------

MulGenerationResult GenerateMulSystems(MulSystemTable& table, const MulGeneration& g, JobPump& pump)
{
    MulGenerationResult result;
    if (g.k <= 0 || !g.draw || !table.PrepareMulTable(g.k))
        return result;
    const double total = double(CombinationCount(g.highest - g.lowest + 1, g.k));
    const int needed = g.k / 2;
    // Rows found since the last events: stored in one step before the window hears of them.
    QStringList texts;
    std::vector<TSmallIntArray> found;
    auto store = [&] {
        if (texts.isEmpty())
            return;
        const int stored = table.AppendMulCombinations(texts, &found);
        result.added += stored;
        texts.clear();
        found.clear();
        if (stored > 0 && g.rowAdded)
            g.rowAdded();
    };
    auto pendingHas = [&](const TSmallIntArray& c) {
        for (const TSmallIntArray& f : found)
            if (f == c)
                return true;
        return false;
    };
    while (result.added + int(found.size()) < g.amount && !pump.stopped() &&
           table.MulCombinationCount() + double(found.size()) < total) {
        ++result.tries;
        TSmallIntArray candidate = g.draw();
        if (candidate.Count() == g.k && (!g.vornNumbers || CountCommonNumbers(candidate, *g.vornNumbers) >= needed) &&
            !table.ContainsNumbers(candidate) && !pendingHas(candidate) && (!g.passes || g.passes(candidate))) {
            texts << NumbersToText(candidate, g.shape);
            found.push_back(std::move(candidate));
        }
        if (result.tries % 100 == 0)
            store();
        pump.step();
    }
    store();
    return result;
}

MulWheelResult WheelAllCombinations(MulSystemTable& table, const TSmallIntArray& standard,
                                    const TSmallIntArray& variable, int k, const GameShape& shape,
                                    const std::function<bool(const TSmallIntArray&)>& passes, JobPump& pump)
{
    MulWheelResult result;
    const int depth = k - standard.Count();
    if (k <= 0 || depth < 0 || depth > MaxWheelDepth || !table.PrepareMulTable(k))
        return result;
    CompSystemEnumerator wheel(standard, variable, k, false);
    QStringList pending;
    auto store = [&] {
        result.added += table.AppendMulCombinations(pending);
        pending.clear();
    };
    while (!pump.stopped() && wheel.next()) {
        ++result.combinations;
        const TSmallIntArray& combination = wheel.combination();
        if (combination.Count() == k && (!passes || passes(combination)))
            pending << NumbersToText(combination, shape);
        if (result.combinations % 200 == 0) {
            store();
            pump.processEvents();
        }
    }
    store();
    return result;
}
