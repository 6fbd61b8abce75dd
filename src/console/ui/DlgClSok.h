#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct ConsoleSocketSettings;

// "Socket Configuration": the trace server's address, port and host. OK stores them and connects.
class TDlgClSok final : public QDialog {
    Q_OBJECT
public:
    explicit TDlgClSok(QWidget* parent = nullptr);

    void setValues(const ConsoleSocketSettings& values);

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QFrame* Bevel1;
    QLabel* lblAddress;
    QLineEdit* edAddress;
    QLabel* lblPort;
    QLineEdit* edPort;
    QLabel* lblHost;
    QLineEdit* edHost;

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
