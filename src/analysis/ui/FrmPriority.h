#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QTableWidget;

// "Priority Options": an extra share per graph that the Top Predictions add to the graph's statistical share.
// Shows the open game's values; OK stores them (USE_GP, GP1 .. GP8) and asks for the graphs to be refreshed;
// closing, also by Cancel, leaves CurrentGame.UseGraphPriority as the check box stands.
class TFrmPriority : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPriority(QWidget* parent = nullptr);

    static constexpr int GraphRows = 7;   // Top Hot .. From No Graph; the Common graph has no row

    QTableWidget* Grid = nullptr;         // GRAPHS, STATISTICAL %, EXTRA %
    QCheckBox* CboxPriority = nullptr;    // "Use Priority Values"
    QDoubleSpinBox* NumEdit1 = nullptr;   // the share to insert, 0 .. 0.999 in steps of 0.001
    QPushButton* BtnInsert = nullptr;
    QPushButton* BtnClear = nullptr;
    QPushButton* BtnClearAll = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QString extraCell(int row) const;

signals:
    // OK stored the values: the host refreshes the graphs.
    void priorityChanged();

public slots:
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setExtraCell(int row, const QString& text);
    void clearCells(int tag);

    bool shownChecked_ = false;
    std::array<QString, GraphRows> shownCells_;
};
