#pragma once
#include "common/GameShape.h"
#include "panels/PanelFill.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class TTicketPanel;

// Puts a chosen row on a board widget so that its OnClick fires once, after the variable picks (a board that
// recomputes a whole table per click must not do it twice).
void PutNumbersOnPanel(TTicketPanel& board, const PanelNumbers& numbers);

// Ties a standard-numbers box and a variable-numbers box to a board: what the user types goes onto the board
// as it becomes complete, and the boxes take only digits, commas and the editing keys. Text set by the program
// (the board's picks shown after a click) is left alone. Either box may be missing.
class TypedNumberBoxes : public QObject {
    Q_OBJECT
public:
    TypedNumberBoxes(TTicketPanel* board, QLineEdit* standardBox, QLineEdit* variableBox, QObject* parent = nullptr);

    // The game the typed numbers are read for.
    void setShape(const GameShape& shape) { shape_ = shape; }
    // Shows the board's picks in the boxes (after a click on the board).
    void showBoard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited(QLineEdit* box, TypedBox kind);
    QLineEdit* boxOf(TypedBox kind) const;

    QPointer<TTicketPanel> board_;
    QPointer<QLineEdit> standard_;
    QPointer<QLineEdit> variable_;
    GameShape shape_;
};
