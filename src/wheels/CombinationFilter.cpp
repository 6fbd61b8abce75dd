#include "wheels/CombinationFilter.h"

#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/Random.h"
#include "data/TableCommit.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"

#include <QDir>
#include <QStringBuilder>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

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

void addReason(QString* reasons, const QString& reason)
{
    if (!reasons)
        return;
    if (!reasons->isEmpty())
        *reasons += QStringLiteral("\r\n");
    *reasons += reason;
}

int sumOf(const TSmallIntArray& list, bool digitGame)
{
    int sum = 0;
    for (int v : list)
        sum += digitGame ? v % 10 : v;
    return sum;
}

bool oddEvenPasses(const SysFilterCriteria& c, int odd, int even)
{
    const OddEvenLimits& l = c.oddEven;
    const bool oddOk = odd >= l.minOdd && odd <= l.maxOdd;
    const bool evenOk = even >= l.minEven && even <= l.maxEven;
    return c.bothRanges ? oddOk && evenOk : oddOk || evenOk;
}

using GroupCounts = std::array<int, MaxGroupCount>;

int countGroups(const GroupGrid& grid, const TSmallIntArray& combination, GroupCounts& held)
{
    held.fill(0);
    const int groups = std::min(grid.count(), MaxGroupCount);
    for (int v : combination)
        for (int g = 0; g < groups; ++g)
            if (v >= grid.groups[size_t(g)].min && v <= grid.groups[size_t(g)].max)
                ++held[size_t(g)];
    return groups;
}

