/*
 * Compares past draws with a set of marked numbers and reports the matches. A MatchSearch is
 * prepared from the picks first; a draw's text is then turned into a list of the same form
 * (digits, column numbers or plain numbers), and counting what the two lists share gives the hits.
 * The report is a list of text lines that begins with its heading and is written to the file as
 * one block.
 */
#include "data/DrawMatches.h"

#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"


MatchSearch PrepareMatchSearch(const GameShape& shape, const TSmallIntArray& picks, const TSmallIntArray& bonusPicks,
                               const QString& picksText, const QString& bonusText, bool straight, bool includeBonus)
{
    MatchSearch s;
    s.shape = shape;
    // Outside digit games the straight option is dropped, so wherever s.straight is tested later a
    // digit game is certain.
    s.straight = straight && shape.IsP34Type;
    s.includeBonus = includeBonus;
    s.bonusPicks = bonusPicks;
    if (s.straight || !shape.IsP34Type)
        s.numbers = shape.BonusIsPB && !s.straight ? picks : JoinNumberArrays(&picks, &bonusPicks);
    else if (shape.BonusIsPB)
        s.numbers = JoinNumberTexts(picksText, QString());
    else
        s.numbers = JoinNumberTexts(picksText, bonusText);
    return s;
}

DrawMatch CountDrawHits(const MatchSearch& search, const QString& drawText, const QStringList& bonusTexts)
{
    const GameShape& g = search.shape;
    DrawMatch m;
    m.numbers = drawText.trimmed();
    if (!g.BonusIsPB && g.Bonus > 0 && search.includeBonus)
        for (const QString& b : bonusTexts)
            if (!b.trimmed().isEmpty())
                m.numbers += QLatin1Char(',') + b.trimmed();
    TSmallIntArray drawn;
    if (g.IsP34Type) {
        // Digits may repeat in a draw ("1,1,2") and keep their order.
        for (QStringView token : QStringView(m.numbers).split(QLatin1Char(','))) {
            bool ok = false;
            const int v = token.trimmed().toInt(&ok);
            if (ok)
                drawn.Add(v);
        }
        if (search.straight) {
            // The search list of a straight match holds column numbers too, so the digits must be
            // converted before the lists are compared. The text returned then shows the column
            // numbers instead of the digits.
            DigitsToColumnNumbers(drawn, g);
            QStringList columns;
            for (int v : drawn)
                columns << QString::number(v);
            m.numbers = columns.join(QLatin1Char(','));
        }
    } else {
        drawn = ParseNumberList(m.numbers, g);
    }
    m.hits = CountCommonNumbers(search.numbers, drawn);
    // The bonus is compared with bonusPicks alone, and its hit counts even when includeBonus is
    // false. Only the first bonus text is used.
    if (g.BonusIsPB && g.Bonus == 1 && !bonusTexts.isEmpty()) {
        const TSmallIntArray pb = ParseNumberList(bonusTexts.first(), g);
        m.hits += CountCommonNumbers(search.bonusPicks, pb);
    }
    return m;
}

int LatestMatchRows::best(int& hits) const
{
    hits = 0;
    if (rows_.empty())
        return 0;
    // The map is ordered by hit count, so its last entry is the highest. record() overwrites:
    // after (3, 10) and (3, 20) the row given is 20.
    hits = rows_.rbegin()->first;
    return rows_.rbegin()->second;
}

QStringList MatchReportHeader(const QString& gameName, const MatchSearch& search)
{
    return {gameName + QStringLiteral(" : Checking [") + NumbersToText(search.numbers, search.shape) +
                QStringLiteral("] for Hits."),
            QString(62, QLatin1Char('-'))};
}

QString MatchReportLine(int hits, const QString& dateText, const QString& numbers)
{
    return QString::number(hits) + QStringLiteral(" matches found : on ") + dateText + QStringLiteral(" : ") + numbers;
}

QString WriteMatchReport(const QStringList& lines)
{
    // The heading takes two lines, so a list no longer than that names no draw. The caller gets
    // the same empty path when writing fails; only the log tells the two apart.
    if (lines.size() <= 2)
        return {};
    const QString path = AppFolder() + HitSearchFile;
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    const QString error = atomicfile::WriteFile(path, text);
    if (!error.isEmpty()) {
        DebugLog(QStringLiteral("ERROR: ") + HitSearchFile + QStringLiteral(" not written: ") + error);
        return {};
    }
    return path;
}
