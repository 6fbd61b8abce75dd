#pragma once
#include <QString>
#include <array>

// The per-game analysis values of the open game's section.

// TopMax := the game's `TopMax` (default 10), kept within the top lists and lowered to MaxNumber while a game
// is loaded; a stored text that is no number keeps the previous value. Returns it.
int ReadTopMax();

// ExtraPercent[k - 1] := GP1 .. GP8 (default "0"); a text that is no number leaves its entry unchanged.
void LoadPriorityValues();

// CurrentGame.UseGraphPriority := USE_GP, and StatisticalPercent from the values named after GraphNames
// ("NoVal" or empty: left at 0; a text that is no number: 0).
void ReadGraphPercentages();

// --- The option dialogs' stored values (the open game's section)

// USE_GP and the eight GP texts as stored ("0" when absent).
struct PriorityOptions {
    bool use = false;
    std::array<QString, 8> values;
};
PriorityOptions ReadPriorityOptions(const QString& gameName);
// USE_GP, and GP1 .. GP8 from the extra cells of the priority grid: a trailing "%" and blanks dropped, read
// with "." or ",", written with "."; an empty cell, or one that holds no number, is stored as "0".
void WritePriorityOptions(const QString& gameName, bool use, const std::array<QString, 8>& cells);
// The number in a priority cell ("1,500%" and " 1.5 %" read 1.5); false when there is none.
bool ReadPercentCell(const QString& cell, double& value);
// A share as the priority grid shows it: "%6.3f" with the locale's decimal separator, then "%".
QString PercentCellText(double value);

void WriteTopMax(const QString& gameName, int topMax);
