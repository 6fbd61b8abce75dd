#pragma once
#include "analysis/NumberGroups.h"

#include <QDialog>
#include <QStyledItemDelegate>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The editors of group cells (this dialog's grid and the group grids of the wheeling-system filters) take
// digits, Backspace and Enter and drop every other character key (GroupKeyAccepted).
class GroupCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Select Range for Groups": the open game's 2 to 10 number groups. It shows the stored set-up; OK stores the
// edited one (made the program-wide set-up) and, when the groups changed, asks for the graphs to be refreshed;
// Cancel keeps everything as it was. Without "Allow gaps or overlaps" every group starts one past the previous
// maximum, the first on the lowest number and the last ends on the highest.
class TFrmGrpOptions : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGrpOptions(QWidget* parent = nullptr);
    ~TFrmGrpOptions() override;

    QLabel* lblName = nullptr;
    QSpinBox* spedNoGroups = nullptr;     // "Number of Groups:"
    QTableWidget* sgrdGroups = nullptr;   // GROUPS, MIN, MAX; one row per group
    QCheckBox* cbxAutofill = nullptr;     // "Auto-Adjust Range"
    QCheckBox* cbxAllowOverlap = nullptr;
    QPushButton* btnAutofill = nullptr;   // "Adjust Range"
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The rows' bounds as typed.
    QStringList minima() const;
    QStringList maxima() const;

signals:
    // OK stored other groups than were shown: the host refreshes the graphs (and so the groupings).
    void groupsChanged();

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillinGrid(const GroupSetup& setup);
    void spedNoGroupsChange(int count);
    void btnAutofillClick();
    void AdjustGridValues();
    void refreshLabel(int row);
    void setCell(int row, int col, const QString& text);

    GroupSetup shown_;
    int groupCount_ = 0;   // the count the ranges were last made for
    bool filling_ = false;
    // The application's focus changes; cut before the widget parts go, which move the focus themselves.
    QMetaObject::Connection focusWatch_;
};
