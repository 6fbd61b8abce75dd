#pragma once

// The per-game analysis values of the open game's section.

// TopMax := the game's `TopMax` (default 10), kept within the top lists and lowered to MaxNumber while a game
// is loaded; a stored text that is no number keeps the previous value. Returns it.
int ReadTopMax();

// ExtraPercent[k - 1] := GP1 .. GP8 (default "0"); a text that is no number leaves its entry unchanged.
void LoadPriorityValues();

// CurrentGame.UseGraphPriority := USE_GP, and StatisticalPercent from the values named after GraphNames
// ("NoVal" or empty: left at 0; a text that is no number: 0).
void ReadGraphPercentages();
