/*
 * Runs a search for the most frequent number sets from a modal dialog and shows its result lines
 * in a one-column table. Showing the window or changing the set size starts a short timer, which
 * calls RunTopSetsSearch; a second timer moves the progress bar until searchDone fills the table
 * and stores the result for the chart. search_ is the state the handlers share: while it is set, a
 * new size, OK and closing are held back. ShowTopSets wraps the whole in one call and returns the
 * chart series.
 */
#include "analysis/ui/AnyPairSets.h"

#include "analysis/TopSetsChart.h"
#include "analysis/TopSetsSearch.h"
#include "analysis/ui/SetsChart.h"
#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/GridReport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int Timer1Interval = 100;
}

// The table must exist before buildUi, which hands it to the grid's model, and the widgets before
// the range and value are set. The spin box gets its first value before its signal is connected,
// so opening the window does not pass through amountChanged.
TfrmAnyPairSets::TfrmAnyPairSets(std::vector<TSmallIntArray> draws, const GameShape& shape, int k, int topCount,
                                 int seriesIndex, QWidget* parent)
    : QDialog(parent), draws_(std::move(draws)), shape_(shape), k_(k), topCount_(topCount), seriesIndex_(seriesIndex)
{
    setObjectName(QStringLiteral("frmAnyPairSets"));
    cdsAnyPairSets = new Table(this);
    cdsAnyPairSets->setObjectName(QStringLiteral("cdsAnyPairSets"));
    buildUi();

    // "Numbers in Set:" runs to the pick size; a set of more than 15 numbers is never counted.
    const int most = std::clamp(shape_.Selection, 1, TopSetsMaxK);
    spedAmtSet->setRange(1, most);
    // The size asked for is brought into the allowed range: 8 with a pick size of 6 becomes 6, and
    // 0 becomes 1.
    k_ = std::clamp(k_, 1, most);
    spedAmtSet->setValue(k_);
    // Pairs and triples opened as series 9 or 10 keep their size. The test uses the argument k,
    // not the clamped k_.
    spedAmtSet->setEnabled(!((seriesIndex_ == 9 || seriesIndex_ == 10) && (k == 2 || k == 3)));
    connect(spedAmtSet, &QSpinBox::valueChanged, this, &TfrmAnyPairSets::amountChanged);
    showHeader();
    prepareTable(3 * k_ + 9);

    timer1_ = new QTimer(this);
    timer1_->setSingleShot(true);
    timer1_->setInterval(Timer1Interval);
    connect(timer1_, &QTimer::timeout, this, &TfrmAnyPairSets::RunTopSetsSearch);
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, &TfrmAnyPairSets::showProgress);

    // The height never falls below 240: a parent 600 high gives 560, one 270 high gives 240 rather
    // than 230.
    resize(parent ? QSize(parent->width(), std::max(240, parent->height() - 40)) : QSize(800, 540));
}

TfrmAnyPairSets::~TfrmAnyPairSets()
{
    // A search still running ends by itself once stopped; the job registry waits for it when the program closes.
    if (search_) {
        // Disconnected before the cancel, so that no result is delivered to a window being
        // destroyed. searchDone then never runs, which is why TopSetsRunning is cleared here.
        disconnect(search_, nullptr, this, nullptr);
        search_->cancel();
        TopSetsRunning = false;
    }
}

