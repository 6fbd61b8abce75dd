/*
 * Checks how the program's own settings are read from and written to the settings file, and how
 * they pass to and from the CurrentGame record. Some values act as gates: SaveOnExit decides
 * whether more than the print values are read, FormSizePos and FormMaxState whether the window's
 * place is, and EuroDate whether the date format is. The tests driven by the table of rows have to
 * keep these gates open, and separate tests close them one at a time. Reading starts from settings
 * the caller has already filled in, so what is not read keeps its earlier value or a fixed
 * default.
 */
#include "common/GameRecord.h"
#include "data/SettingsProgram.h"
#include "SettingsMembers.h"
#include "TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Member = settingstest::Member<ProgramSettings>;
using settingstest::freshIni;
using settingstest::setValue;
using settingstest::valueText;

// Every read value of section Settings: its name, its default, another valid value, and a stored text that
// must read as the default (none for a free text). Values that gate others keep the gates open in the round trip.
struct Row {
    // The name as stored in the section; the test of bad texts also uses it to pick out the two
    // gate rows.
    const char* name;
    Member member;
    QString def;
    // What an empty file gives. For FormLeft and FormTop this is the place set by entryState(),
    // not a fixed number.
    QString other;
    QString bad;
};

// The window's place before the reading. It differs from the stored places used in the tests, so a
// value wrongly read or wrongly skipped shows.
const int CentredLeft = 240;
const int CentredTop = 150;

const std::vector<Row>& rows()
{
    // FormSizePos and EuroDate have "1" as their other value, which opens their gates in the round
    // trip. SaveOnExit, FormMaxState and DrawDateFormat have no row: the first two could close a
    // gate, and the third depends on one.
    static const std::vector<Row> r = {
        {"StatusBar", &ProgramSettings::StatusBar, "1", "0", "yes?"},
        {"ToolBar", &ProgramSettings::ToolBar, "1", "0", "x"},
        {"PopUpHints", &ProgramSettings::PopUpHints, "1", "0", "x"},
        {"NoBackground", &ProgramSettings::NoBackground, "0", "1", "x"},
        {"Gradient", &ProgramSettings::Gradient, "1", "0", "x"},
        {"CircledPie", &ProgramSettings::CircledPie, "1", "0", "x"},
        {"ContFeed", &ProgramSettings::ContFeed, "0", "1", "x"},
        {"FormSizePos", &ProgramSettings::FormSizePos, "0", "1", "x"},
        {"FormLeft", &ProgramSettings::FormLeft, QString::number(CentredLeft), "17", "12px"},
        {"FormTop", &ProgramSettings::FormTop, QString::number(CentredTop), "-3", " "},
        {"FormWidth", &ProgramSettings::FormWidth, "800", "1024", "wide"},
        {"FormHeight", &ProgramSettings::FormHeight, "580", "700", "1.5"},
        {"EuroDate", &ProgramSettings::EuroDate, "0", "1", "x"},
        {"LongDatePicker", &ProgramSettings::LongDatePicker, "0", "1", "x"},
        {"FlatNumPanels", &ProgramSettings::FlatNumPanels, "1", "0", "x"},
        {"FlatToolBars", &ProgramSettings::FlatToolBars, "1", "0", "x"},
        {"HotTrack", &ProgramSettings::HotTrack, "1", "0", "x"},
        {"TabsOnTop", &ProgramSettings::TabsOnTop, "0", "1", "x"},
        {"UseFixedAbbr", &ProgramSettings::UseFixedAbbr, "1", "0", "x"},
        {"DrawRefresh", &ProgramSettings::DrawRefresh, "0", "2", "never"},
        {"PiePerfHitChart", &ProgramSettings::PiePerfHitChart, "1", "0", "x"},
        {"AnyNumPie", &ProgramSettings::AnyNumPie, "0", "1", "x"},
        {"Game", &ProgramSettings::Game, "No Game Selected", "Lotto 6/49, Main", QString()},
        {"PrintLines", &ProgramSettings::PrintLines, "61", "45", "sixty"},
        {"MulPrintLines", &ProgramSettings::MulPrintLines, "1", "0", "x"},
    };
    return r;
}

