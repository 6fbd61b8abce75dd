/*
 * Runs the commands of the popup menus: filling and listing numbers, exporting to CSV, and
 * previewing or printing the grids. Most handlers first work out what is meant from the page or
 * sheet in front, then check that its table is open or its grid known, and return silently
 * otherwise. The six analysis grids share one menu, so the clicked grid's tag is copied to the
 * menu's actions and read back by their handlers. Text grids are copied by CellsOf into plain
 * rows, which CellsView turns into a temporary table for the reports.
 */
#include "mainwindow/ui/PopupMenus.h"

#include "analysis/ReportData.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/DlgNoUsed.h"
#include "data/ui/ExportRun.h"
#include "data/ui/GridReport.h"
#include "data/ui/PlainQr.h"
#include "data/ui/PrintDlg.h"
#include "analysis/ui/GroupingsGrids.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/analysis/AnalysisMode.h"
#include "mainwindow/ui/analysis/FrequencyGrids.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/PanelFill.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TopNumbersDlg.h"

#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {
// Positions in PageControl1, counted from 0. Position 0 is the page of the analysis grids, which
// analysisGrid tests for directly.
constexpr int PerformanceIndex = 1;
constexpr int DrawMaintenanceIndex = 3;

bool isOpen(const Table* t) { return t && t->Active(); }

// A string grid's cells as a table to print: row 0 the column titles. It lives while the report is shown.
struct CellsView {
    explicit CellsView(const GridCells& cells)
    {
        // value() gives an empty list when there are no cells, so the table then has neither
        // columns nor rows. The titles set the width for all rows: with three titles, a row of two
        // cells gets an empty third one and a row of four loses its last.
        const QStringList header = cells.value(0);
        model.setColumnCount(header.size());
        model.setHorizontalHeaderLabels(header);
        for (int r = 1; r < cells.size(); ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < header.size(); ++c)
                row << new QStandardItem(cells[r].value(c));
            model.appendRow(row);
        }
        view.setModel(&model);
    }
    // Declared before the view because members are destroyed in reverse order: the view goes
    // first, while its model still exists.
    QStandardItemModel model;
    QTableView view;
};

// A table shown through a grid of its own for the time of a report.
struct TableView {
    // The model is given the table's address, so the table has to outlive this object.
    explicit TableView(Table& table) : model(&table) { view.setModel(&model); }
    TableModel model;
    QTableView view;
};

}