void TfrmAnyPairSets::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    pnlHeader = new QLabel(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setAlignment(Qt::AlignCenter);
    pnlHeader->setFrameShape(QFrame::StyledPanel);
    QFont bold = pnlHeader->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    pnlHeader->setFont(bold);
    pnlHeader->setMinimumWidth(20);
    // With the width ignored, a long header cannot force the window wider.
    pnlHeader->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(pnlHeader);

    auto* options = new QHBoxLayout;
    auto* amountLabel = new QLabel(QStringLiteral("Numbers in Set:"), this);
    spedAmtSet = new QSpinBox(this);
    spedAmtSet->setObjectName(QStringLiteral("spedAmtSet"));
    spedAmtSet->setKeyboardTracking(false);   // a typed number counts when it is complete
    spedAmtSet->setToolTip(QStringLiteral("How many numbers each set holds"));
    amountLabel->setBuddy(spedAmtSet);
    options->addWidget(amountLabel);
    options->addWidget(spedAmtSet);
    options->addStretch(1);
    layout->addLayout(options);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdAnyPairSets"));
    model_ = new TableModel(cdsAnyPairSets, this);
    // Setting the model gives the view a new selection model, so the currentChanged connection
    // below has to come after this.
    grid->setModel(model_);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grid, 1);

    pnlInfo = new ElidedLabel(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setFrameShape(QFrame::StyledPanel);
    pnlInfo->setFrameShadow(QFrame::Sunken);
    pnlInfo->setMinimumHeight(pnlInfo->fontMetrics().height() + 8);
    layout->addWidget(pnlInfo);

    auto* bottom = new QHBoxLayout;
    GaugTopSets = new QProgressBar(this);
    GaugTopSets->setObjectName(QStringLiteral("GaugTopSets"));
    GaugTopSets->setFormat(QStringLiteral("%v / %m"));
    GaugTopSets->setVisible(false);
    bottom->addWidget(GaugTopSets, 1);
    bottom->addStretch(0);
    OKBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-ok")), QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setToolTip(QStringLiteral("Close the window"));
    CancelBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("process-stop")), QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setToolTip(QStringLiteral("Stop the search"));
    CancelBtn->setEnabled(false);
    // In a dialog, push buttons are auto-default, and Enter in the spin box would press one of
    // them; switched off, Enter just completes the typed number.
    OKBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);

    popup = new QMenu(this);
    QAction* chartView = popup->addAction(QStringLiteral("&Chart View"));
    chartView->setObjectName(QStringLiteral("ChartView1"));
    QAction* previewItem = popup->addAction(QIcon::fromTheme(QStringLiteral("document-print-preview")),
                                            QStringLiteral("&Preview"));
    previewItem->setObjectName(QStringLiteral("Preview1"));
    QAction* advanced = popup->addAction(QStringLiteral("&Advanced Preview"));
    advanced->setObjectName(QStringLiteral("AdvancedPreview1"));
    connect(chartView, &QAction::triggered, this, &TfrmAnyPairSets::openChart);
    connect(previewItem, &QAction::triggered, this, [this] { preview(false); });
    connect(advanced, &QAction::triggered, this, [this] { preview(true); });
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup->popup(grid->viewport()->mapToGlobal(at)); });
    connect(grid, &QAbstractItemView::clicked, this, &TfrmAnyPairSets::cellClicked);
    // The arrow keys tell the same as a click.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { cellClicked(current); });
    connect(grid, &QAbstractItemView::doubleClicked, this, &TfrmAnyPairSets::openChart);
    connect(OKBtn, &QPushButton::clicked, this, &TfrmAnyPairSets::okClicked);
    // The button takes the same path as Esc and the close box, so the question about a running
    // search is asked in one place.
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmAnyPairSets::reject);
}

QString TfrmAnyPairSets::headerText() const
{
    return QStringLiteral("Top %1 Number Sets of %2").arg(topCount_).arg(k_);
}

void TfrmAnyPairSets::showHeader()
{
    pnlHeader->setText(headerText());
    setWindowTitle(shape_.GameName.isEmpty() ? headerText() : shape_.GameName + QStringLiteral(" - ") + headerText());
}

// Rebuilds the table empty, with one text field of the given width. The field name depends on k_,
// so k_ must already hold the new size. Rows and field references from before the call are gone.
void TfrmAnyPairSets::prepareTable(int width)
{
    cdsAnyPairSets->Close();
    cdsAnyPairSets->ClearFieldDefs();
    cdsAnyPairSets->AddFieldDef(TopSetsFieldName(k_), FieldType::String, width);
    cdsAnyPairSets->CreateDataSet();
}

