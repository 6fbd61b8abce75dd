// The draw-entry board and the commands that store what it holds.
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"

#include "common/CommonRoutines.h"
#include "common/DateTime.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawDates.h"
#include "data/DrawEntry.h"
#include "data/DrawFiles.h"
#include "data/GameSession.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {
constexpr int DrawMaintenancePageIndex = 3;
const QString DuplicateDateText = QStringLiteral("Date already exists..., \r\nCan not enter the same date twice !");

// The entry board's picks as the draws table stores them.
DrawEntryValues entryValues(const TTicketPanel& board)
{
    // The bonus texts keep the order of VarPicks(): tbInsertSupClick() writes entry i into the
    // i-th bonus field. The format follows CurrentGame, so the board must belong to the open game.
    DrawEntryValues v;
    v.draw = board.PicksAsString();
    const GameShape shape = ShapeOf(CurrentGame);
    for (int b : board.VarPicks())
        v.bonus << NumberText(b, shape);
    return v;
}

void showError(const QString& text)
{
    Beep();
    Prompt().message(MsgKind::Error, QStringLiteral("Error"), text);
}
}   // namespace

// Runs after each change of the marks: it copies them into the lines under the board and then
// decides from the two counts which commands are available. The insert methods check the count of
// main numbers again themselves.
void DrawMaintenance::TicketPanel2Click()
{
    const TGame& g = CurrentGame;
    const int picks = ticketPanel2_->Picks().Count();
    const int bonus = ticketPanel2_->VarPicks().Count();
    // With more bonus numbers marked than the game has, texts and commands stay as they were. With
    // Bonus 1, a second mark ends here.
    if (bonus > g.Bonus && g.Bonus > 0)
        return;
    if (g.Bonus > 0) {
        edit4_->setText(ticketPanel2_->VarPicksAsString());
        // Shows the beginning of a text that is longer than the field.
        edit4_->setCursorPosition(0);
    }
    edit3_->setText(ticketPanel2_->PicksAsString());
    edit3_->setCursorPosition(0);
    tp2Label_->setText(QStringLiteral("Numbers : ") + QString::number(picks));

    // Exactly the drawn count is asked for: with NumsDrawn 6, neither 5 nor 7 marks will do.
    const bool complete = g.GameLoaded && g.NumsDrawn > 0 && picks == g.NumsDrawn;
    for (Cmd id : {Cmd::MnInsertInDB, Cmd::EnterToSelecPosInDB, Cmd::tbInsertDateNum, Cmd::MnInsertDateNum,
                   Cmd::MnInsertNum})
        form_.enableCommand(id, complete);
    // A draw of a game whose whole pick is drawn needs its bonus numbers too.
    const bool bonusNeeded = g.Selection == g.NumsDrawn && g.Bonus > 0 && picks == g.Selection;
    // With Selection 6, NumsDrawn 6 and Bonus 1, six marks enable the commands above, but Insert
    // waits for the bonus number. With Selection 5 and NumsDrawn 20 the bonus is not waited for.
    const bool insert = complete && (!bonusNeeded || bonus == g.Bonus);
    form_.enableCommand(Cmd::tbEnterToDB2, insert);
    if (QPushButton* b = recordButton(0)) {
        // Read back from the command, so this must come after enableCommand().
        b->setEnabled(insert && form_.command(Cmd::tbEnterToDB2)->isEnabled());
        b->setToolTip(form_.command(Cmd::tbEnterToDB2)->toolTip());
        b->setStatusTip(form_.command(Cmd::tbEnterToDB2)->statusTip());
    }
    // Takes the focus only while this page is in front, so a change of the board from another page
    // does not pull it away.
    if (form_.PageControl1()->currentIndex() == DrawMaintenancePageIndex && ticketPanel2_->isVisible())
        ticketPanel2_->setFocus();
    // Independent of the main numbers, since replacing a row's bonus does not need them.
    const bool bonusComplete = g.GameLoaded && g.Bonus > 0 && bonus == g.Bonus;
    form_.enableCommand(Cmd::MnInsertSup, bonusComplete);
    form_.enableCommand(Cmd::tbInsertSup, bonusComplete);

    matchLabel_->clear();
    // One marked number, main or bonus, is enough for a search.
    const bool marked = g.GameLoaded && picks + bonus > 0;
    for (Cmd id : {Cmd::tbFindMatches, Cmd::tbGotoDrawing, Cmd::mnRecentMatch, Cmd::mnFindAllMatches})
        form_.enableCommand(id, marked);
}

void DrawMaintenance::advanceDrawOfDay()
{
    drawOfDay_->setValue(NextDrawOfDay(drawOfDay_->value(), CurrentGame.DrawsPerDay));
}

