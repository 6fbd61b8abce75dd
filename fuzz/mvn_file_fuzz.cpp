// Multi-system files (".mvn") as the multi-system window opens them (ParseMulSystemFile), and the lines of a
// multi-system import (ValidateMulImportLines). The first byte picks a game; the rest is the file. Beyond "no
// crash": a file that is taken has k within the game, and every row k numbers of the game, distinct outside digit
// games, with a bonus only in the Powerball range; the file written from those rows (WriteMulSystemFile) reads
// back as the same k and rows; the lines an import keeps hold k numbers each.
#include "FuzzGames.h"

#include "common/platform/AtomicFile.h"
#include "wheels/MulSystemFile.h"

#include <cstdint>

namespace {

int noSync(int) { return 0; }

bool sameRows(const std::vector<MulFileRow>& a, const std::vector<MulFileRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].numbers != b[i].numbers || a[i].bonus != b[i].bonus)
            return false;
    return true;
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    atomicfile::SetSyncCall(&noSync);
    const QString dir = fuzz::seedFolder();
    if (!dir.isEmpty()) {
        const char* samples[] = {
            ("\x00" "Dravik Ternis\r\nLotto - Multi-Systems\r\nSaved 2005-01-01\r\n3 - (7 Number Systems)\r\n\r\n"
            "01,02,03,04,05,06,07\r\n08,09,10,11,12,13,14\r\n01,01,02,03,04,05,06\r\n"),
            ("\x01" "Dravik Ternis\r\nPowerball\r\n\r\n2 - (5 Number Systems)\r\n\r\n01,02,03,04,05   09\r\n"
            "01,02,03,04,70   27\r\n"),
            ("\x02" "Dravik Ternis\r\nPick 4\r\n\r\n1 - (4 Number Systems)\r\n\r\n1,1,2,3\r\n"),
        };
        int n = 0;
        for (const char* s : samples)
            fuzz::writeFile(dir + QStringLiteral("seed%1").arg(n++), QByteArray(s, qsizetype(strlen(s + 1) + 1)));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    static const std::vector<GameShape> all = fuzz::games();
    const GameShape& shape = all[data[0] % all.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const MulFileContent content = ParseMulSystemFile(bytes, shape);
    if (content.error.isEmpty()) {
        if (content.k < 1 || content.k > shape.MaxNumber || content.rows.empty())
            fuzz::finding("a file taken with k outside the game or without rows");
        for (const MulFileRow& row : content.rows) {
            if (!fuzz::validNumbers(row.numbers, shape, content.k))
                fuzz::finding("a row that is not k numbers of the game");
            if (!row.bonus.isEmpty() &&
                (!shape.BonusIsPB || row.bonus.toInt() < shape.PBMinVal || row.bonus.toInt() > shape.PBMaxVal))
                fuzz::finding("a bonus outside the Powerball range");
        }
        const QString file = fuzz::folder() + "again.mvn";
        const QString error = WriteMulSystemFile(file, QStringLiteral("Caption"), QStringLiteral("Saved"), content.k,
                                                 content.rows, shape.BonusIsPB);
        if (!error.isEmpty())
            fuzz::finding("the rows could not be written");
        const MulFileContent again = ReadMulSystemFile(file, shape);
        if (!again.error.isEmpty() || again.k != content.k || again.skipped != 0 || !sameRows(again.rows, content.rows))
            fuzz::finding("the file written from the rows read back otherwise");
    }

    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    for (int k : {3, shape.Selection}) {
        const MulImportCheck check = ValidateMulImportLines(lines, k, shape);
        for (const QString& line : check.lines)
            if (line.split(QLatin1Char(',')).size() != k)
                fuzz::finding("an import line kept without k numbers");
    }
    return 0;
}
