#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;

// A text file shown read-only in a window of the program, for a desktop that cannot open it with another
// program: its text, where it is stored (or that it could not be stored), a Close button. Not modal; it deletes
// itself when closed.
class TTextFileWindow : public QDialog {
    Q_OBJECT
public:
    // `path` empty: the text could not be stored. `cut`: the text is the beginning of the file only.
    TTextFileWindow(const QString& title, const QString& path, const QString& text, QWidget* parent = nullptr,
                    bool cut = false);

    QPlainTextEdit* textView() const { return text_; }
    QLabel* whereLabel() const { return where_; }

private:
    QPlainTextEdit* text_;
    QLabel* where_;
};

// Opens `path` with the desktop's program; when the desktop cannot (at once or once it has answered), or `path`
// is empty, shows `text` in a TTextFileWindow instead.
void OpenOrShowTextFile(const QString& title, const QString& path, const QString& text, QWidget* parent);
// The same for a file whose text is read when it must be shown; of a long file its beginning.
void OpenOrShowTextFile(const QString& title, const QString& path, QWidget* parent);
