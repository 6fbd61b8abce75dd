// The three readers of draw lines (a file of the user's, a server's draw file, the clipboard window's lines, and
// its combination lines), fed lines made up at random from what matters to their reading, give what they gave
// when the digests below were taken: counts, refusals with their line texts and reasons, messages, the rows
// stored and where the cursor stands. A digest that no longer matches means the behaviour moved: the test prints
// the new digests and writes what every case gave to the test output folder, to compare with the same file
// written by the code before the change.
#include "DrawTestTables.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/DateTime.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "data/ClipboardLines.h"
#include "data/DrawImport.h"
#include "data/ServerDraws.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <random>

using namespace drawtest;

namespace {

quint64 digestOf(const QString& text)
{
    quint64 h = 0xcbf29ce484222325ull;   // FNV-1a
    for (const char c : text.toUtf8()) {
        h ^= quint64(static_cast<unsigned char>(c));
        h *= 0x100000001b3ull;
    }
    return h;
}

// Every row of the table with every field as text (a date field in full), and the cursor.
QString dumpTable(Table& t)
{
    QString out;
    for (int r = 0; r < t.RecordCount(); ++r) {
        for (int f = 0; f < t.FieldCount(); ++f) {
            const QVariant v = t.ValueAt(r, f);
            out += (f ? QStringLiteral("|") : QString()) +
                   (v.canConvert<DateTime>() && t.Fields(f).DataType() == FieldType::DateTime
                        ? FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), v.value<DateTime>())
                        : v.toString());
        }
        out += QLatin1Char('\n');
    }
    return out + QStringLiteral("at %1\n").arg(t.RecNo());
}

QString dumpRefusals(const QList<ImportRefusal>& refused)
{
    QString out;
    for (const ImportRefusal& r : refused)
        out += QStringLiteral("%1 [%2] %3\n").arg(r.line).arg(r.text, r.reason);
    return out;
}

GameShape shapeWith(void (*change)(GameShape&))
{
    GameShape s = lotto649();
    change(s);
    return s;
}

// The games the cases run in: every kind of number and bonus the readers tell apart.
struct Game {
    const char* name;
    GameShape shape;
    bool integerDates = false;
};

const std::vector<Game>& games()
{
    static const std::vector<Game> all = {
        {"6 of 49", lotto649()},
        {"two bonus", shapeWith([](GameShape& s) { s.Bonus = 2; s.BonusFieldName = QStringLiteral("B1"); })},
        {"no bonus", shapeWith([](GameShape& s) { s.Bonus = 0; s.BonusFieldName.clear(); })},
        {"powerball", powerball()},
        {"cards", shapeWith([](GameShape& s) { s.BonusCard = true; })},
        {"up to 100", shapeWith([](GameShape& s) { s.MaxNumber = 100; s.NumsDrawn = 5; s.Selection = 5; })},
        {"unsorted", shapeWith([](GameShape& s) { s.Unsorted = true; })},
        {"digits", pick3()},
        {"three a day", [] { GameShape s = pick3(); s.DrawsPerDay = 3; return s; }()},
        {"twice a day", shapeWith([](GameShape& s) { s.DrawsPerDay = 2; })},
        {"day numbers", lotto649(), true},
    };
    return all;
}

std::unique_ptr<Table> tableOf(const Game& g)
{
    if (!g.integerDates)
        return drawsTable(g.shape);
    auto t = std::make_unique<Table>();
    t->AddFieldDef(QStringLiteral("DATE"), FieldType::Integer);
    t->AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 17);
    t->AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t->AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t->CreateDataSet();
    t->SetIndexName(QStringLiteral("DDATE"));
    return t;
}

// A few draws stored before the lines come, on days the lines also give.
void storeSome(Table& t, const Game& g, std::mt19937& rng)
{
    const GameShape& s = g.shape;
    QString numbers;
    for (int i = 0; i < s.NumsDrawn; ++i)
        numbers += (i ? QStringLiteral(",") : QString()) + NumberText(s.IsP34Type ? i : i + 1, s);
    TableBatch batch(t);
    for (int n = int(rng() % 4), day = 0; n > 0; --n) {
        day += 1 + int(rng() % 6);
        batch.AddRow();
        const DateTime d = date(2005, 1, 1).addDays(day);
        if (g.integerDates)
            batch.SetInteger(0, d.dayNumber());
        else
            batch.SetDateTime(0, d);
        batch.SetText(1, numbers);
        for (int f = 2; f < t.FieldCount(); ++f)
            batch.SetText(f, s.BonusCard ? QStringLiteral("KH") : QStringLiteral("09"));
    }
    batch.Commit();
}

