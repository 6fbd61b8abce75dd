// The draws grid and the draw fields, the game's life, the status texts and the draw filter.
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"

#include "analysis/DrawFilter.h"
#include "analysis/ui/AskRefreshDlg.h"
#include "analysis/ui/FilterDlg.h"
#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawDateFormat.h"
#include "data/DrawDates.h"
#include "data/DrawFiles.h"
#include "data/GameSession.h"
#include "data/SettingsGame.h"
#include "data/SettingsSections.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/drawmaint/DrawPageWidgets.h"
#include "mainwindow/ui/drawmaint/NumPanelDlg.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/ui/MatchesDlg.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int DrawMaintenancePageIndex = 3;
}

// --- The game's life ---------------------------------------------------------------------------------------------

void DrawMaintenance::connectSession()
{
    // Ties the page to the session and to the main window. Using this as the context object makes
    // Qt drop the connections when the page is destroyed.
    GameSession& session = GameSession::instance();
    connect(&session, &GameSession::opened, this, &DrawMaintenance::gameOpened);
    connect(&session, &GameSession::closed, this, &DrawMaintenance::gameClosed);
    connect(&form_, &TForm1::drawsViewRefresh, this, &DrawMaintenance::TableOnButtonClick);
    connect(&form_, &TForm1::drawFilterApply, this, &DrawMaintenance::applyFilterToDraws);
    connect(&form_, &TForm1::gameFilterSettingsRead, this, [this](const GameSettings& s) {
        // The dialog gets the current draws table before the stored filter, which is then applied
        // against this game's draws and not those of the game before.
        filterDlg_->SetDrawsTable(draws());
        filterDlg_->ApplyStoredFilter(DrawFilterFromSettings(s, filterDlg_->Choice()));
    });
    connect(&form_, &TForm1::drawDateFormatChanged, this, [this] {
        // A new date format changes the displayed text, so the column widths and the draw fields,
        // both taken from that text, are redone after it.
        if (Table* t = draws())
            SetDrawDateDisplayFormat(*t, GetDrawDateFormat());
        form_.ShowLastDrawDate();
        sizeGridColumns();
        SetDrawNumber();
    });
    connect(&form_, &TForm1::hideFloatingWindows, numPanel_, &QWidget::hide);
    connect(filterDlg_, &TFilterDlg::drawRangeApplied, this, [this] {
        form_.ShowDrawCount();
        form_.ShowLastDrawDate();
    });
}

// Prepares the page for the game just opened. The table is bound first, because the column widths
// and the draw fields below are read through the binding.
void DrawMaintenance::gameOpened()
{
    Table* t = draws();
    // draws() rebinds only when the table has changed. This call also covers the start, when there
    // is no table yet and no model either.
    bindDraws(t);
    filterDlg_->SetDrawsTable(t);
    const TGame& g = CurrentGame;
    // Bonus cells take the floating panel's numbers one at a time; other games select whole draws.
    if (g.Bonus > 0 || g.BonusCard) {
        grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid_->setToolTip(QStringLiteral("Double-click on a bonus-cell to insert the bonus number(s)"));
    } else {
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->setToolTip(QStringLiteral("Select the numbers drawn from the number-panel"));
    }
    // A draw deleted in the previous game must not be restored into this one.
    undoDraw_.clear();
    recordButton(5)->setEnabled(false);
    drawOfDay_->setValue(1);
    CurrentGame.SelectedDrawField.clear();
    form_.MatchesDlg().LoadCriteria();
    TicketPanel2Click();
    sizeGridColumns();
    SetDrawNumber();
}

// Drops what belongs to the closed game: the pending undo, the floating panel and the texts of the
// draw fields.
void DrawMaintenance::gameClosed()
{
    undoDraw_.clear();
    recordButton(5)->setEnabled(false);
    numPanel_->hide();
    matchLabel_->clear();
    for (QLineEdit* e : dbEdits_)
        e->clear();
    edit3_->clear();
    edit4_->clear();
    tp2Label_->clear();
}

// Returns the current draws table, or null without one, and rebinds the grid if it is a different
// table from last time. Calling it can therefore replace model_ and the grid's selection model, so
// pointers to them shouldn't be held across the call.
Table* DrawMaintenance::draws()
{
    GameTables* tables = TheGameTables();
    Table* t = tables ? tables->DrawsTable() : nullptr;
    if (t != bound_)
        bindDraws(t);
    return t;
}

