#pragma once
#include "migrate/MigrationSetup.h"

#include <QWidget>
#include <memory>

class MigrationJob;

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSplitter;
class QToolButton;

namespace uMain {

// The migration tool's one window: the old and the new folder with their lists of files, and "Start Migration".
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Reads the command line (the program's arguments without the program) and finds both folders.
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    const MigrationParams& params() const { return params_; }
    QLineEdit* oldFolderEdit() const { return edElmPath; }
    QLineEdit* newFolderEdit() const { return edFirPath; }
    QListWidget* oldList() const { return ListBox1; }
    QListWidget* newList() const { return ListBox2; }
    QPushButton* startButton() const { return btnStart; }
    QPushButton* closeButton() const { return BitBtn1; }
    QLabel* oldCount() const { return lbl1; }
    QLabel* newCount() const { return lbl2; }
    QLabel* infoLabel() const { return lblInfo; }
    // A migration is going on: its job (the last one run, once it has ended).
    bool running() const { return running_; }
    MigrationJob* migration() const { return job_.get(); }

    void btnStartClick();
    void btnOpen1Click();
    void btnOpen2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void edPathChange();
    void fillList(QListWidget* list, QLabel* count, const QString& folder, const QString& extensions);
    void browse(QLineEdit* edit, QListWidget* list, QLabel* count, const QString& extensions);
    void setBusy(bool busy);
    void migrationEnded(const QString& newFolder);

    MigrationParams params_;
    bool shownOnce_ = false;
    bool running_ = false;
    std::unique_ptr<MigrationJob> job_;

    QLabel* lblInfo;
    QLabel* lblOldDvk;
    QLineEdit* edElmPath;
    QToolButton* btnOpen1;
    QLabel* lblNewDvk;
    QLineEdit* edFirPath;
    QToolButton* btnOpen2;
    QSplitter* splitter;
    QLabel* lblOldList;
    QLabel* lbl1;
    QListWidget* ListBox1;
    QLabel* lblNewList;
    QLabel* lbl2;
    QListWidget* ListBox2;
    QLabel* lblStatus;
    QProgressBar* progress;
    QPushButton* btnStart;
    QPushButton* BitBtn1;
};

}   // namespace uMain
