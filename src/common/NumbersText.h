#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <QStringList>

// Numbers text: each number with CurrentGame.NumberFormat ("%.2d", "%.1d" in digit games), joined by ",".
// In a game whose highest number is 100, 100 is written "00" and 0 is read back as 100.

int HundredAsZero(int v);
int ZeroAsHundred(int v);

QString NumbersToText(const TSmallIntArray& list);
// One number as the numbers text writes it.
QString NumberText(int v);

// The same for a copy of the game's shape, as workers and plain routines hold it: the shape's NumberFormat, 100
// as "00" when its MaxNumber is 100, and (parsing) sorted without duplicates unless the game is Unsorted.
QString NumbersToText(const TSmallIntArray& list, const GameShape& shape);
QString NumberText(int v, const GameShape& shape);
TSmallIntArray ParseNumberList(const QString& text, const GameShape& shape);
// The parsers read a text in one pass without allocating per token: this one takes any view of the text (a
// field's text, a line of a file) without a copy.
TSmallIntArray ParseNumberList(QStringView text, const GameShape& shape);
// A text in the form the draw file stores (two-digit numbers joined by single commas, "03,12,25"), at most
// MostStoredNumbers of them, read into `out` in their order ("00" as 100 when zeroIs100): their count, or -1 for
// any other text. What the parsers read such a text as, before sorting.
constexpr int MostStoredNumbers = 64;
int ReadStoredNumbers(QStringView text, bool zeroIs100, TSmallIntArray::value_type* out);

// Splits like a comma text: commas and blanks separate, double quotes group ("" inside quotes is a quote).
QStringList SplitCommaText(const QString& text);

bool IsNumberToken(const QString& token);
TSmallIntArray ParseNumberList(const QString& text);
TSmallIntArray ParseNumberListSorted(const QString& text, bool sorted);
TSmallIntArray ParseNumberListP34(const QString& text, bool digits);

QString NormaliseDigitText(const QString& text, bool oneDigit);
QString NormaliseNumberText(const QString& text);
// The same for a copy of the game's shape (its card-bonus flag keeps the card letters).
QString NormaliseNumberText(const QString& text, const GameShape& shape);
TSmallIntArray DigitsOfText(const QString& text);
TSmallIntArray JoinNumberArrays(const TSmallIntArray* a, const TSmallIntArray* b);
TSmallIntArray JoinNumberTexts(const QString& standard, const QString& variable);

// Digit games: column numbers and digits.
int DigitColumnOf(int n);   // 0 when the number is in no column
QString NumberLabel(int n);
QString NumberTag(int n);
QString NumberTagWith(const QString& text, int n);
QString ColumnNumbersTextToDigits(const QString& text);
QString DigitsTextToColumnNumbers(const QString& text);
QString DigitsTextToColumnNumbers(const QString& text, const GameShape& shape);
void DigitsToColumnNumbers(TSmallIntArray& list);
void DigitsToColumnNumbers(TSmallIntArray& list, const GameShape& shape);
void ColumnNumbersToDigits(TSmallIntArray& list);

// Counting and set tests.
int CountCommonNumbers(const TSmallIntArray* a, const TSmallIntArray* b);
int CountCommonNumbers(const TSmallIntArray& a, const TSmallIntArray& b);
bool SameNumberSets(const TSmallIntArray& a, const TSmallIntArray& b);
bool SameDigitSequence(const TSmallIntArray& a, const TSmallIntArray& b);
bool NumberInArray(int v, const TSmallIntArray& list);
bool IntInList(int v, const std::vector<int>& values);
int CountOddNumbers(const TSmallIntArray& list);
int SumOfNumbers(const TSmallIntArray& list);
// `ok` is false when some run of consecutive values reaches the limit (below 2 counts as 2); `longest` is the
// longest such run.
void LongestRun(const TSmallIntArray& list, int limit, bool& ok, int& longest);

void QuickSortNumbers(TSmallIntArray& list, int lo, int hi);
TSmallIntArray RandomDistinctNumbers(int k, int a, int b);
