/*
 * Feeds stored number rows to a run that prints them on bet slips, from a table snapshot or a text
 * file. prepare() loads the rows and fixes the range; next() then hands over one row per call and
 * keeps the first-row mark and bonus list of the shared SlipRun in step with the panels. The
 * printing flag in that SlipRun must be up before the run starts, because next() ends the run as
 * soon as it finds it down.
 */
#include "wheels/AbbrPrintRun.h"

#include "common/NumbersText.h"
#include "common/IntegerDisplay.h"
#include "common/OutsideText.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"

#include <algorithm>

namespace {
// Lines 1 to 5 of either header: the sixth, empty line of an abbreviated one and the "Combinations" line are
// passed over as below.
constexpr int HeaderLines = 5;
const QString BonusSeparator = QStringLiteral("   ");

// "1 2 3   7" gives "1 2 3"; a line without three blanks in a row comes back whole.
QString mainNumbersOf(const QString& line)
{
    const qsizetype cut = line.indexOf(BonusSeparator);
    return cut < 0 ? line : line.left(cut);
}

// The count is tested first, so a P34 game accepts any values but still needs rowSize of them.
bool isCombination(const TSmallIntArray& numbers, const GameShape& shape, int rowSize)
{
    if (numbers.Count() != rowSize)
        return false;
    if (shape.IsP34Type)
        return true;
    return std::all_of(numbers.begin(), numbers.end(),
                       [&](int v) { return v >= shape.MinValue && v <= shape.MaxNumber; });
}
}

QString AbbrPrintProgress::statLabel() const
{
    return IntegerDisplayText(firstRow) + QStringLiteral(" - ") + IntegerDisplayText(counter) + QStringLiteral(" of ") +
           IntegerDisplayText(total);
}

bool ReadSystemFileRows(const QString& fileName, QStringList& rows, QString& error)
{
    QStringList lines;
    if (!ReadOutsideLines(fileName, lines, error)) {
        // The old reason is read before the new text replaces it. The two-argument arg() fills
        // both places in one pass, so a "%2" inside the file name stays as it is.
        error = QStringLiteral("The system file \"%1\" cannot be read: %2").arg(fileName, error);
        return false;
    }
    rows.clear();
    // A file of five lines or fewer gives no rows and still counts as read; prepare() then refuses
    // the run.
    for (qsizetype i = HeaderLines; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Lines passed over take no row number: if index 5 is empty, the line at index 6 becomes
        // row 1.
        if (!line.trimmed().isEmpty() && !line.contains(QStringLiteral("Combinations")))
            rows << line;
    }
    return true;
}

std::vector<AbbrPrintRow> TablePrintRows(Table& table, const GameShape& shape)
{
    const ControlsOff quiet(table);
    if (!table.Active())
        table.Open();
    std::vector<AbbrPrintRow> rows;
    const int combs = table.FieldIndex(QStringLiteral("COMBS"));
    if (combs < 0)
        return rows;
    // With -1 the bonus text stays empty, and next() then merges nothing for the row.
    const int bonus = shape.BonusIsPB && shape.Bonus == 1 ? table.FieldIndex(QStringLiteral("B")) : -1;
    rows.reserve(size_t(table.RecordCount()));
    for (int r = 0; r < table.RecordCount(); ++r)
        rows.push_back({table.ValueAt(r, combs).toString(), bonus >= 0 ? table.ValueAt(r, bonus).toString() : QString()});
    return rows;
}

AbbrPrintSource::AbbrPrintSource(AbbrPrintRange range, SlipRun& slips, AbbrPrintRowsAs as)
    : range_(range), slips_(slips), as_(as)
{
}