PopupMenus::PopupMenus(TForm1& form) : QObject(&form), form_(form)
{
    // mnPreviewClick shows its reports through this member, so another way of showing them can be
    // put in its place.
    showPlainReport = [](TFrmPlainQr& report) { report.Preview(); };
    form.setCommandHandler({Cmd::mnGetTopNums}, [this](QObject*) { mnGetTopNumsClick(); });
    form.setCommandHandler({Cmd::mnNumbersUsed}, [this](QObject*) { mnNumbersUsedClick(); });
    form.setCommandHandler({Cmd::mnExpToCSV}, [this](QObject*) { mnExpToCSVClick(); });
    form.setCommandHandler({Cmd::mnPrintGrid}, [this](QObject*) { mnPrintGridClick(); });
    form.setCommandHandler({Cmd::mnQuickPrev, Cmd::mnPreviewComb}, [this](QObject*) { mnPreviewCombClick(); });
    form.setCommandHandler({Cmd::mnAdvPrev, Cmd::mnAdvPrevComp, Cmd::mnAdvPrevDraws},
                           [this](QObject*) { mnAdvPrevClick(); });
    form.setCommandHandler({Cmd::mnPreviewDM}, [this](QObject*) { mnPreviewDMClick(); });
    form.setCommandHandler({Cmd::mnPreview}, [this](QObject*) { mnPreviewClick(); });
    form.setCommandHandler({Cmd::mnAdvPrevSGrid}, [this](QObject*) { mnAdvPrevSGridClick(); });
    // These three commands act on the grid whose number is in the sender's tag, which
    // pMnSGridPreviewPopup sets before the menu opens.
    form.setCommandHandler({Cmd::mnQuickPrevStrGrid}, [this](QObject* s) { mnQuickPrevStrGridClick(Tag(s)); });
    form.setCommandHandler({Cmd::mnAdvPrevStrGrid}, [this](QObject* s) { mnAdvPrevStrGridClick(Tag(s)); });
    form.setCommandHandler({Cmd::mnExpAnlsToCSV}, [this](QObject* s) { mnExpAnlsToCSVClick(Tag(s)); });

    // Read right here in the constructor, so the form must have its analysis mode and the three
    // panels before it creates this object.
    AnalysisMode* analysis = form.analysisMode();
    // In each pair, 1 is the panel's main grid and 2 its totals, maxima or sorted grid.
    // analysisGrid decodes the same numbers, so the two places have to change together.
    const std::pair<QTableView*, int> grids[] = {
        {analysis->groupingsPanel()->SGridGroup, 1},       {analysis->groupingsPanel()->sGridGrpTotals, 2},
        {analysis->frequencyPanel()->SGridFrq, 1},         {analysis->frequencyPanel()->sGridFrqMax, 2},
        {analysis->positionHitsPanel()->sGrdPosHits, 1},   {analysis->positionHitsPanel()->sGrdPosHitsTotals, 2}};
    for (const auto& [grid, tag] : grids) {
        SetTag(grid, tag);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            pMnSGridPreviewPopup(grid);
            // A scroll area reports the point in its viewport's coordinates, so the viewport does
            // the mapping; the grid's own would be off by its headers.
            form_.pMnSGridPreview()->popup(grid->viewport()->mapToGlobal(at));
        });
    }
}

// Returns the texts row by row with the column titles as row 0, whichever model the grid has. A
// TextGridModel already holds its titles and is copied whole; for other models the horizontal
// headers are put in front, so four data rows give five rows. A null grid, or one without a model,
// gives an empty list.
GridCells PopupMenus::CellsOf(const QAbstractItemView* grid)
{
    GridCells cells;
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model)
        return cells;
    if (auto* text = qobject_cast<const TextGridModel*>(model)) {
        // Its row 0 and column 0 are the titles.
        const TextGrid& g = text->grid();
        for (int r = 0; r < g.RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < g.ColCount(); ++c)
                row << g.Cell(r, c);
            cells << row;
        }
        return cells;
    }
    QStringList header;
    for (int c = 0; c < model->columnCount(); ++c)
        header << model->headerData(c, Qt::Horizontal).toString();
    cells << header;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->data(model->index(r, c)).toString();
        cells << row;
    }
    return cells;
}

// --- PopMenTxt --------------------------------------------------------------------------------------------------

void PopupMenus::mnGetTopNumsClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    TopNumbersToPanel(&form_, *form_.completeSystems()->TicketPanel1(), ProgramTopLists(), TopMax,
                      ShapeOf(CurrentGame));
}

void PopupMenus::mnNumbersUsedClick()
{
    if (!DataModule2 || !isOpen(DataModule2->TblComb))
        return;
    ShowNumbersUsed(*DataModule2->TblComb, PanelPicksOf(*form_.completeSystems()->TicketPanel1()),
                    !CurrentGame.Unsorted, CurrentGame.MaxNumber, &form_);
}

