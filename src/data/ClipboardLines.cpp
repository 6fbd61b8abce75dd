#include "data/ClipboardLines.h"

#include "common/CommonRoutines.h"
#include "common/DateTime.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/DrawDates.h"
#include "data/DrawValues.h"
#include "data/TableCommit.h"
#include "data/table/ControlsOff.h"

#include <QHash>

#include <algorithm>

bool CombTextChanged = true;

namespace {

bool isDateField(const Field& f)
{
    return f.DataType() == FieldType::DateTime || f.DataType() == FieldType::Date || f.DataType() == FieldType::Time;
}

// The game's draw date format, with " hh:nn" (the draw of the day) when the game has several draws a day.
QString gameLineDateFormat(const ClipboardGame& game)
{
    QString format = game.drawDateFormat.trimmed().isEmpty() ? QStringLiteral("mm/dd/yy") : game.drawDateFormat;
    if (game.shape.DrawsPerDay > 1)
        format += QStringLiteral(" hh:nn");
    return format;
}

// The format the draw lines' dates are written in: the game's with four-digit years, for a two-digit year read
// back is a guess (12/25/99 may be 1899 or 1999).
QString drawLineDateFormat(const ClipboardGame& game) { return FourDigitYears(gameLineDateFormat(game)); }

// The date of a draw line: the whole text read by the format the lines are written in, else by the game's own
// format (two-digit years typed or pasted); a game with several draws a day also takes a date without its time
// as the first draw of the day. The time of day must be a draw of the day: 00:00 for the first, 00:01 for the
// second... A date outside the draw dates is refused too. Empty when read, else why not.
QString readLineDate(const QString& text, const ClipboardGame& game, DateTime& date)
{
    if (text.isEmpty())
        return QStringLiteral("the line has no date");
    const QString written = drawLineDateFormat(game);
    QStringList formats{written, gameLineDateFormat(game)};
    const int perDay = std::max(1, game.shape.DrawsPerDay);
    if (perDay > 1) {
        ClipboardGame oneADay = game;
        oneADay.shape.DrawsPerDay = 1;
        formats << drawLineDateFormat(oneADay) << gameLineDateFormat(oneADay);
    }
    formats.removeDuplicates();
    bool read = false;
    for (const QString& f : formats) {
        try {
            date = ReadExactDateTimeByFormat(f, text);
            read = true;
            break;
        } catch (const DateConvertError&) {
        }
    }
    if (!read)
        return QStringLiteral("Unreadable date: \"%1\" does not match the format \"%2\"").arg(text, written);
    const qint64 ms = date.msOfDay();
    if (ms % DateTime::MsPerMinute != 0 || ms / DateTime::MsPerMinute >= perDay)
        return perDay == 1 ? QStringLiteral("A time of day in a game with one draw a day")
                           : QStringLiteral("The time of day %1 is no draw of the day (00:00 to 00:%2)")
                                 .arg(FormatDateTime(QStringLiteral("hh:nn"), date))
                                 .arg(perDay - 1, 2, 10, QLatin1Char('0'));
    const QString outside = DrawDateRangeError(date);
    if (!outside.isEmpty())
        return outside.left(1).toUpper() + outside.mid(1);
    return {};
}

// Numbers of a text, as written (0 not yet read as 100).
std::vector<int> numbersOf(QStringView text, const GameShape& shape)
{
    std::vector<DrawToken> tokens;
    SplitNumberGroups(text, shape, tokens);
    std::vector<int> out;
    out.reserve(tokens.size());
    for (const DrawToken& t : tokens)
        if (t.isNumber())
            out.push_back(ReadGameNumber(t.value, shape));
    return out;
}

// Numbers as a list of the game reads them: ascending without repeats, unless the game keeps the drawn order.
void asGameList(std::vector<int>& numbers, const GameShape& shape)
{
    if (KeepsDrawnOrder(shape))
        return;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

QString numbersText(const std::vector<int>& numbers, const GameShape& shape)
{
    TSmallIntArray list;
    for (int v : numbers)
        list.Add(v);
    return NumbersToText(list, shape);
}

QString countRefusal(const QString& text, int count, int k)
{
    return QStringLiteral("[") + text + QStringLiteral("] - Not added. Incorrect count (") + QString::number(count) +
           QStringLiteral(" vs ") + QString::number(k) + QLatin1Char(')');
}

QString otherRefusal(const QString& text, const QString& reason)
{
    return QStringLiteral("[") + text + QStringLiteral("] - Not added. ") + reason;
}

// Writes the rejects file and opens it in the user's editor; both fail silently.
QString writeRejects(const QString& name, const QString& gameName, int k, const QStringList& refused)
{
    const QString path = AppFolder() + name;
    QString text = QStringLiteral("The following numbers were not added. They appear to be for a different game!\r\n") +
                   gameName + QStringLiteral(" is a Pick ") + QString::number(k) + QStringLiteral(" type game.\r\n");
    for (const QString& line : refused)
        text += line + QStringLiteral("\r\n");
    const QString error = atomicfile::WriteFile(path, text.toUtf8());
    if (!error.isEmpty()) {
        DebugLog(QStringLiteral("ERROR: rejects file [") + path + QStringLiteral("] ") + error);
        return {};
    }
    ShellOpenDocument(path);
    return path;
}

QString powerballOfRow(const ClipboardGame& game, int rowsBefore)
{
    if (game.pbPool.IsEmpty())
        return {};
    const int alter = std::max(1, game.pbAlter);
    return NumberText(game.pbPool[(rowsBefore / alter) % game.pbPool.Count()], game.shape);
}

void reportFailure(ClipboardResult& result, const Table& table, const QString& error)
{
    result.error = error;
    DebugLog(QStringLiteral("ERROR: clipboard lines [") + table.FileName() + QStringLiteral("] ") + error);
    Beep();
    Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                     QStringLiteral("The rows could not be replaced: ") + error + QStringLiteral("\r\nNothing was changed."));
}

}   // namespace

