// The settings file (an INI file) as the program reads it at start and when a game is set up: whatever it holds,
// every value read is within the range its reader promises.
#include "FuzzSupport.h"

#include "common/DateTime.h"
#include "common/platform/IniFormat.h"
#include "common/GameRecord.h"
#include "data/ReopenList.h"
#include "data/SettingsGame.h"
#include "data/SettingsProgram.h"

#include <QBuffer>
#include <cstdint>

namespace {

// Does nothing when there is no seed folder, so an ordinary run skips it.
void writeSeeds()
{
    const QString dir = fuzz::seedFolder();
    if (dir.isEmpty())
        return;
    // The blank in the section name is written as %20, so the section matches the name in Game=.
    // One filter date has a point and the other a comma, so both decimal marks are in the seed.
    fuzz::writeFile(dir + "settings.ini",
                    "[Settings]\nSaveOnExit=1\nPrintLines=61\nFormSizePos=1\nFormWidth=800\nEuroDate=1\n"
                    "DrawDateFormat=dd-mmm-yy\nGame=Lotto 6\n\n[Lotto%206]\nDFiltered=0\nDRange=1\nSFDate=38353.5\n"
                    "EFDate=38718,25\nFNoRange=25\nAnyPairNo=4\nDrawsToAnalyze=50\nMatch=3\nRdoMatch=2\n\n"
                    "[FileList]\n0=Lotto 6\n1=Pick 3\nF=-1\n");
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = fuzz::folder() + "settings.ini";
    fuzz::writeFile(file, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The settings format reads back what it wrote, whatever it read first.
    {
        // The comparison starts from the first parsed map, not from the input bytes. Malformed
        // text that reading drops or changes is therefore no finding; only a difference between
        // Write and the second Read is.
        const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
        QBuffer in;
        in.setData(text);
        in.open(QIODevice::ReadOnly);
        QSettings::SettingsMap first;
        inifile::Read(in, first);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        inifile::Write(out, first);
        QBuffer back;
        back.setData(out.data());
        back.open(QIODevice::ReadOnly);
        QSettings::SettingsMap second;
        inifile::Read(back, second);
        if (second != first)
            fuzz::finding("the settings file does not read back as it was written");
    }
    // Opened only after the input is on disk, since the readers below take their values from this
    // file.
    RegSettings reg(file);

    ProgramSettings program;
    ReadProgramSettings(reg, program);
    if (program.PrintLines < ProgramSettings::PrintLinesMin || program.PrintLines > ProgramSettings::PrintLinesMax)
        fuzz::finding("PrintLines out of its range");
    TGame game;
    ApplyProgramSettings(program, game);

    // The fixed name matches the seed's section, so game values are still reached when a mutation
    // damages Game=. The second name is whatever the file gave.
    for (const QString& name : {QStringLiteral("Lotto 6"), program.Game}) {
        // Fresh for each name, so the checks never see a value left from the other game.
        GameSettings s;
        ReadGameFilterAndNumbers(reg, name, s);
        ReadGameAnalysisSettings(reg, name, 6, s);
        if (s.FNoRange < 0 || s.DrawsToAnalyze < 1 || s.AnyPairNo < GameSettings::AnyPairNoMin ||
            s.AnyPairNo > GameSettings::AnyPairNoMax)
            fuzz::finding("a game value out of its range");
        if (!DateTime::tryFromDaySerial(s.SFDate) || !DateTime::tryFromDaySerial(s.EFDate))
            fuzz::finding("a filter date that makes no date");
        // No result is checked here; the calls run so that a crash on values that passed the
        // checks shows up.
        ApplyGameAnalysisSettings(s, game);
        ApplyGameFilterSettings(s, game);
    }
    ReopenList reopen;
    reopen.Load(reg);
    if (reopen.count() > ReopenList::MaxEntries)
        fuzz::finding("more reopen entries than the menu has");
    return 0;
}