// Connects the grid, the floating panel and the page's slots to one table. A null table still gets
// a model, so the grid and the panel have something to work with.
void DrawMaintenance::bindDraws(Table* table)
{
    // Binding the same table again would throw away the model and the selection for nothing, and
    // connect the table's signals twice.
    if (table == bound_ && model_)
        return;
    // Otherwise changes in the former table would go on calling DrawsChanged and SetDrawNumber.
    if (bound_)
        bound_->disconnect(this);
    bound_ = table;
    TableModel* old = model_;
    // setModel gives the view a new selection model and doesn't delete the old one. The old one is
    // therefore fetched before the call and deleted after it, when the view no longer uses it.
    QItemSelectionModel* oldSelection = grid_->selectionModel();
    model_ = new TableModel(table, grid_);
    grid_->setModel(model_);
    delete oldSelection;
    delete old;
    numPanel_->setGrid(grid_, model_);
    // A model reset clears the view's current cell, so it is set again from the table's own
    // position and scrolled into view.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        const int row = model_->currentRow();
        if (row >= 0) {
            const QModelIndex at = model_->index(row, std::max(0, grid_->currentIndex().column()));
            grid_->setCurrentIndex(at);
            grid_->scrollTo(at);
        }
        sizeGridColumns();
    });
    connect(model_, &TableModel::currentRowChanged, this, [this](int row) {
        // The grid and the table follow each other. Stopping when the row already matches keeps a
        // move from going round between them.
        if (row < 0 || grid_->currentIndex().row() == row)
            return;
        const QModelIndex at = model_->index(row, std::max(0, grid_->currentIndex().column()));
        grid_->setCurrentIndex(at);
        grid_->scrollTo(at);
    });
    // Has to come after setModel, since the selection model is new each time.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    gridCurrentChanged(current.row(), current.column());
            });
    if (!table)
        return;
    // These signals stand for changed data and mark the statistics as out of date. The second list
    // also covers mere movement, opening and closing, which only need the draw fields shown again.
    for (auto signal : {&Table::afterPost, &Table::afterDelete, &Table::afterCancel})
        connect(table, signal, this, &DrawMaintenance::DrawsChanged);
    for (auto signal : {&Table::afterScroll, &Table::afterOpen, &Table::afterPost, &Table::afterDelete,
                        &Table::afterClose, &Table::controlsChanged})
        connect(table, signal, this, &DrawMaintenance::SetDrawNumber);
}

// Fits the rows and columns to the grid's font. The row height is set even when no table is open;
// the columns need its fields.
void DrawMaintenance::sizeGridColumns()
{
    Table* t = model_ ? model_->table() : nullptr;
    const QFontMetrics m = grid_->fontMetrics();
    grid_->verticalHeader()->setDefaultSectionSize(m.height() + 4);
    if (!t || !t->Active())
        return;
    const QHeaderView* header = grid_->horizontalHeader();
    const int last = model_->rowCount() - 1;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int field = model_->fieldOfColumn(column);
        const Field& f = t->Fields(field);
        // The width starts from a row of zeros as long as the field's display width, with at least
        // two. Of the draws only the last is measured, which keeps the cost the same however many
        // there are.
        int text = m.horizontalAdvance(QString(std::max(2, f.DisplayWidth()), QLatin1Char('0')));
        if (last >= 0)
            text = std::max(text, m.horizontalAdvance(t->DisplayTextAt(last, field)));
        // The wider of text and header wins: a text of 75 pixels gives 87 against a header of 80,
        // so the column becomes 87.
        grid_->setColumnWidth(column, std::max(text + 12, header->sectionSizeHint(column)));
    }
}

// --- Grid, draw fields and the floating panel ------------------------------------------------------------------

void DrawMaintenance::gridCurrentChanged(int row, int column)
{
    if (!model_)
        return;
    // Setting the row only when it differs ends the exchange with currentRowChanged.
    if (model_->currentRow() != row)
        model_->setCurrentRow(row);
    if (bound_ && bound_->Active()) {
        const int field = model_->fieldOfColumn(column);
        if (field >= 0)
            CurrentGame.SelectedDrawField = bound_->Fields(field).FieldName();
    }
    // With the panel open, this may move to a bonus column and so enter this method again. The
    // second pass finds a bonus field and only updates the panel's label.
    if (numPanel_->isVisible())
        bonusCellChosen(column);
}

