/*
 * Lets the user describe a bet slip's layout, with a live preview and a test print. Showing the
 * window loads the entry stored for the current game and printer, or defaults, and setEntry puts
 * it into the controls. From then on the controls hold the working values: entry() gathers them
 * for the preview, the test print and saving. Distances travel in millimetres throughout; the unit
 * only changes how they are shown. The stored layout belongs to a printer, so changing the printer
 * saves first and then loads again.
 */
#include "slipprint/ui/PrintPropertiesForm.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/MoreBelowCue.h"
#include "common/ui/WindowRoutines.h"
#include "data/GameSession.h"
#include "data/ui/PrinterChoice.h"
#include "slipprint/PrintSettings.h"
#include "slipprint/SlipPrinter.h"
#include "slipprint/ui/NumEdit.h"
#include "slipprint/ui/PrintBoxesToSkip.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace {
const QString Caption = QStringLiteral("Ticket Printing Properties - ");
constexpr int PreviewWidth = 283;    // page at 8, at most 264 wide, its shadow 3 further
constexpr int PreviewHeight = 363;   // ... at most 344 high

// The status tip is what event() shows in the information box while the mouse is over the control;
// the tool tip repeats the same text.
void setHint(QWidget* w, const QString& hint)
{
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

QSpinBox* countSpin(const char* name, int most, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // Room for three digits, with 32 pixels more for the frame and the arrows.
    s->setMinimumWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 32);
    s->setRange(0, most);
    s->setAccelerated(true);
    return s;
}

// The row is looked up by the game's name in capitals. Empty when no lookup function is installed
// or the lookup finds nothing, so callers need a further fallback.
std::optional<GameLayoutFields> gameRow()
{
    const GameLayoutTable& t = TheGameLayoutTable();
    return t.find ? t.find(CurrentGame.GameName.toUpper()) : std::nullopt;
}

// A QPointer turns null by itself when the window is destroyed, for instance along with its
// parent. InstallSlipLayoutWindow can then build a new one instead of returning a dangling
// pointer.
QPointer<TPrintPropertiesForm>& installed()
{
    static QPointer<TPrintPropertiesForm> window;
    return window;
}
}

// --- Preview ------------------------------------------------------------------------------------------------

TPrintPrevPanel::TPrintPrevPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPrevPanel"));
    setFixedSize(PreviewWidth, PreviewHeight);
}

QSize TPrintPrevPanel::sizeHint() const { return {PreviewWidth, PreviewHeight}; }

void TPrintPrevPanel::setPreview(const SlipPreviewGeometry& preview)
{
    preview_ = preview;
    update();
}

void TPrintPrevPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The page is painted over the shadow, which leaves only the part that sticks out.
    p.fillRect(preview_.shadow, Qt::black);
    p.fillRect(preview_.page, Qt::white);
    // The clip is set before the translation because the page rectangle is in the widget's
    // coordinates, while frames and boxes count from the page's corner. A layout larger than the
    // paper is cut off at the page's edge.
    p.setClipRect(preview_.page);
    p.translate(preview_.page.topLeft());
    p.setPen(QPen(QColor(0, 0, 160), 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen draws one pixel beyond a rectangle's width and height. Taking 1 off each
    // makes a frame 10 wide cover exactly 10 pixels.
    for (const QRect& frame : preview_.panelFrames)
        p.drawRect(frame.adjusted(0, 0, -1, -1));
    // A box with no width or height still gets one pixel, so its place can be seen while its size
    // is 0.
    for (const QRect& box : preview_.boxes)
        p.fillRect(box.width() > 0 && box.height() > 0 ? box : QRect(box.topLeft(), QSize(1, 1)), Qt::darkGray);
}

// --- The window ---------------------------------------------------------------------------------------------

TPrintPropertiesForm::TPrintPropertiesForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintPropertiesForm"));
    setModal(true);
    build();
    // Both are function members that can be replaced from outside. An empty confirmPrint prints
    // the test slip without asking; an empty currentPrinter gives an empty printer name.
    confirmPrint = [this] {
        return ChoosePrinter(SlipPrinterDevice(), this, CurrentGame.GameName + QStringLiteral(" test slip"));
    };
    currentPrinter = [] { return CurrentPrinterName(&SlipPrinterDevice()); };
}

TPrintPropertiesForm::~TPrintPropertiesForm() = default;

