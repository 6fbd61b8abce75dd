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
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (i < 3) {
            listAfter(line, QStringLiteral("Variable Numbers : "), out.variable);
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
        QString text = line.trimmed();
        if (text.isEmpty() || text.contains(QStringLiteral("Combinations")))
            continue;
        QString bonus;
        if (shape.BonusIsPB) {
            const qsizetype blanks = text.indexOf(QStringLiteral("   "));
            if (blanks >= 0) {
                bool ok = false;
                const int b = text.mid(blanks + 3).trimmed().toInt(&ok);
                if (ok && b >= shape.PBMinVal && b <= shape.PBMaxVal)
                    bonus = NumberText(b == 100 ? 0 : b, shape);
                text = text.left(blanks);
            }
        }
        const TSmallIntArray numbers = ParseCombinationText(text, !shape.Unsorted, shape);
        if (isCombination(numbers, shape)) {
            out.numbers << NumbersToText(numbers, shape);
            out.bonuses << bonus;
            continue;
        }
        if (!askAgain)
            continue;
        const WrongLineAnswer answer = wrongLine ? wrongLine(line) : WrongLineAnswer::Skip;
        if (answer == WrongLineAnswer::Stop) {
            out.stopped = true;
            break;
        }
        if (answer == WrongLineAnswer::SkipAll)
            askAgain = false;
    }
    return out;
}
