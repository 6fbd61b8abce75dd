/*
 * Keeps the marks, the rules and the layout of a board of number buttons. Each button has a flag
 * in down_ and one in var_, while stdOrder_ and varOrder_ hold the same marked numbers in click
 * order, so code that writes a flag must update the matching list too. Setters that alter the
 * button count drop the marks through EnsureButtons or Rebuild and then recompute rows_, on which
 * the rectangles depend. Changed tells a derived class that the look may differ; DoClick calls the
 * handler.
 */
#include "panels/TicketPanelModel.h"

#include "common/platform/Random.h"
#include "common/platform/UserPrompt.h"
#include "panels/PanelGeometry.h"

#include <algorithm>

namespace {
constexpr int kMaxFields = 999;
constexpr int kMaxColumns = 100;

// Does nothing when the value is not in the list.
void RemoveValue(TSmallIntArray& list, int v)
{
    const int i = list.IndexOf(v);
    if (i >= 0)
        list.Delete(i);
}
}

TicketPanelModel::TicketPanelModel()
{
    EnsureButtons();
    RecomputeRows();
}

TicketPanelModel::~TicketPanelModel() = default;

// --- properties ------------------------------------------------------------------------------------------

void TicketPanelModel::SetIsP34Panel(bool on)
{
    const bool was = isP34_;
    isP34_ = on;
    if (on) {
        // Digit mode fixes these settings: one pick per column and ten buttons per column.
        // Switching the mode off leaves them at these values.
        maxSelected_ = columns_;
        acceptVariable_ = true;
        transpose_ = true;
        acceptExtra_ = false;
        allowDup_ = false;
        invTranspose_ = false;
        clickOrder_ = false;
        fields_ = columns_ * 10;
    }
    // Writing the same mode again (every re-layout of a ticket sheet does) keeps the digits picked.
    if (on != was)
        Rebuild();
    else
        EnsureButtons();
    RecomputeRows();
    Changed();
    DoClick();
}

void TicketPanelModel::SetColumns(int columns)
{
    columns = std::clamp(columns, 1, kMaxColumns);
    if (columns == columns_)
        return;
    columns_ = columns;
    // Only digit mode ties the button count to the columns, so there a new column count drops the
    // picks; on a number board the buttons are just laid out anew and the picks stay.
    if (isP34_) {
        maxSelected_ = columns_;
        fields_ = columns_ * 10;
        EnsureButtons();
    }
    RecomputeRows();
    Changed();
}

void TicketPanelModel::SetFields(int fields)
{
    // In digit mode the argument is ignored, since the columns alone decide the number of fields.
    if (isP34_) {
        maxSelected_ = columns_;
        fields_ = columns_ * 10;
        EnsureButtons();
        RecomputeRows();
        Changed();
        return;
    }
    fields = std::clamp(fields, 1, kMaxFields);
    if (fields == fields_)
        return;
    fields_ = fields;
    // Lowering the limit needs no ReleaseSurplus here: another field count means another button
    // count, so EnsureButtons drops all picks.
    maxSelected_ = std::min(maxSelected_, fields_);
    columns_ = std::min(columns_, fields_);
    EnsureButtons();
    RecomputeRows();
    Changed();
}

void TicketPanelModel::SetMaxSelected(int count)
{
    // The upper bound is one above kMaxFields because a board of 999 fields has 1000 buttons when
    // MinField is 0.
    count = std::clamp(count, 0, kMaxFields + 1);
    if (isP34_)
        count = columns_;
    if (count == maxSelected_)
        return;
    // Picks above the new limit are released with the limit itself, so the board is not left
    // holding more than it allows.
    ReleaseSurplus(count);
    maxSelected_ = count;
    Changed();
}

void TicketPanelModel::SetMinField(int value)
{
    // Out-of-range values are clamped and then handled like 0 or 1, so the buttons always match the range.
    value = std::clamp(value, 0, 1);
    if (value == minField_)
        return;
    minField_ = value;
    // Every button now stands for another number. A digit board keeps its button count here, so
    // EnsureButtons alone would leave the old marks on the wrong numbers.
    Rebuild();
    RecomputeRows();
    Changed();
}

void TicketPanelModel::SetAcceptVariable(bool on)
{
    // Variable and extra picks exclude each other: turning one on turns the other off, but turning
    // one off leaves the other alone.
    acceptVariable_ = on;
    if (on)
        acceptExtra_ = false;
}