void TPrintPropertiesForm::build()
{
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("FormArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(buildForm(area));
    // The options under the order of boxes may lie below the fold: say so.
    AddMoreBelowCue(area);

    PrintPrevPanel = new TPrintPrevPanel(this);
    auto* info = new QGroupBox(QStringLiteral("Information"), this);
    info->setObjectName(QStringLiteral("gbInformation"));
    LblHoldtkt = new QLabel(this);
    LblHoldtkt->setObjectName(QStringLiteral("LblHoldtkt"));
    LblHoldtkt->setWordWrap(true);
    LblHoldtkt->setFixedWidth(PreviewWidth);
    lbInfo = new QLabel(info);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    lbInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines whatever the hint: a long one never moves the controls.
    lbInfo->setFixedHeight(lbInfo->fontMetrics().lineSpacing() * 3 + 2);
    // The width hint is ignored, since a long text would otherwise widen the column or the whole
    // window.
    lbInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(6, 2, 6, 4);
    infoLayout->addWidget(lbInfo);

    btnPrinter = new QPushButton(QIcon::fromTheme(QStringLiteral("printer")), QStringLiteral("&Printer..."),
                                 this);
    btnPrinter->setObjectName(QStringLiteral("btnPrinter"));
    btnBoxesToSkip = new QPushButton(QStringLiteral("Set Boxes To be Skipped... "), this);
    btnBoxesToSkip->setObjectName(QStringLiteral("btnBoxesToSkip"));
    btnTestPrint = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Test Print"), this);
    btnTestPrint->setObjectName(QStringLiteral("btnTestPrint"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter finishes a value; it does not close the window.
    for (QPushButton* b : {btnPrinter, btnBoxesToSkip, btnTestPrint, OKButton, CancelButton})
        b->setAutoDefault(false);
    setHint(btnPrinter, QStringLiteral("Select the printer to print"));
    setHint(OKButton, QStringLiteral("Save values and close form"));
    setHint(CancelButton, QStringLiteral("Close without saving"));

    auto* right = new QVBoxLayout;
    right->addWidget(PrintPrevPanel);
    right->addWidget(LblHoldtkt);
    right->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(area, 1);
    left->addWidget(info);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPrinter);
    buttons->addWidget(btnBoxesToSkip);
    buttons->addStretch(1);
    buttons->addWidget(btnTestPrint);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    mnResetDefaults = new QAction(QStringLiteral("&Reset Default Printing Values"), this);
    mnResetDefaults->setObjectName(QStringLiteral("mnResetDefaults"));
    mnBoxesToSkip = new QAction(QStringLiteral("Set Boxes To be Skipped..."), this);
    mnBoxesToSkip->setObjectName(QStringLiteral("mnBoxesToSkip"));
    addAction(mnResetDefaults);
    addAction(mnBoxesToSkip);
    // The two actions added above form the window's right-click menu; no menu has to be built.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Twice a second while the window is shown. The controls redraw the preview themselves when
    // they change, but a change of the printer's paper sends no signal here and shows at the next
    // tick.
    Timer1->setInterval(500);

    // Saved before accept, so the values are stored when exec returns. Cancel skips this step.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        SaveValuesButtonClick();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnTestPrint, &QPushButton::clicked, this, &TPrintPropertiesForm::btnTestPrintClick);
    connect(btnPrinter, &QPushButton::clicked, this, &TPrintPropertiesForm::btnPrinterClick);
    connect(btnBoxesToSkip, &QPushButton::clicked, this, [this] { ShowBoxesToSkipDialog(this); });
    connect(mnBoxesToSkip, &QAction::triggered, this, [this] { ShowBoxesToSkipDialog(this); });
    connect(mnResetDefaults, &QAction::triggered, this, &TPrintPropertiesForm::ResetDefaultPrintValues);
    connect(Timer1, &QTimer::timeout, this, &TPrintPropertiesForm::DrawPreview);

    setWindowTitle(Caption);
    resize(780, 560);
}

QWidget* TPrintPropertiesForm::buildForm(QScrollArea* area)
{
    auto* form = new QWidget(area);
    form->setObjectName(QStringLiteral("FormSheet"));
    const auto distance = [form](const char* name) {
        auto* e = new TNumEdit(form);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000.0000")));
        return e;
    };
    const auto caption = [](const QString& text, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        // "Panels Across" gives lblPanelsAcross. The two pitch captions occur in both group boxes
        // and so do their names: look such a label up within its box.
        l->setObjectName(QStringLiteral("lbl") + QString(text).remove(' ').remove('#'));
        return l;
    };
    // A grid of captioned controls, two to a row.
    const auto grid = [&](QGroupBox* box, const QList<std::pair<QString, QWidget*>>& cells) {
        auto* g = new QGridLayout(box);
        g->setContentsMargins(5, 4, 5, 6);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(3);
        for (int i = 0; i < cells.size(); ++i) {
            QLabel* l = caption(cells[i].first, box);
            l->setBuddy(cells[i].second);
            // The distance edits were created under the form; here they move into their group box,
            // like the spin boxes.
            cells[i].second->setParent(box);
            // A label and its control take two columns each: cell 3 goes to row 1, its label to
            // column 2 and its control to column 3.
            g->addWidget(l, i / 2, (i % 2) * 2);
            g->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
        }
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    };

    auto* panels = new QGroupBox(QStringLiteral("Number-Panels on ticket"), form);
    panels->setObjectName(QStringLiteral("gbPanels"));
    edPAcross = countSpin("edPAcross", MaxSlipPanels, panels);
    edPDown = countSpin("edPDown", MaxSlipPanels, panels);
    edPVPitch = distance("edPVPitch");
    edPHPitch = distance("edPHPitch");
    grid(panels, {{QStringLiteral("Panels Across"), edPAcross},
                  {QStringLiteral("Panels Down"), edPDown},
                  {QStringLiteral("Vertical Pitch"), edPVPitch},
                  {QStringLiteral("Horizontal Pitch"), edPHPitch}});

    auto* boxes = new QGroupBox(QStringLiteral("Boxes in Number-Panels"), form);
    boxes->setObjectName(QStringLiteral("gbBoxes"));
    edBAcross = countSpin("edBAcross", MaxPanelBoxes, boxes);
    edBDown = countSpin("edBDown", MaxPanelBoxes, boxes);
    edBTop = distance("edBTop");
    edBLeft = distance("edBLeft");
    edBWidth = distance("edBWidth");
    edBHeight = distance("edBHeight");
    edBVPitch = distance("edBVPitch");
    edBHPitch = distance("edBHPitch");
    grid(boxes, {{QStringLiteral("Boxes Across"), edBAcross},
                 {QStringLiteral("Boxes Down"), edBDown},
                 {QStringLiteral("Top Margin"), edBTop},
                 {QStringLiteral("Left Margin"), edBLeft},
                 {QStringLiteral("Width"), edBWidth},
                 {QStringLiteral("Height"), edBHeight},
                 {QStringLiteral("Vertical Pitch"), edBVPitch},
                 {QStringLiteral("Horizontal Pitch"), edBHPitch}});

    auto* unit = gbUnit = new QGroupBox(QStringLiteral("Unit of Measurement"), form);
    unit->setObjectName(QStringLiteral("gbUnit"));
    rdoMil = new QRadioButton(QStringLiteral("Millimeters"), unit);
    rdoMil->setObjectName(QStringLiteral("rdoMil"));
    // Radio buttons exclude each other within one parent, so unit, panel order and box order each
    // need a group box of their own.
    rdoMil->setChecked(true);
    rdoInc = new QRadioButton(QStringLiteral("Inches"), unit);
    rdoInc->setObjectName(QStringLiteral("rdoInc"));
    auto* unitLayout = new QVBoxLayout(unit);
    unitLayout->addWidget(rdoMil);
    unitLayout->addWidget(rdoInc);

    auto* panelOrder = gbPanelOrder = new QGroupBox(QStringLiteral("Order of Panels"), form);
    panelOrder->setObjectName(QStringLiteral("gbPanelOrder"));
    rdoNormalPnlOrder = new QRadioButton(QStringLiteral("Top to Bottom"), panelOrder);
    rdoNormalPnlOrder->setObjectName(QStringLiteral("rdoNormalPnlOrder"));
    rdoNormalPnlOrder->setChecked(true);
    rdoPanelsGoDown = new QRadioButton(QStringLiteral("Right To Left"), panelOrder);
    rdoPanelsGoDown->setObjectName(QStringLiteral("rdoPanelsGoDown"));
    auto* panelOrderLayout = new QVBoxLayout(panelOrder);
    panelOrderLayout->addWidget(rdoNormalPnlOrder);
    panelOrderLayout->addWidget(rdoPanelsGoDown);

    auto* boxOrder = new QGroupBox(QStringLiteral("Order of Boxes"), form);
    boxOrder->setObjectName(QStringLiteral("gbBoxOrder"));
    rdoNormalBoxOrder = new QRadioButton(QStringLiteral("Top To Bottom"), boxOrder);
    rdoNormalBoxOrder->setObjectName(QStringLiteral("rdoNormalBoxOrder"));
    rdoNormalBoxOrder->setChecked(true);
    rdoNumGoDown = new QRadioButton(QStringLiteral("Right To Left"), boxOrder);
    rdoNumGoDown->setObjectName(QStringLiteral("rdoNumGoDown"));
    rdoNumGoUp = new QRadioButton(QStringLiteral("Left To Right"), boxOrder);
    rdoNumGoUp->setObjectName(QStringLiteral("rdoNumGoUp"));
    auto* offsetLabel = lblOffSetNum = new QLabel(QStringLiteral("First Number starts at Box # "), boxOrder);
    offsetLabel->setObjectName(QStringLiteral("lblOffSetNum"));
    mEdOffSetNum = new QSpinBox(boxOrder);
    mEdOffSetNum->setObjectName(QStringLiteral("mEdOffSetNum"));
    mEdOffSetNum->setRange(1, MaxFirstBoxOffset);
    offsetLabel->setBuddy(mEdOffSetNum);
    auto* boxOrderLayout = new QGridLayout(boxOrder);
    boxOrderLayout->addWidget(rdoNormalBoxOrder, 0, 0);
    boxOrderLayout->addWidget(rdoNumGoDown, 0, 1);
    boxOrderLayout->addWidget(rdoNumGoUp, 1, 0);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(offsetLabel);
    offsetRow->addWidget(mEdOffSetNum);
    offsetRow->addStretch(1);
    boxOrderLayout->addLayout(offsetRow, 2, 0, 1, 2);

    cbxPrintX = new QCheckBox(QStringLiteral("Use X to mark"), form);
    cbxPrintX->setObjectName(QStringLiteral("cbxPrintX"));
    cbxPrnLinkedGame = new QCheckBox(QStringLiteral("Print the linked game"), form);
    cbxPrnLinkedGame->setObjectName(QStringLiteral("cbxPrnLinkedGame"));
    cbxMarkCash = new QCheckBox(QStringLiteral("Mark a box in the following area for cash/annuity"), form);
    cbxMarkCash->setObjectName(QStringLiteral("cbxMarkCash"));
    cbxPrintTickNumber = new QCheckBox(QStringLiteral("Print the ticket number in the following area"), form);
    cbxPrintTickNumber->setObjectName(QStringLiteral("cbxPrintTickNumber"));
    edBTopX = distance("edBTopX");
    edBLeftX = distance("edBLeftX");
    edbTopTickNo = distance("edbTopTickNo");
    edbLeftTickNo = distance("edbLeftTickNo");
    // Makes one indented row of a Top and a Left edit. The labels are also kept in `labels`, so
    // that they can be greyed with their edits; the row gets its owner when it is added to the
    // column below.
    const auto place = [&](const std::array<TNumEdit*, 2>& edits, QList<QLabel*>& labels, const char* tag) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        for (int i = 0; i < 2; ++i) {
            auto* l = new QLabel(i == 0 ? QStringLiteral("Top") : QStringLiteral("Left"), form);
            l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(tag) +
                             (i == 0 ? QStringLiteral("Top") : QStringLiteral("Left")));
            l->setBuddy(edits[i]);
            labels << l;
            row->addWidget(l);
            row->addWidget(edits[i], 1);
        }
        return row;
    };
    QLayout* cashRow = place({edBTopX, edBLeftX}, cashLabels_, "Cash");
    QLayout* ticketRow = place({edbTopTickNo, edbLeftTickNo}, ticketLabels_, "Ticket");

    auto* orders = new QHBoxLayout;
    orders->addWidget(unit);
    orders->addWidget(panelOrder);
    auto* marks = new QHBoxLayout;
    marks->addWidget(cbxPrintX);
    marks->addWidget(cbxPrnLinkedGame);
    marks->addStretch(1);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 2, 0);
    column->addWidget(panels);
    column->addWidget(boxes);
    column->addLayout(orders);
    column->addWidget(boxOrder);
    column->addLayout(marks);
    column->addWidget(cbxMarkCash);
    column->addLayout(cashRow);
    column->addWidget(cbxPrintTickNumber);
    column->addLayout(ticketRow);
    column->addStretch(1);

    // The filter refuses keys that are not digits; the distance edits have their own check.
    for (QSpinBox* s : {edPAcross, edPDown, edBAcross, edBDown, mEdOffSetNum})
        s->installEventFilter(this);
    // The search starts at the window and already finds the edits, because the form is a child of
    // the scroll area and that one of the window, even before setWidget is called.
    for (TNumEdit* e : distanceEdits())
        connect(e, &TNumEdit::OnChange, this, &TPrintPropertiesForm::DrawPreview);
    // PrintPrevPanel is created only after this method returns. A value changed below these
    // connections would call DrawPreview too early.
    for (QSpinBox* s : {edPAcross, edPDown, edBAcross, edBDown})
        connect(s, &QSpinBox::valueChanged, this, &TPrintPropertiesForm::DrawPreview);
    connect(edPAcross, &QSpinBox::valueChanged, this, &TPrintPropertiesForm::limitPanelsDown);
    // One button is enough: the two exclude each other, so rdoInc toggles whichever of them is
    // clicked.
    connect(rdoInc, &QRadioButton::toggled, this, &TPrintPropertiesForm::unitChanged);
    // Ties the enabled state of some controls to a check box. The extra call to apply sets the
    // state at the start, because toggled is sent only on a change. The list is captured by value,
    // since it is gone when the signal comes.
    const auto follow = [](QCheckBox* box, const QList<QWidget*>& controls) {
        const auto apply = [controls](bool on) {
            for (QWidget* w : controls)
                w->setEnabled(on);
        };
        connect(box, &QCheckBox::toggled, box, apply);
        apply(box->isChecked());
    };
    follow(cbxMarkCash, {edBTopX, edBLeftX, cashLabels_[0], cashLabels_[1]});
    follow(cbxPrintTickNumber, {edbTopTickNo, edbLeftTickNo, ticketLabels_[0], ticketLabels_[1]});
    return form;
}

