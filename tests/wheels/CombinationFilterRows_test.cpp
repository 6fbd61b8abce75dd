// Filtering a table of combinations reaches, row by row, what the one engine reaches for each combination read
// as a list: verdicts, reasons and questions, failure lines, the report's bytes and the trace lines.
#include "ScriptedPrompt.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/LogSink.h"
#include "common/platform/Random.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "wheels/CombinationFilter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// shapeOf turns an entry into a GameShape: digits becomes IsP34Type, and format is a printf
// pattern, so "%.2d" writes 7 as 07 and "%d" writes it as 7.
struct Game {
    const char* name;
    int selection;
    int minValue;
    int maxNumber;
    bool digits;
    bool unsorted;
    const char* format;
};

// Keep a lotto game that picks six at index 0: ClearedLinesLeaveNoReport takes Games[0] and pairs
// it with k = 6.
const Game Games[] = {
    {"6 of 49", 6, 1, 49, false, false, "%.2d"},
    {"8 of 49", 8, 1, 49, false, false, "%.2d"},
    {"5 of 100, 00 for 100", 5, 1, 100, false, false, "%.2d"},
    {"7 of 39, unsorted", 7, 1, 39, false, true, "%.2d"},
    {"6 of 49 written %d", 6, 1, 49, false, false, "%d"},
    {"Pick 4", 4, 0, 9, true, false, "%.1d"},
};

GameShape shapeOf(const Game& game)
{
    GameShape s;
    s.GameName = QString::fromLatin1(game.name);
    s.Selection = game.selection;
    s.NumsDrawn = game.selection;
    s.MinValue = game.minValue;
    s.MaxNumber = game.maxNumber;
    s.IsP34Type = game.digits;
    s.Unsorted = game.unsorted;
    s.NumberFormat = QString::fromLatin1(game.format);
    return s;
}

bool coin(int percent) { return RandomBelow(100) < percent; }

int between(int lo, int hi) { return lo + RandomBelow(hi - lo + 1); }

// The numbers a test looks at: column numbers in a digit game.
int highest(const GameShape& s) { return s.IsP34Type ? 10 * s.Selection + 9 : s.MaxNumber; }

// The limits are drawn even when their test is switched off, so both the engine and the row filter
// have to ignore them then.
SysFilterCriteria randomCriteria(const GameShape& shape)
{
    SysFilterCriteria c;
    c.k = shape.Selection;
    c.shape = shape;
    const int top = highest(shape);
    // On in about a fifth of the criteria only: so small a set refuses random combinations easily,
    // and its refusal carries no reason or line to compare.
    c.useNumberSet = coin(20);
    for (int i = 0, n = between(c.k - 1, c.k + 4); i < n; ++i)
        c.numberSet.Add(between(0, top + 1));   // duplicates and numbers outside the game too
    c.useSums = coin(60);
    // A typical sum: 9 * 4 / 2 = 18 for Pick 4, 24 * 6 = 144 for 6 of 49. There sumMin falls in 72
    // to 144 and sumMax in 144 to 216, so the range is never reversed.
    const int middle = shape.IsP34Type ? 9 * c.k / 2 : (top / 2) * c.k;
    c.sumMin = between(middle / 2, middle);
    c.sumMax = between(middle, middle + middle / 2);
    c.useGroups = coin(60);
    c.groupsOr = coin(30);
    c.allowOverlap = coin(30);
    if (coin(60)) {
        c.groups = GroupGridOf(DefaultGroupSetup(between(1, 6), shape.MinValue, top));
    } else {   // overlapping, partly outside the game
        for (int g = 0, n = between(1, MaxGroupCount + 1); g < n; ++g) {
            // The upper end may be lo - 1, which gives a group that holds no number, and lo may
            // lie below the lowest number of the game.
            const int lo = between(-2, top);
            c.groups.groups.push_back({lo, between(lo - 1, top + 5)});
        }
    }
    c.groups.demands.clear();
    // One demand for each group, as the two lists go together by index. A row is drawn with at
    // most 30 numbers, so a demand of 40 cannot be met.
    for (size_t g = 0; g < c.groups.groups.size(); ++g)
        c.groups.demands.push_back(coin(15) ? GroupGrid::AnyCount : (coin(3) ? 40 : between(0, 3)));
    c.useOddEven = coin(60);
    c.oddEvenOr = coin(30);
    c.bothRanges = coin(50);
    c.oddEven.minOdd = between(0, c.k);
    // Drawing the maximum from the minimum up keeps each range in order, but the two need not fit
    // together: at least 4 odd and at least 4 even cannot both hold for k = 6.
    c.oddEven.maxOdd = between(c.oddEven.minOdd, c.k);
    c.oddEven.minEven = between(0, c.k);
    c.oddEven.maxEven = between(c.oddEven.minEven, c.k);
    c.removeConsecutive = coin(60);
    c.consecutiveLimit = between(0, 5);
    return c;
}

