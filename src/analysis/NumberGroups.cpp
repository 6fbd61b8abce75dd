/*
 * Builds, checks, stores and edits the number ranges of a game. A set-up comes from the stored
 * settings, from the default calculation or from dialog rows, and each of these routes runs it
 * through GroupSetupProblem. SetCurrentGroupSetup then publishes it as text lists, which
 * CurrentGroupSetup parses back. In the lists and in the settings, entry 0 is a placeholder, so
 * group i is always entry i there but groups[i - 1] in a GroupSetup.
 */
#include "analysis/NumberGroups.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "data/SettingsSections.h"

#include <Qt>
#include <algorithm>

QStringList GroupMinList{QStringLiteral("-")};
QStringList GroupMaxList{QStringLiteral("-")};
bool AllowGroupOverlap = false;

namespace {
const QString Placeholder = QStringLiteral("-");

// Spreads the remainder over the first groups, so widths differ by one at most. 15 numbers from 1
// in 10 groups give 1-2, 3-4, 5-6, 7-8, 9-10 and then 11 to 15 singly. The count must be above 0,
// as it is the divisor.
GroupSetup balancedGroups(int count, int minValue, int numbers)
{
    GroupSetup s;
    const int base = numbers / count;
    const int larger = numbers % count;
    int next = minValue;
    for (int i = 0; i < count; ++i) {
        const int width = base + (i < larger ? 1 : 0);
        s.groups.push_back({next, next + width - 1});
        next += width;
    }
    return s;
}

// Gives the one text form used for both the settings and the program-wide lists, such as
// "-,1,11,21" for the minima of three groups.
QString commaText(const GroupSetup& s, bool minima)
{
    QStringList list{Placeholder};
    for (const NumberGroup& g : s.groups)
        list << QString::number(minima ? g.min : g.max);
    return list.join(QLatin1Char(','));
}
}

GroupSetup DefaultGroupSetup(int count, int minValue, int maxNumber)
{
    const int numbers = maxNumber - minValue + 1;
    count = std::min(count, numbers);
    // Also reached when maxNumber is below minValue; it keeps the divisions below from dividing by
    // zero.
    if (count <= 0)
        return {};

    // round(numbers / count), halves to even, in whole numbers so that 22.5 is exactly a half.
    const int whole = numbers / count;
    const int rest = numbers % count;
    int rounded = whole;
    if (2 * rest > count || (2 * rest == count && whole % 2 != 0))
        rounded = whole + 1;
    // The step is the distance from a group's minimum to its maximum, so the width is step + 1. 49
    // numbers in 5 groups: 9.8 rounds to 10, step 9, giving 1-10 up to 41-49. In 4 groups: 12.25
    // rounds to 12, step 12, giving 1-13 up to 40-49.
    const int step = (rest == 0 || 2 * rest >= count) ? rounded - 1 : rounded;

    GroupSetup s;
    int min = minValue;
    for (int i = 1; i <= count; ++i) {
        const int max = i == count ? maxNumber : min + step;
        s.groups.push_back({min, max});
        min = max + 1;
    }
    // Rounding up can use up the numbers too early. 15 numbers in 10 groups have step 1, so group
    // 8 would be 15-16, past the end, and the even split is used.
    if (!GroupSetupProblem(s, minValue, maxNumber).isEmpty())
        return balancedGroups(count, minValue, numbers);
    return s;
}

// Reports the first problem found, going up from group 1. Gaps and overlaps between groups are not
// a problem here, whatever allowOverlap says.
QString GroupSetupProblem(const GroupSetup& setup, int minValue, int maxNumber)
{
    if (setup.count() < 1)
        return QStringLiteral("There are no groups.");
    for (int i = 0; i < setup.count(); ++i) {
        const NumberGroup& g = setup.groups[static_cast<size_t>(i)];
        if (g.max < g.min)
            return QStringLiteral("Group %1 ends (%2) before it starts (%3).").arg(i + 1).arg(g.max).arg(g.min);
        if (g.min < minValue || g.max > maxNumber)
            return QStringLiteral("Group %1 (%2 - %3) lies outside the numbers %4 - %5 of the game.")
                .arg(i + 1)
                .arg(g.min)
                .arg(g.max)
                .arg(minValue)
                .arg(maxNumber);
    }
    return {};
}

// Leaves value untouched on failure. Signs are refused, and the limit of six characters keeps
// toInt within the range of int.
bool ReadGroupBound(const QString& cell, int& value)
{
    const QString t = cell.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return false;
    for (QChar c : t)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    value = t.toInt();
    return true;
}