// Gives the field index of the k-th bonus number, counted from 1, or -1 if there is none. With
// DRAW at 1 and five fields, k = 1 gives 2 and k = 3 gives 4, while k = 4 would be 5 and gives -1.
int DrawMaintenance::bonusFieldIndex(int k) const
{
    if (!bound_ || !bound_->Active())
        return -1;
    const int draw = bound_->FieldIndex(QStringLiteral("DRAW"));
    const int f = draw + k;
    return draw >= 0 && k >= 1 && f < bound_->FieldCount() ? f : -1;
}

void DrawMaintenance::showPanelDlgLabel(int column)
{
    if (!model_ || !bound_ || !bound_->Active() || bound_->IsEmpty())
        return;
    const int field = model_->fieldOfColumn(column);
    if (field < 0)
        return;
    const QString date = bound_->FieldByName(QStringLiteral("DATE")).DisplayText();
    numPanel_->Label1->setText(QStringLiteral("[") + date + QStringLiteral("] - [") +
                               bound_->Fields(field).FieldName() + QLatin1Char(']'));
}

void DrawMaintenance::gridDoubleClicked(int column)
{
    if (!model_ || (CurrentGame.Bonus <= 0 && !CurrentGame.BonusCard))
        return;
    const int field = model_->fieldOfColumn(column);
    // The second test matters when there is no bonus field: the limit is then -1, and every real
    // field would pass the first one.
    if (field < bonusFieldIndex(1) || bonusFieldIndex(1) < 0)
        return;
    showPanelDlgLabel(column);
    // An open panel isn't prepared again; just its label changes to the new cell.
    if (!numPanel_->isVisible()) {
        numPanel_->prepare(form_.isChecked(Cmd::MnFlatNumPnls));
        numPanel_->show();
    }
}

// Keeps the panel on bonus cells. A bonus column goes on to gridDoubleClicked, and another column
// sends the grid to a bonus column in the same row.
void DrawMaintenance::bonusCellChosen(int column)
{
    if (!CurrentGame.GameLoaded || !model_ || !bound_)
        return;
    const int field = model_->fieldOfColumn(column);
    const int firstBonus = bonusFieldIndex(1);
    if (firstBonus >= 0 && field >= firstBonus) {
        gridDoubleClicked(column);
        return;
    }
    // The date or the numbers: back to the bonus field chosen before (from the date, to the fourth column).
    int back = bound_->FieldIndex(CurrentGame.SelectedDrawField);
    // gridCurrentChanged has already stored the chosen field's name. With DATE at 0, DRAW at 1 and
    // bonus fields at 2 and 3, choosing the date gives 0 and leads to 3, while choosing DRAW gives
    // 1, which lies before the first bonus field and becomes 2.
    if (back == 0)
        back = bound_->FieldCount() > 3 ? 3 : -1;
    if (back < firstBonus || firstBonus < 0)
        back = firstBonus;
    const int backColumn = back >= 0 ? model_->columnOfField(back) : -1;
    // Moving only to a different column keeps this from selecting the same cell over and over.
    if (backColumn >= 0 && backColumn != column) {
        grid_->setCurrentIndex(model_->index(grid_->currentIndex().row(), backColumn));
        return;
    }
    showPanelDlgLabel(column);
}