void TicketPanelModel::SetAcceptExtra(bool on)
{
    acceptExtra_ = on;
    if (on)
        acceptVariable_ = false;
}

void TicketPanelModel::SetAcceptExtraNumber(int count)
{
    // Checked against the values at the time of the call, so set the fields, limit and MinField
    // first. With 46 fields, 6 picks and MinField 1, counts from 1 to 40 are taken; others become
    // 0.
    const bool valid = count >= minField_ && count <= fields_ - maxSelected_ && count < 256;
    acceptExtraNumber_ = valid ? count : 0;
}

void TicketPanelModel::SetAllowDupSelection(bool on) { allowDup_ = on; }

void TicketPanelModel::SetBtnClear(bool on)
{
    if (on == btnClear_)
        return;
    btnClear_ = on;
    Changed();
}

void TicketPanelModel::SetBtnQuick(bool on)
{
    if (on == btnQuick_)
        return;
    btnQuick_ = on;
    Changed();
}

void TicketPanelModel::SetFlatButtons(bool on)
{
    if (on == flat_)
        return;
    flat_ = on;
    Changed();
}

void TicketPanelModel::SetClickOrder(bool on)
{
    if (on == clickOrder_)
        return;
    // Both order lists are kept up to date in either mode, so nothing has to be converted. OnClick
    // fires because Picks may now return another order.
    clickOrder_ = on;
    DoClick();
}

void TicketPanelModel::SetTranspose(bool on)
{
    // With ten rows, transposing puts buttons 0..9 in the first screen column and 10..19 in the
    // next, so that each column is one digit position.
    if (isP34_)
        on = true;
    if (on == transpose_)
        return;
    transpose_ = on;
    if (on)
        invTranspose_ = false;
    Changed();
}

void TicketPanelModel::SetInvTranspose(bool on)
{
    if (on == invTranspose_)
        return;
    invTranspose_ = on;
    if (on)
        transpose_ = false;
    Changed();
}

// --- picks -----------------------------------------------------------------------------------------------

const TSmallIntArray& TicketPanelModel::Picks() const
{
    if (clickOrder_)
        return stdOrder_;
    // Rebuilt from the flags at each call; walking the buttons by index yields the numbers in
    // ascending order.
    picks_.Clear();
    for (int i = 0; i < ButtonCount(); ++i)
        if (down_[static_cast<size_t>(i)])
            picks_.Add(NumberOfButton(i));
    return picks_;
}

const TSmallIntArray& TicketPanelModel::VarPicks() const
{
    if (clickOrder_)
        return varOrder_;
    varPicks_.Clear();
    for (int i = 0; i < ButtonCount(); ++i)
        if (var_[static_cast<size_t>(i)])
            varPicks_.Add(NumberOfButton(i));
    return varPicks_;
}

void TicketPanelModel::SetPicks(const TSmallIntArray& list)
{
    if (&list == &picks_)
        return;
    const TSmallIntArray given = list;   // the list may be one of ours, which is emptied below
    if (isP34_) {
        SetDigitPicks(given);
        return;
    }
    stdOrder_.Clear();
    std::fill(down_.begin(), down_.end(), 0);
    // The limit counts list entries, not marks: with a limit of 6, the list 3,3,1,2,4,5,6 marks
    // 3,1,2,4,5, as the repeat uses up a place.
    const int n = std::min(maxSelected_, given.Count());
    for (int k = 0; k < n; ++k) {
        const int v = ReadNumber(given[k]);
        const int i = ButtonOfNumber(v);
        if (i < 0 || down_[static_cast<size_t>(i)])
            continue;
        down_[static_cast<size_t>(i)] = 1;
        stdOrder_.Add(v);
    }
    Changed();
    DoClick();
}

// Position c of the list is column c; its value mod 10 is the digit. A negative value (a ticket sheet's
// filler) leaves its column empty.
void TicketPanelModel::SetDigitPicks(const TSmallIntArray& list)
{
    stdOrder_.Clear();
    std::fill(down_.begin(), down_.end(), 0);
    const int n = std::min(columns_, list.Count());
    for (int c = 0; c < n; ++c) {
        if (list[c] < 0)
            continue;
        const int d = list[c] % 10;
        // With MinField 1, column 2 holds 21..30, so digit 7 is number 27 and digit 0 is number
        // 30. With MinField 0 the column holds 20..29 and digit 0 is number 20.
        const int number = (minField_ == 1 && d == 0) ? 10 * c + 10 : 10 * c + d;
        const int i = ButtonOfNumber(number);
        if (i < 0)
            continue;
        down_[static_cast<size_t>(i)] = 1;
        stdOrder_.Add(number);
    }
    Changed();
    DoClick();
}