std::string twoDigits(int v, const GameShape& shape)
{
    if (v == 100 && shape.MaxNumber == 100)
        v = 0;
    return std::string{char('0' + v / 10 % 10), char('0' + v % 10)};
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator = ",")
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? separator : std::string()) + parts[i];
    return out;
}

// Mostly texts as the tables store them, besides every odd form a field may hold.
std::string randomCombs(const GameShape& shape)
{
    const int lo = shape.MinValue;
    const int hi = shape.IsP34Type ? 9 : shape.MaxNumber;
    if (shape.IsP34Type) {
        std::vector<std::string> digits;
        for (int i = 0, n = coin(80) ? shape.Selection : between(0, 6); i < n; ++i)
            digits.push_back(coin(90) ? std::to_string(between(0, 9)) : twoDigits(between(0, 19), shape));
        return joined(digits);
    }
    int count = shape.Selection;
    if (coin(10))
        count = between(0, 30);
    std::vector<int> values;
    while (int(values.size()) < std::min(count, hi - lo + 1)) {
        const int v = between(lo, hi);
        // The coin comes first, so in about 3 of 100 draws the number is taken without the search;
        // it is a duplicate only if the list already held it.
        if (coin(3) || std::find(values.begin(), values.end(), v) == values.end())
            values.push_back(v);   // now and then a duplicate
    }
    // Overwrites the numbers after the first with a run that ends at hi: a first 47 in 6 of 49
    // gives 47, 48, 49, and the last three stay as drawn.
    if (coin(10) && !values.empty())   // a run
        for (size_t i = 1; i < values.size() && values[0] + int(i) <= hi; ++i)
            values[i] = values[0] + int(i);
    if (!coin(10))
        std::sort(values.begin(), values.end());
    std::vector<std::string> texts;
    for (int v : values)
        texts.push_back(twoDigits(v, shape));
    if (coin(92))
        return joined(texts);
    // RandomBelow(8) gives 0 to 7, and 7 falls to the default. The leading 1 turns a first 05 into
    // 105; ",123" adds a number too large for these games.
    switch (RandomBelow(8)) {
    case 0: return joined(texts, ", ");
    case 1: return "";
    case 2: return joined(texts) + ",";
    case 3: return texts.empty() ? "x" : "1" + joined(texts);
    case 4: return "ab," + joined(texts);
    case 5: return joined(texts) + ",123";
    case 6: return joined(texts, ",,");
    default: {
        // The emptiness check keeps RandomBelow(0) and an index into an empty string from being
        // reached.
        std::string s = joined(texts);
        if (!s.empty())
            s[size_t(RandomBelow(int(s.size())))] = char(between(0x20, 0x7E));
        return s;
    }
    }
}

void fill(Table& t, const std::vector<std::string>& combs)
{
    t.ClearFieldDefs();
    // The longest text is 30 two-character numbers with two-character separators, 60 + 58 = 118
    // bytes, so 120 holds every row uncut. A cut text would no longer be the one expected() reads.
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 120);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    TableBatch batch(t);
    for (size_t i = 0; i < combs.size(); ++i) {
        batch.AddRow();
        batch.SetLatin1(0, combs[i].data(), int(combs[i].size()));
        batch.SetInteger(1, qint64(i + 1));
    }
    batch.Commit();
}

