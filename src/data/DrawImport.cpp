#include "data/DrawImport.h"

#include "common/DateTime.h"
#include "common/DebugLog.h"
#include "common/IntegerDisplay.h"
#include "common/OutsideText.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawCheck.h"
#include "data/DrawDates.h"
#include "data/DrawFiles.h"
#include "data/DrawLineDate.h"
#include "data/DrawLineSplit.h"
#include "data/DrawMerge.h"
#include "data/ImportDateReader.h"
#include "data/ImportLines.h"
#include "data/TableCommit.h"
#include "data/table/TableBatch.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

using namespace drawlines;

namespace {

constexpr int ProgressEvery = 512;

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

QChar decimalSeparator() { return DefaultFormatSettings().decimalSeparator; }

// A text written into a field of another kind than text, as the field reads it; an invalid value when the field
// would refuse it.
QVariant tokenValue(const Field& f, const QString& token)
{
    try {
        switch (f.DataType()) {
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            if (auto v = DateTime::tryFromDaySerial(ParseLooseFloat(token)))
                return QVariant::fromValue(*v);
            return {};
        case FieldType::SmallInt:
        case FieldType::Integer:
            return qint64(ParseLooseFloat(token));
        case FieldType::Float:
            return ParseLooseFloat(token);
        default:
            return token;
        }
    } catch (const std::exception&) {
        return {};
    }
}

bool isIntegerField(const Field& f) { return f.DataType() == FieldType::Integer || f.DataType() == FieldType::SmallInt; }

QString keyViolationText(const Table& t)
{
    QString index = QStringLiteral("DDATE");
    for (const IndexDef& def : t.IndexDefs())
        if (def.isUnique()) {
            index = def.name;
            break;
        }
    return QStringLiteral("Key violation: another record already has this key in the unique index '%1'").arg(index);
}

// The end of a run that stored nothing.
DrawImportResult ended(DrawImportResult& result, ImportEnd end, const QString& info)
{
    result.end = end;
    result.inserted = result.overwritten = result.skipped = 0;
    result.infoText = info;
    return result;
}

// One run over the lines of a file (View: a line's bytes) or of a text (a line's UTF-16): every line is split,
// its date read, its draw checked and placed by its date. The new rows go into a batch as their lines are read:
// out of the view until every line is read, dropped when the run stops, added in one step at the end with the
// rewrites of stored rows.
template <class View> class ImportPass {
public:
    enum class Step { Next, Stop };

    ImportPass(Table& table, const GameShape& shape, const DrawImportOptions& options, int lines,
               DrawImportResult& result)
        : table_(table), overwrite_(options.overwrite), result_(result),
          d_(ImportDelimiter(options.delimiterText)), format_(options.dateFormat.trimmed()),
          splitter_(d_, format_, shape), dates_(format_), dateReader_(format_),
          lineDates_(dateReader_), plainLines_(readsPlainLines(d_, splitter_.dateDelimiters(), shape, dateReader_)),
          perDay_(std::max(1, shape.DrawsPerDay)), integerDates_(isIntegerField(table.Fields(0))),
          slots_(lines, perDay_), texts_(shape, table), merge_(table, integerDates_, size_t(lines)),
          textField_(size_t(table.FieldCount()), 0)
    {
        for (int f = 1; f < table.FieldCount(); ++f)
            textField_[size_t(f)] = table.Fields(f).DataType() == FieldType::String;
    }

    // Opens the batch of new rows (throws TableError).
    void begin(int lines)
    {
        batch_.emplace(table_);
        batch_->Reserve(lines);
    }

    // Line `ln` (from 0): refused, stored, skipped or rewriting a draw; Stop ends the run (the result says why).
    Step line(int ln, View raw)
    {
        raw_ = raw;
        DateTime date;
        if (const Read read = readLine(ln, cleanPiece(raw), date); read != Read::Date)
            return read == Read::Stop ? Step::Stop : Step::Next;
        if (!IsDrawDateInRange(date))
            return refuse(ln, DrawDateRangeError(date));
        const DateTime day = dayOf(date);
        const int slot = perDay_ > 1 ? slots_.next(day.ms()) : 1;
        if (const QString reason = texts_.readFileLine(values_); !reason.isEmpty())
            return refuse(ln, reason);
        if (slot > perDay_)
            return refuse(ln, QStringLiteral("no free draw slot on that day"));
        const DateTime key = perDay_ > 1 ? day.addMinutes(slot - 1) : day;
        return place(ln, key, integerDates_ ? day : key);
    }

    // Adds the new rows and rewrites the stored ones in one step (throws TableError).
    void commit()
    {
        if (batch_->Count() > 0 || !merge_.updates().empty())
            CommitRowChanges(table_, merge_.updates(), *batch_);
    }

private:
    enum class Read { Date, Refused, Stop };

    Step refuse(int ln, const QString& reason)
    {
        result_.refused.append(ImportRefusal{ln + 1, lineString(raw_), reason});
        return Step::Next;
    }

    // The date and the values of the line: in one pass for the common line, else by the full reading.
    Read readLine(int ln, View line, DateTime& date)
    {
        values_.clear();
        if (plainLines_ && readPlainLine(line, d_, lineDates_, values_.values, date))
            return Read::Date;
        values_.clear();
        // The full reading takes the line as text; a line of bytes is made one first.
        QString bytesLine;
        QStringView text;
        if constexpr (std::is_same_v<View, std::u16string_view>) {
            text = QStringView(line.data(), qsizetype(line.size()));
        } else {
            bytesLine = lineString(line);
            text = bytesLine;
        }
        if (d_.isNull() || !text.contains(d_)) {
            Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                             QStringLiteral("Delimiter \"") + (d_.isNull() ? QString() : QString(d_)) +
                                 QStringLiteral("\" could not be found!"));
            result_.stopLine = ln + 1;
            ended(result_, ImportEnd::NoDelimiter,
                  QStringLiteral("Line %1 has no delimiter - no draws were changed").arg(ln + 1));
            return Read::Stop;
        }
        const QStringView dateField = splitter_.split(text, values_);
        if (dateField.isEmpty() && values_.values.empty()) {
            refuse(ln, QStringLiteral("no fields"));
            return Read::Refused;
        }
        try {
            date = dates_.read(dateField);
        } catch (const DateConvertError& e) {
            DebugLog(QStringLiteral("ERROR: [") + dateField.toString() + QStringLiteral("] ") + e.message());
            refuse(ln, DateRefusal(dateField, e, format_));
            return Read::Refused;
        }
        return Read::Date;
    }

