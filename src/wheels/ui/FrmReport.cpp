/*
 * Shows hit reports in a tab, as a grid or as a bar chart, and opens, saves, sorts, prints and
 * deletes them. The report lives in one table, module_.TblReport, whose active state and file name
 * decide what the commands may do. loadReport fills that table, and RefreshReportView then brings
 * buttons, labels and chart into line with it, so code that opens or closes a report has to call
 * it afterwards. lastReportFile_ remembers the report to reopen later. Deletion runs behind a
 * small progress box that starts the work only after it has been painted.
 */
#include "wheels/ui/FrmReport.h"

#include "common/ui/RowsGrid.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/FileDialogFilter.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/CommandButton.h"
#include "common/ui/CommandPictures.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/WindowRoutines.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/GridReport.h"
#include "wheels/HitReport.h"
#include "wheels/ui/TabCommands.h"
#include "wheels/ui/HitsChart.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int ButtonSize = 25;
const QColor ReportBarColour = QColor(0x40, 0x80, 0x80);   // 8421440
const QString CrLf = QStringLiteral("\r\n");

// Hit columns are known by the end of their name alone, in any letter case, so "4_Hits" and
// "4_HITS" both count.
bool isHitField(const QString& name) { return name.endsWith(QStringLiteral("_Hits"), Qt::CaseInsensitive); }
}

TFrmReport::TFrmReport(TDataModule2& module, ReportTabLinks links, QWidget* parent)
    : QWidget(parent), module_(module), links_(std::move(links))
{
    setObjectName(QStringLiteral("tabReports"));
    setWindowTitle(caption());
    // The order is fixed: the tool bar takes its buttons from the commands, and the two calls
    // after buildSheet use its widgets.
    buildCommands();
    buildSheet();
    ShowView(GridView);
    RefreshReportView();
    // The sheet is made as the program starts: what runs killed before left in the report folder goes now.
    RemoveAbandonedReports(reportFolder());
}

TFrmReport::~TFrmReport()
{
    // The menu stands in the main window's menu bar, which does not own it.
    delete menu_;
}

// A negative picture gives a command without an icon. The action belongs to this widget and is
// reached by its id through commands_.
QAction* TFrmReport::makeCommand(ReportCmd id, const QString& caption, const QString& hint, int picture)
{
    QAction* a = commands_.add(id, new QAction(caption, this));
    if (picture >= 0)
        a->setIcon(CommandPictureIcon(static_cast<CommandPicture>(picture)));
    SetCommandHint(a, hint);
    return a;
}

