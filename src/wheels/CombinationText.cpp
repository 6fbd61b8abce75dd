#include "wheels/CombinationText.h"

TSmallIntArray ParseCombinationText(QStringView text, bool sorted, const GameShape& shape)
{
    TSmallIntArray list = sorted ? TSmallIntArray::sortedList(TDuplicates::dupAccept) : TSmallIntArray();
    if (text.trimmed().isEmpty())
        return list;
    const bool hundred = shape.MaxNumber == 100;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u',', start);
        if (end < 0)
            end = text.size();
        const QStringView token = text.mid(start, end - start).trimmed();
        // Nine digits at most: a whole number that still fits, whatever its size, so that it is seen as too big.
        if (token.isEmpty() || token.size() > 9)
            return sorted ? TSmallIntArray::sortedList(TDuplicates::dupAccept) : TSmallIntArray();
        int value = 0;
        for (QChar c : token) {
            if (c.unicode() < u'0' || c.unicode() > u'9')
                return sorted ? TSmallIntArray::sortedList(TDuplicates::dupAccept) : TSmallIntArray();
            value = value * 10 + (c.unicode() - u'0');
        }
        // Values above a small list's range are kept as its largest so that they still read as too big.
        list.Add(hundred && value == 0 ? 100 : std::min(value, 32767));
        start = end + 1;
    }
    return list;
}

bool HasRepeatedNumber(const TSmallIntArray& list)
{
    if (list.Sorted()) {
        for (int i = 1; i < list.Count(); ++i)
            if (list[i] == list[i - 1])
                return true;
        return false;
    }
    bool seen[101] = {};
    for (int i = 0; i < list.Count(); ++i) {
        const int v = list[i];
        if (v < 0 || v > 100)
            continue;
        if (seen[v])
            return true;
        seen[v] = true;
    }
    return false;
}