// Collected from the window's children at each call, so an edit added to the form later takes part
// in the unit change without being listed anywhere. Its preview connection is made in buildForm.
QList<TNumEdit*> TPrintPropertiesForm::distanceEdits() const
{
    return findChildren<TNumEdit*>();
}

// The division is rounded down and 0 across counts as 1. If the limit were 20, 3 across would
// leave 6 down. Lowering the maximum also lowers a greater value already in edPDown.
void TPrintPropertiesForm::limitPanelsDown()
{
    // As many rows of panels as the slip's panel limit leaves for this many across.
    edPDown->setMaximum(MaxSlipPanels / std::max(1, edPAcross->value()));
}

QString TPrintPropertiesForm::printerName() const { return currentPrinter ? currentPrinter() : QString(); }

// Called at every showing, because the corners named at the end depend on the current game's order
// of boxes; the other texts are fixed.
void TPrintPropertiesForm::GetMeasurementHints()
{
    setHint(edPAcross, QStringLiteral("The number of Number-Panels across a lottery ticket."));
    setHint(edPDown, QStringLiteral("The number of Number-Panels down on a lottery ticket."));
    setHint(edBAcross, QStringLiteral("The number of boxes across a Number-Panel."));
    setHint(edBDown, QStringLiteral("The number of boxes down in a Number-Panel."));
    setHint(edBTop, QStringLiteral("The distance from the top of the lottery ticket to the first box."));
    setHint(edBLeft, QStringLiteral("The distance from the left of the lottery ticket to the first box."));
    setHint(edBWidth, QStringLiteral("The width of a box."));
    setHint(edBHeight, QStringLiteral("The height of a box."));
    setHint(edBVPitch, QStringLiteral("The distance from the top of one box to the top of the box under it."));
    setHint(edBHPitch, QStringLiteral(
                           "The distance from the left side of one box to the left side of another box in the same panel."));
    setHint(edPVPitch, QStringLiteral("The distance from the first box in a panel to the same box in the next panel."));
    setHint(edPHPitch,
            QStringLiteral("The distance from the first box in a panel to the same box in the panel across (if any)."));
    setHint(gbUnit,
            QStringLiteral("Choose the measuring type for the distances\nNOTE: Measure parameters by holding ticket "
                           "with the lowest number at top right corner."));
    const QString offset = QStringLiteral("Boxes (numbers) to skip in columns or rows before printing first number");
    setHint(mEdOffSetNum, offset);
    setHint(lblOffSetNum, offset);
    for (QRadioButton* r : {rdoNormalBoxOrder, rdoNumGoDown, rdoNumGoUp})
        setHint(r, QStringLiteral("The numbered order of the boxes in a panel"));
    setHint(gbPanelOrder, QStringLiteral("The order of panels on a ticket"));
    setHint(cbxPrintX, QStringLiteral("Check if the mark is an X instead of a rectangular block"));

    // The slip is measured upright and fed turned: which corners depend on the order of the boxes.
    const bool leftToRight = CurrentGame.RotateNum && !CurrentGame.NumsGoDown;
    // The corner to measure from and the corner to feed lie diagonally opposite. Left to right
    // gives top left and bottom right; the other two orders give top right and bottom left.
    const QString measure = leftToRight ? QStringLiteral("top left corner") : QStringLiteral("top right corner");
    const QString feed = leftToRight ? QStringLiteral("bottom right corner") : QStringLiteral("bottom left corner");
    const QString corner = leftToRight ? QStringLiteral("top-left corner") : QStringLiteral("top-right corner");
    LblHoldtkt->setText(QStringLiteral("To measure: Hold ticket with the lowest number at ") + measure +
                        QStringLiteral(".\nTo print: Feed ticket with the lowest number at ") + feed + '.');
    setHint(LblHoldtkt, QStringLiteral("Hold ticket upright with the lowest number (0 or 1) of the number-panels at the ") +
                            corner);
    setHint(btnTestPrint, QStringLiteral("Print a test page so that you can align everything properly.\n(All boxes "
                                         "will be filled). \nNOTE: Feed tickets with lowest number at ") +
                              feed);
}

