/*
 * Writes number systems to a text file, reads them back, and judges plain text lists for import.
 * Writer and reader share one layout: five header lines, the fourth naming k, then one row a line
 * with three blanks before a bonus. Reading passes over bad lines and counts them in skipped, as
 * long as some row is left. The import check is stricter: ValidateMulImportLines collects what is
 * wrong in a MulImportCheck, and MulImportRefusal words it for the user. Results pass in returned
 * structs; nothing is kept between calls.
 */
#include "wheels/MulSystemFile.h"

#include "common/NumbersText.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/FileDialogFilter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");
// Must equal the number of lines MulSystemFileBytes writes before the rows, the empty fifth
// included.
constexpr int HeaderLines = 5;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

// A whole number of at most `maxDigits` ASCII digits; -1 for anything else.
int wholeNumber(QByteArrayView v, int maxDigits)
{
    // The length limit also keeps value from overflowing int; a sign is no digit, so -5 gives -1.
    if (v.isEmpty() || v.size() > maxDigits)
        return -1;
    int value = 0;
    for (char c : v) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int lowestOf(const GameShape& shape) { return shape.IsP34Type ? 0 : shape.MinValue; }
int highestOf(const GameShape& shape) { return shape.IsP34Type ? 9 : shape.MaxNumber; }

// The k numbers of a combination text, or false. "00" is 100 in a game whose highest number is 100.
bool readCombination(QByteArrayView text, int k, const GameShape& shape, TSmallIntArray& numbers,
                     std::vector<bool>& seen)
{
    // k - 1 commas make exactly k pieces, so the loop below never starts beyond the end of the
    // text.
    if (text.count(',') != k - 1)
        return false;
    numbers.Clear();
    const int lo = lowestOf(shape);
    const int hi = highestOf(shape);
    seen.assign(size_t(hi) + 1, false);
    qsizetype start = 0;
    for (int i = 0; i < k; ++i) {
        qsizetype end = text.indexOf(',', start);
        if (end < 0)
            end = text.size();
        int v = wholeNumber(trimmed(text.sliced(start, end - start)), 3);
        if (v == 0 && hi == 100 && !shape.IsP34Type)
            v = 100;
        // An unreadable piece came back as -1 and is refused here, being below a lo of 0 or more.
        if (v < lo || v > hi)
            return false;
        // Digits may repeat in a digit game.
        if (!shape.IsP34Type) {
            if (seen[size_t(v)])
                return false;
            seen[size_t(v)] = true;
        }
        numbers.Add(v);
        start = end + 1;
    }
    return true;
}

// The file's lines: CR LF, CR and LF each end a line.
template<typename F>
void forEachLine(const QByteArray& bytes, F&& f)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    int number = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        if (!f(++number, QByteArrayView(p + start, i - start)))
            return;
        // CR LF taken as two ends would add an empty line and shift the numbers after it.
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        f(++number, QByteArrayView(p + start, n - start));
}

}   // namespace

QString MulSaveFilter(const QString& g)
{
    return GameFileFilter(g + QStringLiteral(" Multi System Files *.mvn"), g, QStringLiteral("mvn")) +
           QStringLiteral(";;") + GameFileFilter(g + QStringLiteral(" Multi System Files *.txt"), g, QStringLiteral("txt")) +
           QStringLiteral(";;Any Multi System Files *.mvn (*.mvn);;Any Multi System Text Files *.txt (*.txt)");
}

QString MulOpenFilter(const QString& g)
{
    return GameFileFilter(g + QStringLiteral(" Multi System Files *.mvn"), g, QStringLiteral("mvn")) +
           QStringLiteral(";;") +
           GameFileFilter(g + QStringLiteral(" Multi System Text Files *.txt"), g, QStringLiteral("txt"));
}

QString MulRowLabel(int rows, int k)
{
    // ParseMulSystemFile reads k back from between the bracket and the N, so the wording must keep
    // both.
    return QString::number(rows) + QStringLiteral(" - (") + QString::number(k) + QStringLiteral(" Number Systems)");
}

