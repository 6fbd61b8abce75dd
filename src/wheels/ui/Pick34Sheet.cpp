/*
 * Keeps two lists of picks, for sizes 3 and 4, filled by clicks on the digit panels or by a wheel
 * run over the digits of the key pad. Arrays hold the paired controls, and Index turns a pick size
 * into its slot. One wheel at a time may run; it sends its lines in batches through MemoSink to
 * the list of its size, while a timer alternates the status text. WheelDone stops the timer and
 * counts the lists again. Most user actions end in stateChanged, by which the window refreshes its
 * commands.
 */
#include "wheels/ui/Pick34Sheet.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "wheels/Pick34Wheel.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {
// Size 4 maps to slot 1; 3 and any other value map to slot 0.
int Index(int r) { return r == 4 ? 1 : 0; }

QStringList MemoLines(const QPlainTextEdit* memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty text would give one empty string, and an empty list would count as one
    // pick.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break does not make a pick: "123", "456" and a closing break give two lines.
    // Just one empty line at the end is dropped.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TotalText(qsizetype count) { return QStringLiteral("Total Picks : ") + QString::number(count); }
}

// The wheel's lines, appended to the list of its pick size as each batch arrives.
class TPick34Sheet::MemoSink final : public CombinationSink {
public:
    explicit MemoSink(TPick34Sheet& sheet, int r) : sheet_(sheet), r_(r) {}
    // Does nothing on purpose of the list: picks already there stay, and the wheel's lines follow
    // them.
    void clear() override {}
    // Writes to widgets, so it has to run on the GUI thread.
    int appendRows(const QStringList& lines, TSmallIntArray*) override
    {
        QPlainTextEdit* memo = sheet_.memo_[Index(r_)];
        memo->appendPlainText(lines.join(QLatin1Char('\n')));
        written_ += int(lines.size());
        // The total is kept by adding up rather than by splitting the whole list for each batch.
        // With 10 lines before the start and batches of 500 and 200, it shows 510 and then 710.
        sheet_.ShowPickTotal(r_, sheet_.linesBefore_ + written_);
        return int(lines.size());
    }

private:
    TPick34Sheet& sheet_;
    int r_;
    int written_ = 0;
};

TPick34Sheet::TPick34Sheet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel10"));
    for (int i = 0; i < 2; ++i) {
        const int r = i + 3;
        memo_[i] = new QPlainTextEdit(this);
        memo_[i]->setObjectName(r == 3 ? QStringLiteral("P3Memo") : QStringLiteral("P4Memo"));
        memo_[i]->setReadOnly(true);
        memo_[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        panel_[i] = new TP3P4Panel(this);
        panel_[i]->setObjectName(r == 3 ? QStringLiteral("P3P4Panel1") : QStringLiteral("P3P4Panel2"));
        panel_[i]->SetColumns(r);
        panel_[i]->SetBtnClear(true);
        panel_[i]->SetBtnQuick(true);
        panel_[i]->setToolTip(QStringLiteral("Click to select numbers"));
        // The lambda takes r by value, as the loop variable is gone by the time a click arrives.
        connect(panel_[i], &TP3P4Panel::OnClick, this, [this, r] { P3P4PanelClick(r); });
        total_[i] = new QLabel(this);
        total_[i]->setObjectName(r == 3 ? QStringLiteral("P3Label") : QStringLiteral("P4Label"));
        status_[i] = new QLabel(this);
        status_[i]->setObjectName(r == 3 ? QStringLiteral("P3StatusLabel") : QStringLiteral("P4StatusLabel"));
    }
    tenNumPanel_ = new TTenNumPanel(this);
    tenNumPanel_->setObjectName(QStringLiteral("TenNumPanel1"));
    tenNumPanel_->SetMaxSelected(20);
    tenNumPanel_->SetSortNumbers(true);
    connect(tenNumPanel_, &TTenNumPanel::OnClick, this, &TPick34Sheet::TenNumPanel1Click);
    wheelGroup_ = new QLineEdit(this);
    wheelGroup_->setObjectName(QStringLiteral("EdP34WheelGrp"));
    wheelGroup_->setReadOnly(true);
    tenNumLabel_ = new QLabel(QStringLiteral("Total Numbers : 0"), this);
    tenNumLabel_->setObjectName(QStringLiteral("TenNumLabel"));
    wheelGrpLabel_ = new QLabel(QStringLiteral("Wheeling Group"), this);
    wheelGrpLabel_->setObjectName(QStringLiteral("WheelGrpLabel"));
    timerPairs_.setInterval(1000);
    connect(&timerPairs_, &QTimer::timeout, this, &TPick34Sheet::TimerPairsTimer);
    placeControls();
}

