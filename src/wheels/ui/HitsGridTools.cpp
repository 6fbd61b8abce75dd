// The hits sheet's searches and grid tools: Find Matches, the numbers from draws and from the grid, the CSV
// export, the criteria, the value filter and the previews.
#include "wheels/ui/HitsAgainstCombDlg.h"

#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/ElidedLabel.h"
#include "data/DataModule.h"
#include "data/ui/ExportRun.h"
#include "data/FilterBuilder.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/GridReport.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/HitCriteria.h"
#include "wheels/ui/DrawSelect.h"
#include "wheels/ui/MatchesDlg.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace {
// A null pointer counts as closed, so callers test for a missing table and a closed one in one go
// and may use the table after a true result.
bool tableOpen(const Table* table) { return table && table->Active(); }

// A filter's text value in quotes, a quote inside doubled.
QString quoted(const QString& value)
{
    // For example, it's becomes 'it''s'. A single quote left inside would end the literal early
    // and break the filter expression built around it.
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}
}

void THitsAgainstCombDlg::tbFindMatchesClick()
{
    // The tag covers the message box, the criteria dialog and the whole search. Each branch below
    // runs on to the clear at the end, so an early return added in between would leave the tag
    // set.
    CurrentGame.JobTag = QString::fromLatin1(MemoHitSearchTag);
    const bool any = !ticketPanel4_->Picks().IsEmpty() || !ticketPanel4_->VarPicks().IsEmpty();
    if (!any) {
        Beep();
        Prompt().message(MsgKind::Information, QStringLiteral("Dravik Ternis"),
                         QStringLiteral("You have not selected any numbers to check for matches !"));
    } else if (WinningCriteria().ShowMatchBox || criteria_.exec() == QDialog::Accepted) {
        // Reached with ShowMatchBox set, or after the criteria dialog was accepted; cancelling the
        // dialog skips the search. FindMatches reads the criteria itself, so it has to come after
        // the dialog.
        FindMatches();
    }
    CurrentGame.JobTag.clear();
}

void THitsAgainstCombDlg::FindMatches()
{
    Table* table = checkedTable_;
    // The search yields row numbers of the table, which are used below as rows of the grid model.
    // That holds only while the model shows this same table.
    if (!tableOpen(table) || table->RecordCount() == 0 || !gridModel_ || gridModel_->table() != table)
        return;
    const GameShape g = shape();
    const HitCriteria criteria = WinningCriteria();
    // Built once ahead of the loop, so each step of the search measures with the same counter and
    // the same copy of the criteria.
    const MatchCounter counter(g, ticketPanel4_->Picks(), ticketPanel4_->VarPicks(), criteria.Straight(g),
                               criteria.IncludeBonus);
    // Keeps the current row but moves to the first column. With no current cell the row is -1,
    // which is raised to 0.
    memoHits_->setCurrentIndex(gridModel_->index(std::max(0, memoHits_->currentIndex().row()), 0));
    int from = 0;
    // The search begins at the top of the table, wherever the cursor stands. It ends with a beep
    // when no further row matches, or silently when the user answers No.
    for (;;) {
        int hits = 0;
        const int row = NextMatchingRow(*table, counter, criteria, from, &hits);
        if (row < 0) {
            Beep();
            return;
        }
        const QModelIndex at = gridModel_->index(row, 0);
        memoHits_->setCurrentIndex(at);
        memoHits_->scrollTo(at);
        // The model keeps a current row of its own beside the view's, so both are moved to the
        // match.
        gridModel_->setCurrentRow(row);
        if (!AskYesNo(QStringLiteral("Confirm"),
                      QStringLiteral("Matches Found : ") + QString::number(hits) + QStringLiteral("\r\nContinue ?")))
            return;
        // One past the match, or the same row would be found again: a match in row 4 continues
        // from row 5.
        from = row + 1;
    }
}

void THitsAgainstCombDlg::updateGridMenu()
{
    const bool open = tableOpen(checkedTable_);
    // The general rule comes first: every entry follows the checked table. The lines after it
    // overwrite single commands that have another condition, so they must stay below this loop.
    for (QAction* a : gridMenu_->actions())
        if (!a->isSeparator())
            a->setEnabled(open);
    commands_[HitsCmd::mnGetNumDraws]->setEnabled(tableOpen(module_.TblGame));
    commands_[HitsCmd::mnSearchOptions]->setEnabled(true);
    commands_[HitsCmd::mnFilterOff]->setEnabled(open && checkedTable_->Filtered());
    const bool rows = open && checkedTable_->RecordCount() > 0;
    commands_[HitsCmd::mnPreview]->setEnabled(rows);
    commands_[HitsCmd::mnAdvPreview]->setEnabled(rows);
    QAction* onValue = commands_[HitsCmd::mnFilterOnValue];
    const QModelIndex at = memoHits_->currentIndex();
    if (open && at.isValid() && gridModel_) {
        onValue->setText(QStringLiteral("Filter On Selected Value (") + quoted(gridModel_->data(at).toString()) +
                         QStringLiteral(")"));
    } else {
        onValue->setText(QStringLiteral("Filter On Selected Value"));
        // Without a usable cell the action goes off even when the table is open, and the plain
        // text keeps the value of an earlier cell out of the menu.
        onValue->setEnabled(false);
    }
}

