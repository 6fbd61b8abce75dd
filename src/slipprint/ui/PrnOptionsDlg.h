#pragma once
#include <QDialog>

class QPushButton;
class QRadioButton;
class QSpinBox;

// "Print Numbers Option": lines per page and single or multiple columns for numbers printed on paper. Only OK
// changes the game's values; Cancel or the close box put back what was shown.
class TPrnOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrnOptionsDlg(QWidget* parent = nullptr);

    QSpinBox* SpinEdit1 = nullptr;
    QRadioButton* rdoSingleCol = nullptr;
    QRadioButton* rdoMulCol = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void restoreShown();

    int shownLines_ = 61;
    bool shownSingle_ = false;
};
