#pragma once
#include <QString>
#include <QtGlobal>

// What the abbreviated-systems tab's status panel shows when a search ends.
struct ShowAbbrResult {
    // False when the search had too few numbers (n + f < r): the panel keeps its text.
    bool shown = false;
    // C(n, r - f) with " Complete combinations" (no standard numbers) or " Partial combinations"; unless G = r,
    // " - ", the rows accepted and " Abbreviated combinations" follow.
    QString Panel1;

    // `totalDigits`: C(n, r - f) in decimal digits, shown grouped as the windows show counts.
    static ShowAbbrResult of(bool tooFewNumbers, int f, int r, int G, const QString& totalDigits, qint64 accepted);
};
