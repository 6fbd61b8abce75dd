#pragma once
#include "common/ui/CommandButton.h"

#include <QAction>
#include <QBoxLayout>
#include <QString>
#include <QToolButton>

// A docked tab's command hint, "short|long": kept whole as the "Hint" property, the short part the tool tip and
// the long part the status-bar text.
inline void SetCommandHint(QAction* action, const QString& hint)
{
    action->setProperty("Hint", hint);
    action->setToolTip(hint.section(QLatin1Char('|'), 0, 0).trimmed());
    action->setStatusTip(hint.section(QLatin1Char('|'), -1).trimmed());
}

// "&Get Numbers From Draws..." of a docked tab says what the main window's item says.
inline const QString GetNumbersFromDrawsHint = QStringLiteral("Drop drawn numbers on the number-panel");

// A tool button of a docked tab's tool bar for the action, added to the bar's layout.
inline QToolButton* AddTabButton(QWidget* bar, QBoxLayout* layout, QAction* action, const QString& name, int side)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setDefaultAction(action);
    StyleCommandButton(b, action, QString(), side);
    b->setAutoRaise(true);
    layout->addWidget(b);
    return b;
}
