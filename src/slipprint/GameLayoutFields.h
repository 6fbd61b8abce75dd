#pragma once
#include <QString>
#include <functional>
#include <optional>

// The slip fields of a game's row in the games table. Distances are millimetres. A field without a value
// (null) is empty.
struct GameLayoutFields {
    QString GameName;   // GAMENAME, upper case
    std::optional<int> PanelsAcross;   // PNLSACROSS
    std::optional<int> PanelsDown;     // PNLSDOWN
    std::optional<int> BoxesAcross;    // BOXSACROSS
    std::optional<int> BoxesDown;      // BOXSDOWN
    std::optional<double> TopMargin;   // TOPMARGIN
    std::optional<double> LeftMargin;  // LEFTMARGIN
    std::optional<double> BoxWidth;    // BOXWIDTH
    std::optional<double> BoxHeight;   // BOXHEIGHT
    std::optional<double> BoxVPitch;   // BOXVPITCH
    std::optional<double> BoxHPitch;   // BOXHPITCH
    std::optional<double> PanelVPitch; // PNLVPITCH
    std::optional<double> PanelHPitch; // PNLHPITCH
    std::optional<int> StartCol;       // STARTCOL
    std::optional<int> StartRow;       // STARTROW
    std::optional<QString> PrevPrintValues;   // PREVPRNVAL
    std::optional<QString> BoxesToSkip;       // BOXESTOSKIP

    // All twelve print fields hold a value of 0 or more.
    bool printValuesComplete() const;
};

// The twelve print values (distances in millimetres).
struct PrintValues {
    int PanelsAcross = 0;
    int PanelsDown = 0;
    int BoxesAcross = 0;
    int BoxesDown = 0;
    double TopMargin = 0;
    double LeftMargin = 0;
    double BoxWidth = 0;
    double BoxHeight = 0;
    double BoxVPitch = 0;
    double BoxHPitch = 0;
    double PanelVPitch = 0;
    double PanelHPitch = 0;
};

// PREVPRNVAL: the twelve print values, counts as integers and distances with three decimals (the locale's
// separator), then the unit tag "M", every item followed by "|". Written from a row whose print values are
// complete; empty otherwise.
QString FormatPrevPrintValues(const GameLayoutFields& row);
// Keeps the row's present print values in PREVPRNVAL the first time only: true when it was empty and the
// values were complete, so it was set now.
bool RememberPrevPrintValues(GameLayoutFields& row);
// Reads a PREVPRNVAL text (items split at "|", or at ";" when it holds none; empty items dropped; "." or ","
// as decimal separator). Distances come back in millimetres whatever the unit tag; false when the text holds
// fewer than twelve items.
bool ParsePrevPrintValues(const QString& text, PrintValues& values);

// The games table as slip printing sees it: the data module's games table unless replaced (tests).
struct GameLayoutTable {
    // The row of a game found by its upper-cased name; empty when there is none.
    std::function<std::optional<GameLayoutFields>(const QString& gameName)> find;
    // Posts a row's slip fields; false when it could not be stored.
    std::function<bool(const GameLayoutFields& row)> store;
};
GameLayoutTable& TheGameLayoutTable();

// The games table's boxes-to-skip list of a game; empty when the game has no row or no list.
QString ReadBoxesToSkipDefault(const QString& gameName);
// Writes the list into the game's BOXESTOSKIP only while that field is empty; table errors are ignored.
void StoreBoxesToSkipDefault(const QString& gameName, const QString& commaText);
