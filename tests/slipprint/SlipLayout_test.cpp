#include "ScriptedPrompt.h"
#include "SlipTestSupport.h"

#include "data/GameSession.h"
#include "slipprint/BoxesToSkip.h"
#include "slipprint/SlipLayout.h"

#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
class SlipLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
    int windowShown = 0;
    QObject listener;   // the window's stand-in: its connection goes with the test
    void countWindow()
    {
        QObject::connect(&GameSession::instance(), &GameSession::slipLayoutWanted, &listener,
                         [this] { ++windowShown; });
    }
};

TSlipLayout readLayout(const QString& printer = QString::fromLatin1(Printer))
{
    return ReadSlipLayout(RegSettings(), QString::fromLatin1(Game), printer);
}
}

TEST_F(SlipLayoutTest, DistancesAreMillimetresWhateverTheShownUnitOrSeparator)
{
    StoredLayout s;
    s.top = QStringLiteral("38,0");   // written under a locale with a decimal comma
    s.extra[QStringLiteral("MeasureType")] = QStringLiteral("1");   // the window shows inches
    writeLayout(Game, Printer, s);

    const TSlipLayout l = readLayout();
    EXPECT_DOUBLE_EQ(l.Top, 38.0 / 25.4);
    EXPECT_DOUBLE_EQ(l.Left, 15.5 / 25.4);
    EXPECT_DOUBLE_EQ(l.BoxHPitch, 0.25);
    EXPECT_EQ(l.PanelsAcross, 2);
    EXPECT_EQ(l.BoxesDown, 5);
    EXPECT_EQ(l.PrinterName, QString::fromLatin1(Printer));
}

TEST_F(SlipLayoutTest, MarginsAreKeptPerPrinterAndUndefinedForANewOne)
{
    writeLayout(Game, Printer, StoredLayout());
    const TSlipLayout other = readLayout(QStringLiteral("OtherJet"));
    EXPECT_EQ(other.Top, -1);
    EXPECT_EQ(other.Left, -1);
    EXPECT_EQ(other.PanelsAcross, 2);   // the counts belong to the game
    EXPECT_FALSE(other.usable());
    EXPECT_TRUE(readLayout().usable());
}

TEST_F(SlipLayoutTest, UnreadableValuesFallBackAndCountsAreClamped)
{
    StoredLayout s;
    s.top = QStringLiteral("abc");
    s.boxWidth = QStringLiteral("x");
    s.panelsAcross = 5;
    s.panelsDown = 10;   // 50 panels: more than a slip holds
    s.boxesAcross = 500;
    s.boxesDown = -3;
    writeLayout(Game, Printer, s);
    const TSlipLayout l = readLayout();
    EXPECT_EQ(l.Top, -1);
    EXPECT_EQ(l.BoxWidth, 0);
    EXPECT_EQ(l.PanelsAcross, 5);
    EXPECT_EQ(l.PanelsDown, 4);
    EXPECT_EQ(l.BoxesAcross, MaxPanelBoxes);
    EXPECT_EQ(l.BoxesDown, 0);
}

TEST_F(SlipLayoutTest, CashBoxAndTicketTextNeedTheirFlagAndAPlace)
{
    struct Case {
        QString flag, top, left;
        bool on;
    };
    const Case cases[] = {
        {"1", "10", "20", true},
        {"0", "10", "20", false},
        {"1", "0", "20", false},
        {"1", "10", "", false},
    };
    for (const Case& c : cases) {
        resetGame();
        StoredLayout s;
        s.extra[QStringLiteral("MarkCashAnnuity")] = c.flag;
        s.extra[QStringLiteral("PrintTicketNumber")] = c.flag;
        s.extraPrinter[QStringLiteral("edBTopX")] = c.top;
        s.extraPrinter[QStringLiteral("edBLeftX")] = c.left;
        s.extraPrinter[QStringLiteral("edbTopTickNo")] = c.top;
        s.extraPrinter[QStringLiteral("edbLeftTickNo")] = c.left;
        writeLayout(Game, Printer, s);
        const TSlipLayout l = readLayout();
        EXPECT_EQ(l.MarkCash, c.on) << c.flag.toStdString() << " " << c.top.toStdString();
        EXPECT_EQ(l.PrintTicketText, c.on) << c.flag.toStdString() << " " << c.top.toStdString();
    }
}

