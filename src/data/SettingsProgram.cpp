/*
 * Loads and stores the program-wide options in one fixed settings section and copies some of them
 * to and from the TGame record. ReadProgramSettings fills a ProgramSettings, from which
 * GameToReopen picks the game and ApplyProgramSettings sets up the record. In the other direction
 * CaptureProgramSettings takes the record's values before WriteProgramSettings stores the whole
 * set. SaveOnExit governs reading: while it is off, most stored values are ignored.
 */
#include "data/SettingsProgram.h"

#include "common/GameRecord.h"

#include <algorithm>

namespace {
const RegSettings::Section& sec()
{
    // Built on the first call and then shared by the functions below.
    static const RegSettings::Section s = SettingsSection();
    return s;
}
}

// Testing SaveOnExit matters because Game keeps its entry value when ReadProgramSettings returns
// early. NoGameSelected is the text CaptureProgramSettings stores in place of a missing name.
QString ProgramSettings::GameToReopen() const
{
    if (!SaveOnExit || Game.isEmpty() || Game == QLatin1String(NoGameSelected))
        return {};
    return Game;
}

// Works partly on what `s` holds on entry: FormLeft, FormTop and DrawDateFormat serve as their own
// defaults, and members whose group is not read stay as they were.
void ReadProgramSettings(const RegSettings& reg, ProgramSettings& s)
{
    // Reset before the early return, so the window size starts from the defaults even when no
    // stored size is read.
    s.FormWidth = ProgramSettings::DefaultFormWidth;
    s.FormHeight = ProgramSettings::DefaultFormHeight;

    const ProgramSettings defaults;
    s.SaveOnExit = reg.ReadBool(sec(), QStringLiteral("SaveOnExit"), defaults.SaveOnExit);
    // Sizes the pages of every paper listing: out-of-range values are brought into the dialog's range.
    s.PrintLines = std::clamp(reg.ReadInteger(sec(), QStringLiteral("PrintLines"), defaults.PrintLines),
                              ProgramSettings::PrintLinesMin, ProgramSettings::PrintLinesMax);
    s.MulPrintLines = reg.ReadBool(sec(), QStringLiteral("MulPrintLines"), defaults.MulPrintLines);
    // SaveOnExit, PrintLines and MulPrintLines have been read by now and apply either way; what
    // follows is read only when SaveOnExit is on.
    if (!s.SaveOnExit)
        return;

    // With a stored value the stored one wins; without one the default, not the entry state.
    auto readBoolDef = [&](const char* name, bool& v, bool def) { v = reg.ReadBool(sec(), QLatin1String(name), def); };
    readBoolDef("StatusBar", s.StatusBar, defaults.StatusBar);
    readBoolDef("ToolBar", s.ToolBar, defaults.ToolBar);
    readBoolDef("PopUpHints", s.PopUpHints, defaults.PopUpHints);
    readBoolDef("NoBackground", s.NoBackground, defaults.NoBackground);
    readBoolDef("Gradient", s.Gradient, defaults.Gradient);
    readBoolDef("CircledPie", s.CircledPie, defaults.CircledPie);
    readBoolDef("ContFeed", s.ContFeed, defaults.ContFeed);
    readBoolDef("FormSizePos", s.FormSizePos, defaults.FormSizePos);
    // The placement is nested: without FormSizePos neither state nor position is read, and for a
    // maximised window the stored coordinates are left unread.
    if (s.FormSizePos) {
        readBoolDef("FormMaxState", s.FormMaxState, defaults.FormMaxState);
        if (!s.FormMaxState) {
            s.FormLeft = reg.ReadInteger(sec(), QStringLiteral("FormLeft"), s.FormLeft);
            s.FormTop = reg.ReadInteger(sec(), QStringLiteral("FormTop"), s.FormTop);
            s.FormWidth = reg.ReadInteger(sec(), QStringLiteral("FormWidth"), s.FormWidth);
            s.FormHeight = reg.ReadInteger(sec(), QStringLiteral("FormHeight"), s.FormHeight);
        }
    }
    readBoolDef("EuroDate", s.EuroDate, defaults.EuroDate);
    if (s.EuroDate) {
        // A missing or blank format keeps the one held on entry, so DrawDateFormat is never
        // replaced by an empty text.
        const QString format = reg.ReadString(sec(), QStringLiteral("DrawDateFormat"), s.DrawDateFormat).trimmed();
        if (!format.isEmpty())
            s.DrawDateFormat = format;
    }
    readBoolDef("LongDatePicker", s.LongDatePicker, defaults.LongDatePicker);
    readBoolDef("FlatNumPanels", s.FlatNumPanels, defaults.FlatNumPanels);
    readBoolDef("FlatToolBars", s.FlatToolBars, defaults.FlatToolBars);
    readBoolDef("HotTrack", s.HotTrack, defaults.HotTrack);
    readBoolDef("TabsOnTop", s.TabsOnTop, defaults.TabsOnTop);
    readBoolDef("UseFixedAbbr", s.UseFixedAbbr, defaults.UseFixedAbbr);
    s.DrawRefresh = reg.ReadInteger(sec(), QStringLiteral("DrawRefresh"), defaults.DrawRefresh);
    readBoolDef("PiePerfHitChart", s.PiePerfHitChart, defaults.PiePerfHitChart);
    readBoolDef("AnyNumPie", s.AnyNumPie, defaults.AnyNumPie);
    s.Game = reg.ReadString(sec(), QStringLiteral("Game"), defaults.Game);
}

