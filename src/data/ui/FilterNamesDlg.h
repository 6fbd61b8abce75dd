#pragma once
#include "data/UpdateSettings.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QRadioButton;

// The name filter of the update list: lines of text and a rule (ends with, starts with, contains). The host
// sets the heading for filtering out or in, runs it modally and reads the lines and the rule.
class TDlgFilterNames : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFilterNames(QWidget* parent = nullptr);

    // "Do not include Games where the" (filter out) or "Include Games where the" (filter in).
    void setFilterIn(bool filterIn);
    QStringList filterLines() const;
    NameFilterRule rule() const;

    QLabel* lblHeading = nullptr;
    QPlainTextEdit* memFilter = nullptr;
    QRadioButton* rdoEndsWith = nullptr;
    QRadioButton* rdoStartsWith = nullptr;
    QRadioButton* rdoContains = nullptr;
};
