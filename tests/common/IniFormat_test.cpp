#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "common/platform/IniFormat.h"
#include "common/platform/RegSettings.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

void writeText(const QString& file, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariantMap allValues(QSettings& s)
{
    QVariantMap out;
    for (const QString& key : s.allKeys())
        out.insert(key, s.value(key));
    return out;
}

// Keys and values that exercise every escape of names and values: what Qt's own INI format writes, the
// program's format must read alike, and the other way round.
const QVariantMap& trickyValues()
{
    static const QVariantMap values{
        {"plain", "61"},
        {"Settings/Days", "1,4"},
        {"Settings/Spaced", " lead and trail "},
        {"Settings/Semi", "a;b=c"},
        {"Settings/Quote", "say \"hi\" \\ back"},
        {"Settings/At", "@at"},
        {"Settings/AtAt", "@@twice"},
        {"Settings/LooksTyped", "@Variant(text)"},
        {"Settings/Controls", QString("tab\tline\nnul") + QChar(0) + "a" + QChar(1) + "F"},
        {"Settings/Unicode", QString::fromUtf8("Üñï € 𝄞")},
        {"Settings/Empty", ""},
        {"Settings/List", QStringList{"x", " y", "z,w"}},
        {"Lotto%206/Name with space", "6"},
        {"Lotto%206/HP LaserJet/Left", "3"},
        {"General/InSectionGeneral", "g"},
        {QString::fromUtf8("Ünï %/ÿ/Key;="), "k"},
    };
    return values;
}

}   // namespace

TEST(IniFormat, ReadsAndWritesWhatQtsIniFormatDoes)
{
    const QString qtFile = TestEnv::home() + "qt.ini";
    const QString ourFile = TestEnv::home() + "ours.ini";
    {
        QSettings qt(qtFile, QSettings::IniFormat);
        QSettings ours(ourFile, inifile::Format());
        for (auto it = trickyValues().begin(); it != trickyValues().end(); ++it) {
            qt.setValue(it.key(), it.value());
            ours.setValue(it.key(), it.value());
        }
    }
    EXPECT_EQ(readText(ourFile).toStdString(), readText(qtFile).toStdString());

    QSettings qtReadsOurs(ourFile, QSettings::IniFormat);
    QSettings oursReadsQts(qtFile, inifile::Format());
    EXPECT_EQ(allValues(qtReadsOurs), trickyValues());
    EXPECT_EQ(allValues(oursReadsQts), trickyValues());
}

TEST(IniFormat, HandWrittenFilesReadAsQtReadsThem)
{
    // Comments, continuation lines, quoted line breaks, odd escapes, sections written as paths, [General] and
    // [%General], a byte order mark, lines without "=": each file must give what Qt's INI reader gives.
    const QList<QByteArray> files{
        "\xef\xbb\xbf[Settings]\nA=1\n; comment = no\nB = two words  ; trailing comment\nC=\"quoted ; kept\"\n",
        "[Settings\\ImportNum]\nDelimiter=;\nQuote=\"\\\"\"\nx=a\\\nb\n",
        "[general]\nTop=1\n[%General]\nInner=2\n[Lotto%206]\nDays=1, 4 ,5\nBad line\n=empty key\n",
        "[S]\nhex=\\x41\\x42z\\101\\q\nlist=\"a\" , b c ,\"\"\nml=\"one\ntwo\"\r\nw=@@x\nbs=@ByteArray(ab)\nst=@String(s)\n",
        "[S]\nnone=@Invalid()\nkey%20with%U00FC=1\nunclosed=\"abc\n[Broken\nafter=1\n",
    };
    int n = 0;
    for (const QByteArray& text : files) {
        const QString file = TestEnv::home() + QString("hand%1.ini").arg(n++);
        writeText(file, text);
        QSettings qt(file, QSettings::IniFormat);
        QSettings ours(file, inifile::Format());
        EXPECT_EQ(allValues(ours), allValues(qt)) << text.constData();
    }
}

