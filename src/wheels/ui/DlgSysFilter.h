#pragma once
#include "wheels/CombinationFilter.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TGroupGrid;
class Table;

// "Filtering Options": the criteria of the combination filter. One dialog lives from start to exit, so its
// switches carry over from one filtering to the next; the sum values, the odd/even maximums and the run limit
// are set anew at every showing.
class TDlgSysFilter : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSysFilter(QWidget* parent = nullptr);

    // Shows the dialog for a table of combinations of k numbers and removes the failing rows the user confirms;
    // the number set of the open game applies only to the multi-system table. Returns how many rows left the
    // table. The bonus count is kept for the table's callers and changes nothing here.
    int FilterDataset(Table& table, int k, int bonusCount, bool multiSystemTable = false);

    // The criteria the controls hold now.
    SysFilterCriteria Criteria() const;

    // The lines of every failed test of the last filtering.
    FilterFailureLines FilterFailureList;
    int FilterSelection = 0;
    bool FilterMulTable = false;
    int FilterBonusCount = 0;

    QLabel* Panel1 = nullptr;
    QCheckBox* cboxUseSums = nullptr;
    QSpinBox* SpEdSum1 = nullptr;
    QSpinBox* SpEdSum2 = nullptr;
    QRadioButton* rdoAND = nullptr;
    QRadioButton* rdoOR = nullptr;
    QCheckBox* cboxUseGroups = nullptr;
    TGroupGrid* sGridGroups = nullptr;
    QCheckBox* cbxOdEvRange = nullptr;
    QRadioButton* rdoAndOddEven = nullptr;
    QRadioButton* rdoOROddEven = nullptr;
    QWidget* pnlOdEvRange = nullptr;
    QCheckBox* cbxOddRange = nullptr;
    QSpinBox* spEdMinOdd = nullptr;
    QSpinBox* spEdMaxOdd = nullptr;
    QCheckBox* cbxEvenRange = nullptr;
    QSpinBox* spEdMinEven = nullptr;
    QSpinBox* spEdMaxEven = nullptr;
    QRadioButton* rdoANDOddEvenRange = nullptr;
    QRadioButton* rdoOROddEvenRange = nullptr;
    QCheckBox* cbxRemConsec = nullptr;
    QSpinBox* spEdRemConsec = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void cboxUseGroupsClick();
    void SpEdSumChange(bool lowEdited);
    void spEdOddEvenRangeChange(OddEvenEdit edited);
    void rdoANDOddEvenRangeClick();
    OddEvenLimits oddEvenLimits() const;
    void setOddEvenLimits(const OddEvenLimits& limits);
};