void TfrmAnyPairSets::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown again after being hidden or minimised; only the first time starts a
    // search.
    if (!shownOnce_) {
        shownOnce_ = true;
        timer1_->start();
    }
}

// Sets the buttons, bar and flags to the running state, which searchDone undoes. The timer can
// fire while a search is running, and the call then does nothing.
void TfrmAnyPairSets::RunTopSetsSearch()
{
    if (searching())
        return;
    TopSetsRunning = true;
    CurrentGame.StopRequest = false;
    CancelBtn->setEnabled(true);
    OKBtn->setEnabled(false);
    // The bar counts in draws plus two, so 500 draws give a maximum of 502; showProgress scales
    // the search's own units to it.
    GaugTopSets->setRange(0, int(draws_.size()) + 2);
    GaugTopSets->setValue(0);
    GaugTopSets->setVisible(true);
    showHeader();
    pnlInfo->setText(QString());
    // A fresh table for every search: no row of an earlier, longer result stays behind.
    prepareTable(3 * k_ + 9);
    search_ = TopSetsSearch::launch(draws_, k_, topCount_, shape_, tuning_);
    connect(search_, &TopSetsSearch::done, this, &TfrmAnyPairSets::searchDone);
    progressTimer_->start();
}

void TfrmAnyPairSets::showProgress()
{
    // The pointer is guarded and becomes null when the search object is deleted, so a late timer
    // tick finds nothing to read.
    if (!search_)
        return;
    const qint64 total = search_->progressTotal();
    // Until the total is known there is nothing to divide by, and the bar stays where it is.
    if (total <= 0)
        return;
    // Capped at the total so the bar cannot pass its end. With 30 of 120 steps done and a maximum
    // of 502, the bar shows 125. The product is taken in 64 bits, before the division.
    const qint64 done = std::min(search_->progressDone(), total);
    GaugTopSets->setValue(int(done * GaugTopSets->maximum() / total));
}

// Puts the result into the table and the chart, then releases the window. search_ is cleared
// first, so searching() is already false for whatever runs from here on, including the error
// prompt and the receivers of searchFinished.
void TfrmAnyPairSets::searchDone(const TopSetsResult& result)
{
    progressTimer_->stop();
    search_ = nullptr;
    result_ = result;

    // The field holds the longest line (a count of many digits must not cut the set off).
    int width = 3 * k_ + 9;
    for (const QString& line : result_.lines)
        width = std::max(width, int(line.size()));
    prepareTable(width);
    cdsAnyPairSets->DisableControls();
    // Fetched after prepareTable, which has just recreated the fields.
    Field& f = cdsAnyPairSets->Fields(0);
    for (const QString& line : result_.lines) {
        cdsAnyPairSets->Append();
        f.SetAsString(line);
        cdsAnyPairSets->Post();
    }
    cdsAnyPairSets->First();
    cdsAnyPairSets->EnableControls();
    // Stored before searchFinished is emitted, so its receivers find the chart data in place.
    StoreTopSetsResult(result_, seriesIndex_);

    TopSetsRunning = false;
    GaugTopSets->setVisible(false);
    CancelBtn->setEnabled(false);
    OKBtn->setEnabled(true);
    if (!result_.error.isEmpty())
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), result_.error);
    emit searchFinished();
    // A close was agreed to while the search ran; the base reject carries it out without asking
    // again.
    if (closeWhenDone_)
        QDialog::reject();
}

void TfrmAnyPairSets::amountChanged(int value)
{
    if (searching()) {
        // A new size is refused during a search whatever the answer is, and the box goes back to
        // the size being counted. Signals are blocked for that, or setValue would enter this
        // method again and repeat the question.
        ConfirmCancelTopSets();
        const QSignalBlocker quiet(spedAmtSet);
        spedAmtSet->setValue(k_);
        return;
    }
    if (value > spedAmtSet->maximum() || value == k_)
        return;
    k_ = value;
    showHeader();
    // Starting a running timer restarts it, so quick steps from 3 to 4 to 5 lead to one search,
    // for 5.
    timer1_->start();
}

