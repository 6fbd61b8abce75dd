/*
 * Moves numbers between a board widget and the text boxes beside it. PutNumbersOnPanel sets a
 * chosen row on a board; TypedNumberBoxes links two line edits to one. A key first passes
 * eventFilter, which may swallow it; if the text then changes, edited applies it to the board and
 * writes back the text it gets. In the other direction showBoard copies the board's picks into the
 * boxes.
 */
#include "panels/ui/BoardFill.h"

#include "common/platform/UserPrompt.h"
#include "panels/ui/TicketPanel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

void PutNumbersOnPanel(TTicketPanel& board, const PanelNumbers& numbers)
{
    {
        // The blocker ends with this inner scope, before the variable picks are set, so a listener
        // woken by the second call finds both sets in place.
        const QSignalBlocker quiet(&board);
        board.SetPicks(numbers.main);
    }
    board.SetVarPicks(numbers.bonus);
}

TypedNumberBoxes::TypedNumberBoxes(TTicketPanel* board, QLineEdit* standardBox, QLineEdit* variableBox,
                                   QObject* parent)
    : QObject(parent), board_(board), standard_(standardBox), variable_(variableBox)
{
    // A missing box is skipped. The lambda may hold the plain box pointer, because the connection
    // ends when the box or this object is destroyed.
    for (TypedBox kind : {TypedBox::Standard, TypedBox::Variable}) {
        QLineEdit* box = boxOf(kind);
        if (!box)
            continue;
        box->installEventFilter(this);
        // Only the user's typing reaches the board; text the program sets does not.
        connect(box, &QLineEdit::textEdited, this, [this, box, kind] { edited(box, kind); });
    }
}

QLineEdit* TypedNumberBoxes::boxOf(TypedBox kind) const
{
    return kind == TypedBox::Standard ? standard_.data() : variable_.data();
}

void TypedNumberBoxes::showBoard()
{
    if (!board_)
        return;
    // setText doesn't emit textEdited, so showing the picks doesn't send them back to the board.
    if (standard_)
        standard_->setText(board_->PicksAsString());
    if (variable_)
        variable_->setText(board_->VarPicksAsString());
}

void TypedNumberBoxes::edited(QLineEdit* box, TypedBox kind)
{
    if (!board_)
        return;
    // A negative maximum leaves the box's present limit alone, and 0 still leaves room for one
    // character. setMaxLength cuts longer text, so it comes before the text is read for the board.
    const int max = TypedBoxMaxLength(*board_, kind);
    if (max >= 0)
        box->setMaxLength(std::max(1, max));
    const QString shown = ApplyTypedBox(*board_, kind, box->text(), max, shape_);
    // The text is replaced only when it differs, and quietly, so listeners to the box don't see a
    // second change. The caret goes to the end in either case.
    if (shown != box->text()) {
        const QSignalBlocker quiet(box);
        box->setText(shown);
    }
    box->end(false);
}

bool TypedNumberBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (box != standard_ && box != variable_) || !board_)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    TypedKey kind = TypedKey::Other;
    QChar character;
    // Copy and Paste are tested first, since with Ctrl held they would not count as characters
    // below. Other Ctrl or Alt combinations stay TypedKey::Other.
    if (key->matches(QKeySequence::Copy))
        kind = TypedKey::Copy;
    else if (key->matches(QKeySequence::Paste))
        kind = TypedKey::Paste;
    else if (key->key() == Qt::Key_Backspace)
        kind = TypedKey::Backspace;
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        kind = TypedKey::Enter;
    else if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home ||
             key->key() == Qt::Key_End || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
             key->key() == Qt::Key_Delete)
        return false;   // moving the caret and leaving the box are not typing
    else if (!key->text().isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        kind = TypedKey::Character;
        character = key->text().at(0);
    }
    const int max = TypedBoxMaxLength(*board_, box == standard_ ? TypedBox::Standard : TypedBox::Variable);
    const TypedKeyVerdict verdict = TypedBoxKey(kind, character, box->text(), max);
    if (verdict.beep)
        Beep();
    // The comma goes before the key is let through, so a passed key acts on the shortened text:
    // "3,12," becomes "3,12". The verdict may ask for this only when the box isn't empty, as
    // chopped(1) needs a character to remove.
    if (verdict.dropTrailingComma) {
        const QSignalBlocker quiet(box);
        box->setText(box->text().chopped(1));
    }
    // True swallows the key, so a refused one never reaches the box.
    return !verdict.pass;
}