// Chooses table and file name by the page in front and does nothing on pages other than these two.
// For a game named ABC the names are Abbreviated_ABC.csv, Full-Complete_ABC.csv and Draws_ABC.csv.
void PopupMenus::mnExpToCSVClick()
{
    if (!DataModule2)
        return;
    const QString suffix = QStringLiteral("_") + CurrentGame.GameName + QStringLiteral(".csv");
    const int page = form_.PageControl1()->currentIndex();
    if (page == PerformanceIndex) {
        const bool abbreviated = CurrentGame.AbbrPageActive;
        // The complete systems are exported from sub-page 0 only. With AbbrPageActive set the
        // sub-page index is not looked at.
        if (!abbreviated && form_.PageControl2()->currentIndex() != 0)
            return;
        Table* table = abbreviated ? DataModule2->TblAbbr : DataModule2->TblComb;
        if (isOpen(table))
            StartTableExport(&form_, *table,
                             (abbreviated ? QStringLiteral("Abbreviated") : QStringLiteral("Full-Complete")) + suffix);
    } else if (page == DrawMaintenanceIndex && isOpen(DataModule2->TblGame)) {
        StartTableExport(&form_, *DataModule2->TblGame, QStringLiteral("Draws") + suffix);
    }
}

void PopupMenus::mnPrintGridClick()
{
    if (!DataModule2 || !isOpen(DataModule2->TblComb))
        return;
    auto* grid = qobject_cast<TableModel*>(form_.completeSystems()->CombMemo()->model());
    PrintDatasetAsText(*DataModule2->TblComb, grid, QStringLiteral("Combinations"), {}, &form_);
}

// --- pMnSGridPreview --------------------------------------------------------------------------------------------

void PopupMenus::pMnSGridPreviewPopup(QTableView* grid)
{
    // The actions are shared by the six grids and keep their tags between uses, so this has to run
    // before each popup; otherwise the commands would act on the grid of the previous one.
    for (Cmd id : {Cmd::mnQuickPrevStrGrid, Cmd::mnAdvPrevStrGrid, Cmd::mnExpAnlsToCSV})
        SetTag(form_.command(id), Tag(grid));
}

// Turns a tag and the sheet in front into a grid, its report title and the start of its file name.
// When it returns false the three outputs are left as they were, so callers must stop without
// using the grid. That happens off the analysis page, for tags other than 1 and 2, and on sheets
// not listed in the switch.
bool PopupMenus::analysisGrid(int tag, QTableView*& grid, QString& title, QString& namePart) const
{
    if (form_.PageControl1()->currentIndex() != 0 || (tag != 1 && tag != 2))
        return false;
    const bool main = tag == 1;
    AnalysisMode* analysis = form_.analysisMode();
    switch (static_cast<AnalysisSheet>(form_.PageControl3()->currentIndex())) {
    case AnalysisSheet::Groupings:
        grid = main ? analysis->groupingsPanel()->SGridGroup : analysis->groupingsPanel()->sGridGrpTotals;
        title = main ? QStringLiteral(" - Groupings") : QStringLiteral(" - Groupings (Totals Only)");
        namePart = main ? QStringLiteral("Draw-Groupings") : QStringLiteral("Draw-Groupings Totals");
        break;
    case AnalysisSheet::RepeatingFrequency:
        grid = main ? analysis->frequencyPanel()->SGridFrq : analysis->frequencyPanel()->sGridFrqMax;
        title = main ? QStringLiteral(" - Elapsed Drawings") : QStringLiteral(" - Elapsed Drawings (Max Only)");
        namePart = main ? QStringLiteral("Rep Freq of Elapsed Draws") : QStringLiteral("Rep Freq of Elapsed Draws-Max");
        break;
    case AnalysisSheet::PositionalHits:
        grid = main ? analysis->positionHitsPanel()->sGrdPosHits : analysis->positionHitsPanel()->sGrdPosHitsTotals;
        title = main ? QStringLiteral(" - Positional Hits of Numbers")
                     : QStringLiteral(" - Positional Hits of Numbers (Sorted By Hits)");
        namePart = main ? QStringLiteral("Positional Hits of Draws")
                        : QStringLiteral("Positional Hits of Draws Sorted by Hits");
        break;
    default:
        return false;
    }
    // The titles begin with a dash, ready for the game name: for a game ABC, tag 2 on the
    // groupings sheet gives "ABC - Groupings (Totals Only)".
    title.prepend(CurrentGame.GameName);
    return true;
}