void TFrmReport::buildCommands()
{
    using P = CommandPicture;
    auto on = [this](QAction* a, void (TFrmReport::*slot)()) { connect(a, &QAction::triggered, this, slot); };
    on(makeCommand(ReportCmd::btnOpenReport, QStringLiteral("&Open"),
                   QStringLiteral("Open a report|Open a saved Hit-report"), int(P::Open)),
       &TFrmReport::btnOpenReportClick);
    on(makeCommand(ReportCmd::btnSaveReport, QStringLiteral("&Save"),
                   QStringLiteral("Save report|Save displayed report"), int(P::Save)),
       &TFrmReport::btnSaveReportClick);
    on(makeCommand(ReportCmd::btnDeleteReport, QStringLiteral("&Delete Report(s)"),
                   QStringLiteral("Delete a report|Delete report(s)"), int(P::Clear)),
       &TFrmReport::btnDeleteReportClick);
    on(makeCommand(ReportCmd::btnCloseReport, QStringLiteral("&Close"), QStringLiteral("Close current report"),
                   int(P::Cancel)),
       &TFrmReport::btnCloseReportClick);
    QAction* grid = makeCommand(ReportCmd::tbShowReport, QStringLiteral("Detailed &Hits Report"),
                                QStringLiteral("Show Hit Details|Detailed report of hits"), int(P::Report));
    QAction* chart = makeCommand(ReportCmd::tbShowChart, QStringLiteral("&Graph"),
                                 QStringLiteral("Show Hit Chart|Total hits chart"), int(P::Histogram));
    grid->setProperty("Tag", int(GridView));
    chart->setProperty("Tag", int(ChartView));
    // An action group is exclusive by default: checking one view unchecks the other, so ShowView
    // has to set only one of them.
    auto* views = new QActionGroup(this);
    for (QAction* a : {grid, chart}) {
        a->setCheckable(true);
        views->addAction(a);
    }
    connect(grid, &QAction::triggered, this, [this] { ShowView(GridView); });
    connect(chart, &QAction::triggered, this, [this] { ShowView(ChartView); });
    on(makeCommand(ReportCmd::mnPrintReport, QStringLiteral("&Print Report"),
                   QStringLiteral("Print the report|Print the report as a listing"), int(P::Print)),
       &TFrmReport::PrintReportClick);
    // The printer's name becomes part of the hint when the commands are built and is not read
    // again here.
    on(makeCommand(ReportCmd::mnPrintChart, QStringLiteral("Print &Chart"),
                   QStringLiteral("Print the displayed graph|Print the displayed graph") + QStringLiteral(" (\\") +
                       CurrentPrinterName() + QStringLiteral(")"),
                   int(P::Bars)),
       &TFrmReport::PrintChartClick);
    on(makeCommand(ReportCmd::btnPreviewReport, QStringLiteral("Pre&view"), QStringLiteral("Preview current report"),
                   int(P::Find)),
       &TFrmReport::btnPreviewReportClick);
    on(makeCommand(ReportCmd::btnAdvPreview, QStringLiteral("&Advanced Preview"),
                   QStringLiteral("Preview current report"), int(P::Performance)),
       &TFrmReport::btnAdvPreviewClick);

    // The menu has no parent, which is why the destructor deletes it. Its actions belong to the
    // tab and are only listed here.
    menu_ = new QMenu(QStringLiteral("Hits &Reports"));
    menu_->setObjectName(QStringLiteral("mnReportMainMenu"));
    menu_->menuAction()->setObjectName(QStringLiteral("mnReportMainMenu"));
    for (ReportCmd id : {ReportCmd::tbShowReport, ReportCmd::tbShowChart})
        menu_->addAction(commands_[id]);
    menu_->addSeparator();
    for (ReportCmd id : {ReportCmd::btnOpenReport, ReportCmd::btnSaveReport, ReportCmd::btnDeleteReport,
                         ReportCmd::btnCloseReport})
        menu_->addAction(commands_[id]);
    menu_->addSeparator();
    for (ReportCmd id : {ReportCmd::mnPrintReport, ReportCmd::mnPrintChart, ReportCmd::btnPreviewReport,
                         ReportCmd::btnAdvPreview})
        menu_->addAction(commands_[id]);
}

