#pragma once
#include <QLocale>
#include <QString>

// The ending appended to "Draw" in captions, hints and messages: "ing" ("Drawing"), or empty ("Draw") where the
// system's default language is English (United Kingdom).
extern QString DrawWordSuffix;

QString DrawWordSuffixFor(const QLocale& locale);
// Sets DrawWordSuffix from the system's locale.
void SetDrawWordSuffix();

// The count of draws as the status bar and the charts' texts word it: "3621 drawings" ("3621 draws" where the
// suffix is empty), the same on every path.
QString DrawCountText(int count);