    // The draw of the key's date: a new row, or, for a date stored or read before, skipped or rewritten as
    // Overwrite says. `stamp`: the date the row stores.
    Step place(int ln, DateTime key, DateTime stamp)
    {
        const DrawPlace at = merge_.find(key.ms());
        if (merge_.startedEmpty() && at.inFile >= 0)
            return askToGoOn(ln);
        if (at.isNew()) {
            merge_.addNew(key.ms());
            batch_->AddRow();
            if (integerDates_)
                batch_->SetInteger(0, stamp.dayNumber());
            else
                batch_->SetDateTime(0, stamp);
            writeFields();
            ++result_.inserted;
            return Step::Next;
        }
        if (!overwrite_) {
            ++result_.skipped;
            return Step::Next;
        }
        ++result_.overwritten;
        if (at.inFile >= 0) {
            batch_->EditRow(int(at.inFile));   // a later line of the date rewrites the values it gives
            writeFields();
        } else {
            merge_.rewrite(key.ms(), at, rowValues());
        }
        return Step::Next;
    }

    // Appending the date a second time to a table that was empty: its unique index refuses the row, and the user
    // says whether to go on.
    Step askToGoOn(int ln)
    {
        result_.postError = true;
        Beep();
        const MsgButton answer = Prompt().ask(
            MsgKind::Error, QStringLiteral("Error"),
            QStringLiteral("Error: ") + keyViolationText(table_) + QStringLiteral("\r\nContinue ?"), mbYesNo, mbYes);
        if (answer != mbYes) {
            Prompt().message(MsgKind::Information, QString(), QStringLiteral("Updating was aborted!"));
            ended(result_, ImportEnd::Aborted, QStringLiteral("Updating was aborted!"));
            return Step::Stop;
        }
        return refuse(ln, QStringLiteral("the date is already in the file"));
    }

