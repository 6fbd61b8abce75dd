// Date texts: reading by a format (the draw import), reading typed or stored texts, and writing by a format.
// The first bytes pick a locale and a moment that must survive DateTimeToText / TextToDateTime, and a time of day
// that must survive the long time format / TextToTime; the rest, "format" LF "text", is read and written.
#include "FuzzSupport.h"

#include "common/DateTime.h"

#include <QLocale>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<FormatSettings>& locales()
{
    static std::vector<FormatSettings> all = [] {
        std::vector<FormatSettings> out{FormatSettings()};
        for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            out.push_back(FormatSettings::fromLocale(l));
        return out;
    }();
    return all;
}

void writeSeeds()
{
    const QString dir = fuzz::seedFolder();
    if (dir.isEmpty())
        return;
    const char* samples[] = {"dd/mm/yyyy\n07/03/2004", "mmm-dd-yy\nMAR-07-04", "hh:nn AM/PM\n12:44 PM",
                             "C\n3/7/2004 1:05:09 PM", "\"Draw\" d.m.yyyy hh:nn:ss.zzz\ndraw 7.3.2004 13:01:02.003",
                             "AMPM h:nn\nPM 12:05", "dddd, mmmm d, yyyy\nSunday, March 7, 2004", "yyyymmddhhnnss\n20040307150409"};
    int n = 0;
    for (const char* s : samples) {
        QByteArray bytes(12, '\0');
        bytes[0] = char(n * 37);
        bytes += s;
        fuzz::writeFile(dir + QStringLiteral("seed%1").arg(n++), bytes);
    }
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    locales();
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    const FormatSettings& fs = locales()[(size_t(data[0]) << 8 | data[1]) % locales().size()];
    qint64 raw;
    std::memcpy(&raw, data + 2, sizeof raw);
    const qint64 span = (DateTime::MaxMs - DateTime::MinMs) / 1000 + 1;
    const qint64 seconds = ((raw % span) + span) % span;   // whole seconds: the long time format shows no more
    const DateTime v = DateTime::fromMs(DateTime::MinMs + seconds * 1000);

    DateTime back;
    if (!TextToDateTime(DateTimeToText(v, fs), back, fs) || back != v)
        fuzz::finding("a date text the program writes did not read back");
    if (!TextToTime(FormatDateTime(fs.longTimeFormat, v.timePart(), fs), back, fs) || back != v.timePart())
        fuzz::finding("a time text did not read back");

    const QString rest = QString::fromUtf8(reinterpret_cast<const char*>(data + 12), qsizetype(size - 12));
    const qsizetype cut = rest.indexOf(QLatin1Char('\n'));
    const QString format = cut < 0 ? rest : rest.left(cut);
    const QString text = cut < 0 ? QString() : rest.mid(cut + 1);
    try {
        const DateTime parsed = ParseDateTimeByFormat(format, text, fs);
        if (!parsed.inRange())
            fuzz::finding("a parsed date outside the years 1 to 9999");
        FormatDateTime(format, parsed, fs);
    } catch (const DateConvertError&) {
    }
    ReadWholeDateTimeByFormat(format, text, back, fs);
    TextToDateTime(text, back, fs);
    TextToTime(text, back, fs);
    FormatDateTime(format, v, fs);
    FourDigitYears(format);
    return 0;
}
