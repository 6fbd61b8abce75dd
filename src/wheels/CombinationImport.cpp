#include "wheels/CombinationImport.h"

#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "wheels/CombinationText.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

const QString ThreeBlanks = QStringLiteral("   ");
const QString CrLf = QStringLiteral("\r\n");

// A token read as a number: a whole number from 0 to 100 between blanks (what IsNumberToken accepts, without
// the decimal marks it lets through: "1.5" is skipped, not read as 15). -1 when it is none.
int wholeNumber(QStringView token, const GameShape& shape)
{
    token = token.trimmed();
    if (token.isEmpty() || token.size() > 3)
        return -1;
    int value = 0;
    for (QChar c : token) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 100)
        return -1;
    return shape.MaxNumber == 100 && value == 0 ? 100 : value;
}

using Numbers = QVarLengthArray<int, 32>;

void appendGroup(QString& out, const int* values, int count, const GameShape& shape)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += NumberText(values[i], shape);
    }
}

}   // namespace

ImportDelimiter ImportDelimiter::fromText(const QString& text)
{
    ImportDelimiter d;
    if (text.startsWith(QLatin1String("TAB"), Qt::CaseInsensitive)) {
        d.ch = QLatin1Char('\t');
    } else if (text.startsWith(QLatin1String("NONE"), Qt::CaseInsensitive) || text.isEmpty()) {
        d.none = true;
    } else {
        d.ch = text.at(0);
    }
    return d;
}

bool PrepareImportLine(QStringView line, const ImportDelimiter& delimiter, const GameShape& shape, QString& prepared)
{
    QStringView rest = line.trimmed();
    if (!delimiter.none && !rest.contains(delimiter.ch))
        return false;
    Numbers numbers;
    const auto take = [&](QStringView token) {
        const int v = wholeNumber(token, shape);
        if (v >= 0)
            numbers.append(v);
    };
    if (!delimiter.none && delimiter.ch == QLatin1Char(',')) {
        for (const QString& item : SplitCommaText(rest.toString()))
            if (!item.isEmpty())
                take(item);
    } else {
        while (!rest.isEmpty()) {
            QStringView token;
            if (delimiter.none) {
                token = rest.left(2);
                rest = rest.mid(token.size());
            } else {
                const qsizetype at = rest.indexOf(delimiter.ch);
                token = at < 0 ? rest : rest.left(at);
                rest = at < 0 ? QStringView() : rest.mid(at + 1);
            }
            while (token.endsWith(u'\\'))
                token.chop(1);
            take(token);
        }
    }
    const int s = shape.Selection;
    const int b = shape.Bonus;
    prepared.clear();
    if (b > 0 && numbers.size() == s + b) {
        appendGroup(prepared, numbers.data(), s, shape);
        prepared += ThreeBlanks;
        appendGroup(prepared, numbers.data() + s, b, shape);
    } else {
        // Every other count is written as read too, so that the check counts the numbers of the line.
        appendGroup(prepared, numbers.data(), int(numbers.size()), shape);
    }
    return true;
}

void SplitMainAndBonus(QStringView line, const GameShape& shape, QString& mainText, QString& bonusText)
{
    bonusText.clear();
    const qsizetype at = line.indexOf(ThreeBlanks);
    if (at < 0) {
        mainText = line.toString();
        return;
    }
    mainText = line.left(at).toString();
    if (!shape.BonusIsPB)
        return;
    const int v = wholeNumber(line.mid(at + 3), shape);
    if (v >= 0 && v >= shape.PBMinVal && v <= shape.PBMaxVal)
        bonusText = NumberText(v, shape);
}