template <size_t N> const char* pick(std::mt19937& rng, const char* const (&from)[N]) { return from[rng() % N]; }

// Numbers of a draw as people and servers write them: mostly right, sometimes one too few or too many, out of
// range, repeated, with letters, run together.
QString numbersField(const GameShape& s, std::mt19937& rng, const char* separators)
{
    const int count = s.NumsDrawn + int(rng() % 12 == 0) - int(rng() % 12 == 0) + int(rng() % 20 == 0);
    const int lo = s.IsP34Type ? 0 : s.MinValue, hi = s.IsP34Type ? 9 : s.MaxNumber;
    QString out;
    const QString sep = QString::fromLatin1(separators).mid(int(rng() % qstrlen(separators)), 1);
    const bool together = rng() % 10 == 0;
    std::vector<int> pool;
    for (int v = lo; v <= hi; ++v)
        pool.push_back(v);
    std::shuffle(pool.begin(), pool.end(), rng);
    for (int i = 0; i < count; ++i) {
        int v = s.IsP34Type ? lo + int(rng() % unsigned(hi - lo + 1)) : pool[size_t(i) % pool.size()];
        if (i > 0 && rng() % 60 == 0)
            v = pool[0];   // a repeat
        if (rng() % 60 == 0)
            v = hi + 1 + int(rng() % 3);
        QString text = together ? QStringLiteral("%1").arg(v, s.IsP34Type ? 1 : 2, 10, QLatin1Char('0'))
                                : QString::number(v);
        if (rng() % 80 == 0)
            text = QString::fromLatin1(pick(rng, {"x", "KH", "7a", "00", "100", "010", ""}));
        out += (i && !together ? sep : QString()) + text;
    }
    return out;
}

// A bonus value: mostly one the game takes, else one of the texts that are not.
QString bonusValue(const GameShape& s, std::mt19937& rng)
{
    if (rng() % 3) {
        if (s.BonusCard)
            return QString::fromLatin1(pick(rng, {"10H", "kh", "7D", "AS", "qc"}));
        const int hi = s.BonusIsPB ? s.PBMaxVal : s.IsP34Type ? 9 : s.MaxNumber;
        return QString::number(1 + int(rng() % unsigned(hi)));
    }
    return QString::fromLatin1(pick(rng, {"7", "07", "9", "26", "27", "42", "49", "50", "0", "009", "10H", "kh", "1X",
                                          "KS ", "x", "", " 5", "100", "3"}));
}

struct Outcome {
    QString name;
    QString dump;
};

// Compares the digest of every case with the one recorded. When any differs, everything the cases gave is written
// to the test output folder, to be compared with the same file written by the code before the change.
void expectDigests(const char* test, const std::vector<Outcome>& outcomes, const std::vector<quint64>& expected)
{
    QString all, dumps;
    bool same = outcomes.size() == expected.size();
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const quint64 d = digestOf(outcomes[i].dump);
        same = same && d == expected[i];
        all += QStringLiteral("0x%1ull,%2").arg(d, 16, 16, QLatin1Char('0')).arg(i % 4 == 3 ? '\n' : ' ');
        dumps += QStringLiteral("==== %1\n%2").arg(outcomes[i].name, outcomes[i].dump);
    }
    if (same)
        return;
    const QString path = TestEnv::outputFolder() + QStringLiteral("draw-lines-%1.txt").arg(QLatin1String(test));
    writeBytes(path, dumps.toUtf8());
    ADD_FAILURE() << "what the cases gave moved; all of it is in " << path.toStdString() << "\ndigests now:\n"
                  << all.toStdString();
    for (size_t i = 0; i < std::min(outcomes.size(), expected.size()); ++i) {
        EXPECT_EQ(digestOf(outcomes[i].dump), expected[i])
            << outcomes[i].name.toStdString() << "\n" << outcomes[i].dump.left(2000).toStdString();
    }
}