// Reading leaves FormLeft and FormTop alone when no valid place is stored, so every test sets them
// beforehand, as the caller must.
ProgramSettings entryState()
{
    ProgramSettings s;
    s.FormLeft = CentredLeft;
    s.FormTop = CentredTop;
    return s;
}

TEST(SettingsProgram, EmptyFileReadsEveryDefault)
{
    RegSettings reg(freshIni());
    ProgramSettings s = entryState();
    ReadProgramSettings(reg, s);
    EXPECT_TRUE(s.SaveOnExit);
    EXPECT_EQ(s.DrawDateFormat, QStringLiteral("mm/dd/yy"));
    for (const Row& r : rows())
        EXPECT_EQ(valueText(s, r.member), r.def) << r.name;
    // "No Game Selected" is a text for display, not the name of a game, so there is nothing to
    // reopen.
    EXPECT_TRUE(s.GameToReopen().isEmpty());
}

TEST(SettingsProgram, EveryValueSurvivesWriteAndRead)
{
    const QString file = freshIni();
    ProgramSettings written = entryState();
    for (const Row& r : rows())
        setValue(written, r.member, r.other);
    // This format comes back only because the EuroDate row was set to "1" above.
    written.DrawDateFormat = QStringLiteral("dd-mmm-yy");
    written.DrawsToAnalyze = 75;
    {
        RegSettings reg(file);
        WriteProgramSettings(reg, written);
    }
    RegSettings reg(file);
    ProgramSettings s = entryState();
    ReadProgramSettings(reg, s);
    for (const Row& r : rows())
        EXPECT_EQ(valueText(s, r.member), r.other) << r.name;
    EXPECT_EQ(s.DrawDateFormat, QStringLiteral("dd-mmm-yy"));
    // The slash and the comma must come back as part of the name.
    EXPECT_EQ(s.GameToReopen(), QStringLiteral("Lotto 6/49, Main"));
    // Stored as the registry object stored them: text, Booleans "0"/"1".
    EXPECT_EQ(reg.ReadString(SettingsSection(), QStringLiteral("StatusBar"), {}), QStringLiteral("0"));
    // DrawsToAnalyze has no row among the values read, so its stored text is checked instead.
    EXPECT_EQ(reg.ReadString(SettingsSection(), QStringLiteral("DrawsToAnalyze"), {}), QStringLiteral("75"));
    // A stored DVKInstallDir marks the first run as done, so saving the settings must not create
    // it.
    EXPECT_FALSE(reg.ValueExists(SettingsSection(), QStringLiteral("DVKInstallDir")));
}

TEST(SettingsProgram, BadStoredValueReadsAsDefault)
{
    RegSettings reg(freshIni());
    // A bad text has to read as on here: if it read as off, most of the values below would not be
    // read at all.
    reg.WriteString(SettingsSection(), QStringLiteral("SaveOnExit"), QStringLiteral("maybe"));
    // Both gates are stored open, so that the bad texts behind them are really read. Closed,
    // FormLeft would give its default without its text being looked at.
    reg.WriteString(SettingsSection(), QStringLiteral("FormSizePos"), QStringLiteral("1"));
    reg.WriteString(SettingsSection(), QStringLiteral("EuroDate"), QStringLiteral("1"));
    for (const Row& r : rows()) {
        if (!r.bad.isNull() && QLatin1String(r.name) != QLatin1String("FormSizePos") &&
            QLatin1String(r.name) != QLatin1String("EuroDate"))
            reg.WriteString(SettingsSection(), QLatin1String(r.name), r.bad);
    }
    // With EuroDate on the format is read, and one made only of blanks falls back to the default.
    reg.WriteString(SettingsSection(), QStringLiteral("DrawDateFormat"), QStringLiteral("  "));
    ProgramSettings s = entryState();
    ReadProgramSettings(reg, s);
    EXPECT_TRUE(s.SaveOnExit);
    for (const Row& r : rows()) {
        // These two still hold the "1" stored above, not a bad text, so their defaults do not
        // apply.
        if (r.bad.isNull() || QLatin1String(r.name) == QLatin1String("FormSizePos") ||
            QLatin1String(r.name) == QLatin1String("EuroDate"))
            continue;
        EXPECT_EQ(valueText(s, r.member), r.def) << r.name << " stored as \"" << r.bad.toStdString() << '"';
    }
    EXPECT_EQ(s.DrawDateFormat, QStringLiteral("mm/dd/yy"));
}