// Shows the current draw in the four fields and the labels. It uses bound_ and not draws(), as it
// runs from the table's own signals, where rebinding would replace the model in the middle of a
// change.
void DrawMaintenance::SetDrawNumber()
{
    Table* t = bound_;
    const bool current = t && t->Active() && t->RecNo() > 0;
    for (int i = 0; i < 4; ++i) {
        QString text;
        // The fields are DATE, DRAW and the first two bonus numbers: i = 2 asks for bonus 1 and i
        // = 3 for bonus 2. A field the table lacks stays empty.
        const int field = i == 0 ? (t ? t->FieldIndex(QStringLiteral("DATE")) : -1)
                          : i == 1 ? (t ? t->FieldIndex(QStringLiteral("DRAW")) : -1)
                                   : bonusFieldIndex(i - 1);
        if (current && field >= 0)
            text = t->Fields(field).DisplayText();
        // Unchanged text is left alone, so the text cursor and any selection in the field survive.
        // New text is shown from its start.
        if (dbEdits_[i]->text() != text) {
            dbEdits_[i]->setText(text);
            dbEdits_[i]->setCursorPosition(0);
        }
    }
    if (!current) {
        // No draw: no line number, not the one of the game before.
        lblRecNum_->setText(QStringLiteral("Line #: "));
        lblDrawNum_->setText(QStringLiteral("Date Draw #:"));
        return;
    }
    lblRecNum_->setText(QStringLiteral("Line #: ") + QString::number(t->RecNo()));
    // The time part of the date carries the number of the draw within the day: 00:00 is draw 1 and
    // 00:02 is draw 3.
    if (Field* date = t->FindField(QStringLiteral("DATE")); date && !date->IsNull())
        lblDrawNum_->setText(QStringLiteral("Date Draw #: ") + QString::number(MinutesOfDay(date->AsDateTime()) + 1));
}

// --- Status ------------------------------------------------------------------------------------------------------

QString DrawMaintenance::GetDrawDateFormat() const
{
    // The leading :: is needed to reach the free function; without it the name would mean this
    // method.
    return ::GetDrawDateFormat(form_.isChecked(Cmd::MnEuroDate), CurrentGame.DateFormat);
}

// Brings the page into line with the draws table, opening it if necessary. The filter button and
// the main window's refresh signal both end here.
void DrawMaintenance::TableOnButtonClick()
{
    Table* t = draws();
    if (CurrentGame.GameLoaded && t) {
        try {
            if (!t->Active())
                OpenDrawDataset(*t);
            SetDrawDateDisplayFormat(*t, GetDrawDateFormat());
            EnsureDateIndex(*t);
        } catch (const std::exception&) {
        }
    }
    if (CurrentGame.GameLoaded && t && t->Active()) {
        applyFilterToDraws();
        form_.ShowLastDrawDate();
        form_.EnableDrawNavigation(true);
        // Last comes after the filter, so that it lands on the last draw within the range.
        t->Last();
    } else {
        form_.EnableDrawNavigation(false);
    }
    matchLabel_->clear();
    sizeGridColumns();
}

// Marks the pair and triple statistics as out of date, in memory and in the settings, after a
// post, a delete or a cancel.
void DrawMaintenance::DrawsChanged()
{
    if (!CurrentGame.GameLoaded)
        return;
    CurrentGame.PairsUpdated = false;
    CurrentGame.TriplesUpdated = false;
    try {
        RegSettings reg;
        reg.WriteBool(GameSection(CurrentGame.GameName), QStringLiteral("PairsUpdated"), false);
        reg.WriteBool(GameSection(CurrentGame.GameName), QStringLiteral("TriplesUpdated"), false);
    } catch (const std::exception&) {
    }
    form_.ShowDrawCount();
    form_.ShowLastDrawDate();
}

// --- Filter ------------------------------------------------------------------------------------------------------

bool DrawMaintenance::filterOn() const { return CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn; }

// The four commands stand for one state, so they are set together and can't disagree.
void DrawMaintenance::SetFilterButtons(bool on)
{
    for (Cmd id : {Cmd::tbFilter, Cmd::tbFilter2, Cmd::tbFilter3, Cmd::MnFilter})
        form_.command(id)->setChecked(on);
}

void DrawMaintenance::applyFilterToDraws()
{
    Table* t = draws();
    // Without a filter nothing changes: the status keeps the analysis' own draw count.
    if (!t || !t->Active() || !filterOn())
        return;
    ApplyDrawFilter(*t, filterDlg_->Filter());
    form_.ShowLastDrawDate();
    form_.ShowDrawCount();
}

// Lifts the filter from the dialog, the table and the buttons. The blink timer isn't touched: its
// next tick finds the filter command unchecked and stops it.
void DrawMaintenance::switchFilterOff()
{
    // The range dialog's "All", without storing it: the game's stored filter comes back after the insert.
    filterDlg_->ApplyStoredFilter(DrawFilter{});
    if (Table* t = draws(); t && t->Active())
        t->CancelRange();
    SetFilterButtons(false);
}