class DrawLinesUnchanged : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
        CombTextChanged = true;
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }

    QString messages() const
    {
        QString out;
        for (const ScriptedPrompt::Message& m : prompt.messages())
            out += QStringLiteral("message %1|%2|%3\n").arg(int(m.kind)).arg(m.caption, m.text);
        return out.replace(AppFolder(), QStringLiteral("<app>/")) + QStringLiteral("asked %1\n").arg(prompt.askedTexts().join('|'));
    }

    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    QTemporaryDir dir;
    FormatSettings saved_;
};

}   // namespace

// A server's lines: day serials with and without a draw slot, positional fields, every line end, Overwrite on and
// off over draws already stored.
TEST_F(DrawLinesUnchanged, ServerDraws)
{
    std::mt19937 rng(2024);
    std::vector<Outcome> outcomes;
    for (const Game& g : games()) {
        for (int round = 0; round < 6; ++round) {
            auto t = tableOf(g);
            storeSome(*t, g, rng);
            QString text = round == 3 ? QStringLiteral("\uFEFF") : QString();
            for (int line = 0; line < 50; ++line) {
                QString dateText = QString::number(date(2005, 1, 1).dayNumber() + int(rng() % 30));
                if (g.shape.DrawsPerDay > 1 && rng() % 2)
                    dateText += QString::fromLatin1(pick(rng, {".000694", ",000694", ".0014", ".0007"}));
                if (rng() % 12 == 0)
                    dateText = QString::fromLatin1(pick(rng, {"", "x", "1e12", "-5", "73051", " 38353 ", "2005-01-03",
                                                              "38360.5", "38361.000694", "38362 "}));
                QString fields = dateText;
                const int count = rng() % 10 ? 2 + int(rng() % 3) : int(rng() % 2);
                for (int f = 1; f <= count; ++f) {
                    fields += QLatin1Char(';');
                    if (f == 1)
                        fields += rng() % 15 == 0 ? QString() : numbersField(g.shape, rng, ",, |");
                    else
                        fields += bonusValue(g.shape, rng);
                }
                if (rng() % 30 == 0)
                    fields = rng() % 2 ? QString() : QStringLiteral("  ");
                if (rng() % 200 == 0)
                    fields = QString(5000, QLatin1Char('7'));
                text += fields + QString::fromLatin1(pick(rng, {"\n", "\r\n", "\r"}));
            }
            const bool overwrite = rng() % 2;
            const ServerDrawsResult r = MergeServerDraws(*t, g.shape, text, overwrite);
            QString dump = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 [%8]\n")
                               .arg(r.inserted)
                               .arg(r.overwritten)
                               .arg(r.skipped)
                               .arg(r.refusedCount)
                               .arg(r.cancelled)
                               .arg(r.failed)
                               .arg(r.rangeCancelled)
                               .arg(r.error);
            dump += dumpRefusals(r.refused) + dumpTable(*t);
            outcomes.push_back({QStringLiteral("%1, round %2").arg(QLatin1String(g.name)).arg(round), dump});
        }
    }
    expectDigests("ServerDraws", outcomes,
                  {
                      0x308473f270b34eeaull, 0xd8388fc0c333a3f7ull, 0x3ecd5dc8c1480ae7ull, 0xb5a10dcd9f0ef8c7ull,
                      0x1053d347cf62ba2full, 0xfdb81ed7c375bf5cull, 0x453039b4c733679full, 0x9bf94524590f0679ull,
                      0xbf9d3ba386d6f19aull, 0x4b91a4f97dac86b8ull, 0x967abdbcba14e11cull, 0x44ea4b359ab2d068ull,
                      0x6254256428f174acull, 0xef932c40e0696db5ull, 0xd11ec0b0f83cfb71ull, 0x33d5e85336d7cfb0ull,
                      0x89ae63682f17b446ull, 0xc2daf390df2ac035ull, 0xa4161a15e3da7eedull, 0x458e922df39d36e0ull,
                      0xe5726b64054efb87ull, 0xaa1d6749507f97fdull, 0x958dcc40689d670dull, 0x0c0d588567ba30ecull,
                      0x9d35f78f6d15f25eull, 0x2a896f13485664f7ull, 0x93c76c8f55bb8946ull, 0x8e66249a0bf42297ull,
                      0x362c5c5baf921e00ull, 0x098ddbe8ae8b0082ull, 0x79dd6c753102f5e8ull, 0x4e74fca00ebffc0full,
                      0x40e41d6b0588fb06ull, 0x7483aa8f0918f1c2ull, 0x72719e255d6fc83bull, 0x68a54f78762c535eull,
                      0x998b5a899e09cfc3ull, 0x33d9e7f0b1c14218ull, 0x4e4155c376d0de45ull, 0x839ae6afe5c9ac21ull,
                      0x713dc9b71d48fa25ull, 0x4358303c2e996798ull, 0x12033c836ea974aeull, 0xf6330fbeb5bd1175ull,
                      0xf1869dc7f108d531ull, 0x65a4a9b92f27caedull, 0x66eb844115a650b4ull, 0xefc34c64b187ccacull,
                      0x95c39d19360df788ull, 0x11dacb60694be38cull, 0xec30dc46b37dc510ull, 0x5aa2c5dce51553b9ull,
                      0xa90d5b7467170358ull, 0x3be90c8c03e1ffc8ull, 0x783ab0014546b001ull, 0xc8cf296143196ca9ull,
                      0x76c692ce121abf26ull, 0xa0809d555e0bc6deull, 0x24326329038ed3c3ull, 0xceefca842b123aadull,
                      0xab6a84028d4ee6aeull, 0xc661ad4eba1035f8ull, 0x135079ad853ec55full, 0x2d44682ddc540e0cull,
                      0xaa2e6ff9f58d6afeull, 0x43ffc6bccd8f362full
                  });
}