GroupSetup ReadGroupSetup(RegSettings& reg, const QString& gameName, int count, int minValue, int maxNumber)
{
    const auto sec = GameSection(gameName);
    // Taken before count is overwritten with the stored number, so that the fallback follows the
    // caller's count and not an unusable stored one.
    const int fallbackCount = std::clamp(count, MinGroupCount, MaxGroupCount);
    GroupSetup defaults = DefaultGroupSetup(count, minValue, maxNumber);
    GroupSetup s;
    bool readable = true;

    const QString minText = reg.ReadString(sec, QStringLiteral("GroupSetupMin"), QString());
    if (!minText.trimmed().isEmpty()) {
        count = std::clamp(reg.ReadInteger(sec, QStringLiteral("GroupNumber"), count), MinGroupCount, MaxGroupCount);
        const QStringList mins = minText.split(QLatin1Char(','));
        const QStringList maxs = reg.ReadString(sec, QStringLiteral("GroupSetupMax"), QString()).split(QLatin1Char(','));
        s.allowOverlap = reg.ReadBool(sec, QStringLiteral("AllowOverlap"), false);
        // The lists hold one entry more than there are groups: "-,1,11" has three entries and so
        // describes 2 groups at most.
        if (mins.size() < count + 1)
            count = static_cast<int>(mins.size()) - 1;
        // A short minimum list lowers the count, but a short maximum list makes the whole set-up
        // unreadable. This check also keeps the indexing below within both lists.
        readable = count >= MinGroupCount && maxs.size() >= count + 1;
        for (int i = 1; readable && i <= count; ++i) {
            NumberGroup g;
            readable = ReadGroupBound(mins[i], g.min) && ReadGroupBound(maxs[i], g.max);
            s.groups.push_back(g);
        }
    } else {
        // The older form, read once into the current count.
        for (int i = 1; i <= defaults.count(); ++i) {
            const QString lo = QStringLiteral("Group") + QString::number(i);
            const QString hi = lo + QStringLiteral("b");
            const NumberGroup& d = defaults.groups[static_cast<size_t>(i - 1)];
            NumberGroup g;
            // After one bad bound the remaining ones are no longer read, yet the loop goes on so
            // that every old key is deleted.
            readable = readable && ReadGroupBound(reg.ReadString(sec, lo, QString::number(d.min)), g.min) &&
                       ReadGroupBound(reg.ReadString(sec, hi, QString::number(d.max)), g.max);
            s.groups.push_back(g);
            reg.DeleteKey(sec, lo);
            reg.DeleteKey(sec, hi);
        }
    }
    // Read outside the branches because the older form needs the switch too; the fallback below
    // keeps it even when the groups are dropped.
    s.allowOverlap = reg.ReadBool(sec, QStringLiteral("AllowOverlap"), s.allowOverlap);

    const QString problem = readable ? GroupSetupProblem(s, minValue, maxNumber)
                                     : QStringLiteral("a bound is missing or is not a whole number");
    if (!problem.isEmpty()) {
        DebugLog(QStringLiteral("ERROR: LoadGroupSetup: the stored groups of ") + gameName +
                 QStringLiteral(" are not usable (") + problem + QStringLiteral("); the default groups are used"));
        GroupSetup fallback = DefaultGroupSetup(fallbackCount, minValue, maxNumber);
        fallback.allowOverlap = s.allowOverlap;
        return fallback;
    }
    return s;
}

void WriteGroupSetup(RegSettings& reg, const QString& gameName, const GroupSetup& setup)
{
    const auto sec = GameSection(gameName);
    reg.WriteInteger(sec, QStringLiteral("GroupNumber"), setup.count());
    reg.WriteString(sec, QStringLiteral("GroupSetupMin"), commaText(setup, true));
    reg.WriteString(sec, QStringLiteral("GroupSetupMax"), commaText(setup, false));
    reg.WriteBool(sec, QStringLiteral("AllowOverlap"), setup.allowOverlap);
}

GroupSetup LoadGroupSetup()
{
    RegSettings reg;
    // GroupCount goes in as the default count and comes back as the count of the groups really
    // obtained.
    GroupSetup s = ReadGroupSetup(reg, CurrentGame.GameName, GroupCount, CurrentGame.MinValue, CurrentGame.MaxNumber);
    SetCurrentGroupSetup(s);
    return s;
}

void DefaultGroups()
{
    GroupSetup s = DefaultGroupSetup(GroupCount, CurrentGame.MinValue, CurrentGame.MaxNumber);
    // DefaultGroupSetup returns the switch off, and publishing that would clear the user's current
    // setting.
    s.allowOverlap = AllowGroupOverlap;
    SetCurrentGroupSetup(s);
}

