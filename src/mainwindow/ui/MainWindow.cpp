/*
 * Builds the main window's frame and gives other code access to it by command id, control id or
 * status panel index. buildFrame creates the six pages, the status bar and two timers, and has to
 * run first, because the page and toolbar accessors dereference the pages it makes. Tab changes go
 * to the page handlers unless changingPage_ is set, while tool tips and status tips are caught in
 * eventFilter and event. The destructor undoes the application-wide filter before the form is torn
 * down.
 */
#include "mainwindow/ui/MainWindow.h"

#include "mainwindow/MainFormHints.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/DrawMaintenancePage.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/Pick34Page.h"
#include "mainwindow/ui/ProbCalcPage.h"
#include "mainwindow/ui/QuickPickPage.h"
#include "mainwindow/ui/StatusPanels.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

void TForm1::buildFrame()
{
    setObjectName(QStringLiteral("Form1"));
    pageControl1_ = new QTabWidget(this);
    pageControl1_->setObjectName(QStringLiteral("PageControl1"));
    pageControl1_->setTabPosition(QTabWidget::South);
    // The mode captions stay whole at every width: where the six do not fit, the tab row scrolls.
    pageControl1_->setElideMode(Qt::ElideNone);
    pageControl1_->setUsesScrollButtons(true);
    analysisPage_ = new AnalysisPage(pageControl1_);
    performancePage_ = new PerformancePage(pageControl1_);
    quickPickPage_ = new QuickPickPage(pageControl1_);
    drawMaintenancePage_ = new DrawMaintenancePage(pageControl1_);
    pick34Page_ = new Pick34Page(pageControl1_);
    probCalcPage_ = new ProbCalcPage(pageControl1_);
    pageControl1_->addTab(analysisPage_, QStringLiteral("Analysis"));
    pageControl1_->addTab(performancePage_, QStringLiteral("Performance - Combinations"));
    pageControl1_->addTab(quickPickPage_, QStringLiteral("Quick Pick Center"));
    pageControl1_->addTab(drawMaintenancePage_, QStringLiteral("Draw Maintenance"));
    pageControl1_->addTab(pick34Page_, QStringLiteral("3 and 4"));
    pageControl1_->addTab(probCalcPage_, QStringLiteral("Probability Calculator"));
    setCentralWidget(pageControl1_);
    // Connected after the tabs are in place, because adding the first tab to an empty QTabWidget
    // already emits currentChanged. With changingPage_ set, code can switch pages without running
    // the change handler.
    connect(pageControl1_, &QTabWidget::currentChanged, this, [this] {
        if (!changingPage_)
            PageControl1Change();
    });
    connect(PageControl2(), &QTabWidget::currentChanged, this, [this] {
        if (!changingPage_)
            PageControl2Change();
    });

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->setSizeGripEnabled(false);
    // The design's height and widths, or more where a text needs it to show whole (the window gives the bar its
    // minimum height); the hint panel takes the rest and shortens a long hint.
    const int designWidths[2] = {125, 95};
    statusPanels_[0] = new StatusPanel(designWidths[0], statusBar_);
    statusPanels_[1] = new StatusPanel(designWidths[1], statusBar_);
    hintPanel_ = new ElidingHintPanel(statusBar_);
    // statusPanel(i) reads the pointers assigned just above, so all three panels must exist before
    // this loop. Stretch 1 on panel 2 gives it the spare width; stretch 0 leaves the other two at
    // their own size.
    for (int i = 0; i < 3; ++i) {
        QLabel* panel = statusPanel(i);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        statusBar_->addWidget(panel, i == 2 ? 1 : 0);
    }
    // Measured after the panels are added so that the size hint counts them: a hint of 24 gives
    // 24, a hint of 15 gives 19.
    statusBar_->setMinimumHeight(std::max(19, statusBar_->sizeHint().height()));
    setStatusBar(statusBar_);

    // Both intervals are in milliseconds, and neither timer is started here.
    timerFilter_ = new QTimer(this);
    timerFilter_->setObjectName(QStringLiteral("TimerFilter"));
    timerFilter_->setInterval(2000);
    timerPairs_ = new QTimer(this);
    timerPairs_->setObjectName(QStringLiteral("TimerPairs"));
    timerPairs_->setInterval(1000);

    openDialog_.filter = QStringLiteral("Game Files (*.cds)");
    openDialog_.defaultExt = QStringLiteral("cds");

    // A filter on the application sees events for every object in the GUI thread, so eventFilter
    // has to narrow them down itself.
    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    // Removed first so that events raised during FormDestroy no longer pass through this object.
    // The child widgets still exist at this point, as the base class deletes them later.
    qApp->removeEventFilter(this);
    FormDestroy();
}