// Stores the full set regardless of SaveOnExit, EuroDate or FormSizePos; those conditions take
// effect on reading. Identifiers must match the ones ReadProgramSettings uses.
void WriteProgramSettings(RegSettings& reg, const ProgramSettings& s)
{
    auto b = [&](const char* name, bool v) { reg.WriteBool(sec(), QLatin1String(name), v); };
    auto i = [&](const char* name, int v) { reg.WriteInteger(sec(), QLatin1String(name), v); };
    b("SaveOnExit", s.SaveOnExit);
    b("StatusBar", s.StatusBar);
    b("ToolBar", s.ToolBar);
    b("PopUpHints", s.PopUpHints);
    b("NoBackground", s.NoBackground);
    b("Gradient", s.Gradient);
    b("CircledPie", s.CircledPie);
    b("ContFeed", s.ContFeed);
    b("FormSizePos", s.FormSizePos);
    b("FormMaxState", s.FormMaxState);
    i("FormLeft", s.FormLeft);
    i("FormTop", s.FormTop);
    i("FormWidth", s.FormWidth);
    i("FormHeight", s.FormHeight);
    b("EuroDate", s.EuroDate);
    reg.WriteString(sec(), QStringLiteral("DrawDateFormat"), s.DrawDateFormat);
    b("LongDatePicker", s.LongDatePicker);
    b("FlatNumPanels", s.FlatNumPanels);
    b("FlatToolBars", s.FlatToolBars);
    b("HotTrack", s.HotTrack);
    b("TabsOnTop", s.TabsOnTop);
    b("UseFixedAbbr", s.UseFixedAbbr);
    i("DrawRefresh", s.DrawRefresh);
    b("PiePerfHitChart", s.PiePerfHitChart);
    b("AnyNumPie", s.AnyNumPie);
    reg.WriteString(sec(), QStringLiteral("Game"), s.Game);
    i("PrintLines", s.PrintLines);
    b("MulPrintLines", s.MulPrintLines);
    i("DrawsToAnalyze", s.DrawsToAnalyze);
}

void ApplyProgramSettings(const ProgramSettings& s, TGame& game)
{
    game.PrintLines = s.PrintLines;
    game.MulPrintLines = s.MulPrintLines;
    game.DrawRefresh = s.DrawRefresh;
    game.FormMaxState = s.FormMaxState;
    // With EuroDate off the record keeps the date format it already has.
    if (s.EuroDate)
        game.DateFormat = s.DrawDateFormat;
}

// Fills only the members the game record holds. SaveOnExit, the display options and the window
// placement, FormMaxState included, must be set by the caller before `s` is written.
void CaptureProgramSettings(ProgramSettings& s, const TGame& game)
{
    // A placeholder is stored for an empty name, which GameToReopen later recognises as nothing to
    // open.
    s.Game = game.GameName.isEmpty() ? QString::fromLatin1(NoGameSelected) : game.GameName;
    s.PrintLines = game.PrintLines;
    s.MulPrintLines = game.MulPrintLines;
    s.DrawRefresh = game.DrawRefresh;
    s.DrawsToAnalyze = game.DrawsToAnalyze;
    s.DrawDateFormat = game.DateFormat;
}

// Gives an empty string when no folder is stored. The value is kept apart from ProgramSettings, so
// WriteProgramSettings does not touch it.
QString ReadDVKInstallDir(const RegSettings& reg)
{
    return reg.ReadString(sec(), QStringLiteral("DVKInstallDir"), QString());
}

void WriteDVKInstallDir(RegSettings& reg, const QString& folder)
{
    reg.WriteString(sec(), QStringLiteral("DVKInstallDir"), folder);
}
