// The searches of past draws for the numbers on the entry board, and the linked bonus game.
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"

#include "analysis/DrawFilter.h"
#include "analysis/ui/FilterDlg.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/TextFileWindow.h"
#include "data/DrawFiles.h"
#include "data/DrawMatches.h"
#include "data/LinkedGames.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/ui/MainWindow.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/HitCriteria.h"
#include "wheels/ui/MatchesDlg.h"

#include <QLabel>
#include <QTableView>

namespace {
// Shared by both search entries, so that a closed table and an empty one get the same message.
void noDraws()
{
    Beep();
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), QStringLiteral("There are no draws in the database!"));
}

void noNumbers()
{
    Beep();
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                     QStringLiteral("You have not selected any numbers to check for matches !"));
}
}   // namespace

// Checks the input and the winning criteria, then leaves the search to tbGotoDrawingClick with tag
// 2, the mode that reports each match. It insists on main picks, whereas the search itself would
// also accept variable picks alone.
void DrawMaintenance::tbFindMatchesClick()
{
    Table* t = draws();
    if (!t || !t->Active() || t->IsEmpty()) {
        noDraws();
        return;
    }
    if (ticketPanel2_->Picks().IsEmpty()) {
        noNumbers();
        return;
    }
    CurrentGame.JobTag.clear();
    // The criteria dialog comes up only while ShowMatchBox is off, and cancelling it ends the
    // search before any draw is read.
    if (!WinningCriteria().ShowMatchBox && form_.MatchesDlg().exec() != QDialog::Accepted)
        return;
    tbGotoDrawingClick(2);
}

// Compares the board with every row the table now shows. Tag 1 moves to the row chosen by
// LatestMatchRows, and tag 2 lists the draws that meet the criteria and asks after each whether to
// go on. Rows are read by index, so the cursor stays put during the loop.
void DrawMaintenance::tbGotoDrawingClick(int tag)
{
    Table* t = draws();
    if (!t || !t->Active() || t->IsEmpty()) {
        noDraws();
        return;
    }
    if (ticketPanel2_->Picks().IsEmpty() && ticketPanel2_->VarPicks().IsEmpty()) {
        noNumbers();
        return;
    }
    const int dateField = t->FieldIndex(QStringLiteral("DATE"));
    const int drawField = t->FieldIndex(QStringLiteral("DRAW"));
    if (dateField < 0 || drawField < 0)
        return;
    if (model_ && model_->currentRow() >= 0) {
        const int column = model_->columnOfField(drawField);
        if (column >= 0)
            grid_->setCurrentIndex(model_->index(model_->currentRow(), column));
    }
    matchLabel_->setText(QStringLiteral("Checking Matches..."));
    // The loop below runs on the window's own thread, so without an immediate repaint the text
    // might not appear until the search is over.
    matchLabel_->repaint();

    const GameShape shape = ShapeOf(CurrentGame);
    const HitCriteria criteria = WinningCriteria();
    const MatchSearch search =
        PrepareMatchSearch(shape, ticketPanel2_->Picks(), ticketPanel2_->VarPicks(), ticketPanel2_->PicksAsString(),
                           ticketPanel2_->VarPicksAsString(), criteria.Straight(shape), criteria.IncludeBonus);
    QStringList report = MatchReportHeader(CurrentGame.GameName, search);
    LatestMatchRows latest;
    bool yesToAll = false;
    bool stopped = false;
    const int rows = t->RecordCount();
    // Limits the bonus count to the fields that exist after DRAW. With DRAW at 1, four fields and
    // a Bonus of 3, it gives min(3, 2) = 2, so the last index read is 3.
    const int bonusFields = std::max(0, std::min(CurrentGame.Bonus, t->FieldCount() - drawField - 1));
    for (int r = 0; r < rows; ++r) {
        QStringList bonus;
        for (int i = 1; i <= bonusFields; ++i)
            bonus << (t->IsNullAt(r, drawField + i) ? QString() : t->ValueAt(r, drawField + i).toString());
        const DrawMatch m = CountDrawHits(search, t->ValueAt(r, drawField).toString(), bonus);
        // Rows are recorded from 1, the way SetRecNo counts them, which leaves 0 free to mean that
        // no row was found.
        latest.record(m.hits, r + 1);
        if (tag != 2 || !criteria.Meets(m.hits))
            continue;
        const QString date = t->DisplayTextAt(r, dateField);
        // The line is added before the question, so a draw at which the user stops is still in the
        // report.
        report << MatchReportLine(m.hits, date, m.numbers);
        if (yesToAll)
            continue;
        const MsgButton answer =
            Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                         QStringLiteral("Matches Found : ") + QString::number(m.hits) + QStringLiteral(" on ") + date +
                             QStringLiteral("\r\n") + QStringLiteral("Continue ?"),
                         mbYes | mbNo | mbYesToAll, mbYes);
        // Yes to all ends the questions but not the search. Yes goes on to the next match, and any
        // other answer stops with that draw's hits left in the label.
        if (answer == mbYesToAll) {
            yesToAll = true;
        } else if (answer != mbYes) {
            matchLabel_->setText(QStringLiteral("Matches found : ") + QString::number(m.hits));
            stopped = true;
            break;
        }
    }
    if (tag == 1) {
        int hits = 0;
        const int row = latest.best(hits);
        if (row > 0) {
            t->SetRecNo(row);
            if (model_) {
                const int column = model_->columnOfField(drawField);
                // The model counts rows from 0 and the table from 1, so record 12 is model row 11.
                grid_->setCurrentIndex(model_->index(row - 1, std::max(0, column)));
            }
        } else {
            Beep();
        }
        matchLabel_->setText(QStringLiteral("Matches found : ") + QString::number(hits));
    } else if (!stopped) {
        Beep();
        matchLabel_->setText(QStringLiteral("Finished"));
    }
    // A desktop without a program for text files still shows the report, and where it is.
    if (report.size() > 2)
        OpenOrShowTextFile(HitSearchFile, WriteMatchReport(report), report.join(QLatin1Char('\n')), &form_);
}