QString AbbrPrintSource::prepare(const RunInputs& inputs)
{
    shape_ = inputs.shape;
    rowSize_ = as_.numbers > 0 ? as_.numbers : shape_.Selection;
    // Before the run starts the slips, which keep it until they are released.
    slips_.setNumbersPerPanel(as_.numbers);
    slips_.PrintingDisplayedRows = !fromFile();
    slips_.PrintingFromFile = fromFile();
    QString why;
    if (!loadRows(rows_, why))
        return why;
    const qint64 count = qint64(rows_.size());
    if (count == 0)
        return QStringLiteral("There are no combinations to print.");
    // A first row of 0 means all rows, and the range's last is then ignored. For 12 rows and a
    // range of 15 to 20, last becomes 12, which is below first, so the run is refused.
    const qint64 first = range_.first > 0 ? range_.first : 1;
    const qint64 last = range_.first > 0 ? std::min(range_.last, count) : count;
    if (first > last) {
        return QStringLiteral("Nothing to print: the rows go from 1 to %1, and the range asked for starts at row %2.")
            .arg(count)
            .arg(range_.first);
    }
    // From rows counted from 1, both ends included, to indexes with the end left out: rows 11 to
    // 20 become begin_ 10 and end_ 20.
    begin_ = first - 1;
    end_ = last;
    index_ = begin_;
    lastFed_ = -1;
    // Searched from the back so that next() can mark the true last row even when empty ones follow
    // it: with 10 rows and the last two empty, lastFed_ is 7. It stays -1 if the whole range is
    // empty.
    for (qint64 i = end_ - 1; i >= begin_ && lastFed_ < 0; --i)
        if (!mainNumbersOf(rows_[size_t(i)].numbers).trimmed().isEmpty())
            lastFed_ = i;
    counter_ = begin_;
    slips_.PrintRangeFirstRow = range_.first > 0 ? int(first) : 0;
    slips_.SlipFirstRow = first;
    return {};
}

// False has three causes: a cancel, a bad row (error_ is set) or the end of the range. exhausted()
// tells the last one apart by index_ and error_.
bool AbbrPrintSource::next(SourceRow& row)
{
    if (!slips_.PrintingSlips || slips_.CancelGeneration) {
        slips_.CancelGeneration = true;   // the dialog's Cancel stops printing: the run ends
        return false;
    }
    while (index_ < end_) {
        const qint64 i = index_++;
        const AbbrPrintRow& source = rows_[size_t(i)];
        counter_ = i + 1;
        const QString line = mainNumbersOf(source.numbers);
        if (line.trimmed().isEmpty())
            continue;
        numbers_ = ParseNumberList(line, shape_);
        if (!isCombination(numbers_, shape_, rowSize_)) {
            error_ = QStringLiteral("Row %1 (\"%2\") is not a combination of %3 numbers of this game.")
                         .arg(i + 1)
                         .arg(line.trimmed())
                         .arg(rowSize_);
            return false;
        }
        // fed_ counts the rows handed over, not those passed over, so slips break by panels. With
        // 3 panels and row 2 empty, rows 1, 3 and 4 fill the first slip: slipEndRow_ becomes 4 and
        // the next slip starts at row 5.
        if (fed_ % slips_.SlipPanels() == 0)
            slips_.SlipFirstRow = i + 1;
        if (++fed_ % slips_.SlipPanels() == 0)
            slipEndRow_ = i + 1;
        // One entry is added for every row, 0 if its text is no number, so that the list stays
        // lined up with the panels.
        if (as_.bonusPerPanel && slips_.SlipBonusNumbers) {
            bool ok = false;
            const int bonus = source.bonus.trimmed().toInt(&ok);
            slips_.SlipBonusNumbers->Add(ok ? bonus : 0);
        } else if (!source.bonus.isEmpty() && slips_.SlipBonusNumbers) {
            MergeNumberText(source.bonus, *slips_.SlipBonusNumbers);
        }
        // Points into this object: the numbers hold only until the next call parses another row.
        row.numbers = &numbers_;
        row.text = line;
        row.lastOfRun = i == lastFed_;
        return true;
    }
    return false;
}

