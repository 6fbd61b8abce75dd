#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QPrinter;
class Table;
class TForm1;

// The File menu's game commands: New, Properties, Update Game, Rename Game, Delete Game and Printer Setup. They
// run the game definition and rename dialogs and keep the open game, the draws table, the game's settings and
// the Reopen list in step with what changed. Created by the main window, which it wires itself into: the six
// commands' handlers, the printer set-up link of the print dialogs, and the file commands that wait while a
// complete/partial run or a Pick 3/4 wheel runs.
class GameCommands : public QObject {
    Q_OBJECT
public:
    explicit GameCommands(TForm1& form);
    ~GameCommands() override;

    void New1Click();
    void mnPropertiesClick();
    void UpdateGame1Click();
    void MnRenameClick();
    void Delete1Click();
    // "&Printer Setup", also the printer set-up of the print dialogs and the slip layout window.
    void PrintSetupClick();

    // The printer set-up dialog on the program's printer; true after OK. Tests put their own in its place.
    std::function<bool(QPrinter&)> printerSetupDialog;

private:
    enum class DeleteOutcome { Deleted, NotDeleted };

    // A complete/partial run, a Pick 3/4 wheel or a hit report holds Update, Delete and Rename back.
    bool fileCommandsHeld() const;
    void updateFileCommands();
    Table* gamesTable();
    bool isOpenGame(const QString& name) const;
    // The open game's draw file, where the draws table belongs while a game is open.
    QString openGameDrawFile() const;
    // Puts the draws table back on the open game's draw file when it is closed or on another file.
    void pointDrawsAt(const QString& file);
    void pointDrawsAtOpenGame();
    // Opens the open game again after its definition changed; when a job holds it back, its draws stay open.
    void reopenOpenGame(QObject* sender, const QString& file);
    // Runs the file dialog for a command; the chosen file when it is a game file of the draws folder.
    bool chooseGameFile(const QString& title, QString& chosen);
    DeleteOutcome deleteGame(const QString& chosen, bool confirmedOne);
    void closeDeletedOpenGame(const QString& name);

    TForm1& form_;
};
