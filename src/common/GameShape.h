#pragma once
#include <QString>

struct TGame;

// What a worker or a plain routine needs to know of a game's definition, copied on the main thread when a job
// starts. A worker never reads CurrentGame from its own thread; it reads its copy.
struct GameShape {
    QString GameName;
    int Selection = 0;    // numbers per combination
    int MaxNumber = 0;    // highest number
    int MinValue = 0;     // lowest number (0 or 1)
    int NumsDrawn = 0;    // main numbers per draw
    int Bonus = 0;        // bonus numbers per draw
    int DrawsPerDay = 1;
    int PBMinVal = 0;
    int PBMaxVal = 0;
    int Panels = 0;
    int PanelRows = 0;
    int PanelCols = 0;
    bool IsP34Type = false;   // Pick 3 / Pick 4 digit game
    bool Unsorted = false;    // numbers keep the order in which they were drawn
    bool BonusIsPB = false;   // the single bonus is drawn from its own pool
    bool BonusCard = false;   // the bonus is a playing card
    QString BonusFieldName;   // "", "B" or "B1"
    QString NumberFormat = QStringLiteral("%.2d");
    QString DateFormat = QStringLiteral("mm/dd/yy");

    // Numbers a combination row can hold beside its main numbers (bonus slots that count as hits).
    int bonusSlots() const { return BonusIsPB ? 0 : Bonus; }
    bool hasGame() const { return MaxNumber > 0 && Selection > 0; }
};

// A copy of the game's definition as it stands now (main thread).
GameShape ShapeOf(const TGame& game);
