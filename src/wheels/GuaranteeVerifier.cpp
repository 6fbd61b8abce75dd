/*
 * Tests a guarantee by brute force: it walks through the subsets of W variable numbers and looks
 * for a row that shares at least G numbers with the subset. The form check runs first and a fault
 * there ends the work, so the search can rely on rows of the right size. Variable numbers become
 * indexes into their sorted distinct values; rows are compared as bits where no number repeats,
 * else by counting copies. The first failure fills the report, which message() puts into words.
 */
#include "wheels/GuaranteeVerifier.h"

#include "common/NumbersText.h"

#include <algorithm>
#include <bit>
#include <map>

namespace {

// Maps numbers to how often they occur: 3, 3, 7 gives 3 twice and 7 once.
std::map<int, int> copiesIn(const TSmallIntArray& list)
{
    std::map<int, int> copies;
    for (int v : list)
        ++copies[v];
    return copies;
}

int copiesOf(const std::map<int, int>& copies, int v)
{
    const auto it = copies.find(v);
    return it == copies.end() ? 0 : it->second;
}

}

QString GuaranteeReport::message(const GameShape& shape) const
{
    const QString where = QStringLiteral("Row %1 ").arg(row + 1);
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::BadGuarantee:
        return QStringLiteral("The guarantee is not one a system can have.");
    case Fault::RowSize:
        return where + QStringLiteral("holds %1 numbers, not %2.").arg(count).arg(number);
    case Fault::NotChosen:
        return where + QStringLiteral("holds %1, which is not among the chosen numbers.").arg(NumberText(number, shape));
    case Fault::StandardMissing:
        return where + QStringLiteral("lacks the standard number %1.").arg(NumberText(number, shape));
    case Fault::Uncovered:
        return QStringLiteral("No row holds %1 of %2.").arg(number).arg(NumbersToText(subset, shape));
    }
    return {};
}

GuaranteeVerifier::GuaranteeVerifier(const TSmallIntArray& standard, const TSmallIntArray& variable, int pickSize,
                                     int W, int G)
    : standard_(standard),
      variable_(variable),
      r_(pickSize),
      W_(W),
      G_(G)
{
}

GuaranteeReport GuaranteeVerifier::checkForm(const std::vector<TSmallIntArray>& rows, bool firstRowIsSeed) const
{
    GuaranteeReport report;
    if (W_ < 0 || r_ < 1) {
        report.fault = GuaranteeReport::Fault::BadGuarantee;
        return report;
    }
    const std::map<int, int> standard = copiesIn(standard_);
    const std::map<int, int> variable = copiesIn(variable_);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Set before the checks, so an early return names the row; it goes back to -1 when all
        // rows pass.
        report.row = int(i);
        const bool seed = firstRowIsSeed && i == 0;
        if (rows[i].Count() != r_) {
            report.fault = GuaranteeReport::Fault::RowSize;
            report.count = rows[i].Count();
            report.number = r_;
            return report;
        }
        const std::map<int, int> held = copiesIn(rows[i]);
        for (const auto& [v, copies] : held) {
            // A number listed once as standard and once as variable may stand twice in an ordinary
            // row, but once in a seed row, where standard numbers do not count.
            const int allowed = copiesOf(variable, v) + (seed ? 0 : copiesOf(standard, v));
            if (copies > allowed) {
                report.fault = GuaranteeReport::Fault::NotChosen;
                report.number = v;
                return report;
            }
        }
        if (seed)
            continue;
        for (const auto& [v, copies] : standard) {
            if (copiesOf(held, v) < copies) {
                report.fault = GuaranteeReport::Fault::StandardMissing;
                report.number = v;
                return report;
            }
        }
    }
    report.row = -1;
    return report;
}