QTabWidget* TForm1::PageControl2() const { return performancePage_->pageControl2(); }
QTabWidget* TForm1::PageControl3() const { return analysisPage_->pageControl3(); }

QMenu* TForm1::menuOf(Cmd id) const
{
    QAction* a = command(id);
    return a ? a->menu() : nullptr;
}

QList<QAction*> TForm1::commands() const
{
    QList<QAction*> all;
    for (QAction* a : commands_.actions)
        if (a)
            all << a;
    return all;
}

// Makes commands live: for each id with an action, it drops the pending mark, restores the
// design-time enabled state and connects the handler. Connections add up, so a second call for the
// same id makes both handlers run on one trigger.
void TForm1::setCommandHandler(std::initializer_list<Cmd> ids, const CommandHandler& handler)
{
    for (Cmd id : ids) {
        QAction* a = command(id);
        if (!a)
            continue;
        // Setting an invalid QVariant removes a dynamic property altogether.
        a->setProperty(PendingProperty, QVariant());
        // A missing "designEnabled" property reads as false and leaves the action disabled.
        a->setEnabled(a->property("designEnabled").toBool());
        handled_.set(static_cast<size_t>(id));
        connect(a, &QAction::triggered, this, [a, handler] { handler(a); });
    }
}

void TForm1::enableCommand(Cmd id, bool on) { EnableCommand(command(id), on); }

// The action and its tool button are set separately, and either may be absent.
void TForm1::setCommandVisible(Cmd id, bool on)
{
    if (QAction* a = command(id))
        a->setVisible(on);
    if (QToolButton* b = toolButton(id))
        b->setVisible(on);
}

bool TForm1::isChecked(Cmd id) const
{
    QAction* a = command(id);
    return a && a->isChecked();
}

// An object name the control already has is kept; only an unnamed one gets the name belonging to
// its id.
void TForm1::setControl(FormControl id, QWidget* control)
{
    controls_[static_cast<size_t>(id)] = control;
    if (control && control->objectName().isEmpty())
        control->setObjectName(FormControlName(id));
}

// Same order as the tabs added in buildFrame.
QList<QWidget*> TForm1::toolBars() const
{
    return {analysisPage_->toolBar(), performancePage_->toolBar(), quickPickPage_->toolBar(),
            drawMaintenancePage_->toolBar(), pick34Page_->toolBar(), probCalcPage_->toolBar()};
}

// Indexes 0 and 1 are the fixed panels and 2 is the hint panel; any other index gives null, which
// the text and width methods below turn into an empty string, no action or 0.
QLabel* TForm1::statusPanel(int panel) const
{
    if (panel == 2)
        return hintPanel_;
    return panel >= 0 && panel < 2 ? statusPanels_[panel] : nullptr;
}

QString TForm1::statusText(int panel) const
{
    const QLabel* label = statusPanel(panel);
    return label ? label->text() : QString();
}

void TForm1::setStatusText(int panel, const QString& text)
{
    if (QLabel* label = statusPanel(panel))
        label->setText(text);
}

int TForm1::statusPanelWidth(int panel) const
{
    const QLabel* label = statusPanel(panel);
    return label ? label->width() : 0;
}

void TForm1::ShowHintInStatusBar(const QString& hint) { setStatusText(2, LongHint(hint)); }

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHintInStatusBar(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true keeps the tip from QMainWindow, which would show it as a temporary
        // message that covers the panels.
        return true;
    }
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // "Show Pop-up Hints" off: the buttons of this window show no pop-up hint.
    if (event->type() == QEvent::ToolTip && !popupHints_) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // isAncestorOf stops at window boundaries, so buttons in separate dialogs keep their
        // pop-up hints. Returning true swallows the event before the button sees it.
        if (button && isAncestorOf(button))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

