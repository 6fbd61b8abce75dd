/*
 * Turns the lines of a text file into combinations for a game and stores them in a table, or
 * explains why the file does not fit. A line is cut into numbers at the delimiter, tokens that are
 * no numbers are skipped, and ImportCheck gathers one verdict over the lines. ReadImportedRows
 * does this in one pass; PrepareImportLine followed by ValidateImportedLines does it in two,
 * passing text between them. AppendImportedRows then stores accepted rows in batches, while
 * ImportRefusalText builds its message from the figures ReadImportedRows leaves behind after a
 * refusal.
 */
#include "wheels/CombinationImport.h"

#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "wheels/CombinationText.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

// Parts the main numbers from the bonus in a prepared line: PrepareImportLine writes it and
// SplitMainAndBonus looks for it, so both must use the same text.
const QString ThreeBlanks = QStringLiteral("   ");
const QString CrLf = QStringLiteral("\r\n");

// A token read as a number: a whole number from 0 to 100 between blanks (what IsNumberToken accepts, without
// the decimal marks it lets through: "1.5" is skipped, not read as 15). -1 when it is none.
int wholeNumber(QStringView token, const GameShape& shape)
{
    token = token.trimmed();
    // Three characters are enough for 100, and the cap also keeps the sum below from overflowing.
    if (token.isEmpty() || token.size() > 3)
        return -1;
    int value = 0;
    for (QChar c : token) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    // A value above 100 is skipped like a word, while one between the game's maximum and 100 is
    // kept and refuses the file later: with numbers up to 49, 150 is ignored but 50 counts as out
    // of range.
    if (value > 100)
        return -1;
    // In a game that goes up to 100, zero stands for 100, so "00" and "100" both give 100; this
    // also lets 100 be read from two characters when there is no delimiter.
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

// Only the start of the text counts, in any letter case: "Tab" gives the tab character, "None" or
// an empty text no delimiter, and anything else its first character.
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

namespace {

// The numbers of a line in the order written; false when a delimiter is set and the line does not hold it.
bool readLineNumbers(QStringView line, const ImportDelimiter& delimiter, const GameShape& shape, Numbers& numbers)
{
    numbers.clear();
    QStringView rest = line.trimmed();
    // The line was trimmed first, so tabs or blanks at its ends do not count as delimiters. A
    // blank line fails here when a delimiter is set; without one it succeeds and yields no
    // numbers.
    if (!delimiter.none && !rest.contains(delimiter.ch))
        return false;
    const auto take = [&](QStringView token) {
        const int v = wholeNumber(token, shape);
        if (v >= 0)
            numbers.append(v);
    };
    if (!delimiter.none && delimiter.ch == QLatin1Char(',')) {
        for (const QString& item : SplitCommaText(rest.toString()))
            if (!item.isEmpty())
                take(item);
        return true;
    }
    // Tokens end at the delimiter (without one: every two characters); trailing backslashes are dropped.
    const qsizetype n = rest.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        if (delimiter.none) {
            // Fixed pairs: "010203" gives 1, 2, 3, and an odd length leaves a single last
            // character as its own token.
            end = std::min(n, start + 2);
        } else {
            const char16_t d = delimiter.ch.unicode();
            while (end < n && rest[end].unicode() != d)
                ++end;
        }
        QStringView token = rest.mid(start, end - start);
        while (token.endsWith(u'\\'))
            token.chop(1);
        take(token);
        // Steps over the delimiter itself. Two delimiters in a row make an empty token, which
        // wholeNumber rejects, so "1  2" split at blanks still gives 1 and 2.
        start = delimiter.none ? end : end + 1;
    }
    return true;
}

// The verdict over a file's lines, line by line: the first line holding numbers decides, and any main number
// outside the game's range refuses the whole file.
class ImportCheck {
public:
    // The extremes start at the game's own limits, so smallest() and largest() differ from them
    // only when a line really goes beyond the range. The shape is held by reference and must
    // outlive the check.
    explicit ImportCheck(const GameShape& shape)
        : shape_(shape), smallest_(shape.MinValue), largest_(shape.MaxNumber)
    {
    }
    // The main numbers of a line (not empty): true when they make a row.
    bool add(const TSmallIntArray& numbers)
    {
        int low = numbers[0];
        int high = numbers[0];
        for (int k = 1; k < numbers.Count(); ++k) {
            low = std::min(low, numbers[k]);
            high = std::max(high, numbers[k]);
        }
        // The figures take in lines that make no row too, since the refusal message describes the
        // whole file.
        smallest_ = std::min(smallest_, low);
        largest_ = std::max(largest_, high);
        ++counted_;
        total_ += numbers.Count();
        const bool inRange = low >= shape_.MinValue && high <= shape_.MaxNumber;
        outOfRange_ = outOfRange_ || !inRange;
        // Digit games repeat digits; a number game's row never holds a number twice.
        const bool counts = inRange && numbers.Count() == shape_.Selection;
        const bool makesRow = counts && (shape_.IsP34Type || !HasRepeatedNumber(numbers));
        // Later lines with a wrong count or a repeat are merely dropped; the same fault in the
        // first counted line refuses the file.
        if (counted_ == 1) {
            firstMakesRow_ = makesRow;
            if (counts && !makesRow)
                firstRepeat_ = repeatedIn(numbers);
        }
        return makesRow;
    }
    // False as well when no line was counted, so a file without numbers is refused.
    bool accepted() const { return firstMakesRow_ && !outOfRange_; }
    // The number repeated by the first line, when that alone kept it from being a row; -1 otherwise.
    int firstRepeat() const { return firstRepeat_; }
    // Rounded to the nearest whole number: lines of 5, 6 and 6 numbers average 5.67 and give 6.
    int averageCount() const { return counted_ > 0 ? int(std::llround(double(total_) / double(counted_))) : 0; }
    int smallest() const { return smallest_; }
    int largest() const { return largest_; }

private:
    const GameShape& shape_;
    int smallest_;
    int largest_;
    qint64 total_ = 0;
    qint64 counted_ = 0;
    bool firstMakesRow_ = false;
    bool outOfRange_ = false;
    int firstRepeat_ = -1;

    static int repeatedIn(const TSmallIntArray& numbers)
    {
        for (int i = 0; i < numbers.Count(); ++i)
            for (int j = i + 1; j < numbers.Count(); ++j)
                if (numbers[i] == numbers[j])
                    return numbers[i];
        return -1;
    }
};

// The bonus kept with a row: a Powerball-style bonus in its range, written in the game's number format.
QString keptBonus(int value, const GameShape& shape)
{
    // A negative value is wholeNumber's sign for "no number" and must not pass, whatever the bonus
    // range is.
    if (!shape.BonusIsPB || value < 0 || value < shape.PBMinVal || value > shape.PBMaxVal)
        return {};
    return NumberText(value, shape);
}

}   // namespace