void TFrmReport::buildSheet()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    toolBar_ = new QFrame(this);
    toolBar_->setObjectName(QStringLiteral("ToolBarReport"));
    toolBar_->setFixedHeight(28);
    auto* bar = new QHBoxLayout(toolBar_);
    bar->setContentsMargins(2, 1, 2, 1);
    bar->setSpacing(1);
    // The object names are given separately because they need not match the command:
    // mnPrintChart's button is called tbPrintGraph. Print Report has no button and is reached
    // through the menu.
    const std::pair<ReportCmd, const char*> buttons[] = {
        {ReportCmd::btnOpenReport, "btnOpenReport"},       {ReportCmd::btnSaveReport, "btnSaveReport"},
        {ReportCmd::btnDeleteReport, "btnDeleteReport"},   {ReportCmd::btnCloseReport, "btnCloseReport"},
        {ReportCmd::tbShowReport, "tbShowReport"},         {ReportCmd::tbShowChart, "tbShowChart"},
        {ReportCmd::mnPrintChart, "tbPrintGraph"},         {ReportCmd::btnPreviewReport, "btnPreviewReport"},
        {ReportCmd::btnAdvPreview, "btnAdvPreview"}};
    for (const auto& [id, name] : buttons) {
        if (id == ReportCmd::tbShowReport || id == ReportCmd::mnPrintChart)
            bar->addSpacing(6);
        commands_.setButton(id, AddTabButton(toolBar_, bar, commands_[id], QString::fromLatin1(name), ButtonSize));
    }
    bar->addSpacing(8);
    lblRepName_ = new ElidedLabel(toolBar_);
    lblRepName_->setObjectName(QStringLiteral("lblRepName"));
    bar->addWidget(lblRepName_, 1);
    column->addWidget(toolBar_);

    lblSystem_ = new QPlainTextEdit(this);
    lblSystem_->setObjectName(QStringLiteral("lblSystem"));
    lblSystem_->setReadOnly(true);
    lblSystem_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblSystem_->setFrameShape(QFrame::StyledPanel);
    // Room for three lines of text plus frame and margin. With a line spacing of 16 and a frame of
    // 1 that is 48 + 2 + 10 = 60 pixels.
    lblSystem_->setFixedHeight(lblSystem_->fontMetrics().lineSpacing() * 3 + 2 * lblSystem_->frameWidth() + 10);
    lblSystem_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(lblSystem_);

    views_ = new QStackedWidget(this);
    grid_ = new QTableView(views_);
    grid_->setObjectName(QStringLiteral("DBGridReport"));
    SetUpRowsGrid(grid_, QAbstractItemView::SingleSelection);
    // A header sends sectionClicked only while its sections are clickable, and sorting depends on
    // that signal.
    grid_->horizontalHeader()->setSectionsClickable(true);
    model_ = new TableModel(module_.TblReport, grid_);
    grid_->setModel(model_);
    // A reset of the model can bring other columns or cells, so the widths are measured again each
    // time.
    connect(model_, &QAbstractItemModel::modelReset, this, &TFrmReport::sizeColumns);
    connect(grid_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { gridCellClicked(at.row(), at.column()); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmReport::sortByColumn);
    views_->addWidget(grid_);
    chart_ = new HitsChart(views_);
    chart_->setObjectName(QStringLiteral("ChartReport"));
    views_->addWidget(chart_);
    column->addWidget(views_, 1);
}

QString TFrmReport::reportFolder() const
{
    // btnSaveReportClick appends the file name directly to this value, so a folder set in the game
    // has to end in a separator, as the default one does.
    return CurrentGame.ReportFolder.isEmpty() ? AppFolder() + QStringLiteral("ReportBase/") : CurrentGame.ReportFolder;
}

QString TFrmReport::fileFilter() const
{
    const QString game = CurrentGame.GameName;
    return GameFileFilter(game + QStringLiteral(" Detailed Hit Reports"), game, QStringLiteral("cds")) +
           QStringLiteral(";;ALL Detailed Hit Reports (*.cds)");
}

// Open means that the table is active. A closed table can still hold a file name, which
// PrintReportClick uses to open it again.
bool TFrmReport::reportOpen() const { return module_.TblReport->Active(); }

// --- Docked-tab events ----------------------------------------------------------------------------------------

void TFrmReport::gameClosed()
{
    btnCloseReportClick();
    // Without this, InitializeObjects could bring back a report of the game that was just closed.
    lastReportFile_.clear();
}

void TFrmReport::performancePageChanged(int tab)
{
    // The report menu is visible only while page 3 is in front. Arriving there also refreshes the
    // view, since the table may have changed meanwhile.
    menu_->menuAction()->setVisible(tab == 3);
    if (tab == 3)
        RefreshReportView();
}

void TFrmReport::viewOptionsChanged(const DockedTabLook& look)
{
    chart_->SetLook(look.gradientStart, look.gradientEnd, look.title);
}