void TfrmAnyPairSets::cellClicked(const QModelIndex& index)
{
    // Cleared first, so an invalid index or a line that does not split leaves the panel empty
    // instead of describing an earlier row. A mouse click may arrive here twice, by clicked and by
    // currentChanged, with the same outcome.
    pnlInfo->setText(QString());
    if (!index.isValid())
        return;
    QString set;
    int count = 0;
    if (!SplitTopSetsLine(index.data().toString(), set, count))
        return;
    QString text = k_ < 2 ? QStringLiteral("Number [%1] was drawn %2 times").arg(set).arg(count)
                          : QStringLiteral("Numbers [%1] were drawn together %2 times").arg(set).arg(count);
    text += QStringLiteral(" - (double-click to view graph or right-click to preview)");
    pnlInfo->setText(text);
}

void TfrmAnyPairSets::openChart()
{
    if (!cdsAnyPairSets->Active() || cdsAnyPairSets->FieldCount() == 0)
        return;
    int column = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
    // The view's column is translated to a table field; without a current cell or a matching
    // field, the first field is charted.
    int field = model_->fieldOfColumn(column);
    if (field < 0)
        field = 0;
    ShowSetsChart(*cdsAnyPairSets, cdsAnyPairSets->Fields(field).FieldName(), shape_.GameName, this);
}

void TfrmAnyPairSets::preview(bool advanced)
{
    const QString title = shape_.GameName + QStringLiteral(" - Top %1 Number Sets").arg(TopMax);
    if (advanced)
        PrintWithPrintDat(grid, title + QStringLiteral(" of %1").arg(k_));
    else
        PrintDBGridReport(grid, {}, title);
}

void TfrmAnyPairSets::okClicked()
{
    if (searching())
        return;
    // A locked box belongs to the pairs or triples window, whose size must not replace the stored
    // one. The signal goes out just when the stored number changes.
    if (spedAmtSet->isEnabled() && CurrentGame.AnyPairNo != spedAmtSet->value()) {
        CurrentGame.AnyPairNo = spedAmtSet->value();
        emit anyPairNoChanged(CurrentGame.AnyPairNo);
    }
    accept();
}

void TfrmAnyPairSets::reject()
{
    if (!searching()) {
        QDialog::reject();
        return;
    }
    // The close is already agreed and waits for the search to end, so the question is not
    // repeated.
    if (closeWhenDone_)
        return;
    // The answer is the permission to close; a window never closes over a running search, it stops it first.
    if (ConfirmCancelTopSets()) {
        closeWhenDone_ = true;
        if (search_)
            search_->cancel();
    }
}

ChartSeries ShowTopSets(Table& draws, int k, int topCount, int seriesIndex, QWidget* parent,
                        const std::function<void(int)>& anyPairNoChanged)
{
    CurrentGame.StopRequest = false;
    const GameShape shape = ShapeOf(CurrentGame);
    std::vector<TSmallIntArray> numbers =
        ReadTopSetsDraws(draws, TopSetsBonusOption(CurrentGame.GameName, CurrentGame.Selection));
    {
        // The inner block destroys the window before the series is read. The callback is captured
        // by reference, which holds because exec() returns before this function does.
        TfrmAnyPairSets window(std::move(numbers), shape, k, topCount, seriesIndex, parent);
        if (anyPairNoChanged)
            QObject::connect(&window, &TfrmAnyPairSets::anyPairNoChanged, &window,
                             [&anyPairNoChanged](int value) { anyPairNoChanged(value); });
        window.exec();
    }
    // The series is returned as a copy. An index outside the chart's series gives an empty one.
    if (seriesIndex >= 0 && seriesIndex < Chart1SeriesCount)
        return Chart1Series[size_t(seriesIndex)];
    return {};
}