// Stores the board as the next draw. The filter is taken off for the insert and loaded again
// afterwards; linked game, listeners and graphs follow only when the draw was stored. After a
// failure the board keeps its marks for another try.
void DrawMaintenance::EnterToDBClick(QObject* sender)
{
    if (!CurrentGame.GameLoaded || inserting_)
        return;
    Table* t = draws();
    if (!t)
        return;
    const int tag = Tag(sender);
    // The copy must come before the count below, which reads the entry board.
    if (tag == 3) {
        TTicketPanel* main = form_.completeSystems()->TicketPanel1();
        form_.completeSystems()->CopyPicksToDrawPanel(*main, *ticketPanel2_);
        main->ClearPanel();
    }
    if (ticketPanel2_->Picks().Count() != CurrentGame.NumsDrawn || CurrentGame.NumsDrawn <= 0) {
        Beep();
        return;
    }
    // Blocks a second insert while a message box or a listener lets events through. Both the early
    // return below and the end of the method must reset it.
    inserting_ = true;
    bool stored = false;
    {
        try {
            if (!t->Active())
                OpenDrawDataset(*t);
        } catch (const std::exception& e) {
            inserting_ = false;
            showError(QString::fromUtf8(e.what()));
            return;
        }
        // Lives until the end of this block, so the steps for a stored draw below run after it has
        // been released.
        ControlsOff quiet(*t);
        if (filterOn())
            switchFilterOff();
        form_.PageControl1Change();
        int drawNumber = drawOfDay_->value();
        try {
            const DateTime date = InsertNextDraw(*t, entryValues(*ticketPanel2_), drawNumber);
            stored = true;
            // The box shows the draw of the day that the next insert takes.
            drawOfDay_->setValue(MinutesOfDay(date) + 1);
            // A draw stored at minute 2 puts 3 into the box, and this call then moves it on to
            // what NextDrawOfDay() gives for 3 and the game's DrawsPerDay.
            advanceDrawOfDay();
        } catch (const std::exception& e) {
            Beep();
            Prompt().message(MsgKind::Error, QStringLiteral("Error Message"),
                             QStringLiteral("The draw could not be stored: ") + QString::fromUtf8(e.what()));
        }
    }
    if (stored) {
        scheduleSave();
        if (model_ && model_->currentRow() >= 0)
            grid_->setCurrentIndex(model_->index(model_->currentRow(), 0));
        ticketPanel2_->ClearPanel();
        // The marks are used up, so the commands that would store or transfer them go off until
        // new ones are made.
        for (Cmd id : {Cmd::UpdateDatabase1, Cmd::tbTransferToDBM, Cmd::MnInsertInDB, Cmd::tbEnterToDB2})
            form_.enableCommand(id, false);
        recordButton(0)->setEnabled(false);
        if (CurrentGame.Bonus > 0)
            SyncLinkedGameBonus(CurrentGame.GameName);
        // The game's stored filter comes back, now over the new draw too.
        form_.LoadGameFilterAndNumbers(sender, CurrentGame.GameName);
        // Comes after the filter is back, so listeners see the draws as the page goes on showing
        // them.
        GameSession::instance().notifyDrawsChanged();
        refreshGraphsIfWanted();
        form_.ShowDrawCount();
        form_.ShowLastDrawDate();
    }
    // Needed after a failed insert too, because the filter may have been switched off above.
    SetFilterButtons(filterOn());
    matchLabel_->clear();
    inserting_ = false;
}

