#include "wheels/CombinationFilter.h"

#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/Launcher.h"
#include "common/platform/Random.h"
#include "data/TableCommit.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"

#include <QDir>
#include <QStringBuilder>
#include <QVarLengthArray>
#include <array>
#include <charconv>
#include <cmath>

namespace {

int newNumbersLeft(const NumberGroup& g, const TSmallIntArray& list)
{
    int held = 0;
    for (int v : list)
        if (v >= g.min && v <= g.max)
            ++held;
    return std::max(0, g.max - g.min + 1 - held);
}

// Adds up to `want` new numbers of the group's range; stops early when the range has no new number left.
void drawFromGroup(TSmallIntArray& list, const NumberGroup& g, int want)
{
    const int width = g.max - g.min + 1;
    if (width <= 0)
        return;
    int left = newNumbersLeft(g, list);
    while (want > 0 && left > 0) {
        if (list.Add(g.min + RandomBelow(width)) >= 0) {
            --want;
            --left;
        }
    }
}

void addReason(const FilterReport& report, const QString& reason)
{
    if (!report.reasons)
        return;
    if (!report.reasons->isEmpty())
        *report.reasons += QStringLiteral("\r\n");
    *report.reasons += reason;
}

int sumOf(const TSmallIntArray& list, bool digitGame)
{
    int sum = 0;
    for (int v : list)
        sum += digitGame ? v % 10 : v;
    return sum;
}

bool oddEvenPasses(const SysFilterCriteria& c, const TSmallIntArray& list, int& odd, int& even)
{
    odd = 0;
    for (int v : list)
        odd += v & 1;
    even = list.Count() - odd;
    const OddEvenLimits& l = c.oddEven;
    const bool oddOk = odd >= l.minOdd && odd <= l.maxOdd;
    const bool evenOk = even >= l.minEven && even <= l.maxEven;
    return c.bothRanges ? oddOk && evenOk : oddOk || evenOk;
}

using LineBytes = QVarLengthArray<char, 256>;

void appendInt(LineBytes& out, int value)
{
    char digits[12];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr - digits);
}

void appendText(LineBytes& out, QLatin1StringView text) { out.append(text.data(), text.size()); }

// As UTF-8; a numbers text is plain ASCII and goes over without a conversion.
void appendText(LineBytes& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            out.resize(at);
            const QByteArray utf8 = text.toUtf8();
            out.append(utf8.constData(), utf8.size());
            return;
        }
        out[at + i] = char(c);
    }
}

// LongestRun without its sorted copy for the usual ascending list without duplicates (a parsed combination).
void longestRun(const TSmallIntArray& list, int limit, bool& ok, int& longest)
{
    const int n = list.Count();
    for (int i = 1; i < n; ++i)
        if (list[i] <= list[i - 1]) {
            LongestRun(list, limit, ok, longest);
            return;
        }
    limit = std::max(limit, 2);
    ok = true;
    longest = n > 0 ? 1 : 0;
    int run = 1;
    for (int i = 1; i <= n; ++i) {
        if (i < n && list[i] == list[i - 1] + 1) {
            ++run;
            continue;
        }
        if (run >= limit)
            ok = false;
        longest = std::max(longest, run);
        run = 1;
    }
}

// The numbers text of a COMBS field's bytes without a heap copy for the usual widths.
class CombsText {
public:
    QStringView view(QByteArrayView bytes)
    {
        if (bytes.size() > qsizetype(buffer_.size())) {
            long_ = QString::fromUtf8(bytes);
            return long_;
        }
        for (qsizetype i = 0; i < bytes.size(); ++i)
            buffer_[size_t(i)] = char16_t(uchar(bytes[i]));
        return QStringView(buffer_.data(), bytes.size());
    }

private:
    std::array<char16_t, 128> buffer_{};
    QString long_;
};

}   // namespace

GroupGrid GroupGridOf(const GroupSetup& setup, const std::vector<int>& demands)
{
    GroupGrid grid;
    grid.groups = setup.groups;
    grid.demands = demands;
    grid.demands.resize(grid.groups.size(), GroupGrid::AnyCount);
    return grid;
}