// The title names the printer, so this has to be called again after a printer change as well as at
// each showing.
void TPrintPropertiesForm::SetFormCaption()
{
    setWindowTitle(Caption + CurrentGame.GameName + QStringLiteral(" - ") + printerName());
}

// Takes the state of the controls as it is, saved or not. AsMillimeter makes the result
// independent of the unit shown; Inches only records which unit to show next time.
SlipLayoutEntry TPrintPropertiesForm::entry() const
{
    SlipLayoutEntry e;
    PrintValues& v = e.Print;
    v.PanelsAcross = edPAcross->value();
    v.PanelsDown = edPDown->value();
    v.BoxesAcross = edBAcross->value();
    v.BoxesDown = edBDown->value();
    v.TopMargin = edBTop->AsMillimeter();
    v.LeftMargin = edBLeft->AsMillimeter();
    v.BoxWidth = edBWidth->AsMillimeter();
    v.BoxHeight = edBHeight->AsMillimeter();
    v.BoxVPitch = edBVPitch->AsMillimeter();
    v.BoxHPitch = edBHPitch->AsMillimeter();
    v.PanelVPitch = edPVPitch->AsMillimeter();
    v.PanelHPitch = edPHPitch->AsMillimeter();
    e.CashTop = edBTopX->AsMillimeter();
    e.CashLeft = edBLeftX->AsMillimeter();
    e.TicketTop = edbTopTickNo->AsMillimeter();
    e.TicketLeft = edbLeftTickNo->AsMillimeter();
    e.MarkCash = cbxMarkCash->isChecked();
    e.PrintTicketNumber = cbxPrintTickNumber->isChecked();
    e.PanelsGoDown = rdoPanelsGoDown->isChecked();
    // Anything but the two tested buttons counts as top to bottom, which is the default.
    e.Order = rdoNumGoDown->isChecked()  ? BoxOrder::RightToLeft
              : rdoNumGoUp->isChecked() ? BoxOrder::LeftToRight
                                        : BoxOrder::TopToBottom;
    e.FirstBoxOffset = mEdOffSetNum->value();
    e.MarkIsX = cbxPrintX->isChecked();
    e.PrintLinkedGame = cbxPrnLinkedGame->isChecked();
    e.Inches = rdoInc->isChecked();
    return e;
}