void TFrmReport::closeTab()
{
    try {
        // Only the table is closed here. The widgets are left as they are, and a failure to close
        // is ignored.
        module_.TblReport->Close();
    } catch (const std::exception&) {
    }
}

// --- Showing a report ---------------------------------------------------------------------------------------

bool TFrmReport::loadReport(const QString& file)
{
    Table& t = *module_.TblReport;
    QString error;
    try {
        // The old report is closed before the new one is tried, so a failed load leaves none open.
        // The index name is cleared before the file changes because it belongs to the previous
        // report.
        t.Close();
        t.SetIndexName(QString());
        t.SetFileName(file);
        t.Open();
        // The INFO text is shown above the views rather than as a grid column. Hiding the field
        // leaves it readable through FieldIndex and ValueAt.
        if (Field* info = t.FindField(QStringLiteral("INFO")))
            info->SetVisible(false);
        // The contents are checked once the table is open. A fault found here and an exception end
        // in the same error text, and an empty text means success.
        error = HitReportFault(t);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (error.isEmpty())
        return true;
    t.Close();
    t.SetFileName(QString());   // no report to print or preview
    // The view is refreshed before the message appears, so the labels no longer name the former
    // report. After a successful load the refresh is left to the caller.
    RefreshReportView();
    ShowError(QStringLiteral("The report \"%1\" cannot be opened: %2").arg(QFileInfo(file).fileName(), error));
    return false;
}

void TFrmReport::InitializeObjects()
{
    // The result of loadReport can be ignored because it reports its own errors. The refresh below
    // runs in either case, so the commands are right even when there was nothing to reopen.
    if (!lastReportFile_.isEmpty() && DataFileExists(lastReportFile_))
        loadReport(lastReportFile_);
    RefreshReportView();
}

void TFrmReport::setSystemText(const QString& text)
{
    // The member keeps the original line breaks because the preview splits on them. Only the copy
    // for the text box gets plain newlines.
    systemText_ = text;
    QString shown = text;
    shown.replace(CrLf, QStringLiteral("\n"));
    lblSystem_->setPlainText(shown);
}

void TFrmReport::chartCurrentRow()
{
    Table& t = *module_.TblReport;
    QStringList labels;
    std::vector<double> values;
    // RecNo counts from 1 and rows from 0, so record 3 is row 2. The lower limit keeps a RecNo of
    // 0 from giving -1.
    const int row = std::max(0, t.RecNo() - 1);
    for (int f = 0; f < t.FieldCount(); ++f) {
        const QString name = t.Fields(f).FieldName();
        if (!isHitField(name))
            continue;
        // The label is the part before the first underscore: "4_Hits" gives "4".
        labels << name.section(QLatin1Char('_'), 0, 0);
        // An empty table or a null cell gives a bar of 0 instead of no entry, so labels and values
        // stay the same length.
        values.push_back(t.IsEmpty() || t.IsNullAt(row, f) ? 0.0 : double(SumHitText(t.DisplayTextAt(row, f))));
    }
    chart_->ShowBars(QStringLiteral("Combination Hits Against Database"), QStringLiteral("Total Winning Numbers"),
                     labels, values, ReportBarColour);
}

// Brings commands, chart, labels and column widths into line with the table. With no report open
// it clears the texts and stops; the chart is not emptied here, so the methods that close a report
// do that themselves.
void TFrmReport::RefreshReportView()
{
    const bool open = reportOpen();
    for (ReportCmd id : {ReportCmd::btnSaveReport, ReportCmd::btnPreviewReport, ReportCmd::btnCloseReport,
                         ReportCmd::btnAdvPreview, ReportCmd::mnPrintChart})
        commands_[id]->setEnabled(open);
    // Printing the chart also needs a print link, so this replaces the state the loop has just
    // set.
    commands_[ReportCmd::mnPrintChart]->setEnabled(open && bool(links_.printChart));
    if (!open) {
        lblRepName_->setText(QString());
        setSystemText(QString());
        setWindowTitle(caption());
        return;
    }
    Table& t = *module_.TblReport;
    chartCurrentRow();
    QString system;
    if (const int info = t.FieldIndex(QStringLiteral("INFO")); info >= 0) {
        const int date = t.FieldIndex(QStringLiteral("DATE"));
        // The system's text stands in the INFO field of the totals row, which is found by its DATE
        // cell. It is searched for because sorting can move that row.
        for (int r = 0; r < t.RecordCount(); ++r)
            if (date >= 0 && t.DisplayTextAt(r, date).trimmed() == TotalHitsText) {
                system = t.ValueAt(r, info).toString();
                break;
            }
    }
    // The number of draws is put at the end of the first line. One record is the totals row, so 51
    // records read as the last 50. A text without a line break is shown unchanged.
    const qsizetype firstBreak = system.indexOf(CrLf);
    if (firstBreak >= 0)
        system.replace(firstBreak, CrLf.size(),
                       QStringLiteral(" - Checked against the last ") + QString::number(t.RecordCount() - 1) +
                           QStringLiteral(" draw") + DrawWordSuffix + QStringLiteral("s.") + CrLf);
    setSystemText(system);
    // The stored name is resolved to a full path before the disk is asked, and the time is added
    // only if the file is there.
    const QString path = ResolveDataPath(t.FileName());
    const QFileInfo file(path);
    QString name = QStringLiteral("Detailed Report of Hits - [") + file.fileName();
    if (file.exists())
        name += QStringLiteral(" : ") + file.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    lblRepName_->setText(name + QLatin1Char(']'));
    sizeColumns();
}

void TFrmReport::sizeColumns()
{
    Table& t = *module_.TblReport;
    if (!t.Active() || !model_)
        return;
    // Each column as wide as its title or its widest cell: the fields are made wide enough for any count, not
    // for the counts of this report.
    const QFontMetrics metrics = grid_->fontMetrics();
    // Only the first 2000 rows are measured, which limits the work on a long report. In one of
    // 5000 rows a wider cell further down does not count.
    const int rows = std::min(t.RecordCount(), 2000);
    for (int c = 0; c < model_->columnCount(); ++c) {
        // Grid columns and table fields can have different numbers, since INFO is hidden, so each
        // column is mapped to its field first.
        const int field = model_->fieldOfColumn(c);
        int widest = metrics.horizontalAdvance(t.Fields(field).DisplayLabel());
        for (int r = 0; r < rows; ++r)
            widest = std::max(widest, metrics.horizontalAdvance(t.DisplayTextAt(r, field)));
        // The 14 pixels leave room beside the text: a widest cell of 60 gives a column of 74.
        grid_->setColumnWidth(c, widest + 14);
    }
}

void TFrmReport::openReportFile(const QString& file)
{
    if (!loadReport(file))
        return;
    setWindowTitle(QStringLiteral("Report [") + QFileInfo(file).completeBaseName() + QLatin1Char(']'));
    // The file is remembered only after it has loaded, so a bad one is not tried again by
    // InitializeObjects.
    lastReportFile_ = file;
    // The chart shows the current record, so the move to the first one has to come before the
    // refresh.
    module_.TblReport->First();
    RefreshReportView();
}

void TFrmReport::btnOpenReportClick()
{
    QDir().mkpath(reportFolder());
    FileDialogRequest request;
    request.caption = QStringLiteral("Open Report");
    request.folder = reportFolder();
    request.filter = fileFilter();
    const QString file = Prompt().openFileName(request);
    if (file.isEmpty())
        return;
    if (!QFileInfo::exists(file)) {
        ShowError(QStringLiteral("The report \"%1\" does not exist.").arg(file));
        return;
    }
    openReportFile(file);
}

void TFrmReport::btnSaveReportClick()
{
    Table& t = *module_.TblReport;
    if (!t.Active())
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Save Report");
    request.folder = reportFolder();
    request.filter = fileFilter();
    request.defaultSuffix = QStringLiteral("cds");
    request.confirmOverwrite = false;   // asked below, about the name written
    const QString chosen = Prompt().saveFileName(request);
    if (chosen.isEmpty())
        return;
    // Only the name is taken from the dialog; folder and suffix are replaced. "D:/x/July.txt" is
    // written as July.cds in the report folder.
    const QString base = QFileInfo(chosen).completeBaseName();
    // The name of the open report, in any letter case, ends the command without writing.
    if (base.compare(QFileInfo(t.FileName()).completeBaseName(), Qt::CaseInsensitive) == 0)
        return;
    const QString target = reportFolder() + base + QStringLiteral(".cds");
    // The question is about the path really written, which can differ from the one the dialog
    // returned.
    if (DataFileExists(target)) {
        Beep();
        if (!AskYesNo(QStringLiteral("Confirm"), QStringLiteral("Report already exists! Overwrite?")))
            return;
    }
    try {
        QDir().mkpath(reportFolder());
        t.SaveToFile(target);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("The report \"%1\" cannot be saved: %2").arg(target, QString::fromUtf8(e.what())));
    }
}