QByteArray MulSystemFileBytes(const QString& caption, const QString& line3, int k, const std::vector<MulFileRow>& rows,
                              bool withBonus)
{
    QByteArray out;
    // An estimate that saves regrowth: with k 6 a row of 17 characters, three blanks, a bonus of
    // two and the line end come to 24, within the 26 reserved.
    out.reserve(qsizetype(rows.size()) * (3 * k + 8) + 256);
    for (const QString& line : {QStringLiteral("Dravik Ternis"), caption, line3, MulRowLabel(int(rows.size()), k),
                                QString()})
        out += line.toUtf8() + LineEnd;
    for (const MulFileRow& row : rows) {
        out += row.numbers.toLatin1();
        if (withBonus && !row.bonus.isEmpty())
            out += "   " + row.bonus.toLatin1();
        out += LineEnd;
    }
    return out;
}

QString WriteMulSystemFile(const QString& path, const QString& caption, const QString& line3, int k,
                           const std::vector<MulFileRow>& rows, bool withBonus)
{
    return atomicfile::WriteFile(path, MulSystemFileBytes(caption, line3, k, rows, withBonus));
}

QString MulFileOpenRefusal(const QString& path, const QString& gameName)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Multi-system file does not exist! ");
    // The game is judged by the file name alone: it must begin with the game's name, in upper or
    // lower case.
    if (!QFileInfo(path).completeBaseName().startsWith(gameName, Qt::CaseInsensitive))
        return QStringLiteral("Current game and game Multi-system file must be the same!");
    return {};
}

MulFileContent ReadMulSystemFile(const QString& path, const GameShape& shape)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MulFileContent c;
        c.error = QStringLiteral("The multi-system file \"%1\" cannot be read: %2").arg(path, file.errorString());
        return c;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so the error is tested before a cut-off file is
    // taken for a whole one.
    if (file.error() != QFileDevice::NoError) {
        MulFileContent c;
        c.error = QStringLiteral("The multi-system file \"%1\" cannot be read: %2").arg(path, file.errorString());
        return c;
    }
    return ParseMulSystemFile(bytes, shape);
}

MulFileContent ParseMulSystemFile(const QByteArray& bytes, const GameShape& shape)
{
    MulFileContent c;
    if (bytes.contains('\0')) {
        c.error = QStringLiteral("This is not a multi-system file: it holds binary data.");
        return c;
    }
    // Line 4 first: without a valid k no line can be judged.
    int k = -1;
    forEachLine(bytes, [&](int number, QByteArrayView line) {
        if (number < 4)
            return true;
        line = trimmed(line);
        const qsizetype open = line.indexOf('(');
        // From "10 - (6 Number Systems)" the piece between is "6 ", so k is 6. Without a bracket
        // both positions are -1, the test fails and k stays -1.
        const qsizetype n = open < 0 ? -1 : line.indexOf('N', open);
        if (n > open)
            k = wholeNumber(trimmed(line.sliced(open + 1, n - open - 1)), 4);
        return false;
    });
    const int highest = std::max(shape.MaxNumber, 1);
    if (k < 1 || k > highest) {
        c.error = QStringLiteral("This is not a multi-system file of this game: line 4 must give the numbers per "
                                 "system, 1 to %1, as in \"10 - (6 Number Systems)\".")
                      .arg(highest);
        return c;
    }
    c.k = k;
    TSmallIntArray numbers;
    std::vector<bool> seen;
    const bool pb = shape.BonusIsPB;
    forEachLine(bytes, [&](int number, QByteArrayView line) {
        if (number <= HeaderLines)
            return true;
        line = trimmed(line);
        if (line.isEmpty())
            return true;
        QByteArrayView combination = line;
        QByteArrayView bonus;
        // The line "01,02,03   07" gives the combination 01,02,03 and the bonus 07.
        const qsizetype cut = line.indexOf("   ");
        if (cut >= 0) {
            combination = trimmed(line.first(cut));
            bonus = trimmed(line.sliced(cut + 3));
        }
        if (!readCombination(combination, k, shape, numbers, seen)) {
            ++c.skipped;
            return true;
        }
        MulFileRow row;
        row.numbers = NumbersToText(numbers, shape);
        if (pb && !bonus.isEmpty()) {
            const int b = wholeNumber(bonus, 3);
            // A bonus out of range is dropped and its row stays. b >= 0 refuses the -1 of
            // unreadable text whatever PBMinVal is.
            if (b >= shape.PBMinVal && b <= shape.PBMaxVal && b >= 0)
                row.bonus = QString::fromLatin1(bonus.data(), bonus.size());
        }
        c.rows.push_back(std::move(row));
        return true;
    });
    if (c.rows.empty()) {
        c.error = QStringLiteral("The multi-system file holds no systems of %1 numbers of this game.").arg(k);
        if (c.skipped > 0)
            c.error += QStringLiteral(" %1 lines were not systems of this game.").arg(c.skipped);
    }
    return c;
}