// Returns false, leaving `prepared` as it was, when the delimiter is missing. With 5 main numbers
// and 1 bonus, a line of six numbers is written as five, three blanks and one; a line of seven
// stays one group and later fails the count.
bool PrepareImportLine(QStringView line, const ImportDelimiter& delimiter, const GameShape& shape, QString& prepared)
{
    Numbers numbers;
    if (!readLineNumbers(line, delimiter, shape, numbers))
        return false;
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
    // A group of several bonus numbers holds a comma, so wholeNumber gives -1 and no bonus is
    // kept.
    if (shape.BonusIsPB)
        bonusText = keptBonus(wholeNumber(line.mid(at + 3), shape), shape);
}

// Rewrites the list in place, leaving just the lines that make rows, in their order. The list is
// shortened even when the result is false, so a caller that still needs the old lines must keep a
// copy.
bool ValidateImportedLines(QStringList& lines, const GameShape& shape, int& averageCount, int& smallest,
                           int& largest)
{
    ImportCheck check(shape);
    const bool sorted = !shape.Unsorted;
    QString mainText;
    QString bonusText;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SplitMainAndBonus(lines[i], shape, mainText, bonusText);
        const TSmallIntArray numbers = ParseCombinationText(mainText, sorted, shape);
        if (numbers.Count() == 0 || !check.add(numbers))
            continue;
        QString normal = NumbersToText(numbers, shape);
        if (!bonusText.isEmpty())
            normal += ThreeBlanks + bonusText;
        // `kept` never passes `i`, so a line is overwritten only after it has been read.
        lines[kept++] = std::move(normal);
    }
    lines.resize(kept);
    averageCount = check.averageCount();
    smallest = check.smallest();
    largest = check.largest();
    return check.accepted();
}

namespace {
QString delimiterName(const ImportDelimiter& d)
{
    if (d.none)
        return QStringLiteral("none");
    if (d.ch == QLatin1Char('\t'))
        return QStringLiteral("TAB");
    return QLatin1Char('"') + QString(d.ch) + QLatin1Char('"');
}
}   // namespace

