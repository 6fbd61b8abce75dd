// Draw import files (DrawImport::run): one draw a line, a date, the delimiter, the numbers. The first byte picks
// a game, the second the delimiter, the third the date format and whether stored dates are overwritten; the rest
// is the file. The draws table starts with two draws and is filed. Beyond "no crash": every stored draw has a
// draw date and numbers and bonus values the game takes; a run that stores the draws leaves a draw file that
// reads back as the table's rows; a run that ends any other way leaves the draw file byte for byte.
#include "FuzzGames.h"

#include "common/platform/AtomicFile.h"
#include "data/DrawImport.h"

#include <cstdint>

namespace {

int noSync(int) { return 0; }

const QStringList Delimiters{QStringLiteral(","), QStringLiteral(";"), QStringLiteral("TAB"), QStringLiteral(" "),
                             QStringLiteral("|")};
const QStringList Formats{QStringLiteral("mm/dd/yy"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd-mmm-yy"),
                          QStringLiteral("yyyy-mm-dd"), QStringLiteral("mmmm d, yyyy"), QString()};

void writeSeeds()
{
    const QString dir = fuzz::seedFolder();
    if (dir.isEmpty())
        return;
    const char* samples[] = {
        "\x00\x00\x00" "01/15/05,03,12,25,31,40,44,07\n12/25/99,01,02,03,04,05,06,09\n\n",
        "\x01\x01\x01" "15/01/2005;18;30;40;48;52;09\r\n16/01/2005;1 2 3 4 5;60\r\n",
        "\x02\x02\x03" "2010-03-01\t1\t2\t3\t4\n2010-03-01\t4\t4\t5\t6\n2010-03-02\t\"1\"\t2\t3\t4\n",
        "\x03\x03\x04" "January 5, 2005 03 12 25 31 40 44 10H\n",
        "\x04\x04\x86" "05-Jan-05|03|12|25|31|40|00|09|07\n06-Jan-05|1|2|3|4|5|6|7|8\n",
    };
    int n = 0;
    for (const char* s : samples)
        fuzz::writeFile(dir + QStringLiteral("seed%1").arg(n++), QByteArray(s, qsizetype(strlen(s + 3) + 3)));
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    atomicfile::SetSyncCall(&noSync);
    static fuzz::SilentPrompt prompt(mbYes);   // Yes to "Continue ?"
    SetPrompt(&prompt);
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 64 * 1024)
        return 0;
    static const std::vector<GameShape> all = fuzz::games();
    const GameShape& shape = all[data[0] % all.size()];
    DrawImportOptions options;
    options.delimiterText = Delimiters[data[1] % Delimiters.size()];
    options.dateFormat = Formats[(data[2] & 0x7F) % Formats.size()];
    options.overwrite = data[2] & 0x80;

    const QString drawFile = fuzz::folder() + "draws.cds", input = fuzz::folder() + "input.txt";
    auto draws = fuzz::drawsTable(shape);
    for (int day : {1, 8}) {
        draws->Append();
        draws->Fields(0).SetAsDateTime(*DateTime::tryEncode(2005, 1, day));
        const QString numbers = QStringLiteral("01,02,03,04,05,06").left(3 * shape.NumsDrawn - 1);
        draws->Fields(1).SetAsString(shape.IsP34Type ? QStringLiteral("1,2,3,4") : numbers);
        draws->Post();
    }
    draws->SaveToFile(drawFile);
    draws->SetFileName(drawFile);
    const QByteArray before = fuzz::readFile(drawFile);
    fuzz::writeFile(input, QByteArray(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3)));

    const DrawImportResult r = DrawImport(*draws, shape, options).run(input);
    fuzz::checkDraws(*draws, shape);
    if (r.end == ImportEnd::Finished && r.updated() > 0) {
        Table onDisk;
        onDisk.LoadFromFile(drawFile);
        onDisk.SetIndexName(QStringLiteral("DDATE"));
        if (fuzz::rowsOf(onDisk) != fuzz::rowsOf(*draws))
            fuzz::finding("the saved draw file does not read back as the table's draws");
    } else if (fuzz::readFile(drawFile) != before) {
        fuzz::finding("an import that stored nothing changed the draw file");
    }
    draws->SetFileName(QString());
    return 0;
}
