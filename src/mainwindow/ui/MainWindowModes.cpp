// The frame of the main window: modes and their menus, View options, enabling routines, layout and hints.
#include "mainwindow/ui/MainWindow.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/ui/WindowRoutines.h"
#include "data/SettingsSections.h"
#include "common/DrawWording.h"
#include "mainwindow/MainFormHints.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/DrawMaintenancePage.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/QuickPickPage.h"
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
const char* const ModeMenus[6] = {"mnAnalysis", "mnPerformance", "mnPrintingCenter",
                                  "mnDrawMaintenance", "mn3and4", "MnProbCalc"};
const char* const ModeItems[6] = {"mnModeAnalysis", "mnModePerformance", "mnModePrintingCenter",
                                  "mnModeDMaintenance", "mnMode3and4", "mnModeProbCalc"};
constexpr int PerformancePageIndex = 1;
constexpr int DrawMaintenancePageIndex = 3;

void applyBox(QWidget* w, const LayoutBox& box)
{
    // A control that a layout manages only takes the sizes; a free one takes its place too.
    QWidget* parent = w->parentWidget();
    const bool managed = parent && parent->layout() && parent->layout()->indexOf(w) >= 0;
    if (managed) {
        if (box.width)
            w->setFixedWidth(std::max(0, *box.width));
        if (box.height)
            w->setFixedHeight(std::max(0, *box.height));
        return;
    }
    QRect r = w->geometry();
    if (box.left)
        r.moveLeft(*box.left);
    if (box.top)
        r.moveTop(*box.top);
    if (box.width)
        r.setWidth(std::max(0, *box.width));
    if (box.height)
        r.setHeight(std::max(0, *box.height));
    w->setGeometry(r);
}

int widthOf(const QWidget* w, int fallback = 0) { return w ? w->width() : fallback; }
}

// --- Modes -------------------------------------------------------------------------------------------------

void TForm1::setDockedTabMenu(int index, QMenu* menu)
{
    if (index < 0 || index > 2)
        return;
    dockedMenus_[index] = menu;
    if (!menu)
        return;
    // The docked tabs' menus stand before the mode menus.
    menuBar()->insertMenu(menuNamed(QStringLiteral("mnAnalysis"))->menuAction(), menu);
    menu->menuAction()->setVisible(false);
}

void TForm1::ShowModeMenu(int mode)
{
    for (const char* name : ModeMenus)
        setCommandVisible(name, false);
    const bool dockedActive[3] = {CurrentGame.AbbrPageActive, hitsTabActive_, reportsTabActive_};
    for (int i = 0; i < 3; ++i)
        if (dockedMenus_[i] && dockedActive[i])
            dockedMenus_[i]->menuAction()->setVisible(false);
    if (mode < 1 || mode > 6)
        return;
    if (mode == 2) {
        QMenu* shown = nullptr;
        for (int i = 0; i < 3 && !shown; ++i)
            if (dockedActive[i])
                shown = dockedMenus_[i];
        if (shown)
            shown->menuAction()->setVisible(true);
        else
            setCommandVisible("mnPerformance", true);
    } else {
        setCommandVisible(ModeMenus[mode - 1], true);
    }
    if (QAction* item = cmd(ModeItems[mode - 1]))
        item->setChecked(true);
}

void TForm1::setPageProgrammatically(int index)
{
    changingPage_ = true;
    pageControl1_->setCurrentIndex(index);
    changingPage_ = false;
}

void TForm1::ModeChange(QObject* sender)
{
    const int page = Tag(sender);
    ShowModeMenu(page + 1);
    setPageProgrammatically(page);
    setCommandVisible("mnSubMode", pageControl1_->currentIndex() == PerformancePageIndex);
    FormResize();
}

