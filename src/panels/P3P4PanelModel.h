#pragma once
#include "common/NumberList.h"
#include "panels/PanelGeometry.h"

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

// The Pick 3 / Pick 4 selector: one column of ten digit buttons per digit position, at most one digit per
// column. Button index i shows the digit i / Columns in column i % Columns; `Picks` are button indexes.
// OnClick fires when a selection becomes complete (every column has its digit), on Clear, on Quick and
// after writing Picks; OnNumClick after every digit click and after the Clear button.
class P3P4PanelModel {
public:
    P3P4PanelModel();
    virtual ~P3P4PanelModel();
    P3P4PanelModel(const P3P4PanelModel&) = delete;
    P3P4PanelModel& operator=(const P3P4PanelModel&) = delete;

    int Columns() const { return columns_; }
    void SetColumns(int columns);
    bool BtnClear() const { return btnClear_; }
    void SetBtnClear(bool on);
    bool BtnQuick() const { return btnQuick_; }
    void SetBtnQuick(bool on);
    bool FlatButtons() const { return flat_; }
    void SetFlatButtons(bool on);

    const TSmallIntArray& Picks() const;   // ascending button indexes; the panel owns the list
    void SetPicks(const TSmallIntArray& list);   // fires OnClick
    QString PicksAsString() const;   // the digits, column by column, joined with ","

    void ClearPanel();   // fires OnClick
    void QuickPick();    // as the Quick button

    // Clicks (what the window's mouse handling calls).
    void DigitBtnClick(int index);
    void ClearBtnClick();
    void QuickBtnClick();

    int ButtonCount() const { return static_cast<int>(down_.size()); }
    int DigitOf(int index) const { return index / columns_; }
    int ColumnOf(int index) const { return index % columns_; }
    bool IsDown(int index) const { return down_[static_cast<size_t>(index)] != 0; }
    int ClickCount() const { return clicks_; }

    // Geometry for a panel of the given size.
    enum {
        NoButton = PanelGeometry::NoCell,
        ClearButton = PanelGeometry::ClearCell,
        QuickButton = PanelGeometry::QuickCell
    };
    QRect ButtonRect(int index, QSize size) const;
    QRect ClearRect(QSize size) const;
    QRect QuickRect(QSize size) const;
    int ButtonAt(QPoint p, QSize size) const;
    int CaptionFontSize(QSize size) const;

    void setClickHandler(std::function<void()> handler) { clickHandler_ = std::move(handler); }

protected:
    virtual void DoClick();              // OnClick
    virtual void DoNumClick(int tag);    // OnNumClick, with the Tag of the button (index + 1; Clear: count)
    virtual void Changed() {}

private:
    void Press(int index);   // down, the column's other digit up
    int CountDown() const;

    int columns_ = 2;
    bool btnClear_ = true;
    bool btnQuick_ = true;
    bool flat_ = false;
    int clicks_ = 0;
    std::vector<char> down_;
    mutable TSmallIntArray picks_ = TSmallIntArray::sortedList();
    std::function<void()> clickHandler_;
};
