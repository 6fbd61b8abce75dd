#pragma once
// The real 6-of-49 history in tests/fixtures: a heading, then "date",n1,...,n6,bonus per line, oldest first.
// Plain QtCore, so that the benchmarks read it too.
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

#ifndef DRAVIK_REAL_DATA
#error "DRAVIK_REAL_DATA names the folder of the real draw histories"
#endif

namespace test_support {

struct RealDraw {
    QString date;          // as the file writes it: "June 12, 1982"
    QStringList numbers;   // the six drawn numbers as written
    QString bonus;
};

// Every well-formed line of the history; empty when the file cannot be read.
inline std::vector<RealDraw> Lotto649RealDraws()
{
    std::vector<RealDraw> draws;
    QFile f(QStringLiteral(DRAVIK_REAL_DATA "/lotto649-draws.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return draws;
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const int q = int(line.lastIndexOf(QLatin1Char('"')));
        const QStringList cells = line.mid(q + 2).split(QLatin1Char(','));
        if (q < 0 || cells.size() != 7)
            continue;
        draws.push_back({line.mid(1, q - 1), cells.mid(0, 6), cells[6]});
    }
    return draws;
}

}   // namespace test_support
