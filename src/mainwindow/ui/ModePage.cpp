/*
 * Stacks a page's parts in one vertical layout per sheet, which sheetLayout creates on first use
 * and hands back afterwards. addToolBar inserts the bar at index 0 with a stretch under it, and
 * setSheetContent swaps that stretch for the content.
 */
#include "mainwindow/ui/ModePage.h"

#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QVBoxLayout>

ModePage::ModePage(const char* name, int tag, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    SetTag(this, tag);
}

QVBoxLayout* ModePage::sheetLayout(QWidget* sheet)
{
    if (auto* existing = qobject_cast<QVBoxLayout*>(sheet->layout()))
        return existing;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

ToolBarPanel* ModePage::addToolBar(QWidget* sheet, const QString& name)
{
    auto* bar = new ToolBarPanel(name, sheet);
    QVBoxLayout* layout = sheetLayout(sheet);
    layout->insertWidget(0, bar);
    // The mode's controls go below the bar; until they exist the bar stays at the top.
    layout->addStretch(1);
    return bar;
}

void ModePage::setSheetContent(QWidget* sheet, QWidget* content)
{
    QVBoxLayout* layout = sheetLayout(sheet);
    // Counts down because takeAt shifts the later items. With bar and stretch, i = 1 is deleted
    // and i = 0 stays.
    for (int i = layout->count() - 1; i >= 0; --i)
        if (layout->itemAt(i)->spacerItem())
            delete layout->takeAt(i);
    content->setParent(sheet);
    layout->addWidget(content, 1);
}
