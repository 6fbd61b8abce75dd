// Reading a draw file a line at a time: a file of ASCII read where its bytes lie and a text in memory give the
// same lines, whatever ends them, and stop at the last line that is not blank.
#include "DrawTestTables.h"

#include "data/ImportLines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

using namespace drawlines;

namespace {

template <class Lines> QStringList linesOf(Lines& lines)
{
    QStringList out;
    typename Lines::View line;
    for (int i = 0; i < lines.count(); ++i) {
        if (!lines.next(line))
            return out << QStringLiteral("<ended early>");
        out << QString::fromStdU16String(std::u16string(line.begin(), line.end()));
    }
    return out;
}

// The lines of a text in memory, and of the same bytes as a file (none when the file is not read as ASCII).
struct Read {
    QStringList text;
    QStringList file;
    bool ascii = false;
};

Read readBoth(const QByteArray& bytes)
{
    Read r;
    QString text = QString::fromLatin1(bytes);
    if (text.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
        text = text.mid(3);   // a byte-order mark is the decoding's, not the lines'
    TextLines fromText(reinterpret_cast<const char16_t*>(text.constData()), text.size());
    r.text = linesOf(fromText);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    drawtest::writeBytes(path, bytes);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    FileLines fromFile(file);
    r.ascii = fromFile.scan();
    if (r.ascii) {
        FileLines::View line;
        for (int i = 0; i < fromFile.count(); ++i) {
            if (!fromFile.next(line))
                break;
            r.file << QString::fromLatin1(line.data(), qsizetype(line.size()));
        }
    }
    return r;
}

}   // namespace

TEST(ImportLines, FilesAndTextsGiveTheSameLines)
{
    const QByteArray block = QByteArray(65535, 'x');   // a file is read 64 KiB at a time
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"one line without an end", "a,1", {"a,1"}},
        {"LF, CR LF and CR", "a\nb\r\nc\rd\n", {"a", "b", "c", "d"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"blank lines inside stay", "a\n\n \nb", {"a", "", " ", "b"}},
        {"blank lines at the end go", "a\r\n \r\n\t\\\r\n\x0b\r\n", {"a"}},
        {"only blanks", " \n\\\n", {}},
        {"a byte-order mark is passed over", "\xEF\xBB\xBF" "a\nb", {"a", "b"}},
        {"a CR ending one block and its LF the next", block + "\r\nb", {QString::fromLatin1(block), "b"}},
        {"a line longer than a block", "a\n" + block + block + "\nb", {"a", QString::fromLatin1(block + block), "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = readBoth(c.bytes);
        EXPECT_TRUE(r.ascii);
        EXPECT_EQ(r.text, c.lines);
        EXPECT_EQ(r.file, c.lines);
    }
}

// A byte outside ASCII anywhere has the whole file read as decoded text instead.
TEST(ImportLines, AByteOutsideAsciiLeavesTheFileToTheDecoding)
{
    for (const QByteArray& bytes : {QByteArray("a\n\xE9"), QByteArray(70000, 'x') + "\n\xC3\xA9\n"}) {
        const Read r = readBoth(bytes);
        EXPECT_FALSE(r.ascii);
        EXPECT_FALSE(r.text.isEmpty());
    }
}