// What the engine says of each row, its combination read as a list.
struct Expected {
    std::vector<bool> passes;
    QStringList questions;   // one per failing row
    QByteArray lines;
    int lineCount = 0;
};

// The reference the row filter is compared with: the engine judges one combination at a time, and
// the lines of all rows gather in one FilterFailureLines in row order.
Expected expected(const SysFilterCriteria& c, const GameShape& shape, const std::vector<std::string>& combs)
{
    Expected e;
    FilterFailureLines lines;
    for (size_t r = 0; r < combs.size(); ++r) {
        const QString text = QString::fromLatin1(combs[r]);
        TSmallIntArray list = ParseNumberList(text, shape);
        // Has to follow the parsing, as the criteria of a digit game speak of columns: 9,0,5,5
        // becomes 9, 10, 25, 35.
        DigitsToColumnNumbers(list, shape);
        QString reasons;
        // Row numbers are those of the table before anything is removed; a deletion must not
        // renumber the lines of later rows.
        const bool passes = CombinationPassesFilter(c, list, int(r) + 1, {&reasons, nullptr, &lines});
        e.passes.push_back(passes);
        if (!passes)
            e.questions << QLatin1Char('"') + text + QStringLiteral("\" did not pass the filter.  Remove?\r\n") + reasons;
    }
    e.lines = lines.text;
    e.lineCount = lines.count;
    return e;
}

QStringList combsOf(Table& t)
{
    QStringList out;
    for (int r = 0; r < t.RecordCount(); ++r)
        out << t.ValueAt(r, 0).toString();
    return out;
}

// The sink is a plain function with no object to write into, so the lines gather here; the list
// has to be cleared before each run that is recorded.
QStringList traced;
void traceSink(const QString& line) { traced << line; }

class CombinationFilterRows : public ::testing::Test {
protected:
    void SetUp() override { InitialiseGameState(); }
    RecordingLauncher launcher;
};

// Every failing row asked, answered Yes and No in turn: the questions, the rows kept and the lines.
TEST_F(CombinationFilterRows, AskedRowByRowAsTheEngineSays)
{
    SeedRandom(36);
    for (const Game& game : Games) {
        SCOPED_TRACE(game.name);
        const GameShape shape = shapeOf(game);
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(round);
            const SysFilterCriteria c = randomCriteria(shape);
            std::vector<std::string> combs;
            for (int r = 0; r < 150; ++r)
                combs.push_back(randomCombs(shape));
            const Expected e = expected(c, shape, combs);

            Table table;
            fill(table, combs);
            QStringList questions;
            FilterFailureLines lines;
            const FilterTableResult result = FilterCombinationRows(
                table, c, shape,
                [&questions](const QString& question) {
                    // The question is stored before the count is read, so the first makes the size
                    // 1 and is answered Yes, the second No.
                    questions << question;
                    return questions.size() % 2 ? FilterAnswer::Yes : FilterAnswer::No;
                },
                lines);
            ASSERT_EQ(questions, e.questions);
            QStringList kept;
            int failing = 0;
            // Replays those answers: odd failing rows are gone, even ones stay beside the rows
            // that passed. Of 5 failing rows the first, third and fifth go, which is (5 + 1) / 2 =
            // 3.
            for (size_t r = 0; r < combs.size(); ++r) {
                const bool asked = !e.passes[r];
                failing += asked;
                if (!asked || failing % 2 == 0)
                    kept << QString::fromLatin1(combs[r]);
            }
            EXPECT_EQ(result.removed, (failing + 1) / 2);
            EXPECT_FALSE(result.cancelled);
            ASSERT_EQ(combsOf(table), kept);
            ASSERT_EQ(lines.text, e.lines);
            EXPECT_EQ(lines.count, e.lineCount);
        }
    }
}

