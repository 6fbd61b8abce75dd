/*
 * Reads, sorts, applies and saves a game's list of box shifts, kept as "threshold=count" items.
 * Settings text is split and sorted as strings, ParseBoxesToSkip turns it into entries, and
 * ApplyBoxesToSkip moves the numbers by them. The games table supplies the default when the
 * settings hold no list.
 */
#include "slipprint/BoxesToSkip.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "slipprint/GameLayoutFields.h"

#include <algorithm>

namespace {
const QString SkipListIdent = QStringLiteral("SetOfPrintBoxesToSkip");

// Splits at the first "=", so "09=2" gives 9 and 2, while "5=1=2" fails because "1=2" is no
// number. The entry is left alone on failure.
bool parseItem(const QString& item, SkipEntry& entry)
{
    const int eq = item.indexOf('=');
    if (eq < 0)
        return false;
    // toInt returns 0 for bad text, so the flags are needed to tell that from a real 0.
    bool okT = false;
    bool okK = false;
    const int t = item.left(eq).trimmed().toInt(&okT);
    const int k = item.mid(eq + 1).trimmed().toInt(&okK);
    if (!okT || !okK || t < 0 || k < 0)
        return false;
    entry = {t, k};
    return true;
}
}

QString BoxesToSkipItem(int threshold, int count)
{
    return QString::asprintf("%.2d=%.1d", threshold, count);
}

QList<SkipEntry> ParseBoxesToSkip(const QStringList& items)
{
    QList<SkipEntry> entries;
    for (const QString& item : items) {
        SkipEntry e;
        if (parseItem(item, e))
            entries << e;
    }
    // Entries with equal thresholds keep their listed order, which matters to ApplyBoxesToSkip: it
    // walks backwards, so the last one listed takes effect and the earlier ones find an empty
    // range.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SkipEntry& a, const SkipEntry& b) { return a.Threshold < b.Threshold; });
    return entries;
}

void SortBoxesToSkip(QStringList& items)
{
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        SkipEntry ea;
        SkipEntry eb;
        const bool va = parseItem(a, ea);
        const bool vb = parseItem(b, eb);
        // A valid item goes before an invalid one; two invalid items compare as equal, so the
        // stable sort leaves them in order.
        if (va != vb)
            return va;
        return va && ea.Threshold < eb.Threshold;
    });
}

void ApplyBoxesToSkip(std::vector<int>& values, const QList<SkipEntry>& entries, int minValue)
{
    // From the highest threshold down, each entry moves the values between it and the previous threshold, so a
    // value moves once and never lands in a lower entry's range.
    int bound = 999;
    // Entries must be ascending by threshold. With 10=1 and 20=2, the value 20 becomes 22 and the
    // bound drops to 20; then 19 becomes 20 and is not moved again. Values of 999 or more stay
    // put.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        for (int& v : values)
            if (v >= minValue && v >= it->Threshold && v < bound)
                v += it->Count;
        bound = it->Threshold;
    }
}

void ReadBoxesToSkip(const RegSettings& reg, const QString& gameName, QStringList& list)
{
    // The default is an argument, so the games table is consulted on every read, even when the
    // settings hold a list.
    const QString text = reg.ReadString(GameSection(gameName), SkipListIdent, ReadBoxesToSkipDefault(gameName));
    list = SplitCommaText(text);
    SortBoxesToSkip(list);
}

void SaveBoxesToSkip(RegSettings& reg, const QStringList& list)
{
    const QString text = list.join(',');
    reg.WriteString(GameSection(CurrentGame.GameName), SkipListIdent, text);
    StoreBoxesToSkipDefault(CurrentGame.GameName, text);
}