GuaranteeReport GuaranteeVerifier::verify(const std::vector<TSmallIntArray>& rows, bool firstRowIsSeed) const
{
    GuaranteeReport report = checkForm(rows, firstRowIsSeed);
    if (!report.holds())
        return report;

    // Each variable number as an index into the distinct ones; each row as its copies of each.
    std::vector<int> distinct(variable_.begin(), variable_.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const int n = variable_.Count();
    std::vector<int> indexOf(static_cast<size_t>(n));
    // For variable numbers 5, 9, 5 the distinct ones are 5, 9 and the indexes 0, 1, 0.
    for (int p = 0; p < n; ++p)
        indexOf[size_t(p)] = int(std::lower_bound(distinct.begin(), distinct.end(), variable_[p]) - distinct.begin());
    std::vector<std::vector<int>> rowCopies(rows.size(), std::vector<int>(distinct.size(), 0));
    for (size_t i = 0; i < rows.size(); ++i)
        for (int v : rows[i]) {
            const auto it = std::lower_bound(distinct.begin(), distinct.end(), v);
            // Standard numbers outside the variable list are left out, as they cannot help to
            // cover a subset.
            if (it != distinct.end() && *it == v)
                ++rowCopies[i][size_t(it - distinct.begin())];
        }

    if (W_ > n)
        return report;   // no W of the drawn numbers can lie among the variable numbers
    std::vector<int> pick(static_cast<size_t>(W_));
    for (int j = 0; j < W_; ++j)
        pick[size_t(j)] = j;

    // Without repeated numbers (up to 64 of them) a row and a subset are sets of bits and a row's hits are one
    // popcount; the row that held the last subset is tried first, since the next subset differs in one number.
    bool plainSets = int(distinct.size()) == n && n <= 64;
    // A row may still hold a number twice, once as standard; its count 2 shifted by x would set
    // the next number's bit.
    for (size_t i = 0; i < rows.size() && plainSets; ++i)
        plainSets = std::all_of(rowCopies[i].begin(), rowCopies[i].end(), [](int c) { return c <= 1; });
    std::vector<quint64> rowBits;
    if (plainSets)
        for (const auto& copies : rowCopies) {
            quint64 bits = 0;
            for (size_t x = 0; x < copies.size(); ++x)
                bits |= quint64(copies[x]) << x;
            rowBits.push_back(bits);
        }
    size_t lastHit = 0;

    std::vector<int> used(distinct.size(), 0);
    for (;;) {
        ++report.subsetsChecked;
        bool hit = false;
        if (plainSets) {
            quint64 subset = 0;
            for (int p : pick)
                subset |= quint64(1) << indexOf[size_t(p)];
            for (size_t k = 0; k < rowBits.size() && !hit; ++k) {
                // With 8 rows and the last hit at 5 the order is 5, 6, 7, then 0 to 4. Without
                // rows the loop never runs and the subset is uncovered.
                const size_t i = (lastHit + k) % rowBits.size();
                if (std::popcount(rowBits[i] & subset) >= G_) {
                    hit = true;
                    lastHit = i;
                }
            }
        }
        for (size_t i = 0; i < rows.size() && !hit && !plainSets; ++i) {
            // Each number of the subset matches one copy in the row at most.
            int hits = 0;
            for (int p : pick) {
                const size_t x = size_t(indexOf[size_t(p)]);
                // A subset 5, 5, 9 against a row with one 5 and one 9 scores 2: the second 5 finds
                // no copy left.
                if (used[x] < rowCopies[i][x]) {
                    ++used[x];
                    ++hits;
                }
            }
            // Clears just the entries this subset touched, ready for the next row.
            for (int p : pick)
                used[size_t(indexOf[size_t(p)])] = 0;
            hit = hits >= G_;
        }
        if (!hit) {
            report.fault = GuaranteeReport::Fault::Uncovered;
            report.number = G_;
            for (int p : pick)
                report.subset.Add(variable_[p]);
            return report;
        }
        // Finds the last position that can still move up. For n 5 and W 3, pick 0, 3, 4 has its
        // limits at 2, 3, 4, so the first moves and the rest follow it: 1, 2, 3.
        int j = W_ - 1;
        while (j >= 0 && pick[size_t(j)] == n - W_ + j)
            --j;
        // Each position is at its limit, so the last subset was covered and the guarantee holds.
        // With W 0 this comes after the one empty subset.
        if (j < 0)
            return report;
        ++pick[size_t(j)];
        for (int i = j + 1; i < W_; ++i)
            pick[size_t(i)] = pick[size_t(i) - 1] + 1;
    }
}
