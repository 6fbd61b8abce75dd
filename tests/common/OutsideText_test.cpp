#include "common/OutsideText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What every reader of outside text gets: the same decoding and the same lines, whatever wrote the file.
TEST(OutsideText, DecodingAndLines)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const QString eAcute = QString(QChar(0xE9));
    const Case cases[] = {
        {"LF", "a;1\nb;2\n", {"a;1", "b;2"}},
        {"CR LF without a last line end", "a;1\r\nb;2", {"a;1", "b;2"}},
        {"old Mac CR", "a;1\rb;2\r", {"a;1", "b;2"}},
        {"mixed ends keep empty lines inside", "a\r\n\nb\r\rc", {"a", "", "b", "", "c"}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "Caf\xC3\xA9;1\r\n", {"Caf" + eAcute + ";1"}},
        {"Latin-1 of an older edition", "Caf\xE9;1\n", {"Caf" + eAcute + ";1"}},
        {"blanks stay", "  a ; 1  \n", {"  a ; 1  "}},
        {"empty", "", {}},
        {"a line end alone", "\r\n", {""}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        EXPECT_EQ(OutsideTextLines(DecodeOutsideText(c.bytes)), c.lines) << c.name;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        QStringList lines;
        QString error;
        ASSERT_TRUE(ReadOutsideLines(path, lines, error)) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    // A decoded text that still starts with its mark (a download handed over as text) loses it too.
    EXPECT_EQ(OutsideTextLines(QString(QChar(0xFEFF)) + "x\n"), QStringList{"x"});
    QStringList lines;
    QString error;
    EXPECT_FALSE(ReadOutsideLines(dir.filePath(QStringLiteral("missing.txt")), lines, error));
    EXPECT_FALSE(error.isEmpty());
}