// The lists are always replaced, but an empty set-up leaves GroupCount as it was, and both lists
// then hold just the placeholder.
void SetCurrentGroupSetup(const GroupSetup& setup)
{
    if (setup.count() > 0)
        GroupCount = setup.count();
    GroupMinList = commaText(setup, true).split(QLatin1Char(','));
    GroupMaxList = commaText(setup, false).split(QLatin1Char(','));
    AllowGroupOverlap = setup.allowOverlap;
}

GroupSetup CurrentGroupSetup()
{
    GroupSetup s;
    s.allowOverlap = AllowGroupOverlap;
    // The shorter list decides, less the placeholder; an empty list gives -1 and so no groups.
    const int n = static_cast<int>(std::min(GroupMinList.size(), GroupMaxList.size())) - 1;
    for (int i = 1; i <= n; ++i) {
        NumberGroup g;
        if (!ReadGroupBound(GroupMinList[i], g.min))
            g.min = 0;
        if (!ReadGroupBound(GroupMaxList[i], g.max))
            g.max = 0;
        s.groups.push_back(g);
    }
    return s;
}

// For maxNumber 15, the counts 10, 9 and 8 leave less than 2 numbers a group, and 7 is the first
// that fits (2.14).
int MaxGroupsFor(int maxNumber, bool gameLoaded)
{
    if (!gameLoaded)
        return MaxGroupCount;
    for (int c = MaxGroupCount; c > MinGroupCount; --c)
        if (double(maxNumber) / c >= 2.0)
            return c;
    return MinGroupCount;
}

QString GroupRowLabel(int group, int min, int max)
{
    return QStringLiteral("Group ") + QString::number(group) + QStringLiteral(" : (range=") +
           QString::number(max - min + 1) + QStringLiteral(")");
}

bool GroupKeyAccepted(int qtKey, const QString& text)
{
    if (qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter || text.isEmpty())
        return true;
    // Control characters pass because they are not printable; a single printable non-digit rejects
    // the whole text.
    for (QChar c : text)
        if (c.isPrint() && (c.unicode() < '0' || c.unicode() > '9'))
            return false;
    return true;
}

// Maxima are kept, except the last, and minima are moved to meet them. With numbers 1 - 49, the
// rows 1-10, 15-30, 31-45 become 1-10, 11-30, 31-49 and the result is false. The cells are changed
// even when the result is true.
bool CloseGroupGaps(QStringList& mins, QStringList& maxs, int minValue, int maxNumber)
{
    const int rows = static_cast<int>(std::min(mins.size(), maxs.size()));
    if (rows == 0)
        return true;
    int lastMin = 0;
    int lastMax = 0;
    // The last row is read before any change, because its maximum is overwritten below and the
    // result depends on what was entered.
    const bool lastMinKnown = ReadGroupBound(mins[rows - 1], lastMin);
    const bool lastMaxKnown = ReadGroupBound(maxs[rows - 1], lastMax);

    int v = 0;
    if (!ReadGroupBound(mins[0], v) || v != minValue)
        mins[0] = QString::number(minValue);
    for (int r = 0; r + 1 < rows; ++r) {
        int max = 0;
        // Without a maximum there is nothing to join on to, so the next minimum stays as entered.
        if (!ReadGroupBound(maxs[r], max))
            continue;
        // One past the previous maximum, always: a shared number would count in the first group only.
        int next = 0;
        if (!ReadGroupBound(mins[r + 1], next) || next != max + 1)
            mins[r + 1] = QString::number(max + 1);
    }
    if (!ReadGroupBound(maxs[rows - 1], v) || v != maxNumber)
        maxs[rows - 1] = QString::number(maxNumber);

    int newLastMin = 0;
    // Read again because the loop may have moved it: a previous maximum of 49 in a game to 49
    // pushes it to 50, leaving no room for the last group.
    const bool newLastMinKnown = ReadGroupBound(mins[rows - 1], newLastMin);
    return !lastMinKnown || !lastMaxKnown || lastMax > maxNumber || !newLastMinKnown || newLastMin >= maxNumber;
}

// The output set-up is assigned only when the result is empty; on a problem the caller's groups
// stay unchanged.
QString GroupSetupFromRows(const QStringList& mins, const QStringList& maxs, bool allowOverlap, int minValue,
                           int maxNumber, GroupSetup& setup)
{
    GroupSetup s;
    s.allowOverlap = allowOverlap;
    const int rows = static_cast<int>(std::min(mins.size(), maxs.size()));
    for (int r = 0; r < rows; ++r) {
        NumberGroup g;
        if (!ReadGroupBound(mins[r], g.min) || !ReadGroupBound(maxs[r], g.max))
            return QStringLiteral("Group %1 needs a whole number as its minimum and its maximum.").arg(r + 1);
        s.groups.push_back(g);
    }
    const QString problem = GroupSetupProblem(s, minValue, maxNumber);
    if (problem.isEmpty())
        setup = s;
    return problem;
}
