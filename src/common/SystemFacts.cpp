/*
 * Gathers a few facts about the computer as text ready to show. The last function reads the two
 * system files and passes their text to functions that look up a key, parse its value and format
 * it. In between, an unknown value travels as -1 for an amount, 0 for a clock or an empty string
 * for a name. Parsing takes text, not paths, so it works on any sample.
 */
#include "common/SystemFacts.h"

#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <cmath>

namespace {
// The value of the first "key : value" line whose key is `key` (blanks around it ignored; case counts: cpuinfo
// has both "processor", a number, and "Processor", a name).
QString valueOf(const QString& text, const QString& key)
{
    // The first match wins, so where a file repeats its keys for each processor, the first
    // processor's values are returned.
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Skips lines without a colon (-1) and lines with nothing before it (0).
        if (colon <= 0)
            continue;
        if (line.left(colon).trimmed().compare(key, Qt::CaseSensitive) == 0)
            return line.mid(colon + 1).trimmed().toString();
    }
    return {};
}

// A meminfo amount ("500000 kB") in bytes; -1 when absent or unreadable.
qint64 bytesOf(const QString& text, const QString& key)
{
    const QStringList parts = valueOf(text, key).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return -1;
    bool ok = false;
    const qint64 amount = parts[0].toLongLong(&ok);
    if (!ok || amount < 0)
        return -1;
    // A number without a unit counts as bytes, and so does one with a unit other than kB or MB.
    if (parts.size() < 2)
        return amount;
    const QString unit = parts[1].toLower();
    if (unit == QLatin1String("kb"))
        return amount * 1024;
    if (unit == QLatin1String("mb"))
        return amount * 1024 * 1024;
    return amount;
}

// An unknown amount (-1) is raised to 0 and shows as "0.00". The divisor is 1000 * 1024, so
// "500000 kB", held as 512000000 bytes, shows as "500.00".
QString megabytes(qint64 bytes) { return QString::number(std::max<qint64>(bytes, 0) / 1024000.0, 'f', 2); }
}

MemoryStatus ParseMemInfo(const QString& text)
{
    MemoryStatus s;
    s.totalPhys = bytesOf(text, QStringLiteral("MemTotal"));
    s.availPhys = bytesOf(text, QStringLiteral("MemAvailable"));
    // Tests for below 0, not for 0: a MemAvailable of 0 is a real reading and stays.
    if (s.availPhys < 0)
        s.availPhys = bytesOf(text, QStringLiteral("MemFree"));
    s.totalPageFile = bytesOf(text, QStringLiteral("SwapTotal"));
    s.availPageFile = bytesOf(text, QStringLiteral("SwapFree"));
    return s;
}

QString MemoryStatusText(const MemoryStatus& s)
{
    if (s.totalPhys < 0)
        return {};
    const QString line = QStringLiteral("%1 MB (available %2 MB)");
    return line.arg(megabytes(s.totalPhys), megabytes(s.availPhys)) + QStringLiteral("\r\n") +
           line.arg(megabytes(s.totalPageFile), megabytes(s.availPageFile));
}

double CpuMhzOf(const QString& cpuinfo)
{
    bool ok = false;
    const double mhz = valueOf(cpuinfo, QStringLiteral("cpu MHz")).toDouble(&ok);
    return ok && mhz > 0 && std::isfinite(mhz) ? mhz : 0;
}

QString ProcessorNameOf(const QString& cpuinfo)
{
    QString name;
    // Keys are tried in order of preference, and one that is present with a blank value gives way
    // to the next.
    for (const char* key : {"model name", "Processor", "cpu model", "uarch", "Hardware"}) {
        name = valueOf(cpuinfo, QString::fromLatin1(key));
        if (!name.isEmpty())
            break;
    }
    if (name.isEmpty())
        return {};
    // A clock of 2399.6 adds ", (2400 MHz)"; without a clock the name stands alone.
    if (const double mhz = CpuMhzOf(cpuinfo); mhz > 0)
        name += QStringLiteral(", (%1 MHz)").arg(std::llround(mhz));
    return name.trimmed();
}

QString CpuSpeedText(double mhz)
{
    // Written as a negation so that NaN, for which every comparison is false, also gives the empty
    // text.
    if (!(mhz > 0))
        return {};
    return QString::number(mhz, 'f', 2) + QStringLiteral(" MHz (reported by the system)");
}

QString OsDisplayName(const QString& productName, const QString& kernelType, const QString& kernelVersion)
{
    QString version = (kernelType + QLatin1Char(' ') + kernelVersion).trimmed();
    QString os = productName.trimmed();
    if (os.isEmpty())
        os = kernelType.trimmed();
    // The two are equal when the kernel type had to serve as the name and there is no kernel
    // version; the test then avoids "Linux (Linux)".
    if (!version.isEmpty() && version != os)
        os += QStringLiteral(" (") + version + QLatin1Char(')');
    const qsizetype at = os.indexOf(QStringLiteral("MICROSOFT"), 0, Qt::CaseInsensitive);
    // 9 is the length of the word searched for; the trim below drops the blank left behind when it
    // opened the name.
    if (at >= 0)
        os.remove(at, 9);
    return os.trimmed();
}

QString ReadSystemText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // /proc files report no size: read to the end, within reason.
    return QString::fromLatin1(f.read(1 << 20));
}

SystemFacts CollectSystemFacts(const QString& meminfoPath, const QString& cpuinfoPath)
{
    SystemFacts facts;
    facts.computerName = QSysInfo::machineHostName();
    facts.os = OsDisplayName(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
    facts.memory = MemoryStatusText(ParseMemInfo(ReadSystemText(meminfoPath)));
    // Read once and used twice, so the name and the speed come from the same reading.
    const QString cpuinfo = ReadSystemText(cpuinfoPath);
    facts.processor = ProcessorNameOf(cpuinfo);
    facts.cpuSpeed = CpuSpeedText(CpuMhzOf(cpuinfo));
    return facts;
}