void TForm1::PageControl1Change()
{
    ShowModeMenu(Tag(pageControl1_->currentWidget()));
    setCommandVisible("mnSubMode", pageControl1_->currentIndex() == PerformancePageIndex);
    FormResize();
    if (hooks_.hideCalcPanels)
        hooks_.hideCalcPanels();
    if (auto* match = findChild<QLabel*>(QStringLiteral("MatchLabel")))
        match->clear();
    update();
    if (hooks_.hideNumPanelDlg)
        hooks_.hideNumPanelDlg();
    const bool drawsPage = pageControl1_->currentIndex() == DrawMaintenancePageIndex;
    enableCommand(QStringLiteral("mnPreviewDM"), drawsPage);
    enableCommand(QStringLiteral("mnAdvPrevDraws"), drawsPage);
}

void TForm1::Mode2Change(QObject* sender)
{
    if (auto* item = qobject_cast<QAction*>(sender))
        item->setChecked(true);
    const int page = Tag(sender);
    if (page < 0 || page >= PageControl2()->count())
        return;
    changingPage_ = true;
    PageControl2()->setCurrentIndex(page);
    changingPage_ = false;
    PageControl2Change();
}

void TForm1::PageControl2Change()
{
    const int page = PageControl2()->currentIndex();
    const bool complete = page == 0;
    if (QWidget* save = findChild<QWidget*>(QStringLiteral("bvlSave")))
        save->setVisible(complete);
    static const char* const subModeItems[4] = {"mnComplete", "mnAbbrev", "mnHitsComb", "mnReports"};
    if (page >= 0 && page < 4)
        if (QAction* item = cmd(subModeItems[page]))
            item->setChecked(true);
    // Merging the docked tabs' menus and their grids' HIT columns belong to those tabs.
    if (hooks_.performancePageChanged)
        hooks_.performancePageChanged(page);
    SetSubMode(page);
}

void TForm1::SetSubMode(int page)
{
    CurrentGame.AbbrPageActive = page == 1;
    hitsTabActive_ = page == 2;
    reportsTabActive_ = page == 3;
    // Only the Performance mode shows its menu, whatever sub-page the control stands on.
    const bool performanceMode = pageControl1_->currentIndex() == PerformancePageIndex;
    setCommandVisible("mnPerformance", page == 0 && performanceMode);
}

// --- View options ------------------------------------------------------------------------------------------

void TForm1::ViewToggle(QObject* sender)
{
    // The item's check mark flipped as it was triggered.
    ApplyViewOption(qobject_cast<QAction*>(sender));
}

void TForm1::ApplyViewOption(QAction* item)
{
    if (!item)
        return;
    const bool checked = item->isChecked();
    switch (Tag(item)) {
    case 1:
        statusBar_->setVisible(checked);
        break;
    case 2:
        for (int i = 1; i <= 6; ++i)
            if (QWidget* bar = findChild<QWidget*>(QStringLiteral("ToolBar%1").arg(i)))
                bar->setVisible(checked);
        break;
    case 3:
        popupHints_ = checked;
        break;
    case 4:
        chartLook_.gradientEnd = checked ? QColor(0x00, 0x80, 0xC0) : QColor(Qt::cyan);
        chartLook_.title = checked ? QColor(Qt::green) : QColor(Qt::blue);
        applyChartLook();
        break;
    case 5:
        for (TTicketPanel* panel : findChildren<TTicketPanel*>())
            panel->SetFlatButtons(checked);
        for (TTicketSheet* sheet : findChildren<TTicketSheet*>())
            sheet->SetFlatButtons(checked);
        for (TTenNumPanel* pad : findChildren<TTenNumPanel*>())
            pad->SetFlatButtons(checked);
        for (TP3P4Panel* panel : findChildren<TP3P4Panel*>())
            panel->SetFlatButtons(checked);
        break;
    case 6:
        for (QToolButton* b : findChildren<QToolButton*>())
            b->setAutoRaise(checked);
        break;
    case 7:
        if (CurrentGame.GameLoaded && hooks_.drawDateFormatChanged)
            hooks_.drawDateFormatChanged();
        item->setText(checked ? QStringLiteral("&mm/dd/yy Date Format on Draws")
                              : QStringLiteral("&") + CurrentGame.DateFormat + QStringLiteral(" Date Format on Draws"));
        break;
    case 8:
        if (auto* picker = findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1"))) {
            const QLocale locale;
            picker->setGeometry(checked ? 8 : 37, picker->y(), checked ? 185 : 105, picker->height());
            picker->setDisplayFormat(locale.dateFormat(checked ? QLocale::LongFormat : QLocale::ShortFormat));
        }
        break;
    case 9:
        chartLook_.circledPies = checked;
        applyChartLook();
        break;
    case 10:
        for (QTabWidget* tabs : {pageControl1_, PageControl2(), PageControl3()}) {
            tabs->setProperty("HotTrack", checked);
            tabs->tabBar()->setAttribute(Qt::WA_Hover, checked);
        }
        break;
    case 11:
        for (QTabWidget* tabs : {pageControl1_, PageControl2(), PageControl3()})
            tabs->setTabPosition(checked ? QTabWidget::North : QTabWidget::South);
        break;
    default:
        break;
    }
    if (hooks_.adjustDockedViewOptions)
        hooks_.adjustDockedViewOptions();
    FormResize();
}

