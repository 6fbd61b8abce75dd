#pragma once
#include "wheels/CombinationFilter.h"

#include <QTableWidget>

// A group grid: one column per number group, row 0 the group's range ("min-max"), row 1 how many numbers of a
// combination must come from it (empty: any). The counts are typed (digits only) and kept between uses while
// they add up to the combination size.
class TGroupGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TGroupGrid(QWidget* parent = nullptr);

    // One column per group of the set-up, the typed counts kept when they add up to k, else the default ones.
    void FillGroupGrid(const GroupSetup& setup, int k);
    // The grid as values (a count that is not a number reads as 0).
    GroupGrid Grid() const;
    void SetGrid(const GroupGrid& grid);
    // Columns share the width: width div (groups + 1) each, the rest to the header.
    void ResizeCols();

protected:
    int columnNeed() const;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