namespace {

// The comma list of an import line read as numbers; a token that cannot be read ends the list. Numbers outside
// the game's range are noted (the last one wins).
TSmallIntArray parseLooseNumbers(const QString& text, const GameShape& shape, MulImportCheck& check, bool& outside)
{
    TSmallIntArray out;
    const QStringList tokens = text.split(QLatin1Char(','));
    const int lo = lowestOf(shape);
    const int hi = highestOf(shape);
    for (QString token : tokens) {
        // The last character stays: 007 becomes 7 and 00 becomes 0, which a game up to 100 then
        // takes as 100.
        while (token.size() > 1 && token.front() == QLatin1Char('0'))
            token.remove(0, 1);
        // Nine digits fit an int, ten may not. Ending the list here makes the line's count
        // smaller.
        if (token.isEmpty() || token.size() > 9)
            break;
        int v = token.toInt();
        if (v == 0 && hi == 100 && !shape.IsP34Type)
            v = 100;
        if (v > hi) {
            check.tooLarge = QString::number(v);
            outside = true;
        } else if (v < lo) {
            check.tooSmall = QString::number(v);
            outside = true;
        }
        out.Add(v);
    }
    return out;
}

// The first number the list holds twice; -1 when none.
int repeatedNumber(const TSmallIntArray& numbers)
{
    for (int i = 0; i < numbers.Count(); ++i)
        for (int j = i + 1; j < numbers.Count(); ++j)
            if (numbers[i] == numbers[j])
                return numbers[i];
    return -1;
}

bool distinct(const TSmallIntArray& numbers) { return repeatedNumber(numbers) < 0; }

}   // namespace

MulImportCheck ValidateMulImportLines(const QStringList& lines, int k, const GameShape& shape)
{
    MulImportCheck check;
    QStringList kept;
    qint64 counted = 0;
    qint64 total = 0;
    // Never set back: one number out of range keeps its line and those above it from counting, and
    // so refuses the whole list.
    bool outside = false;
    bool last = false;
    // From the bottom up, so that last ends as the verdict on the topmost line that is not empty;
    // accepted rests on it. prepend keeps the file's order.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // The bonus must go before the blanks do: "03   07" would otherwise run together as 0307.
        const qsizetype cut = line.indexOf(QStringLiteral("   "));
        if (cut >= 0)
            line.truncate(cut);
        QString digits;
        digits.reserve(line.size());
        for (QChar ch : line)
            if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(','))
                digits += ch;
        const TSmallIntArray numbers = parseLooseNumbers(digits, shape, check, outside);
        ++counted;
        total += numbers.Count();
        const bool counts = numbers.Count() == k && !outside && k > 0;
        last = counts && (shape.IsP34Type || distinct(numbers));
        if (last)
            kept.prepend(NumbersToText(numbers, shape));
        // Cleared for each line, so a repeat is reported just when the topmost line that is not
        // empty has it.
        check.repeatLine.clear();
        check.repeated.clear();
        if (counts && !last) {
            check.repeatLine = lines[i].trimmed();
            check.repeated = NumberText(repeatedNumber(numbers), shape);
        }
    }
    check.accepted = last && !kept.isEmpty();
    check.lines = kept;
    // Lines of 5, 6 and 6 numbers average 5.67, which rounds to 6; a list without lines gives 0.
    check.average = counted > 0 ? int(std::lround(double(total) / double(counted))) : 0;
    return check;
}

