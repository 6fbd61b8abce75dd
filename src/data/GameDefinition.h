#pragma once
#include "common/platform/UserPrompt.h"
#include "data/GameName.h"

#include <QString>
#include <QStringList>
#include <array>

class Table;

// One game's definition as the game definition dialog holds it. The row of the games table is written from it
// and read into it; the dialog only shows and edits these values.
struct GameDefinition {
    QString name;
    int maxNumber = 46;
    int minValue = 1;
    int selection = 6;
    int numsDrawn = 6;
    int bonus = 0;
    int panels = 5;
    int ticketRows = 1;
    int panelCols = 5;
    int panelRows = 10;
    QString drawDays;             // DRAWDATE: "8" daily, else the day numbers 1 (Sunday) .. 7 joined by ","
    int drawsPerDay = 1;
    bool numsGoDown = false;      // NUMSGODOWN and ROTATE_NUM
    bool unsorted = false;
    bool doNotSortDraws = false;  // kept per game in the settings, not in the row
    bool pick34 = false;
    bool bonusIsPB = false;
    bool bonusCard = false;
    QString linkedGame;           // LINKEDGAMES (written only for games with bonus numbers)
    int pbMinValue = 1;
    int pbMaxValue = 46;
};

// The ranges of the dialog's fields.
namespace GameLimits {
constexpr int NameLength = GameNameMaxLength;
constexpr int MaxNumber = 100;
constexpr int Selection = 99;
constexpr int NumsDrawn = 99;
constexpr int Bonus = 10;
constexpr int Panels = 50;
constexpr int TicketRows = 10;
constexpr int PanelCols = 99;
constexpr int PanelRows = 99;
constexpr int DrawsPerDay = 1440;
constexpr int Pick34Rows = 10;
}

// The three ways the dialog is opened, told by the job tag the main window sets.
enum class GameDialogMode { New, Properties, UpdateGame };
GameDialogMode GameDialogModeOf(const QString& jobTag);   // "New1", "Properties", "Update Game"; else New
QString JobTagOf(GameDialogMode mode);

// ---- Draw days
// Index 0..6: Sunday..Saturday (the boxes' tags 1..7); `daily` is the eighth box.
struct DrawDayBoxes {
    bool daily = false;
    std::array<bool, 7> day{};
    bool anyChecked() const;
};
QString DrawDaysText(const DrawDayBoxes& boxes);
DrawDayBoxes DrawDayBoxesOf(const QString& text);

// ---- Limits and the rules the dialog applies while the user edits
// A typed highest number above 100 becomes 100 when the edit is left.
int ClampHighestNumber(int value);
// "0" as the lowest value makes one box more; from 100 on the numbers text could not tell 0 from 100.
bool LowestZeroAllowed(int highest);
// Boxes a panel needs: one more than the highest number when the lowest is 0.
int PanelBoxesNeeded(int maxNumber, int minValue);
// Panel geometry: rows x columns hold the boxes and leave less than a column empty.
bool PanelGeometryFits(int maxNumber, int minValue, int rows, int cols);
// The least count of columns (or rows) with rows x columns >= the highest number (the extra box of a lowest
// number 0 is not counted here).
int LeastCountToHold(int maxNumber, int other);
// The highest number an edit may not go below: the edited game's stored highest number (numbers above it may
// be in its draws); 1 for a new game.
int HighestNumberFloor(GameDialogMode mode, int storedMaxNumber);
// Numbers selected and drawn cannot pass the highest number (nor 99).
int PickCountLimit(int maxNumber);

// Digit games (Pick 3, Pick 4): one column of ten digits per drawn digit, lowest number 0, digits kept as
// drawn, no bonus numbers.
struct Pick34Layout {
    int panelRows = GameLimits::Pick34Rows;
    int maxNumber = 0;
    int selection = 0;
    int numsDrawn = 0;
};
Pick34Layout Pick34LayoutFor(int panelCols, int minValue = 0);
// Sets a definition to the digit-game layout for its panel columns.
void ApplyPick34(GameDefinition& def);

