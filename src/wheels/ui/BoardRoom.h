#pragma once
#include <QSize>

class QWidget;
class TTicketPanel;

// The least size at which every number cell of a board shows its caption at the desktop's small text size, in
// bold as picks are painted, and its Clear / Quick row shows its captions: the board's columns and rows of such
// cells, the bottom row one row more.
QSize BoardGridMinimum(const TTicketPanel& board);

// After the board was filled: its minimum becomes that of its grid (never less than `floor`), and the window
// holding it keeps at least the minimum its layout now asks for, also when a minimum was set on the window before
// the board was filled. The window grows when it is smaller.
void KeepBoardRoom(TTicketPanel& board, QSize floor);
