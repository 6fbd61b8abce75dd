#include "data/ClipboardLines.h"

#include "common/CommonRoutines.h"
#include "common/DateTime.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/Launcher.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/DrawCheck.h"
#include "data/DrawDates.h"
#include "data/DrawLineDate.h"
#include "data/DrawLineSplit.h"
#include "data/DrawValues.h"
#include "data/TableCommit.h"
#include "data/table/ControlsOff.h"

#include <QHash>

#include <algorithm>

bool CombTextChanged = true;

using namespace drawlines;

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

// The formats a draw line's date is read by: the one the lines are written in, the game's own (two-digit years typed
// or pasted); in a game with several draws a day also the same without the time (the first draw of the day).
QStringList lineDateFormats(const ClipboardGame& game)
{
    QStringList formats{drawLineDateFormat(game), gameLineDateFormat(game)};
    if (game.shape.DrawsPerDay > 1) {
        ClipboardGame oneADay = game;
        oneADay.shape.DrawsPerDay = 1;
        formats << drawLineDateFormat(oneADay) << gameLineDateFormat(oneADay);
    }
    formats.removeDuplicates();
    return formats;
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

// Writes the rejects file and opens it in the user's editor; a failed write is logged, a file no program opens is
// told with its place.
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
    OpenWrittenFile(path);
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

// A combination line: exactly k numbers, more cut; in a Powerball-style game the number after the first k, where
// the line has it, is the bonus, else a bonus in the Powerball range after the separator. Empty when it passes
// (the numbers text in `text`, the bonus, if any, in `bonus`), else the refusal line.
QString readCombination(const QString& raw, const GameShape& shape, int k, int width, QString& text, QString& bonus)
{
    QString line = raw;
    if (shape.BonusIsPB) {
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
    std::vector<int> numbers = TextNumbers(line, shape);
    if (shape.BonusIsPB && int(numbers.size()) > k) {
        // The number after the first k, where the line has it, is the bonus: checked as a typed bonus.
        const int v = numbers[size_t(k)];
        numbers.erase(numbers.begin() + k);
        if (const QString reason = CheckBonusNumber(v, shape, bonus); !reason.isEmpty())
            return otherRefusal(raw.trimmed(), reason);
    }
    AsGameList(numbers, shape);
    if (int(numbers.size()) > k)
        numbers.resize(size_t(k));
    text = ListText(numbers, shape);
    if (int(numbers.size()) < k)
        return countRefusal(text, int(numbers.size()), k);
    std::vector<int> checked = numbers;
    if (const QString reason = CheckMainNumbers(checked, shape, k); !reason.isEmpty())
        return otherRefusal(line.trimmed(), reason);
    if (width > 0 && text.size() > width)
        return otherRefusal(text, QStringLiteral("The numbers do not fit the table"));
    return {};
}

// The rows of the draw lines, each checked as a draw of the game: its numbers and bonus values, then its date,
// which no other line may give. The refusal lines of the others go to `refused`.
std::vector<RowValues> drawRows(Table& draws, const QStringList& lines, const ClipboardGame& game, QStringList& refused)
{
    const GameShape& shape = game.shape;
    const int dateLength = int(drawLineDateFormat(game).size());
    const QStringList formats = lineDateFormats(game);
    const int fields = draws.FieldCount();
    const int width = draws.Fields(1).DataType() == FieldType::String ? draws.Fields(1).Size() : 0;
    std::vector<RowValues> rows;
    rows.reserve(size_t(lines.size()));
    QHash<qint64, std::pair<int, QString>> dates;   // date -> the line that took it, and its text
    int lineNumber = 0;
    for (const QString& raw : lines) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const ClipboardDrawFields read = SplitClipboardDrawLine(line, shape.Bonus > 0, dateLength);
        const ClipboardDraw draw = CheckClipboardDraw(read.numbers, read.bonus, shape, width);
        if (draw.miscount) {
            refused << countRefusal(draw.counted, draw.count, shape.NumsDrawn);
            continue;
        }
        DateTime date;
        QString reason = draw.reason;
        if (reason.isEmpty())
            reason = ReadDrawDate(read.date, formats, std::max(1, shape.DrawsPerDay), date);
        // Two lines of one date: the later one is reported, never merged into the earlier draw.
        const auto earlier = reason.isEmpty() ? dates.constFind(date.ms()) : dates.constEnd();
        if (earlier != dates.constEnd())
            reason = QStringLiteral("A draw of this date was added before: line %1, %2")
                         .arg(earlier->first)
                         .arg(earlier->second);
        if (!reason.isEmpty()) {
            refused << otherRefusal(line, reason);
            continue;
        }
        dates.insert(date.ms(), {lineNumber, line});
        RowValues row(static_cast<size_t>(fields));
        row[0] = QVariant::fromValue(date);
        row[1] = draw.numbers;
        for (int b = 0; b < draw.bonus.size() && 2 + b < fields; ++b)
            row[size_t(2 + b)] = draw.bonus[b];
        rows.push_back(std::move(row));
    }
    return rows;
}

// Tells the counts of draws before and after, when they differ, and how many lines were not stored.
void tellCounts(const ClipboardResult& result)
{
    if (result.stored == result.before)
        return;
    auto draws = [](int n) { return IntegerDisplayText(n) + (n == 1 ? QStringLiteral(" draw") : QStringLiteral(" draws")); };
    QString text = draws(result.before) + QStringLiteral(" before, ") + draws(result.stored) + QStringLiteral(" now.");
    if (!result.refused.isEmpty())
        text += (result.refused.size() == 1 ? QStringLiteral("\r\n1 line was not stored")
                                            : QStringLiteral("\r\n%1 lines were not stored").arg(IntegerDisplayText(result.refused.size()))) +
                (result.rejectsFile.isEmpty() ? QStringLiteral(".") : QStringLiteral(": see ") + result.rejectsFile);
    Prompt().message(MsgKind::Information, QStringLiteral("Draws"), text);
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
    std::vector<RowValues> rows;
    rows.reserve(size_t(lines.size()));
    for (const QString& raw : lines) {
        if (raw.trimmed().isEmpty())
            continue;
        QString text, bonus;
        if (const QString refusal = readCombination(raw, shape, k, width, text, bonus); !refusal.isEmpty()) {
            result.refused << refusal;
            continue;
        }
        RowValues row(static_cast<size_t>(combs->FieldCount()));
        row[size_t(fCombs)] = text;
        if (fRow >= 0)
            row[size_t(fRow)] = int(rows.size()) + 1;
        if (shape.BonusIsPB && fBonus >= 0) {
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

    const int before = draws->RecordCount();
    const std::vector<RowValues> rows = drawRows(*draws, lines, game, result.refused);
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
        result.rejectsFile = writeRejects(DrawsRejectsFile, game.shape.GameName, game.shape.NumsDrawn, result.refused);
    CombTextChanged = false;
    tellCounts(result);
    return result;
}
