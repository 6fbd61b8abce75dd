#pragma once
#include <QString>

// What the about box tells of the computer. Each value is read from the text of a system file by a plain
// function, so that a missing or odd file gives an empty value and never a wrong one.

// Amounts in bytes; -1 when the text does not give them.
struct MemoryStatus {
    qint64 totalPhys = -1;
    qint64 availPhys = -1;
    qint64 totalPageFile = -1;
    qint64 availPageFile = -1;
};

// The memory of /proc/meminfo's text ("MemTotal:  500000 kB"...): physical memory, and the swap as the page file.
// The available physical memory is MemAvailable, or MemFree on kernels without it.
MemoryStatus ParseMemInfo(const QString& text);
// "%.2f MB (available %.2f MB)" for the physical memory, CR LF, and the same for the page file, every amount in
// bytes divided by 1,024,000; empty when the physical memory is unknown (a missing page file shows "0.00 MB").
QString MemoryStatusText(const MemoryStatus& status);

// The processor's name in /proc/cpuinfo's text (its model name, or what the architecture calls it), followed by
// ", (" + the clock in whole MHz + " MHz)" when the text gives the clock; trimmed; empty when there is no name.
QString ProcessorNameOf(const QString& cpuinfo);
// The clock of the first processor in MHz; 0 when the text gives none.
double CpuMhzOf(const QString& cpuinfo);
// "%.2f MHz (reported by the system)": the clock is read, not measured; empty when unknown.
QString CpuSpeedText(double mhz);

// The operating system's name with its version in brackets ("Debian GNU/Linux 12 (Linux 6.1.0)"); the first
// "MICROSOFT" (in any case) is left out, as the maker's name says nothing the user needs.
QString OsDisplayName(const QString& productName, const QString& kernelType, const QString& kernelVersion);

// The whole text of a system file; empty when it cannot be read.
QString ReadSystemText(const QString& path);

struct SystemFacts {
    QString computerName;
    QString os;
    QString memory;      // MemoryStatusText
    QString processor;   // ProcessorNameOf
    QString cpuSpeed;    // CpuSpeedText
};

// The facts of this computer: its host name and system from QSysInfo, the memory and processor from the two
// files named.
SystemFacts CollectSystemFacts(const QString& meminfoPath = QStringLiteral("/proc/meminfo"),
                               const QString& cpuinfoPath = QStringLiteral("/proc/cpuinfo"));