void DrawMaintenance::Toolbar1Click(QObject* sender)
{
    if (Tag(sender) != 2)
        return;
    Table* t = draws();
    const bool hasDraws = CurrentGame.GameLoaded && t && t->Active() && PeekDrawSpan(*t, filterDlg_->Filter()).count > 0;
    // With a filter on, the dialog opens even if no draw falls within it; otherwise the user
    // couldn't widen or remove such a filter here.
    if (!hasDraws && !filterOn()) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("There no draws in the database to filter!"));
        SetFilterButtons(false);
        return;
    }
    SetFilterButtons(true);
    filterDlg_->SetDrawsTable(t);
    if (filterDlg_->exec() == QDialog::Accepted) {
        QAction* refresh = form_.command(Cmd::mnRefreshGraphs);
        if (refresh->isEnabled())
            refresh->trigger();
    }
    // Read again after the dialog, whether accepted or cancelled, so the buttons checked above
    // return to the true state.
    const bool on = filterOn();
    SetFilterButtons(on);
    QTimer* timer = form_.TimerFilter();
    // Starting a running timer would begin its interval anew, so an active one is left alone.
    if (on && !timer->isActive())
        timer->start();
    else if (!on)
        timer->stop();
    TableOnButtonClick();
}

// Alternates the status text between "Filtered" and the last draw date. Once the filter command is
// unchecked, it puts the plain date back and stops its own timer.
void DrawMaintenance::TimerFilterTimer()
{
    if (!form_.isChecked(Cmd::tbFilter)) {
        form_.ShowLastDrawDate();
        form_.TimerFilter()->stop();
        return;
    }
    blinkFiltered_ = !blinkFiltered_;
    form_.BlinkText = blinkFiltered_ ? QStringLiteral("Filtered") : QStringLiteral("Last Draw Date ") + form_.LastDrawDate;
    form_.setStatusText(0, form_.BlinkText);
}

// --- After a change of the draws ----------------------------------------------------------------------------------

void DrawMaintenance::drawsEdited(bool askRefresh)
{
    // The save is only queued here, so the linked game is rebuilt first, from the table in memory.
    // The notice to the rest of the program follows, and the question about the graphs comes last
    // because it waits for the user.
    scheduleSave();
    if (CurrentGame.Bonus > 0)
        SyncLinkedGameBonus(CurrentGame.GameName);
    GameSession::instance().notifyDrawsChanged();
    if (askRefresh)
        refreshGraphsIfWanted();
}

void DrawMaintenance::refreshGraphsIfWanted()
{
    // The count and the last date of the draws now shown, while the question waits.
    form_.ShowDrawCount();
    form_.ShowLastDrawDate();
    if (!AskRefreshGraphs(&form_))
        return;
    QAction* refresh = form_.command(Cmd::mnRefreshGraphs);
    if (refresh->isEnabled())
        refresh->trigger();
}

// Gathers the changes made before control returns to the event loop into one write: ten edits in a
// row set the flag once and start one timer.
void DrawMaintenance::scheduleSave()
{
    if (savePending_)
        return;
    savePending_ = true;
    QTimer::singleShot(0, this, &DrawMaintenance::saveDraws);
}

void DrawMaintenance::saveDraws()
{
    Table* t = bound_;
    // savePending_ stays true during the wait, so further edits don't start timers of their own.
    if (t && t->BatchOpen()) {
        // An import is appending rows and keeps the window responsive meanwhile: the save waits for its end.
        QTimer::singleShot(200, this, &DrawMaintenance::saveDraws);
        return;
    }
    // Cleared before the checks and the write, so that a later change can queue a new save even if
    // this one does nothing or fails.
    savePending_ = false;
    // A table without a file name, without changes or with a row still being edited is not
    // written.
    if (!t || !t->Active() || t->FileName().isEmpty() || !t->ChangedSinceSave() ||
        t->State() != TableState::Browse)
        return;
    try {
        t->SaveToFile();
    } catch (const std::exception& e) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("The draws could not be saved to their file; the file keeps its former draws.\r\n") +
                             QString::fromUtf8(e.what()));
    }
}