QString AbbrPrintSource::summary(bool cancelled) const
{
    Q_UNUSED(cancelled);
    if (error_.isEmpty())
        return {};
    // Only whole slips were printed; the rows of the slip being filled were not.
    const QString where = slips_.SlipPanelsPrinted > 0
                              ? QStringLiteral("Printing stopped after row %1; rows %2 to %1 were printed.")
                                    .arg(slipEndRow_)
                                    .arg(begin_ + 1)
                              : QStringLiteral("Printing stopped before any slip was printed.");
    return error_ + ' ' + where;
}

SlipRun::StatusText AbbrPrintSource::slipStatusText() const
{
    // Reads the counter each time it is called, so this source must outlive the returned function.
    return [this](const SlipRun& run) { return run.abbrStatusText(counter_.load()); };
}

AbbrPrintProgress AbbrPrintSource::progress() const
{
    AbbrPrintProgress p;
    p.firstRow = slips_.SlipFirstRow;
    p.counter = counter_;
    // A row number, not a count: rows 11 to 20 end as "11 - 20 of 20".
    p.total = end_;
    return p;
}

PrintFromGrid::PrintFromGrid(std::vector<AbbrPrintRow> rows, AbbrPrintRange range, SlipRun& slips,
                             AbbrPrintRowsAs as)
    : AbbrPrintSource(range, slips, as), snapshot_(std::move(rows))
{
}

bool PrintFromGrid::loadRows(std::vector<AbbrPrintRow>& rows, QString&)
{
    // The snapshot is given away, so a source made from a grid serves one prepare() only.
    rows = std::move(snapshot_);
    return true;
}

PrintFromSystemFile::PrintFromSystemFile(QString fileName, AbbrPrintRange range, SlipRun& slips)
    : AbbrPrintSource(range, slips), fileName_(std::move(fileName))
{
}

bool PrintFromSystemFile::loadRows(std::vector<AbbrPrintRow>& rows, QString& error)
{
    QStringList lines;
    if (!ReadSystemFileRows(fileName_, lines, error))
        return false;
    rows.clear();
    rows.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        rows.push_back({line, QString()});
    return true;
}

TAbbrPrintRun::TAbbrPrintRun(RunInputs inputs, std::unique_ptr<AbbrPrintSource> source, SlipRun& slips,
                             QObject* parent)
    : GeneratorRun(std::move(inputs), std::move(source), RunOutputs{nullptr, &slips}, JobRegistry::Kind::Abbreviated,
                   QStringLiteral("Abbreviated print run"), parent),
      slips_(slips)
{
    // Connected first, so the window hears the end of the progress before the end of the run.
    connect(this, &GeneratorRun::runEnded, this, [this] {
        // Cleared before the last signal, so its receivers already find the slips idle. The
        // progress does not depend on these flags.
        clearPrintFlags();
        AbbrPrintProgress last = progressNow();
        last.finished = true;
        emit printProgress(last);
    });
}

QString TAbbrPrintRun::startPrint()
{
    slips_.PrintingSlips = true;
    const QString refused = startRun();
    // prepare() sets the mode flags before it can refuse, so they are taken back here too.
    if (!refused.isEmpty())
        clearPrintFlags();
    return refused;
}

AbbrPrintProgress TAbbrPrintRun::progressNow() const
{
    // The cast holds because the constructor accepts no other kind of source.
    return static_cast<const AbbrPrintSource&>(source()).progress();
}

void TAbbrPrintRun::clearPrintFlags()
{
    slips_.PrintingSlips = false;
    slips_.PrintingDisplayedRows = false;
    slips_.PrintingFromFile = false;
}

void TAbbrPrintRun::slipComing() { emit printProgress(progressNow()); }

void TAbbrPrintRun::slipQuestionAnswered() { emit slipAsked(slips_.abbrPrintedText(progressNow().counter, false)); }
