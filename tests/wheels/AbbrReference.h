#pragma once
// The abbreviated search read plainly, step by step: number lists, a count of common numbers on a working copy,
// the doubly linked list of accepted combinations walked newest first, every subset tested. Slow on purpose: it is
// what the fast search is checked and timed against, and takes nothing from it but its input value. It keeps the
// two decided mends (the seed only when its two ranges lie apart; an unlikely rule needs a step that makes it
// true) and, like the search, generates nothing (no seed either) when k is outside 1 .. 20.
#include "common/Combinatorics.h"
#include "common/NumberList.h"
#include "wheels/AbbrSearch.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace abbr_reference {

struct TCombListNode {
    TSmallIntArray Numbers;
    TCombListNode* Next = nullptr;
    TCombListNode* Prev = nullptr;
};

// A working copy of b; each value of a removes the first equal value of the copy and counts it.
inline int CountCommonNumbers(const TSmallIntArray& a, const TSmallIntArray& b)
{
    TSmallIntArray copy = b;
    int hits = 0;
    for (int v : a) {
        const int i = copy.IndexOf(v);
        if (i >= 0) {
            copy.Delete(i);
            ++hits;
        }
    }
    return hits;
}

// Calls f(positions) for every tuple p1 < ... < pk of 0 .. n - 1 in lexicographic order; k = 0 is one empty tuple.
template <class F>
void ForEachTuple(int n, int k, F&& f)
{
    if (k < 0 || k > n)
        return;
    std::vector<int> p(static_cast<size_t>(k));
    for (int j = 0; j < k; ++j)
        p[size_t(j)] = j;
    for (;;) {
        f(p);
        int j = k - 1;
        while (j >= 0 && p[size_t(j)] == n - k + j)
            --j;
        if (j < 0)
            return;
        ++p[size_t(j)];
        for (int i = j + 1; i < k; ++i)
            p[size_t(i)] = p[size_t(i) - 1] + 1;
    }
}

inline bool IsUnlikelySequence(const TSmallIntArray& candidate, int maxNumber, int r)
{
    const int m = candidate.Count();
    for (int d = 1; r > 0 && d <= maxNumber / r; ++d) {
        QString marks;
        int equal = 0;
        for (int i = 0; i + 1 < m; ++i) {
            const bool step = candidate[i + 1] - candidate[i] == d;
            marks += step ? QLatin1Char('1') : QLatin1Char('0');
            equal += step ? 1 : 0;
        }
        if (equal == 0)
            continue;   // mend: no step, no rule
        if (d == 1) {
            const QString block = marks.mid(marks.indexOf('1'), marks.lastIndexOf('1') - marks.indexOf('1') + 1);
            if (equal >= m - 2 && !block.contains('0'))
                return true;
        } else if (equal == m - 1) {
            return true;
        }
    }
    return false;
}

struct Outcome {
    std::vector<TSmallIntArray> rows;
    qint64 tried = 0;
};

class Search {
public:
    explicit Search(const AbbrInputs& in)
        : in_(in),
          r_(in.shape.Selection),
          f_(in.standard.Count()),
          n_(in.variable.Count()),
          k_(r_ - f_)
    {
    }

    Outcome run()
    {
        if (n_ + f_ < r_)
            return out_;
        nodes_.push_back(std::make_unique<TCombListNode>());
        head_ = open_ = nodes_.back().get();
        total_ = qint64(CombinationCount(n_, k_));
        if (k_ < 1 || k_ > 20)
            return out_;
        if (in_.G != r_ && in_.optimize)
            SeedOptimized();
        ForEachTuple(n_, k_, [this](const std::vector<int>& positions) {
            ++out_.tried;
            TSmallIntArray candidate = TSmallIntArray::sortedList(TDuplicates::dupAccept);
            for (int p : positions)
                candidate.Add(in_.variable[p]);
            for (int i = 0; i < r_ - k_; ++i)
                candidate.Add(in_.standard[i]);
            open_->Numbers = TSmallIntArray();
            TryCandidate(candidate);
        });
        return out_;
    }

private:
    void SeedOptimized()
    {
        const int b = (r_ - 1) / 2 + 1;
        if (n_ < 2 * b)
            return;   // mend: the two ranges would overlap
        std::vector<int> entries;
        for (int i = 0; i < b; ++i)
            entries.push_back(in_.variable[i]);
        for (int i = 0; i < r_ - b; ++i)
            entries.push_back(in_.variable[n_ - b + i]);
        if (!in_.shape.Unsorted)
            std::sort(entries.begin(), entries.end());
        for (int v : entries)
            head_->Numbers.Add(v);
        first_ = false;
        out_.rows.push_back(head_->Numbers);
        AppendAcceptedNode();
    }

