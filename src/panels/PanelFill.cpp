/*
 * Converts draw rows, combination rows, top lists and typed text into number lists and writes them
 * to a ticket board. The GameShape argument governs parsing, the valid range, the order and the
 * display of digits. Row text is parsed and filtered before it reaches the board. Typed text is
 * normalised, tested for completeness, parsed and written, and then the board's own list is read
 * back as the new text of the box.
 */
#include "panels/PanelFill.h"

#include "common/NumbersText.h"
#include "panels/TicketPanelModel.h"

#include <algorithm>

namespace {
bool inRange(int v, const GameShape& shape) { return v >= shape.MinValue && v <= shape.MaxNumber; }

// One bonus text as a number of the game, or -1: a single number token in the game's range ("00" is 100 in a
// game whose highest number is 100).
int bonusValue(const QString& text, const GameShape& shape)
{
    const QString t = text.trimmed();
    if (!IsNumberToken(t))
        return -1;
    bool ok = false;
    int v = t.toInt(&ok);
    if (!ok)
        return -1;
    if (v == 0 && shape.MaxNumber == 100)
        v = 100;
    return inRange(v, shape) ? v : -1;
}

TSmallIntArray inRangeOnly(const TSmallIntArray& list, const GameShape& shape)
{
    TSmallIntArray out = list;
    // Runs from the end so that a deletion does not shift entries still to be checked.
    for (int i = out.Count() - 1; i >= 0; --i)
        if (!inRange(out[i], shape))
            out.Delete(i);
    return out;
}

TSmallIntArray newBoardList(const GameShape& shape)
{
    // An unsorted game keeps the order in which numbers are added; other games get an ascending
    // list that ignores duplicates.
    return shape.Unsorted ? TSmallIntArray() : TSmallIntArray::sortedList(TDuplicates::dupIgnore);
}

// Adds a value unless the list holds it (an unsorted list would keep a duplicate).
void addOnce(TSmallIntArray& list, int v)
{
    if (!list.Contains(v))
        list.Add(v);
}
}

PanelNumbers NumbersOfDraw(const QString& drawText, const QStringList& bonusTexts, const GameShape& shape)
{
    PanelNumbers n;
    n.main = inRangeOnly(ParseNumberList(drawText, shape), shape);
    // A rejected field is not made up for by a later one: with Bonus 2 and the texts "7", "x",
    // "12", only "7" is kept if it is in range.
    QStringList kept;
    const int fields = std::min<int>(shape.Bonus, int(bonusTexts.size()));
    for (int i = 0; i < fields; ++i)
        if (bonusValue(bonusTexts[i], shape) >= 0)
            kept << bonusTexts[i].trimmed();
    // The kept texts are parsed again, not the values from bonusValue, so bonus numbers go through
    // the same parser as the main ones.
    n.bonus = ParseNumberList(kept.join(QLatin1Char(',')), shape);
    return n;
}

PanelNumbers NumbersOfCombination(const QString& combsText, const QString& bonusText, bool bonusShown,
                                  const GameShape& shape)
{
    PanelNumbers n;
    n.main = inRangeOnly(ParseNumberList(combsText, shape), shape);
    const bool bonusGame = shape.Bonus > 0 || shape.BonusIsPB;
    if (bonusGame && bonusShown && bonusValue(bonusText, shape) >= 0)
        n.bonus = ParseNumberList(bonusText.trimmed(), shape);
    return n;
}

int SumOfNumbers(const TSmallIntArray& list, const GameShape& shape)
{
    int sum = 0;
    for (int v : list)
        sum += shape.IsP34Type ? v % 10 : v;
    return sum;
}

QString NumbersInfoText(const PanelNumbers& numbers, const GameShape& shape)
{
    const TSmallIntArray all = JoinNumberArrays(&numbers.main, &numbers.bonus);
    // Parity needs no conversion in a digit game, since a number and its last digit are both odd
    // or both even: 23 counts like 3.
    const int odd = CountOddNumbers(all);
    return QStringLiteral("(Sum: %1), (%2 odd / %3 even)")
        .arg(SumOfNumbers(all, shape))
        .arg(odd)
        .arg(all.Count() - odd);
}

void PutNumbersOnBoard(TicketPanelModel& board, const PanelNumbers& numbers)
{
    board.SetPicks(numbers.main);
    board.SetVarPicks(numbers.bonus);
}

// ---- Top lists

TSmallIntArray TopNumbersOf(const TopList& list, int topMax, const GameShape& shape)
{
    TSmallIntArray out;
    // The cut comes before the range check. With topMax 5 and one entry out of range among the
    // first five, four numbers come back and the sixth entry is not used.
    const int n = std::clamp(topMax, 0, TopListSize);
    for (int i = 0; i < n; ++i)
        if (inRange(list[size_t(i)], shape))
            out.Add(list[size_t(i)]);
    return out;
}

QString TopNumbersText(const TopList& list, int topMax, const GameShape& shape)
{
    QStringList parts;
    for (int v : TopNumbersOf(list, topMax, shape))
        parts << (shape.IsP34Type ? QString::number(v % 10) : NumberText(v, shape));
    return parts.join(QLatin1Char(','));
}

TopLists ProgramTopLists()
{
    return {&TopHotList, &TopDueList, &TopColdList, &TopPerFreqList, &TopPerPatList, &TopPredList};
}