void TFrmReport::btnDeleteReportClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Delete Report(s)");
    request.folder = reportFolder();
    request.filter = fileFilter();
    const QStringList files = Prompt().openFileNames(request);
    if (files.isEmpty())
        return;
    if (!AskYesNo(QStringLiteral("Confirm"), QStringLiteral("Delete ") + QStringLiteral("all selected reports") +
                                                 QStringLiteral(" ?"),
                  MsgKind::Warning))
        return;
    // The box shows while the files go; the deletion waits for its first paint.
    auto* anim = new TAnimForm(window());
    anim->setAttribute(Qt::WA_DeleteOnClose);
    // show() returns at once, so this modality is what keeps the user from working in other
    // windows while the files go.
    anim->setWindowModality(Qt::ApplicationModal);
    // The box deletes itself when closed, so it is held through a QPointer, which turns null if
    // that happens before the step is done.
    anim->runOnceShown([this, files, box = QPointer<TAnimForm>(anim)] {
        deleteReports(files);
        if (box)
            box->close();
    });
    anim->show();
}

void TFrmReport::deleteReports(const QStringList& files)
{
    Table& t = *module_.TblReport;
    QStringList failed;
    for (const QString& file : files) {
        const QString path = ResolveDataPath(file);
        // Both names are resolved first, so two spellings of one path compare as equal. The table
        // has to release the file before it is removed, and its name is cleared so that no print
        // command tries to open it again.
        if (!t.FileName().isEmpty() && ResolveDataPath(t.FileName()) == path) {
            t.Close();
            t.SetFileName(QString());
            chart_->EmptyChart();
        }
        if (path == ResolveDataPath(lastReportFile_))
            lastReportFile_.clear();
        QFile f(path);
        // A file that cannot be removed is noted with its reason and the loop goes on, so one
        // failure does not hold up the rest. All failures share one message at the end.
        if (!f.remove())
            failed << QFileInfo(path).fileName() + QStringLiteral(" (") + f.errorString() + QLatin1Char(')');
    }
    RefreshReportView();
    if (!failed.isEmpty())
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("These reports could not be deleted:\r\n") + failed.join(CrLf));
}

