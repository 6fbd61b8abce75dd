#pragma once
#include "analysis/DrawFilter.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class Table;

// "Select Range of Draws:": all draws, the most recent N, or a date range. It lives as long as the program and
// holds the filter that the draw window follows (Filter()). OK applies the choice to the open game: its filter
// flags, DrawWindowCount, the draws table's range, and its stored values (not while the job is "PrintDraws",
// which uses the dialog only to pick draws to print).
class TFilterDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFilterDlg(QWidget* parent = nullptr);

    // The open game's draws table, or nullptr while no game is open. Not owned.
    void SetDrawsTable(Table* draws);
    // A game's stored filter as it opens (DrawFilterFromSettings): the controls show it and it becomes the
    // filter as it stands, without deciding again whether it restricts and without storing it.
    void ApplyStoredFilter(const DrawFilter& stored);

    // What the controls say.
    DrawFilter Choice() const;
    // The filter applied last.
    const DrawFilter& Filter() const { return applied_; }
    // The choice restricts the draws of the open game (N below all draws, or days inside the draws' span).
    bool RangeRestricts() const;
    // OK: a start day after the end day is refused with a message (false, nothing changes); otherwise the
    // choice is applied, drawRangeApplied is sent and the range stored.
    bool OKBtnClick();
    // The applied filter into the game's section (DFiltered, DRange, SFDate, EFDate, FNoRange).
    void SaveDrawRange();

    QRadioButton* rdoAll = nullptr;
    QRadioButton* rdoRecent = nullptr;
    QSpinBox* Edit1 = nullptr;   // N, with its arrows (1 .. the game's draws, step 10)
    QRadioButton* rdoFromTo = nullptr;
    QDateEdit* StartDateTP = nullptr;
    QDateEdit* EndDateTP = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

signals:
    // After OK has applied a filter: the host shows the new draw count (and refreshes the graphs).
    void drawRangeApplied(const DrawFilter& filter);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFilter(const DrawFilter& f);
    DrawSpan span() const;

    Table* draws_ = nullptr;
    DrawFilter applied_;
};
