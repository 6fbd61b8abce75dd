#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The console's find box: a text and "Find Next", without case, word or direction options.
class FindTextDialog final : public QDialog {
    Q_OBJECT
public:
    explicit FindTextDialog(QWidget* parent);

    QLineEdit* edFind;
    QPushButton* btnFindNext;

signals:
    void findNext(const QString& text);
};
