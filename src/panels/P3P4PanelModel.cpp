/*
 * Holds one flag per digit button, stored row by row, and turns clicks, quick picks and written
 * lists into changes of those flags. Press releases a column before setting its new digit, which
 * keeps each column to one digit. A click counter runs beside the flags to recognise a click that
 * follows a complete selection. Changed announces new state, while DoClick reports selections that
 * were completed, replaced or cleared.
 */
#include "panels/P3P4PanelModel.h"

#include "common/platform/Random.h"
#include "panels/PanelGeometry.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr int kMaxColumns = 10;
constexpr int kDigitRows = 10;
}

// columns_ is declared before down_, so its default of 2 is already in place when the 20 flags are
// allocated.
P3P4PanelModel::P3P4PanelModel() : down_(static_cast<size_t>(columns_ * kDigitRows), 0) {}

P3P4PanelModel::~P3P4PanelModel() = default;

// A new column count gives the indexes another meaning, so the selection is dropped: index 7 is
// digit 2 in column 1 of three, but digit 1 in column 3 of four.
void P3P4PanelModel::SetColumns(int columns)
{
    columns = std::clamp(columns, 1, kMaxColumns);
    if (columns == columns_)
        return;
    columns_ = columns;
    down_.assign(static_cast<size_t>(columns_ * kDigitRows), 0);
    clicks_ = 0;
    Changed();
}

void P3P4PanelModel::SetBtnClear(bool on)
{
    btnClear_ = on;
    Changed();
}

void P3P4PanelModel::SetBtnQuick(bool on)
{
    btnQuick_ = on;
    Changed();
}

void P3P4PanelModel::SetFlatButtons(bool on)
{
    flat_ = on;
    Changed();
}

// The list is rebuilt on each call, so a caller holding the reference sees it change; copy it to
// keep a selection.
const TSmallIntArray& P3P4PanelModel::Picks() const
{
    picks_.Clear();
    for (int i = 0; i < ButtonCount(); ++i)
        if (down_[static_cast<size_t>(i)])
            picks_.Add(i);
    return picks_;
}

void P3P4PanelModel::SetPicks(const TSmallIntArray& list)
{
    if (&list == &picks_)
        return;
    const TSmallIntArray given = list;
    std::fill(down_.begin(), down_.end(), 0);
    const int n = std::min(columns_, given.Count());
    // A later entry replaces an earlier one in its column: with three columns, 0, 3, 7 leaves 3
    // and 7 down.
    for (int k = 0; k < n; ++k)
        if (given[k] >= 0 && given[k] < ButtonCount())
            Press(given[k]);
    Changed();
    DoClick();
}

QString P3P4PanelModel::PicksAsString() const
{
    QStringList digits;
    for (int c = 0; c < columns_; ++c)
        for (int d = 0; d < kDigitRows; ++d)
            if (down_[static_cast<size_t>(d * columns_ + c)])
                digits << QString::number(d);
    return digits.join(',');
}

void P3P4PanelModel::ClearPanel()
{
    std::fill(down_.begin(), down_.end(), 0);
    clicks_ = 0;
    Changed();
    DoClick();
}

void P3P4PanelModel::QuickPick() { QuickBtnClick(); }

void P3P4PanelModel::DigitBtnClick(int index)
{
    if (index < 0 || index >= ButtonCount())
        return;
    if (down_[static_cast<size_t>(index)])
        down_[static_cast<size_t>(index)] = 0;
    else
        Press(index);
    // With two columns filled, clicks_ is 2. Pressing a different digit makes it 3 while d stays
    // 2, which triggers the restart below. Releasing a digit instead gives d = 1, and clicks_
    // drops to 1.
    ++clicks_;
    int d = CountDown();
    if (d < columns_ && d < clicks_)
        clicks_ = d;
    if (clicks_ == columns_ + 1 && d == columns_) {
        // A click after a complete selection starts a new one with this digit.
        ClearPanel();
        Press(index);
        clicks_ = 1;
        d = 1;
    }
    Changed();
    if (d == columns_)
        DoClick();
    DoNumClick(index + 1);
}

void P3P4PanelModel::ClearBtnClick()
{
    ClearPanel();
    DoNumClick(ButtonCount());
}

void P3P4PanelModel::QuickBtnClick()
{
    TSmallIntArray list;
    for (int c = 0; c < columns_; ++c) {
        int i;
        // Draws from the whole grid until the index falls in column c.
        do
            i = RandomBelow(ButtonCount());
        while (i % columns_ != c);
        list.Add(i);
    }
    SetPicks(list);
    // SetPicks leaves the counter alone, so it is set here to make the next different digit start
    // a new selection.
    clicks_ = columns_;
}

QRect P3P4PanelModel::ButtonRect(int index, QSize size) const
{
    if (index < 0 || index >= ButtonCount())
        return {};
    const int w = size.width() / columns_;
    // Division drops the remainder: a 100 by 230 panel with three columns and a bottom row has
    // buttons of 33 by 20, and index 7 starts at (33, 40).
    const int h = size.height() / ((btnClear_ || btnQuick_) ? kDigitRows + 1 : kDigitRows);
    return QRect((index % columns_) * w, (index / columns_) * h, w, h);
}

QRect P3P4PanelModel::ClearRect(QSize size) const
{
    return PanelGeometry::BottomButtons(size, kDigitRows, btnClear_, btnQuick_).clear;
}

QRect P3P4PanelModel::QuickRect(QSize size) const
{
    return PanelGeometry::BottomButtons(size, kDigitRows, btnClear_, btnQuick_).quick;
}

int P3P4PanelModel::ButtonAt(QPoint p, QSize size) const
{
    return PanelGeometry::CellAt(p, ButtonCount(), [&](int k) { return ButtonRect(k, size); },
                                 PanelGeometry::BottomButtons(size, kDigitRows, btnClear_, btnQuick_));
}

int P3P4PanelModel::CaptionFontSize(QSize size) const
{
    const QRect r = ButtonRect(0, size);
    return PanelGeometry::CaptionFontSize(r.width(), r.height());
}

void P3P4PanelModel::DoClick()
{
    if (clickHandler_)
        clickHandler_();
}

void P3P4PanelModel::DoNumClick(int) {}

void P3P4PanelModel::Press(int index)
{
    const int c = index % columns_;
    for (int d = 0; d < kDigitRows; ++d)
        down_[static_cast<size_t>(d * columns_ + c)] = 0;
    down_[static_cast<size_t>(index)] = 1;
}

int P3P4PanelModel::CountDown() const { return static_cast<int>(std::count(down_.begin(), down_.end(), 1)); }