bool ValidateImportedLines(QStringList& lines, const GameShape& shape, int& averageCount, int& smallest,
                           int& largest)
{
    smallest = shape.MinValue;
    largest = shape.MaxNumber;
    qint64 total = 0;
    qint64 counted = 0;
    bool decided = false;
    bool firstMakesRow = false;
    bool outOfRange = false;
    const bool sorted = !shape.Unsorted;
    QString mainText;
    QString bonusText;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        SplitMainAndBonus(line, shape, mainText, bonusText);
        const TSmallIntArray numbers = ParseCombinationText(mainText, sorted, shape);
        if (numbers.Count() == 0)
            continue;
        int low = numbers[0];
        int high = numbers[0];
        for (int k = 1; k < numbers.Count(); ++k) {
            low = std::min(low, numbers[k]);
            high = std::max(high, numbers[k]);
        }
        smallest = std::min(smallest, low);
        largest = std::max(largest, high);
        ++counted;
        total += numbers.Count();
        const bool inRange = low >= shape.MinValue && high <= shape.MaxNumber;
        outOfRange = outOfRange || !inRange;
        // Digit games repeat digits; a number game's row never holds a number twice.
        const bool makesRow = inRange && numbers.Count() == shape.Selection &&
                              (shape.IsP34Type || !HasRepeatedNumber(numbers));
        if (!decided) {
            decided = true;
            firstMakesRow = makesRow;
        }
        if (!makesRow)
            continue;
        QString normal = NumbersToText(numbers, shape);
        if (!bonusText.isEmpty())
            normal += ThreeBlanks + bonusText;
        lines[kept++] = std::move(normal);
    }
    lines.resize(kept);
    averageCount = counted > 0 ? int(std::llround(double(total) / double(counted))) : 0;
    return firstMakesRow && !outOfRange;
}

QString ImportRefusalText(const GameShape& shape, int averageCount, int smallest, int largest)
{
    QString parts;
    if (averageCount > 0) {
        parts += (averageCount == shape.Selection ? QStringLiteral("They could be for another Pick ")
                                                  : QStringLiteral("They could be for a Pick ")) +
                 QString::number(averageCount) + QStringLiteral(" game.") + CrLf;
    }
    if (smallest < shape.MinValue && largest > shape.MaxNumber) {
        parts += QStringLiteral("Range of numbers in file:[%1..%2].").arg(smallest).arg(largest) + CrLf +
                 QStringLiteral("Numbers can not be greater than %1 and smaller than %2.")
                     .arg(shape.MaxNumber)
                     .arg(shape.MinValue) +
                 CrLf;
    } else if (largest > shape.MaxNumber) {
        parts += QStringLiteral("Largest number in file: %1.").arg(largest) + CrLf +
                 QStringLiteral("Numbers can not be greater than %1.").arg(shape.MaxNumber) + CrLf;
    } else if (smallest < shape.MinValue) {
        parts += QStringLiteral("Range of numbers in file: %1.").arg(smallest) + CrLf +
                 QStringLiteral("Numbers can not be smaller than %1.").arg(shape.MinValue) + CrLf;
    }
    return QStringLiteral("The numbers in the file can not be for the ") + shape.GameName + QStringLiteral(" game!") +
           CrLf + parts + QStringLiteral("Please, check your file and/or load the proper game ") +
           QStringLiteral("and try again!");
}

ImportedRows ReadImportedRows(const QStringList& fileLines, const ImportDelimiter& delimiter, const GameShape& shape,
                              const std::function<void(int linesDone)>& progress)
{
    ImportedRows rows;
    QStringList prepared;
    prepared.reserve(fileLines.size());
    QString line;
    for (qsizetype i = 0; i < fileLines.size(); ++i) {
        if (PrepareImportLine(fileLines[i], delimiter, shape, line))
            prepared << line;
        if (progress && (i + 1) % 4096 == 0)
            progress(int(i + 1));
    }
    rows.accepted = ValidateImportedLines(prepared, shape, rows.averageCount, rows.smallest, rows.largest);
    if (!rows.accepted)
        return rows;
    rows.numbers.reserve(prepared.size());
    rows.bonuses.reserve(prepared.size());
    QString mainText;
    QString bonusText;
    for (const QString& p : prepared) {
        SplitMainAndBonus(p, shape, mainText, bonusText);
        rows.numbers << mainText;
        rows.bonuses << bonusText;
    }
    return rows;
}

AppendOutcome AppendImportedRows(TDataModule2& module, Table& table, const ImportedRows& rows, int batchSize,
                                 const std::function<bool(int from, int to)>& continueAfterError,
                                 const std::function<void(int rowsDone)>& progress)
{
    AppendOutcome outcome;
    const qsizetype n = rows.numbers.size();
    batchSize = std::max(1, batchSize);
    for (qsizetype from = 0; from < n; from += batchSize) {
        const qsizetype count = std::min<qsizetype>(batchSize, n - from);
        const int stored =
            module.AppendCombinations(table, rows.numbers.mid(from, count), rows.bonuses.mid(from, count));
        outcome.appended += stored;
        if (stored < count) {
            outcome.failed = true;
            if (!continueAfterError || !continueAfterError(int(from + 1), int(from + count))) {
                outcome.aborted = true;
                break;
            }
        }
        if (progress)
            progress(int(from + count));
    }
    return outcome;
}
