#pragma once
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"

#include <QString>

struct TGame;

// The program-wide options of section `Settings`, as the main window reads them at start and writes them at
// every close. Until the main window binds its menu items to it, this object is where those values live.
// Member initialisers are the stored defaults.
struct ProgramSettings {
    // Always read.
    bool SaveOnExit = true;
    int PrintLines = 61;            // lines per printed page, clamped to PrintLinesMin..PrintLinesMax
    bool MulPrintLines = true;

    // Read only when SaveOnExit was set at the last close.
    bool StatusBar = true;
    bool ToolBar = true;
    bool PopUpHints = true;
    bool NoBackground = false;
    bool Gradient = true;
    bool CircledPie = true;
    bool ContFeed = false;
    bool FormSizePos = false;
    bool EuroDate = false;
    bool LongDatePicker = false;
    bool FlatNumPanels = true;
    bool FlatToolBars = true;
    bool HotTrack = true;
    bool TabsOnTop = false;
    bool UseFixedAbbr = true;
    int DrawRefresh = 0;            // 0 ask, 1 always, 2 never refresh the graphs after draws change
    bool PiePerfHitChart = true;
    bool AnyNumPie = false;
    QString Game = QString::fromLatin1(NoGameSelected);

    // Read with SaveOnExit and FormSizePos; the place and size only when not maximized.
    bool FormMaxState = false;
    int FormLeft = 0;               // the caller puts the centred position here before reading
    int FormTop = 0;
    int FormWidth = DefaultFormWidth;
    int FormHeight = DefaultFormHeight;

    // Read with SaveOnExit and EuroDate; its default is the date format in use (the caller's value on entry).
    QString DrawDateFormat = QStringLiteral("mm/dd/yy");

    // Written only (from the open game's value), never read back here.
    int DrawsToAnalyze = 50;

    static constexpr int DefaultFormWidth = 800;
    static constexpr int DefaultFormHeight = 580;
    static constexpr int PrintLinesMin = 30;
    static constexpr int PrintLinesMax = 90;

    // The game to reopen at start: empty when SaveOnExit was off or no game was stored.
    QString GameToReopen() const;
};

// Reads section `Settings` into `s`. On entry `s` holds the state the window was built with (a default
// ProgramSettings with the centred position in FormLeft/FormTop, and the present date format): values that are
// not read keep it. The window's place starts from 800 x 580 at that position whatever is read.
void ReadProgramSettings(const RegSettings& reg, ProgramSettings& s);

// Writes every value of section `Settings` (not DVKInstallDir); runs at every close.
void WriteProgramSettings(RegSettings& reg, const ProgramSettings& s);

// The values read that the game record holds: PrintLines, MulPrintLines, DrawRefresh, FormMaxState, and the
// draw date format when EuroDate is on.
void ApplyProgramSettings(const ProgramSettings& s, TGame& game);
// The values the game record holds for writing: Game, PrintLines, MulPrintLines, DrawRefresh, DrawsToAnalyze
// and the draw date format.
void CaptureProgramSettings(ProgramSettings& s, const TGame& game);

// `DVKInstallDir`: the program folder of the last run; empty means the first run of this edition.
QString ReadDVKInstallDir(const RegSettings& reg);
void WriteDVKInstallDir(RegSettings& reg, const QString& folder);
