/*
 * Scores a table of combinations against the winning numbers held by a counter, and reads wheeling
 * system files so that their combinations can be checked too. ComputeTableHits takes the whole
 * table in blocks, with any filter off: the counter scores the row texts, then HIT is written and
 * the totals are summed. NextMatchingRow scores row by row and writes nothing. For a file,
 * ReadSystemFileForCheck fills a CheckFileContents without touching a table,
 * LoadCheckFileIntoTable then replaces the table's rows with it, and SkippedLinesMessage words
 * what was left out.
 */
#include "wheels/HitsTable.h"

#include "common/CommonRoutines.h"
#include "common/OutsideText.h"
#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/HitCriteria.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {
// COMBS is looked up with fallback 0, so in a table without a field of that name the first field
// is read as the combination.
int fieldOr(const Table& table, const char* name, int fallback)
{
    const int f = table.FieldIndex(QString::fromLatin1(name));
    return f >= 0 ? f : fallback;
}

bool openTable(Table& table)
{
    if (table.Active())
        return true;
    try {
        table.Open();
    } catch (const std::exception&) {
        return false;
    }
    return table.Active();
}

// Every row of the system is checked, also those a filter hides (the filter may read HIT); the view is worked
// out again afterwards, with the cursor on its record while that record still passes.
class FilterLift {
public:
    explicit FilterLift(Table& table) : table_(table), on_(table.Filtered())
    {
        if (!on_)
            return;
        // The bookmark has to be taken before the filter changes, since the destructor uses it to
        // bring the cursor back.
        at_ = table.GetBookmark();
        try {
            table.SetFiltered(false);
        } catch (const std::exception&) {
            on_ = false;
        }
    }
    ~FilterLift()
    {
        if (!on_)
            return;
        // An exception leaving a destructor would end the program. The bookmark is tested after
        // filtering, because a new HIT text can drop the record from the view.
        try {
            table_.SetFiltered(true);
            if (!at_.isNull() && table_.BookmarkValid(at_))
                table_.GotoBookmark(at_);
        } catch (const std::exception&) {
        }
    }

private:
    Table& table_;
    bool on_;
    Bookmark at_;
};
}