// The table keeps its file name, so Print Report can still open the closed report again. The chart
// has to be emptied here because RefreshReportView leaves it alone when nothing is open.
void TFrmReport::btnCloseReportClick()
{
    try {
        module_.TblReport->Close();
    } catch (const std::exception&) {
    }
    chart_->EmptyChart();
    RefreshReportView();
}

void TFrmReport::ShowView(int tag)
{
    // Any tag other than ChartView selects the grid, so an unknown value still leaves a valid
    // view.
    view_ = tag == ChartView ? ChartView : GridView;
    views_->setCurrentWidget(view_ == ChartView ? static_cast<QWidget*>(chart_) : grid_);
    // setChecked does not send triggered, so this cannot call ShowView again.
    commands_[view_ == ChartView ? ReportCmd::tbShowChart : ReportCmd::tbShowReport]->setChecked(true);
}

void TFrmReport::PrintReportClick()
{
    Table& t = *module_.TblReport;
    // The test is on the file, not on the active state: a report that was closed but is still on
    // disk is opened again below and printed.
    if (t.FileName().isEmpty() || !DataFileExists(t.FileName())) {
        Beep();
        Prompt().message(MsgKind::Information, QStringLiteral("Dravik Ternis"),
                         QStringLiteral("You need to open a report first!"));
        return;
    }
    try {
        if (!t.Active())
            t.Open();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    QString title = lblRepName_->text();
    if (const int info = t.FieldIndex(QStringLiteral("INFO")); info >= 0 && !t.IsEmpty())
        title += CrLf + t.ValueAt(0, info).toString();
    PrintDatasetAsText(t, model_.data(), title, links_.listing, this);
}

void TFrmReport::PrintChartClick()
{
    // The link is optional. The button is disabled without it, and this check covers calls that
    // come another way.
    if (links_.printChart && reportOpen())
        links_.printChart(chart_);
}

void TFrmReport::btnPreviewReportClick()
{
    if (!reportOpen())
        return;
    QStringList lines;
    // The text is cut into lines for the preview's heading, and empty ones are dropped.
    for (const QString& l : systemText_.split(CrLf))
        if (!l.isEmpty())
            lines << l;
    PrintDBGridReport(grid_, lines, lblRepName_->text());
}

void TFrmReport::btnAdvPreviewClick()
{
    if (reportOpen())
        PrintWithPrintDat(grid_, lblRepName_->text(), systemText_);
}

void TFrmReport::gridCellClicked(int row, int column)
{
    (void)row;
    (void)column;
    // The tip belongs to the whole grid, not to the clicked cell. It is set again at each click,
    // so it disappears once a game without a single Powerball bonus is open.
    const bool pb = CurrentGame.BonusIsPB && CurrentGame.Bonus == 1;
    grid_->setToolTip(pb ? QStringLiteral("The number after a \"+\" indicates how many hits include the Bonus "
                                          "(Powerball) number")
                         : QString());
}

void TFrmReport::sortByColumn(int column)
{
    Table& t = *module_.TblReport;
    if (!t.Active() || !model_)
        return;
    const int field = model_->fieldOfColumn(column);
    // A negative value means that the column has no field to sort by.
    if (field < 0)
        return;
    const QString name = t.Fields(field).FieldName();
    // A second click on the same title changes nothing; it does not reverse the order.
    if (t.IndexFieldNames().compare(name, Qt::CaseInsensitive) == 0)
        return;
    try {
        // The sort is done by the table itself, so all that read its rows by number see the new
        // order. If the table refuses the field, the error is shown and the report stays open.
        t.SetIndexFieldNames(name);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

// --- The progress box ------------------------------------------------------------------------------------------

TAnimForm::TAnimForm(QWidget* over) : QDialog(over, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("AnimForm"));
    setFixedSize(287, 68);
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Deleting..."), this);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);   // under way, no end known
    bar->setTextVisible(false);
    column->addWidget(text);
    column->addWidget(bar);
    if (over) {
        const QRect frame = over->frameGeometry();
        // Subtracting the box's own centre gives its top left corner. For 287 by 68 that centre is
        // (143, 33), so over a window centred at (500, 400) the box goes to (357, 367).
        move(frame.center() - rect().center());
    }
}

void TAnimForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The step is taken out of step_ before it is scheduled, so later paints do not start it
    // twice. The zero timer runs it from the event loop after this paint has returned, and with
    // the box as context it is dropped if the box is destroyed first.
    if (step_)
        QTimer::singleShot(0, this, [this, step = std::exchange(step_, {})] { step(); });
}
