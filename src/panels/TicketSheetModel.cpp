/*
 * Keeps a row of alike number boards in step with one set of settings, and turns their separate
 * picks into one flat list and back. A setter clamps a number, leaves early when nothing changes,
 * stores the value and lets UpdateLayout push the whole set to the boards. AdjustBoardCount makes
 * or drops boards and hooks their clicks to DoClick, which passes them to the sheet's handler.
 * Picks reads the boards afresh, while SetPicks cuts a list into blocks of maxSelected_ and hands
 * one to each board.
 */
#include "panels/TicketSheetModel.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr int kMaxPanels = 100;
constexpr int kMaxFields = 999;
}

TicketSheetModel::TicketSheetModel(BoardFactory factory) : factory_(std::move(factory))
{
    // UpdateLayout is virtual and would not reach an override from a constructor; it isn't needed
    // here, because AdjustBoardCount sets up each board it makes.
    RecomputeBoardColumns();
    AdjustBoardCount();
}

TicketSheetModel::~TicketSheetModel() = default;

// --- properties ------------------------------------------------------------------------------------------

void TicketSheetModel::SetIsP34Type(bool on)
{
    if (on == isP34_)
        return;
    isP34_ = on;
    UpdateLayout();
}

void TicketSheetModel::SetRows(int rows)
{
    rows = std::clamp(rows, 1, kMaxPanels);
    if (rows == rows_)
        return;
    rows_ = rows;
    // The column count must be renewed before UpdateLayout, which tests it. The number of boards
    // stays the same; only their arrangement changes.
    RecomputeBoardColumns();
    UpdateLayout();
}

void TicketSheetModel::SetPnlColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == pnlColumns_)
        return;
    pnlColumns_ = columns;
    UpdateLayout();
}

void TicketSheetModel::SetMinField(int value)
{
    value = std::clamp(value, 0, 1);
    if (value == minField_)
        return;
    minField_ = value;
    UpdateLayout();
    // Unlike the other setters, this one also reports a click: the filler value and the column
    // numbers in Picks depend on minField_.
    DoClick();
}

void TicketSheetModel::SetMaxPanels(int count)
{
    count = std::clamp(count, 0, kMaxPanels);
    if (count == maxPanels_)
        return;
    maxPanels_ = count;
    // Columns and boards are brought up to date before UpdateLayout, so an override finds both
    // matching the new count. With a count of 0 the boards go and UpdateLayout returns at once.
    RecomputeBoardColumns();
    AdjustBoardCount();
    UpdateLayout();
}

void TicketSheetModel::SetFields(int fields)
{
    fields = std::clamp(fields, 1, kMaxFields);
    if (fields == fields_)
        return;
    fields_ = fields;
    UpdateLayout();
}

void TicketSheetModel::SetMaxSelected(int count)
{
    count = std::clamp(count, 0, kMaxFields);
    if (count == maxSelected_)
        return;
    maxSelected_ = count;
    UpdateLayout();
}

void TicketSheetModel::SetFlatButtons(bool on)
{
    if (on == flat_)
        return;
    flat_ = on;
    UpdateLayout();
}

void TicketSheetModel::SetTransposeNumbers(bool on)
{
    if (on == transpose_)
        return;
    transpose_ = on;
    // The two transpose flags are never both on. The other flag is cleared directly, not through
    // its setter, so the boards are set up once; switching a flag off leaves the other alone.
    if (on)
        invTranspose_ = false;
    UpdateLayout();
}

void TicketSheetModel::SetInvTransposeNumbers(bool on)
{
    if (on == invTranspose_)
        return;
    invTranspose_ = on;
    if (on)
        transpose_ = false;
    UpdateLayout();
}

// --- picks -----------------------------------------------------------------------------------------------

const TSmallIntArray& TicketSheetModel::Picks() const
{
    // A board with 4, 9 and 17 picked, maxSelected_ 5 and minField_ 1 gives 4 9 17 0 0. The list
    // is rebuilt on each call, so a reference kept from an earlier call changes too.
    const int filler = minField_ == 1 ? 0 : -1;
    picks_.Clear();
    for (const auto& board : boards_) {
        const TSmallIntArray numbers = isP34_ ? ColumnNumbers(*board) : board->Picks();
        // A board without picks adds no fillers either, so a block's place in the list counts the
        // filled boards, not the board index.
        if (numbers.IsEmpty())
            continue;
        for (int v : numbers)
            picks_.Add(v);
        for (int k = numbers.Count(); k < maxSelected_; ++k)
            picks_.Add(filler);
    }
    return picks_;
}

