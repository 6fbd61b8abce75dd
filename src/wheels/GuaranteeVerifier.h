#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QtGlobal>
#include <vector>

// What a check of a wheeling system against its guarantee found.
struct GuaranteeReport {
    enum class Fault {
        None,
        BadGuarantee,      // W is negative, or the pick size below 1
        RowSize,           // a row does not hold r numbers
        NotChosen,         // a row holds a number (or a copy of one) that is not among the chosen numbers
        StandardMissing,   // a row lacks a standard number
        Uncovered,         // a W-subset of the variable numbers has no row holding G of them
    };
    Fault fault = Fault::None;
    int row = -1;           // the row at fault, from 0
    int number = 0;         // the number at fault
    int count = 0;          // RowSize: the numbers the row holds
    TSmallIntArray subset;  // Uncovered: the first such subset, its numbers in the variable list's order
    qint64 subsetsChecked = 0;

    bool holds() const { return fault == Fault::None; }
    // The fault in words, numbers written as the game writes them; empty when the guarantee holds.
    QString message(const GameShape& shape) const;
};

// Checks a wheeling system against the guarantee "G if W" from its definition alone: whenever W of the drawn
// numbers lie among the variable numbers, some row holds at least G of them. So every W-subset of the variable
// numbers (chosen by position, in lexicographic order, and counted as CountCommonNumbers counts) must have a row
// sharing G numbers with it; the first that has none is named. Every row must hold r of the chosen numbers, the
// standard numbers among them, except a seed row (an optimized search's first row), which holds r variable
// numbers. Shares nothing with the search that builds such systems.
class GuaranteeVerifier {
public:
    GuaranteeVerifier(const TSmallIntArray& standard, const TSmallIntArray& variable, int pickSize, int W, int G);

    // Every row is checked for its form first; the subsets then, C(n, W) of them.
    GuaranteeReport verify(const std::vector<TSmallIntArray>& rows, bool firstRowIsSeed = false) const;

private:
    GuaranteeReport checkForm(const std::vector<TSmallIntArray>& rows, bool firstRowIsSeed) const;

    TSmallIntArray standard_;
    TSmallIntArray variable_;
    int r_;
    int W_;
    int G_;
};
