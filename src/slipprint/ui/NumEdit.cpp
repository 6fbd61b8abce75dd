/*
 * Keeps one length in inches and millimetres and ties it to the text of a line edit. Typed keys
 * pass keyPressEvent, and each change of the text then reaches readText, which sets both lengths
 * or calls refuse. In the other direction the setters store a length and showValue writes it out.
 * The flag own_ parts the two ways: while it is set, the edit's own text is not read back.
 */
#include "slipprint/ui/NumEdit.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "slipprint/SlipLayout.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

namespace {
const QString WarningCaption = QStringLiteral("Warning");
}

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setProperty("Tag", 1);
    showValue();
    // Connected after the first showValue, so the initial text sends no OnChange. Later the signal
    // goes out for own and typed text alike.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!own_)
            readText(text);
        emit OnChange();
    });
}

QString TNumEdit::separator() const { return DecimalSeparatorText.isEmpty() ? QStringLiteral(".") : DecimalSeparatorText; }

void TNumEdit::SetUnitType(TUnitType unit)
{
    unit_ = unit;
    showValue();
}

void TNumEdit::SetAsInch(double inches)
{
    inch_ = inches;
    mm_ = inches * MillimetresPerInch;
    showValue();
}

void TNumEdit::SetAsMillimeter(double mm)
{
    mm_ = mm;
    inch_ = mm / MillimetresPerInch;
    showValue();
}

void TNumEdit::SetEditPrecision(int decimals)
{
    precision_ = std::clamp(decimals, 0, 6);
    showValue();
}

void TNumEdit::showValue()
{
    // Only the text is rounded: 3.14159 mm at three decimals shows 3.142, while mm_ keeps 3.14159
    // because own_ stops readText.
    QString text = QString::number(unit_ == TUnitType::utInch ? inch_ : mm_, 'f', precision_);
    text.replace('.', separator());
    own_ = true;
    setText(text);
    own_ = false;
}

void TNumEdit::refuse(const QString& message)
{
    Beep();
    Prompt().message(MsgKind::Warning, WarningCaption, message);
    // Cleared before setText, whose OnChange lets listeners read the lengths at once.
    inch_ = 0;
    mm_ = 0;
    own_ = true;
    setText(QStringLiteral("0"));
    own_ = false;
}

void TNumEdit::readText(const QString& typed)
{
    if (typed.isEmpty()) {
        inch_ = 0;
        mm_ = 0;
        return;
    }
    QString text = typed;
    const QString sep = separator();
    // With "," as separator a pasted "12.5" becomes "12,5". "1.234,5" already holds the separator,
    // so it stays as it is, fails the conversion below and is refused.
    if (!text.contains(sep) && (text.contains('.') || text.contains(','))) {
        text.replace('.', sep).replace(',', sep);
        own_ = true;
        const int caret = cursorPosition();
        setText(text);
        setCursorPosition(caret);
        own_ = false;
    }
    QString plain = text;
    plain.replace(sep, QStringLiteral("."));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        refuse(QStringLiteral("'%1' is not a valid floating point value").arg(typed));
        return;
    }
    const double mm = unit_ == TUnitType::utInch ? v * MillimetresPerInch : v;
    // Compared in millimetres, so the limit is the same length in either unit.
    if (!SlipDistanceInRange(mm)) {
        refuse(QStringLiteral("'%1' is longer than any slip (at most %2 mm)").arg(typed).arg(MaxSlipDistanceMm));
        return;
    }
    if (unit_ == TUnitType::utInch) {
        inch_ = v;
        mm_ = mm;
    } else {
        mm_ = v;
        inch_ = v / MillimetresPerInch;
    }
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool character = text.size() == 1 && text[0].isPrint();
    // Arrows, Delete and shortcuts carry no printable character and pass to the base class. A
    // minus sign is dropped here; pasted text does not come this way.
    if (character && event->key() != Qt::Key_Backspace) {
        const QChar c = text[0];
        const bool digit = c >= QChar('0') && c <= QChar('9');
        const bool separatorKey = QString(c) == separator();
        // One separator: a second is dropped unless it replaces the selection that holds the first.
        const QString kept = hasSelectedText() ? QString(this->text()).remove(selectionStart(), selectedText().size())
                                               : this->text();
        const bool secondSeparator = separatorKey && kept.contains(separator());
        if (!digit && (!separatorKey || secondSeparator))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    showValue();
}
