/*
 * Turns the lines of an abbreviated system file into an OpenedSystemFile, taking header lines by
 * position and rows from the sixth line on. A row already in stored form is taken by a quick
 * character check; any other is parsed, checked against the game and written anew. What fails both
 * goes to the caller's callback unless it is a count line, and the answer decides whether reading
 * goes on. Numbers and bonuses grow together, so an index means the same row in both lists.
 */
#include "wheels/AbbrSystemFileRead.h"

#include "common/NumbersText.h"
#include "common/OutsideText.h"
#include "wheels/CombinationText.h"

namespace {
// The list after `key` on the line, or nothing when the line does not hold it.
bool listAfter(const QString& line, const QString& key, TSmallIntArray& out)
{
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return false;
    out = ParseNumberList(line.mid(at + key.size()).trimmed());
    return true;
}

// Joins the digits found anywhere in the text, so "a1b2" gives 12. No digits, or more than an int
// holds, gives 0, which callers take as "none".
int digitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    bool ok = false;
    const int v = digits.toInt(&ok);
    return ok ? v : 0;
}

// The width of every number the game writes, when its format pads them all alike; else 0.
int fixedNumberWidth(const GameShape& shape)
{
    // A width of 0 makes isStoredForm refuse every line, so these games always go through the
    // parser.
    if (shape.IsP34Type || shape.Unsorted || shape.Selection <= 0)
        return 0;
    const qsizetype width = NumberText(shape.MinValue, shape).size();
    // The length of a written number can change between 9 and 10 or at the ends of the range, so
    // these values stand for the rest. Candidates outside the game's range are not held against
    // it.
    for (int v : {shape.MaxNumber, 9, 10})
        if (v >= shape.MinValue && v <= shape.MaxNumber && NumberText(v, shape).size() != width)
            return 0;
    return int(width);
}

// The line is a combination exactly as the table stores it (numbers of `width` digits, ascending, comma
// separated): it can be stored as it stands.
bool isStoredForm(QStringView text, const GameShape& shape, int width)
{
    const int r = shape.Selection;
    // With r = 6 and width 2 the text must be 6 * 2 + 5 = 17 characters long. This also keeps
    // every index used below inside the text.
    if (width <= 0 || text.size() != qsizetype(r) * width + r - 1)
        return false;
    // Starts below 0 so that a game whose lowest number is 0 can begin with it.
    int previous = -1;
    for (int i = 0; i < r; ++i) {
        const qsizetype at = qsizetype(i) * (width + 1);
        if (i > 0 && text[at - 1] != u',')
            return false;
        int v = 0;
        for (int k = 0; k < width; ++k) {
            const char16_t c = text[at + k].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        // A game up to 100 may have 100 written as 00. Converting before the order check lets
        // "95,00" pass as 95 then 100.
        if (v == 0 && shape.MaxNumber == 100)
            v = 100;
        if (v < shape.MinValue || v > shape.MaxNumber || v <= previous)
            return false;
        previous = v;
    }
    return true;
}

// Judges a parsed list. Digit games may repeat a digit and are held to 0 to 9; elsewhere each
// number is compared with those before it, as the list need not be sorted.
bool isCombination(const TSmallIntArray& numbers, const GameShape& shape)
{
    if (numbers.Count() != shape.Selection)
        return false;
    const int low = shape.IsP34Type ? 0 : shape.MinValue;
    const int high = shape.IsP34Type ? 9 : shape.MaxNumber;
    for (int i = 0; i < numbers.Count(); ++i) {
        if (numbers[i] < low || numbers[i] > high)
            return false;
        if (!shape.IsP34Type)
            for (int j = 0; j < i; ++j)
                if (numbers[j] == numbers[i])
                    return false;
    }
    return true;
}
}

OpenedSystemFile ReadAbbrSystemFile(const QString& fileName, const GameShape& shape,
                                    const std::function<WrongLineAnswer(const QString& line)>& wrongLine)
{
    OpenedSystemFile out;
    QStringList lines;
    if (!ReadOutsideLines(fileName, lines, out.error))
        return out;
    bool askAgain = true;
    const int width = fixedNumberWidth(shape);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (i < 3) {
            listAfter(line, QStringLiteral("Variable Numbers : "), out.variable);
            // Read into a list of its own, so that a key with no numbers after it leaves
            // hasStandard false.
            TSmallIntArray standard;
            if (listAfter(line, QStringLiteral("Standard Numbers : "), standard) && standard.Count() > 0) {
                out.standard = standard;
                out.hasStandard = true;
            }
            continue;
        }
        if (i == 3) {
            const qsizetype outOf = line.indexOf(QStringLiteral(" out of "));
            const qsizetype colon = line.indexOf(QStringLiteral(" : "));
            if (outOf >= 0 && colon >= 0 && colon < outOf) {
                // Half the pick plus one stands in when no positive number is found between the
                // colon and " out of ": a pick of 6 gives 4.
                out.guarantee = shape.Selection / 2 + 1;
                if (const int g = digitsOf(line.mid(colon + 3, outOf - colon - 3)); g > 0)
                    out.guarantee = g;
                // The winning count follows " out of " up to the next blank.
                const QString rest = line.mid(outOf + 8).trimmed();
                out.winning = digitsOf(rest.section(QLatin1Char(' '), 0, 0));
            }
            continue;
        }
        if (i < 5)
            continue;
        QStringView text = QStringView(line).trimmed();
        if (text.isEmpty())
            continue;
        QString bonus;
        if (shape.BonusIsPB) {
            // The text is cut at the blanks even when the bonus is unreadable or out of range; the
            // row then keeps an empty bonus.
            const qsizetype blanks = text.indexOf(u"   ");
            if (blanks >= 0) {
                bool ok = false;
                const int b = text.mid(blanks + 3).trimmed().toInt(&ok);
                if (ok && b >= shape.PBMinVal && b <= shape.PBMaxVal)
                    bonus = NumberText(b == 100 ? 0 : b, shape);
                text = text.left(blanks);
            }
        }
        if (isStoredForm(text, shape, width)) {
            // When trimming and cutting removed nothing, the line's own string is shared instead
            // of copied.
            out.numbers << (text.size() == line.size() ? line : text.toString());
            out.bonuses << bonus;
            continue;
        }
        const TSmallIntArray numbers = ParseCombinationText(text, !shape.Unsorted, shape);
        if (isCombination(numbers, shape)) {
            out.numbers << NumbersToText(numbers, shape);
            out.bonuses << bonus;
            continue;
        }
        // Not a combination: a count line is passed over, anything else is the user's to judge.
        if (line.contains(QStringLiteral("Combinations")))
            continue;
        if (!askAgain)
            continue;
        // Without a callback every wrong line is skipped silently.
        const WrongLineAnswer answer = wrongLine ? wrongLine(line) : WrongLineAnswer::Skip;
        if (answer == WrongLineAnswer::Stop) {
            // Rows taken before the stop stay in the result.
            out.stopped = true;
            break;
        }
        if (answer == WrongLineAnswer::SkipAll)
            askAgain = false;
    }
    return out;
}