    // The line's texts into the row being filled.
    void writeFields()
    {
        for (int f = 1; f < table_.FieldCount(); ++f) {
            if (!texts_.has(f))
                continue;
            if (textField_[size_t(f)]) {
                batch_->SetLatin1(f, texts_.chars(f), texts_.length(f));
                continue;
            }
            const QVariant v = tokenValue(table_.Fields(f), texts_.text(f));
            if (v.isValid())
                batch_->SetValue(f, v);
            else
                batch_->SetNull(f);
        }
    }

    // The line's texts as the values of a stored row's rewrite (the date stays).
    RowValues rowValues()
    {
        RowValues row(static_cast<size_t>(table_.FieldCount()));
        for (int f = 1; f < table_.FieldCount(); ++f)
            if (texts_.has(f))
                row[size_t(f)] = textField_[size_t(f)] ? QVariant(texts_.text(f))
                                                       : tokenValue(table_.Fields(f), texts_.text(f));
        return row;
    }

    Table& table_;
    const bool overwrite_;
    DrawImportResult& result_;
    const QChar d_;
    const QString format_;
    FieldSplitter splitter_;
    const DateFieldReader dates_;
    const ImportDateReader dateReader_;
    LineDates<View> lineDates_;
    const bool plainLines_;
    const int perDay_;
    const bool integerDates_;
    DaySlots slots_;
    DrawTexts texts_;
    DrawMerge merge_;
    std::vector<char> textField_;   // of each field: a text field
    std::optional<TableBatch> batch_;
    LineValues values_;
    View raw_;   // the line being read
};

}   // namespace

QChar ImportDelimiter(const QString& delimiterText)
{
    const QString upper = delimiterText.toUpper();
    if (upper.startsWith(QLatin1String("TAB")))
        return QLatin1Char('\t');
    return upper.isEmpty() ? QChar() : upper[0];
}

QString ImportExampleLine(const QString& delimiterText, const QString& dateFormat)
{
    const QChar d = ImportDelimiter(delimiterText);
    QString date = QStringLiteral("Date");
    if (!dateFormat.trimmed().isEmpty())
        date = FormatDateTime(dateFormat, DateTime::encode(2001, 12, 31));
    QString line = date;
    for (int i = 0; i < 5; ++i)
        line += d + QLatin1Char('#');
    return line + d + QStringLiteral("...");
}

bool IsPlainNumberText(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar sep = decimalSeparator();
    for (QChar c : text)
        if (!isDigit(c) && c != sep)
            return false;
    return true;
}

double ParseLooseFloat(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar sep = decimalSeparator();
    QString t = text;
    if (!IsPlainNumberText(t)) {
        t.remove(QLatin1Char(' '));
        if (!t.contains(sep)) {
            if (t.contains(QLatin1Char(',')))
                t.replace(QLatin1Char(','), sep);
            else if (t.contains(QLatin1Char('.')))
                t.replace(QLatin1Char('.'), sep);
        }
    }
    // The converter of the C locale reads ".": the locale's separator is turned back into one.
    if (sep != QLatin1Char('.'))
        t.replace(sep, QLatin1Char('.'));
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return v;
}

bool ReadImportText(const QString& file, QString& text, QString& error) { return ReadOutsideText(file, text, error); }

