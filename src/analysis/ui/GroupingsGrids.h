#pragma once
#include "analysis/GroupThread.h"

#include <QAbstractTableModel>
#include <QWidget>

class QProgressBar;
class QTableView;
class QToolButton;

// The grid of the draws' rows and the rows below them: a row per draw (its date, then its counts written on
// demand, so that long histories cost no texts) followed by rows of text.
class GroupRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setHeader(const QStringList& header);
    // Rows of one run at a time (clear between runs).
    void appendRows(const GroupingsRows& rows);
    void appendTextRows(const std::vector<QStringList>& rows);
    void appendTextRows(const PositionHitTexts& rows);
    void clear();
    int drawRows() const { return static_cast<int>(rows_.size()); }
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList header_;
    GroupingsDraws draws_;   // the run's draws, for the dates
    std::vector<GroupingsRow> rows_;
    // Rows of text in the order appended: lists as given, or tables written when read.
    struct TextRows {
        std::vector<QStringList> lists;
        PositionHitTexts table;
        size_t size() const { return lists.size() + table.size(); }
    };
    std::vector<TextRows> text_;
    int textRows_ = 0;
    void appendText(TextRows rows);
};

// The "Drawing Groupings" tab of the Analysis page: SGridGroup (the header of groups, EVEN, ODD, SUM; a row
// per draw of the window, newest first; then totals, shares, averages and how often each group got each count)
// and, below it, PnlGridsBottom with the totals grid sGridGrpTotals and the progress of the run (done / total,
// with a button that stops it). Follows the runner; the host only places it.
class TGroupingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGroupingsPanel(GroupingsRunner& runner, QWidget* parent = nullptr);

    QTableView* SGridGroup = nullptr;
    QWidget* PnlGridsBottom = nullptr;
    QTableView* sGridGrpTotals = nullptr;
    QProgressBar* PgBarGrp = nullptr;
    QToolButton* tbStopGroups = nullptr;

    GroupRowsModel* groupModel() const { return groups_; }
    GroupRowsModel* totalsModel() const { return totals_; }

private:
    GroupRowsModel* groups_;
    GroupRowsModel* totals_;
};

// The "Positional Hits" tab: sGrdPosHits (how often each number stood at each position of the draws) beside
// sGrdPosHitsTotals (per position the numbers by hits), and the progress of the run.
class TPositionHitsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPositionHitsPanel(GroupingsRunner& runner, QWidget* parent = nullptr);

    QTableView* sGrdPosHits = nullptr;
    QTableView* sGrdPosHitsTotals = nullptr;
    QProgressBar* PgBarPosHits = nullptr;

    GroupRowsModel* hitsModel() const { return hits_; }
    GroupRowsModel* sortedModel() const { return sorted_; }

private:
    GroupRowsModel* hits_;
    GroupRowsModel* sorted_;
};