    void TryCandidate(const TSmallIntArray& candidate)
    {
        if (first_ && !in_.eliminateUnlikely) {
            TakeCandidate(candidate);
        } else if (in_.eliminateUnlikely) {
            if (IsUnlikelySequence(candidate, in_.shape.MaxNumber, r_))
                return;
            if (first_)
                TakeCandidate(candidate);
            else if (!IsCovered(candidate))
                AcceptCandidate(candidate);
        } else if (!IsCovered(candidate)) {
            AcceptCandidate(candidate);
        }
    }

    void TakeCandidate(const TSmallIntArray& candidate)
    {
        first_ = false;
        AcceptCandidate(candidate);
    }

    void AcceptCandidate(const TSmallIntArray& candidate)
    {
        open_->Numbers = candidate;
        out_.rows.push_back(candidate);
        AppendAcceptedNode();
    }

    void AppendAcceptedNode()
    {
        if (out_.tried == total_)
            return;   // the last candidate: the list ends here
        nodes_.push_back(std::make_unique<TCombListNode>());
        TCombListNode* node = nodes_.back().get();
        node->Prev = open_;
        open_->Next = node;
        open_ = node;
    }

    bool IsCovered(const TSmallIntArray& candidate)
    {
        if ((r_ - f_) + (r_ - in_.W) == in_.G)
            return false;
        // The candidate less one copy of each standard number: the chosen variable numbers, ascending.
        std::vector<int> rest(candidate.begin(), candidate.end());
        for (int s : in_.standard)
            rest.erase(std::find(rest.begin(), rest.end(), s));
        TSmallIntArray variablePart;
        for (int v : rest)
            variablePart.Add(v);
        for (TCombListNode* node = open_->Prev; node; node = node->Prev) {
            if (abbr_reference::CountCommonNumbers(variablePart, node->Numbers) >= in_.G) {
                if (in_.W == r_)
                    return true;
                if (SubsetsCovered(variablePart))
                    return true;
            }
        }
        return false;
    }

    bool SubsetsCovered(const TSmallIntArray& variablePart)
    {
        bool result = true;
        int m = variablePart.Count();
        if (in_.G == 0)
            m = 0;
        if (in_.W < 0 || in_.W > 20)
            return result;
        ForEachTuple(m, in_.W, [&](const std::vector<int>& positions) {
            TSmallIntArray subset = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
            for (int p : positions)
                subset.Add(variablePart[p]);
            if (!BestMatchReaches(subset))
                result = false;
        });
        return result;
    }

    bool BestMatchReaches(const TSmallIntArray& subset)
    {
        int best = 0;
        int count = 0;
        for (TCombListNode* node = open_->Prev; node && count < in_.G; node = node->Prev) {
            count = abbr_reference::CountCommonNumbers(subset, node->Numbers);
            best = std::max(best, count);
        }
        return best >= in_.G;
    }

    AbbrInputs in_;
    int r_;
    int f_;
    int n_;
    int k_;
    qint64 total_ = 0;
    bool first_ = true;
    std::vector<std::unique_ptr<TCombListNode>> nodes_;
    TCombListNode* head_ = nullptr;
    TCombListNode* open_ = nullptr;
    Outcome out_;
};

inline Outcome Run(const AbbrInputs& in) { return Search(in).run(); }

}
