/*
 * Converts played numbers into box indexes, which count from 1 down the rightmost column and then
 * down the next one to the left. NumbersToBoxes first shifts for the first box, then applies the
 * skips, and only then converts to the index.
 */
#include "slipprint/SlipNumbers.h"

#include "common/DebugLog.h"

int FirstBoxOffset(int startCol, int startRow, BoxOrder order)
{
    if (startCol >= 2)
        return startCol;
    if (order != BoxOrder::TopToBottom && startRow >= 2)
        return startRow;
    return 1;
}

// With offset 3, number 1 moves to position 3. Values outside the range, such as padding, stay
// unchanged.
void ApplyFirstBoxOffset(std::vector<int>& values, int offset, int minValue, int maxNumber)
{
    if (offset <= 1)
        return;
    for (int& v : values)
        if (v >= minValue && v <= maxNumber)
            v += offset - 1;
}

int BoxIndexOfNumber(int n, int minValue, BoxOrder order, int boxesAcross, int boxesDown)
{
    const int a = boxesAcross;
    const int d = boxesDown;
    const int i = n - minValue;
    if (a <= 0 || d <= 0 || i < 0 || i >= a * d)
        return 0;
    // x counts columns from the right. With 5 across, 8 down and lowest number 1, number 7 gives i
    // = 6, y = 1, x = 1 and box 10; LeftToRight gives x = 3 and box 26.
    const int y = i / a;
    const int x = order == BoxOrder::LeftToRight ? a - 1 - i % a : i % a;
    return x * d + y + 1;
}

std::vector<int> NumbersToBoxes(const std::vector<int>& numbers, const NumberMapping& m)
{
    std::vector<int> v = numbers;
    ApplyFirstBoxOffset(v, FirstBoxOffset(m.StartCol, m.StartRow, m.Order), m.MinValue, m.MaxNumber);
    ApplyBoxesToSkip(v, m.Skips, m.MinValue);
    if (m.Order != BoxOrder::TopToBottom) {
        for (int& x : v)
            if (x >= m.MinValue)
                x = BoxIndexOfNumber(x, m.MinValue, m.Order, m.BoxesAcross, m.BoxesDown);
    } else if (m.MinValue == 0) {
        for (int& x : v)
            ++x;
    }
    return v;
}

void LogNumberArray(const QString& caption, const std::vector<int>& values, int perLine, bool hundredAsZero)
{
    QString t = caption + QStringLiteral("\r\n======================\r\n");
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        const int v = hundredAsZero && values[static_cast<size_t>(i)] == 100 ? 0 : values[static_cast<size_t>(i)];
        t += QString::asprintf("%.2d,", v);
        // Counting from the end puts the short line first: 7 values at 3 per line print as 1, 3
        // and 3.
        if (perLine > 0 && (n - 1 - i) % perLine == 0)
            t += QStringLiteral("\r\n");
    }
    DebugLog(t);
}
