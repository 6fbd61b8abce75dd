/*
 * Cuts draw lines into a date text and number values for three sources: delimited user files,
 * server files and clipboard text. For user files splitLine finds the field borders, then
 * FieldSplitter::split takes the first piece as the date and sends the others through
 * numberTokenValue, falling back to SplitNumberGroups for fields that are not one plain number.
 * The server functions work on single fields, and the clipboard function only separates texts.
 * Game rules such as how many numbers a draw has are not checked here; values are only collected.
 */
#include "data/DrawLineSplit.h"

#include "data/ClipboardLines.h"

namespace drawlines {

namespace {

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool allDigits(QStringView t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!isDigit(c))
            return false;
    return true;
}

}   // namespace

// Gives 0 to 100 for a plain number, -1 for digits mixed with "," or ".", and -2 for everything
// else. The limit is tested after each digit, so a long run cannot overflow: "051218" stops at
// 512. Separators do not reset the value, so "1,2" gives -1 but "12,5" reaches 125 and gives -2.
int numberTokenValue(QStringView p)
{
    if (p.isEmpty())
        return -2;
    int value = 0;
    bool separators = false;
    for (QChar c : p) {
        if (isDigit(c)) {
            value = value * 10 + (c.unicode() - '0');
            if (value > 100)
                return -2;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            separators = true;
        } else {
            return -2;
        }
    }
    return separators ? -1 : value;
}

// The pieces are views into line, quotes and blanks included, so line must outlive them. An empty
// line still gives one empty piece, which lets split() take the front unchecked.
void splitLine(QStringView line, QChar d, int dateDelimiters, std::vector<QStringView>& pieces)
{
    pieces.clear();
    const bool quotes = d != QLatin1Char('"');
    const qsizetype n = line.size();
    qsizetype i = 0;
    bool first = true;
    while (i <= n) {
        const qsizetype start = i;
        qsizetype k = i;
        // Blanks before an opening quote are passed over, but not a blank that is itself the
        // delimiter, such as a tab.
        while (k < n && line[k].isSpace() && line[k] != d)
            ++k;
        const bool quoted = quotes && k < n && line[k] == QLatin1Char('"');
        if (quoted) {
            ++k;
            while (k < n) {
                if (line[k] == QLatin1Char('"')) {
                    // A doubled quote stands for a quote inside the field and does not close it.
                    if (k + 1 < n && line[k + 1] == QLatin1Char('"')) {
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                ++k;
            }
        }
        // An unquoted date may contain the delimiter: with "/" and two date delimiters,
        // "12/31/2001/5/6" gives "12/31/2001", "5" and "6". A quoted date already hides its own.
        int skip = (first && !quoted) ? dateDelimiters : 0;
        while (k < n) {
            if (line[k] == d) {
                if (skip == 0)
                    break;
                --skip;
            }
            ++k;
        }
        pieces.push_back(line.sliced(start, k - start));
        first = false;
        if (k >= n)
            break;
        i = k + 1;
        if (i == n) {
            pieces.push_back(QStringView());   // the line ends with the delimiter
            break;
        }
    }
}

// Counts the delimiters a written date will hold, so "/" and ":" are compared as the locale's
// separators: "mm/dd/yyyy" holds two "." where the date separator is ".".
int delimitersInDate(const QString& format, QChar d)
{
    if (format.isEmpty() || d.isNull())
        return 0;
    const FormatSettings& fs = DefaultFormatSettings();
    int count = 0;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        QChar meant = c;
        if (!quoted && c == QLatin1Char('/'))
            meant = fs.dateSeparator;
        else if (!quoted && c == QLatin1Char(':'))
            meant = fs.timeSeparator;
        if (meant == d && (quoted || !c.isLetter()))   // letters outside quotes are date tokens
            ++count;
    }
    return count;
}

FieldSplitter::FieldSplitter(QChar delimiter, const QString& dateFormat, const GameShape& shape)
    : d_(delimiter), dateDelimiters_(delimitersInDate(dateFormat, delimiter)), cards_(shape.BonusCard), shape_(shape)
{
}

// Adds to values without clearing them and returns the date field unread.
QStringView FieldSplitter::split(QStringView line, LineValues& values)
{
    splitLine(line, d_, dateDelimiters_, pieces_);
    for (size_t i = 1; i < pieces_.size(); ++i) {
        const QStringView p = cleanPiece(pieces_[i]);
        if (p.isEmpty())
            continue;
        const int v = numberTokenValue(p);
        if (v >= 0) {
            values.add(DrawToken{v, {}});
            continue;
        }
        // In a card game a field with letters is one value: a card ("10H") or no card, never pieces.
        if (cards_ && std::any_of(p.begin(), p.end(), [](QChar c) { return c.isLetter(); })) {
            const QString card = CardText(p);
            values.add(DrawToken{-1, card.isEmpty() ? p.toString().toUpper() : card});
            continue;
        }
        groups_.clear();
        SplitNumberGroups(p, shape_, groups_);
        for (const DrawToken& t : groups_)
            values.add(t);
    }
    return cleanPiece(pieces_.front());
}

// Each condition rules out something that needs the full splitter or the slower date reading; a
// digit or blank as delimiter could not be told from the numbers and the space around them.
bool readsPlainLines(QChar d, int dateDelimiters, const GameShape& shape, const ImportDateReader& reader)
{
    return dateDelimiters == 0 && !shape.BonusCard && reader.readsItself() && !d.isNull() && !d.isDigit() &&
           !d.isSpace() && d != QLatin1Char('"');
}

QStringList SplitServerLine(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(';'));
    for (QString& f : fields)
        f = f.trimmed();
    return fields;
}

