// Combination import files (ReadImportedRows), one combination a line, for the abbreviated systems table. The
// first byte picks a game and the second the delimiter; the rest is the file. Beyond "no crash": every row taken
// holds the game's count of numbers, in its range (MinValue..MaxNumber), distinct outside digit games, ascending unless the game keeps
// the drawn order, and a bonus only in the Powerball range; and the rows written as lines read back as the same
// rows.
#include "FuzzGames.h"

#include "wheels/CombinationImport.h"

#include <cstdint>

namespace {

const QStringList Delimiters{QStringLiteral(","), QStringLiteral(";"), QStringLiteral("TAB"), QStringLiteral("NONE"),
                             QStringLiteral(" ")};

bool ascending(const QString& numbers)
{
    int last = -1;
    for (const QString& p : numbers.split(QLatin1Char(','))) {
        const int v = p.toInt() == 0 ? 100 : p.toInt();
        if (v <= last)
            return false;
        last = v;
    }
    return true;
}

void check(const ImportedRows& rows, const GameShape& shape)
{
    if (!rows.bonuses.isEmpty() && rows.bonuses.size() != rows.numbers.size())
        fuzz::finding("not one bonus a row");
    for (qsizetype i = 0; i < rows.numbers.size(); ++i) {
        // The check holds rows to the game's MinValue..MaxNumber, digit games too.
        if (!fuzz::validNumbers(rows.numbers[i], shape, shape.Selection, true))
            fuzz::finding("a row that is not the game's count of its numbers");
        if (!shape.IsP34Type && !shape.Unsorted && !ascending(rows.numbers[i]))
            fuzz::finding("a row not in ascending order");
        const QString bonus = rows.bonuses.isEmpty() ? QString() : rows.bonuses[i];
        if (!bonus.isEmpty() && (!shape.BonusIsPB || bonus.toInt() < shape.PBMinVal || bonus.toInt() > shape.PBMaxVal))
            fuzz::finding("a bonus outside the Powerball range");
    }
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    const QString dir = fuzz::seedFolder();
    if (!dir.isEmpty()) {
        const char* samples[] = {
            "\x00\x00" "03,12,25,31,40,44\n01,02,03,04,05,06\n1,2,3\n",
            "\x01\x01" "18;30;40;48;52   09\n1;2;3;4;5   30\n",
            "\x02\x02" "1\t2\t3\t4\n4\t4\t5\t6\n",
            "\x04\x03" "010203040506\n495051525354\n",
            "\x05\x04" "44 12 3 7 30 9\n",
        };
        int n = 0;
        for (const char* s : samples)
            fuzz::writeFile(dir + QStringLiteral("seed%1").arg(n++), QByteArray(s, qsizetype(strlen(s + 2) + 2)));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 64 * 1024)
        return 0;
    static const std::vector<GameShape> all = fuzz::games();
    const GameShape& shape = all[data[0] % all.size()];
    const ImportDelimiter delimiter = ImportDelimiter::fromText(Delimiters[data[1] % Delimiters.size()]);
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)).split(QLatin1Char('\n'));
    const ImportedRows rows = ReadImportedRows(lines, delimiter, shape);
    if (!rows.accepted)
        return 0;
    check(rows, shape);

    QStringList written;
    for (qsizetype i = 0; i < rows.numbers.size(); ++i) {
        const QString bonus = rows.bonuses.isEmpty() ? QString() : rows.bonuses[i];
        written << rows.numbers[i] + (bonus.isEmpty() ? QString() : QStringLiteral("   ") + bonus);
    }
    const ImportedRows again = ReadImportedRows(written, ImportDelimiter::fromText(QStringLiteral(",")), shape);
    QStringList bonusesAgain = again.bonuses, bonuses = rows.bonuses;
    bonusesAgain.removeAll(QString());
    bonuses.removeAll(QString());
    if (!again.accepted || again.numbers != rows.numbers || bonusesAgain != bonuses)
        fuzz::finding("the rows written as lines did not read back as the same rows");
    return 0;
}
