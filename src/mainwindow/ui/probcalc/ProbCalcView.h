#pragma once
#include "analysis/ProbCalc.h"

#include <QWidget>
#include <array>
#include <map>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class TTenNumPanel;
class CalcResultText;

// The body of the "Probability Calculator" page (Panel11): six inputs, each with a digit pad that pops up under
// it when its edit is clicked, the choice of what A is, and the results. The page's tool bar and the
// "Probability Calculator" menu run the calculations through CalculateProbabilty.
class ProbCalcView : public QWidget, private ProbCalcControls {
    Q_OBJECT
public:
    explicit ProbCalcView(QWidget* parent = nullptr);
    ~ProbCalcView() override;

    // A calculation button or menu item with its Tag (1 factorial, 2 N taken R, 3 probability, 4 with standard
    // numbers): the pads are hidden, then the calculation runs.
    void CalculateProbabilty(int tag);
    // Every pad hidden (the main window's mode change).
    void HideCalcPanels();
    // The open pad is closed and its input checked (a mouse press beside the inputs).
    void CloseCalcPanels();
    // A mouse press on `widget` (the main window's mode tabs) closes the open pad as a press on the page does.
    void closePadsOnMouseDown(QWidget* widget);

    ProbCalculator& calculator() { return calc_; }
    QLineEdit* edit(CalcInput input) const { return edits_[index(input)]; }
    TTenNumPanel* pad(CalcInput input) const { return pads_[index(input)]; }
    QString resultText(CalcResult label) const;
    QWidget* resultWidget(CalcResult label) const;
    QLabel* ProbHitLabel = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rdoNumDrawn = nullptr;
    QRadioButton* rdoWheelSys = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static int index(CalcInput input) { return static_cast<int>(input) - 1; }
    void buildInputs();
    void buildResults(QScrollArea* area);
    void placePad(CalcInput input);
    bool handleEditKey(CalcInput input, QKeyEvent* key);
    // Runs a calculator routine with the edits' focus changes it causes kept from committing them again.
    template <typename F>
    void run(F&& routine);
    // Results whose inputs no longer show the values they were computed from are cleared: a result always
    // matches the boxes beside it.
    void dropStaleResults();

    // ProbCalcControls
    QString editText(CalcInput input) const override;
    void setEditText(CalcInput input, const QString& text) override;
    void focusEdit(CalcInput input) override;
    bool pageActive() const override;
    bool wheelSystem() const override;
    void setResult(CalcResult label, const QString& text) override;
    void showProbHitLabel(bool on) override;
    bool padVisible(CalcInput input) const override;
    void setPadVisible(CalcInput input, bool on) override;
    TSmallIntArray padDigits(CalcInput input) const override;
    void setPadDigits(CalcInput input, const TSmallIntArray& digits) override;
    void resetPadDigits(CalcInput input) override;

    ProbCalculator calc_;
    std::array<QLineEdit*, 6> edits_{};
    std::array<TTenNumPanel*, 6> pads_{};
    std::array<CalcResultText*, 6> results_{};
    // The input texts the calculator read during the current run, and those each shown result was computed from.
    mutable std::map<int, QString> readInRun_;
    std::array<std::map<int, QString>, 6> resultInputs_{};
    QWidget* modeTabs_ = nullptr;
    bool busy_ = false;
};