void TForm1::applyChartLook()
{
    for (const char* name : {"Chart1", "Chart2"}) {
        auto* view = findChild<QChartView*>(QString::fromLatin1(name));
        if (!view || !view->chart())
            continue;
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, chartLook_.gradientStart);
        gradient.setColorAt(1, chartLook_.gradientEnd);
        view->chart()->setBackgroundBrush(gradient);
        view->chart()->setTitleBrush(chartLook_.title);
    }
}

void TForm1::mnNoBackgrClick()
{
    QAction* gradientItem = cmd("MnGradient");
    if (isChecked("mnNoBackgr")) {
        chartLook_.gradientStart = Qt::white;
        chartLook_.gradientEnd = Qt::white;
        chartLook_.title = Qt::blue;
        applyChartLook();
        gradientItem->setEnabled(false);
        ApplyViewOption(cmd("mnNoBackgr"));
    } else {
        gradientItem->setEnabled(true);
        chartLook_.gradientStart = Qt::cyan;
        ApplyViewOption(gradientItem);
    }
}

void TForm1::MnFormSizePosClick()
{
    // Only the check mark, which the close stores.
}

void TForm1::MnSaveOnExit1Click()
{
    RegSettings reg;
    reg.WriteBool(SettingsSection(), QStringLiteral("SaveOnExit"), isChecked("MnSaveOnExit1"));
}

void TForm1::SetChartsOrthogonal()
{
    // The charts are drawn flat; there is no 3D view to set.
}

void TForm1::RefreshHints() { AssignMainFormHints(); }

void TForm1::AssignMainFormHints()
{
    const auto hints = MainFormHints(DrawWordSuffix, CurrentPrinterName());
    for (const auto& [name, hint] : hints) {
        if (QAction* a = action(name)) {
            a->setProperty("Hint", hint);
            a->setToolTip(ShortHint(hint));
            a->setStatusTip(LongHint(hint));
        } else if (QWidget* w = findChild<QWidget*>(name)) {
            w->setProperty("Hint", hint);
            w->setToolTip(ShortHint(hint));
            w->setStatusTip(LongHint(hint));
        }
    }
}

// --- Enabling ----------------------------------------------------------------------------------------------

void TForm1::EnableGameCommands(bool on)
{
    static const char* const names[] = {
        "mnAnalysis", "tbFilter", "tbHistogram", "tbOverdue", "tbTopTenHot", "tbTopTenCold", "tbTenOverdue",
        "tbPeriodicFreq", "tbPeriodicPattern", "tbPredictions", "tbPair", "tbTriplePair", "tbAnyPair", "tbGraphHits",
        "tbThoroughAnalysis", "mnSysOptions", "mnPriority", "mnBonusAnalysis",
        "mnPerformance", "tbCheckPerf", "tbGraphHit2", "CombButton", "MnCombButton", "tbMulVornSys", "tbClearP1",
        "ClearPanel1", "tbPreSelectedWheel", "tbRandomSys", "tbFilter2",
        "mnPrintingCenter", "tbSmart", "QuickAllButton", "ClearAllButton",
        "mnDrawMaintenance", "InsertDateTbtn", "GotoDatebtn", "tbGotoRow", "tbGotoDrawing", "tbFindMatches",
        "tbPrintDrawings", "ClearPanel2", "tbFilter3", "EnterToSelecPosInDB", "tbEnterToDB2", "tbInsertSup",
        "tbInsertDateNum", "mnSearchOptions"};
    for (const char* name : names)
        enableCommand(QString::fromLatin1(name), on);
    enableCommand(QStringLiteral("TbStopPairTripleSearch"), false);
    enableCommand(QStringLiteral("StopPairsTriples"), false);
}