int SumGroupDemands(const GroupGrid& grid, int n)
{
    int sum = 0;
    for (int i = 0; i < n && i < int(grid.demands.size()); ++i)
        sum += std::max(0, grid.demands[size_t(i)]);
    return sum;
}

void FillGroupDemands(GroupGrid& grid, int k)
{
    const int groups = grid.count();
    grid.demands.resize(size_t(groups), GroupGrid::AnyCount);
    if (groups == 0 || SumGroupDemands(grid, groups) == k)
        return;
    const int d = int(std::nearbyint(double(k) / groups));   // halves to even
    for (int i = 0; i < groups; ++i) {
        const int r = k - SumGroupDemands(grid, i);
        int v = r < 0 ? 0 : d;
        if (i == groups - 1 && r > d)
            v = r;
        grid.demands[size_t(i)] = v;
    }
}

bool CombinationMatchesGroups(const GroupGrid& grid, bool allowOverlap, const TSmallIntArray& combination,
                              TSmallIntArray* counts)
{
    std::array<int, MaxGroupCount> held{};
    const int groups = std::min(grid.count(), MaxGroupCount);
    for (int v : combination)
        for (int g = 0; g < groups; ++g)
            if (v >= grid.groups[size_t(g)].min && v <= grid.groups[size_t(g)].max)
                ++held[size_t(g)];
    bool ok = true;
    for (int g = 0; g < groups && ok; ++g) {
        const int want = grid.demands[size_t(g)];
        if (want == GroupGrid::AnyCount)
            continue;
        ok = allowOverlap ? held[size_t(g)] >= want : held[size_t(g)] == want;
    }
    if (counts) {
        counts->Clear();
        for (int g = 0; g < groups; ++g)
            counts->Add(held[size_t(g)]);
    }
    return ok;
}

TSmallIntArray GetQuickPickNumbersbyGroups(int k, const GroupGrid& grid)
{
    TSmallIntArray list = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    const int groups = grid.count();
    int open = 0;
    for (int g = 0; g < groups && list.Count() < k; ++g) {
        const int c = grid.demands[size_t(g)];
        if (c == GroupGrid::AnyCount)
            ++open;
        else if (c > 0)
            drawFromGroup(list, grid.groups[size_t(g)], std::min(c, k - list.Count()));
    }
    for (int g = 0; g < groups && list.Count() < k && open > 0; ++g) {
        if (grid.demands[size_t(g)] != GroupGrid::AnyCount)
            continue;
        drawFromGroup(list, grid.groups[size_t(g)], (k - list.Count()) / open);
        --open;
    }
    return list;
}

SumRanges SumRangesFor(int n, int k, int groupCount, bool digitGame)
{
    SumRanges r;
    const int groups = std::max(1, groupCount);
    int mid = 0;
    if (digitGame) {
        mid = 9 * k / 2;
        r.min1 = 0;
        r.max1 = mid + mid / 3;
        r.min2 = 0;
        r.max2 = 9 * k;
    } else {
        mid = (n / 2) * k;
        r.min1 = k * (k + 1) / 2;
        r.max1 = mid + mid / 3;
        r.min2 = mid / 2;
        r.max2 = n * (n + 1) / 2 - (n - k) * (n - k + 1) / 2;
    }
    r.value1 = mid - mid / groups;
    r.value2 = mid + mid / groups;
    if (r.value2 < r.value1)
        r.value1 = r.value2 - mid / 10;
    if (r.value2 < r.value1)
        r.value2 = r.value1 + mid / 10;
    r.value1 = std::clamp(r.value1, r.min1, std::max(r.min1, r.max1));
    r.value2 = std::clamp(r.value2, r.min2, std::max(r.min2, r.max2));
    return r;
}