// Defined here because the header only forward-declares MemoSink and TWheel, and unique_ptr needs
// the full types to delete them. The wheel works with a reference to the sink, so it goes first,
// while the sink, timer and labels still exist.
TPick34Sheet::~TPick34Sheet()
{
    // The window stops every job before it goes; a wheel left running is joined without an event loop.
    wheel_.reset();
}

void TPick34Sheet::placeControls()
{
    // The design's places at 640 x 480; the window's resize scales them.
    memo_[0]->setGeometry(2, 4, 110, 220);
    panel_[0]->setGeometry(118, 4, 110, 220);
    panel_[1]->setGeometry(395, 4, 110, 220);
    memo_[1]->setGeometry(510, 4, 110, 220);
    for (int i = 0; i < 2; ++i) {
        total_[i]->adjustSize();
        status_[i]->adjustSize();
    }
    total_[0]->move(2, 232);
    status_[0]->move(2, 250);
    total_[1]->move(512, 232);
    status_[1]->move(512, 250);
    tenNumPanel_->setGeometry(160, 272, 300, 25);
    // Stacked upwards from the key pad at y = 272. With a height of 22 the field starts at 246,
    // and a label 16 high above it starts at 226. The label uses the field's y, so the field must
    // be placed first.
    wheelGroup_->setGeometry(160, 272 - wheelGroup_->sizeHint().height() - 4, 300, wheelGroup_->sizeHint().height());
    tenNumLabel_->adjustSize();
    tenNumLabel_->move(260, wheelGroup_->y() - tenNumLabel_->height() - 4);
    wheelGrpLabel_->adjustSize();
    wheelGrpLabel_->move(256, 302);
}

QStringList TPick34Sheet::lines(int r) const { return MemoLines(memo_[Index(r)]); }

bool TPick34Sheet::canPrint(int r) const { return !lines(r).isEmpty(); }

// A pick of r digits needs at least r digits in the group: three are enough for size 3 but not for
// size 4.
bool TPick34Sheet::canWheel(int r) const { return tenNumPanel_->Picks().Count() >= r; }

// An ended wheel stays in wheel_ until the next start, so the pointer alone does not tell that one
// is running.
bool TPick34Sheet::wheelRunning() const { return wheel_ && !wheel_->hasEnded(); }

// True just for the time between the request to stop and the actual end.
bool TPick34Sheet::stopRequested() const { return wheelRunning() && wheel_->cancelRequested(); }

int TPick34Sheet::wheelPickSize() const { return wheelRunning() ? wheel_->pickSize() : 0; }

void TPick34Sheet::ShowPickTotal(int r, int count)
{
    QLabel* label = total_[Index(r)];
    label->setText(TotalText(count));
    label->adjustSize();
}

void TPick34Sheet::P3P4PanelClick(int r)
{
    const QString pick = panel_[Index(r)]->PicksAsString();
    // An empty string means the panel has no pick to add; stateChanged is sent all the same.
    if (!pick.isEmpty()) {
        memo_[Index(r)]->appendPlainText(pick);
        ShowPickTotal(r, int(lines(r).size()));
    }
    emit stateChanged();
}

void TPick34Sheet::TenNumPanel1Click()
{
    wheelGroup_->setText(tenNumPanel_->DigitsAsList());
    tenNumLabel_->setText(QStringLiteral("Total Numbers : ") + QString::number(tenNumPanel_->Picks().Count()));
    tenNumLabel_->adjustSize();
    emit stateChanged();
}

