/*
 * Collects pressed digits in digits_ and gives them out as a list, as text or as a number.
 * ButtonClick routes a button index to the digit, back, clear or enter action; an edit of digits_
 * is followed by Changed for a derived class to react to, and every action but Enter ends in
 * DoClick. ButtonRect holds the layout that hit-testing and caption sizes both use, with
 * calculator_ choosing between its two forms.
 */
#include "panels/TenNumPanelModel.h"

#include "common/platform/UserPrompt.h"
#include "panels/PanelGeometry.h"

#include <QStringList>
#include <algorithm>

TenNumPanelModel::TenNumPanelModel() = default;
TenNumPanelModel::~TenNumPanelModel() = default;

void TenNumPanelModel::SetPicks(const TSmallIntArray& list)
{
    // Handing the pad its own list back changes nothing and fires no OnClick.
    if (&list == &digits_)
        return;
    TSmallIntArray copy = TSmallIntArray::sortedList(TDuplicates::dupAccept);
    // The new list takes over the present sort mode, so that the assignment below does not change
    // SortNumbers.
    copy.SetSorted(digits_.Sorted());
    for (int v : list)
        copy.Add(v);
    digits_ = copy;
    Changed();
    DoClick();
}

void TenNumPanelModel::SetMaxSelected(int count)
{
    maxSelected_ = std::max(0, count);
    // Digits go from the end: the latest entered, or the largest while the list is sorted.
    while (digits_.Count() > maxSelected_)
        digits_.Delete(digits_.Count() - 1);
    Changed();
}

void TenNumPanelModel::SetSortNumbers(bool on)
{
    digits_.SetSorted(on);
    Changed();
}

void TenNumPanelModel::SetCalculatorStyle(bool on)
{
    calculator_ = on;
    SetSortNumbers(!on);
}

void TenNumPanelModel::SetFlatButtons(bool on)
{
    flat_ = on;
    Changed();
}

QString TenNumPanelModel::DigitsAsList() const
{
    QStringList out;
    for (int d : digits_)
        out << QString::number(d);
    return out.join(',');
}

qint64 TenNumPanelModel::DigitsAsNumber() const
{
    // Eighteen nines still fit in a qint64. An empty pad gives 0, not -1.
    if (digits_.Count() > 18)
        return -1;
    qint64 n = 0;
    for (int d : digits_)
        n = n * 10 + d;
    return n;
}

void TenNumPanelModel::ClearDigits()
{
    ResetDigits();
    DoClick();
}

void TenNumPanelModel::ResetDigits()
{
    digits_.Clear();
    Changed();
}

void TenNumPanelModel::DeleteLastDigit()
{
    if (!digits_.IsEmpty())
        digits_.Delete(digits_.Count() - 1);
    Changed();
    DoClick();
}

void TenNumPanelModel::DigitBtnClick(int digit)
{
    if (digits_.Count() < maxSelected_) {
        // With a lone 0 on the pad, pressing 5 gives 5, not 0,5.
        if (calculator_ && digits_.Count() == 1 && digits_[0] == 0)
            digits_.Clear();   // a calculator shows no leading zero
        digits_.Add(digit);
        Changed();
    } else {
        Beep();
    }
    // Fires after a refused digit as well.
    DoClick();
}

void TenNumPanelModel::EnterBtnClick()
{
    // ResetDigits rather than ClearDigits, so OnClick stays silent; the digits are already gone
    // when OnHide runs.
    ResetDigits();
    HidePad();
    DoHide();
}

void TenNumPanelModel::ButtonClick(int button)
{
    if (button >= 0 && button <= 9)
        DigitBtnClick(button);
    else if (button == BackButton)
        DeleteLastDigit();
    else if (button == ClearButton)
        ClearDigits();
    else if (button == EnterButton && calculator_)
        EnterBtnClick();
}

QString TenNumPanelModel::Caption(int button) const
{
    if (button >= 0 && button <= 9)
        return QString::number(button);
    switch (button) {
    case BackButton:
        return calculator_ ? QStringLiteral("Back") : QStringLiteral("B");
    case ClearButton:
        return calculator_ ? QStringLiteral("Clear") : QStringLiteral("C");
    case EnterButton:
        return QStringLiteral("Enter");
    default:
        return {};
    }
}

QRect TenNumPanelModel::ButtonRect(int button, QSize size) const
{
    if (button < 0 || button >= ButtonCount)
        return {};
    if (!calculator_) {
        // The Enter button lies below the strip, hidden.
        const int w = size.width() / 12;
        const int h = size.height();
        return QRect((button % 12) * w, (button / 12) * h, w, h);
    }
    const int w = size.width() / 4;
    const int h = size.height() / 4;
    switch (button) {
    case BackButton:
        return QRect(2 * w, 2 * h, 2 * w, h);
    case ClearButton:
        return QRect(0, 3 * h, 2 * w, h);
    case EnterButton:
        return QRect(2 * w, 3 * h, 2 * w, h);
    default:
        // Four digits to a row: 9 lies at column 1 of row 2, and Back fills the two cells to its
        // right.
        return QRect((button % 4) * w, (button / 4) * h, w, h);
    }
}

int TenNumPanelModel::ButtonAt(QPoint p, QSize size) const
{
    // The visibility test comes first because the strip's hidden Enter button still has a
    // rectangle.
    for (int b = 0; b < ButtonCount; ++b)
        if (IsButtonVisible(b) && ButtonRect(b, size).contains(p))
            return b;
    return NoButton;
}

int TenNumPanelModel::CaptionFontSize(int button, QSize size) const
{
    const QRect r = ButtonRect(button, size);
    return PanelGeometry::CaptionFontSize(r.width(), r.height());
}

void TenNumPanelModel::DoClick()
{
    if (clickHandler_)
        clickHandler_();
}

void TenNumPanelModel::DoHide()
{
    if (hideHandler_)
        hideHandler_();
}