QString MulImportRefusal(const MulImportCheck& check, int k, const GameShape& shape)
{
    const QString crlf = QStringLiteral("\r\n");
    QString parts;
    const int a = check.average;
    // A repeat takes the place of the guess by average. An average of 6 with k 5 suggests a Pick 6
    // game, one equal to k another game of the same size, and 0 gives no guess.
    if (!check.repeatLine.isEmpty())
        parts += QStringLiteral("The line \"%1\" holds %2 more than once.").arg(check.repeatLine, check.repeated) + crlf;
    else if (a > 0)
        parts += (a == k ? QStringLiteral("They could be for another Pick %1 game.")
                         : QStringLiteral("They could be for a Pick %1 game."))
                     .arg(a) +
                 crlf;
    const QString highest = QString::number(highestOf(shape));
    const QString lowest = QString::number(lowestOf(shape));
    if (!check.tooLarge.isEmpty() && !check.tooSmall.isEmpty())
        parts += QStringLiteral("Range of numbers in file:[") + check.tooSmall + QStringLiteral("..") +
                 check.tooLarge + QStringLiteral("].") + crlf + QStringLiteral("Numbers can not be greater than ") +
                 highest + QStringLiteral(" and smaller than ") + lowest + QStringLiteral(".") + crlf;
    else if (!check.tooLarge.isEmpty())
        parts += QStringLiteral("Largest number in file: ") + check.tooLarge + QStringLiteral(".") + crlf +
                 QStringLiteral("Numbers can not be greater than ") + highest + QStringLiteral(".") + crlf;
    else if (!check.tooSmall.isEmpty())
        parts += QStringLiteral("Range of numbers in file: ") + check.tooSmall + QStringLiteral(".") + crlf +
                 QStringLiteral("Numbers can not be smaller than ") + lowest + QStringLiteral(".") + crlf;
    return QStringLiteral("The numbers in the file can not be for a set of ") + QString::number(k) +
           QStringLiteral(" numbers !") + crlf + parts + QStringLiteral("Please, check your file and/or load the proper game ") +
           QStringLiteral("and try again!");
}

bool IsMulSystemFileText(const QStringList& lines)
{
    return lines.size() >= 2 && lines[0].trimmed() == QLatin1String("Dravik Ternis") &&
           lines[1].trimmed().startsWith(QLatin1String("Multi System Selection for ["));
}

QString MulImportFileName(const QString& folder, const QString& gameName, const QString& sourcePath)
{
    QString base = QFileInfo(sourcePath).completeBaseName();
    // Taken out so that the name does not come twice: for game Pick6 the source "pick6 mine.txt"
    // leaves "mine" and gives "Pick6 mine.mvn". MulFileOpenRefusal asks for the name in front.
    const qsizetype at = base.indexOf(gameName, 0, Qt::CaseInsensitive);
    if (at >= 0 && !gameName.isEmpty())
        base.remove(at, gameName.size());
    while (!base.isEmpty() && base.front() == QLatin1Char(' '))
        base.remove(0, 1);
    const QString stem = QDir(folder).filePath(gameName + QLatin1Char(' ') + base);
    QString name = stem + QStringLiteral(".mvn");
    // Tries _1, _2 and so on until a name is free, so an existing file is not chosen.
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".mvn");
    return name;
}

QString MulImportSourceLine(const QString& sourcePath)
{
    return QStringLiteral("These numbers were imported from file \"") + QFileInfo(sourcePath).fileName() +
           QLatin1Char('"');
}
