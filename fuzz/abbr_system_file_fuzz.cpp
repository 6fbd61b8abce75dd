// Abbreviated system files as the abbreviated tab opens them (ReadAbbrSystemFile), and a combination as a user
// types it (ParseCombinationText). The first byte picks a game; the rest is the file, whose lines are also read
// as typed combinations. Beyond "no crash": every row taken holds the game's count of numbers, in its range,
// distinct outside digit games, and its header's numbers are the game's; the file written again from what was read
// (header and rows) reads back the same; and a typed combination written as the game writes it reads back the
// same.
#include "FuzzGames.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/AtomicFile.h"
#include "wheels/AbbrSystemFileRead.h"
#include "wheels/CombinationText.h"
#include "wheels/SystemFile.h"

#include <cstdint>

namespace {

int noSync(int) { return 0; }

void checkTyped(QStringView line, const GameShape& shape)
{
    for (bool sorted : {true, false}) {
        const TSmallIntArray list = ParseCombinationText(line, sorted, shape);
        if (list.IsEmpty())
            continue;
        const TSmallIntArray again = ParseCombinationText(NumbersToText(list, shape), sorted, shape);
        if (again.Count() != list.Count())
            fuzz::finding("a typed combination written as the game writes it reads back as another");
        for (int i = 0; i < list.Count(); ++i)
            if (again[i] != list[i])
                fuzz::finding("a typed combination written as the game writes it reads back as another");
    }
}

bool sameFile(const OpenedSystemFile& a, const OpenedSystemFile& b)
{
    return a.numbers == b.numbers && a.bonuses == b.bonuses && a.guarantee == b.guarantee &&
           a.winning == b.winning && NumbersToText(a.standard) == NumbersToText(b.standard) &&
           NumbersToText(a.variable) == NumbersToText(b.variable);
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    atomicfile::SetSyncCall(&noSync);
    const QString dir = fuzz::seedFolder();
    if (!dir.isEmpty()) {
        const char* samples[] = {
            ("\x00" "Standard Numbers : 05\r\nVariable Numbers : 01,02,03,04,06,07,08\r\nGuarantee : 3 if 4\r\n"
            "\r\nCombinations\r\n01,02,03,04,05,06\r\n05,06,07,08,01,02\r\n1,2,3\r\n"),
            ("\x01" "Standard Numbers : \r\nVariable Numbers : 01,02,03,04,05,06\r\n\r\n\r\n\r\n"
            "01,02,03,04,05   09\r\n01,02,03,04,06   30\r\n"),
            ("\x02" "Standard Numbers : \r\nVariable Numbers : 1,2,3,4\r\n\r\n\r\n\r\n1,1,2,3\r\n9,9,9,9\r\n"),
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
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n'))
        checkTyped(line, shape);

    const QString file = fuzz::folder() + "system.dvk", again = fuzz::folder() + "again.dvk";
    fuzz::writeFile(file, bytes);
    const auto skip = [](const QString&) { return WrongLineAnswer::Skip; };
    const OpenedSystemFile read = ReadAbbrSystemFile(file, shape, skip);
    if (!read.error.isEmpty())
        return 0;
    for (const QString& row : read.numbers)
        if (!fuzz::validNumbers(row, shape, shape.Selection))
            fuzz::finding("a row that is not the game's count of its numbers");
    if (!read.bonuses.isEmpty() && read.bonuses.size() != read.numbers.size())
        fuzz::finding("not one bonus a row");

    CurrentGame.BonusIsPB = shape.BonusIsPB;   // the line writer writes the bonus of the open game's kind
    const QString header = read.guarantee > 0
                               ? AbbrSystemFileHeader(read.standard, read.variable, read.guarantee, read.winning)
                               : SystemFileHeader(read.standard, read.variable);
    const auto lineAt = [&](qint64 i) {
        return SystemFileLine(read.numbers[i], read.bonuses.isEmpty() ? QString() : read.bonuses[i]);
    };
    QString error;
    if (!WriteSystemFile(again, header, read.numbers.size(), lineAt, &error))
        fuzz::finding("the system file could not be written again");
    if (!sameFile(ReadAbbrSystemFile(again, shape, skip), read))
        fuzz::finding("the system file written again from what was read reads back otherwise");
    return 0;
}
