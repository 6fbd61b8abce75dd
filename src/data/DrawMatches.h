#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QStringList>
#include <map>

// The search of past draws for the numbers marked on the draw-entry board: how many of them each draw holds,
// and the report "HitSearch.txt" of the draws that meet the winning-hits criterion.

inline const QString HitSearchFile = QStringLiteral("HitSearch.txt");

struct MatchSearch {
    GameShape shape;
    TSmallIntArray numbers;      // what is looked for
    TSmallIntArray bonusPicks;   // a Powerball-style game: compared with the draw's bonus number
    bool straight = false;       // digit games: a digit counts only in its own position
    bool includeBonus = false;   // the draw's bonus numbers count as drawn numbers
};

// The numbers looked for: with straight matches the picks and bonus picks as one list (column numbers in digit
// games); in a Powerball-style game the picks alone; otherwise picks and bonus picks as one list (digits in
// digit games). `picksText` and `bonusText` are the board's picks as it writes them (digits in digit games).
MatchSearch PrepareMatchSearch(const GameShape& shape, const TSmallIntArray& picks, const TSmallIntArray& bonusPicks,
                               const QString& picksText, const QString& bonusText, bool straight, bool includeBonus);

struct DrawMatch {
    int hits = 0;
    QString numbers;   // the draw's numbers as compared (with bonus numbers when they count)
};
// The hits of one draw: its DRAW text and bonus texts (in field order; empty ones ignored).
DrawMatch CountDrawHits(const MatchSearch& search, const QString& drawText, const QStringList& bonusTexts);

// The latest row (counted from 1) of each hit count above 0, whatever the count (bonus numbers can make it
// exceed the numbers drawn).
class LatestMatchRows {
public:
    void record(int hits, int row)
    {
        if (hits > 0)
            rows_[hits] = row;
    }
    // The row of the highest hit count that has one; 0 when no draw shared a number. `hits` gets that count.
    int best(int& hits) const;

private:
    std::map<int, int> rows_;
};

// The report's lines: the heading, a rule of 62 "-", and one line per matching draw.
QStringList MatchReportHeader(const QString& gameName, const MatchSearch& search);
QString MatchReportLine(int hits, const QString& dateText, const QString& numbers);
// Writes the report to the program folder when it holds more than its heading; the path written, else empty.
QString WriteMatchReport(const QStringList& lines);