TEST(IniFormat, TypedValuesNeverReachQtsDecoder)
{
    // A list claiming 2^31 elements: Qt's own reader reserves tens of gigabytes for it.
    const QString file = TestEnv::home() + "hostile.ini";
    const QByteArray huge = "@Variant(\\0\\0\\0\\t\\0\\x7f\\xff\\xff\\xff)";
    writeText(file, "[Settings]\nPrintLines=" + huge + "\nGame=Lotto 6\n[Lotto%206]\nSFDate=@Rect(1 2 3 4)\n");
    {
        RegSettings reg(file);
        EXPECT_EQ(reg.ReadInteger({"Settings"}, "PrintLines", 61), 61);
        EXPECT_EQ(reg.ReadString({"Settings"}, "PrintLines", "def"), "def");
        EXPECT_EQ(reg.ReadString({"Settings"}, "Game", ""), "Lotto 6");
        EXPECT_DOUBLE_EQ(reg.ReadFloat({"Lotto 6"}, "SFDate", 2.5), 2.5);
        reg.WriteString({"Settings"}, "Game", "Pick 3");
        EXPECT_TRUE(reg.sync());
    }
    // Values the program cannot read stay in the file as they stood.
    const QByteArray after = readText(file);
    EXPECT_TRUE(after.contains("PrintLines=" + huge)) << after.constData();
    EXPECT_TRUE(after.contains("SFDate=@Rect(1 2 3 4)")) << after.constData();
    EXPECT_TRUE(after.contains("Game=Pick 3")) << after.constData();

    // One that would not end its line when written back (an open quote, a "\" at its end) is dropped instead of
    // swallowing the lines after it.
    writeText(file, "[S]\nA=@Variant(x)\\ \nB=1\nC=\"@Rect(1 2 3 4)");
    {
        RegSettings reg(file);
        reg.WriteString({"S"}, "E", "3");
    }
    RegSettings reg(file);
    EXPECT_EQ(reg.ReadSection({"S"}), (QStringList{"B", "E"})) << readText(file).constData();
}

TEST(IniFormat, AFailedSaveIsTold)
{
    // A folder that cannot be made (its name is taken by a file) fails the save even for root, like a full disk.
    writeText(TestEnv::home() + "taken", "a file");
    const QString file = TestEnv::home() + "taken/settings.ini";
    ScriptedPrompt prompt;
    {
        RegSettings reg(file);
        reg.WriteInteger({"Settings"}, "PrintLines", 40);
        EXPECT_FALSE(reg.sync());
        EXPECT_FALSE(reg.sync());
    }
    ASSERT_EQ(prompt.messages().size(), 1u) << "told once, also by the destructor";
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    EXPECT_TRUE(prompt.messages()[0].text.contains("could not be saved")) << prompt.messages()[0].text.toStdString();
    EXPECT_TRUE(prompt.messages()[0].text.contains("settings.ini"));

    // Changes written by the destructor alone are checked too.
    prompt.clear();
    {
        RegSettings reg(file);
        reg.WriteInteger({"Settings"}, "PrintLines", 41);
    }
    EXPECT_EQ(prompt.messages().size(), 1u);

    prompt.clear();
    {
        RegSettings reg(TestEnv::home() + "fine.ini");
        reg.WriteInteger({"Settings"}, "PrintLines", 40);
        EXPECT_TRUE(reg.sync());
    }
    EXPECT_TRUE(prompt.messages().empty());
}

TEST(IniFormat, OddCharactersReadBackAsWritten)
{
    // Where Qt's own format loses a character: a byte order mark starting a value, half a surrogate pair.
    const QString file = TestEnv::home() + "odd.ini";
    const QVariantMap values{{"S/Bom", QString(QChar(0xFEFF)) + "x"},
                             {"S/Half", QString(QChar(0xD800)) + "1" + QChar(0xDC00)},
                             {"S/List", QStringList{QString(QChar(0xFEFF)), "b"}}};
    {
        QSettings ours(file, inifile::Format());
        for (auto it = values.begin(); it != values.end(); ++it)
            ours.setValue(it.key(), it.value());
    }
    QSettings ours(file, inifile::Format());
    EXPECT_EQ(allValues(ours), values) << readText(file).constData();
}
