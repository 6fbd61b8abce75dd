#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

// "Select Amount of Top Numbers": how many entries the top lists show, 1 up to the open game's highest
// number. OK stores it in the game's section (TopMax); when it was changed the host refreshes the graphs,
// shows the histogram and re-captions its Top commands.
class TFrmTopMax : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTopMax(QWidget* parent = nullptr);

    QLabel* lblName = nullptr;
    QSpinBox* SpEdTopMax = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

signals:
    // After OK, when the value was changed.
    void topMaxChanged(int topMax);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool changed_ = false;
};