void TicketPanelModel::SetVarPicks(const TSmallIntArray& list)
{
    // Copied because the caller may pass varOrder_ itself, which VarPicks returns in click order
    // and which is emptied below.
    const TSmallIntArray given = list;
    std::fill(var_.begin(), var_.end(), 0);
    varOrder_.Clear();
    for (int k = 0; k < given.Count(); ++k) {
        // On a board of 100 fields a 0 is read as 100, the number shown as 00.
        const int v = ReadNumber(given[k]);
        const int i = ButtonOfNumber(v);
        if (i < 0 || var_[static_cast<size_t>(i)])
            continue;
        var_[static_cast<size_t>(i)] = 1;
        varOrder_.Add(v);
    }
    Changed();
    DoClick();
}

QString TicketPanelModel::NumberText(int number) const
{
    if (isP34_)
        return QString::number(number % 10);
    if (fields_ == 100 && number == 100)
        return QStringLiteral("00");
    // Pads to two digits, so 7 becomes 07; the button captions are not padded.
    return QString::asprintf("%.2d", number);
}

QString TicketPanelModel::ListText(const TSmallIntArray& list) const
{
    QString out;
    for (int k = 0; k < list.Count(); ++k) {
        if (k)
            out += ',';
        out += NumberText(list[k]);
    }
    return out;
}

QString TicketPanelModel::PicksAsString() const { return ListText(Picks()); }
QString TicketPanelModel::VarPicksAsString() const { return ListText(VarPicks()); }

// --- methods ---------------------------------------------------------------------------------------------

void TicketPanelModel::ClearPicks()
{
    // Flags and order lists are emptied together, or Picks would differ between the two order
    // modes.
    std::fill(down_.begin(), down_.end(), 0);
    std::fill(var_.begin(), var_.end(), 0);
    stdOrder_.Clear();
    varOrder_.Clear();
    Changed();
}

void TicketPanelModel::ClearPanel()
{
    ClearPicks();
    DoClick();
}

void TicketPanelModel::QuickPick()
{
    if (isP34_)
        QuickPickDigits();
    else
        QuickBtnClick();
}

void TicketPanelModel::QuickBtnClick()
{
    if (maxSelected_ <= 0)
        return;
    // The limit may have been set above the number of fields; this lowers MaxSelected itself, not
    // just for this draw.
    if (maxSelected_ > fields_)
        SetMaxSelected(fields_);

    if (maxSelected_ == fields_) {
        stdOrder_.Clear();
        std::fill(down_.begin(), down_.end(), 0);
        for (int i = 0; i < fields_ && i < ButtonCount(); ++i) {
            down_[static_cast<size_t>(i)] = 1;
            stdOrder_.Add(NumberOfButton(i));
        }
        Changed();
        DoClick();
        return;
    }

    // A full board gets a new full set; otherwise its picks stay and the rest is drawn.
    TSmallIntArray kept;   // in order: the kept picks, then the drawn ones
    // The picks are copied in the order Picks gives, so in click order they stay ahead of the
    // drawn numbers.
    if (CountDown() < maxSelected_)
        for (int v : Picks())
            kept.Add(v);
    const int span = fields_ - minField_ + 1;
    TSmallIntArray drawn;
    // Capped at the numbers still free, so the redraw loop can end. With a limit of 6 and 4 picks
    // kept, 2 are drawn.
    const int wanted = std::min(maxSelected_ - kept.Count(), span - kept.Count());
    while (drawn.Count() < wanted) {
        const int v = minField_ + RandomBelow(span);
        // A number already kept or drawn is thrown away and drawn again.
        if (!kept.Contains(v) && !drawn.Contains(v))
            drawn.Add(v);
    }
    for (int v : drawn)
        kept.Add(v);
    // This also removes the variable picks. It fires nothing, so the handler runs once, from
    // SetPicks, when the new set is complete.
    ClearPicks();
    SetPicks(kept);
}