// Sets only counts, box sizes, pitches and margins. The cash and ticket places, the orders and the
// marks stay as they are, which the reset to defaults relies on.
void TPrintPropertiesForm::setDistancesMm(const PrintValues& v)
{
    edPAcross->setValue(v.PanelsAcross);
    // The limit has to fit the new number across before the number down is set. Going from 5
    // across to 1, the old maximum could cut the new value.
    limitPanelsDown();
    edPDown->setValue(v.PanelsDown);
    edBAcross->setValue(v.BoxesAcross);
    edBDown->setValue(v.BoxesDown);
    edBTop->SetAsMillimeter(v.TopMargin);
    edBLeft->SetAsMillimeter(v.LeftMargin);
    edBWidth->SetAsMillimeter(v.BoxWidth);
    edBHeight->SetAsMillimeter(v.BoxHeight);
    edBVPitch->SetAsMillimeter(v.BoxVPitch);
    edBHPitch->SetAsMillimeter(v.BoxHPitch);
    edPVPitch->SetAsMillimeter(v.PanelVPitch);
    edPHPitch->SetAsMillimeter(v.PanelHPitch);
}

void TPrintPropertiesForm::setEntry(const SlipLayoutEntry& e)
{
    (e.Inches ? rdoInc : rdoMil)->setChecked(true);
    // Called directly because toggled is not sent when the right button was checked already, and
    // the edits must show the right unit in any case.
    unitChanged();
    setDistancesMm(e.Print);
    edBTopX->SetAsMillimeter(e.CashTop);
    edBLeftX->SetAsMillimeter(e.CashLeft);
    edbTopTickNo->SetAsMillimeter(e.TicketTop);
    edbLeftTickNo->SetAsMillimeter(e.TicketLeft);
    cbxMarkCash->setChecked(e.MarkCash);
    cbxPrintTickNumber->setChecked(e.PrintTicketNumber);
    (e.PanelsGoDown ? rdoPanelsGoDown : rdoNormalPnlOrder)->setChecked(true);
    (e.Order == BoxOrder::RightToLeft   ? rdoNumGoDown
     : e.Order == BoxOrder::LeftToRight ? rdoNumGoUp
                                        : rdoNormalBoxOrder)
        ->setChecked(true);
    mEdOffSetNum->setValue(e.FirstBoxOffset);
    cbxPrintX->setChecked(e.MarkIsX);
    cbxPrnLinkedGame->setChecked(e.PrintLinkedGame);
    // The setters above redraw the preview through their signals while the entry is only partly in
    // place; this call draws the complete one.
    DrawPreview();
}