HitTotals ComputeTableHits(Table& table, const HitCounter& counter, const HitCriteria& criteria,
                           const std::function<void(int done, int total)>& progress)
{
    HitTotals totals;
    const int lastSlot = counter.slotCount();
    totals.counts.assign(size_t(lastSlot) + 1, 0);
    totals.bonusCounts.assign(size_t(lastSlot) + 1, 0);
    if (!openTable(table)) {
        totals.opened = false;
        return totals;
    }
    try {
        table.CheckBrowseMode();
    } catch (const std::exception&) {
        table.Cancel();
    }
    const int combs = fieldOr(table, "COMBS", 0);
    const int bonus = counter.readsBonusField() ? table.FieldIndex(QStringLiteral("B")) : -1;
    int hit = table.FieldIndex(QStringLiteral("HIT"));
    // A HIT field that is not text counts as missing: rows are counted, nothing is written.
    if (hit >= 0 && table.Fields(hit).DataType() != FieldType::String)
        hit = -1;

    table.DisableControls();
    std::optional<FilterLift> lift(std::in_place, table);
    // Read after the filter is lifted, so that the rows it hid are included.
    const int rows = table.RecordCount();
    // A block of rows at a time: the table checks its arguments once per block, not per row.
    constexpr int Block = 1024;
    constexpr int ProgressBlocks = 16;
    std::vector<QByteArrayView> combsTexts(Block), bonusTexts(Block), hitTexts(Block);
    std::vector<RowHits> rowHits(Block);
    // Every row's text is one of few: each (main, bonus) pair written once, rows point at theirs.
    const size_t pairs = size_t(lastSlot) + 1;
    // This buffer must not be resized later, because pairTexts holds views into it. The index is
    // main * pairs + bonus: with lastSlot 6, pairs is 7, and 3 main with 2 bonus hits is entry 23.
    // Pairs whose sum exceeds lastSlot keep an empty view.
    std::vector<char> pairChars(pairs * pairs * HitTextSize);
    std::vector<QByteArrayView> pairTexts(pairs * pairs);
    for (int m = 0; m <= lastSlot; ++m)
        for (int b = 0; m + b <= lastSlot; ++b) {
            const size_t at = size_t(m) * pairs + size_t(b);
            char* text = pairChars.data() + at * HitTextSize;
            pairTexts[at] = QByteArrayView(text, HitTextInto(text, RowHits{m, b}, counter.anyWinning(), criteria));
        }
    bool writable = hit >= 0;
    for (int first = 0, block = 0; first < rows; first += Block, ++block) {
        const int n = table.TextBytesOfRows(combs, first, std::min(Block, rows - first), combsTexts.data());
        if (bonus >= 0)
            table.TextBytesOfRows(bonus, first, n, bonusTexts.data());
        counter.countRows(combsTexts.data(), bonus >= 0 ? bonusTexts.data() : nullptr, n, rowHits.data());
        for (int i = 0; i < n; ++i) {
            const RowHits h = rowHits[size_t(i)];
            hitTexts[size_t(i)] = pairTexts[size_t(h.main) * pairs + size_t(h.bonus)];
            // With 6 slots, 3 main and 2 bonus hits add one to counts[5] and one to
            // bonusCounts[5]: the second is a part of the first.
            const size_t slot = size_t(std::min(h.total(), lastSlot));
            ++totals.counts[slot];
            if (h.bonus > 0)
                ++totals.bonusCounts[slot];
        }
        if (writable) {
            try {
                table.SetAsciiOfRows(hit, first, n, hitTexts.data());
            } catch (const std::exception&) {
                // An indexed HIT cannot be written this way; the counts still hold.
                writable = false;
            }
        }
        // Heard every 16 blocks, or 16384 rows: a table of 40000 rows reports at 16384 and 32768.
        // No call marks the end, and 15 blocks or fewer report nothing.
        if (progress && (block + 1) % ProgressBlocks == 0)
            progress(first + n, rows);
    }
    totals.rows = rows;
    // The filter goes back on while the controls are still disabled, so the grids repaint with the
    // final view.
    lift.reset();
    table.EnableControls();
    return totals;
}

// Unlike the full check, this does not open a closed table and leaves the filter in force. To
// search on, pass the last result plus 1; without a match, hits is left untouched.
int NextMatchingRow(Table& table, const MatchCounter& counter, const HitCriteria& criteria, int fromRow, int* hits)
{
    if (!table.Active())
        return -1;
    const int combs = fieldOr(table, "COMBS", 0);
    const int bonus = counter.readsBonusField() ? table.FieldIndex(QStringLiteral("B")) : -1;
    const int rows = table.RecordCount();
    QByteArrayView combsText, bonusText;
    for (int r = std::max(0, fromRow); r < rows; ++r) {
        table.TextBytesOfRows(combs, r, 1, &combsText);
        if (bonus >= 0)
            table.TextBytesOfRows(bonus, r, 1, &bonusText);
        const int h = counter.count(combsText, bonus >= 0 ? bonusText : QByteArrayView());
        if (criteria.Meets(h)) {
            if (hits)
                *hits = h;
            return r;
        }
    }
    return -1;
}

// ---- System files for the check