TEST(SettingsProgram, SaveOnExitOffReadsOnlyPrintValues)
{
    const QString file = freshIni();
    ProgramSettings stored = entryState();
    for (const Row& r : rows())
        setValue(stored, r.member, r.other);
    // The values are written even so. The test shows that reading passes over them once it finds
    // SaveOnExit off.
    stored.SaveOnExit = false;
    {
        RegSettings reg(file);
        WriteProgramSettings(reg, stored);
    }
    RegSettings reg(file);
    ProgramSettings s = entryState();
    s.ToolBar = false;   // a view item as the window was built: kept
    ReadProgramSettings(reg, s);
    EXPECT_FALSE(s.SaveOnExit);
    // The print values come from the file even now: 45 and off, where the defaults are 61 and on.
    EXPECT_EQ(s.PrintLines, 45);
    EXPECT_FALSE(s.MulPrintLines);
    EXPECT_FALSE(s.ToolBar);
    EXPECT_TRUE(s.StatusBar);
    EXPECT_EQ(s.FormLeft, CentredLeft);
    EXPECT_EQ(s.FormWidth, 800);
    EXPECT_EQ(s.FormHeight, 580);
    // The stored name is passed over as well, so no game is reopened at the start.
    EXPECT_EQ(s.Game, QStringLiteral("No Game Selected"));
    EXPECT_TRUE(s.GameToReopen().isEmpty());
}

TEST(SettingsProgram, WindowPlaceFollowsItsGates)
{
    struct Case {
        const char* sizePos;
        const char* maxState;
        bool expectMax;
        int expectLeft, expectWidth;
    };
    const Case cases[] = {
        {"0", "0", false, CentredLeft, 800},   // Size and Position off: centred 800 x 580
        {"1", "1", true, CentredLeft, 800},    // maximized: place and size not read
        {"1", "0", false, 33, 1000},
    };
    // The file holds 33 and 1000 in every case, so the gates alone decide. Only with FormSizePos
    // on and FormMaxState off are they taken.
    for (const Case& c : cases) {
        RegSettings reg(freshIni());
        const auto sec = SettingsSection();
        reg.WriteString(sec, QStringLiteral("FormSizePos"), QLatin1String(c.sizePos));
        reg.WriteString(sec, QStringLiteral("FormMaxState"), QLatin1String(c.maxState));
        reg.WriteInteger(sec, QStringLiteral("FormLeft"), 33);
        reg.WriteInteger(sec, QStringLiteral("FormWidth"), 1000);
        ProgramSettings s = entryState();
        s.FormWidth = 640;   // whatever the window had: the place starts from 800 x 580
        ReadProgramSettings(reg, s);
        EXPECT_EQ(s.FormMaxState, c.expectMax) << c.sizePos << c.maxState;
        EXPECT_EQ(s.FormLeft, c.expectLeft) << c.sizePos << c.maxState;
        EXPECT_EQ(s.FormWidth, c.expectWidth) << c.sizePos << c.maxState;
    }
}