void THitsAgainstCombDlg::GetNumbersFromDrawsClick()
{
    if (tableOpen(module_.TblGame))
        SelectDrawToPanel(this, *module_.TblGame, *ticketPanel4_, true);
}

void THitsAgainstCombDlg::GetNumbersFromGridClick()
{
    if (tableOpen(checkedTable_))
        SelectCombinationToPanel(this, *checkedTable_, *ticketPanel4_, true);
}

void THitsAgainstCombDlg::ExportToCsvClick()
{
    if (!tableOpen(checkedTable_))
        return;
    StartTableExport(this, *checkedTable_,
                     QStringLiteral("Winning Hits_") + CurrentGame.GameName + QStringLiteral(".csv"));
}

void THitsAgainstCombDlg::WinningHitsOptionsClick()
{
    if (!CurrentGame.GameLoaded) {
        Beep();
        Prompt().message(MsgKind::Information, QStringLiteral("Dravik Ternis"),
                         QStringLiteral("No Game is loaded to setup the search for matches !"));
        return;
    }
    // A cancelled dialog leaves the board and the grid as they are.
    if (criteria_.exec() == QDialog::Accepted)
        TicketPanel4Click();   // the HIT texts follow the new criterion
}

void THitsAgainstCombDlg::FilterOnSelectedValueClick()
{
    const QModelIndex at = memoHits_->currentIndex();
    if (!tableOpen(checkedTable_) || !gridModel_ || !at.isValid())
        return;
    // A grid column need not have the same number as its table field, so the column is translated
    // by the model first.
    const Field& field = checkedTable_->Fields(gridModel_->fieldOfColumn(at.column()));
    // The comparison uses the text as displayed, quoted whatever the field's type: a field Hits
    // showing 3 gives Hits = '3'.
    const QString expression =
        field.FieldName() + QStringLiteral(" = ") + quoted(checkedTable_->DisplayTextAt(at.row(), field.Index()));
    try {
        // The expression is set before the filter is switched on. If either call throws, the
        // message is shown and the expression does not enter the history.
        checkedTable_->SetFilter(expression);
        checkedTable_->SetFiltered(true);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    AddToFilterHistory(FilterHistory(), expression);
    lblStatus_->setText(IntegerDisplayText(checkedTable_->RecordCount()) + QStringLiteral(" rows"));
}

void THitsAgainstCombDlg::FilterOffClick()
{
    if (!tableOpen(checkedTable_) || !checkedTable_->Filtered())
        return;
    try {
        // Only the switch is turned; the expression itself is not cleared here.
        checkedTable_->SetFiltered(false);
    } catch (const std::exception&) {
    }
    commands_[HitsCmd::mnFilterOnValue]->setText(QStringLiteral("Filter On Selected Value"));
    lblStatus_->setText(IntegerDisplayText(checkedTable_->RecordCount()) + QStringLiteral(" rows"));
}

void THitsAgainstCombDlg::PreviewClick()
{
    // The same condition enables the two preview commands in updateGridMenu; it is tested again
    // for calls that come another way.
    if (!tableOpen(checkedTable_) || checkedTable_->RecordCount() == 0)
        return;
    PrintDBGridReport(memoHits_,
                      {QStringLiteral("Numbers [") + winningNumbersText() + QStringLiteral("] were ") +
                       QStringLiteral("checked against the displayed system")},
                      CurrentGame.GameName + QStringLiteral(" - Hits "));
}

void THitsAgainstCombDlg::AdvancedPreviewClick()
{
    if (!tableOpen(checkedTable_) || checkedTable_->RecordCount() == 0)
        return;
    PrintWithPrintDat(memoHits_, CurrentGame.GameName + QStringLiteral(" - Hits"),
                      QStringLiteral("Numbers [") + winningNumbersText() + QStringLiteral("] were ") +
                          QStringLiteral("checked against the displayed system"));
}