QString ImportCountsText(const DrawImportResult& result)
{
    if (result.refused.isEmpty())
        return result.updated() > 0 ? QString::number(result.updated()) + QStringLiteral(" draws updated ")
                                    : QStringLiteral("No new draws to update");
    auto count = [](qsizetype n, const char* one, const char* many) {
        return IntegerDisplayText(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    QString text = count(result.updated(), "draw stored", "draws stored") + QStringLiteral(", ") +
                   count(result.refused.size(), "line refused", "lines refused");
    if (result.skipped > 0)
        text += QStringLiteral(", ") + count(result.skipped, "date already stored", "dates already stored");
    return text;
}

DrawImport::DrawImport(Table& draws, const GameShape& shape, const DrawImportOptions& options)
    : table_(draws), shape_(shape), options_(options)
{
}

DrawImportResult DrawImport::run(const QString& file)
{
    if (status)
        status(QStringLiteral("Updating Draws..."));
    DrawImportResult result;
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Beep();
        Prompt().message(MsgKind::Information, QString(),
                         QStringLiteral("Selected file does not exist! \"") + file + QLatin1Char('"'));
        result.end = ImportEnd::FileMissing;
        result.infoText = QStringLiteral("No new draws to update");
        return result;
    }
    auto unreadable = [&](const QString& error) {
        result.error = error;
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), QStringLiteral("Error loading Text :") + error);
        result.end = ImportEnd::FileUnreadable;
        result.infoText = QStringLiteral("No new draws to update");
        return result;
    };
    // A file of ASCII (after a UTF-8 byte-order mark), as draw files mostly are, is read as it stands, a block at
    // a time: no copy of it, let alone a decoded one of twice its size. Any other goes through the decoding.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return unreadable(in.errorString());
    FileLines lines(in);
    if (lines.scan())
        return runLines(lines);
    if (!lines.error().isEmpty())
        return unreadable(lines.error());
    QString text;
    if (!ReadOutsideText(file, text, result.error))
        return unreadable(result.error);
    return runText(text);
}

DrawImportResult DrawImport::runText(const QString& text)
{
    if (quint64(text.size()) > std::numeric_limits<quint32>::max()) {
        // Lines are found by 32-bit offsets; no text of draws comes near.
        DrawImportResult result;
        result.end = ImportEnd::FileUnreadable;
        result.error = QStringLiteral("The text is too large to be read as draws");
        result.infoText = QStringLiteral("No new draws to update");
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), result.error);
        return result;
    }
    TextLines lines(reinterpret_cast<const char16_t*>(text.constData()), text.size());
    return runLines(lines);
}

template <class Lines> DrawImportResult DrawImport::runLines(Lines& lines)
{
    DrawImportResult result;
    if (!table_.Active())
        OpenDrawDataset(table_);
    if (!table_.Active() || table_.FieldCount() < 2) {
        result.error = QStringLiteral("The draws table is not open");
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), result.error);
        return ended(result, ImportEnd::Failed, QStringLiteral("Updating was aborted!"));
    }
    if (status)
        status(QStringLiteral("Please wait.  Scanning draws..."));

    using Pass = ImportPass<typename Lines::View>;
    const int total = lines.count();   // blank lines at the end are not read
    Pass pass(table_, shape_, options_, total, result);
    try {
        pass.begin(total);
        typename Lines::View raw;
        for (int ln = 0; ln < total; ++ln) {
            if (progress && ln % ProgressEvery == 0 && !progress(ln, total))
                return ended(result, ImportEnd::Cancelled, QStringLiteral("Updating was cancelled - no draws were changed"));
            if (!lines.next(raw)) {
                // The file could not be read to its end (it was readable a moment ago).
                result.error = lines.error();
                Beep();
                Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                                 QStringLiteral("Error loading Text :") + result.error);
                return ended(result, ImportEnd::FileUnreadable, QStringLiteral("No new draws to update"));
            }
            if (pass.line(ln, raw) == Pass::Step::Stop)
                return result;
        }
        if (progress && !progress(total, total))
            return ended(result, ImportEnd::Cancelled, QStringLiteral("Updating was cancelled - no draws were changed"));
        pass.commit();
    } catch (const TableError& e) {
        result.error = e.message();
        DebugLog(QStringLiteral("ERROR: RunDrawImport [") + table_.FileName() + QStringLiteral("] ") + e.message());
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("The draws could not be stored: ") + e.message() +
                             QStringLiteral("\r\nNo draws were changed."));
        return ended(result, ImportEnd::Failed, QStringLiteral("Updating failed - no draws were changed"));
    }
    for (const ImportRefusal& r : result.refused)
        DebugLog(QStringLiteral("Import: line %1 not stored (%2): %3").arg(r.line).arg(r.reason, r.text));

    result.infoText = ImportCountsText(result);
    if (!result.postError)
        result.infoText += QStringLiteral(" - Finished");
    return result;
}
