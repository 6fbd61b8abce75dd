#pragma once
#include <QLineEdit>

// The unit a TNumEdit shows its length in.
enum class TUnitType { utMillimeter, utInch };

// An edit holding one length both in inches and millimetres (1 inch = 25.4 mm), shown in its unit with
// EditPrecision decimals and the locale's separator. Only digits and one decimal separator can be typed; in a
// pasted text without the locale's separator, "." and "," become it. A text that cannot be read, or a length no slip has,
// is said in a warning and becomes 0. Leaving the edit, or setting the length, unit or precision, shows the
// length anew without reading the text back.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    TUnitType UnitType() const { return unit_; }
    void SetUnitType(TUnitType unit);
    double AsInch() const { return inch_; }
    void SetAsInch(double inches);
    double AsMillimeter() const { return mm_; }
    // Loading stored millimetres keeps them exact.
    void SetAsMillimeter(double mm);
    int EditPrecision() const { return precision_; }
    void SetEditPrecision(int decimals);

signals:
    // Every change of the text, the edit's own re-showing included.
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void readText(const QString& text);
    void showValue();
    void refuse(const QString& message);
    QString separator() const;

    double inch_ = 0;
    double mm_ = 0;
    TUnitType unit_ = TUnitType::utMillimeter;
    int precision_ = 3;
    bool own_ = false;   // the edit is writing its own text
};