TEST_F(SlipLayoutTest, LoadSetsTheGamesOrderOffsetAndMarkStyle)
{
    struct Case {
        const char* name;
        QMap<QString, QString> stored;
        bool presentDown, presentUp;
        bool numsGoDown, rotateNum;
        int startCol, startRow;
        bool markIsX;
    };
    const Case cases[] = {
        {"Right To Left, first box 3", {{"BoxesGoDown", "1"}, {"FNameOffset", "3"}}, false, false, true, false, 5, 3,
         false},
        {"Left To Right, first box 3", {{"BoxesGoDown", "0"}, {"BoxesGoUp", "1"}, {"FNameOffset", "3"}}, false, false,
         false, true, 3, 1, false},
        {"neither stored on beats the game's flags", {{"BoxesGoDown", "0"}, {"BoxesGoUp", "0"}}, true, true, false,
         false, 5, 1, false},
        {"nothing stored keeps the game's flags", {}, true, false, true, false, 5, 1, false},
        {"X marks", {{"MarkIsX", "1"}}, false, false, false, false, 5, 1, true},
    };
    for (const Case& c : cases) {
        resetGame();
        CurrentGame.StartCol = 5;   // as the games table had it
        CurrentGame.StartRow = 1;
        CurrentGame.NumsGoDown = c.presentDown;
        CurrentGame.RotateNum = c.presentUp;
        CurrentGame.MarkIsX = true;
        StoredLayout s;
        s.extra = c.stored;
        writeLayout(Game, Printer, s);
        const bool usable = LoadPrintSettings(QString::fromLatin1(Printer));
        EXPECT_EQ(CurrentGame.NumsGoDown, c.numsGoDown) << c.name;
        EXPECT_EQ(CurrentGame.RotateNum, c.rotateNum) << c.name;
        EXPECT_EQ(CurrentGame.StartCol, c.startCol) << c.name;
        EXPECT_EQ(CurrentGame.StartRow, c.startRow) << c.name;
        EXPECT_EQ(CurrentGame.MarkIsX, c.markIsX) << c.name;
        EXPECT_TRUE(usable) << c.name;
        EXPECT_EQ(PrinterSection, (QStringList{Game, Printer})) << c.name;
    }
}

// A missing layout is said once and leads to the layout window; the print goes on with what the window saved,
// or stops saying why.
TEST_F(SlipLayoutTest, AMissingLayoutIsSaidOnceThenPrintingGoesOnWithTheSavedOneOrSaysWhyItStopped)
{
    const QString printer = QString::fromLatin1(Printer);
    struct Case {
        const char* what;
        bool measuredBefore;   // the game's layout is stored for another printer only
        bool windowSaves;
        QString firstMessage;
    };
    const Case cases[] = {
        {"never measured, saved in the window", false, true, NoPrintingValuesMessage},
        {"never measured, window cancelled", false, false, NoPrintingValuesMessage},
        {"a new printer, saved in the window", true, true, MarginsUndefinedMessage},
        {"a new printer, window cancelled", true, false, MarginsUndefinedMessage},
    };
    for (const Case& c : cases) {
        resetGame();
        if (c.measuredBefore)
            writeLayout(Game, QStringLiteral("OtherJet"), StoredLayout());
        ScriptedPrompt prompt;
        QObject window;   // stands in for the layout window: OK there saves the layout for this printer
        int shown = 0;
        QObject::connect(&GameSession::instance(), &GameSession::slipLayoutWanted, &window, [&] {
            ++shown;
            if (c.windowSaves)
                writeLayout(Game, printer, StoredLayout());
        });
        EXPECT_EQ(LoadPrintSettings(printer), c.windowSaves) << c.what;
        EXPECT_EQ(shown, 1) << c.what;
        QStringList said{c.firstMessage};
        if (!c.windowSaves)
            said << SlipLayoutMissingText(QString::fromLatin1(Game), printer);
        EXPECT_EQ(prompt.messageTexts(), said) << c.what;
        EXPECT_EQ(SlipLayout.usable(), c.windowSaves) << c.what;
    }
    EXPECT_TRUE(NoPrintingValuesMessage.startsWith(QStringLiteral("         No printing values")));
    EXPECT_TRUE(SlipLayoutMissingText(QStringLiteral("Lotto 649"), QStringLiteral("Default"))
                    .startsWith(QStringLiteral("Printing stopped: \"Lotto 649\" has no complete slip layout")));
}