// Loads the layout for the current game and printer. A complete entry is shown as stored, one
// without margins gets default margins only, and one without panels across counts as not saved and
// gets all its print values from a fallback.
void TPrintPropertiesForm::RadioGroup2Click()
{
    SlipLayoutEntry e = ReadSlipLayoutEntry(RegSettings(), CurrentGame, printerName());
    // An earlier load may have left the minimum at 1.
    edPAcross->setMinimum(0);
    // A print that opened the window has said what is missing already.
    const bool say = !missingSaid_;
    // Cleared at once, so only the first load after execForPrint is silent. A later one in the
    // same showing, after a printer change, speaks up again.
    missingSaid_ = false;
    if (e.Print.PanelsAcross != 0) {
        if (!e.marginsDefined()) {
            if (say) {
                Beep();
                ShowMessage(MarginsNotDefinedMessage);
            }
            // Replaces just the two margins; counts, sizes and pitches stay as stored.
            ReadDefaultMargins(gameRow(), e.Print.TopMargin, e.Print.LeftMargin);
        }
    } else {
        if (say) {
            Beep();
            ShowMessage(NoSavedValuesMessage);
        }
        // With this minimum a fallback of 0 across is shown as 1. What is then saved has at least
        // one panel across and no longer reads as missing.
        edPAcross->setMinimum(1);
        const std::optional<GameLayoutFields> row = gameRow();
        const std::optional<PrintValues> fromTable = row ? PrintValuesFromParams(*row) : std::nullopt;
        // The game table's row comes first. Without a row, or when it yields no values, the
        // current game's own values are used.
        e.Print = fromTable ? *fromTable : PrintValuesFromGame(CurrentGame);
    }
    setEntry(e);
    ApplySlipOrder(CurrentGame, e);
}