QString ServerNumberValues(QStringView field, const GameShape& shape, LineValues& values)
{
    std::vector<DrawToken> tokens;
    qsizetype start = 0;
    // Runs one step past the end so that the last piece is closed like the others.
    for (qsizetype i = 0; i <= field.size(); ++i) {
        if (i < field.size() && field[i].isLetterOrNumber())
            continue;
        const QStringView piece = field.sliced(start, i - start);
        start = i + 1;
        if (piece.isEmpty())
            continue;
        // One or two digits, or exactly 100, are a number as they stand; longer runs, and every
        // piece of a digit game, are left to SplitNumberGroups.
        if (!shape.IsP34Type && allDigits(piece) && (piece.size() <= 2 || (piece.size() == 3 && piece.toInt() == 100)))
            tokens.push_back(DrawToken{piece.toInt(), {}});
        else
            SplitNumberGroups(piece, shape, tokens);
        if (std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetter(); }) && !shape.BonusCard)
            return QStringLiteral("\"%1\" is not a number").arg(piece.toString());
    }
    // Added only after every piece has passed, so a refused field leaves values untouched.
    for (const DrawToken& t : tokens)
        values.add(t);
    return {};
}

// A field that is no number of up to three digits, an empty one included, is kept as text with
// value -1: "7" gives 7, "10H" stays "10H". The length limit also keeps toInt from overflowing.
DrawToken ServerBonusValue(const QString& field, const GameShape& shape)
{
    if (shape.BonusCard || !allDigits(field) || field.size() > 3)
        return DrawToken{-1, field};
    return DrawToken{field.toInt(), {}};
}

// The separators are tried in order: DrawLineSeparator, then a tab, then a blank. With bonusApart
// the first piece that is not empty holds the numbers and each later one is a bonus; without it
// the rest stays whole.
ClipboardDrawFields SplitClipboardDrawLine(const QString& line, bool bonusApart, int dateLength)
{
    ClipboardDrawFields out;
    qsizetype at = line.indexOf(DrawLineSeparator);
    if (at >= 0) {
        out.date = line.left(at);
        const QString rest = line.mid(at + DrawLineSeparator.size());
        if (bonusApart) {
            for (const QString& p : rest.split(DrawLineSeparator)) {
                const QString v = p.trimmed();
                if (v.isEmpty())
                    continue;
                if (out.numbers.isEmpty())
                    out.numbers = v;
                else
                    out.bonus << v;
            }
        } else {
            out.numbers = rest;
        }
    } else if ((at = line.indexOf(QLatin1Char('\t'))) >= 0) {
        out.date = line.left(at);
        out.numbers = line.mid(at + 1);
    } else {
        // The search starts at dateLength so that a blank inside the date, as before a time, is
        // not taken for its end. Without a later blank the whole line is the date.
        at = line.indexOf(QLatin1Char(' '), std::min<qsizetype>(dateLength, line.size()));
        out.date = at >= 0 ? line.left(at) : line;
        out.numbers = at >= 0 ? line.mid(at + 1) : QString();
    }
    out.date = out.date.trimmed();
    return out;
}

}   // namespace drawlines
