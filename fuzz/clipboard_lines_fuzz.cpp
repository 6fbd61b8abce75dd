// Clipboard lines of draws and combinations (TextToDraws, TextToCombinations), as a user pastes them into the
// "Select/Copy Numbers" window. The first byte picks a game, the second the draw date format; the rest are the
// lines. Beyond "no crash": every stored draw has a draw date (1900-01-01 .. 2099-12-31, a slot of the day) and
// numbers and bonus values the game takes; every stored combination has the game's count of numbers and a bonus
// in the Powerball range; and the lines the window writes of the stored rows read back to the same rows.
#include "FuzzGames.h"

#include "common/GameShape.h"
#include "data/ClipboardLines.h"
#include "data/DrawDates.h"
#include "data/DrawEntry.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"
#include "common/platform/Launcher.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Opens no rejects file.
class NoLauncher final : public Launcher {
public:
    bool openDocument(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
};

const QStringList Formats{QStringLiteral("mm/dd/yy"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd-mmm-yy"),
                          QStringLiteral("yyyy-mm-dd"), QStringLiteral("mmmm d, yyyy"), QString()};

std::unique_ptr<Table> combsTable(int k)
{
    auto t = std::make_unique<Table>();
    t->AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 3 * k - 1);
    t->AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t->AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
    t->AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t->AddIndex(QStringLiteral("ROW"), QStringLiteral("ROW"), ixPrimary | ixUnique);
    t->CreateDataSet();
    t->SetIndexName(QStringLiteral("ROW"));
    return t;
}

QStringList rowsOf(Table& t)
{
    QStringList out;
    for (int r = 0; r < t.RecordCount(); ++r) {
        QString line = QString::number(t.ValueAt(r, 0).value<DateTime>().ms());
        for (int f = (t.FieldIndex(QStringLiteral("COMBS")) == 0 ? 0 : 1); f < t.FieldCount(); ++f)
            line += QLatin1Char('|') + t.ValueAt(r, f).toString();
        out << line;
    }
    return out;
}

void checkCombinations(Table& t, const GameShape& shape)
{
    for (int r = 0; r < t.RecordCount(); ++r) {
        if (t.ValueAt(r, 0).toString().split(QLatin1Char(',')).size() != shape.Selection)
            fuzz::finding("a combination without the game's count of numbers");
        if (shape.BonusIsPB) {
            bool ok = false;
            const int b = t.ValueAt(r, 1).toString().toInt(&ok);
            if (!t.IsNullAt(r, 1) && (!ok || b < shape.PBMinVal || b > shape.PBMaxVal))
                fuzz::finding("a Powerball bonus out of its range");
        }
    }
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    // Yes to "Draws will be updated...".
    static fuzz::SilentPrompt prompt(mbYes);
    SetPrompt(&prompt);
    static NoLauncher launcher;
    SetLauncher(&launcher);
    const QString dir = fuzz::seedFolder();
    if (!dir.isEmpty()) {
        const char* samples[] = {
            "\x00\x00" "01/15/05   03,12,25,31,40,44   07\n12/25/99   01,02,03,04,05,06\n01/03   1 2 3 4 5 6 7",
            "\x01\x01" "15/01/2005   18,30,40,48,52   09\n10 20 30 40 50 5\n16/01/2005\t1 2 3 4 5 60",
            "\x02\x03" "2010-03-01 00:00   1,2,3,4\n2010-03-01 00:01   4,4,5,6\n2010-03-01 13:45   1,2,3,4",
            "\x03\x04" "January 5, 2005   03,12,25,31,40,44   10H\nMarch 1, 1899   1,2,3,4,5,6   KS",
            "\x04\x02" "05-Jan-05   03,12,25,31,40,00   09   07\n06-Jan-05 1 2 3 4 5 6 7 8",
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
    ClipboardGame game;
    game.shape = shape;
    game.drawDateFormat = Formats[data[1] % Formats.size()];
    game.pbPool = TSmallIntArray{3, 7};
    game.prepareTable = [](Table&) { return false; };
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)).split(QLatin1Char('\n'));

    // Draws, and their lines read back.
    auto draws = fuzz::drawsTable(shape);
    CombTextChanged = true;
    TextToDraws(draws.get(), lines, game);
    fuzz::checkDraws(*draws, shape);
    const QStringList written = FillDrawLines(*draws, game);
    auto again = fuzz::drawsTable(shape);
    CombTextChanged = true;
    const ClipboardResult back = TextToDraws(again.get(), written, game);
    if (!back.refused.isEmpty() || rowsOf(*again) != rowsOf(*draws))
        fuzz::finding("draw lines written by the window did not read back to the same draws");

    // Combinations, and their lines read back.
    auto combs = combsTable(shape.Selection);
    CombTextChanged = true;
    TextToCombinations(combs.get(), lines, game);
    checkCombinations(*combs, shape);
    const QStringList combLines = FillCombinationLines(*combs, game);
    auto combsAgain = combsTable(shape.Selection);
    CombTextChanged = true;
    const ClipboardResult combsBack = TextToCombinations(combsAgain.get(), combLines, game);
    if (!combsBack.refused.isEmpty() || rowsOf(*combsAgain) != rowsOf(*combs))
        fuzz::finding("combination lines written by the window did not read back to the same rows");
    return 0;
}
