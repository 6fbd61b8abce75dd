// The frame of the main window: modes and their menus, View options, enabling routines, layout and hints.
#include "mainwindow/ui/MainWindow.h"

#include "common/GameRecord.h"
#include "common/JobRegistry.h"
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
#include "mainwindow/ui/StatusPanels.h"
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QApplication>
#include <QChart>
#include <QFontDatabase>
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

#include <cmath>

namespace {
const Cmd ModeMenus[6] = {Cmd::mnAnalysis, Cmd::mnPerformance, Cmd::mnPrintingCenter,
                          Cmd::mnDrawMaintenance, Cmd::mn3and4, Cmd::MnProbCalc};
const Cmd ModeItems[6] = {Cmd::mnModeAnalysis, Cmd::mnModePerformance, Cmd::mnModePrintingCenter,
                          Cmd::mnModeDMaintenance, Cmd::mnMode3and4, Cmd::mnModeProbCalc};
// The sub-mode items by Performance tab (0 the complete/partial systems).
const Cmd SubModeItems[4] = {Cmd::mnComplete, Cmd::mnAbbrev, Cmd::mnHitsComb, Cmd::mnReports};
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

void TForm1::setDockedTabMenu(PerformanceTab tab, QMenu* menu)
{
    dockedMenus_[index(tab)] = menu;
    if (!menu)
        return;
    // The docked tabs' menus stand before the mode menus.
    menuBar()->insertMenu(command(Cmd::mnAnalysis), menu);
    menu->menuAction()->setVisible(false);
}

void TForm1::hostPerformanceTab(PerformanceTab tab, QWidget* sheet, const QString& caption, QMenu* menu)
{
    if (!sheet || dockedSheets_[index(tab)])
        return;
    // In tab order whatever the order of hosting: after the complete/partial sheet and the tabs before it.
    int at = 1;
    for (size_t i = 0; i < index(tab); ++i)
        if (dockedSheets_[i])
            ++at;
    dockedSheets_[index(tab)] = sheet;
    SetTag(sheet, static_cast<int>(tab) + 1);
    changingPage_ = true;
    PageControl2()->insertTab(at, sheet, caption);
    changingPage_ = false;
    setDockedTabMenu(tab, menu);
    setCommandHandler({SubModeItems[static_cast<int>(tab)]}, [this](QObject* s) { Mode2Change(s); });
}

int TForm1::performanceTabAt(int page) const
{
    QWidget* sheet = PageControl2()->widget(page);
    for (size_t i = 0; i < dockedSheets_.size(); ++i)
        if (sheet && dockedSheets_[i] == sheet)
            return static_cast<int>(i) + 1;
    return 0;
}

void TForm1::ShowModeMenu(int mode)
{
    for (Cmd id : ModeMenus)
        setCommandVisible(id, false);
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
            setCommandVisible(Cmd::mnPerformance, true);
    } else {
        setCommandVisible(ModeMenus[mode - 1], true);
    }
    if (QAction* item = command(ModeItems[mode - 1]))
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
    setCommandVisible(Cmd::mnSubMode, pageControl1_->currentIndex() == PerformancePageIndex);
    FormResize();
}

void TForm1::PageControl1Change()
{
    ShowModeMenu(Tag(pageControl1_->currentWidget()));
    setCommandVisible(Cmd::mnSubMode, pageControl1_->currentIndex() == PerformancePageIndex);
    FormResize();
    emit modeChanged(pageControl1_->currentIndex());
    if (auto* match = control<QLabel>(FormControl::MatchLabel))
        match->clear();
    update();
    emit hideFloatingWindows();
    const bool drawsPage = pageControl1_->currentIndex() == DrawMaintenancePageIndex;
    enableCommand(Cmd::mnPreviewDM, drawsPage);
    enableCommand(Cmd::mnAdvPrevDraws, drawsPage);
}

void TForm1::Mode2Change(QObject* sender)
{
    if (auto* item = qobject_cast<QAction*>(sender))
        item->setChecked(true);
    const int tab = Tag(sender);
    QWidget* sheet = tab == 0 ? PageControl2()->widget(0)
                              : (tab >= 1 && tab <= 3 ? dockedSheets_[static_cast<size_t>(tab - 1)].data() : nullptr);
    const int page = sheet ? PageControl2()->indexOf(sheet) : -1;
    if (page < 0)
        return;
    changingPage_ = true;
    PageControl2()->setCurrentIndex(page);
    changingPage_ = false;
    PageControl2Change();
}

void TForm1::PageControl2Change()
{
    const int tab = performanceTabAt(PageControl2()->currentIndex());
    saveBevel_->setVisible(tab == 0);
    command(SubModeItems[tab])->setChecked(true);
    // The docked tabs' HIT columns and filters follow their page; their menus are merged below.
    emit performancePageChanged(tab);
    SetSubMode(tab);
}

