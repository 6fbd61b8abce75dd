#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The hints of the main window's menu items, tool buttons and a few fields, in the order they are given; a
// control named twice keeps the later text. `suffix` is DrawWordSuffix; `printerName` the short name of the
// selected printer, which the printing hints end with.
// A hint is "short|long" (pop-up text | status-bar text) or one text for both.
QList<QPair<QString, QString>> MainFormHints(const QString& suffix, const QString& printerName);

// The two parts of a hint: the pop-up text and the status-bar text (the whole text when it has no "|").
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);