void PopupMenus::mnQuickPrevStrGridClick(int tag)
{
    QTableView* grid = nullptr;
    QString title, namePart;
    if (!analysisGrid(tag, grid, title, namePart))
        return;
    const bool groupings = form_.PageControl3()->currentIndex() == static_cast<int>(AnalysisSheet::Groupings);
    // The report gets a view of copied texts, so the grid on screen is neither shown nor changed
    // by it.
    CellsView cells(CellsOf(grid));
    PrintStringGridReport(&cells.view, groupings, {}, title);
}

void PopupMenus::mnAdvPrevStrGridClick(int tag)
{
    QTableView* grid = nullptr;
    QString title, namePart;
    if (!analysisGrid(tag, grid, title, namePart))
        return;
    CellsView cells(CellsOf(grid));
    PrintWithPrintDat(&cells.view, title);
}

void PopupMenus::mnExpAnlsToCSVClick(int tag)
{
    QTableView* grid = nullptr;
    QString title, namePart;
    if (!analysisGrid(tag, grid, title, namePart))
        return;
    // The file name is built from namePart and not from the title: tag 1 on the groupings sheet of
    // a game ABC gives Draw-Groupings_ABC.csv. The titles travel as the first row of the cells.
    StartGridExport(&form_, CellsOf(grid),
                    namePart + QStringLiteral("_") + CurrentGame.GameName + QStringLiteral(".csv"));
}

// --- The menus' previews ----------------------------------------------------------------------------------------

void PopupMenus::mnPreviewClick()
{
    AnalysisMode* analysis = form_.analysisMode();
    const auto sheet = static_cast<AnalysisSheet>(form_.PageControl3()->currentIndex());
    // The plain report covers these two sheets only; the others go to the advanced preview, which
    // falls back to the graph values.
    if (sheet != AnalysisSheet::Groupings && sheet != AnalysisSheet::RepeatingFrequency) {
        mnAdvPrevSGridClick();
        return;
    }
    TFrmPlainQr report(&form_);
    report.QRLaFromTo = CurrentGame.GameName;
    report.QRMemo12.clear();
    report.TitleBandHeight = 51;
    if (sheet == AnalysisSheet::Groupings) {
        // Owns the rows that the model below only points to, so it is declared first and destroyed
        // last.
        std::unique_ptr<Table> data = GroupingsToReportData(CellsOf(analysis->groupingsPanel()->SGridGroup));
        TableModel model(data.get());
        report.QRTitle = QStringLiteral("Dravik Ternis: Draws Groups");
        report.setReportGrid(&model, true);
        showPlainReport(report);
        // The report is declared outside this branch and outlives the model, hence unbindGrid
        // before the branch ends: without it the report would be left holding a destroyed model.
        // The other branch does the same for its cells.
        report.unbindGrid();
    } else {
        CellsView cells(CellsOf(analysis->frequencyPanel()->SGridFrq));
        report.QRTitle = QStringLiteral("Dravik Ternis: Elapsed Draws");
        report.setReportGrid(&cells.model, false);
        showPlainReport(report);
        report.unbindGrid();
    }
}

// Goes by the sheet in front and takes no tag, so it prints a panel's main grid; the second grids
// are reached only through the tagged commands. mnPreviewClick also ends here for sheets it has no
// plain report for.
void PopupMenus::mnAdvPrevSGridClick()
{
    AnalysisMode* analysis = form_.analysisMode();
    const QString game = CurrentGame.GameName;
    switch (static_cast<AnalysisSheet>(form_.PageControl3()->currentIndex())) {
    case AnalysisSheet::Groupings: {
        CellsView cells(CellsOf(analysis->groupingsPanel()->SGridGroup));
        PrintWithPrintDat(&cells.view, game + QStringLiteral(" - Groupings"));
        break;
    }
    case AnalysisSheet::RepeatingFrequency: {
        CellsView cells(CellsOf(analysis->frequencyPanel()->SGridFrq));
        PrintWithPrintDat(&cells.view, game + QStringLiteral(" - Elapsed Drawings"));
        break;
    }
    // Takes in the positional hits sheet too, which has no case of its own here. Only this branch
    // asks for a loaded game.
    default: {
        if (!CurrentGame.GameLoaded)
            return;
        std::unique_ptr<Table> data = GraphValuesToReportData();
        TableView values(*data);
        PrintWithPrintDat(&values.view, game + QStringLiteral(" - Graph Values"));
        break;
    }
    }
}