void TForm1::SetSubMode(int tab)
{
    CurrentGame.AbbrPageActive = tab == static_cast<int>(PerformanceTab::Abbreviated);
    hitsTabActive_ = tab == static_cast<int>(PerformanceTab::HitsAgainstCombinations);
    reportsTabActive_ = tab == static_cast<int>(PerformanceTab::HitReports);
    // Only the Performance mode shows its menu, whatever sub-page the control stands on; a docked tab's menu
    // stands in for it while its page shows.
    const bool performanceMode = pageControl1_->currentIndex() == PerformancePageIndex;
    QMenu* docked = tab > 0 ? dockedMenus_[static_cast<size_t>(tab - 1)] : nullptr;
    for (QMenu* menu : dockedMenus_)
        if (menu)
            menu->menuAction()->setVisible(performanceMode && menu == docked);
    setCommandVisible(Cmd::mnPerformance, performanceMode && !docked);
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
        for (QWidget* bar : toolBars())
            bar->setVisible(checked);
        break;
    case 3:
        popupHints_ = checked;
        break;
    case 4:
        chartLook_.gradientEnd = checked ? QColor(0x00, 0x80, 0xC0) : QColor(Qt::cyan);
        // The title stands on the gradient's light top: a dark colour reads on it.
        chartLook_.title = checked ? QColor(0x00, 0x00, 0x80) : QColor(Qt::blue);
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
        if (CurrentGame.GameLoaded)
            emit drawDateFormatChanged();
        item->setText(checked ? QStringLiteral("&mm/dd/yy Date Format on Draws")
                              : QStringLiteral("&") + CurrentGame.DateFormat + QStringLiteral(" Date Format on Draws"));
        break;
    case 8:
        if (auto* picker = control<QDateTimeEdit>(FormControl::DateTimePicker1)) {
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
    emit viewOptionsChanged();
    FormResize();
}

void TForm1::applyChartLook()
{
    for (FormControl chart : {FormControl::Chart1, FormControl::Chart2}) {
        auto* view = control<QChartView>(chart);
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
    QAction* gradientItem = command(Cmd::MnGradient);
    if (isChecked(Cmd::mnNoBackgr)) {
        chartLook_.gradientStart = Qt::white;
        chartLook_.gradientEnd = Qt::white;
        chartLook_.title = Qt::blue;
        applyChartLook();
        gradientItem->setEnabled(false);
        ApplyViewOption(command(Cmd::mnNoBackgr));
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
    reg.WriteBool(SettingsSection(), QStringLiteral("SaveOnExit"), isChecked(Cmd::MnSaveOnExit1));
}

void TForm1::SetChartsOrthogonal()
{
    // The charts are drawn flat; there is no 3D view to set.
}

void TForm1::RefreshHints() { AssignMainFormHints(); }

void TForm1::AssignMainFormHints()
{
    const auto hints = MainFormHints(DrawWordSuffix, CurrentPrinterName(&SlipPrinterDevice()));
    for (const auto& [target, hint] : hints) {
        const Cmd* id = std::get_if<Cmd>(&target);
        QObject* item = id ? static_cast<QObject*>(command(*id)) : control(std::get<FormControl>(target));
        if (auto* a = qobject_cast<QAction*>(item)) {
            a->setProperty("Hint", hint);
            a->setToolTip(ShortHint(hint));
            a->setStatusTip(LongHint(hint));
        } else if (auto* w = qobject_cast<QWidget*>(item)) {
            w->setProperty("Hint", hint);
            w->setToolTip(ShortHint(hint));
            w->setStatusTip(LongHint(hint));
        }
    }
}

// --- Enabling ----------------------------------------------------------------------------------------------

void TForm1::EnableGameCommands(bool on)
{
    static const Cmd ids[] = {
        Cmd::mnAnalysis, Cmd::tbFilter, Cmd::tbHistogram, Cmd::tbOverdue, Cmd::tbTopTenHot, Cmd::tbTopTenCold,
        Cmd::tbTenOverdue, Cmd::tbPeriodicFreq, Cmd::tbPeriodicPattern, Cmd::tbPredictions, Cmd::tbPair,
        Cmd::tbTriplePair, Cmd::tbAnyPair, Cmd::tbGraphHits, Cmd::tbThoroughAnalysis, Cmd::mnSysOptions,
        Cmd::mnPriority, Cmd::mnBonusAnalysis, Cmd::mnPerformance, Cmd::tbCheckPerf, Cmd::tbGraphHit2,
        Cmd::CombButton, Cmd::MnCombButton, Cmd::tbMulVornSys, Cmd::tbClearP1, Cmd::ClearPanel1,
        Cmd::tbPreSelectedWheel, Cmd::tbRandomSys, Cmd::tbFilter2, Cmd::mnPrintingCenter, Cmd::tbSmart,
        Cmd::QuickAllButton, Cmd::ClearAllButton, Cmd::mnDrawMaintenance, Cmd::InsertDateTbtn, Cmd::GotoDatebtn,
        Cmd::tbGotoRow, Cmd::tbGotoDrawing, Cmd::tbFindMatches, Cmd::tbPrintDrawings, Cmd::ClearPanel2,
        Cmd::tbFilter3, Cmd::EnterToSelecPosInDB, Cmd::tbEnterToDB2, Cmd::tbInsertSup, Cmd::tbInsertDateNum,
        Cmd::mnSearchOptions};
    for (Cmd id : ids)
        enableCommand(id, on);
    enableCommand(Cmd::TbStopPairTripleSearch, false);
    enableCommand(Cmd::StopPairsTriples, false);
}

void TForm1::EnableMainCommands(bool on)
{
    static const Cmd ids[] = {
        Cmd::tbFilter, Cmd::MnResetPairs, Cmd::File1, Cmd::View1, Cmd::MnPair, Cmd::MnTriplePair, Cmd::mnAnyPair,
        Cmd::tbPair, Cmd::tbTriplePair, Cmd::tbAnyPair, Cmd::mnPrintingCenter, Cmd::mnPerformance,
        Cmd::mnDrawMaintenance};
    for (Cmd id : ids)
        enableCommand(id, on);
    if (QWidget* buttons = control(FormControl::PnlDbButtons))
        buttons->setEnabled(on);
    // The tool bars of the modes that must not run meanwhile: numbers 2 up to the page count minus 2.
    const QList<QWidget*> bars = toolBars();
    for (int i = 2; i <= pageControl1_->count() - 2; ++i)
        bars[i - 1]->setEnabled(on);
}

void TForm1::followLongJobs()
{
    const JobRegistry& jobs = JobRegistry::instance();
    const bool report = jobs.isRunning(JobRegistry::Kind::HitReport);
    const bool mainHeld = report || jobs.isRunning(JobRegistry::Kind::ThoroughAnalysis);
    if (mainHeld != mainCommandsHeld_) {
        mainCommandsHeld_ = mainHeld;
        EnableMainCommands(!mainHeld);
    }
    // During the analysis its command is its Stop; during a report it would run over the report's draws.
    if (report != analysisHeld_) {
        analysisHeld_ = report;
        for (Cmd id : {Cmd::tbThoroughAnalysis, Cmd::mnThoroughAnalysis})
            enableCommand(id, !report && CurrentGame.GameLoaded);
    }
}

void TForm1::EnableAnalysisCommands(bool on)
{
    for (Cmd id : {Cmd::tbThoroughAnalysis, Cmd::mnThoroughAnalysis, Cmd::MnFilter, Cmd::tbFilter, Cmd::MnResetPairs})
        enableCommand(id, on);
}

// --- Layout ------------------------------------------------------------------------------------------------

WindowLayoutInput TForm1::layoutInput() const
{
    auto named = [this](FormControl id) { return control(id); };
    WindowLayoutInput in;
    const QRect outer = frameGeometry();
    in.width = outer.width();
    in.height = outer.height();
    if (QWidget* chart1 = named(FormControl::Chart1)) {
        in.chart1Width = chart1->width();
        in.chart1Height = chart1->height();
    }
    if (QWidget* chart2 = named(FormControl::Chart2))
        in.chart2Height = chart2->height();
    in.panel1Width = widthOf(named(FormControl::Panel1));
    if (QWidget* grid = named(FormControl::DBGrid1)) {
        in.dbGrid1Width = grid->width();
        in.dbGrid1Left = grid->x();
    }
    in.panelMcDrawWidth = widthOf(named(FormControl::PanelMcDraw));
    if (QWidget* edit1 = named(FormControl::DBEdit1))
        in.dbEdit1Height = edit1->height();
    if (QWidget* wheelEdit = named(FormControl::EdP34WheelGrp))
        in.edP34WheelGrpHeight = wheelEdit->height();
    if (QWidget* label = named(FormControl::TenNumLabel))
        in.tenNumLabelHeight = label->height();
    in.quickPickPageActive = pageControl1_->currentWidget() == quickPickPage_;
    in.gameLoaded = CurrentGame.GameLoaded;
    in.numsDrawn = CurrentGame.NumsDrawn;
    in.bonus = CurrentGame.Bonus;
    if (QWidget* edit3 = named(FormControl::DBEdit3))
        in.dbEdit3Visible = !edit3->isHidden();
    return in;
}

void TForm1::FormResize()
{
    if (CurrentGame.Closing || !pageControl1_)
        return;
    const WindowLayout layout = ComputeWindowLayout(layoutInput());
    for (auto it = layout.boxes.cbegin(); it != layout.boxes.cend(); ++it)
        if (QWidget* w = control(it.key()))
            applyBox(w, it.value());
    statusPanels_[0]->setDesignWidth(layout.statusPanel0Width);
    statusPanels_[1]->setDesignWidth(layout.statusPanel1Width);
    emit layoutChanged(frameGeometry().width(), frameGeometry().height());
    // The draws' text grows with the grid but never goes below the desktop's small text.
    const qreal small = std::min(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                                 QApplication::font().pointSizeF());
    const int gridFontSize = std::max(layout.gridFontSize, small > 0 ? int(std::ceil(small)) : 0);
    for (FormControl field : {FormControl::DBGrid1, FormControl::DBEdit1, FormControl::DBEdit2, FormControl::DBEdit3,
                              FormControl::DBEdit4}) {
        if (QWidget* w = control(field)) {
            QFont f = w->font();
            f.setPointSize(gridFontSize);
            w->setFont(f);
        }
    }
}