void CoupleOddEven(OddEvenLimits& l, int k, OddEvenEdit edited, bool bothRanges)
{
    for (int* v : {&l.minOdd, &l.maxOdd, &l.minEven, &l.maxEven})
        *v = std::clamp(*v, 0, std::max(0, k));
    switch (edited) {
    case OddEvenEdit::MinOdd:
        l.maxOdd = std::max(l.maxOdd, l.minOdd);
        break;
    case OddEvenEdit::MaxOdd:
        l.minOdd = std::min(l.minOdd, l.maxOdd);
        break;
    case OddEvenEdit::MinEven:
        l.maxEven = std::max(l.maxEven, l.minEven);
        break;
    case OddEvenEdit::MaxEven:
        l.minEven = std::min(l.minEven, l.maxEven);
        break;
    }
    if (!bothRanges)
        return;
    if (edited == OddEvenEdit::MinOdd || edited == OddEvenEdit::MaxOdd) {
        l.maxEven = std::max(0, k - l.minOdd);
        l.minEven = std::min(l.minEven, l.maxEven);
    } else {
        l.maxOdd = std::max(0, k - l.minEven);
        l.minOdd = std::min(l.minOdd, l.maxOdd);
    }
}

bool CombinationPassesFilter(const SysFilterCriteria& c, const TSmallIntArray& combination, int row,
                             const FilterReport& report)
{
    if (c.useNumberSet && CountCommonNumbers(combination, c.numberSet) != c.k)
        return false;
    const bool telling = report.failureLines != nullptr || report.failureText != nullptr;
    QString numbers;   // the combination's numbers text, made once when a test fails
    auto numbersText = [&]() -> const QString& {
        if (numbers.isEmpty())
            numbers = NumbersToText(combination, c.shape);
        return numbers;
    };
    // "Row: n [numbers] : " + what failed + the values + "]", built as bytes on the stack: a million failing rows
    // make as many lines.
    auto addLine = [&](QLatin1StringView what, std::initializer_list<std::pair<QLatin1StringView, int>> values,
                       QStringView text = {}) {
        LineBytes line;
        appendText(line, QLatin1StringView("Row: "));
        appendInt(line, row);
        appendText(line, QLatin1StringView(" ["));
        appendText(line, QStringView(numbersText()));
        appendText(line, QLatin1StringView("] : "));
        appendText(line, what);
        for (const auto& [label, value] : values) {
            appendText(line, label);
            appendInt(line, value);
        }
        appendText(line, text);
        line.append(']');
        if (report.failureLines)
            report.failureLines->append(QString::fromUtf8(line.constData(), line.size()));
        if (report.failureText) {
            line.append('\r');
            line.append('\n');
            QByteArray& text = report.failureText->text;
            // Grown by doubling: appending alone would copy the tens of megabytes again and again.
            if (text.capacity() - text.size() < line.size())
                text.reserve(std::max<qsizetype>(2 * text.capacity(), text.size() + line.size() + 4096));
            text.append(line.constData(), line.size());
            ++report.failureText->count;
        }
    };
    bool passes = true;
    if (c.useSums) {
        const int sum = sumOf(combination, c.shape.IsP34Type);
        if (sum < c.sumMin || sum > c.sumMax) {
            passes = false;
            if (report.reasons)   // not formatted for nothing: a million rows may fail
                addReason(report, QStringLiteral("Failed on Sum = [%1]").arg(sum));
            if (telling)
                addLine(QLatin1StringView("Failed on Sum!  [Sum = "), {{QLatin1StringView(), sum}});
        }
    }
    if (c.useGroups && (passes || c.groupsOr)) {
        passes = CombinationMatchesGroups(c.groups, c.allowOverlap, combination);
        if (!passes) {
            addReason(report, QStringLiteral("Failed on Groups! "));
            if (telling) {
                TSmallIntArray counts;
                CombinationMatchesGroups(c.groups, c.allowOverlap, combination, &counts);
                const QString countsText = NumbersToText(counts, c.shape);
                DebugLog(QLatin1StringView("Numbers: ") % numbersText() % QLatin1StringView(" Count by Group: ") %
                         countsText);
                addLine(QLatin1StringView("Failed on Groups!  [Count by Group = "), {}, countsText);
            }
        }
    }
    if (c.useOddEven && (passes || c.oddEvenOr)) {
        int odd = 0, even = 0;
        passes = oddEvenPasses(c, combination, odd, even);
        if (!passes) {
            addReason(report, QStringLiteral("Failed on Odd/Even! "));
            if (telling)
                addLine(QLatin1StringView("Failed on Odd/Even!  [Odd = "),
                        {{QLatin1StringView(), odd}, {QLatin1StringView(", Even = "), even}});
        }
    }
    if (passes && c.removeConsecutive) {
        bool ok = true;
        int longest = 0;
        longestRun(combination, c.consecutiveLimit, ok, longest);
        if (!ok) {
            passes = false;
            if (report.reasons)
                addReason(report, QStringLiteral("Failed on Consecutives = [%1]").arg(longest));
            if (telling)
                addLine(QLatin1StringView("Failed on Consecutives!  [Consec. Numbers = "), {{QLatin1StringView(), longest}});
        }
    }
    return passes;
}