QStringList TopListLines(const TopLists& lists, int topMax, const GameShape& shape)
{
    // The captions are matched to the lists by index, so their order must stay that of
    // ProgramTopLists. A null list yields its caption alone.
    static const char* const captions[6] = {"Top Hot  : ", "Top Due  : ", "Top Cold : ",
                                            "Top Freq : ", "Top Pat  : ", "Top Pred : "};
    QStringList lines;
    for (size_t i = 0; i < lists.size(); ++i)
        lines << QString::fromLatin1(captions[i]) + (lists[i] ? TopNumbersText(*lists[i], topMax, shape) : QString());
    return lines;
}

TSmallIntArray TopNumbersForBoard(const TopLists& lists, const std::vector<int>& tickedLines, int topMax,
                                  bool addToPresent, const TSmallIntArray& present, const GameShape& shape)
{
    TSmallIntArray out = newBoardList(shape);
    if (addToPresent)
        for (int v : present)
            addOnce(out, v);
    // Sorting and removing repeats makes the result independent of the order of ticking: 3, 0, 3
    // becomes 0, 3. In an unsorted game this decides the order of the numbers.
    std::vector<int> lines = tickedLines;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    for (int line : lines) {
        if (line < 0 || line >= int(lists.size()) || !lists[size_t(line)])
            continue;
        for (int v : TopNumbersOf(*lists[size_t(line)], topMax, shape))
            addOnce(out, v);
    }
    return out;
}

// ---- Typed boxes

int TypedBoxMaxLength(const TicketPanelModel& board, TypedBox box)
{
    // Counts two digits and a comma per number, less the last comma: 6 numbers give 17 characters.
    // The lower bound of 0 covers a board that accepts none, where the formula gives -1.
    if (box == TypedBox::Standard)
        return std::max(0, 3 * board.MaxSelected() - 1);
    // Extra numbers take precedence: when the board accepts them, their count sets the length even
    // if it accepts variable numbers too.
    if (board.AcceptExtra() && board.AcceptExtraNumber() > 0)
        return 3 * board.AcceptExtraNumber() - 1;
    if (board.AcceptVariable())
        return std::max(0, 3 * board.Fields() - 1);
    return -1;
}

bool IsCompleteEntry(const QString& normalised, int maxLength)
{
    const qsizetype n = normalised.size();
    // Two-digit numbers joined by commas have lengths 2, 5, 8 and so on, so "03,11" is complete.
    // "03,1" is not, unless 4 is the maximum length.
    return n == 2 || n == maxLength || (n + 1) % 3 == 0 || normalised.endsWith(QLatin1Char(','));
}

QString ApplyTypedBox(TicketPanelModel& board, TypedBox box, const QString& text, int maxLength,
                      const GameShape& shape)
{
    const bool standard = box == TypedBox::Standard;
    const QString normalised = NormaliseNumberText(text, shape);
    if (normalised.isEmpty()) {
        if (standard)
            board.SetPicks(TSmallIntArray());
        else
            board.SetVarPicks(TSmallIntArray());
        return QString();
    }
    // A single character is left alone because a second digit may follow; writing it now would
    // replace the board's list with a half-typed number.
    if (normalised.size() <= 1 || !IsCompleteEntry(normalised, maxLength))
        return normalised;

    TSmallIntArray typed = ParseNumberList(normalised, shape);
    if (!board.AllowDupSelection()) {
        const TSmallIntArray other = standard ? board.VarPicks() : board.Picks();
        for (int i = typed.Count() - 1; i >= 0; --i)
            if (other.Contains(typed[i]))
                typed.Delete(i);
    }
    try {
        if (standard)
            board.SetPicks(typed);
        else
            board.SetVarPicks(typed);
    } catch (const std::exception&) {
        // The board keeps what it took; the box shows it below.
    }
    // The text comes from the board, not from the typed list, so the box shows what was really
    // accepted. With a maximum of 17, "03,11" becomes "03,11,", while a text of 17 characters gets
    // no comma. A negative maximum sets no limit.
    QString shown = standard ? board.PicksAsString() : board.VarPicksAsString();
    if (!shown.isEmpty() && (maxLength < 0 || shown.size() < maxLength))
        shown += QLatin1Char(',');
    return shown;
}

TypedKeyVerdict TypedBoxKey(TypedKey key, QChar character, const QString& text, int maxLength)
{
    TypedKeyVerdict v;
    // A maximum of 0 or less never counts as full.
    const bool full = maxLength > 0 && text.size() >= maxLength;
    switch (key) {
    case TypedKey::Backspace:
        // Returns before the check for a full box, so deleting does not beep.
        v.pass = true;
        v.dropTrailingComma = text.endsWith(QLatin1Char(','));
        return v;
    case TypedKey::Enter:
    case TypedKey::Copy:
    case TypedKey::Paste:
        v.pass = true;
        break;
    case TypedKey::Character:
        // QChar::isDigit also accepts digits of other scripts, so the code limit keeps to 0 to 9.
        v.pass = (character.isDigit() && character.unicode() < 128) || character == QLatin1Char(',');
        break;
    case TypedKey::Other:
        v.pass = false;
        break;
    }
    // Enter, Copy and Paste still pass on a full box, though they beep.
    if (full) {
        v.beep = true;
        // A full box takes no more characters.
        if (key == TypedKey::Character)
            v.pass = false;
    }
    return v;
}
