/*
 * Shows the calculator page and acts as the control interface that ProbCalculator reads and writes
 * through. Events from the edits, pads, radio buttons and surrounding widgets are turned into
 * calculator calls, which go through run(). While a run lasts, busy_ keeps the edits' own signals
 * and focus changes from starting more work, and the texts the calculator reads are recorded. Each
 * result keeps the texts it was computed from, and once the outermost run ends, or an edit changes
 * outside a run, results that no longer match are cleared.
 */
#include "mainwindow/ui/probcalc/ProbCalcView.h"

#include "common/platform/UserPrompt.h"
#include "panels/ui/TenNumPanel.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <optional>

// A result line that wraps anywhere (170! is one word of 400 characters) and grows to its text, so nothing is
// cut or widens the page; it reads like a label.
class CalcResultText : public QTextEdit {
public:
    CalcResultText(const QString& name, QWidget* parent) : QTextEdit(parent)
    {
        setObjectName(name);
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(1);
        QPalette p = palette();
        // The base takes the window colour so that the text looks like part of the page.
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        setPalette(p);
        fitHeight();
    }
    QString text() const { return toPlainText(); }
    // Hides QTextEdit::setText, which is not virtual: call it through a CalcResultText pointer, or
    // the height is not fitted. Plain text also keeps the content from being read as HTML.
    void setText(const QString& text)
    {
        setPlainText(text);
        fitHeight();
    }
    QSize minimumSizeHint() const override { return {40, height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        // A new width wraps the text differently and so needs another height.
        fitHeight();
    }

private:
    void fitHeight()
    {
        document()->setTextWidth(viewport()->width());
        const int h = qCeil(document()->size().height()) + 2 * frameWidth();
        // Setting the height causes another resizeEvent, which comes back here; the comparison
        // ends that circle once the height fits.
        if (h != height())
            setFixedHeight(h);
    }
};

namespace {
struct InputDesign {
    const char* edit;
    const char* pad;
    const char* letterName;
    const char* letter;
    const char* captionName;
    const char* caption;
    const char* range;
    const char* hint;
};
// Rows are picked by index(input), the CalcInput value minus one, so their order must follow that
// enum. The same index serves edits_ and pads_.
const InputDesign Inputs[6] = {
    {"NEdit", "NNumPanel", "Label7", "N", "Label4", "Enter amount of #s in a game", "# in [1..170]",
     "Enter the total amount of numbers (fields) in a game"},
    {"REdit", "RNumPanel", "RLab", "R", "RHeadLab", "Numbers you select", "# in [1..N]",
     "Enter the amount of numbers you select in a game"},
    {"AEdit", "ANumPanel", "ALab", "A", "AHeadLab", "Enter max #s you want to play", "# in [R..N]",
     "Enter the amount of numbers drawn or numbers you wish to play in a wheeling system"},
    {"BEdit", "BNumPanel", "Label12", "B", "Label21", "Numbers you wish to hit", "# in [1..R]",
     "Enter amount of hits you wish to have"},
    {"SEdit", "SNumPanel", "Label22", "S", "StdHeadLabel", "Enter standard #s", "# in [1..R]",
     "Enter the amount of standard numbers you wish to play"},
    {"VEdit", "VNumPanel", "Label23", "V", "Label10", "Enter variable #s", "# in [R-S..N]",
     "Enter the amount of variable numbers you wish to play"},
};
// Follows the numeric order of CalcResult, because results_ is filled from this table and read by
// the enum's value. The order on the page is set in buildResults.
const char* const ResultNames[6] = {"NFactResult", "ResultLab", "AtakenRLab", "ProbLab", "DetailLab", "VtakenRmS"};
constexpr int PadSize = 100;

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}

ProbCalcView::ProbCalcView(QWidget* parent) : QWidget(parent), calc_(*this)
{
    setObjectName(QStringLiteral("Panel11"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 4);
    // The layout must already be installed, since buildInputs adds its row through layout().
    buildInputs();
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ResultsArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buildResults(area);
    layout->addWidget(area, 1);
    installEventFilter(this);
}

ProbCalcView::~ProbCalcView() = default;

void ProbCalcView::buildInputs()
{
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    const int editWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
    for (CalcInput input : CalcInputs) {
        const int i = index(input);
        const InputDesign& d = Inputs[i];
        // Three inputs go in each half of the grid, with two rows apiece: caption above, then
        // letter, edit and range. For i = 4 (S) this gives row 2 and column 4, the second input of
        // the right half.
        const int row = (i % 3) * 2;
        const int col = (i / 3) * 4;

        auto* caption = label(d.captionName, QString::fromLatin1(d.caption), this);
        auto* letter = label(d.letterName, QString::fromLatin1(d.letter), this);
        QFont bold = letter->font();
        bold.setBold(true);
        letter->setFont(bold);
        auto* range = label("", QString::fromLatin1(d.range), this);
        range->setObjectName(QStringLiteral("RangeLab%1").arg(i + 1));

        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(d.edit));
        edit->setProperty("Tag", i + 1);
        edit->setToolTip(QString::fromLatin1(d.hint));
        edit->setStatusTip(QString::fromLatin1(d.hint));
        edit->setMaxLength(CalcMaxDigits(input));
        edit->setFixedWidth(editWidth);
        edit->installEventFilter(this);
        edits_[static_cast<size_t>(i)] = edit;
        // A text typed (or put in) beside the results makes those computed from another value go.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            // dropStaleResults reads results_, which buildResults fills later, so no edit may be
            // given a text before the constructor is through.
            if (!busy_)
                dropStaleResults();
        });

