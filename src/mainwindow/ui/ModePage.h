#pragma once
#include <QWidget>

class QVBoxLayout;
class ToolBarPanel;

// A page of the main window's mode page control: its tool bar on top, the mode's content below. `Tag` is the
// mode number (1..6). A mode's content is a class of its subsystem's ui/ folder; the window places it with
// setContent (and hands the controls it lays out or sets up to TForm1::setControl).
class ModePage : public QWidget {
    Q_OBJECT
public:
    ModePage(const char* name, int tag, QWidget* parent);

    // Puts the page's content below its tool bar; it takes the rest of the page and the page owns it.
    void setContent(QWidget* content) { setSheetContent(contentSheet_, content); }

    // The sheet the tool bar and content sit on (the page itself, or an inner tab of it).
    static ToolBarPanel* addToolBar(QWidget* sheet, const QString& name);
    static QVBoxLayout* sheetLayout(QWidget* sheet);
    // Puts `content` on a sheet in place of the filler below its tool bar.
    static void setSheetContent(QWidget* sheet, QWidget* content);

protected:
    QWidget* contentSheet_ = this;   // where setContent puts the content
};
