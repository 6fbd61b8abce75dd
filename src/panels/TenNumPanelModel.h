#pragma once
#include "common/NumberList.h"

#include <QRect>
#include <QString>
#include <functional>

// A digit key pad that collects a sequence of digits: a one-row strip of 0..9, "B" (last digit off) and
// "C" (all off), or a 4 x 4 calculator pad with "Back", "Clear" and "Enter" (which empties the pad and
// hides it). OnClick fires after every digit, B, C and Picks write; OnHide after Enter.
class TenNumPanelModel {
public:
    // Buttons in their order: the digits 0..9, then these.
    enum { BackButton = 10, ClearButton = 11, EnterButton = 12, ButtonCount = 13, NoButton = -1 };

    TenNumPanelModel();
    virtual ~TenNumPanelModel();
    TenNumPanelModel(const TenNumPanelModel&) = delete;
    TenNumPanelModel& operator=(const TenNumPanelModel&) = delete;

    // The digits: ascending while SortNumbers is on, else in entry order; repeats kept. The pad owns the
    // list.
    const TSmallIntArray& Picks() const { return digits_; }
    void SetPicks(const TSmallIntArray& list);   // fires OnClick
    int MaxSelected() const { return maxSelected_; }
    void SetMaxSelected(int count);
    bool SortNumbers() const { return digits_.Sorted(); }
    void SetSortNumbers(bool on);
    bool CalculatorStyle() const { return calculator_; }
    void SetCalculatorStyle(bool on);
    bool FlatButtons() const { return flat_; }
    void SetFlatButtons(bool on);

    QString DigitsAsList() const;   // "1,2,0"
    // The digits run together as one number (1, 2, 0 gives 120); -1 when they do not fit in 18 digits.
    qint64 DigitsAsNumber() const;
    void ClearDigits();       // fires OnClick
    void ResetDigits();       // fires nothing
    void DeleteLastDigit();   // fires OnClick

    // Clicks (what the window's mouse handling calls).
    void DigitBtnClick(int digit);
    void EnterBtnClick();
    void ButtonClick(int button);   // any button by index

    // Buttons and geometry.
    QString Caption(int button) const;
    bool IsButtonVisible(int button) const { return button != EnterButton || calculator_; }
    QRect ButtonRect(int button, QSize size) const;
    int ButtonAt(QPoint p, QSize size) const;
    int CaptionFontSize(int button, QSize size) const;

    void setClickHandler(std::function<void()> handler) { clickHandler_ = std::move(handler); }
    void setHideHandler(std::function<void()> handler) { hideHandler_ = std::move(handler); }

protected:
    virtual void DoClick();   // OnClick
    virtual void DoHide();    // OnHide
    virtual void HidePad() {}
    virtual void Changed() {}

private:
    TSmallIntArray digits_ = TSmallIntArray::sortedList(TDuplicates::dupAccept);
    int maxSelected_ = 30;
    bool calculator_ = false;
    bool flat_ = false;
    std::function<void()> clickHandler_;
    std::function<void()> hideHandler_;
};
