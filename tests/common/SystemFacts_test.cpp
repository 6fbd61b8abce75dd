// What the about box says of the computer, read from the text of the system's files.
#include "TestEnv.h"
#include "common/SystemFacts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// MemFree and MemAvailable differ on purpose, so that a parser taking the wrong one gives a wrong
// figure.
const char* const MemInfo = "MemTotal:         500000 kB\n"
                            "MemFree:          100000 kB\n"
                            "MemAvailable:     250000 kB\n"
                            "Buffers:           10240 kB\n"
                            "SwapTotal:       1000000 kB\n"
                            "SwapFree:         750000 kB\n";

// The two processors have different clocks, which shows whose clock is taken.
const char* const CpuInfoX86 = "processor\t: 0\n"
                               "vendor_id\t: GenuineIntel\n"
                               "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n"
                               "cpu MHz\t\t: 1799.512\n"
                               "\n"
                               "processor\t: 1\n"
                               "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n"
                               "cpu MHz\t\t: 3400.000\n";

// An ARM board: "processor" is a number, the name stands under "Hardware", and no clock is given.
const char* const CpuInfoArm = "processor\t: 0\nBogoMIPS\t: 108.00\nFeatures\t: fp asimd\n\nHardware\t: BCM2835\n";
}

TEST(SystemFacts, MemoryInMegabytesOf1024000Bytes)
{
    // A kB here is 1024 bytes, so 500,000 kB are 512,000,000 bytes; divided by 1,024,000 that is
    // 500.00 MB.
    const MemoryStatus s = ParseMemInfo(QString::fromLatin1(MemInfo));
    EXPECT_EQ(s.totalPhys, 512000000);   // 500,000 kB
    EXPECT_EQ(s.availPhys, 256000000);   // MemAvailable, not MemFree
    // The first line is the physical memory and the second the swap: 1,000,000 kB give 1000.00 and
    // 750,000 kB give 750.00.
    EXPECT_EQ(MemoryStatusText(s), QStringLiteral("500.00 MB (available 250.00 MB)\r\n"
                                                  "1000.00 MB (available 750.00 MB)"));

    // An older kernel without MemAvailable: the free memory; no swap at all: nought.
    const MemoryStatus old = ParseMemInfo(QStringLiteral("MemTotal: 1024000 kB\nMemFree: 512000 kB\n"));
    // Missing swap fields keep the second line, with zeros, as long as the physical memory is
    // known.
    EXPECT_EQ(MemoryStatusText(old), QStringLiteral("1024.00 MB (available 512.00 MB)\r\n"
                                                    "0.00 MB (available 0.00 MB)"));
}

TEST(SystemFacts, MissingOrOddTextGivesEmptyValues)
{
    // Covers text without any field, a field whose value is no number, and a field with nothing
    // after its colon.
    for (const char* text : {"", "garbage", "MemTotal: lots kB\n", "MemTotal:\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MemoryStatusText(ParseMemInfo(QString::fromLatin1(text))), QString());
        EXPECT_EQ(ProcessorNameOf(QString::fromLatin1(text)), QString());
        EXPECT_EQ(CpuMhzOf(QString::fromLatin1(text)), 0);
        // A clock of 0 stands for unknown and gives no text, rather than a speed of 0.00 MHz.
        EXPECT_EQ(CpuSpeedText(CpuMhzOf(QString::fromLatin1(text))), QString());
    }
    const QString none = TestEnv::home() + QStringLiteral("no such folder/");
    // Neither file can be opened, which has to end in empty texts just as unreadable contents do.
    const SystemFacts facts = CollectSystemFacts(none + QStringLiteral("meminfo"), none + QStringLiteral("cpuinfo"));
    EXPECT_EQ(facts.memory, QString());
    EXPECT_EQ(facts.processor, QString());
    EXPECT_EQ(facts.cpuSpeed, QString());
    EXPECT_FALSE(facts.os.isEmpty());   // QSysInfo always knows the system
}

TEST(SystemFacts, ProcessorNameAndClock)
{
    const QString x86 = QString::fromLatin1(CpuInfoX86);
    // The clock is rounded to whole MHz behind the name, 1799.512 becoming 1800, while the speed
    // text below keeps two decimals.
    EXPECT_EQ(ProcessorNameOf(x86), QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz, (1800 MHz)"));
    EXPECT_DOUBLE_EQ(CpuMhzOf(x86), 1799.512);   // the first processor's
    EXPECT_EQ(CpuSpeedText(CpuMhzOf(x86)), QStringLiteral("1799.51 MHz (reported by the system)"));
    // Without a clock the bracketed MHz part is left out, and the processor number 0 must not be
    // taken for the name.
    EXPECT_EQ(ProcessorNameOf(QString::fromLatin1(CpuInfoArm)), QStringLiteral("BCM2835"));
}

TEST(SystemFacts, FilesAreReadWhole)
{
    const QString folder = TestEnv::home() + QStringLiteral("proc/");
    // Opening a QFile for writing does not create missing folders, so the folder has to come
    // first.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& [name, text] : {std::pair{"meminfo", MemInfo}, std::pair{"cpuinfo", CpuInfoX86}}) {
        // The file object lives for one pass of the loop; its destructor closes the file and
        // writes out what is buffered before CollectSystemFacts reads it.
        QFile f(folder + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const SystemFacts facts = CollectSystemFacts(folder + QStringLiteral("meminfo"), folder + QStringLiteral("cpuinfo"));
    // Only one end of each text is compared, enough to show that each file reached its own parser;
    // the full wording is checked in the tests above.
    EXPECT_TRUE(facts.memory.startsWith(QStringLiteral("500.00 MB")));
    EXPECT_TRUE(facts.processor.endsWith(QStringLiteral("(1800 MHz)")));
    EXPECT_TRUE(facts.cpuSpeed.startsWith(QStringLiteral("1799.51 MHz")));
}

TEST(SystemFacts, OperatingSystemNameLeavesOutTheMakersName)
{
    // Only the maker's word in front is dropped; the kernel's type and version follow in brackets.
    EXPECT_EQ(OsDisplayName(QStringLiteral("Microsoft Windows 10 Pro"), QStringLiteral("winnt"), QStringLiteral("10.0.19045")),
              QStringLiteral("Windows 10 Pro (winnt 10.0.19045)"));
    // A name without that word stays whole, including the brackets it already has.
    EXPECT_EQ(OsDisplayName(QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("linux"),
                            QStringLiteral("6.1.0-18-amd64")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm) (linux 6.1.0-18-amd64)"));
    // With neither name nor version, the kernel type stands alone, without empty brackets.
    EXPECT_EQ(OsDisplayName(QString(), QStringLiteral("linux"), QString()), QStringLiteral("linux"));
}
