#pragma once
#include "common/NumberList.h"
#include "panels/PanelGeometry.h"

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

// The selection logic of a number board: one toggle button per number, standard picks (left click) and
// variable or extra picks (right click), and a digit mode for Pick 3/4 games in which each column of ten
// buttons is one digit position. Button index i holds the number MinField() + i.
//
// The board keeps its click-order lists equal to its marked numbers (in the order they were marked), so
// `Picks` with ClickOrder on never names a number that is no longer marked.
class TicketPanelModel {
public:
    TicketPanelModel();
    virtual ~TicketPanelModel();
    TicketPanelModel(const TicketPanelModel&) = delete;
    TicketPanelModel& operator=(const TicketPanelModel&) = delete;

    // Properties.
    bool IsP34Panel() const { return isP34_; }
    void SetIsP34Panel(bool on);   // always fires OnClick
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int Fields() const { return fields_; }
    void SetFields(int fields);
    int MaxSelected() const { return maxSelected_; }
    void SetMaxSelected(int count);
    int MinField() const { return minField_; }
    void SetMinField(int value);
    bool AcceptVariable() const { return acceptVariable_; }
    void SetAcceptVariable(bool on);
    bool AcceptExtra() const { return acceptExtra_; }
    void SetAcceptExtra(bool on);
    int AcceptExtraNumber() const { return acceptExtraNumber_; }
    void SetAcceptExtraNumber(int count);
    bool AllowDupSelection() const { return allowDup_; }
    void SetAllowDupSelection(bool on);
    bool BtnClear() const { return btnClear_; }
    void SetBtnClear(bool on);
    bool BtnQuick() const { return btnQuick_; }
    void SetBtnQuick(bool on);
    bool FlatButtons() const { return flat_; }
    void SetFlatButtons(bool on);
    bool ClickOrder() const { return clickOrder_; }
    void SetClickOrder(bool on);   // fires OnClick
    bool Transpose() const { return transpose_; }
    void SetTranspose(bool on);
    bool InvTranspose() const { return invTranspose_; }
    void SetInvTranspose(bool on);

    // The standard and variable picks, ascending (in click order with ClickOrder on). The board owns the
    // returned list; it stays valid until the next call.
    const TSmallIntArray& Picks() const;
    void SetPicks(const TSmallIntArray& list);   // fires OnClick
    const TSmallIntArray& VarPicks() const;
    void SetVarPicks(const TSmallIntArray& list);   // fires OnClick
    QString PicksAsString() const;
    QString VarPicksAsString() const;

    // Methods.
    void ClearPicks();   // fires nothing
    void ClearPanel();   // the Clear button
    void QuickPick();    // digit mode: QuickPickDigits, else QuickBtnClick
    void QuickBtnClick();
    void QuickPickDigits();
    void UnmarkButton(int number);   // fires nothing

    // Clicks on a number button, by button index (what the window's mouse handling calls).
    void NumberLeftClick(int index);
    void NumberRightClick(int index);

    // Buttons.
    int ButtonCount() const { return static_cast<int>(down_.size()); }
    int Rows() const { return rows_; }
    int NumberOfButton(int index) const { return minField_ + index; }
    int ButtonOfNumber(int number) const;   // -1 when the number is not on the board
    QString Caption(int index) const;
    bool IsDown(int index) const { return down_[static_cast<size_t>(index)] != 0; }
    bool IsVariable(int index) const { return var_[static_cast<size_t>(index)] != 0; }

    // Geometry for a board of the given size.
    enum {
        NoButton = PanelGeometry::NoCell,
        ClearButton = PanelGeometry::ClearCell,
        QuickButton = PanelGeometry::QuickCell
    };
    QRect ButtonRect(int index, QSize size) const;
    QRect ClearRect(QSize size) const;
    QRect QuickRect(QSize size) const;
    int ButtonAt(QPoint p, QSize size) const;   // a button index, ClearButton, QuickButton or NoButton
    int CaptionFontSize(QSize size) const;

    // The OnClick handler of code that holds the board as a model (the ticket sheet).
    void setClickHandler(std::function<void()> handler) { clickHandler_ = std::move(handler); }

protected:
    virtual void DoClick();       // OnClick
    virtual void Changed() {}     // something on the board looks different

private:
    int CountDown() const;
    int ColumnOfButton(int index) const { return index / 10; }   // digit mode
    void RecomputeRows();
    void EnsureButtons();   // resizes (and so clears) the buttons when their count changed
    void Rebuild();
    void SetDigitPicks(const TSmallIntArray& list);
    void ReleaseSurplus(int keep);
    QString NumberText(int number) const;
    QString ListText(const TSmallIntArray& list) const;
    int ReadNumber(int v) const { return (fields_ == 100 && v == 0) ? 100 : v; }

    bool isP34_ = false;
    int columns_ = 5;
    int fields_ = 46;
    int maxSelected_ = 6;
    int minField_ = 1;
    bool acceptVariable_ = false;
    bool acceptExtra_ = false;
    int acceptExtraNumber_ = 0;
    bool allowDup_ = false;
    bool btnClear_ = true;
    bool btnQuick_ = true;
    bool flat_ = false;
    bool clickOrder_ = false;
    bool transpose_ = false;
    bool invTranspose_ = false;
    int rows_ = 0;

    std::vector<char> down_;   // per button: a standard pick
    std::vector<char> var_;    // per button: a variable (or extra) pick
    TSmallIntArray stdOrder_;  // standard picks in click order
    TSmallIntArray varOrder_;  // variable picks in click order
    mutable TSmallIntArray picks_ = TSmallIntArray::sortedList();
    mutable TSmallIntArray varPicks_ = TSmallIntArray::sortedList();
    std::function<void()> clickHandler_;
};
