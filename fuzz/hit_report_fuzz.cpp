// Hit reports: a report file opened as the reports window opens it (a ".cds" table whose hit cells are read with
// SumHitText), and the cells the report run writes. The first byte chooses: even, the rest is a report file;
// odd, the rest is counts (pairs of 64-bit numbers: combinations, of them with bonus hits) written as a report
// that is filed and opened again. Beyond "no crash" (an overflowing cell, say): a written cell fits its field and
// reads back as its count, and the filed report reads back with the same cells.
#include "FuzzSupport.h"

#include "common/platform/AtomicFile.h"
#include "data/table/Table.h"
#include "wheels/HitReport.h"

#include <cstdint>
#include <cstring>

namespace {

int noSync(int) { return 0; }

void readReport(const QByteArray& bytes)
{
    const QString file = fuzz::folder() + "Report.cds";
    fuzz::writeFile(file, bytes);
    Table t;
    try {
        t.LoadFromFile(file);
    } catch (const TableError&) {
        return;
    }
    for (int r = 0; r < t.RecordCount(); ++r)
        for (int f = 0; f < t.FieldCount(); ++f)
            if (t.Fields(f).FieldName().endsWith(QLatin1String("_Hits")) && !t.IsNullAt(r, f))
                SumHitText(t.DisplayTextAt(r, f));
}

void writeAndRead(const uint8_t* data, size_t size)
{
    std::vector<std::pair<qint64, qint64>> cells;
    for (size_t at = 0; at + 16 <= size && cells.size() < 64; at += 16) {
        qint64 count, withBonus;
        std::memcpy(&count, data + at, 8);
        std::memcpy(&withBonus, data + at + 8, 8);
        // A draw's cell counts rows of a table (32-bit), those with bonus hits at most all of them; the totals
        // row's cell any 64-bit total, written without the bonus part.
        count = count < 0 ? -(count + 1) : count;
        withBonus = withBonus < 0 ? -(withBonus + 1) : withBonus;
        if (cells.size() % 2 == 0) {
            count %= qint64(INT32_MAX) + 1;
            cells.emplace_back(count, count ? withBonus % (count + 1) : 0);
        } else {
            cells.emplace_back(count, 0);
        }
    }
    if (cells.empty())
        return;
    Table report;
    DefineHitReport(report, int(cells.size()) - 1, 11);
    report.Append();
    report.Fields(0).SetAsString(ReportDateText(QStringLiteral("01/02/2005")));
    for (size_t k = 0; k < cells.size(); ++k) {
        const QString text = HitReportCellText(cells[k].first, cells[k].second);
        if (text.size() > HitCellWidth || SumHitText(text) != cells[k].first)
            fuzz::finding("a hit cell that does not fit its field or read back as its count");
        if (!text.isEmpty())
            report.Fields(int(k) + 1).SetAsString(text);
    }
    report.Post();
    const QString file = fuzz::folder() + "Written.cds";
    report.SaveToFile(file);
    Table again;
    again.LoadFromFile(file);
    for (size_t k = 0; k < cells.size(); ++k)
        if (SumHitText(again.DisplayTextAt(0, int(k) + 1)) != cells[k].first)
            fuzz::finding("a filed report's cell reads back as another count");
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    atomicfile::SetSyncCall(&noSync);
    const QString dir = fuzz::seedFolder();
    if (!dir.isEmpty()) {
        // A report as the run files it: a draw row and the totals row.
        Table report;
        DefineHitReport(report, 6, 11);
        for (const char* date : {"01/02/2005", "TOTAL HITS:"}) {
            report.Append();
            report.Fields(0).SetAsString(ReportDateText(QString::fromLatin1(date)));
            report.Fields(1).SetAsString(QStringLiteral("12"));
            report.Fields(3).SetAsString(QStringLiteral("3+2"));
            report.Fields(7).SetAsString(QStringLiteral("9223372036854775807"));
            report.Post();
        }
        report.SaveToFile(dir + QStringLiteral("seed0"));
        QByteArray seed = fuzz::readFile(dir + QStringLiteral("seed0"));
        seed.prepend('\0');
        fuzz::writeFile(dir + QStringLiteral("seed0"), seed);
        QByteArray counts(1, '\1');
        for (qint64 v : {qint64(5), qint64(2), qint64(1) << 40, qint64(7), qint64(INT64_MAX), qint64(INT64_MAX)}) {
            counts.append(reinterpret_cast<const char*>(&v), 8);
        }
        fuzz::writeFile(dir + QStringLiteral("seed1"), counts);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    if (data[0] % 2 == 0)
        readReport(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    else
        writeAndRead(data + 1, size - 1);
    return 0;
}