void TPrintPropertiesForm::SaveValuesButtonClick()
{
    // One snapshot serves every step below, so the settings, the current game and the game's
    // parameters get the same values. The parameters are written only while a game is loaded.
    const SlipLayoutEntry e = entry();
    RegSettings reg;
    WriteSlipLayoutEntry(reg, CurrentGame.GameName, printerName(), e);
    ApplySlipOrder(CurrentGame, e);
    if (CurrentGame.GameLoaded)
        SavePrintValuesToParams(CurrentGame.GameName, e.Print, CurrentGame.StartCol, CurrentGame.StartRow);
}

void TPrintPropertiesForm::ResetDefaultPrintValues()
{
    Beep();
    if (!AskYesNo(windowTitle(), ResetDefaultsQuestion))
        return;
    // The leading :: calls the free function of the same name; without it the method would call
    // itself. An empty result leaves the controls unchanged.
    if (const std::optional<PrintValues> kept = ::ResetDefaultPrintValues(CurrentGame.GameName))
        setDistancesMm(*kept);
}

void TPrintPropertiesForm::btnTestPrintClick()
{
    if (confirmPrint && !confirmPrint())
        return;
    // Prints what the controls say now, without saving, so a layout can be tried out and then
    // dropped with Cancel.
    PrintTestTicket(TestPrintJob(entry(), CurrentGame), cbxPrnLinkedGame->isChecked());
}

