#pragma once
// A measured 6/49 slip for the slip tests: settings written as the layout window stores them, and the device
// pixels they give at 300 dpi.
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "slipprint/GameLayoutFields.h"
#include "slipprint/PrintSettings.h"
#include "slipprint/SlipPrinter.h"

#include <QMap>
#include <QRect>

namespace SlipTest {

constexpr auto Game = "Lotto 649";
constexpr auto Printer = "SlipJet";

// Stored texts, millimetres. At 300 dpi: top 448, left 183, box 44 x 20, box pitches 45 down and 75 across,
// panel pitches 295 down and 826 across.
struct StoredLayout {
    int panelsAcross = 2;
    int panelsDown = 2;
    int boxesAcross = 10;
    int boxesDown = 5;
    QString top = QStringLiteral("38");
    QString left = QStringLiteral("15.5");
    QString boxWidth = QStringLiteral("3.75");
    QString boxHeight = QStringLiteral("1.75");
    QString boxVPitch = QStringLiteral("3.875");
    QString boxHPitch = QStringLiteral("6.35");
    QString panelVPitch = QStringLiteral("25");
    QString panelHPitch = QStringLiteral("70");
    QMap<QString, QString> extra;   // more values of the game section (orders, offset, flags)
    QMap<QString, QString> extraPrinter;   // more values of the printer section
};

constexpr int Top = 448, Left = 183, BoxW = 44, BoxH = 20, BoxVP = 45, BoxHP = 75, PanelVP = 295, PanelHP = 826;

inline void writeLayout(const QString& game, const QString& printer, const StoredLayout& s)
{
    RegSettings reg;
    const RegSettings::Section g = GameSection(game);
    const RegSettings::Section p = GamePrinterSection(game, printer);
    reg.WriteInteger(g, QStringLiteral("MeasureType"), 0);
    reg.WriteInteger(g, QStringLiteral("UpDown1"), s.panelsAcross);
    reg.WriteInteger(g, QStringLiteral("UpDown2"), s.panelsDown);
    reg.WriteInteger(g, QStringLiteral("UpDown3"), s.boxesAcross);
    reg.WriteInteger(g, QStringLiteral("UpDown4"), s.boxesDown);
    reg.WriteString(p, QStringLiteral("edBTop"), s.top);
    reg.WriteString(p, QStringLiteral("edBLeft"), s.left);
    reg.WriteString(g, QStringLiteral("edBWidth"), s.boxWidth);
    reg.WriteString(g, QStringLiteral("edBHeight"), s.boxHeight);
    reg.WriteString(g, QStringLiteral("edBVPitch"), s.boxVPitch);
    reg.WriteString(g, QStringLiteral("edBHPitch"), s.boxHPitch);
    reg.WriteString(g, QStringLiteral("edPVPitch"), s.panelVPitch);
    reg.WriteString(g, QStringLiteral("edPHPitch"), s.panelHPitch);
    for (auto it = s.extra.cbegin(); it != s.extra.cend(); ++it)
        reg.WriteString(g, it.key(), it.value());
    for (auto it = s.extraPrinter.cbegin(); it != s.extraPrinter.cend(); ++it)
        reg.WriteString(p, it.key(), it.value());
    reg.sync();
}

// A clean start: empty settings, no games table, no layout window, the open game a 6/49 lotto.
inline void resetGame(const QString& name = QString::fromLatin1(Game))
{
    TestEnv::resetHome();
    InitialiseGameState();
    ResetCurrentGame();
    TGame& g = CurrentGame;
    g.GameName = name;
    g.Selection = 6;
    g.MaxNumber = 49;
    g.MinValue = 1;
    g.Panels = 10;
    g.TicketRows = 2;
    g.Bonus = 1;
    g.GameLoaded = true;
    TheGameLayoutTable() = GameLayoutTable();
    ShowSlipLayoutWindow() = nullptr;
}

// Device place of box (column c, row r) of panel (column pc, row pr), at 300 dpi.
inline QRect boxRect(int pc, int pr, int c, int r)
{
    return QRect(Left + pc * PanelHP + c * BoxHP, Top + pr * PanelVP + r * BoxVP, BoxW, BoxH);
}
}