TEST_F(SlipLayoutTest, AUsableLayoutPrintsWithoutAWord)
{
    writeLayout(Game, Printer, StoredLayout());
    ScriptedPrompt prompt;
    countWindow();
    EXPECT_TRUE(LoadPrintSettings(QString::fromLatin1(Printer)));
    EXPECT_EQ(windowShown, 0);
    EXPECT_TRUE(prompt.messageTexts().isEmpty());
}

TEST_F(SlipLayoutTest, PanelsPerSlipFromTheSettingsNeverZero)
{
    TGame& g = CurrentGame;
    const RegSettings::Section section = GameSection(Game);
    EXPECT_EQ(TicketLayoutPanels(RegSettings(), g), 10);   // defaults: 2 rows of 10 / 2

    RegSettings().WriteInteger(section, QStringLiteral("UpDown1"), 2);
    RegSettings().WriteInteger(section, QStringLiteral("UpDown2"), 2);
    EXPECT_EQ(TicketLayoutPanels(RegSettings(), g), 4);

    RegSettings().WriteInteger(section, QStringLiteral("UpDown2"), 50);
    EXPECT_EQ(TicketLayoutPanels(RegSettings(), g), MaxSlipPanels);

    RegSettings().EraseSection(section);
    g.TicketRows = 0;   // a broken definition falls back to all the game's panels
    EXPECT_EQ(TicketLayoutPanels(RegSettings(), g), 10);
    g.Panels = 0;
    EXPECT_EQ(TicketLayoutPanels(RegSettings(), g), 1);
}

TEST_F(SlipLayoutTest, BoxesToSkipItemsSortByNumberAndBadItemsAreLeftOut)
{
    EXPECT_EQ(BoxesToSkipItem(9, 2), QStringLiteral("09=2"));
    const QList<SkipEntry> entries = ParseBoxesToSkip(
        {QStringLiteral("42=4"), QStringLiteral("100=1"), QStringLiteral("x=2"), QStringLiteral("18=-1"),
         QStringLiteral("09=2"), QStringLiteral("26")});
    EXPECT_EQ(entries, (QList<SkipEntry>{{9, 2}, {42, 4}, {100, 1}}));

    QStringList items{QStringLiteral("100=1"), QStringLiteral("42=4"), QStringLiteral("09=2")};
    SortBoxesToSkip(items);
    EXPECT_EQ(items, (QStringList{"09=2", "42=4", "100=1"}));
}

TEST_F(SlipLayoutTest, BoxesToSkipMoveEachNumberOnceAndLeaveTheFiller)
{
    const QList<SkipEntry> chain{{18, 1}, {26, 2}, {34, 3}, {42, 4}};
    std::vector<int> v{0, 17, 18, 20, 30, 41, 45};
    ApplyBoxesToSkip(v, chain, 1);
    EXPECT_EQ(v, (std::vector<int>{0, 17, 19, 21, 32, 44, 49}));

    // A threshold of 0 moves every number but not the empty-panel filler; a threshold of 100 works.
    std::vector<int> w{0, 1, 99, 100};
    ApplyBoxesToSkip(w, {{0, 1}, {100, 5}}, 1);
    EXPECT_EQ(w, (std::vector<int>{0, 2, 100, 105}));
}