TEST(SettingsProgram, DrawDateFormatOnlyWithEuroDate)
{
    // With EuroDate off the stored format is passed over and the one in use stays; with it on, the
    // stored "dd-mmm-yy" replaces it.
    for (const bool euro : {false, true}) {
        RegSettings reg(freshIni());
        reg.WriteBool(SettingsSection(), QStringLiteral("EuroDate"), euro);
        reg.WriteString(SettingsSection(), QStringLiteral("DrawDateFormat"), QStringLiteral("dd-mmm-yy"));
        ProgramSettings s = entryState();
        s.DrawDateFormat = QStringLiteral("yyyy-mm-dd");   // the format in use
        ReadProgramSettings(reg, s);
        EXPECT_EQ(s.DrawDateFormat, euro ? QStringLiteral("dd-mmm-yy") : QStringLiteral("yyyy-mm-dd"));

        InitialiseGameState();
        CurrentGame.DateFormat = QStringLiteral("yyyy-mm-dd");
        // Hands on the format the reading settled on: the record changes from "yyyy-mm-dd" to
        // "dd-mmm-yy" with EuroDate on and stays as it was with it off.
        ApplyProgramSettings(s, CurrentGame);
        EXPECT_EQ(CurrentGame.DateFormat, s.DrawDateFormat);
    }
}

TEST(SettingsProgram, PrintLinesIsClampedWhereRead)
{
    // The limits are 30 and 90, each tried on the limit and one step outside: "29" gives 30 and
    // "91" gives 90. A text that is no number gives the default 61 instead.
    const std::pair<const char*, int> cases[] = {{"0", 30}, {"-5", 30}, {"29", 30}, {"30", 30},
                                                 {"90", 90}, {"91", 90}, {"100000", 90}};
    for (const auto& [stored, expected] : cases) {
        RegSettings reg(freshIni());
        reg.WriteString(SettingsSection(), QStringLiteral("PrintLines"), QLatin1String(stored));
        ProgramSettings s = entryState();
        ReadProgramSettings(reg, s);
        EXPECT_EQ(s.PrintLines, expected) << stored;
    }
}

TEST(SettingsProgram, GameRecordValuesGoBothWays)
{
    InitialiseGameState();
    CurrentGame.GameName = QStringLiteral("Lotto 6");
    CurrentGame.PrintLines = 50;
    CurrentGame.MulPrintLines = false;
    CurrentGame.DrawRefresh = 2;
    CurrentGame.DrawsToAnalyze = 80;
    ProgramSettings s;
    // Capturing goes from the record to the settings; ApplyProgramSettings() below goes the other
    // way.
    CaptureProgramSettings(s, CurrentGame);
    EXPECT_EQ(s.Game, QStringLiteral("Lotto 6"));
    EXPECT_EQ(s.DrawsToAnalyze, 80);

    ResetCurrentGame();
    // An empty name is captured as "No Game Selected", the same text for which GameToReopen()
    // returns nothing.
    CurrentGame.GameName.clear();
    CaptureProgramSettings(s, CurrentGame);
    EXPECT_EQ(s.Game, QStringLiteral("No Game Selected"));

    // The values differ from the 50 and 2 put into the record at the start, so finding 40 and 1
    // there shows that they were applied.
    ProgramSettings r;
    r.PrintLines = 40;
    r.MulPrintLines = false;
    r.DrawRefresh = 1;
    r.FormMaxState = true;
    ApplyProgramSettings(r, CurrentGame);
    EXPECT_EQ(CurrentGame.PrintLines, 40);
    EXPECT_FALSE(CurrentGame.MulPrintLines);
    EXPECT_EQ(CurrentGame.DrawRefresh, 1);
    EXPECT_TRUE(CurrentGame.FormMaxState);
}

TEST(SettingsProgram, InstallDirMarksTheFirstRun)
{
    RegSettings reg(freshIni());
    // Empty means that no run has stored its directory yet. Once written, the path comes back
    // unchanged, with its closing slash.
    EXPECT_TRUE(ReadDVKInstallDir(reg).isEmpty());
    WriteDVKInstallDir(reg, QStringLiteral("/opt/dravik/"));
    EXPECT_EQ(ReadDVKInstallDir(reg), QStringLiteral("/opt/dravik/"));
}

}   // namespace