        // The pad is a child of the page but in no layout, so it can float over the other
        // controls; placePad sets its position.
        auto* pad = new TTenNumPanel(this);
        pad->setObjectName(QString::fromLatin1(d.pad));
        pad->setProperty("Tag", i + 1);
        pad->SetCalculatorStyle(true);
        pad->SetMaxSelected(CalcMaxDigits(input));
        pad->resize(PadSize, PadSize);
        pad->hide();
        connect(pad, &TTenNumPanel::OnClick, this, [this, input] { run([&] { calc_.CopyCalcPanelValue(input); }); });
        // A pad that closes has its input checked. If the signal comes while a run is active, the
        // check becomes a nested part of that run.
        connect(pad, &TTenNumPanel::OnHide, this, [this, input] { run([&] { calc_.ValidateProbCalcInput(input); }); });
        pads_[static_cast<size_t>(i)] = pad;

        grid->addWidget(caption, row, col + 1, 1, 2);
        grid->addWidget(letter, row + 1, col, Qt::AlignRight);
        grid->addWidget(edit, row + 1, col + 1);
        grid->addWidget(range, row + 1, col + 2);
        for (QLabel* l : {caption, letter, range})
            l->installEventFilter(this);
    }
    grid->setColumnMinimumWidth(3, 16);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(6, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Select what A is"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setProperty("Tag", 4);
    rdoNumDrawn = new QRadioButton(QStringLiteral("Numbers Drawn"), GroupBox1);
    rdoNumDrawn->setObjectName(QStringLiteral("rdoNumDrawn"));
    rdoWheelSys = new QRadioButton(QStringLiteral("Wheeling system"), GroupBox1);
    rdoWheelSys->setObjectName(QStringLiteral("rdoWheelSys"));
    rdoWheelSys->setChecked(true);
    auto* choice = new QVBoxLayout(GroupBox1);
    for (QRadioButton* r : {rdoNumDrawn, rdoWheelSys}) {
        r->setProperty("Tag", 4);
        choice->addWidget(r);
        // The clicked signal comes from user action and not from setChecked, so the default choice
        // above starts no check.
        connect(r, &QRadioButton::clicked, this, [this] { run([&] { calc_.ValidateProbCalcInput(CalcInput::B); }); });
    }
    GroupBox1->installEventFilter(this);

    top->addLayout(grid, 1);
    top->addWidget(GroupBox1, 0, Qt::AlignTop);
    static_cast<QVBoxLayout*>(layout())->addLayout(top);
}