// A digit board's picks as column numbers. The column comes from the button itself, so a board with an
// empty column still puts every digit in its own column.
TSmallIntArray TicketSheetModel::ColumnNumbers(const TicketPanelModel& board) const
{
    TSmallIntArray out;
    for (int i = 0; i < board.ButtonCount() && out.Count() < maxSelected_; ++i) {
        if (!board.IsDown(i))
            continue;
        // Buttons count ten to a column: 0 to 9 are column 0, 10 to 19 column 1.
        const int c = i / 10;
        int x = board.NumberOfButton(i) % 10;
        // The digit is shifted into its column's range unless it already lies there. With
        // minField_ 0 and fields_ 9, digit 3 in column 1 is below 10 and becomes 13. With
        // minField_ 1 and fields_ 10, digit 0 stands for the column's last number, so in column 2
        // it becomes 30.
        if (minField_ == 1 && x == 0)
            x = fields_ + 10 * c;
        else if (x < minField_ + 10 * c || x > fields_ + 10 * c)
            x += 10 * c;
        out.Add(x);
    }
    return out;
}

void TicketSheetModel::SetPicks(const TSmallIntArray& list)
{
    // Handing back the sheet's own list changes nothing and fires no click; going on would clear
    // the very list being read.
    if (&list == &picks_)
        return;
    const TSmallIntArray given = list;
    // Values beyond what the boards can hold are dropped. With maxSelected_ 5, a list of 7 gives
    // board 0 values 0 to 4, board 1 values 5 and 6, and the remaining boards an empty list.
    const int total = std::min(given.Count(), maxPanels_ * maxSelected_);
    picks_.Clear();
    for (int k = 0; k < total; ++k)
        picks_.Add(given[k]);

    for (int k = 0; k < BoardCount(); ++k) {
        TSmallIntArray part;
        for (int j = k * maxSelected_; j < (k + 1) * maxSelected_ && j < total; ++j) {
            const int v = given[j];
            if (v >= minField_)
                part.Add(v);
            else if (isP34_)
                part.Add(-1);   // keeps the later digits in their columns
        }
        Board(k).SetPicks(part);
    }
    DoClick();
}

QString TicketSheetModel::PicksAsString() const
{
    QStringList lines;
    for (const auto& board : boards_) {
        const QString text = board->PicksAsString();
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(QStringLiteral("\r\n")).trimmed();
}

// --- methods ---------------------------------------------------------------------------------------------

void TicketSheetModel::QuickPickAll()
{
    // The sheet fires no click of its own here; the handler hears only what the boards report
    // through their click handlers.
    for (const auto& board : boards_)
        board->QuickPick();
}

void TicketSheetModel::ClearAll()
{
    for (const auto& board : boards_)
        board->ClearPanel();
}

void TicketSheetModel::UpdateLayout()
{
    if (maxPanels_ <= 0 || boardColumns_ <= 0)
        return;
    for (const auto& board : boards_)
        ApplySettings(*board);
}

QRect TicketSheetModel::BoardRect(int index, QSize size) const
{
    if (boardColumns_ <= 0 || index < 0 || index >= BoardCount())
        return {};
    const int c = boardColumns_;
    // Integer division throughout. For 500 x 300 with 5 columns and 2 rows, w is 95 and h is 140,
    // the steps are 101 across and 155 down, and board 6 (row 1, column 1) lands at 101, 155.
    const int w = size.width() / c - 5;
    const int h = size.height() / rows_ - 10;
    const int top = (index / c) * (10 / rows_ + h + 10);
    const int left = (index % c) * (5 / c + w + 5);
    return QRect(left, top, std::max(0, w), std::max(0, h));
}

// --- internals -------------------------------------------------------------------------------------------

void TicketSheetModel::DoClick()
{
    if (clickHandler_)
        clickHandler_();
}

void TicketSheetModel::RecomputeBoardColumns()
{
    // Rounds up, so 7 boards in 2 rows take 4 columns. rows_ is at least 1, which keeps the
    // division valid, and 0 boards give 0 columns.
    boardColumns_ = (maxPanels_ + rows_ - 1) / rows_;
}

void TicketSheetModel::ApplySettings(TicketPanelModel& board)
{
    board.SetMinField(minField_);
    board.SetFields(fields_);
    board.SetMaxSelected(maxSelected_);
    board.SetColumns(pnlColumns_);
    board.SetIsP34Panel(isP34_);
    // The one setting that is fixed and has no sheet property behind it.
    board.SetAcceptVariable(false);
    board.SetFlatButtons(flat_);
    board.SetTranspose(transpose_);
    board.SetInvTranspose(invTranspose_);
}

void TicketSheetModel::AdjustBoardCount()
{
    // Boards leave and join at the end, so those that stay keep their index.
    while (BoardCount() > maxPanels_)
        boards_.pop_back();
    while (BoardCount() < maxPanels_) {
        std::unique_ptr<TicketPanelModel> board = factory_ ? factory_() : std::make_unique<TicketPanelModel>();
        // The settings go in before the click handler is attached, so setting up a new board can't
        // fire the sheet's click. The factory must return a board, as it is dereferenced here.
        ApplySettings(*board);
        board->setClickHandler([this] { DoClick(); });
        boards_.push_back(std::move(board));
    }
}