void TicketPanelModel::QuickPickDigits()
{
    ClearPicks();
    TSmallIntArray digits;
    for (int c = 0; c < columns_; ++c) {
        for (;;) {
            const int number = 10 * c + RandomBelow(10 + minField_);
            // Keeps the draw inside the column: with MinField 1, column 2 takes 21..30, and a draw
            // of 0 gives 20 and is repeated.
            if (number >= minField_ + 10 * c && number <= 10 + 10 * c) {
                digits.Add(number);
                break;
            }
        }
    }
    // SetPicks reads each entry modulo 10 and takes its position as the column, so 30 at position
    // 2 becomes digit 0 and then number 30 again.
    SetPicks(digits);
}

void TicketPanelModel::UnmarkButton(int number)
{
    const int i = ButtonOfNumber(number);
    if (i < 0)
        return;
    // The variable mark goes first; a number that carries both marks keeps its standard pick until
    // a second call.
    if (var_[static_cast<size_t>(i)]) {
        var_[static_cast<size_t>(i)] = 0;
        RemoveValue(varOrder_, number);
    } else if (down_[static_cast<size_t>(i)]) {
        down_[static_cast<size_t>(i)] = 0;
        RemoveValue(stdOrder_, number);
    }
    Changed();
}

// --- clicks ----------------------------------------------------------------------------------------------

void TicketPanelModel::NumberLeftClick(int index)
{
    if (index < 0 || index >= ButtonCount())
        return;
    const auto at = static_cast<size_t>(index);
    const bool nowDown = !down_[at];
    // In digit mode a column holds one digit: pressing another releases the column's present one.
    int released = -1;
    if (isP34_ && nowDown) {
        // Button 27 is in column 2, so buttons 20..29 are searched.
        const int first = ColumnOfButton(index) * 10;
        for (int i = first; i < first + 10 && i < ButtonCount(); ++i)
            if (i != index && down_[static_cast<size_t>(i)])
                released = i;
    }
    // The number of picks after this click. With three columns all set, changing one digit gives 3
    // + 1 - 1 = 3 and passes; a seventh pick on a full board of 6 gives 7 and is refused.
    const int count = CountDown() + (nowDown ? 1 : -1) - (released >= 0 ? 1 : 0);
    if (count > maxSelected_ || (var_[at] && !allowDup_)) {
        Beep();   // the board stays as it was
        DoClick();
        return;
    }
    if (released >= 0) {
        // All checks are done before the first write, so a refused click cannot release the
        // column's old digit.
        down_[static_cast<size_t>(released)] = 0;
        RemoveValue(stdOrder_, NumberOfButton(released));
    }
    down_[at] = nowDown ? 1 : 0;
    if (nowDown)
        stdOrder_.Add(NumberOfButton(index));
    else
        RemoveValue(stdOrder_, NumberOfButton(index));
    Changed();
    DoClick();
}

void TicketPanelModel::NumberRightClick(int index)
{
    if (index < 0 || index >= ButtonCount())
        return;
    const auto at = static_cast<size_t>(index);
    const bool isVar = var_[at] != 0;
    bool allowed;
    if (acceptExtra_) {
        const int extras = static_cast<int>(std::count(var_.begin(), var_.end(), 1));
        allowed = !(!isVar && allowDup_ && extras >= acceptExtraNumber_);
    } else {
        // acceptExtra_ is false in this branch, so the rule comes to this: AcceptVariable must be
        // on, and a standard pick can be marked too only with AllowDupSelection.
        allowed = (allowDup_ && (acceptVariable_ || acceptExtra_)) || (acceptVariable_ && !down_[at]);
    }
    if (!allowed) {
        Beep();
    } else {
        var_[at] = isVar ? 0 : 1;
        if (isVar)
            RemoveValue(varOrder_, NumberOfButton(index));
        else
            varOrder_.Add(NumberOfButton(index));
        Changed();
    }
    // OnClick fires for a refused click too, while Changed is called only when a mark was
    // switched.
    DoClick();
}

// --- buttons and geometry --------------------------------------------------------------------------------

int TicketPanelModel::ButtonOfNumber(int number) const
{
    // With MinField 1, number 46 is button 45 and number 0 gives -1.
    const int i = number - minField_;
    return (i >= 0 && i < ButtonCount()) ? i : -1;
}

QString TicketPanelModel::Caption(int index) const
{
    const int number = NumberOfButton(index);
    if (isP34_)
        return QString::number(number % 10);
    if (fields_ == 100 && number == 100)
        return QStringLiteral("00");
    return QString::number(number);
}