namespace {
QString textAfter(const QString& line, const QString& marker)
{
    const qsizetype at = line.indexOf(marker);
    return at < 0 ? QString() : line.mid(at + marker.size()).trimmed();
}

// The game's numbers of a combination text, in the form the table stores: ascending numbers, or the digits (or
// column numbers) of a digit game in their order.
TSmallIntArray gameNumbersOf(const QString& text, const GameShape& shape)
{
    if (shape.IsP34Type) {
        TSmallIntArray list;
        for (int v : ParseNumberListP34(text, true))
            if (v >= 0 && v <= shape.MaxNumber)
                list.Add(v);
        return list;
    }
    TSmallIntArray list = ParseNumberList(text, shape);
    // Runs backwards so that Delete does not shift entries still to be looked at. In a game of 6
    // from 49, six numbers with a 52 among them come back as five, and the caller skips the line.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list[i] < shape.MinValue || list[i] > shape.MaxNumber)
            list.Delete(i);
    return list;
}
}

CheckFileRefusal ReadSystemFileForCheck(const QString& fileName, const GameShape& shape, CheckFileContents& out)
{
    // Cleared before any refusal, so that a refused file leaves nothing of an earlier read in out.
    out = CheckFileContents();
    const QString path = ResolveDataPath(fileName);
    const QFileInfo info(path);
    if (fileName.isEmpty() || !info.isFile())
        return CheckFileRefusal::Missing;
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("dvk") && suffix != QLatin1String("mvn"))
        return CheckFileRefusal::NotASystemFile;
    if (!FileBaseName(path).startsWith(shape.GameName, Qt::CaseInsensitive))
        return CheckFileRefusal::OtherGame;

    QStringList lines;
    if (!ReadOutsideLines(path, lines, out.error))
        return CheckFileRefusal::Unreadable;
    const bool dvk = suffix == QLatin1String("dvk");
    const QString blanks = QStringLiteral("   ");
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString& line = lines[i];
        if (dvk && lineNo == 2)
            out.standardNumbers = textAfter(line, QStringLiteral("Standard Numbers : "));
        if (dvk && lineNo == 3)
            out.variableNumbers = textAfter(line, QStringLiteral("Variable Numbers : "));
        if (lineNo < 6 || line.trimmed().isEmpty() || line.contains(QLatin1String("Combinations")))
            continue;
        QString numbers = line;
        QString bonus;
        // In "1 2 3 4 5   12" the gap is at 9: the numbers stand before it and the bonus is 12. A
        // bonus out of range is stored as an empty text, but the numbers are still cut at the gap,
        // so the combination is kept.
        const qsizetype gap = line.indexOf(blanks);
        if (shape.BonusIsPB && gap >= 0) {
            const QString after = line.mid(gap + blanks.size()).trimmed();
            bool ok = false;
            const int v = after.toInt(&ok);
            if (IsNumberToken(after) && ok && v >= shape.PBMinVal && v <= shape.PBMaxVal)
                bonus = after;
            numbers = line.left(gap);
        }
        const TSmallIntArray list = gameNumbersOf(numbers, shape);
        if (list.Count() != shape.Selection) {
            if (out.skipped++ == 0)
                out.firstSkippedLine = lineNo;
            continue;
        }
        // Both lists grow together, so one index finds a combination and its bonus.
        out.combinations << NumbersToText(list, shape);
        out.bonuses << bonus;
    }
    return CheckFileRefusal::None;
}

int LoadCheckFileIntoTable(TDataModule2& module, Table& hits, const CheckFileContents& contents)
{
    // Emptied even when the file gave no combination, so that an earlier file's rows are not taken
    // for this one's.
    module.EmptyCombTable(hits);
    if (contents.combinations.isEmpty())
        return 0;
    return module.AppendCombinations(hits, contents.combinations, contents.bonuses);
}

QString SkippedLinesMessage(const CheckFileContents& contents, const GameShape& shape)
{
    if (contents.skipped == 0)
        return {};
    return QStringLiteral("%1 line(s) of the file were left out, the first on line %2: a combination of this "
                          "game holds %3 numbers from %4 to %5.")
        .arg(contents.skipped)
        .arg(contents.firstSkippedLine)
        .arg(shape.Selection)
        .arg(shape.MinValue)
        .arg(shape.MaxNumber);
}