// Names the first cause that applies: missing delimiter, repeated number, then the average count;
// a range part follows when the extremes went beyond the game's limits.
QString ImportRefusalText(const GameShape& shape, const ImportedRows& rows, const ImportDelimiter& delimiter)
{
    const int averageCount = rows.averageCount;
    const int smallest = rows.smallest;
    const int largest = rows.largest;
    QString parts;
    auto quoted = [](QString line) {
        // Longer lines are cut to 57 characters plus three dots, 60 in all.
        if (line.size() > 60)
            line = line.left(57) + QStringLiteral("...");
        return QLatin1Char('"') + line + QLatin1Char('"');
    };
    if (!rows.delimiterFound && !rows.firstLine.isEmpty()) {
        parts += QStringLiteral("No line of the file holds the delimiter %1. Its first line reads:")
                     .arg(delimiterName(delimiter)) +
                 CrLf + quoted(rows.firstLine) + CrLf;
    } else if (rows.repeated >= 0) {
        // Both values go into one arg() call, so a "%2" inside the quoted file line is not taken
        // for a place marker.
        parts += QStringLiteral("The line %1 holds %2 more than once.")
                     .arg(quoted(rows.deciding), NumberText(rows.repeated, shape)) +
                 CrLf;
    } else if (averageCount > 0) {
        // An average equal to the game's own count means the count is not what sets the file
        // apart, hence "another".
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
    // One pass that reads each line as PrepareImportLine writes it and ValidateImportedLines checks it.
    ImportedRows rows;
    rows.numbers.reserve(fileLines.size());
    ImportCheck check(shape);
    const int s = shape.Selection;
    const int b = shape.Bonus;
    Numbers numbers;
    for (qsizetype i = 0; i < fileLines.size(); ++i) {
        // Reports after each full 4096 lines, so 10000 lines give calls at 4096 and 8192 and none
        // at the end.
        if (progress && (i + 1) % 4096 == 0)
            progress(int(i + 1));
        if (rows.firstLine.isEmpty())
            rows.firstLine = fileLines[i].trimmed();
        if (!readLineNumbers(fileLines[i], delimiter, shape, numbers))
            continue;
        rows.delimiterFound = true;
        if (numbers.isEmpty())
            continue;
        const bool withBonus = b > 0 && numbers.size() == s + b;
        const int count = withBonus ? s : int(numbers.size());
        // Sorts the main numbers alone; the bonus must stay at index `s`, where it is read below.
        if (!shape.Unsorted)
            std::sort(numbers.begin(), numbers.begin() + count);
        // Duplicates must be accepted here: if the list dropped them, the check would see a wrong
        // count instead of a repeat.
        TSmallIntArray main = shape.Unsorted ? TSmallIntArray() : TSmallIntArray::sortedList(TDuplicates::dupAccept);
        for (int k = 0; k < count; ++k)
            main.Add(numbers[k]);
        // Set before the check, so it holds the line that decides even when that line makes no
        // row.
        if (rows.deciding.isEmpty())
            rows.deciding = fileLines[i].trimmed();
        if (!check.add(main))
            continue;
        rows.numbers << NumbersToText(main, shape);
        // A group of more than one bonus number is no Powerball: the row takes none.
        const QString bonus = withBonus && b == 1 ? keptBonus(numbers[s], shape) : QString();
        // The bonus list stays empty until a row has one, then is filled up with empty texts for
        // the rows before it. If row 3 is the first, two are added and its bonus becomes the
        // third, which keeps both lists in step.
        if (!bonus.isEmpty() && rows.bonuses.isEmpty())
            rows.bonuses.resize(rows.numbers.size() - 1);
        if (!bonus.isEmpty() || !rows.bonuses.isEmpty())
            rows.bonuses << bonus;
    }
    rows.accepted = check.accepted();
    rows.repeated = check.firstRepeat();
    rows.averageCount = check.averageCount();
    rows.smallest = check.smallest();
    rows.largest = check.largest();
    // A refused file hands over no rows, even if some lines made them; the figures and quoted
    // lines stay for ImportRefusalText.
    if (!rows.accepted) {
        rows.numbers.clear();
        rows.bonuses.clear();
    }
    return rows;
}

AppendOutcome AppendImportedRows(TDataModule2& module, Table& table, const ImportedRows& rows, int batchSize,
                                 const std::function<bool(int from, int to)>& continueAfterError,
                                 const std::function<void(int rowsDone)>& progress)
{
    AppendOutcome outcome;
    const qsizetype n = rows.numbers.size();
    // A batch size of zero would keep the loop from advancing.
    batchSize = std::max(1, batchSize);
    for (qsizetype from = 0; from < n; from += batchSize) {
        const qsizetype count = std::min<qsizetype>(batchSize, n - from);
        // With 250 rows and batches of 100, the calls get 100, 100 and 50 rows. An empty bonus
        // list is passed on as empty, not cut.
        const int stored = module.AppendCombinations(table, rows.numbers.mid(from, count),
                                                     rows.bonuses.isEmpty() ? QStringList()
                                                                            : rows.bonuses.mid(from, count));
        outcome.appended += stored;
        // A batch stored short counts as failed, but the rows it did store stay in `appended`. The
        // callback gets the batch's first and last row counted from 1, such as 101 and 200;
        // without a callback the import stops. Going on moves to the next batch and does not retry
        // this one.
        if (stored < count) {
            outcome.failed = true;
            if (!continueAfterError || !continueAfterError(int(from + 1), int(from + count))) {
                outcome.aborted = true;
                break;
            }
        }
        // Counts the rows handled, including those that were not stored; a batch that aborts the
        // import is not reported.
        if (progress)
            progress(int(from + count));
    }
    return outcome;
}