ClipboardGame ClipboardGameOf(const TGame& game, const QString& drawDateFormat)
{
    ClipboardGame g;
    g.shape = ShapeOf(game);
    g.drawDateFormat = drawDateFormat;
    g.pbPool = game.PBPool;
    g.pbAlter = game.PBAlter;
    return g;
}

QStringList FillCombinationLines(Table& combs, const ClipboardGame& game)
{
    QStringList lines;
    if (combs.Active()) {
        ControlsOff off(combs);
        const int text = combs.FieldIndex(QStringLiteral("COMBS"));
        const int bonus = game.shape.BonusIsPB ? combs.FieldIndex(QStringLiteral("B")) : -1;
        const int count = combs.RecordCount();
        lines.reserve(count);
        for (int r = 0; r < count && text >= 0; ++r) {
            QString line = combs.ValueAt(r, text).toString();
            if (bonus >= 0 && !combs.IsNullAt(r, bonus)) {
                const QString b = combs.ValueAt(r, bonus).toString();
                if (!b.isEmpty())
                    line += DrawLineSeparator + b;
            }
            lines << line;
        }
    }
    CombTextChanged = false;
    return lines;
}

QStringList FillDrawLines(Table& draws, const ClipboardGame& game)
{
    QStringList lines;
    if (draws.Active() && draws.FieldCount() >= 2) {
        ControlsOff off(draws);
        const QString format = drawLineDateFormat(game);
        const bool dates = isDateField(draws.Fields(0));
        const int count = draws.RecordCount();
        lines.reserve(count);
        for (int r = 0; r < count; ++r) {
            const QVariant date = draws.ValueAt(r, 0);
            QString line = dates ? FormatDateTime(format, date.value<DateTime>()) : date.toString();
            line += DrawLineSeparator + draws.ValueAt(r, 1).toString();
            for (int f = 2; f < draws.FieldCount(); ++f) {
                const QString v = draws.ValueAt(r, f).toString();
                if (!v.isEmpty())
                    line += DrawLineSeparator + v;
            }
            lines << line;
        }
    }
    CombTextChanged = false;
    return lines;
}

