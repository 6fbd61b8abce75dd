/*
 * Places one ticket sheet in a frame, gives it starting dimensions, and hands its picks out as
 * text lines.
 */
#include "wheels/ui/QuickPickCenter.h"

#include "panels/ui/TicketSheet.h"

#include <QFrame>
#include <QRegularExpression>
#include <QVBoxLayout>

TQuickPickCenter::TQuickPickCenter(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuickPickContent"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PrintCenterPanel"));
    outer->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(2, 2, 2, 2);
    sheet_ = new TTicketSheet(panel);
    sheet_->setObjectName(QStringLiteral("TicketSheet1"));
    // The design's sheet until a game sets its own: one row of six boards across, up to five, 6 of 1..46.
    sheet_->SetRows(1);
    sheet_->SetPnlColumns(6);
    sheet_->SetMaxPanels(5);
    sheet_->SetFields(46);
    sheet_->SetMaxSelected(6);
    inner->addWidget(sheet_);
}

QStringList TQuickPickCenter::boardLines() const
{
    // Either line ending is accepted, so no carriage return is left at the end of a line.
    QStringList lines = sheet_->PicksAsString().split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // Only empty lines at the end are dropped; one between two boards stays, so later boards keep
    // their position in the list. A sheet without text gives an empty list.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