FilterTableResult FilterCombinationRows(Table& table, const SysFilterCriteria& criteria, const GameShape& shape,
                                        const std::function<FilterAnswer(const QString& question)>& ask,
                                        FilterFailureLines& failureLines)
{
    FilterTableResult result;
    if (!table.Active())
        return result;
    ControlsOff off(table);
    table.CheckBrowseMode();
    table.First();
    const int combs = table.FieldIndex(QStringLiteral("COMBS"));
    if (combs < 0)
        return result;
    const int rows = table.RecordCount();
    std::vector<int> remove;
    bool all = false;
    constexpr int Block = 1024;
    std::vector<QByteArrayView> texts(Block);
    CombsText widen;
    const FilterReport report{nullptr, nullptr, &failureLines};
    for (int first = 0; first < rows && !result.cancelled; first += Block) {
        const int n = table.TextBytesOfRows(combs, first, std::min(Block, rows - first), texts.data());
        for (int i = 0; i < n; ++i) {
            const int r = first + i;
            TSmallIntArray list = ParseNumberList(widen.view(texts[size_t(i)]), shape);
            if (shape.IsP34Type)
                DigitsToColumnNumbers(list, shape);
            QString reasons;
            if (CombinationPassesFilter(criteria, list, r + 1, {all ? nullptr : &reasons, nullptr, report.failureText}))
                continue;
            if (!all) {
                const QString question = QLatin1Char('"') + QString::fromUtf8(texts[size_t(i)]) +
                                         QStringLiteral("\" did not pass the filter.  Remove?\r\n") + reasons;
                const FilterAnswer answer = ask(question);
                if (answer == FilterAnswer::Cancel) {
                    result.cancelled = true;
                    break;
                }
                if (answer == FilterAnswer::No)
                    continue;
                all = answer == FilterAnswer::All;
            }
            remove.push_back(r);
        }
    }
    RemoveViewRows(table, remove);
    result.removed = int(remove.size());
    table.First();
    return result;
}

QString WriteFilterFailures(const QString& folder, const FilterFailureLines& failureLines)
{
    if (failureLines.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(QStringLiteral("FilterFailures.txt"));
    // Written a block at a time: a million failing rows make a report of tens of megabytes.
    atomicfile::Writer file(path);
    bool ok = file.open();
    const QByteArray heading =
        QByteArrayLiteral("Numbers that did not pass the filter: \r\n") + QByteArray(52, '=') + QByteArrayLiteral("\r\n");
    ok = ok && file.write(heading);
    constexpr qsizetype BlockSize = 1 << 20;
    const QByteArrayView text(failureLines.text);
    for (qsizetype at = 0; ok && at < text.size(); at += BlockSize)
        ok = file.write(text.sliced(at, std::min(BlockSize, text.size() - at)));
    ok = ok && file.commit();
    if (!ok)
        DebugLog(QStringLiteral("ERROR: ") + file.errorString());
    TheLauncher().openDocument(path);
    return path;
}