ClipboardResult TextToCombinations(Table* combs, const QStringList& lines, const ClipboardGame& game)
{
    ClipboardResult result;
    if (!combs)
        return result;
    const GameShape& shape = game.shape;
    const int k = game.combinationSize > 0 ? game.combinationSize : shape.Selection;
    if (!combs->Active()) {
        if (game.prepareTable)
            game.prepareTable(*combs);
        else if (DataModule2)
            DataModule2->PrepareCombTable(*combs);
    }
    if (!CombTextChanged || !combs->Active())
        return result;

    const int fCombs = combs->FieldIndex(QStringLiteral("COMBS"));
    const int fRow = combs->FieldIndex(QStringLiteral("ROW"));
    const int fBonus = combs->FieldIndex(QStringLiteral("B"));
    if (fCombs < 0) {
        reportFailure(result, *combs, QStringLiteral("The table has no COMBS field"));
        return result;
    }
    const int width = combs->Fields(fCombs).Size();
    const bool powerball = shape.BonusIsPB;
    std::vector<RowValues> rows;
    rows.reserve(size_t(lines.size()));
    for (const QString& raw : lines) {
        if (raw.trimmed().isEmpty())
            continue;
        QString line = raw;
        QString bonus;
        if (powerball) {
            const qsizetype at = line.indexOf(DrawLineSeparator);
            if (at >= 0) {
                const QString after = line.mid(at + DrawLineSeparator.size()).trimmed();
                bool ok = false;
                const int v = after.toInt(&ok);
                if (IsNumberToken(after) && ok && v >= shape.PBMinVal && v <= shape.PBMaxVal)
                    bonus = NumberText(v, shape);
                line.truncate(at);
            }
        }
        std::vector<int> numbers = numbersOf(line, shape);
        if (powerball && int(numbers.size()) > k) {
            // The number after the first k, where the line has it, is the bonus: checked as a typed bonus.
            const int v = numbers[size_t(k)];
            numbers.erase(numbers.begin() + k);
            const QString reason = CheckBonusNumber(v, shape, bonus);
            if (!reason.isEmpty()) {
                result.refused << otherRefusal(raw.trimmed(), reason);
                continue;
            }
        }
        asGameList(numbers, shape);
        if (int(numbers.size()) > k)
            numbers.resize(size_t(k));
        const QString text = numbersText(numbers, shape);
        if (int(numbers.size()) < k) {
            result.refused << countRefusal(text, int(numbers.size()), k);
            continue;
        }
        std::vector<int> checked = numbers;
        const QString reason = CheckMainNumbers(checked, shape, k);
        if (!reason.isEmpty()) {
            result.refused << otherRefusal(line.trimmed(), reason);
            continue;
        }
        if (width > 0 && text.size() > width) {
            result.refused << otherRefusal(text, QStringLiteral("The numbers do not fit the table"));
            continue;
        }
        RowValues row(static_cast<size_t>(combs->FieldCount()));
        row[size_t(fCombs)] = text;
        if (fRow >= 0)
            row[size_t(fRow)] = int(rows.size()) + 1;
        if (powerball && fBonus >= 0) {
            if (bonus.isEmpty())
                bonus = powerballOfRow(game, int(rows.size()));
            if (!bonus.isEmpty())
                row[size_t(fBonus)] = bonus;
        }
        rows.push_back(std::move(row));
    }

    try {
        ReplaceViewRows(*combs, rows);
    } catch (const TableError& e) {
        reportFailure(result, *combs, e.message());
        return result;
    }
    // Reopened from the file just written, so that everything that numbers the table's rows starts afresh.
    if (!combs->FileName().isEmpty()) {
        try {
            combs->Close();
            combs->Open();
        } catch (const TableError& e) {
            DebugLog(QStringLiteral("ERROR: TextToCombinations [") + combs->FileName() + QStringLiteral("] ") +
                     e.message());
        }
    }
    result.replaced = true;
    result.stored = int(rows.size());
    if (!result.refused.isEmpty())
        result.rejectsFile = writeRejects(CombsRejectsFile, shape.GameName, k, result.refused);
    return result;
}

