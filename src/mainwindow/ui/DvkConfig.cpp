/*
 * Fills the settings dialog from the window's menu items and CurrentGame whenever it is about to
 * appear, and writes the choices back on OK. The list mirrors_ pairs each view option's box with
 * its menu item and drives the layout, the filling and the writing back. Showing borrows the
 * criteria panel through FormShow and SetGameSettings; done or the destructor returns it through
 * FormClose. The date format takes a shorter path: cbxDTFormatChange stores it while it is typed,
 * and showing_ keeps that from happening during the filling.
 */
#include "mainwindow/ui/DvkConfig.h"

#include "common/DateFormatParts.h"
#include "common/GameRecord.h"
#include "mainwindow/ui/MainWindow.h"
#include "wheels/ui/MatchesDlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The one format that leaves EuroDate unticked; it is compared with lower-case text.
const QString UsDateFormat = QStringLiteral("mm/dd/yy");

// The ampersand makes the format's first letter the menu shortcut: "dd-mmm-yy" gives "&dd-mmm-yy
// Date Format on Draws", reached with D.
QString formatCaption(const QString& format) { return QStringLiteral("&") + format + QStringLiteral(" Date Format on Draws"); }
}

// Both references are kept, and matches_ is used again on closing and in the destructor, so the
// criteria dialog must outlive this one.
TFrmDvkCfg::TFrmDvkCfg(TForm1& form, TMatchesDlg& matches, QWidget* parent)
    : QDialog(parent ? parent : &form), form_(form), matches_(matches)
{
    setObjectName(QStringLiteral("FrmDvkCfg"));
    setWindowTitle(QStringLiteral("Dravik Ternis Settings"));
    setModal(true);

    lblHeader = new QLabel(QStringLiteral("Quick Configuration Setup"), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont heading = lblHeader->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblHeader->setFont(heading);

    auto* global = new QGroupBox(QStringLiteral("Global Settings"), this);
    global->setObjectName(QStringLiteral("gbxGlobalSettings"));
    auto* globalColumn = new QVBoxLayout(global);
    // Each call also appends to mirrors_, so the order of the calls below is the order of the
    // boxes in the column.
    auto box = [&](const char* name, const char* caption, Cmd item) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), global);
        b->setObjectName(QString::fromLatin1(name));
        mirrors_.push_back({b, item});
        return b;
    };
    StatusBar = box("StatusBar", "Show Statusbar", Cmd::mnSBar);
    ToolBars = box("ToolBars", "Show Toolbars", Cmd::mnTBar);
    ShowPopupHints = box("ShowPopupHints", "Show Pop-up Hints", Cmd::MnShowPopupHints);
    FlatNumPnls = box("FlatNumPnls", "Flat Number-panels", Cmd::MnFlatNumPnls);
    FlatToolBars = box("FlatToolBars", "Flat Toolbuttons", Cmd::MnFlatTBars);
    Gradient = box("Gradient", "Gradient Charts", Cmd::MnGradient);
    CirclePie = box("CirclePie", "Circled Pie Charts", Cmd::MnCirclePie);
    AnyNumHitChart = box("AnyNumHitChart", "Any Numbers in Hit Chart", Cmd::mnAnyNumChart);
    DatePicker = box("DatePicker", "Long Date Format on Datepicker ", Cmd::MnDatePicker);
    EuroDate = box("EuroDate", "Date Format on Draws:", Cmd::MnEuroDate);
    ContTickFeed = box("ContTickFeed", "Continuous Ticket Feeding on Printer", Cmd::MnContTickFeed);
    CBoxHotTrack = box("CBoxHotTrack", "Hot Track", Cmd::mnHotTrack);
    cbxPositionTabsonTop = box("cbxPositionTabsonTop", "Position Tabs on Top", Cmd::mnPositionTabsonTop);
    SizePosition = box("SizePosition", "Size and Position of Dravik", Cmd::MnFormSizePos);
    SaveOnExit = box("SaveOnExit", "Save global settings when exiting Dravik", Cmd::MnSaveOnExit1);

    cbxDTFormat = new QComboBox(global);
    cbxDTFormat->setObjectName(QStringLiteral("cbxDTFormat"));
    cbxDTFormat->setEditable(true);
    cbxDTFormat->setInsertPolicy(QComboBox::NoInsert);
    cbxDTFormat->setToolTip(QStringLiteral("Select or type in the Date format in the import file"));
    cbxDTFormat->addItems({QStringLiteral("dd/mm/yy"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yyyy"),
                           QStringLiteral("dd-mmm-yy"), QStringLiteral("dd-mmm-yyyy"), QStringLiteral("mmm-dd-yyyy")});
    // Set before the signal is connected, so this starting text does not reach CurrentGame.
    cbxDTFormat->setEditText(QStringLiteral("mm/dd/yyyy"));

    for (const Mirror& m : mirrors_) {
        // EuroDate shares a row with the format box, since its caption leads into the format shown
        // there.
        if (m.box != EuroDate) {
            globalColumn->addWidget(m.box);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(EuroDate);
        row->addWidget(cbxDTFormat, 1);
        globalColumn->addLayout(row);
    }
    globalColumn->addStretch();

    pnlGameSettings = new QFrame(this);
    pnlGameSettings->setObjectName(QStringLiteral("pnlGameSettings"));
    pnlGameSettings->setFrameShape(QFrame::StyledPanel);
    lblGameSettings = new QLabel(QStringLiteral("Game Settings"), pnlGameSettings);
    lblGameSettings->setObjectName(QStringLiteral("lblGameSettings"));
    QFont bold = lblGameSettings->font();
    bold.setBold(true);
    lblGameSettings->setFont(bold);
    UpDThAnalDraws = new QSpinBox(pnlGameSettings);
    UpDThAnalDraws->setObjectName(QStringLiteral("UpDThAnalDraws"));
    // A stored value outside the range is clamped when shown: 0 appears as 1, and OK then stores
    // 1.
    UpDThAnalDraws->setRange(1, 10000);
    UpDThAnalDraws->setSingleStep(10);
    UpDThAnalDraws->setValue(50);
    UpDThAnalDraws->setAccessibleName(QStringLiteral("Draws to analyse"));
    auto* drawsRow = new QHBoxLayout;
    drawsRow->addWidget(new QLabel(QStringLiteral("Run Statistical Analysis for the last"), pnlGameSettings));
    drawsRow->addWidget(UpDThAnalDraws);
    drawsRow->addWidget(new QLabel(QStringLiteral("draws"), pnlGameSettings));
    drawsRow->addStretch();
    ckbxBonusAnalysis = new QCheckBox(QStringLiteral("Include Bonus Numbers In Analysis"), pnlGameSettings);
    ckbxBonusAnalysis->setObjectName(QStringLiteral("ckbxBonusAnalysis"));
    pnlWinHits2 = new QWidget(pnlGameSettings);
    pnlWinHits2->setObjectName(QStringLiteral("pnlWinHits2"));
    auto* winHits = new QVBoxLayout(pnlWinHits2);
    winHits->setContentsMargins(0, 0, 0, 0);
    auto* gameColumn = new QVBoxLayout(pnlGameSettings);
    gameColumn->addWidget(lblGameSettings);
    gameColumn->addLayout(drawsRow);
    gameColumn->addWidget(ckbxBonusAnalysis);
    gameColumn->addWidget(pnlWinHits2);
    gameColumn->addStretch();

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* halves = new QHBoxLayout;
    halves->addWidget(global, 1);
    halves->addWidget(pnlGameSettings, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addLayout(halves, 1);
    layout->addLayout(buttons);
    // Never narrower than its contents, whatever minimum the window got before they were laid out.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // The signal comes for typed, chosen and programmatically set text alike, hence the test of
    // showing_.
    connect(cbxDTFormat, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!showing_)
            cbxDTFormatChange(text);
    });
    // Uses clicked and not toggled, so the setChecked calls in FormShow and cbxDTFormatChange do
    // not lead back into EuroDateClick.
    connect(EuroDate, &QCheckBox::clicked, this, &TFrmDvkCfg::EuroDateClick);
    // The settings are taken over before accept, because accept leads to done, which gives the
    // criteria panel back.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        btnOKClick();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmDvkCfg::~TFrmDvkCfg()
{
    // Closed without done() (freed while open): the criteria dialog gets its panel back all the same.
    FormClose();
}

// The parent is tested too, as the panel could have been moved elsewhere while borrowed_ still
// points to it.
bool TFrmDvkCfg::holdsCriteriaPanel() const { return borrowed_ && borrowed_->parentWidget() == pnlWinHits2; }

// A repeated show of a dialog already on screen skips the filling, so edits in progress are kept.
void TFrmDvkCfg::setVisible(bool visible)
{
    // Filled before it is shown, so that the window is sized for the borrowed panel.
    if (visible && !isVisible()) {
        FormShow();
        adjustSize();
    }
    QDialog::setVisible(visible);
}

void TFrmDvkCfg::FormShow()
{
    // Without this flag, setting the format text below would run cbxDTFormatChange and write to
    // CurrentGame and the menu item.
    showing_ = true;
    lblGameSettings->setText(QStringLiteral("Game Settings - [") + CurrentGame.GameName + QStringLiteral("]"));
    for (const Mirror& m : mirrors_)
        m.box->setChecked(form_.isChecked(m.item));
    cbxDTFormat->setEditText(CurrentGame.DateFormat);
    UpDThAnalDraws->setValue(CurrentGame.DrawsToAnalyze);
    SetGameSettings();
    const QAction* bonus = form_.command(Cmd::mnBonusAnalysis);
    ckbxBonusAnalysis->setEnabled(bonus->isEnabled());
    ckbxBonusAnalysis->setChecked(bonus->isChecked());
    // Disabling the frame also disables the borrowed panel inside it.
    pnlGameSettings->setEnabled(CurrentGame.GameLoaded);
    showing_ = false;
}

// Adding the panel to the layout reparents it. The parent test keeps a panel already here from
// being added again, and the matches check box stays hidden until FormClose shows it.
void TFrmDvkCfg::SetGameSettings()
{
    QWidget* panel = matches_.pnlWinHits();
    if (panel && panel->parentWidget() != pnlWinHits2) {
        borrowed_ = panel;
        pnlWinHits2->layout()->addWidget(panel);
        panel->show();
    }
    matches_.CkBoxMatches()->hide();
    if (CurrentGame.GameLoaded)
        matches_.LoadCriteria();
}

// Trims and lower-cases the text first, so " DD/MM/YY" is taken as "dd/mm/yy". Anything but
// exactly "mm/dd/yy" ticks EuroDate, "mm/dd/yyyy" included.
void TFrmDvkCfg::cbxDTFormatChange(const QString& text)
{
    const QString format = text.trimmed().toLower();
    if (!DateFormatShowsDayMonthYear(format))
        return;
    const bool euro = format != UsDateFormat;
    EuroDate->setChecked(euro);
    QAction* item = form_.command(Cmd::MnEuroDate);
    item->setChecked(euro);
    // Needs the old CurrentGame.DateFormat, so the assignment must stay last: going from
    // "dd/mm/yy" to "mm/dd/yy" unticks the item but leaves "dd/mm/yy" in its caption.
    item->setText(formatCaption(euro ? format : CurrentGame.DateFormat));
    CurrentGame.DateFormat = format;
}

// Only sets the text; the change signal then stores the format through cbxDTFormatChange.
// Unticking at "dd/mm/yyyy" stores "mm/dd/yy", so ticking again offers "dd-mmm-yy" and not the
// earlier format.
void TFrmDvkCfg::EuroDateClick()
{
    if (!EuroDate->isChecked())
        cbxDTFormat->setEditText(UsDateFormat);
    else
        cbxDTFormat->setEditText(CurrentGame.DateFormat == UsDateFormat ? QStringLiteral("dd-mmm-yy")
                                                                        : CurrentGame.DateFormat);
}

void TFrmDvkCfg::btnOKClick()
{
    for (const Mirror& m : mirrors_)
        form_.command(m.item)->setChecked(m.box->isChecked());
    // With no game open the spin box is disabled and writes back the value FormShow put in it.
    CurrentGame.DrawsToAnalyze = UpDThAnalDraws->value();
    QAction* bonus = form_.command(Cmd::mnBonusAnalysis);
    // While the bonus command is disabled, its check state is left as it was.
    if (bonus->isEnabled())
        bonus->setChecked(ckbxBonusAnalysis->isChecked());
    if (CurrentGame.GameLoaded)
        matches_.OKBtnClick();
}

// OK, Cancel and closing the window all come through here, so the panel is home before the dialog
// reports that it has finished.
void TFrmDvkCfg::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// Clearing borrowed_ first makes a second call, such as the destructor's after done, do nothing.
// The same holds if the panel was destroyed meanwhile, since the QPointer is then null.
void TFrmDvkCfg::FormClose()
{
    if (!borrowed_)
        return;
    QWidget* panel = borrowed_;
    borrowed_ = nullptr;
    // The panel goes back to the top of the criteria dialog with stretch 1; without a box layout
    // it only gets its parent back.
    if (auto* layout = qobject_cast<QBoxLayout*>(matches_.layout()))
        layout->insertWidget(0, panel, 1);
    else
        panel->setParent(&matches_);
    // A change of parent through setParent hides a widget, so it has to be shown again.
    panel->show();
    matches_.CkBoxMatches()->show();
}