// The "Bonus Number is:" group is offered for exactly one bonus number.
bool BonusKindOffered(int bonus);
// The Powerball panel: which of the two link lists it holds, whether its value range is shown.
enum class LinkList { None, LinkedTo /* this game's Powerball is drawn in the chosen game */,
                      LinkedBy /* this game draws the Powerball of the listed games */ };
struct PowerballPanel {
    bool visible = false;
    bool showsRange = false;   // the Powerball's lowest and highest value
    LinkList list = LinkList::None;
};
PowerballPanel PowerballPanelFor(const GameDefinition& def);

// ---- Validation on OK, in the dialog's order (the name through CheckGameName)
enum class DefinitionProblem { None, EmptyName, RefusedCharacter, ReservedName, Geometry, NoDrawDays, NameTooLong };
struct DefinitionCheck {
    DefinitionProblem problem = DefinitionProblem::None;
    MsgKind kind = MsgKind::Plain;
    QString text;
    bool ok() const { return problem == DefinitionProblem::None; }
};
DefinitionCheck ValidateGameDefinition(const GameDefinition& def);

// The refused characters of game names, as the messages list them: a blank, then each followed by a blank.
QString RefusedCharactersLine();
// The message naming the first refused character of a name (definition dialog and rename dialog wordings).
QString RefusedNameCharText(QChar c);
QString RefusedRenameCharText(QChar c);
// The message refusing a name that the program keeps for its own settings (IsReservedGameName).
QString ReservedNameText(const QString& name);

// ---- The games table row
// Writes the definition into the current record, which the caller has put in Edit or Insert state. The print
// fields of the row are left alone; LINKEDGAMES is written only for games with bonus numbers.
void WriteGameParams(Table& params, const GameDefinition& def);
// Reads the named game's row (upper-cased name, ignoring case) into `def`, and the row's LINKEDGAMES into
// `linkedText`. False when there is no such row; an unreadable field ends the reading where it is.
bool ReadGameParams(Table& params, const QString& name, GameDefinition& def, QString& linkedText);

// Link list A: the games whose numbers drawn equal the bonus count (the games that draw a Powerball), sorted.
QStringList PowerballGames(Table& params, int bonusCount);
// Link list B: the games with a Powerball bonus that name this game in LINKEDGAMES, or whose bonus count equals
// this game's numbers drawn; `firstNaming` gets the first game that names it. Sorted.
QStringList GamesLinkingTo(Table& params, const QString& name, int numsDrawn, QString* firstNaming = nullptr);

// ---- Draw files
// True when the draw file at `path` has the fields a game with this shape needs (DATE, DRAW for the numbers
// drawn, the bonus fields with the card width), so its draws can be kept under a new definition.
bool DrawFileFits(const QString& path, int numsDrawn, int bonus, bool bonusCard);

// ---- Storing
struct GameStoreResult {
    bool stored = false;
    bool closeDialog = false;
    bool drawFileCreated = false;
};

// New mode: the capitalised name's row is added, or after "Overwrite existing settings" replaced; the draw
// file is kept (when the user keeps the draws and its fields fit) or created anew. A draw file that cannot be
// created stores no row. `draws` is the open game's draws table: it is closed when its file is replaced, and
// left closed. The games table is saved and closed after a stored row.
GameStoreResult StoreNewGame(Table& params, Table& draws, const GameDefinition& def);

// Edit modes: after "Update existing parameters" the row of `def.name` is rewritten, keeping its numbers drawn,
// bonus count, card bonus, lowest number and digit-game kind (the draw file depends on them) and never going
// below its highest number. With link list B, the chosen game's LINKEDGAMES becomes this game's name. The games
// table is saved and closed after a stored row.
GameStoreResult StoreEditedGame(Table& params, const GameDefinition& def, LinkList list, const QString& chosenLink);

// The "Do not sort Draws" box: the open game keeps it in its record (written to its settings at close); another
// game's goes to its settings section at once.
void StoreDoNotSortDraws(const QString& gameName, bool value);

// "Game "X" not Found ! " and the other texts the dialog shows.
QString GameNotFoundMessage(const QString& name);
QString DrawsExistQuestion(const QString& name);
