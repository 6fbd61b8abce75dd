/*
 * Lays widgets in a fixed-height row that ends in a stretch; each new one goes in just before that
 * stretch, so they stand left to right in call order.
 */
#include "mainwindow/ui/ToolBarPanel.h"

#include <QHBoxLayout>
#include <QToolButton>

ToolBarPanel::ToolBarPanel(const QString& name, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFixedHeight(Height);
    setFrameShape(QFrame::NoFrame);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(2, 1, 2, 1);
    row_->setSpacing(1);
    row_->addStretch(1);
}

void ToolBarPanel::addButton(QToolButton* button) { row_->insertWidget(row_->count() - 1, button); }

void ToolBarPanel::addControl(QWidget* control) { row_->insertWidget(row_->count() - 1, control); }