TEST_F(SlipLayoutTest, BoxesToSkipComeFromTheSettingsOrTheGamesTable)
{
    GameLayoutFields row;
    row.GameName = QStringLiteral("LOTTO 649");
    int stores = 0;
    TheGameLayoutTable().find = [&](const QString& name) -> std::optional<GameLayoutFields> {
        if (name == row.GameName)
            return row;
        return std::nullopt;
    };
    TheGameLayoutTable().store = [&](const GameLayoutFields& r) {
        row = r;
        ++stores;
        return true;
    };

    QStringList list;
    ReadBoxesToSkip(RegSettings(), Game, list);
    EXPECT_TRUE(list.isEmpty());

    row.BoxesToSkip = QStringLiteral("42=4,18=1");
    ReadBoxesToSkip(RegSettings(), Game, list);
    EXPECT_EQ(list, (QStringList{"18=1", "42=4"}));

    // Saving writes the settings; the table keeps the first list saved.
    row.BoxesToSkip.reset();
    RegSettings reg;
    SaveBoxesToSkip(reg, {QStringLiteral("09=2")});
    SaveBoxesToSkip(reg, {QStringLiteral("09=2"), QStringLiteral("30=1")});
    reg.sync();
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(row.BoxesToSkip, QStringLiteral("09=2"));
    ReadBoxesToSkip(RegSettings(), Game, list);
    EXPECT_EQ(list, (QStringList{"09=2", "30=1"}));
}

TEST_F(SlipLayoutTest, PreviousPrintValuesAreKeptOnceInMillimetres)
{
    GameLayoutFields row;
    row.PanelsAcross = 1;
    row.PanelsDown = 5;
    row.BoxesAcross = 10;
    row.BoxesDown = 5;
    row.TopMargin = 38;
    row.LeftMargin = 15.5;
    row.BoxWidth = 3.75;
    row.BoxHeight = 1.75;
    row.BoxVPitch = 3.875;
    row.BoxHPitch = 6.35;
    row.PanelVPitch = 25;
    row.PanelHPitch = 0;

    DecimalSeparatorText = QStringLiteral(",");
    ASSERT_TRUE(RememberPrevPrintValues(row));
    EXPECT_EQ(*row.PrevPrintValues, QStringLiteral("1|5|10|5|38,000|15,500|3,750|1,750|3,875|6,350|25,000|0,000|M|"));

    row.TopMargin = 40;
    EXPECT_FALSE(RememberPrevPrintValues(row));   // later saves never change it
    PrintValues back;
    ASSERT_TRUE(ParsePrevPrintValues(*row.PrevPrintValues, back));
    EXPECT_DOUBLE_EQ(back.TopMargin, 38);
    EXPECT_DOUBLE_EQ(back.BoxHPitch, 6.35);
    EXPECT_EQ(back.BoxesAcross, 10);

    // Older texts: ";" separated, inches tagged "I".
    ASSERT_TRUE(ParsePrevPrintValues(QStringLiteral("1;5;10;5;1.5;0.5;0;0;0;0.25;0;0;I;"), back));
    EXPECT_DOUBLE_EQ(back.TopMargin, 38.1);
    EXPECT_DOUBLE_EQ(back.BoxHPitch, 6.35);
    EXPECT_FALSE(ParsePrevPrintValues(QStringLiteral("1|5|10|"), back));

    // Values no slip can have read as 0, like empty items.
    ASSERT_TRUE(ParsePrevPrintValues(QStringLiteral("1e19|nan|inf|5|1e19|-1e19|nan|inf|3,875|1e400|25|1001|M|"), back));
    EXPECT_EQ(back.PanelsAcross, 0);
    EXPECT_EQ(back.PanelsDown, 0);
    EXPECT_EQ(back.BoxesAcross, 0);
    EXPECT_EQ(back.BoxesDown, 5);
    for (const double d : {back.TopMargin, back.LeftMargin, back.BoxWidth, back.BoxHeight, back.BoxHPitch,
                           back.PanelHPitch})
        EXPECT_EQ(d, 0);
    EXPECT_DOUBLE_EQ(back.BoxVPitch, 3.875);
    EXPECT_DOUBLE_EQ(back.PanelVPitch, 25);
    DecimalSeparatorText.clear();
}