// The clipboard window's draw lines: dates in the written and in the game's own format, with and without the
// draw of the day, three blanks, a tab or a blank after the date, bonus values apart or among the numbers.
TEST_F(DrawLinesUnchanged, ClipboardDrawLines)
{
    std::mt19937 rng(77);
    const char* const formats[] = {"mm/dd/yyyy", "mm/dd/yy", "dd-mmm-yy", "yyyy-mm-dd", "d/m/yyyy"};
    std::vector<Outcome> outcomes;
    for (const Game& g : games()) {
        if (g.integerDates)
            continue;   // the clipboard's draws table is the open game's, whose dates are dates
        for (int round = 0; round < 6; ++round) {
            ClipboardGame game;
            game.shape = g.shape;
            game.drawDateFormat = QString::fromLatin1(formats[rng() % std::size(formats)]);
            auto t = tableOf(g);
            storeSome(*t, g, rng);
            QStringList lines;
            for (int line = 0; line < 40; ++line) {
                const DateTime day = date(2005, 1, 1).addDays(int(rng() % 60)).addMinutes(
                    g.shape.DrawsPerDay > 1 ? int(rng() % unsigned(g.shape.DrawsPerDay + 1)) : 0);
                QString format = rng() % 3 ? FourDigitYears(game.drawDateFormat) : game.drawDateFormat;
                if (g.shape.DrawsPerDay > 1 && rng() % 4)
                    format += QStringLiteral(" hh:nn");
                QString dateText = FormatDateTime(format, day);
                if (rng() % 15 == 0)
                    dateText = QString::fromLatin1(pick(rng, {"13/45/2005", "01/03", "", "x", "12/31/1899"}));
                const char* style = pick(rng, {"   ", "   ", "   ", "\t", " "});
                QString text = dateText + QLatin1String(style) + numbersField(g.shape, rng, ", -");
                if (style == std::string("   ")) {
                    for (int b = int(rng() % 3); b > 0; --b)
                        text += QStringLiteral("   ") + bonusValue(g.shape, rng);
                } else if (rng() % 2) {
                    text += QLatin1Char(' ') + bonusValue(g.shape, rng);
                }
                if (rng() % 25 == 0)
                    text = rng() % 2 ? QString() : QStringLiteral("   ");
                if (rng() % 6 == 0)
                    text = QStringLiteral("  ") + text + QLatin1Char(' ');
                lines << text;
            }
            prompt.clear();
            launcher.documents.clear();
            CombTextChanged = true;
            prompt.expectAsk(QStringLiteral("Continue?"), mbYes);
            const ClipboardResult r = TextToDraws(t.get(), lines, game);
            QString dump = QStringLiteral("%1 %2 %3 [%4] [%5] %6\n")
                               .arg(r.replaced)
                               .arg(r.stored)
                               .arg(r.before)
                               .arg(QString(r.rejectsFile).replace(AppFolder(), QStringLiteral("<app>/")), r.error)
                               .arg(CombTextChanged);
            dump += r.refused.join(QLatin1Char('\n')) + QLatin1Char('\n') + messages() + dumpTable(*t);
            dump += QStringLiteral("opened %1\n").arg(launcher.documents.size());
            outcomes.push_back({QStringLiteral("%1, round %2").arg(QLatin1String(g.name)).arg(round), dump});
        }
    }
    expectDigests("ClipboardDrawLines", outcomes,
                  {
                      0x9445fbe3d54b4c46ull, 0x20a741177f0ba8afull, 0x4fa63efaa369da1cull, 0x92ee09edb1d2f23eull,
                      0xa210f1b981bd52c3ull, 0x9d5a04eb18fe4c27ull, 0x7f0bc27fa79839bbull, 0x755d065a4e7ceeacull,
                      0xf0f0efa9d81ac695ull, 0x88fb396b73186e1aull, 0x10e78940d544ec66ull, 0x160c465d38f5d837ull,
                      0xf26d8f89d7b1ba35ull, 0x8bcf3bf74204690eull, 0xf2dbef34b249f3aeull, 0x539bb4845ab722b7ull,
                      0x6b180e65cca0df75ull, 0x131de816f47d33c9ull, 0x3710678d5f19657full, 0x450e0d788e84703dull,
                      0x364390bce06e217dull, 0x72d8275b69f3392eull, 0xa2a060c843ca057full, 0x5a874fd9eaab995eull,
                      0x762924732019b945ull, 0x3db815f6fb931a51ull, 0xd4f93fac1b305569ull, 0xedf448298340d5cdull,
                      0xb63dec7a14afd80eull, 0x4c8099b85d3cac99ull, 0x7b3ba48ef097ace2ull, 0x74e416a3f172f582ull,
                      0x14bb8997fa54b57eull, 0xe50cde008571b8edull, 0x9fbc9dd779215917ull, 0x4b9a80ea18a327d9ull,
                      0xa96910059dc79b2eull, 0x326fd4f83019ace2ull, 0x0a5e527e45ca3349ull, 0xa9d42c678249882cull,
                      0xfcd2fb29099ef788ull, 0x2b20ab731f11c3a4ull, 0xe7fe385d164bb2f0ull, 0x1fd5c451096d1811ull,
                      0x96ebeb54643ea444ull, 0xe9d88989941deabdull, 0x7e9ad96705a79ab0ull, 0x008efff91a0beec4ull,
                      0x81022ce8fe7e5476ull, 0xaed8f52103e7d2b4ull, 0x8c09e32a12ae460cull, 0xc51e3ab1f95b28a0ull,
                      0x6f74e541c9e7a867ull, 0x9133ec5af90bd330ull, 0x82af546484d81299ull, 0xe583b704e04e1f93ull,
                      0x2c5b2f40a9b497bdull, 0x318c5e53c5fc0123ull, 0xe482905b2e767df6ull, 0xef760d5a38da39daull
                  });
}

