// The controls of the complete/partial systems sheet and the data they are bound to.
#include "mainwindow/ui/performance/CompleteSystems.h"

#include "common/ui/ElidedLabel.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/WindowLayout.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ModePage.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/performance/PerformanceChart.h"
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/CombTableSink.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QLinearGradient>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A caption that grows with the picks (their sums and counts): it shortens with "..." instead of widening
// the window.
ElidedLabel* sumLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new ElidedLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* numbersEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    SetTag(e, 1);
    e->setMinimumWidth(0);
    return e;
}

// A row holding a numbers box as wide as `share` / `whole` of the row (the design's proportion of Panel1).
QWidget* boxRow(QWidget* parent, QLineEdit* box, int share, int whole)
{
    auto* row = new QWidget(parent);
    row->setObjectName(box->objectName() + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    box->setParent(row);
    layout->addWidget(box, share);
    layout->addStretch(whole - share);
    return row;
}
}

void CompleteSystems::buildSheet()
{
    // The sheet's content takes the page below the tool bar. Its parts keep the design's proportions of the
    // page's width (chart 318, the rest 322 of 640) by their stretch, and nothing in them has a minimum width
    // that could widen the window: long texts shorten, the grid scrolls.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("CombSheetContent"));
    form_.performancePage()->setContent(sheet);
    auto* row = new QHBoxLayout(sheet);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    chart2_ = new PerformanceChart(sheet);
    chart2_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    row->addWidget(chart2_, 318);

    auto* parent = new QWidget(sheet);
    parent->setObjectName(QStringLiteral("CombPnlParent"));
    parent->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(parent, 322);
    auto* parentColumn = new QVBoxLayout(parent);
    parentColumn->setContentsMargins(0, 0, 0, 0);
    parentColumn->setSpacing(2);

    auto* panel1 = new QFrame(parent);
    panel1_ = panel1;
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(1);
    label1_ = sumLabel(panel1, "Label1", QStringLiteral("Standard Numbers  (Fixed)"));
    stdLabel_ = label(panel1, "StdLabel");
    edit1_ = numbersEdit(panel1, "Edit1");
    label2_ = sumLabel(panel1, "Label2", QStringLiteral("Variable Numbers"));
    varLabel_ = label(panel1, "VarLabel");
    edit2_ = numbersEdit(panel1, "Edit2");
    QLabel* wsys = label(panel1, "WSysLabel", QStringLiteral("Wheeling System ->:"));
    totalCombLabel_ = label(panel1, "TotalCombLabel");
    QFont bold = totalCombLabel_->font();
    bold.setBold(true);
    totalCombLabel_->setFont(bold);
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(stdLabel_, 0, 1, Qt::AlignRight);
    grid->addWidget(boxRow(panel1, edit1_, 160, 306), 1, 0, 1, 2);
    grid->addWidget(label2_, 2, 0);
    grid->addWidget(varLabel_, 2, 1, Qt::AlignRight);
    grid->addWidget(boxRow(panel1, edit2_, 285, 306), 3, 0, 1, 2);
    auto* total = new QHBoxLayout;
    total->setSpacing(4);
    total->addStretch(1);
    total->addWidget(wsys);
    total->addWidget(totalCombLabel_);
    grid->addLayout(total, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    parentColumn->addWidget(panel1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(2);
    parentColumn->addLayout(lower, 1);
    ticketPanel1_ = new TTicketPanel(parent);
    ticketPanel1_->setObjectName(QStringLiteral("TicketPanel1"));
    SetTag(ticketPanel1_, 1);
    ticketPanel1_->SetColumns(5);
    ticketPanel1_->SetAcceptVariable(true);
    ticketPanel1_->setToolTip(
        QStringLiteral("Left Click to select Standard numbers,  Right Click to select Variable numbers"));
    // Hidden while no game is open, the board keeps its room, so the grid stays at the page's right.
    QSizePolicy boardPolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    boardPolicy.setRetainSizeWhenHidden(true);
    ticketPanel1_->setSizePolicy(boardPolicy);
    lower->addWidget(ticketPanel1_, 1);
    connect(ticketPanel1_, &TTicketPanel::OnClick, this, &CompleteSystems::TicketPanel1Click);
    // Typing numbers into the boxes puts them on the board, as clicking them does.
    typedBoxes_ = new TypedNumberBoxes(ticketPanel1_, edit1_, edit2_, this);

    combMemo_ = new QTableView(parent);
    combMemo_->setObjectName(QStringLiteral("CombMemo"));
    combMemo_->setFixedWidth(144);
    combMemo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    combMemo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    combMemo_->setSelectionMode(QAbstractItemView::SingleSelection);
    combMemo_->verticalHeader()->hide();
    combMemo_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    combMemo_->verticalHeader()->setDefaultSectionSize(combMemo_->fontMetrics().height() + 4);
    combMemo_->horizontalHeader()->setStretchLastSection(true);
    combMemo_->setWordWrap(false);
    lower->addWidget(combMemo_);

    saveToFile_ = form_.saveToFileBox();
    progress_ = new QProgressBar(form_.StatusBar1());
    progress_->setObjectName(QStringLiteral("CombProgress"));
    progress_->setTextVisible(true);
    // Wide enough for "done / total" up to hundreds of millions on one line: a narrower bar wraps the text.
    progress_->setFixedWidth(progress_->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000 / 000,000,000")) + 24);
    form_.StatusBar1()->addPermanentWidget(progress_);
    progress_->hide();
    // The window's width sets the grid's share; the window's view options set the chart's look.
    connect(&form_, &TForm1::layoutChanged, this, [this](int width, int) { sizeCombMemo(width); });
    connect(&form_, &TForm1::viewOptionsChanged, this, &CompleteSystems::applyChartLook);
    applyChartLook();
}

Table* CompleteSystems::combTable()
{
    if (!DataModule2)
        return nullptr;
    // A running run keeps the sink it was given.
    if (module_ != DataModule2 && !running()) {
        module_ = DataModule2;
        Table* table = module_->TblComb;
        sink_ = std::make_unique<CombTableSink>(*module_, *table);
        module_->LineNumbersVisible = form_.command(Cmd::mnLineNo)->isChecked();
        delete combModel_.data();
        combModel_ = new TableModel(table, combMemo_);
        combMemo_->setModel(combModel_);
        connect(combModel_, &QAbstractItemModel::modelReset, this, [this] { sizeCombColumns(); });
        // The grid's commands follow the table's content.
        for (auto signal : {&Table::afterOpen, &Table::afterPost, &Table::afterDelete})
            connect(table, signal, this, &CompleteSystems::CombMemoChange);
    }
    return module_ ? module_->TblComb : nullptr;
}

void CompleteSystems::sizeCombColumns()
{
    Table* table = combModel_ ? combModel_->table() : nullptr;
    if (!table || !table->Active())
        return;
    // Columns as wide as their fields' text and their titles, not as the cells the view happens to show; row
    // numbers as wide as the highest one.
    const QFontMetrics metrics = combMemo_->fontMetrics();
    const QHeaderView* header = combMemo_->horizontalHeader();
    for (int column = 0; column < combModel_->columnCount(); ++column) {
        const Field& field = table->Fields(combModel_->fieldOfColumn(column));
        int chars = field.DisplayWidth();
        if (field.DataType() == FieldType::Integer)
            chars = std::min(chars, int(QString::number(std::max(1, table->RecordCount())).size()));
        const int text = metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 10;
        combMemo_->setColumnWidth(column, std::max(text, header->sectionSizeHint(column)));
    }
    sizeCombMemo(windowWidth_);
}

void CompleteSystems::sizeCombMemo(int windowWidth)
{
    windowWidth_ = windowWidth;
    if (windowWidth <= 0)
        return;
    // The design's share of the window, or as much as the columns need to show side by side, short of the
    // board's room: beyond that the grid scrolls.
    int need = 2 * combMemo_->frameWidth() + combMemo_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    if (combModel_)
        for (int column = 0; column < combModel_->columnCount(); ++column)
            if (!combMemo_->isColumnHidden(column))
                need += combMemo_->horizontalHeader()->sectionSize(column);
    const int share = ScaleToWidth(windowWidth, 144);
    const int most = ScaleToWidth(windowWidth, 200);
    combMemo_->setFixedWidth(std::max(share, std::min(need, most)));
}

void CompleteSystems::applyChartLook()
{
    const ChartLook& look = form_.chartLook();
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, look.gradientStart);
    gradient.setColorAt(1, look.gradientEnd);
    chart2_->chart()->setBackgroundBrush(gradient);
    chart2_->chart()->setTitleBrush(look.title);
}
