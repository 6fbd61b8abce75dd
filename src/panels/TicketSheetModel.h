#pragma once
#include "panels/TicketPanelModel.h"

#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A whole bet slip: MaxPanels number boards in Rows rows, all set up alike, with the picks of all boards as
// one list (each board's numbers, padded with fillers up to MaxSelected: 0 when MinField is 1, -1 when 0).
class TicketSheetModel {
public:
    using BoardFactory = std::function<std::unique_ptr<TicketPanelModel>()>;

    // The factory makes the boards (the window passes one that makes board widgets); by default plain models.
    explicit TicketSheetModel(BoardFactory factory = {});
    virtual ~TicketSheetModel();
    TicketSheetModel(const TicketSheetModel&) = delete;
    TicketSheetModel& operator=(const TicketSheetModel&) = delete;

    bool IsP34Type() const { return isP34_; }
    void SetIsP34Type(bool on);
    int Rows() const { return rows_; }
    void SetRows(int rows);
    int PnlColumns() const { return pnlColumns_; }
    void SetPnlColumns(int columns);
    int MinField() const { return minField_; }
    void SetMinField(int value);   // fires OnClick
    int MaxPanels() const { return maxPanels_; }
    void SetMaxPanels(int count);
    int Fields() const { return fields_; }
    void SetFields(int fields);
    int MaxSelected() const { return maxSelected_; }
    void SetMaxSelected(int count);
    bool FlatButtons() const { return flat_; }
    void SetFlatButtons(bool on);
    bool TransposeNumbers() const { return transpose_; }
    void SetTransposeNumbers(bool on);
    bool InvTransposeNumbers() const { return invTranspose_; }
    void SetInvTransposeNumbers(bool on);

    // All boards' picks; the sheet owns the returned list. A picked 100 reads back as 100.
    const TSmallIntArray& Picks() const;
    // Board k takes values k x MaxSelected .. (k + 1) x MaxSelected - 1; fillers (values below MinField)
    // mark nothing. Fires OnClick.
    void SetPicks(const TSmallIntArray& list);
    QString PicksAsString() const;   // one board per line, CR LF between lines

    void QuickPickAll();
    void ClearAll();
    // Sets every board up from the sheet's properties (the window also places the boards).
    virtual void UpdateLayout();

    int BoardCount() const { return static_cast<int>(boards_.size()); }
    TicketPanelModel& Board(int k) const { return *boards_[static_cast<size_t>(k)]; }
    int BoardColumns() const { return boardColumns_; }
    QRect BoardRect(int index, QSize size) const;

    void setClickHandler(std::function<void()> handler) { clickHandler_ = std::move(handler); }

protected:
    virtual void DoClick();   // OnClick
    void FreeBoards() { boards_.clear(); }

private:
    void RecomputeBoardColumns();
    void ApplySettings(TicketPanelModel& board);
    void AdjustBoardCount();
    TSmallIntArray ColumnNumbers(const TicketPanelModel& board) const;

    bool isP34_ = false;
    int rows_ = 2;
    int pnlColumns_ = 5;
    int minField_ = 1;
    int maxPanels_ = 10;
    int fields_ = 38;
    int maxSelected_ = 5;
    bool flat_ = false;
    bool transpose_ = false;
    bool invTranspose_ = false;
    int boardColumns_ = 5;

    BoardFactory factory_;
    std::vector<std::unique_ptr<TicketPanelModel>> boards_;
    mutable TSmallIntArray picks_;   // in board order, fillers and repeats kept
    std::function<void()> clickHandler_;
};