ClipboardResult TextToDraws(Table* draws, const QStringList& lines, const ClipboardGame& game)
{
    ClipboardResult result;
    if (!draws || !CombTextChanged || !draws->Active() || draws->FieldCount() < 2)
        return result;
    if (!AskYesNo(QStringLiteral("Confirm"), QStringLiteral("Draws will be updated to reflect your edits! Continue?")))
        return result;

    const GameShape& shape = game.shape;
    const int k = shape.NumsDrawn;
    const int dateLength = int(drawLineDateFormat(game).size());
    const bool cardOrPowerball = shape.BonusCard || shape.BonusIsPB;
    const int fields = draws->FieldCount();
    const int width = draws->Fields(1).DataType() == FieldType::String ? draws->Fields(1).Size() : 0;
    std::vector<RowValues> rows;
    rows.reserve(size_t(lines.size()));
    QHash<qint64, std::pair<int, QString>> dates;   // date -> the line that took it, and its text
    const int before = draws->RecordCount();

    int lineNumber = 0;
    for (const QString& raw : lines) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The date, then the numbers and the bonus values.
        QString dateText, numbersPart;
        QStringList bonusValues;
        qsizetype at = line.indexOf(DrawLineSeparator);
        if (at >= 0) {
            dateText = line.left(at);
            const QString rest = line.mid(at + DrawLineSeparator.size());
            if (shape.Bonus > 0) {
                const QStringList parts = rest.split(DrawLineSeparator);
                for (const QString& p : parts) {
                    const QString v = p.trimmed();
                    if (v.isEmpty())
                        continue;
                    if (numbersPart.isEmpty())
                        numbersPart = v;
                    else
                        bonusValues << v;
                }
            } else {
                numbersPart = rest;
            }
        } else if ((at = line.indexOf(QLatin1Char('\t'))) >= 0) {
            dateText = line.left(at);
            numbersPart = line.mid(at + 1);
        } else {
            at = line.indexOf(QLatin1Char(' '), std::min<qsizetype>(dateLength, line.size()));
            dateText = at >= 0 ? line.left(at) : line;
            numbersPart = at >= 0 ? line.mid(at + 1) : QString();
        }
        dateText = dateText.trimmed();

        std::vector<int> numbers = numbersOf(numbersPart, shape);
        asGameList(numbers, shape);
        const QString text = numbersText(numbers, shape);
        std::vector<int> surplus;
        if (int(numbers.size()) > k) {
            surplus.assign(numbers.begin() + k, numbers.end());
            numbers.resize(size_t(k));
        }
        // Numbers beyond those drawn are the bonus only where the game has one and the line gives none apart;
        // any others are a miscount, never dropped.
        const int bonusRoom = bonusValues.isEmpty() ? shape.Bonus : 0;
        if (int(numbers.size()) < k || int(surplus.size()) > bonusRoom) {
            result.refused << countRefusal(text, int(numbers.size() + surplus.size()), k);
            continue;
        }
        std::vector<int> checked = numbers;
        QString reason = CheckMainNumbers(checked, shape, k);

        // The bonus: the values after the numbers, else the numbers beyond those drawn.
        QStringList bonusStored;
        QString bonusText;
        if (reason.isEmpty() && shape.Bonus > 0) {
            if (bonusValues.isEmpty() && !surplus.empty()) {
                if (cardOrPowerball)
                    bonusText = QString::number(surplus.front());
                for (int v : surplus)
                    bonusValues << QString::number(v);
            }
            if (cardOrPowerball) {
                if (bonusText.isEmpty() && !bonusValues.isEmpty())
                    bonusText = bonusValues.join(QLatin1Char(','));
                if (!bonusText.isEmpty()) {
                    if (shape.BonusCard && CardText(bonusText).isEmpty())
                        reason = QStringLiteral("Bonus \"%1\" is not a card").arg(bonusText);
                    if (shape.BonusIsPB) {
                        bool ok = false;
                        const int v = bonusText.toInt(&ok);
                        QString stored;
                        reason = ok ? CheckBonusNumber(v, shape, stored)
                                    : QStringLiteral("Bonus \"%1\" is not a number").arg(bonusText);
                        // Stored as the game writes it ("009" is 09), never cut to the field's width.
                        if (reason.isEmpty())
                            bonusText = stored;
                    }
                }
            } else {
                for (const QString& v : bonusValues) {
                    const std::vector<int> b = numbersOf(v, shape);
                    QString stored;
                    if (b.size() != 1)
                        reason = QStringLiteral("Bonus \"%1\" is not a number").arg(v);
                    else
                        reason = CheckBonusNumber(b.front(), shape, stored);
                    if (!reason.isEmpty())
                        break;
                    bonusStored << stored;
                }
            }
        }
        if (reason.isEmpty() && width > 0 && numbersText(checked, shape).size() > width)
            reason = QStringLiteral("The numbers do not fit the draws table");
        if (!reason.isEmpty()) {
            result.refused << otherRefusal(line, reason);
            continue;
        }

        DateTime date;
        if (const QString bad = readLineDate(dateText, game, date); !bad.isEmpty()) {
            result.refused << otherRefusal(line, bad);
            continue;
        }
        // Two lines of one date: the later one is reported, never merged into the earlier draw.
        if (const auto earlier = dates.constFind(date.ms()); earlier != dates.constEnd()) {
            result.refused << otherRefusal(line, QStringLiteral("A draw of this date was added before: line %1, %2")
                                                     .arg(earlier->first)
                                                     .arg(earlier->second));
            continue;
        }
        dates.insert(date.ms(), {lineNumber, line});

        RowValues row(static_cast<size_t>(fields));
        row[0] = QVariant::fromValue(date);
        row[1] = numbersText(checked, shape);
        if (cardOrPowerball) {
            if (fields > 2 && !bonusText.isEmpty())
                row[2] = shape.BonusCard ? bonusText.toUpper() : bonusText;
        } else {
            for (int b = 0; b < bonusStored.size() && 2 + b < fields; ++b)
                row[size_t(2 + b)] = bonusStored[b];
        }
        rows.push_back(std::move(row));
    }

    try {
        ReplaceViewRows(*draws, rows);
    } catch (const TableError& e) {
        reportFailure(result, *draws, e.message());
        CombTextChanged = false;
        return result;
    }
    result.replaced = true;
    result.stored = int(rows.size());
    result.before = before;
    if (!result.refused.isEmpty())
        result.rejectsFile = writeRejects(DrawsRejectsFile, shape.GameName, k, result.refused);
    CombTextChanged = false;
    if (result.stored != before) {
        auto draws = [](int n) { return IntegerDisplayText(n) + (n == 1 ? QStringLiteral(" draw") : QStringLiteral(" draws")); };
        QString text = draws(before) + QStringLiteral(" before, ") + draws(result.stored) + QStringLiteral(" now.");
        if (!result.refused.isEmpty())
            text += (result.refused.size() == 1 ? QStringLiteral("\r\n1 line was not stored")
                                                : QStringLiteral("\r\n%1 lines were not stored").arg(IntegerDisplayText(result.refused.size()))) +
                    (result.rejectsFile.isEmpty() ? QStringLiteral(".") : QStringLiteral(": see ") + result.rejectsFile);
        Prompt().message(MsgKind::Information, QStringLiteral("Draws"), text);
    }
    return result;
}