bool demandsMet(const GroupGrid& grid, bool allowOverlap, const GroupCounts& held, int groups)
{
    for (int g = 0; g < groups; ++g) {
        const int want = grid.demands[size_t(g)];
        if (want != GroupGrid::AnyCount && (allowOverlap ? held[size_t(g)] < want : held[size_t(g)] != want))
            return false;
    }
    return true;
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

// Where the failure lines go: written in place into the report's text (UTF-8, each line ended by CR LF), each
// line also to a list when one is given. A million failing rows make as many lines, so a line is made without a
// copy or a call per piece; until finish() the text holds spare room beyond what was written.
class LineOut {
public:
    // Lines written as they come leave in blocks of about this size: the text stays in the cache.
    static constexpr qsizetype WriteBlock = qsizetype(1) << 18;

    LineOut(FilterFailureLines* lines, QStringList* list)
        : lines_(lines)
        , list_(list)
        , text_(lines ? &lines->text : (list ? &scratch_ : nullptr))
        , used_(text_ ? text_->size() : 0)
        , lineStart_(used_)
    {
    }
    ~LineOut() { finish(); }
    LineOut(const LineOut&) = delete;
    LineOut& operator=(const LineOut&) = delete;

    bool wanted() const { return text_ != nullptr; }

    // Where the pieces of a line go: room for the whole line is made when it starts, so a piece is written
    // without a check (and without reloading where the text stands after every byte stored).
    class Cursor {
    public:
        void put(char c) { *at_++ = c; }
        template <size_t N> void put(const char (&literal)[N])
        {
            std::memcpy(at_, literal, N - 1);
            at_ += N - 1;
        }
        void put(QByteArrayView bytes)
        {
            const qsizetype n = bytes.size();
            const char* from = bytes.data();
            if (n >= 8 && n <= 32) {   // two overlapping moves
                const qsizetype half = n >= 16 ? 16 : 8;
                std::memcpy(at_, from, size_t(half));
                std::memcpy(at_ + n - half, from + n - half, size_t(half));
            } else if (n > 0) {   // an empty text may have no bytes at all to copy from
                std::memcpy(at_, from, size_t(n));
            }
            at_ += n;
        }
        void putInt(int value)
        {
            if (value >= 0 && value < 100) {
                if (value >= 10)
                    *at_++ = char('0' + value / 10);
                *at_++ = char('0' + value % 10);
                return;
            }
            at_ = std::to_chars(at_, at_ + 12, value).ptr;
        }

    private:
        friend class LineOut;
        explicit Cursor(char* at)
            : at_(at)
        {
        }
        char* at_;
    };

    // A line of at most `bound` bytes begins.
    Cursor startLine(qsizetype bound)
    {
        room(bound + 2);
        lineStart_ = used_;
        return Cursor(data_ + used_);
    }
    void endLine(Cursor line)
    {
        used_ = line.at_ - data_;
        if (list_)
            list_->append(QString::fromUtf8(data_ + lineStart_, used_ - lineStart_));
        if (!lines_) {
            used_ = lineStart_;   // for the list alone
            return;
        }
        data_[used_++] = '\r';
        data_[used_++] = '\n';
        ++lines_->count;
        lineStart_ = used_;
    }
    // Sets the text's size to what was written (before anyone reads it).
    void finish()
    {
        if (data_)
            text_->resize(used_);
        data_ = nullptr;
        capacity_ = 0;
    }

private:
    void room(qsizetype n)
    {
        if (capacity_ - used_ < n)
            grow(n);
    }
    void grow(qsizetype n)
    {
        text_->resize(used_);
        if (lines_ && lines_->writingAsTheyCome() && lineStart_ >= WriteBlock) {
            // The whole lines go on into the report; the line being made moves to the front.
            lines_->writeOut(QByteArrayView(*text_).first(lineStart_));
            char* data = text_->data();
            std::memmove(data, data + lineStart_, size_t(used_ - lineStart_));
            used_ -= lineStart_;
            lineStart_ = 0;
            text_->resize(used_);
        }
        // By doubling: growing by a line would copy the tens of megabytes again and again.
        if (text_->capacity() - used_ < n)
            text_->reserve(std::max<qsizetype>(2 * text_->capacity(), used_ + n + 4096));
        text_->resize(text_->capacity());
        data_ = text_->data();
        capacity_ = text_->size();
    }

    FilterFailureLines* lines_;
    QStringList* list_;
    QByteArray scratch_;
    QByteArray* text_;
    char* data_ = nullptr;
    qsizetype used_ = 0;
    qsizetype capacity_ = 0;
    qsizetype lineStart_ = 0;
};

// The combination as the engine reads it: a list of numbers, any game, any order. In a digit game the numbers
// are the panel's column numbers; runs and the lines take their digits, which is what the player picked.
class ListNumbers {
public:
    ListNumbers(const TSmallIntArray& list, const GameShape& shape)
        : list_(list)
        , shape_(shape)
    {
        if (shape.IsP34Type) {
            digits_ = list;
            for (int i = 0; i < digits_.Count(); ++i)
                digits_.SetItem(i, list[i] % 10);
        }
    }
    int commonWith(const TSmallIntArray& set) const { return CountCommonNumbers(list_, set); }
    int count() const { return list_.Count(); }
    int sum(bool digitGame) const { return sumOf(list_, digitGame); }
    int odd() const
    {
        int odd = 0;
        for (int v : list_)
            odd += v & 1;
        return odd;
    }
    int groupCounts(const GroupGrid& grid, GroupCounts& held) const { return countGroups(grid, list_, held); }
    void run(int limit, bool& ok, int& longest) const { longestRun(picked(), limit, ok, longest); }
    // The numbers text, made once when a test fails.
    const QString& text() const
    {
        if (text_.isEmpty())
            text_ = NumbersToText(picked(), shape_);
        return text_;
    }
    qsizetype textBound() const
    {
        if (utf8_.isEmpty())
            utf8_ = text().toUtf8();
        return utf8_.size();
    }
    void putText(LineOut::Cursor& line) const
    {
        textBound();
        line.put(QByteArrayView(utf8_));
    }
    QString countsText(const GroupCounts& held, int groups) const
    {
        TSmallIntArray counts;
        for (int g = 0; g < groups; ++g)
            counts.Add(held[size_t(g)]);
        return NumbersToText(counts, shape_);
    }
    qsizetype countsBound(const GroupCounts& held, int groups) const
    {
        counts_ = countsText(held, groups).toUtf8();
        return counts_.size();
    }
    // After countsBound.
    void putCounts(LineOut::Cursor& line, const GroupCounts&, int) const { line.put(QByteArrayView(counts_)); }

private:
    const TSmallIntArray& picked() const { return shape_.IsP34Type ? digits_ : list_; }

    const TSmallIntArray& list_;
    const GameShape& shape_;
    TSmallIntArray digits_;
    mutable QString text_;
    mutable QByteArray utf8_;
    mutable QByteArray counts_;
};

// A table's run over combinations stored the usual way: two-digit numbers joined by commas, ascending, of a game
// written "%.2d" (not a digit game). Such a text is its own numbers text, and each number read adds its counts
// (odd, in the number set, in each group) to one word of 5-bit counters, so that a row that passes every test
// is told at once; the others go through the engine for their reasons and lines.
class StoredCombinations {
public:
    static constexpr int CounterBits = 5;
    static constexpr int MostNumbers = (1 << CounterBits) - 1;
    static constexpr int OddCounter = 0;
    static constexpr int SetCounter = 1;
    static constexpr int FirstGroupCounter = 2;
    static_assert((FirstGroupCounter + MaxGroupCount) * CounterBits <= 64);

    StoredCombinations(const SysFilterCriteria& c, const GameShape& shape);

    class Numbers;
    // Reads a stored text; false for any other text (the list reading takes it).
    bool read(QByteArrayView text, Numbers& out) const;
    // True when the combination passes every test, so that the engine would pass it and tell nothing.
    bool passesEveryTest(const Numbers& n) const;

private:
    template <int Count> bool readNumbers(const char* p, int count, Numbers& out) const;
    static int shiftOf(int counter) { return counter * CounterBits; }
    bool groupsMet(quint64 counters) const;

    const SysFilterCriteria& c_;
    bool usable_ = false;
    bool zeroIs100_ = false;
    int groupCount_ = 0;
    // Exact demands: the group counters that have one, and the values wanted there (all bits when a demand no
    // count can meet fails every row).
    quint64 exactMask_ = 0;
    quint64 exactWant_ = 0;
    std::array<quint64, 256> counts_{};   // per number 0..100, nothing beyond
    // Per two bytes read as one 16-bit word (the first in the low byte): the number they write, 0xFF for any
    // bytes that are not two digits.
    std::vector<quint8> pairs_;
};

class StoredCombinations::Numbers {
public:
    int commonWith(const TSmallIntArray&) const { return counter(SetCounter); }
    int count() const { return count_; }
    int sum(bool) const { return sum_; }
    int odd() const { return counter(OddCounter); }
    int groupCounts(const GroupGrid&, GroupCounts& held) const
    {
        for (int g = 0; g < groups_; ++g)
            held[size_t(g)] = counter(FirstGroupCounter + g);
        return groups_;
    }
    void run(int limit, bool& ok, int& longest) const
    {
        longest = longest_;
        ok = longest < std::max(limit, 2);
    }
    QString text() const { return QString::fromLatin1(text_); }
    qsizetype textBound() const { return text_.size(); }
    void putText(LineOut::Cursor& line) const { line.put(text_); }
    QString countsText(const GroupCounts& held, int groups) const
    {
        QString text;
        for (int g = 0; g < groups; ++g)
            text += (g ? QStringLiteral(",") : QString()) + QString::number(held[size_t(g)]).rightJustified(2, u'0');
        return text;
    }
    qsizetype countsBound(const GroupCounts&, int groups) const { return 3 * groups; }
    void putCounts(LineOut::Cursor& line, const GroupCounts& held, int groups) const
    {
        for (int g = 0; g < groups; ++g) {   // a count is below 32
            if (g)
                line.put(',');
            line.put(char('0' + held[size_t(g)] / 10));
            line.put(char('0' + held[size_t(g)] % 10));
        }
    }

private:
    friend class StoredCombinations;
    int counter(int i) const { return int(counters_ >> shiftOf(i)) & MostNumbers; }

    QByteArrayView text_;
    quint64 counters_ = 0;
    int groups_ = 0;
    int count_ = 0;
    int sum_ = 0;
    int longest_ = 0;
};

StoredCombinations::StoredCombinations(const SysFilterCriteria& c, const GameShape& shape)
    : c_(c)
    , zeroIs100_(shape.MaxNumber == 100)
{
    // The stored text is the numbers text only when both shapes write a number the same way.
    usable_ = !shape.IsP34Type && !c.shape.IsP34Type && zeroIs100_ == (c.shape.MaxNumber == 100) &&
              c.shape.NumberFormat == QLatin1StringView("%.2d");
    groupCount_ = std::min(c.groups.count(), MaxGroupCount);
    pairs_.assign(0x10000, 0xFF);
    for (int tens = 0; tens <= 9; ++tens)
        for (int ones = 0; ones <= 9; ++ones) {
            const int v = tens * 10 + ones;
            pairs_[size_t('0' + tens + 256 * ('0' + ones))] = quint8(zeroIs100_ && v == 0 ? 100 : v);
        }
    for (int v = 0; v <= 100; ++v) {
        quint64 w = quint64(v & 1) << shiftOf(OddCounter);
        if (c.numberSet.Contains(v))
            w |= quint64(1) << shiftOf(SetCounter);
        for (int g = 0; g < groupCount_; ++g) {
            const NumberGroup& range = c.groups.groups[size_t(g)];
            if (v >= range.min && v <= range.max)
                w |= quint64(1) << shiftOf(FirstGroupCounter + g);
        }
        counts_[size_t(v)] = w;
    }
    for (int g = 0; g < groupCount_; ++g) {
        const int want = c.groups.demands[size_t(g)];
        if (want == GroupGrid::AnyCount)
            continue;
        const int shift = shiftOf(FirstGroupCounter + g);
        exactMask_ |= quint64(MostNumbers) << shift;
        if (want >= 0 && want <= MostNumbers)
            exactWant_ |= quint64(want) << shift;
        else
            exactWant_ = ~quint64(0);   // never met
    }
}

bool StoredCombinations::groupsMet(quint64 counters) const
{
    if (!c_.allowOverlap)
        return (counters & exactMask_) == exactWant_;
    for (int g = 0; g < groupCount_; ++g) {
        const int want = c_.groups.demands[size_t(g)];
        if (want != GroupGrid::AnyCount && int(counters >> shiftOf(FirstGroupCounter + g) & MostNumbers) < want)
            return false;
    }
    return true;
}

bool StoredCombinations::passesEveryTest(const Numbers& n) const
{
    if (c_.useNumberSet && n.counter(SetCounter) != c_.k)
        return false;
    if (c_.useSums && (n.sum_ < c_.sumMin || n.sum_ > c_.sumMax))
        return false;
    if (c_.useGroups && !groupsMet(n.counters_))
        return false;
    if (c_.useOddEven && !oddEvenPasses(c_, n.odd(), n.count_ - n.odd()))
        return false;
    return !c_.removeConsecutive || n.longest_ < std::max(c_.consecutiveLimit, 2);
}

bool StoredCombinations::read(QByteArrayView text, Numbers& out) const
{
    // Two digits and a comma a number, ascending without duplicates, so that the list reading would give these
    // numbers in this order, sorted or not. Short texts (one or two numbers) are left to the list reading.
    if constexpr (std::endian::native != std::endian::little)
        return false;
    const qsizetype length = text.size();
    if (!usable_ || length < 8 || (length + 1) % 3 != 0 || (length + 1) / 3 > MostNumbers)
        return false;
    const char* const p = text.data();
    const int count = int((length + 1) / 3);
    // The usual counts with the count known, so that the loop unrolls.
    switch (count) {
    case 5: return readNumbers<5>(p, count, out);
    case 6: return readNumbers<6>(p, count, out);
    case 7: return readNumbers<7>(p, count, out);
    case 8: return readNumbers<8>(p, count, out);
    default: return readNumbers<0>(p, count, out);
    }
}

template <int Count>
bool StoredCombinations::readNumbers(const char* p, int count, Numbers& out) const
{
    if constexpr (Count > 0)
        count = Count;
    bool ok = true;
    int last = -2;
    int sum = 0;
    int run = 0;
    int longest = 0;
    quint64 counters = 0;
    const quint8* const pairs = pairs_.data();
    for (int i = 0; i < count; ++i) {
        quint16 pair;
        std::memcpy(&pair, p + 3 * i, 2);
        const int v = pairs[pair];   // 0xFF: not two digits
        if (i + 1 < count)
            ok &= p[3 * i + 2] == ',';
        ok &= v > last && v <= 100;
        run = v == last + 1 ? run + 1 : 1;
        longest = std::max(longest, run);
        last = v;
        sum += v;
        counters += counts_[size_t(v)];
    }
    if (!ok)
        return false;
    out.text_ = QByteArrayView(p, 3 * count - 1);
    out.counters_ = counters;
    out.groups_ = groupCount_;
    out.count_ = count;
    out.sum_ = sum;
    out.longest_ = longest;
    return true;
}

// The one engine: the same tests, reasons and lines whichever way the combination was read.
template <class Numbers>
bool passesFilter(const SysFilterCriteria& c, const Numbers& numbers, int row, QString* reasons, LineOut& out)
{
    if (c.useNumberSet && numbers.commonWith(c.numberSet) != c.k)
        return false;
    const bool telling = out.wanted();
    // "Row: n [numbers] : " + what failed and its values + "]": at most this many bytes besides the numbers text
    // and the counts by group.
    constexpr qsizetype LineFrame = 160;
    auto startLine = [&](qsizetype more) {
        LineOut::Cursor line = out.startLine(LineFrame + numbers.textBound() + more);
        line.put("Row: ");
        line.putInt(row);
        line.put(" [");
        numbers.putText(line);
        line.put("] : ");
        return line;
    };
    auto lineWith = [&](const auto& what, int value) {
        LineOut::Cursor line = startLine(0);
        line.put(what);
        line.putInt(value);
        line.put(']');
        out.endLine(line);
    };
    bool passes = true;
    if (c.useSums) {
        const int sum = numbers.sum(c.shape.IsP34Type);
        if (sum < c.sumMin || sum > c.sumMax) {
            passes = false;
            if (reasons)   // not formatted for nothing: a million rows may fail
                addReason(reasons, QStringLiteral("Failed on Sum = [%1]").arg(sum));
            if (telling)
                lineWith("Failed on Sum!  [Sum = ", sum);
        }
    }
    if (c.useGroups && (passes || c.groupsOr)) {
        GroupCounts held;
        const int groups = numbers.groupCounts(c.groups, held);
        passes = demandsMet(c.groups, c.allowOverlap, held, groups);
        if (!passes) {
            if (reasons)
                addReason(reasons, QStringLiteral("Failed on Groups! "));
            if (telling) {
                if (DebugLogListening())
                    DebugLog(QLatin1StringView("Numbers: ") % numbers.text() % QLatin1StringView(" Count by Group: ") %
                             numbers.countsText(held, groups));
                LineOut::Cursor line = startLine(numbers.countsBound(held, groups));
                line.put("Failed on Groups!  [Count by Group = ");
                numbers.putCounts(line, held, groups);
                line.put(']');
                out.endLine(line);
            }
        }
    }
    if (c.useOddEven && (passes || c.oddEvenOr)) {
        const int odd = numbers.odd();
        const int even = numbers.count() - odd;
        passes = oddEvenPasses(c, odd, even);
        if (!passes) {
            if (reasons)
                addReason(reasons, QStringLiteral("Failed on Odd/Even! "));
            if (telling) {
                LineOut::Cursor line = startLine(0);
                line.put("Failed on Odd/Even!  [Odd = ");
                line.putInt(odd);
                line.put(", Even = ");
                line.putInt(even);
                line.put(']');
                out.endLine(line);
            }
        }
    }
    if (passes && c.removeConsecutive) {
        bool ok = true;
        int longest = 0;
        numbers.run(c.consecutiveLimit, ok, longest);
        if (!ok) {
            passes = false;
            if (reasons)
                addReason(reasons, QStringLiteral("Failed on Consecutives = [%1]").arg(longest));
            if (telling)
                lineWith("Failed on Consecutives!  [Consec. Numbers = ", longest);
        }
    }
    return passes;
}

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
    GroupCounts held;
    const int groups = countGroups(grid, combination, held);
    if (counts) {
        counts->Clear();
        for (int g = 0; g < groups; ++g)
            counts->Add(held[size_t(g)]);
    }
    return demandsMet(grid, allowOverlap, held, groups);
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
    LineOut out(report.failureText, report.failureLines);
    return passesFilter(c, ListNumbers(combination, c.shape), row, report.reasons, out);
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
    const StoredCombinations stored(criteria, shape);
    StoredCombinations::Numbers numbers;
    LineOut out(&failureLines, nullptr);
    for (int first = 0; first < rows && !result.cancelled; first += Block) {
        const int n = table.TextBytesOfRows(combs, first, std::min(Block, rows - first), texts.data());
        for (int i = 0; i < n; ++i) {
            const int r = first + i;
            const QByteArrayView text = texts[size_t(i)];
            QString reasons;
            QString* const asked = all ? nullptr : &reasons;
            bool passes = false;
            if (stored.read(text, numbers)) {
                passes = stored.passesEveryTest(numbers) || passesFilter(criteria, numbers, r + 1, asked, out);
            } else {
                TSmallIntArray list = ParseNumberList(widen.view(text), shape);
                if (shape.IsP34Type)
                    DigitsToColumnNumbers(list, shape);
                passes = passesFilter(criteria, ListNumbers(list, criteria.shape), r + 1, asked, out);
            }
            if (passes)
                continue;
            if (!all) {
                out.finish();
                const QString question = QLatin1Char('"') + QString::fromUtf8(text) +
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
    out.finish();
    RemoveViewRows(table, remove);
    result.removed = int(remove.size());
    table.First();
    return result;
}

struct FilterFailureLines::Report {
    QString folder;
    std::unique_ptr<atomicfile::Writer> file;   // open once the first block is written
    bool ok = true;

    QString path() const { return QDir(folder).filePath(QStringLiteral("FilterFailures.txt")); }
    bool write(QByteArrayView lines)
    {
        if (!ok)
            return false;
        if (!file) {
            file = std::make_unique<atomicfile::Writer>(path());
            const QByteArray heading = QByteArrayLiteral("Numbers that did not pass the filter: \r\n") +
                                       QByteArray(52, '=') + QByteArrayLiteral("\r\n");
            ok = file->open() && file->write(heading);
        }
        ok = ok && file->write(lines);
        return ok;
    }
};

FilterFailureLines::FilterFailureLines() = default;
FilterFailureLines::~FilterFailureLines() = default;
FilterFailureLines::FilterFailureLines(FilterFailureLines&&) noexcept = default;
FilterFailureLines& FilterFailureLines::operator=(FilterFailureLines&&) noexcept = default;

void FilterFailureLines::clear()
{
    text.clear();
    count = 0;
    report_.reset();
}

void FilterFailureLines::writeInto(const QString& folder)
{
    report_ = std::make_unique<Report>();
    report_->folder = folder;
}

void FilterFailureLines::writeOut(QByteArrayView lines)
{
    if (report_)
        report_->write(lines);
}

FilterReportFile WriteFilterFailures(const QString& folder, FilterFailureLines& failureLines)
{
    if (failureLines.isEmpty())
        return {};
    std::unique_ptr<FilterFailureLines::Report> report = std::move(failureLines.report_);
    if (!report) {
        report = std::make_unique<FilterFailureLines::Report>();
        report->folder = folder;
    }
    report->write({});   // opens the file with its heading when no block went yet
    // What is left (all of it without writeInto) goes a block at a time.
    constexpr qsizetype BlockSize = 1 << 20;
    const QByteArrayView text(failureLines.text);
    for (qsizetype at = 0; at < text.size(); at += BlockSize)
        report->write(text.sliced(at, std::min(BlockSize, text.size() - at)));
    FilterReportFile written;
    written.path = report->path();
    if (!(report->ok && report->file->commit())) {
        written.error = report->file->errorString();
        DebugLog(QStringLiteral("ERROR: ") + written.error);
    }
    return written;
}