// All at the first failing row, the report written as the lines come: its bytes are the engine's lines, also
// when they leave in many blocks; the trace lines of failed groups are the engine's while someone listens.
TEST_F(CombinationFilterRows, AllWritesTheEnginesReport)
{
    SeedRandom(3600);
    const QByteArray heading = QByteArrayLiteral("Numbers that did not pass the filter: \r\n") + QByteArray(52, '=') +
                               QByteArrayLiteral("\r\n");
    for (const Game& game : Games) {
        SCOPED_TRACE(game.name);
        const GameShape shape = shapeOf(game);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            SysFilterCriteria c = randomCriteria(shape);
            c.useGroups = true;
            c.removeConsecutive = true;
            std::vector<std::string> combs;
            for (int r = 0, n = round == 0 ? 12000 : 400; r < n; ++r)
                combs.push_back(randomCombs(shape));
            traced.clear();
            const LogSink before = SetLogSink(&traceSink);
            const Expected e = expected(c, shape, combs);
            const QStringList engineTrace = traced;
            traced.clear();

            QTemporaryDir folder;
            Table table;
            fill(table, combs);
            int asked = 0;
            FilterFailureLines lines;
            // Has to precede the filtering. From here on blocks may leave for the folder, so
            // lines.text need not hold everything; the bytes are therefore compared from the file.
            lines.writeInto(folder.path());
            const FilterTableResult result = FilterCombinationRows(
                table, c, shape,
                [&asked](const QString&) {
                    ++asked;
                    return FilterAnswer::All;
                },
                lines);
            // Restored before the checks, because a failed ASSERT returns from the test and would
            // leave traceSink installed.
            SetLogSink(before);
            EXPECT_EQ(traced, engineTrace);
            const int failing = int(std::count(e.passes.begin(), e.passes.end(), false));
            EXPECT_EQ(asked, failing > 0 ? 1 : 0);
            EXPECT_EQ(result.removed, failing);
            EXPECT_EQ(table.RecordCount(), int(combs.size()) - failing);
            EXPECT_EQ(lines.count, e.lineCount);

            const FilterReportFile written = WriteFilterFailures(folder.path(), lines);
            EXPECT_TRUE(written.error.isEmpty());
            const QString path = written.path;
            QFile report(folder.filePath(QStringLiteral("FilterFailures.txt")));
            // Possible even with rows removed, as a number set failure writes no line; then
            // neither a path nor a file may come back.
            if (e.lineCount == 0) {
                EXPECT_TRUE(path.isEmpty());
                EXPECT_FALSE(report.exists());
                continue;
            }
            EXPECT_EQ(path, report.fileName());
            ASSERT_TRUE(report.open(QIODevice::ReadOnly));
            const QByteArray bytes = report.readAll();
            ASSERT_EQ(bytes.size(), heading.size() + e.lines.size());
            ASSERT_EQ(bytes, heading + e.lines);
            if (round == 0) {
                // 1 << 19 is 524,288 bytes, about 44 for each of the 12,000 rows. The size depends
                // on the random sequence, so another seed or order of draws changes it.
                EXPECT_GT(e.lines.size(), 1 << 19);   // several blocks
            }
        }
    }
}

// Lines begun into a folder and dropped (the lines cleared) leave no report behind.
TEST_F(CombinationFilterRows, ClearedLinesLeaveNoReport)
{
    QTemporaryDir folder;
    SysFilterCriteria c;
    c.k = 6;
    c.shape = shapeOf(Games[0]);
    c.removeConsecutive = true;
    FilterFailureLines lines;
    lines.writeInto(folder.path());
    // Each call writes one line of about 80 bytes, some 1.6 million in all, so a text still below
    // 1 << 20 (1,048,576) shows that blocks have left it.
    for (int r = 1; r <= 20000; ++r)   // several blocks
        CombinationPassesFilter(c, TSmallIntArray{1, 2, 3, 4, 5, 6}, r, {nullptr, nullptr, &lines});
    EXPECT_EQ(lines.count, 20000);
    EXPECT_LT(lines.text.size(), 1 << 20);   // the rest went on
    lines.clear();
    EXPECT_TRUE(WriteFilterFailures(folder.path(), lines).path.isEmpty());
    // Hidden files are listed as well, so a partly written file under a dotted name would be
    // noticed.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}   // namespace