// Describes the system in two lines, fixed numbers first. The counts come from the panel and the
// lists from the edit fields: five picks with the text "1 2 3 4 5" give "5 : Fixed Numbers: 1 2 3
// 4 5".
QStringList PopupMenus::combinationLines() const
{
    CompleteSystems* sheet = form_.completeSystems();
    TTicketPanel* panel = sheet->TicketPanel1();
    return {QString::number(panel->Picks().Count()) + QStringLiteral(" : Fixed Numbers: ") + sheet->Edit1()->text(),
            QString::number(panel->VarPicks().Count()) + QStringLiteral(" : Variable Numbers: ") +
                sheet->Edit2()->text()};
}

void PopupMenus::mnPreviewCombClick()
{
    Table* combs = DataModule2 ? DataModule2->TblComb : nullptr;
    // An open table is not enough: a CombsFileCount of 0 ends the preview as well.
    if (!isOpen(combs) || form_.completeSystems()->CombsFileCount() <= 0)
        return;
    const int bonus = combs->FieldIndex(QStringLiteral("B"));
    // The report prints the grid that is on screen, so the width of field B is changed in the
    // table itself and put back afterwards. The old width is kept for that; a negative index means
    // the table has no such field, and both changes are skipped.
    const int width = bonus >= 0 ? combs->Fields(bonus).DisplayWidth() : 0;
    if (bonus >= 0)
        combs->Fields(bonus).SetDisplayWidth(3);
    PrintDBGridReport(form_.completeSystems()->CombMemo(), combinationLines(),
                      CurrentGame.GameName + QStringLiteral(" - Complete/Partial Wheeling System"));
    if (bonus >= 0)
        combs->Fields(bonus).SetDisplayWidth(width);
}

// Prints the combinations or the draws, depending on the page in front. Besides being open, the
// table needs a file name here, which the quick previews do not ask for.
void PopupMenus::mnAdvPrevClick()
{
    if (!DataModule2)
        return;
    const int page = form_.PageControl1()->currentIndex();
    if (page == PerformanceIndex) {
        Table* combs = DataModule2->TblComb;
        if (!isOpen(combs) || combs->FileName().isEmpty())
            return;
        // The two lines that mnPreviewCombClick passes as a list go in here as one text, separated
        // by a line break.
        PrintWithPrintDat(form_.completeSystems()->CombMemo(), CurrentGame.GameName + QStringLiteral(" - Complete System"),
                          combinationLines().join(QStringLiteral("\r\n")));
    } else if (page == DrawMaintenanceIndex) {
        Table* draws = DataModule2->TblGame;
        if (!isOpen(draws) || draws->FileName().isEmpty())
            return;
        PrintWithPrintDat(form_.drawMaintenance()->DBGrid1(), CurrentGame.GameName + QStringLiteral(" - Draws"));
    }
}

// Does not look at the page in front, unlike mnAdvPrevClick: the draws are previewed whenever
// their table is open.
void PopupMenus::mnPreviewDMClick()
{
    if (!DataModule2 || !isOpen(DataModule2->TblGame))
        return;
    PrintDBGridReport(form_.drawMaintenance()->DBGrid1(), {}, CurrentGame.GameName + QStringLiteral(" - Preview of Draws"));
}