void TPrintPropertiesForm::btnPrinterClick()
{
    // Saved under the old printer's name before the choice opens, because loading the new
    // printer's entry below overwrites the controls. If the printer stays the same, nothing is
    // loaded again.
    SaveValuesButtonClick();
    const QString before = printerName();
    if (ThePrintDialogLinks().printerSetup)
        ThePrintDialogLinks().printerSetup();
    if (printerName() != before) {
        // Comes before the load, as in FormShow, since the entry is read under the printer's name.
        UpdatePrinterKey(printerName());
        SetFormCaption();
        RadioGroup2Click();
    }
}

// Opens the window for a print that has already told the user what is missing. exec shows the
// window, FormShow calls RadioGroup2Click, and that uses up the flag. It is cleared once more
// afterwards, so it cannot silence a later ordinary opening.
int TPrintPropertiesForm::execForPrint()
{
    missingSaid_ = true;
    const int result = exec();
    missingSaid_ = false;
    return result;
}

void TPrintPropertiesForm::unitChanged()
{
    const TUnitType unit = rdoInc->isChecked() ? TUnitType::utInch : TUnitType::utMillimeter;
    // Each edit shows its stored length in the new unit and does not convert its text. Switching
    // to inches and back therefore loses nothing: 10 mm shows as 0.394 and then as 10.000 again.
    for (TNumEdit* e : distanceEdits())
        e->SetUnitType(unit);
    DrawPreview();
}

void TPrintPropertiesForm::DrawPreview()
{
    QPrinter& printer = SlipPrinterDevice();
    // The whole sheet in device pixels. The resolution passed along relates them to the entry's
    // millimetres: at 600 dots per inch, 25.4 mm are 600 pixels. Both are read from the printer at
    // each call.
    const QSize page = printer.paperRect(QPrinter::DevicePixel).toRect().size();
    PrintPrevPanel->setPreview(PreviewSlip(page, printer.logicalDpiX(), entry().Print));
}

void TPrintPropertiesForm::FormShow()
{
    GetMeasurementHints();
    // The printer key is brought up to date before RadioGroup2Click reads the entry by printer
    // name.
    UpdatePrinterKey(printerName());
    RadioGroup2Click();
    lbInfo->clear();
    SetFormCaption();
    // The linked game's settings are loaded only when the game has its bonus as a linked game and
    // that game is named; the first failing test ends the chain. This comes after
    // RadioGroup2Click, which sets the check box from the stored entry and would otherwise tick it
    // again.
    const bool linked = CurrentGame.BonusIsPB && !CurrentGame.LinkedGameName.isEmpty() &&
                        LoadLinkedGamePrintSettings(LinkedGame, printerName());
    cbxPrnLinkedGame->setEnabled(linked);
    if (!linked)
        cbxPrnLinkedGame->setChecked(false);
    Timer1->start();
}

void TPrintPropertiesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Loading then would overwrite values the user has entered but not saved.
    if (!event->spontaneous())
        FormShow();
}

void TPrintPropertiesForm::hideEvent(QHideEvent* event)
{
    // Started again by FormShow; a hidden window has no preview to keep up to date.
    Timer1->stop();
    QDialog::hideEvent(event);
}

bool TPrintPropertiesForm::event(QEvent* event)
{
    // Qt passes a status tip up from the control under the mouse, and an empty one when the mouse
    // leaves, which clears the box. Returning true keeps the tip from going on to the parent
    // window.
    if (event->type() == QEvent::StatusTip) {
        lbInfo->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool TPrintPropertiesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QSpinBox*>(watched)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Letters, signs and blanks are refused with a beep. Arrows, Backspace and Tab carry no
        // printable character and go on to the spin box.
        if (text.size() == 1 && text[0].isPrint() && !(text[0] >= QChar('0') && text[0] <= QChar('9'))) {
            Beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TPrintPropertiesForm* InstallSlipLayoutWindow(QWidget* parent)
{
    // Later calls return the existing window, whatever parent they pass, and do not connect the
    // signal twice.
    if (!installed()) {
        auto* w = new TPrintPropertiesForm(parent);
        installed() = w;
        // With `w` as context the connection ends when the window is destroyed, so the captured
        // pointer is not used after that.
        QObject::connect(&GameSession::instance(), &GameSession::slipLayoutWanted, w, [w] { w->execForPrint(); });
    }
    return installed();
}

// Null before InstallSlipLayoutWindow was called and again after the window was destroyed; callers
// have to check.
TPrintPropertiesForm* SlipLayoutWindow() { return installed(); }
