/*
 * Declares a Qt window that the console drives through the ConsoleWindow interface and the user
 * through buttons and menus. The constructor creates the widgets, opened() loads the settings, and
 * release() saves them and has the window deleted later. The widget and action pointers are owned
 * by their Qt parents and must not be deleted by hand.
 */
#pragma once
#include "console/ConsoleWindow.h"

#include <QWidget>

class FindTextDialog;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The console window: the trace lines in a text box, a button bar with its menu of commands and settings.
class TFrmOculoSight final : public QWidget, public ConsoleWindow {
    Q_OBJECT
public:
    TFrmOculoSight();
    ~TFrmOculoSight() override;

    // ConsoleWindow
    void opened() override;
    void addLine(const QString& line) override;
    void clearLines() override;
    bool isWindowHidden() const override;
    void showWindow() override;
    void release() override;

    void LoadConsoleSettings();
    void SaveConsoleSettings();

    // Commands of the buttons and menus.
    void ClearClick();
    void PrintClick();
    void SaveClick();
    void CopyClick();
    void FindClick();
    // Returns false after a beep when the text is empty or has no further match.
    bool FindNext(const QString& text);
    void AboutClick();
    void CloseClick();
    void CloseForGoodClick();
    void FontClick();
    void BackGroundClick();
    void ClientServerConfigClick();
    void SendAllTextClick();
    void DisconnectClick();

    QPlainTextEdit* MemOculo;
    QWidget* PnlBar;
    QPushButton* btnClear;
    QPushButton* btnPrint;
    QPushButton* btnSave;
    QPushButton* btnCopy;
    QPushButton* btnFind;
    QPushButton* btnClose;

    QMenu* PopMn;
    QAction* mnAbout;
    QAction* mnClose;
    QAction* mnCloseForGood;
    QAction* mnFind;
    QAction* mnFont;
    QAction* mnBackGround;
    QAction* mnWordWrap;
    QAction* mnClientServerConfig;
    QAction* mnSendAllText;
    QAction* mnDisconnect;
    QAction* mnDispAllEdits;
    QAction* mnDispCLKTimes;
    QAction* mnWriteToShowFile;
    QAction* mnBarBottom;

    QMenu* PopMenTxt;
    QAction* mnCut;
    QAction* mnCopy;
    QAction* mnPaste;
    QAction* mnDelete;
    QAction* mnSelectAll;

    // Follows the check of mnWriteToShowFile; while true, each save of the settings also writes
    // the history.
    bool WriteToShowFile = false;
    // Becomes true when CloseForGoodClick has renamed the marker file.
    bool ShowFileRenamed = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildBar();
    void buildMenus();
    void placeBar(bool bottom);
    void applyWordWrap(bool wrap);
    void updateBarMenu();
    void updateTextMenu();

    QVBoxLayout* layout_ = nullptr;
    // Null until the first FindClick, then kept for reuse.
    FindTextDialog* findDialog_ = nullptr;
};

// The factory the programs hand to ConsoleStart.
ConsoleWindow* CreateConsoleWindow();