QRect TicketPanelModel::ButtonRect(int index, QSize size) const
{
    // Also keeps the divisions below from dividing by zero.
    if (rows_ <= 0 || columns_ <= 0 || index < 0 || index >= ButtonCount())
        return {};
    const int w = size.width() / columns_;
    // Must divide as BottomButtons does, so that the cells end where the bottom row begins: height
    // 220 with 10 rows gives 220 / 11 = 20, and the bottom row starts at 200.
    const int h = size.height() / ((btnClear_ || btnQuick_) ? rows_ + 1 : rows_);
    // Transposed boards fill column by column: with 10 rows, button 12 is in column 1, row 2. The
    // inverse form counts rows from the bottom, which puts it in row 7. The plain form with 5
    // columns gives column 2, row 2.
    if (transpose_)
        return QRect((index / rows_) * w, (index % rows_) * h, w, h);
    if (invTranspose_)
        return QRect((index / rows_) * w, (rows_ - 1 - index % rows_) * h, w, h);
    return QRect((index % columns_) * w, (index / columns_) * h, w, h);
}

QRect TicketPanelModel::ClearRect(QSize size) const
{
    return PanelGeometry::BottomButtons(size, rows_, btnClear_, btnQuick_).clear;
}

QRect TicketPanelModel::QuickRect(QSize size) const
{
    return PanelGeometry::BottomButtons(size, rows_, btnClear_, btnQuick_).quick;
}

int TicketPanelModel::ButtonAt(QPoint p, QSize size) const
{
    // The number cells are tried before Clear and Quick, with the rectangles that ButtonRect,
    // ClearRect and QuickRect return.
    return PanelGeometry::CellAt(p, ButtonCount(), [&](int k) { return ButtonRect(k, size); },
                                 PanelGeometry::BottomButtons(size, rows_, btnClear_, btnQuick_));
}

int TicketPanelModel::CaptionFontSize(QSize size) const
{
    // All cells have the same size, so the first one stands for the whole board.
    const QRect r = ButtonRect(0, size);
    return PanelGeometry::CaptionFontSize(r.width(), r.height());
}

// --- internals -------------------------------------------------------------------------------------------

void TicketPanelModel::DoClick()
{
    if (clickHandler_)
        clickHandler_();
}

int TicketPanelModel::CountDown() const
{
    return static_cast<int>(std::count(down_.begin(), down_.end(), 1));
}

void TicketPanelModel::RecomputeRows()
{
    if (columns_ <= 0)
        return;
    if (isP34_) {
        rows_ = 10;
        return;
    }
    const int count = fields_ - minField_ + 1;
    // Rounds up so that a partly filled last row counts: 46 buttons in 5 columns give (46 + 4) / 5
    // = 10 rows.
    rows_ = (count + columns_ - 1) / columns_;
}

void TicketPanelModel::EnsureButtons()
{
    // An unchanged count leaves marks and order lists alone, which lets setters call this freely.
    const int count = isP34_ ? columns_ * 10 : std::max(0, fields_ - minField_ + 1);
    if (count != ButtonCount()) {
        down_.assign(static_cast<size_t>(count), 0);
        var_.assign(static_cast<size_t>(count), 0);
        stdOrder_.Clear();
        varOrder_.Clear();
    }
}

void TicketPanelModel::Rebuild()
{
    // Emptied first so that EnsureButtons sees a count of 0 and starts afresh even when the new
    // board is as large as the old: 5 digit columns and 50 fields from 1 both have 50 buttons.
    down_.clear();
    var_.clear();
    EnsureButtons();
    stdOrder_.Clear();
    varOrder_.Clear();
}

// Keeps the lowest `keep` standard picks.
void TicketPanelModel::ReleaseSurplus(int keep)
{
    // Going down from the highest button, 6 picks with a keep of 4 lose the two largest numbers,
    // whatever the click order. Zero or less means there is nothing to release.
    int surplus = CountDown() - std::max(0, keep);
    for (int i = ButtonCount() - 1; i >= 0 && surplus > 0; --i) {
        if (!down_[static_cast<size_t>(i)])
            continue;
        down_[static_cast<size_t>(i)] = 0;
        RemoveValue(stdOrder_, NumberOfButton(i));
        --surplus;
    }
}
