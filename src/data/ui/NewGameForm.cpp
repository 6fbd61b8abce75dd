/*
 * Builds the dialog that defines a game, keeps its controls consistent while the user edits, and
 * stores the result. A game's record becomes a GameDefinition, showDefinition puts that into the
 * controls, and definition() reads them back whenever a rule or the OK button needs the present
 * state. The change handlers recompute dependent controls with signals blocked, so that two
 * controls do not keep rewriting each other, and they stand aside while loading_ is set. The mode
 * decides the rest: a new game starts from the open one, while an existing game has the controls
 * that shape its draw file locked. OKButtonClick checks the definition before anything is stored.
 */
#include "data/ui/NewGameForm.h"

#include "common/CommonRoutines.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/ElidedLabel.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace {
// The edits of the highest numbers take any three digits; more than 100 becomes 100 when the edit is left.
constexpr int TypedHighestLimit = 999;

// The range is set before the value, because a spin box forces its value into the range it has at
// that moment.
QSpinBox* spin(QWidget* parent, int min, int max, int value)
{
    auto* s = new QSpinBox(parent);
    s->setRange(min, max);
    s->setValue(value);
    s->setAccelerated(true);
    return s;
}

// The tool tip appears at the mouse, while the status tip travels as an event to
// TNewGameForm::event and ends in the hint line.
void setHint(QWidget* w, const QString& hint)
{
    if (!w)
        return;
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

// A label that wraps its text at a width of its own and asks the layout for exactly that room, so that the
// dialog's least size keeps the whole text.
class WrappedLabel : public QLabel {
public:
    WrappedLabel(const QString& text, QWidget* parent)
        : QLabel(text, parent)
    {
        setWordWrap(true);
        // With a fixed vertical policy the layout takes the hint's height as it is, neither
        // cutting a wrapped line nor leaving slack.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // About 28 average characters a line: at 7 pixels a character the text wraps at 196, and
        // the height follows from that width.
        const int w = fontMetrics().averageCharWidth() * 28;
        return {w, heightForWidth(w)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Index 0 is Sunday, the order in which the CkBDays boxes are held. The index is not checked and
// must lie from 0 to 6.
QString dayName(int index)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return QString::fromLatin1(names[index]);
}
}   // namespace

// The job tag decides the mode, and openDialogFile matters only when an existing game is edited.
// The controls are built first because both the hints and the loading work on them.
TNewGameForm::TNewGameForm(Table& params, Table& draws, const QString& jobTag, const QString& openDialogFile,
                           QWidget* parent)
    : QDialog(parent)
    , params_(params)
    , draws_(draws)
    , mode_(GameDialogModeOf(jobTag))
{
    setModal(true);
    buildControls();
    setHints();

    if (mode_ == GameDialogMode::New) {
        setWindowTitle(QStringLiteral("Dravik Ternis - New Game"));
        DrawFileCreated = false;
        // The open game is the template of the new one.
        if (CurrentGame.GameLoaded && !CurrentGame.GameName.isEmpty())
            loadGameIntoForm(CurrentGame.GameName);
        else
            showDefinition(definition());
        // Offered as a starting point: showEvent selects the whole text, so typing replaces it.
        NameEdit->setText(CurrentGame.GameLoaded ? CurrentGame.GameName : QString::fromLatin1(NoGameSelected));
    } else {
        setWindowTitle(QStringLiteral("Dravik Ternis - ") + JobTagOf(mode_));
        GameUpdated = false;
        editedName_ = FileBaseName(openDialogFile);
        // The name goes in before the game is loaded, because loading fills the list of linked
        // games and that search reads the name from this edit.
        NameEdit->setText(editedName_);
        loadGameIntoForm(editedName_);
        setIdentityEnabled(false);
    }
}

// ---------------------------------------------------------------- building

void TNewGameForm::buildControls()
{
    // Creates the controls with starting values and lays them out. The left column takes the
    // numbers and options, the right one the draw days and the bonus panels.
    auto* numbers = new QGridLayout;
    numbers->setColumnStretch(0, 1);
    numbers->setVerticalSpacing(3);
    int row = 0;
    // Adds one caption and field as a grid row. The buddy link also lets setHints find the caption
    // later, and captions marked as identity are collected so that they can be greyed along with
    // their fields.
    auto addRow = [&](const QString& caption, QWidget* field, bool identity = false) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        numbers->addWidget(label, row, 0);
        numbers->addWidget(field, row, 1);
        ++row;
        if (identity)
            identityLabels_ << label;
        return label;
    };

    NameEdit = new QLineEdit(this);
    NameEdit->setMaxLength(GameLimits::NameLength);
    // The filter beeps when the name is full; the line edit alone would drop further characters
    // silently.
    NameEdit->installEventFilter(this);
    auto* nameLabel = new QLabel(QStringLiteral("Name"), this);
    nameLabel->setBuddy(NameEdit);
    identityLabels_ << nameLabel;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(NameEdit, 1);

    FieldsMEdit = spin(this, 1, TypedHighestLimit, 46);
    addRow(QStringLiteral("Highest number in a number-panel ..."), FieldsMEdit);

    GbxMin = new QGroupBox(this);
    GbxMin->setFlat(true);
    rdoZero = new QRadioButton(QStringLiteral("0"), GbxMin);
    rdoOne = new QRadioButton(QStringLiteral("1"), GbxMin);
    rdoOne->setChecked(true);
    auto* minLayout = new QHBoxLayout(GbxMin);
    minLayout->setContentsMargins(0, 0, 0, 0);
    minLayout->addWidget(rdoZero);
    minLayout->addWidget(rdoOne);
    addRow(QStringLiteral("Lowest number in a number-panel ..."), GbxMin, true);

    SelectMEdit = spin(this, 1, GameLimits::Selection, 6);
    lblSelect_ = addRow(QStringLiteral("Numbers you select from a number-panel..."), SelectMEdit);
    NumDrawnMEdit = spin(this, 1, GameLimits::NumsDrawn, 6);
    addRow(QStringLiteral("Numbers drawn..."), NumDrawnMEdit, true);
    auto* notBonus = new QLabel(QStringLiteral("Not including the bonus numbers, if any"), this);
    QFont italic = notBonus->font();
    // Held in the identity labels although it names no control, since it belongs to the numbers
    // drawn above it.
    italic.setItalic(true);
    notBonus->setFont(italic);
    notBonus->setIndent(12);
    identityLabels_ << notBonus;
    numbers->addWidget(notBonus, row++, 0, 1, 2);
    BonusMEdit = spin(this, 0, GameLimits::Bonus, 0);
    addRow(QStringLiteral("Amount of bonus numbers drawn..."), BonusMEdit, true);
    PanelsMEdit = spin(this, 1, GameLimits::Panels, 5);
    addRow(QStringLiteral("Amount of number-panels in a ticket..."), PanelsMEdit);
    TickRowsMEdit = spin(this, 1, GameLimits::TicketRows, 1);
    addRow(QStringLiteral("Rows of number-panels in a ticket..."), TickRowsMEdit);
    PanelColMEdit = spin(this, 1, GameLimits::PanelCols, 5);
    addRow(QStringLiteral("Columns in a number-panel..."), PanelColMEdit);
    PanelRowMEdit = spin(this, 1, GameLimits::PanelRows, 10);
    addRow(QStringLiteral("Rows in a number-panel..."), PanelRowMEdit);

    cboNumDown = new QCheckBox(QStringLiteral("Numbers in Panels go from top to bottom..."), this);
    cBoxUnsorted = new QCheckBox(QStringLiteral("Do not sort Combinations (Numbers in Wheeling Groups)..."), this);
    cBoxUnsortedDraws = new QCheckBox(QStringLiteral("Do not sort Draws ..."), this);
    cbxPick34Type = new QCheckBox(QStringLiteral("Game is a Pick 3/4 type game (3x10,4x10 etc)"), this);
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addLayout(numbers);
    left->addSpacing(6);
    for (QCheckBox* c : {cboNumDown, cBoxUnsorted, cBoxUnsortedDraws, cbxPick34Type})
        left->addWidget(c);
    left->addStretch();

    GbxDays = new QGroupBox(QStringLiteral("Select Draw Date:"), this);
    auto* days = new QGridLayout(GbxDays);
    days->setVerticalSpacing(2);
    // Four boxes to a column: Sunday to Wednesday fill the first, Thursday to Saturday rows 0 to 2
    // of the second, which leaves row 3 there for Daily.
    for (int i = 0; i < 7; ++i) {
        CkBDays[size_t(i)] = new QCheckBox(dayName(i), GbxDays);
        days->addWidget(CkBDays[size_t(i)], i % 4, i / 4);
    }
    CkBoxDaily = new QCheckBox(QStringLiteral("Daily"), GbxDays);
    days->addWidget(CkBoxDaily, 3, 1);
    mEdDrawsPerDay = spin(GbxDays, 1, GameLimits::DrawsPerDay, 1);
    auto* perDayLabel = new QLabel(QStringLiteral("Draws per Day: "), GbxDays);
    perDayLabel->setBuddy(mEdDrawsPerDay);
    auto* perDay = new QHBoxLayout;
    perDay->addWidget(perDayLabel);
    perDay->addWidget(mEdDrawsPerDay);
    perDay->addStretch();
    days->addLayout(perDay, 4, 0, 1, 2);

    cboxBNSType = new QGroupBox(QStringLiteral("Bonus Number is:"), this);
    cboxPBBonus = new QCheckBox(QStringLiteral("Powerball"), cboxBNSType);
    cboxCard = new QCheckBox(QStringLiteral("Card"), cboxBNSType);
    auto* kind = new QHBoxLayout(cboxBNSType);
    kind->addWidget(cboxPBBonus);
    kind->addWidget(cboxCard);
    kind->addStretch();
    // Stays hidden until the number of bonus numbers calls for a choice of kind.
    cboxBNSType->setVisible(false);

    pnlPB = new QGroupBox(this);
    lblLinkedGame = new WrappedLabel(QStringLiteral("Bonus (Powerball) number is linked to game:"), pnlPB);
    CboLinkedGame = new QComboBox(pnlPB);
    // The box's width comes from a minimum of 14 characters and not from its entries, so that a
    // long game name does not widen the dialog.
    CboLinkedGame->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CboLinkedGame->setMinimumContentsLength(14);
    lblLinkedGame->setBuddy(CboLinkedGame);
    GbxPBMin = new QGroupBox(pnlPB);
    GbxPBMin->setFlat(true);
    rdoPBZero = new QRadioButton(QStringLiteral("0"), GbxPBMin);
    rdoPBOne = new QRadioButton(QStringLiteral("1"), GbxPBMin);
    rdoPBOne->setChecked(true);
    auto* pbMin = new QHBoxLayout(GbxPBMin);
    pbMin->setContentsMargins(0, 0, 0, 0);
    pbMin->addWidget(rdoPBZero);
    pbMin->addWidget(rdoPBOne);
    lblPBMin = new QLabel(QStringLiteral("Min Value is:"), pnlPB);
    edPBMaxVal = spin(pnlPB, 1, TypedHighestLimit, 46);
    lblPBMax = new QLabel(QStringLiteral("Max Value is:"), pnlPB);
    lblPBMax->setBuddy(edPBMaxVal);
    auto* pb = new QGridLayout(pnlPB);
    pb->setVerticalSpacing(3);
    pb->addWidget(lblLinkedGame, 0, 0, 1, 2);
    pb->addWidget(CboLinkedGame, 1, 0, 1, 2);
    pb->addWidget(lblPBMin, 2, 0);
    pb->addWidget(GbxPBMin, 2, 1);
    pb->addWidget(lblPBMax, 3, 0);
    pb->addWidget(edPBMaxVal, 3, 1);
    pnlPB->setVisible(false);

    auto* options = new QVBoxLayout;
    options->setSpacing(3);
    options->addWidget(GbxDays);
    options->addWidget(cboxBNSType);
    options->addWidget(pnlPB);
    options->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(8);
    columns->addLayout(options);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // A hint longer than the dialog is wide ends in "..." (whole as the line's tool tip), never clipped.
    hintLine_ = new ElidedLabel(StatusBar1);
    hintLine_->setObjectName(QStringLiteral("hintLine"));
    StatusBar1->addWidget(hintLine_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(nameRow);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    // The signals are connected last, so that setting the ranges and starting values above runs
    // none of the handlers.
    connect(OKButton, &QPushButton::clicked, this, &TNewGameForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 7; ++i)
        connect(CkBDays[size_t(i)], &QCheckBox::toggled, this, [this, i] { daysClick(i); });
    // Index 7 stands for the Daily box, after the seven days 0 to 6.
    connect(CkBoxDaily, &QCheckBox::toggled, this, [this] { daysClick(7); });
    connect(FieldsMEdit, &QSpinBox::valueChanged, this, &TNewGameForm::highestChanged);
    connect(FieldsMEdit, &QSpinBox::editingFinished, this, &TNewGameForm::highestLeft);
    connect(edPBMaxVal, &QSpinBox::valueChanged, this, &TNewGameForm::pbMaxChanged);
    connect(edPBMaxVal, &QSpinBox::editingFinished, this, &TNewGameForm::highestLeft);
    connect(PanelRowMEdit, &QSpinBox::valueChanged, this, &TNewGameForm::rowsChanged);
    connect(PanelColMEdit, &QSpinBox::valueChanged, this, &TNewGameForm::colsChanged);
    connect(BonusMEdit, &QSpinBox::valueChanged, this, &TNewGameForm::bonusChanged);
    connect(NumDrawnMEdit, &QSpinBox::valueChanged, this, &TNewGameForm::numsDrawnChanged);
    connect(cbxPick34Type, &QCheckBox::toggled, this, &TNewGameForm::pick34Changed);
    connect(cboxPBBonus, &QCheckBox::toggled, this, &TNewGameForm::powerballClicked);
    connect(cboxCard, &QCheckBox::toggled, this, &TNewGameForm::cardClicked);
}

void TNewGameForm::setHints()
{
    // Looks only among the direct children of the control's own parent, so a caption has to share
    // its parent with the control it names.
    auto hintWithLabel = [](QWidget* w, const QString& hint) {
        setHint(w, hint);
        // The label beside a control tells the same.
        if (w && w->parentWidget())
            for (QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (l->buddy() == w)
                    setHint(l, hint);
    };
    hintWithLabel(NameEdit, QStringLiteral("Enter a name for the game with NO extension ! (up to 35 characters long)"));
    hintWithLabel(FieldsMEdit, QStringLiteral("Enter the highest number drawn in the game"));
    hintWithLabel(GbxMin, QStringLiteral("Select the lowest number drawn in the game"));
    hintWithLabel(SelectMEdit, QStringLiteral("Amount of numbers you select in the game"));
    hintWithLabel(NumDrawnMEdit,
                  QStringLiteral("Amount of main numbers drawn in the game, do not include the bonus number(s)"));
    hintWithLabel(PanelsMEdit, QStringLiteral("Amount of number-panels on each ticket sheet"));
    hintWithLabel(TickRowsMEdit, QStringLiteral("Amount of rows of number-panels on each ticket sheet"));
    hintWithLabel(PanelColMEdit, QStringLiteral("Amount of columns in a number-panel"));
    hintWithLabel(PanelRowMEdit, QStringLiteral("Amount of rows in a number-panel"));
    hintWithLabel(BonusMEdit, QStringLiteral("Amount of bonus (supplementary) numbers drawn"));
    setHint(GbxDays, QStringLiteral("Select the draw") + DrawWordSuffix + QStringLiteral(" date(s) of the game"));
    setHint(cboNumDown, QStringLiteral("Check this if numbers on bet-slip increase from top to bottom instead from "
                                       "left to right"));
    setHint(cboxCard, QStringLiteral("Check only if the Bonus is a Card and not a number."));
    // An open game without bonus numbers can itself be the powerball of another game, so the hint
    // then describes the link from the other side.
    const QString linkHint = CurrentGame.Bonus == 0
                                 ? QStringLiteral("Choose the Game whose Powerball is linked to current game:")
                                 : QStringLiteral("Choose the Game to link current's game Powerball to:");
    setHint(CboLinkedGame, linkHint);
    setHint(lblLinkedGame, linkHint);
    setHint(cboxPBBonus, QStringLiteral("Check only if the Bonus number can be a duplicate number. (Same as one of "
                                        "the main drawn numbers)"));
    hintWithLabel(mEdDrawsPerDay, QStringLiteral("Select how many times the game is drawn per day. Some States have "
                                                 "more than one draw per draw-date"));
}

// ---------------------------------------------------------------- loading and reading

void TNewGameForm::loadGameIntoForm(const QString& name)
{
    // Starts from what the controls show now, so that there is a definition to display when no
    // record can be read.
    GameDefinition def = definition();
    QString linked;
    if (ReadGameParams(params_, name, def, linked)) {
        LinkedGameText = linked;
        def.doNotSortDraws = CurrentGame.DoNotSortDraws;
        // The floor must be known before showDefinition, which makes it the minimum of the highest
        // number. A new game keeps the floor it started with.
        if (mode_ != GameDialogMode::New)
            highestFloor_ = HighestNumberFloor(mode_, def.maxNumber);
    }
    showDefinition(def);
    try {
        // The values are on the form by now, so a table that fails to close does not stop the
        // dialog from opening.
        params_.Close();
    } catch (const TableError&) {
    }
}

// Fills the controls from a definition without running the rules meant for the user's edits, then
// derives the dependent states once at the end. The name is not touched; callers set it
// themselves.
void TNewGameForm::showDefinition(const GameDefinition& def)
{
    // Without this guard and the blockers, setting the rows would recompute the columns just
    // loaded.
    loading_ = true;
    {
        const QList<QWidget*> all = findChildren<QWidget*>();
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (QWidget* w : all)
            quiet.push_back(std::make_unique<QSignalBlocker>(w));
        // The minimum comes before the value, or the old minimum would decide what the edit
        // accepts.
        FieldsMEdit->setMinimum(highestFloor_);
        FieldsMEdit->setValue(def.maxNumber);
        (def.minValue == 0 ? rdoZero : rdoOne)->setChecked(true);
        SelectMEdit->setValue(def.selection);
        NumDrawnMEdit->setValue(def.numsDrawn);
        BonusMEdit->setValue(def.bonus);
        PanelsMEdit->setValue(def.panels);
        TickRowsMEdit->setValue(def.ticketRows);
        PanelColMEdit->setValue(def.panelCols);
        PanelRowMEdit->setValue(def.panelRows);
        const DrawDayBoxes boxes = DrawDayBoxesOf(def.drawDays);
        // Daily and single days exclude each other. Daily greys the seven boxes, and any ticked
        // day greys Daily: a game drawn on Wednesday and Saturday shows Daily unticked and
        // disabled.
        for (int i = 0; i < 7; ++i) {
            CkBDays[size_t(i)]->setChecked(boxes.day[size_t(i)]);
            CkBDays[size_t(i)]->setEnabled(!boxes.daily);
        }
        CkBoxDaily->setChecked(boxes.daily);
        CkBoxDaily->setEnabled(boxes.daily || !boxes.anyChecked());
        // A record with no count of draws per day is shown as one, the least the edit allows.
        mEdDrawsPerDay->setValue(std::max(1, def.drawsPerDay));
        cboNumDown->setChecked(def.numsGoDown);
        cBoxUnsorted->setChecked(def.unsorted);
        cBoxUnsortedDraws->setChecked(def.doNotSortDraws);
        // When a record claims both kinds, Card wins: Powerball is shown unticked and greyed.
        cboxPBBonus->setChecked(def.bonusIsPB && !def.bonusCard);
        cboxCard->setChecked(def.bonusCard);
        cboxPBBonus->setEnabled(!def.bonusCard);
        (def.pbMinValue == 0 ? rdoPBZero : rdoPBOne)->setChecked(true);
        edPBMaxVal->setValue(def.pbMaxValue);
        // Cleared while signals are blocked, so that ticking it further down is a real change and
        // emits its signal.
        cbxPick34Type->setChecked(false);
    }
    // By now the blockers have gone with their scope, and with this flag cleared the tick of the
    // digit-game box below reaches pick34Changed as a click would.
    loading_ = false;
    // The blocked signals would have brought these states up to date, so they are derived here by
    // hand.
    cboxBNSType->setVisible(BonusKindOffered(def.bonus));
    updateZeroButtons();
    updatePickLimits();
    // The digit-game box goes last, with the rules of a click on it.
    if (def.pick34)
        cbxPick34Type->setChecked(true);
    else
        updatePowerballPanel();
}

// A snapshot of the controls as they stand, even halfway through typing. The two highest numbers
// are clamped here because their edits accept values up to 999.
GameDefinition TNewGameForm::definition() const
{
    GameDefinition d;
    d.name = NameEdit->text();
    d.maxNumber = ClampHighestNumber(FieldsMEdit->value());
    d.minValue = rdoZero->isChecked() ? 0 : 1;
    d.selection = SelectMEdit->value();
    d.numsDrawn = NumDrawnMEdit->value();
    d.bonus = BonusMEdit->value();
    d.panels = PanelsMEdit->value();
    d.ticketRows = TickRowsMEdit->value();
    d.panelCols = PanelColMEdit->value();
    d.panelRows = PanelRowMEdit->value();
    DrawDayBoxes boxes;
    boxes.daily = CkBoxDaily->isChecked();
    for (int i = 0; i < 7; ++i)
        boxes.day[size_t(i)] = CkBDays[size_t(i)]->isChecked();
    d.drawDays = DrawDaysText(boxes);
    d.drawsPerDay = mEdDrawsPerDay->value();
    d.numsGoDown = cboNumDown->isChecked();
    d.unsorted = cBoxUnsorted->isChecked();
    d.doNotSortDraws = cBoxUnsortedDraws->isChecked();
    d.pick34 = cbxPick34Type->isChecked();
    // The kind of bonus counts only with exactly one bonus number; a tick beside two bonus numbers
    // reads as false.
    d.bonusIsPB = d.bonus == 1 && cboxPBBonus->isChecked();
    d.bonusCard = d.bonus == 1 && cboxCard->isChecked();
    d.linkedGame = CboLinkedGame->currentText();
    d.pbMinValue = rdoPBZero->isChecked() ? 0 : 1;
    d.pbMaxValue = ClampHighestNumber(edPBMaxVal->value());
    return d;
}

// ---------------------------------------------------------------- rules while the user edits

void TNewGameForm::daysClick(int index)
{
    if (loading_)
        return;
    // Daily greys or frees the seven boxes but leaves their ticks as they are.
    if (index == 7) {
        const bool daily = CkBoxDaily->isChecked();
        for (QCheckBox* day : CkBDays)
            day->setEnabled(!daily);
        return;
    }
    const bool anyDay = std::any_of(CkBDays.begin(), CkBDays.end(), [](QCheckBox* c) { return c->isChecked(); });
    // Unticking Daily with its signal on would call this method again with index 7. Daily becomes
    // available again once the last ticked day is cleared.
    if (anyDay) {
        const QSignalBlocker quiet(CkBoxDaily);
        CkBoxDaily->setChecked(false);
    }
    CkBoxDaily->setEnabled(!anyDay);
}

// The row count is kept and the columns follow the highest number: 46 numbers in 10 rows need 5
// columns, as in the starting values.
void TNewGameForm::highestChanged()
{
    if (loading_)
        return;
    updateZeroButtons();
    // A digit game gets its highest number from its columns in colsChanged, so the columns must
    // not be derived back from it.
    if (cbxPick34Type->isChecked())
        return;
    const int highest = ClampHighestNumber(FieldsMEdit->value());
    // With its signal on, the column edit would run colsChanged, which would in turn rewrite the
    // rows the user chose.
    const QSignalBlocker quiet(PanelColMEdit);
    PanelColMEdit->setValue(LeastCountToHold(highest, PanelRowMEdit->value()));
}

// Serves both edits, whichever was left. Setting the capped value emits its change signal, so
// going from 150 to 100 also recomputes the columns.
void TNewGameForm::highestLeft()
{
    for (QSpinBox* s : {FieldsMEdit, edPBMaxVal})
        if (s->value() > GameLimits::MaxNumber)
            s->setValue(GameLimits::MaxNumber);
    // Only once the number is typed whole: "49" passes through "4" on its way.
    updatePickLimits();
}

// No panel dimension depends on the bonus range; only the choice of its lowest number does.
void TNewGameForm::pbMaxChanged()
{
    if (!loading_)
        updateZeroButtons();
}

// Counterpart of colsChanged: new rows lead to new columns, quietly, so that the rows just entered
// are not recomputed in answer.
void TNewGameForm::rowsChanged()
{
    if (loading_ || cbxPick34Type->isChecked())
        return;
    const QSignalBlocker quiet(PanelColMEdit);
    PanelColMEdit->setValue(LeastCountToHold(ClampHighestNumber(FieldsMEdit->value()), PanelRowMEdit->value()));
}

// In a digit game the columns lead and the rows, highest number, selection and numbers drawn all
// follow. In other games only the rows follow.
void TNewGameForm::colsChanged()
{
    if (loading_)
        return;
    if (cbxPick34Type->isChecked()) {
        const Pick34Layout l = Pick34LayoutFor(PanelColMEdit->value(), rdoZero->isChecked() ? 0 : 1);
        const QSignalBlocker quietRows(PanelRowMEdit);
        const QSignalBlocker quietHighest(FieldsMEdit);
        PanelRowMEdit->setValue(l.panelRows);
        FieldsMEdit->setValue(l.maxNumber);
        // The limits are renewed after the highest number and before the two counts, as an old,
        // lower maximum would cut the counts being set.
        updatePickLimits();
        SelectMEdit->setValue(l.selection);
        NumDrawnMEdit->setValue(l.numsDrawn);
        return;
    }
    const QSignalBlocker quiet(PanelRowMEdit);
    PanelRowMEdit->setValue(LeastCountToHold(ClampHighestNumber(FieldsMEdit->value()), PanelColMEdit->value()));
}

// Ticks are cleared when their box goes out of sight, so that no hidden choice remains. Clearing
// Card also runs cardClicked, which makes Powerball available again.
void TNewGameForm::bonusChanged()
{
    if (loading_)
        return;
    const bool offered = BonusKindOffered(BonusMEdit->value());
    cboxBNSType->setVisible(offered);
    if (!offered) {
        cboxPBBonus->setChecked(false);
        cboxCard->setChecked(false);
    }
    updatePowerballPanel();
}

// The search for games linking to this one uses the numbers drawn, so the list has to be rebuilt.
void TNewGameForm::numsDrawnChanged()
{
    if (!loading_)
        updatePowerballPanel();
}

// Switches between a digit game and an ordinary one, and also runs while showDefinition loads a
// digit game. Values are set first, then the controls that may still be changed are enabled.
void TNewGameForm::pick34Changed(bool checked)
{
    if (loading_)
        return;
    const bool locked = mode_ != GameDialogMode::New;   // the identity controls of an edited game stay put
    // Bonus numbers go in both directions of the switch. The signal, when the value changes, lets
    // bonusChanged hide the kind box and drop its ticks.
    BonusMEdit->setValue(0);
    {
        // Quiet because the columns have to wait until their maximum is right for the new kind of
        // game; the branches below recompute them.
        const QSignalBlocker quiet(PanelRowMEdit);
        PanelRowMEdit->setValue(GameLimits::Pick34Rows);
    }
    if (checked) {
        // A high number may have left zero disabled. It is chosen before colsChanged runs, because
        // the digit layout depends on the lowest number.
        rdoZero->setEnabled(true);
        rdoZero->setChecked(true);
        cBoxUnsortedDraws->setChecked(true);
        cboNumDown->setChecked(true);
        // Ten digits a column keep the highest number below 100.
        PanelColMEdit->setMaximum(GameLimits::Pick34Rows);
        // Called by hand, since lowering the maximum emits a signal only when it changes the
        // value, and the layout is needed in either case.
        colsChanged();
    } else {
        // The wider maximum returns before rowsChanged, or the new column count could be cut to
        // the digit game's limit.
        PanelColMEdit->setMaximum(GameLimits::PanelCols);
        cBoxUnsortedDraws->setChecked(false);
        rdoOne->setChecked(true);
        rowsChanged();
    }
    // In a digit game these controls are either derived from the columns or set above, so they are
    // closed to editing.
    for (QWidget* w : std::initializer_list<QWidget*>{FieldsMEdit, SelectMEdit, PanelRowMEdit, cBoxUnsortedDraws,
                                                      cboNumDown})
        w->setEnabled(!checked);
    // For an existing game these stay locked whichever way the box is set, so only a new game
    // switches them.
    if (!locked)
        for (QWidget* w : std::initializer_list<QWidget*>{GbxMin, NumDrawnMEdit, BonusMEdit})
            w->setEnabled(!checked);
    // The columns of a digit game determine the numbers drawn, which an existing game has to keep,
    // so here the columns are closed as well.
    if (locked) {
        PanelColMEdit->setEnabled(!checked);
        lblSelect_->setEnabled(!checked);
    }
    updateZeroButtons();
    updatePowerballPanel();
}

// Powerball and Card exclude each other, yet both may be off. The blocker keeps cardClicked from
// answering the change made here.
void TNewGameForm::powerballClicked(bool checked)
{
    if (loading_)
        return;
    if (checked) {
        const QSignalBlocker quiet(cboxCard);
        cboxCard->setChecked(false);
    }
    updatePowerballPanel();
}

// Besides clearing Powerball, a ticked Card greys it until Card is unticked again.
void TNewGameForm::cardClicked(bool checked)
{
    if (loading_)
        return;
    if (checked) {
        const QSignalBlocker quiet(cboxPBBonus);
        cboxPBBonus->setChecked(false);
    }
    cboxPBBonus->setEnabled(!checked);
    updatePowerballPanel();
}

// Treats the main range and the bonus range alike. Where the highest number rules out a start at
// 0, the choice moves to 1 before the zero button is disabled, so that no disabled button stays
// selected.
void TNewGameForm::updateZeroButtons()
{
    const struct {
        QRadioButton* zero;
        QRadioButton* one;
        int highest;
    } groups[] = {{rdoZero, rdoOne, ClampHighestNumber(FieldsMEdit->value())},
                  {rdoPBZero, rdoPBOne, ClampHighestNumber(edPBMaxVal->value())}};
    for (const auto& g : groups) {
        const bool allowed = LowestZeroAllowed(g.highest);
        if (!allowed && g.zero->isChecked())
            g.one->setChecked(true);
        g.zero->setEnabled(allowed);
    }
}

// Lowering a maximum cuts the value with it, and raising it later does not bring the value back.
// The numbers drawn of an existing game are therefore left alone.
void TNewGameForm::updatePickLimits()
{
    const int limit = PickCountLimit(ClampHighestNumber(FieldsMEdit->value()));
    SelectMEdit->setMaximum(limit);
    if (mode_ == GameDialogMode::New)
        NumDrawnMEdit->setMaximum(limit);
}

// Decides from the present definition whether the panel, its range and its list of games are
// shown, then rebuilds the list. It runs after each change that may alter the answer, so it has to
// cope with being called repeatedly.
void TNewGameForm::updatePowerballPanel()
{
    const GameDefinition d = definition();
    const PowerballPanel p = PowerballPanelFor(d);
    pnlPB->setVisible(p.visible);
    GbxPBMin->setVisible(p.showsRange);
    lblPBMin->setVisible(p.showsRange);
    lblPBMax->setVisible(p.showsRange);
    edPBMaxVal->setVisible(p.showsRange);

    // The user's choice survives a rebuild of the list.
    const QString chosen = CboLinkedGame->currentText().isEmpty() ? LinkedGameText : CboLinkedGame->currentText();
    QStringList games;
    if (p.list == LinkList::LinkedTo) {
        lblLinkedGame->setText(QStringLiteral("Bonus (Powerball) number is linked to game:"));
        games = PowerballGames(params_, d.bonus);
    } else if (p.list == LinkList::LinkedBy) {
        lblLinkedGame->setText(QStringLiteral("If Game is a Powerball Number, it's linked by:"));
        QString first;
        games = GamesLinkingTo(params_, d.name, d.numsDrawn, &first);
        // The first game found is remembered only when the list turns to this kind; later rebuilds
        // leave LinkedGameText as it is. The test needs the previous kind, so linkList_ is updated
        // after it.
        if (!first.isEmpty() && linkList_ != LinkList::LinkedBy)
            LinkedGameText = first;
    }
    // OKButtonClick passes this kind on, so that the chosen name is stored as a link in the right
    // direction.
    linkList_ = p.list;
    const QSignalBlocker quiet(CboLinkedGame);
    CboLinkedGame->clear();
    // The box stays empty without a list, and definition() then reads an empty linked game.
    if (p.list == LinkList::None)
        return;
    CboLinkedGame->addItem(QString());   // no link
    CboLinkedGame->addItems(games);
    int at = IndexOfTextNoCase(chosen, games);
    // A single game that links here is selected whatever was chosen before.
    if (p.list == LinkList::LinkedBy && games.size() == 1)
        at = 0;
    // Entry 0 is the blank one, so game 2 of the list is entry 3; a name not found gives -1 and
    // selects the blank.
    CboLinkedGame->setCurrentIndex(at < 0 ? 0 : at + 1);
}

void TNewGameForm::setIdentityEnabled(bool enabled)
{
    // Numbers drawn and bonus numbers make the draw file's fields: an edit cannot change them.
    for (QWidget* w : std::initializer_list<QWidget*>{NameEdit, NumDrawnMEdit, BonusMEdit, GbxMin, cboxCard,
                                                      cbxPick34Type})
        w->setEnabled(enabled);
    for (QWidget* l : identityLabels_)
        l->setEnabled(enabled);
}

// ---------------------------------------------------------------- OK

void TNewGameForm::OKButtonClick()
{
    // Caps the highest numbers and renews the pick limits before the controls are read, without
    // relying on an edit having lost the focus.
    highestLeft();
    GameDefinition def = definition();
    def.name = def.name.trimmed();
    // The trimmed name is shown as well, so that the user sees exactly what is checked and stored.
    NameEdit->setText(def.name);
    const DefinitionCheck check = ValidateGameDefinition(def);
    if (!check.ok()) {
        Beep();
        switch (check.kind) {
        case MsgKind::Plain: ShowMessage(check.text); break;
        case MsgKind::Error: ShowError(check.text); break;
        default: Prompt().message(check.kind, QStringLiteral("Warning"), check.text); break;
        }
        // The focus goes to the name only when the name is at fault. In each case the dialog stays
        // open with the entries as they were.
        if (check.problem == DefinitionProblem::EmptyName || check.problem == DefinitionProblem::RefusedCharacter ||
            check.problem == DefinitionProblem::ReservedName || check.problem == DefinitionProblem::NameTooLong)
            NameEdit->setFocus();
        return;
    }

    GameStoreResult r;
    QString name = def.name;
    if (mode_ == GameDialogMode::New) {
        r = StoreNewGame(params_, draws_, def);
        // Taken over whether or not the record was stored, so that the caller can learn of a draw
        // file in either case.
        DrawFileCreated = r.drawFileCreated;
        // The name kept for the caller and for the sort setting is the capitalised one, not the
        // text as typed.
        name = CapitaliseWords(def.name);
    } else {
        r = StoreEditedGame(params_, def, linkList_, CboLinkedGame->currentText());
        GameUpdated = r.stored;
    }
    if (r.stored) {
        storedName_ = name;
        // The sort choice is written separately from the game's record, and only once that record
        // has been stored.
        StoreDoNotSortDraws(name, def.doNotSortDraws);
    }
    // A result may ask to keep the dialog open for another try, or to close it with nothing
    // stored, which counts as rejected.
    if (r.closeDialog)
        done(r.stored ? QDialog::Accepted : QDialog::Rejected);
}

// ---------------------------------------------------------------- events

bool TNewGameForm::event(QEvent* event)
{
    // The long hint of the control under the mouse goes to the dialog's own status bar.
    if (event->type() == QEvent::StatusTip) {
        // An empty tip, sent when the mouse leaves a control, clears the line. Returning true
        // keeps the event from going on to the parent window.
        hintLine_->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

// Swallows a printable key with a beep once the name is full. Selected text is exempt, since
// typing replaces it, and keys without printable text such as Backspace pass through.
bool TNewGameForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NameEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typing = !key->text().isEmpty() && key->text()[0].isPrint();
        if (typing && NameEdit->text().size() >= GameLimits::NameLength && !NameEdit->hasSelectedText()) {
            Beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The name of an existing game is disabled and cannot take the focus, so editing starts at the
// numbers selected.
void TNewGameForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (mode_ == GameDialogMode::New) {
        NameEdit->setFocus();
        NameEdit->selectAll();
    } else {
        SelectMEdit->setFocus();
    }
}