void TPick34Sheet::Clicks(int tag)
{
    // Tags from 40 up belong to size 4, so 45 wheels size 4 and 35 size 3. Tags 36 and 46 are the
    // exception: both act on the shared key pad, and r plays no part.
    const int r = tag >= 40 ? 4 : 3;
    QPlainTextEdit* memo = memo_[Index(r)];
    switch (tag) {
    case 30:
    case 40:
        panel_[Index(r)]->QuickPick();
        break;
    case 31:
    case 41:
        panel_[Index(r)]->ClearPanel();
        break;
    case 32:
    case 42: {
        // Only the list being filled is locked; the other can still be edited during the run. The
        // break leaves the switch, so stateChanged is still sent.
        if (wheelRunning() && wheelPickSize() == r)
            break;   // the wheel appends to this list
        QStringList l = lines(r);
        if (!l.isEmpty())
            l.removeLast();
        memo->setPlainText(l.join(QLatin1Char('\n')));
        ShowPickTotal(r, int(l.size()));
        break;
    }
    case 33:
    case 43:
        if (wheelRunning() && wheelPickSize() == r)
            break;
        memo->clear();
        ShowPickTotal(r, 0);
        break;
    case 35:
    case 45:
        // Checked here as well as in the window's commands, because StartWheel itself tests
        // neither condition.
        if (canWheel(r) && !wheelRunning())
            StartWheel(r);
        break;
    case 36:
        tenNumPanel_->DeleteLastDigit();
        break;
    case 46:
        tenNumPanel_->ClearDigits();
        break;
    default:
        break;
    }
    emit stateChanged();
}

void TPick34Sheet::StartWheel(int r)
{
    for (int i = 0; i < 2; ++i) {
        total_[i]->clear();
        status_[i]->clear();
    }
    status_[Index(r)]->setText(QStringLiteral("Calculating combinations..."));
    status_[Index(r)]->adjustSize();
    // Taken before the first batch arrives, as the base to which MemoSink adds its own count.
    linesBefore_ = int(lines(r).size());
    sink_ = std::make_unique<MemoSink>(*this, r);
    wheel_.reset();
    wheel_ = std::make_unique<TWheel>(r, tenNumPanel_->Picks(), *sink_);
    // Connected before startRun, so the end of even a very short run is not missed.
    connect(wheel_.get(), &TWheel::runEnded, this, &TPick34Sheet::WheelDone);
    const QString refused = wheel_->startRun();
    // A text from startRun is the reason for refusing. The wheel is dropped and the timer is not
    // started.
    if (!refused.isEmpty()) {
        wheel_.reset();
        status_[Index(r)]->clear();
        ShowMessage(refused);
        return;
    }
    // With the text empty, the first tick shows "combinations..." and the next "Calculating".
    blinkText_.clear();
    timerPairs_.start();
}

void TPick34Sheet::WheelDone(const RunOutcome&)
{
    timerPairs_.stop();
    // Read from the wheel itself, since wheelPickSize gives 0 once the run has ended. The wheel is
    // not deleted here, as it is the sender of the signal being handled.
    const int r = wheel_ ? wheel_->pickSize() : 3;
    QLabel* status = status_[Index(r)];
    status->setText(QStringLiteral("Done"));
    status->adjustSize();
    for (int k : {3, 4}) {
        const qsizetype count = lines(k).size();
        // StartWheel blanked both totals. The wheel's own list gets its total back even at 0, the
        // other one only if it has lines.
        if (count > 0 || k == r)
            ShowPickTotal(k, int(count));
    }
    emit wheelDone();
    emit stateChanged();
}

void TPick34Sheet::TimerPairsTimer()
{
    // A tick may still come between the wheel's end and WheelDone, and must not write over the
    // status then.
    if (!wheelRunning())
        return;
    blinkText_ = blinkText_ == QStringLiteral("combinations...") ? QStringLiteral("Calculating")
                                                                  : QStringLiteral("combinations...");
    QLabel* status = status_[Index(wheel_->pickSize())];
    status->setText(blinkText_);
    status->adjustSize();
}

void TPick34Sheet::tbWheelTermClick()
{
    if (!wheelRunning())
        return;
    TWheel* wheel = wheel_.get();
    wheel->pause();
    Beep();
    const bool yes = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                  QStringLiteral("Stop the wheeling system?"), mbYesNo, mbNo) == mbYes;
    // The question runs an event loop in which the wheel may end, so its state is tested again
    // before the cancel.
    if (yes && !wheel->hasEnded())
        wheel->cancel();
    // Follows either answer: after No the wheel would otherwise stay held.
    wheel->resume();
    emit stateChanged();
}

void TPick34Sheet::stopWheelAndWait()
{
    // Without a running wheel this does nothing, so callers need not test first.
    if (wheelRunning())
        wheel_->stopAndWait();
}