void DrawMaintenance::EnterToSelecPosInDBClick(QObject* sender)
{
    Table* t = draws();
    if (!CurrentGame.GameLoaded || !t || !t->Active())
        return;
    if (ticketPanel2_->Picks().Count() != CurrentGame.NumsDrawn) {
        Beep();
        return;
    }
    const DrawEntryValues values = entryValues(*ticketPanel2_);
    const bool withBonus = CurrentGame.Bonus > 0 && !ticketPanel2_->VarPicks().IsEmpty();
    bool changed = false;
    if (Tag(sender) == 1) {
        // The draw of the day is part of the stored date, so two draws on one day are different
        // dates for the search below.
        const DateTime date = DrawDateWithSlot(DateTime::fromDate(picker_->date()), drawOfDay_->value());
        const bool exists = t->Locate(QStringLiteral("DATE"), {QVariant::fromValue(date)});
        // Locate() has moved to the row it found, which is the row that Edit() then overwrites. No
        // is the default answer.
        if (exists && Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                   QStringLiteral("A Draw on this date already exists! Overwrite?"), mbYesNo,
                                   mbNo) != mbYes) {
            matchLabel_->clear();
            return;
        }
        try {
            if (exists)
                t->Edit();
            else
                t->Insert();
            t->FieldByName(QStringLiteral("DATE")).SetAsDateTime(date);
            SetDrawValues(*t, values, withBonus);
            t->Post();
            changed = true;
            advanceDrawOfDay();
        } catch (const std::exception&) {
            t->Cancel();
            showError(DuplicateDateText);
        }
    } else {
        if (t->IsEmpty()) {
            Beep();
            return;
        }
        const QString numbers = JoinWithComma(ticketPanel2_->PicksAsString(), ticketPanel2_->VarPicksAsString());
        if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                         QStringLiteral("Insert Picked Numbers ") + QLatin1Char('"') + numbers + QLatin1Char('"') +
                             QStringLiteral(" at selected row ?"),
                         mbYesNo, mbNo) == mbYes) {
            // Kept to return to the same row after the post or the cancel. Row numbers start at 1,
            // and the check below skips a number that no longer fits the table.
            const int recNo = t->RecNo();
            try {
                t->Edit();
                SetDrawValues(*t, values, withBonus);
                t->Post();
                changed = true;
            } catch (const std::exception& e) {
                t->Cancel();
                showError(QStringLiteral("The numbers could not be stored: ") + QString::fromUtf8(e.what()));
            }
            if (recNo > 0 && recNo <= t->RecordCount())
                t->SetRecNo(recNo);
        }
    }
    // Outside the try blocks, so an error in what follows a change is not reported as a failed
    // post.
    if (changed)
        drawsEdited(true);
    matchLabel_->clear();
}

// Changes the date of the selected row and leaves its numbers alone.
void DrawMaintenance::InsertDateTbtnClick()
{
    Table* t = draws();
    if (!CurrentGame.GameLoaded || !t || !t->Active())
        return;
    const DateTime day = DateTime::fromDate(picker_->date());
    if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                     QStringLiteral("Insert Date ") + FormatDateTime(DefaultFormatSettings().shortDateFormat, day) +
                         QStringLiteral(" at selected row ?"),
                     mbYesNo, mbNo) != mbYes) {
        matchLabel_->clear();
        return;
    }
    if (t->IsEmpty()) {
        Beep();
        return;
    }
    const DateTime date = DrawDateWithSlot(day, drawOfDay_->value());
    // Locate() moves the current row when it finds the date. Without the way back, the edit below
    // could change another draw than the selected one.
    const Bookmark here = t->GetBookmark();
    if (t->Locate(QStringLiteral("DATE"), {QVariant::fromValue(date)})) {
        if (!here.isNull() && t->BookmarkValid(here))
            t->GotoBookmark(here);
        showError(DuplicateDateText);
        matchLabel_->clear();
        return;
    }
    if (!here.isNull() && t->BookmarkValid(here))
        t->GotoBookmark(here);
    bool changed = false;
    try {
        t->Edit();
        t->FieldByName(QStringLiteral("DATE")).SetAsDateTime(date);
        t->Post();
        changed = true;
    } catch (const std::exception&) {
        t->Cancel();
        showError(DuplicateDateText);
    }
    if (changed)
        drawsEdited(false);
    matchLabel_->clear();
}

void DrawMaintenance::tbInsertSupClick()
{
    const TGame& g = CurrentGame;
    Table* t = draws();
    // Exactly as many bonus numbers as the game has must be marked, so no field of the row keeps
    // an old value beside new ones.
    if (!g.GameLoaded || g.Bonus <= 0 || !t || !t->Active() || t->IsEmpty() ||
        ticketPanel2_->VarPicks().Count() != g.Bonus)
        return;
    const int first = bonusFieldIndex(1);
    if (first < 0)
        return;
    QStringList old;
    // The bonus fields lie side by side: with first 2 and Bonus 2 these are fields 2 and 3. The
    // second condition stops at the end of the table's fields.
    for (int i = 0; i < g.Bonus && first + i < t->FieldCount(); ++i)
        old << t->Fields(first + i).AsString();
    // Read before the question, so what the question shows is what gets stored.
    const DrawEntryValues values = entryValues(*ticketPanel2_);
    if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                     QStringLiteral("Replace bonus(es) ") + old.join(QLatin1Char(',')) + QStringLiteral(" with ") +
                         values.bonus.join(QLatin1Char(',')) + QStringLiteral(" ?"),
                     mbYesNo, mbNo) != mbYes)
        return;
    try {
        t->Edit();
        for (int i = 0; i < values.bonus.size() && first + i < t->FieldCount(); ++i)
            t->Fields(first + i).SetAsString(values.bonus[i]);
        t->Post();
    } catch (const std::exception& e) {
        t->Cancel();
        showError(QString::fromUtf8(e.what()));
        // Nothing was stored, so linked game and listeners are not told.
        return;
    }
    drawsEdited(false);
}