// The clipboard window's combination lines, and the stored systems' lines that go the same way.
TEST_F(DrawLinesUnchanged, ClipboardCombinationLines)
{
    std::mt19937 rng(5);
    std::vector<Outcome> outcomes;
    for (const Game& g : games()) {
        if (g.integerDates)
            continue;
        for (int round = 0; round < 4; ++round) {
            GameShape s = g.shape;
            s.Selection = s.NumsDrawn;
            if (s.BonusIsPB)
                s.PBMaxVal = 42;
            ClipboardGame game;
            game.shape = s;
            game.prepareTable = [](Table&) { return false; };
            game.pbPool = TSmallIntArray{9, 11, 3};
            game.pbAlter = 1 + int(rng() % 2);
            if (round == 3)
                game.combinationSize = s.Selection + 1;   // a multi-system's size
            const int k = game.combinationSize > 0 ? game.combinationSize : s.Selection;
            Table t;
            t.AddFieldDef("COMBS", FieldType::String, 3 * k - 1);
            t.AddFieldDef("B", FieldType::String, 2);
            t.AddFieldDef("HIT", FieldType::String, 4);
            t.AddFieldDef("ROW", FieldType::Integer);
            t.AddIndex("ROW", "ROW", ixPrimary | ixUnique);
            t.CreateDataSet();
            t.SetIndexName("ROW");
            QStringList lines;
            for (int line = 0; line < 40; ++line) {
                GameShape wide = s;
                wide.NumsDrawn = k;
                QString text = numbersField(wide, rng, ", ;");
                if (rng() % 3 == 0)
                    text += QStringLiteral("   ") + bonusValue(g.shape, rng);
                if (rng() % 25 == 0)
                    text = QStringLiteral("  ");
                lines << text;
            }
            prompt.clear();
            launcher.documents.clear();
            CombTextChanged = true;
            const ClipboardResult r = TextToCombinations(&t, lines, game);
            QString dump = QStringLiteral("%1 %2 [%3] [%4]\n")
                               .arg(r.replaced)
                               .arg(r.stored)
                               .arg(QString(r.rejectsFile).replace(AppFolder(), QStringLiteral("<app>/")), r.error);
            dump += r.refused.join(QLatin1Char('\n')) + QLatin1Char('\n') + messages() + dumpTable(t);
            outcomes.push_back({QStringLiteral("%1, round %2").arg(QLatin1String(g.name)).arg(round), dump});
        }
    }
    expectDigests("ClipboardCombinationLines", outcomes,
                  {
                      0x18a54ab0129f809eull, 0x38b54a80b0951518ull, 0x75260e20e4247ae6ull, 0xb87ac37fb1cd43ddull,
                      0x9286452878b112feull, 0x595a110863124418ull, 0xd8ba9a13367309f3ull, 0x4b9ea568683af50bull,
                      0x74dc1ce4637982bfull, 0x40da2547cc49694full, 0x895ac2615c85aa89ull, 0x5cd40efd76bcf92dull,
                      0x7f37df0c3056360aull, 0x1c47ab8aa479c771ull, 0xe510a4b77fcb240cull, 0x7a97b01b71ab12ebull,
                      0xba30cfe2049569f7ull, 0xac78e5fb8dc68ab3ull, 0x1310b0abe6baff3eull, 0x05f38789d2d777f7ull,
                      0xd105345f47be1ed3ull, 0xf30f8d0827a20274ull, 0x8476fe941e18906eull, 0x5170053fed0a8723ull,
                      0x5de9dc3eb7eae209ull, 0x78aa60b2ff6db727ull, 0x1e605de27100986bull, 0x265b83b922d21355ull,
                      0x2d641b30c32862deull, 0xbbc729878869c153ull, 0x325c1188255ad84cull, 0xeb8448cf96aa8849ull,
                      0x52a66f8eb8c16a84ull, 0x26d47246f7e75d1cull, 0xde1f34c5def44dfaull, 0xbfbaf622317696adull,
                      0x1f1282ad465cbd3bull, 0x6a1867fd344ed408ull, 0x11cb757296a1af8aull, 0xd0b64dc3dbe04fa5ull
                  });
}

