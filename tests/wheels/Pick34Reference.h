#pragma once
// The Pick 3/4 wheel written as its description reads: a linked list of every position tuple's digit set, then
// each node written unless a later node holds the same digits or it repeats the first pick. Quadratic; the tests
// and the benchmark hold the engine against it.
#include "common/NumberList.h"
#include "common/NumbersText.h"

#include <memory>
#include <vector>

namespace pick34_reference {

struct Node {
    TSmallIntArray numbers;
    std::unique_ptr<Node> next;
};

inline std::vector<TSmallIntArray> LiteralWheel(const TSmallIntArray& digits, int r)
{
    std::vector<TSmallIntArray> written;
    const int m = digits.Count();
    if (m < r)
        return written;
    auto head = std::make_unique<Node>();
    Node* current = head.get();
    std::vector<int> pos(r);
    for (int i = 0; i < r; ++i)
        pos[i] = i;
    bool first = true;
    for (;;) {
        if (!first) {
            current->next = std::make_unique<Node>();
            current = current->next.get();
        }
        first = false;
        current->numbers.SetSorted(true);
        current->numbers.SetDuplicates(TDuplicates::dupAccept);
        for (int i = 0; i < r; ++i)
            current->numbers.Add(digits[pos[i]]);
        int i = r - 1;
        while (i >= 0 && pos[i] == m - r + i)
            --i;
        if (i < 0)
            break;
        ++pos[i];
        for (int j = i + 1; j < r; ++j)
            pos[j] = pos[j - 1] + 1;
    }
    TSmallIntArray firstPick;
    for (Node* node = head.get(); node; node = node->next.get()) {
        if (node == head.get()) {
            written.push_back(node->numbers);
            firstPick = node->numbers;
            continue;
        }
        bool later = false;
        for (Node* other = node->next.get(); other && !later; other = other->next.get())
            later = SameNumberSets(node->numbers, other->numbers);
        if (!later && !SameNumberSets(node->numbers, firstPick))
            written.push_back(node->numbers);
    }
    // A long list would unlink recursively; free it node by node.
    while (head)
        head = std::move(head->next);
    return written;
}

}
