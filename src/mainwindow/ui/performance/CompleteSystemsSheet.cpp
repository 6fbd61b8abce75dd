// The controls of the complete/partial systems sheet and the data they are bound to.
#include "mainwindow/ui/performance/CompleteSystems.h"

#include "data/DataModule.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ModePage.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/performance/PerformanceChart.h"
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
#include <QVBoxLayout>

#include <algorithm>

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* numbersEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    SetTag(e, 1);
    // Typing numbers into the boxes belongs to the typed-box editor; until then they show the picks.
    e->setReadOnly(true);
    return e;
}
}

void CompleteSystems::buildSheet()
{
    // The sheet's content takes the page below the tool bar.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("CombSheetContent"));
    form_.performancePage()->setContent(sheet);
    auto* row = new QHBoxLayout(sheet);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    chart2_ = new PerformanceChart(sheet);
    chart2_->setFixedWidth(318);
    row->addWidget(chart2_);

    auto* parent = new QWidget(sheet);
    parent->setObjectName(QStringLiteral("CombPnlParent"));
    row->addWidget(parent, 1);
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
    label1_ = label(panel1, "Label1", QStringLiteral("Standard Numbers  (Fixed)"));
    stdLabel_ = label(panel1, "StdLabel");
    edit1_ = numbersEdit(panel1, "Edit1");
    label2_ = label(panel1, "Label2", QStringLiteral("Variable Numbers"));
    varLabel_ = label(panel1, "VarLabel");
    edit2_ = numbersEdit(panel1, "Edit2");
    QLabel* wsys = label(panel1, "WSysLabel", QStringLiteral("Wheeling System ->:"));
    totalCombLabel_ = label(panel1, "TotalCombLabel");
    QFont bold = totalCombLabel_->font();
    bold.setBold(true);
    totalCombLabel_->setFont(bold);
    // The window sizes the two boxes from the panel's width, so nothing stands beside them.
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(stdLabel_, 0, 1, Qt::AlignRight);
    grid->addWidget(edit1_, 1, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(label2_, 2, 0);
    grid->addWidget(varLabel_, 2, 1, Qt::AlignRight);
    grid->addWidget(edit2_, 3, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(wsys, 4, 0, Qt::AlignRight);
    grid->addWidget(totalCombLabel_, 4, 1);
    grid->setColumnStretch(0, 1);
    for (QLineEdit* edit : {edit1_, edit2_})
        edit->setMinimumWidth(0);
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
    lower->addWidget(ticketPanel1_, 1);
    connect(ticketPanel1_, &TTicketPanel::OnClick, this, &CompleteSystems::TicketPanel1Click);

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
    // Columns as wide as their fields' text, not as the cells the view happens to show.
    const QFontMetrics metrics = combMemo_->fontMetrics();
    for (int column = 0; column < combModel_->columnCount(); ++column) {
        const Field& field = table->Fields(combModel_->fieldOfColumn(column));
        int chars = field.DisplayWidth();
        if (field.DataType() == FieldType::Integer)
            chars = std::min(chars, 7);   // row numbers
        combMemo_->setColumnWidth(column, metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 10);
    }
}