// A file of the user's, read by every delimiter, date format and Overwrite setting over draws already stored:
// the import's own comparisons check its readings against each other; this checks them against what they gave.
TEST_F(DrawLinesUnchanged, DrawImport)
{
    std::mt19937 rng(31);
    struct Format {
        const char* delimiter;
        const char* date;
    };
    const Format formats[] = {{",", "mm/dd/yyyy"}, {";", "dd-mmm-yyyy"}, {"tab", "yyyy/mm/dd"}, {",", ""},
                              {"-", "dd-mm-yyyy"}, {",", "mmmm d, yyyy"}, {" ", "mm/dd/yyyy"}};
    std::vector<Outcome> outcomes;
    for (const Game& g : games()) {
        for (int round = 0; round < 5; ++round) {
            const Format& f = formats[rng() % std::size(formats)];
            const QChar d = ImportDelimiter(QString::fromLatin1(f.delimiter));
            auto t = tableOf(g);
            storeSome(*t, g, rng);
            QByteArray text;
            for (int line = 0; line < 50; ++line) {
                const DateTime day = date(2005, 1, 1).addDays(int(rng() % 30));
                QString dateText = *f.date ? FormatDateTime(QString::fromLatin1(f.date), day) : QString::number(day.dayNumber());
                if (rng() % 10 == 0)
                    dateText = QLatin1Char('"') + dateText + QLatin1Char('"');
                if (rng() % 20 == 0)
                    dateText = QString::fromLatin1(pick(rng, {"", "x", "13/45/2005", "-5"}));
                QString fields = dateText;
                const QString numbers = numbersField(g.shape, rng, rng() % 4 ? "," : ", |");
                if (rng() % 5 == 0 && d != QLatin1Char(','))
                    fields += d + numbers;
                else
                    for (const QString& n : numbers.split(QLatin1Char(',')))
                        fields += d + n;
                for (int b = int(rng() % 3); b > 0; --b)
                    fields += d + bonusValue(g.shape, rng);
                if (rng() % 200 == 0)
                    fields = QString();   // stops the import
                text += fields.toLatin1() + pick(rng, {"\n", "\r\n", "\r"});
            }
            prompt.clear();
            DrawImportOptions o;
            o.delimiterText = QString::fromLatin1(f.delimiter);
            o.dateFormat = QString::fromLatin1(f.date);
            o.overwrite = rng() % 2;
            const QString file = dir.filePath(QStringLiteral("draws.txt"));
            writeBytes(file, text);
            // A table that starts empty asks about a date given twice: Yes once, then No.
            prompt.expectAsk(QStringLiteral("Continue ?"), mbYes).expectAsk(QStringLiteral("Continue ?"), mbNo);
            const DrawImportResult r = DrawImport(*t, g.shape, o).run(file);
            const QString told = messages();
            while (!prompt.allUsed())
                Prompt().ask(MsgKind::Error, QString(), QStringLiteral("Continue ?"), mbYesNo, mbYes);
            QString dump = QStringLiteral("%1 %2 %3 %4 %5 %6 [%7] [%8]\n")
                               .arg(int(r.end))
                               .arg(r.inserted)
                               .arg(r.overwritten)
                               .arg(r.skipped)
                               .arg(r.postError)
                               .arg(r.stopLine)
                               .arg(r.error, r.infoText);
            dump += dumpRefusals(r.refused) + told + dumpTable(*t);
            outcomes.push_back({QStringLiteral("%1, round %2").arg(QLatin1String(g.name)).arg(round), dump});
        }
    }
    expectDigests("DrawImport", outcomes,
                  {
                      0x64aaf8b8d048ce78ull, 0x575c697b03087a88ull, 0xc523fbb2a903ade0ull, 0xef001627944eb2f1ull,
                      0x971c51d3d4b468cbull, 0xad763286376993a0ull, 0xecd3704409f8cb76ull, 0x7be6d4c3749068ecull,
                      0xbbd898d76c457db8ull, 0xc5b6fc467b04f8f1ull, 0x5e30bf24c5e1c549ull, 0x53cd2a89ced9cc74ull,
                      0xacb760c1c2e1eb2bull, 0x5e29045699e69e08ull, 0xd12701eea39625aaull, 0x4d3f6cbc7d0cf806ull,
                      0x99fd10d018065375ull, 0xfd868bdb10bf6a56ull, 0xe132156a5c7b5fbdull, 0x1902e0ff89530531ull,
                      0x41383689b062d930ull, 0x65550fdcf246cb85ull, 0x4df1013bc40e38d2ull, 0x4ec541df859563a7ull,
                      0x2c5a3a8b9988aaa8ull, 0xbfd05fc3766abe12ull, 0x55dabda0c94a63ddull, 0x3d67583d477b290dull,
                      0x2a9005dad4b04cf6ull, 0xa58cc9501e69f51aull, 0x1fa1bf0c3da63e15ull, 0x9b25d51e5bbc1409ull,
                      0xcf8bb986e6843abdull, 0x591ef994dcf33005ull, 0xbd7935147345c2b1ull, 0x1152887127a414c2ull,
                      0xc4880c0fbd2b1b42ull, 0xc62c96a61f70ccc8ull, 0xa367272265f3847aull, 0xbad8a446eefee8fdull,
                      0xd3d8447ccd4e58cdull, 0x8c84f689c07275b0ull, 0x6ab2aceabf23f204ull, 0x374c41b53524939cull,
                      0x32bee7e27b892f7aull, 0x28f0f52d5ee7fda2ull, 0xfff00a941b3e264aull, 0x156490b1cdcb3fabull,
                      0xe54347a25c6ccefcull, 0x8f8da5ca1f36e6d1ull, 0x13f2a7c9549aa3d1ull, 0x9a7b5f98a97d8772ull,
                      0x1a6cb5d637430369ull, 0xa30f0586907aaa69ull, 0x766c8d8012bc20cdull
                  });
}
