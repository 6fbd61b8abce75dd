// The merge of a games list ("GameParams.db.txt", or a downloaded list) into the games table. Whatever the text,
// every game name stays whole, unique ignoring case and within its field; the table leaves the merge browsing
// with its controls on; and the table's own text of the result merges into an empty table as the same games.
#include "FuzzSupport.h"

#include "common/platform/AtomicFile.h"
#include "console/ConsoleHistory.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"

#include <cstdint>

namespace {

int noSync(int) { return 0; }

QString lineOf(const QString& name, const QMap<QString, QString>& values)
{
    QStringList cells;
    for (const FieldDef& f : GameParamsFields())
        cells << (f.name == QLatin1String("GAMENAME") ? name : values.value(f.name));
    return cells.join(QLatin1Char(';'));
}

void writeSeeds()
{
    const QString dir = fuzz::seedFolder();
    if (dir.isEmpty())
        return;
    const QString layout = QStringLiteral("4;2;6;9;11.5;13,5;4.5;3.5;6.5;5.5;90;45");
    QMap<QString, QString> lotto = {{"MAXNUMBER", "49"}, {"SELECTION", "6"}, {"NUMS_DRAWN", "6"}, {"BONUS", "1"},
                                    {"DRAWDATE", "47"}, {"BONUSCARD", "False"}, {"LINKEDGAMES", "Bonus; \"x\""}};
    const QStringList cells = layout.split(QLatin1Char(';'));
    for (int i = 0; i < PrintFieldCount; ++i)
        lotto[PrintFieldNames()[i]] = cells[i];
    const QString text = lineOf(QStringLiteral("LOTTO 649"), lotto) + QStringLiteral("\r\n") +
                         lineOf(QStringLiteral("\"PICK 3\""), {{"MAXNUMBER", "9"}, {"ISP34TYPE", "True"}}) +
                         QStringLiteral("\r\n") + lineOf(QStringLiteral("KNOWN"), lotto) + QStringLiteral("\n");
    fuzz::writeFile(dir + "list.txt", text.toUtf8());
}

// The games table before the merge: one known game with a complete slip layout and one without.
void prepare(Table& t)
{
    DefineGameParams(t);
    t.CreateDataSet();
    EnsureGameNameIndex(t);
    t.Append();
    t.FieldByName("GAMENAME").SetAsString(QStringLiteral("KNOWN"));
    t.Post();
    t.Append();
    t.FieldByName("GAMENAME").SetAsString(QStringLiteral("LAID OUT"));
    t.Post();
    StorePrintValues(t, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1);
}

void checkNames(Table& t)
{
    if (t.State() != TableState::Browse || t.ControlsDisabled())
        fuzz::finding("the merge left the table editing or its controls off");
    Field& name = t.FieldByName(QStringLiteral("GAMENAME"));
    QString previous;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString n = name.AsString();
        if (n.isEmpty() || n.size() > name.Size())
            fuzz::finding("a game name empty or longer than its field");
        if (!previous.isNull() && previous.compare(n, Qt::CaseInsensitive) == 0)
            fuzz::finding("two games with one name");
        previous = n;
    }
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    atomicfile::SetSyncCall(&noSync);
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString list = fuzz::folder() + "list.txt", text = fuzz::folder() + "text.txt";
    const QString drawBase = fuzz::folder() + "DrawBase/";
    fuzz::writeFile(list, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Table games;
    prepare(games);
    MergeGameParamsText(games, list, drawBase);
    checkNames(games);

    if (!WriteGameParamsText(games, text))
        fuzz::finding("the games text could not be written");
    Table again;
    DefineGameParams(again);
    again.CreateDataSet();
    EnsureGameNameIndex(again);
    const GameParamsMergeResult r = MergeGameParamsText(again, text, drawBase);
    if (r.added != games.RecordCount() || again.RecordCount() != games.RecordCount())
        fuzz::finding("the table's own text did not merge back as the same games");
    checkNames(again);
    // The merge traces every line; kept, the lines would look like a leak on every run.
    ConsoleHistory().clear();
    return 0;
}