// Rebuilds the game linked to gameName from the bonus numbers of its draws. It returns quietly
// when there is no games table or no linked game.
void DrawMaintenance::SyncLinkedGameBonus(const QString& gameName)
{
    GameTables* tables = TheGameTables();
    Table* games = tables ? tables->GamesTable() : nullptr;
    if (!games)
        return;
    const QString linked = FindLinkedGameName(*games, gameName, CurrentGame.DrawBaseFolder);
    // Closed as soon as the name is known, before the return below can be taken.
    tables->CloseGamesTable();
    if (linked.isEmpty())
        return;
    const int bonusCount = CurrentGame.Bonus;
    std::vector<DrawBonusRow> rows;
    Table* t = draws();
    const QString own = ResolveDataPath(DrawFilePath(gameName));
    try {
        // If this game's draws are open, they are read from memory: drawsEdited only queues the
        // save before calling this, so the file may still lack the latest change. The resolved
        // paths are compared so that another game's open table isn't mistaken for this one.
        if (t && t->Active() && ResolveDataPath(t->FileName()) == own) {
            // Every draw, whatever the filter shows.
            ControlsOff quiet(*t);
            // The place and the range are noted before CancelRange, because both have to be put
            // back after the rows are read.
            const Bookmark here = t->GetBookmark();
            const bool ranged = t->RangeActive();
            if (ranged)
                t->CancelRange();
            rows = DrawBonusRows(*t, bonusCount);
            if (ranged)
                ApplyDrawFilter(*t, filterDlg_->Filter());
            // The bookmark is tested first, as the row it marks need not be within the range just
            // restored.
            if (!here.isNull() && t->BookmarkValid(here))
                t->GotoBookmark(here);
        } else {
            // A game that isn't open is read into a table of its own, which leaves the open draws
            // and their cursor alone.
            Table source;
            source.LoadFromFile(DrawFilePath(gameName));
            source.SetFileName(QString());
            EnsureDateIndex(source);
            rows = DrawBonusRows(source, bonusCount);
        }
    } catch (const std::exception& e) {
        // A failure is logged without a message, and the return comes before the rebuild, so the
        // linked game keeps its present draws.
        DebugLog(QStringLiteral("ERROR: SyncLinkedGameBonus[") + gameName + QStringLiteral("] ") +
                 QString::fromUtf8(e.what()));
        return;
    }
    const LinkedSyncResult result = RebuildLinkedGameDraws(gameName, linked, rows, bonusCount);
    if (result.outcome == LinkedSyncResult::Outcome::Rebuilt)
        DebugLog(QStringLiteral("SyncLinkedGameBonus: %1 rebuilt with %2 draws").arg(linked).arg(result.rows));
}