void ProbCalcView::buildResults(QScrollArea* area)
{
    auto* sheet = new QWidget(area);
    sheet->setObjectName(QStringLiteral("ResultsSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    // Created in enum order and placed in reading order by the calls below, which is why the two
    // steps are apart.
    for (int i = 0; i < 6; ++i)
        results_[static_cast<size_t>(i)] = new CalcResultText(QString::fromLatin1(ResultNames[i]), sheet);
    const auto heading = [&](const char* name, const char* text) {
        QLabel* l = label(name, QString::fromLatin1(text), sheet);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->installEventFilter(this);
        column->addWidget(l);
        return l;
    };
    auto result = [&](CalcResult r) {
        CalcResultText* t = results_[static_cast<size_t>(r)];
        // A QTextEdit gets its mouse presses on its viewport, so a filter on the widget itself
        // would miss them.
        t->viewport()->installEventFilter(this);
        column->addWidget(t);
    };
    result(CalcResult::NFactResult);
    heading("NRFooterLab", "Combinations of (N taken R) !");
    result(CalcResult::ResultLab);
    heading("Label14", "Combinations of (A taken R) !");
    result(CalcResult::AtakenRLab);
    heading("Label24", "Combinations of (V taken R-S) !");
    result(CalcResult::VtakenRmS);
    ProbHitLabel = heading("ProbHitLabel", "Probability to hit :");
    // Stays hidden until the calculator asks for it through showProbHitLabel.
    ProbHitLabel->hide();
    result(CalcResult::ProbLab);
    result(CalcResult::DetailLab);
    column->addStretch(1);
    sheet->installEventFilter(this);
    area->setWidget(sheet);
    area->viewport()->installEventFilter(this);
}

void ProbCalcView::closePadsOnMouseDown(QWidget* widget)
{
    modeTabs_ = widget;
    if (widget)
        widget->installEventFilter(this);
}

// Runs may nest, for instance when a pad signals while the calculator works. Only the outermost
// one clears the record of texts read, resets busy_ and checks for stale results, so inner
// routines add to the same record and nothing is cleared halfway.
template <typename F>
void ProbCalcView::run(F&& routine)
{
    const bool outer = !busy_;
    if (outer)
        readInRun_.clear();
    busy_ = true;
    routine();
    if (outer) {
        busy_ = false;
        dropStaleResults();
    }
}

// Compares texts, not numbers, so 06 and 6 differ. A result recorded with N = 49 and R = 6 goes
// when N reads 45, but stays when V alone changes. Typing the old value again does not bring it
// back.
void ProbCalcView::dropStaleResults()
{
    bool oddsGone = false;
    for (CalcResult label : CalcResults) {
        const auto i = static_cast<size_t>(label);
        if (results_[i]->text().isEmpty())
            continue;
        for (const auto& [input, text] : resultInputs_[i]) {
            if (edits_[static_cast<size_t>(input)]->text() != text) {
                results_[i]->setText(QString());
                resultInputs_[i].clear();
                oddsGone = oddsGone || label == CalcResult::ProbLab || label == CalcResult::DetailLab;
                // The loop has to end here: clear() has just removed the map entries it was
                // walking through.
                break;
            }
        }
    }
    // The heading stands over both the probability and its detail line, so it goes when either of
    // them is cleared.
    if (oddsGone)
        ProbHitLabel->setVisible(false);
}

void ProbCalcView::CalculateProbabilty(int tag)
{
    // Both steps share one run, so texts read while the pads are hidden count as inputs of the
    // calculation, and the stale check waits until its results are set.
    run([&] {
        calc_.HideCalcPanels();
        calc_.CalcProbability(tag);
    });
}

void ProbCalcView::HideCalcPanels()
{
    run([&] { calc_.HideCalcPanels(); });
}

void ProbCalcView::CloseCalcPanels()
{
    run([&] { calc_.CloseCalcPanels(); });
}

QString ProbCalcView::resultText(CalcResult label) const { return results_[static_cast<size_t>(label)]->text(); }

QWidget* ProbCalcView::resultWidget(CalcResult label) const { return results_[static_cast<size_t>(label)]; }

// Events of an edit are dealt with first and leave the function there, so a press on an edit never
// reaches the pad-closing part below. Apart from keys that handleEditKey consumes, everything is
// passed on to the watched widget.
bool ProbCalcView::eventFilter(QObject* watched, QEvent* event)
{
    for (CalcInput input : CalcInputs) {
        if (watched != edit(input))
            continue;
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleEditKey(input, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                run([&] { calc_.SwitchCalcPanel(input); });
            break;
        case QEvent::FocusOut: {
            // Leaving the edit for another control; a message box or menu taking the focus is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The calculator may move the focus itself through focusEdit; without the busy_ test,
            // the edit losing it would be committed again in the middle of that run.
            if (!busy_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                run([&] { calc_.CommitCalcEdit(input); });
            break;
        }
        default:
            break;
        }
        return false;
    }
    if (watched == GroupBox1 && event->type() == QEvent::MouseButtonRelease) {
        run([&] { calc_.ValidateProbCalcInput(CalcInput::B); });
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && !busy_) {
        if (watched == modeTabs_) {
            // The press goes on to switch the mode first; a message of the check must not swallow it.
            std::optional<CalcInput> open;
            // The open pad must be noted before HideCalcPanels, as padVisible no longer tells
            // afterwards which one it was.
            for (CalcInput input : CalcInputs)
                if (padVisible(input) && !open)
                    open = input;
            HideCalcPanels();
            // With a delay of 0 the check runs from the event loop, after this press has been
            // delivered. The view as context cancels it if the page is destroyed first.
            if (open)
                QTimer::singleShot(0, this, [this, input = *open] { run([&] { calc_.ValidateProbCalcInput(input); }); });
            return false;
        }
        // Reached for a press on the bare page, a label, the group box or the results area.
        CloseCalcPanels();
    }
    return false;
}

// Returns true to swallow the key and false to let the line edit handle it. FilterCalcEditKey
// decides on a single character, so Backspace and Enter are first mapped to control characters;
// they would fail the printable test below.
bool ProbCalcView::handleEditKey(CalcInput input, QKeyEvent* key)
{
    QChar typed;
    if (key->key() == Qt::Key_Backspace) {
        typed = QChar('\b');
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        typed = QChar('\r');
    } else {
        const QString text = key->text();
        if (text.size() != 1 || !text[0].isPrint())
            return false;   // moving the caret, Delete, shortcuts
        typed = text[0];
    }
    QLineEdit* e = edit(input);
    // Tells the filter that the typed character would replace the entire text, not add to it.
    const bool whole = e->hasSelectedText() && e->selectedText() == e->text();
    const CalcKeyDecision d = FilterCalcEditKey(input, typed, e->text(), whole);
    switch (d.action) {
    case CalcKeyDecision::Action::Refuse:
        Beep();
        return true;
    case CalcKeyDecision::Action::Commit:
        run([&] { calc_.CommitCalcEdit(input); });
        return true;
    case CalcKeyDecision::Action::Drop:
        return true;
    case CalcKeyDecision::Action::Insert:
        // Only the old text is removed here; returning false lets the line edit insert the
        // character itself. Outside a run, the clearing already drops results that depended on the
        // old text.
        if (d.clearFirst)
            e->clear();
        return false;
    }
    return false;
}

void ProbCalcView::placePad(CalcInput input)
{
    TTenNumPanel* p = pad(input);
    QLineEdit* e = edit(input);
    QPoint at = e->mapTo(this, QPoint(0, e->height() + 1));
    // Without room below, the pad goes above the edit. On a page 300 high, an edit at y = 210 with
    // height 22 puts the pad at 233, which would end at 333, so it moves to 210 - 100 - 1 = 109.
    if (at.y() + PadSize > height())
        at.setY(std::max(0, e->mapTo(this, QPoint(0, 0)).y() - PadSize - 1));
    // The inner max keeps the upper bound from falling below 0 on a page narrower than the pad, as
    // std::clamp needs ordered bounds.
    at.setX(std::clamp(at.x(), 0, std::max(0, width() - PadSize)));
    p->setGeometry(QRect(at, QSize(PadSize, PadSize)));
}

void ProbCalcView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Hidden pads are skipped, since setPadVisible places a pad anew each time it is shown.
    for (CalcInput input : CalcInputs)
        if (!pad(input)->isHidden())
            placePad(input);
}

// --- ProbCalcControls ---------------------------------------------------------------------------------------

QString ProbCalcView::editText(CalcInput input) const
{
    const QString text = edit(input)->text();
    // Reading is what makes an input count for a result, so the calculator must get its texts
    // through this method. Reading the same input twice keeps the later text.
    if (busy_)
        readInRun_[index(input)] = text;
    return text;
}

void ProbCalcView::setEditText(CalcInput input, const QString& text) { edit(input)->setText(text); }

void ProbCalcView::focusEdit(CalcInput input) { edit(input)->setFocus(Qt::OtherFocusReason); }

bool ProbCalcView::pageActive() const { return isVisible(); }

bool ProbCalcView::wheelSystem() const { return rdoWheelSys->isChecked(); }

void ProbCalcView::setResult(CalcResult label, const QString& text)
{
    const auto i = static_cast<size_t>(label);
    results_[i]->setText(text);
    resultInputs_[i].clear();
    if (text.isEmpty())
        return;
    // Takes what the run has read so far. If nothing was read, the result is tied to all six
    // edits, so a change in any of them clears it.
    resultInputs_[i] = readInRun_;
    if (resultInputs_[i].empty())
        for (CalcInput input : CalcInputs)
            resultInputs_[i][index(input)] = edit(input)->text();
}

void ProbCalcView::showProbHitLabel(bool on) { ProbHitLabel->setVisible(on); }

// isHidden asks about the pad itself, whereas isVisible would also be false whenever the page is
// not on show.
bool ProbCalcView::padVisible(CalcInput input) const { return !pad(input)->isHidden(); }

void ProbCalcView::setPadVisible(CalcInput input, bool on)
{
    TTenNumPanel* p = pad(input);
    if (on) {
        placePad(input);
        p->show();
        // Pads overlap their sibling widgets, so the shown one has to be brought to the front.
        p->raise();
    } else {
        p->hide();
    }
}

TSmallIntArray ProbCalcView::padDigits(CalcInput input) const { return pad(input)->Picks(); }

void ProbCalcView::setPadDigits(CalcInput input, const TSmallIntArray& digits)
{
    // Blocks the pad's signals while its digits are set from code, so OnClick cannot copy them
    // straight back into the edit.
    const QSignalBlocker quiet(pad(input));
    pad(input)->SetPicks(digits);
}

void ProbCalcView::resetPadDigits(CalcInput input) { pad(input)->ResetDigits(); }