void TForm1::EnableMainCommands(bool on)
{
    static const char* const names[] = {"tbFilter", "MnResetPairs", "File1", "View1", "MnPair", "MnTriplePair",
                                        "mnAnyPair", "tbPair", "tbTriplePair", "tbAnyPair", "mnPrintingCenter",
                                        "mnPerformance", "mnDrawMaintenance"};
    for (const char* name : names)
        enableCommand(QString::fromLatin1(name), on);
    if (QWidget* buttons = findChild<QWidget*>(QStringLiteral("PnlDbButtons")))
        buttons->setEnabled(on);
    // The tool bars of the modes that must not run meanwhile: numbers 2 up to the page count minus 2.
    for (int i = 2; i <= pageControl1_->count() - 2; ++i)
        if (QWidget* bar = findChild<QWidget*>(QStringLiteral("ToolBar%1").arg(i)))
            bar->setEnabled(on);
}

void TForm1::EnableAnalysisCommands(bool on)
{
    for (const char* name : {"tbThoroughAnalysis", "mnThoroughAnalysis", "MnFilter", "tbFilter", "MnResetPairs"})
        enableCommand(QString::fromLatin1(name), on);
}

// --- Layout ------------------------------------------------------------------------------------------------

WindowLayoutInput TForm1::layoutInput() const
{
    auto named = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    WindowLayoutInput in;
    const QRect outer = frameGeometry();
    in.width = outer.width();
    in.height = outer.height();
    if (QWidget* chart1 = named("Chart1")) {
        in.chart1Width = chart1->width();
        in.chart1Height = chart1->height();
    }
    if (QWidget* chart2 = named("Chart2"))
        in.chart2Height = chart2->height();
    in.panel1Width = widthOf(named("Panel1"));
    if (QWidget* grid = named("DBGrid1")) {
        in.dbGrid1Width = grid->width();
        in.dbGrid1Left = grid->x();
    }
    in.panelMcDrawWidth = widthOf(named("PanelMcDraw"));
    if (QWidget* edit1 = named("DBEdit1"))
        in.dbEdit1Height = edit1->height();
    if (QWidget* wheelEdit = named("EdP34WheelGrp"))
        in.edP34WheelGrpHeight = wheelEdit->height();
    if (QWidget* label = named("TenNumLabel"))
        in.tenNumLabelHeight = label->height();
    in.quickPickPageActive = pageControl1_->currentWidget() == quickPickPage_;
    in.gameLoaded = CurrentGame.GameLoaded;
    in.numsDrawn = CurrentGame.NumsDrawn;
    in.bonus = CurrentGame.Bonus;
    if (QWidget* edit3 = named("DBEdit3"))
        in.dbEdit3Visible = !edit3->isHidden();
    return in;
}

void TForm1::FormResize()
{
    if (CurrentGame.Closing || !pageControl1_)
        return;
    const WindowLayout layout = ComputeWindowLayout(layoutInput());
    for (auto it = layout.boxes.cbegin(); it != layout.boxes.cend(); ++it)
        if (QWidget* w = findChild<QWidget*>(it.key()))
            applyBox(w, it.value());
    statusPanels_[0]->setFixedWidth(layout.statusPanel0Width);
    statusPanels_[1]->setFixedWidth(layout.statusPanel1Width);
    if (hooks_.resizeDockedTabs)
        hooks_.resizeDockedTabs();
    for (const char* name : {"DBGrid1", "DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4"}) {
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name))) {
            QFont f = w->font();
            f.setPointSize(layout.gridFontSize);
            w->setFont(f);
        }
    }
}
