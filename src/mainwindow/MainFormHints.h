#pragma once
#include "mainwindow/CommandIds.h"
#include "mainwindow/FormControls.h"

#include <QList>
#include <QPair>
#include <QString>
#include <variant>

// The hints of the main window's menu items, tool buttons and a few fields, in the order they are given; a
// control given twice keeps the later text. `suffix` is DrawWordSuffix; `printerName` the short name of the
// selected printer, which the printing hints end with.
// A hint is "short|long" (pop-up text | status-bar text) or one text for both.
// Each hint goes to a command or to a page control, by its id.
using HintTarget = std::variant<Cmd, FormControl>;
QList<QPair<HintTarget, QString>> MainFormHints(const QString& suffix, const QString& printerName);
// The design name of a hint's command or control ("tbHistogram").
QString HintTargetName(const HintTarget& target);

// The two parts of a hint: the pop-up text and the status-bar text (the whole text when it has no "|").
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);
