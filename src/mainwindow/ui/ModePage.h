#pragma once
#include <QWidget>

class QVBoxLayout;
class ToolBarPanel;

// A page of the main window's mode page control: its tool bar on top, the mode's controls below. `Tag` is the
// mode number (1..6).
class ModePage : public QWidget {
    Q_OBJECT
public:
    ModePage(const char* name, int tag, QWidget* parent);

    // The sheet the tool bar and controls sit on (the page itself, or an inner tab of it).
    static ToolBarPanel* addToolBar(QWidget* sheet, const QString& name);
    static QVBoxLayout* sheetLayout(QWidget* sheet);
};
